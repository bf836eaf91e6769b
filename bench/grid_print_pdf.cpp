// Printing a 7-column grid of 10,000 rows to the "PDF file" printer through the grid's
// print component: the pages are recorded for the preview, then the recorded pages are
// printed. The reference is a plain cairo program printing the same table to a PDF
// surface: it reads the rows with the SQLite C API and lays the pages out itself (for each
// page's rows a page for each band of columns that fit side by side: the page header, the
// title row, the rows' texts, a drawn check box for the flag (white within, its outline and
// its tick when set), the page number at the foot and the grid lines), each page's boxes
// filled in one go and its outlines, ticks and lines each in one stroke,
// the colour, line width and font set only when they change. What it needs of the grid's
// layout (where the columns, rows and texts go, the font sizes, the line width) is read
// from what an untimed first print drew. Font set-up is inside the timing on both sides
// (each side runs in a fresh process), the two as a pair (bench/Figures.h); the texts of
// the two PDFs (pdftotext) must agree. Counters: the medians, "ratio" (the median paired
// ratio, goal <= 3) and each side's peak resident memory. The print's peak memory is also
// taken in stages: before the preview's recording, after it, and at the end, after the
// recorded pages went to the PDF (near the second when no page is held twice).
#include <benchmark/benchmark.h>
#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/ChildRun.h"
#include "bench/Figures.h"
#include "bench/GridOverTable.h"
#include "bench/GridUnit.h"
#include "grid/DBGridGx.h"
#include "gridoutput/PrViewGx.h"
#include "gridoutput/PrnDbggx.h"
#include "platform/controls/Printers.h"
#include "platform/graphics/DrawRecord.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The process's peak resident memory so far, in kB.
long PeakKb() {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  while (std::getline(Status, Line))
    if (Line.rfind("VmHWM:", 0) == 0) return std::stol(Line.substr(6));
  return 0;
}

const std::string& Dir() { return bench_files::Dir("print"); }

// Table P of Rows rows: ID, Name, Qty, Price, Done (a check box), Note, Code.
std::string Database(int Rows) {
  const std::string sql =
      "CREATE TABLE P (ID INTEGER PRIMARY KEY, Name VARCHAR(40), Qty INTEGER, Price FLOAT, Done BIT, "
      "Note VARCHAR(60), Code INTEGER);"
      "BEGIN;"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(Rows) +
      ") INSERT INTO P SELECT i, 'name ' || i, i % 1000, i * 0.25, i % 3 = 0, 'note on row ' || i, i % 103 FROM n;"
      "COMMIT;";
  return bench_files::Database("print", "p" + std::to_string(Rows) + ".mdb", sql);
}

// Only the "PDF file" printer: no print server is asked.
struct TPdfOnly : TPrinterBackend {
  std::vector<TPrinterDevice> Devices() override {
    TPrinterDevice d;
    d.Name = PdfFilePrinterName;
    d.ToFile = true;
    d.Papers = {TPaperSize{"A4", 210, 297}};
    return {d};
  }
  void Submit(const TPrinterDevice&, const std::string&, const std::string&, int, const TPaperSize&) override {}
};

// What a page drew, for the reference to draw again.
struct TPageOp {
  char Kind = 'T';  // T text, L polyline, R rectangle (a check box)
  std::string Text;
  std::vector<win::POINT> Points;
  win::RECT Rect{};
  int FontPx = 0, PenWidth = 1;
  unsigned Color = 0;
};
using TPages = std::vector<std::vector<TPageOp>>;

void SavePages(const TPages& Pages, const std::string& Path) {
  std::ofstream Out(Path);
  Out << Pages.size() << "\n";
  for (const auto& Page : Pages) {
    Out << Page.size() << "\n";
    for (const TPageOp& Op : Page) {
      Out << Op.Kind << ' ' << Op.FontPx << ' ' << Op.PenWidth << ' ' << Op.Color << ' ' << Op.Rect.left << ' '
          << Op.Rect.top << ' ' << Op.Rect.right << ' ' << Op.Rect.bottom << ' ' << Op.Points.size();
      for (const win::POINT& P : Op.Points) Out << ' ' << P.x << ' ' << P.y;
      Out << ' ' << Op.Text.size() << ' ' << Op.Text << "\n";
    }
  }
}

TPages LoadPages(const std::string& Path) {
  std::ifstream In(Path);
  std::size_t Count = 0;
  In >> Count;
  TPages Pages(Count);
  for (auto& Page : Pages) {
    std::size_t Ops = 0;
    In >> Ops;
    Page.resize(Ops);
    for (TPageOp& Op : Page) {
      std::size_t Points = 0, Length = 0;
      In >> Op.Kind >> Op.FontPx >> Op.PenWidth >> Op.Color >> Op.Rect.left >> Op.Rect.top >> Op.Rect.right >>
          Op.Rect.bottom >> Points;
      Op.Points.resize(Points);
      for (win::POINT& P : Op.Points) In >> P.x >> P.y;
      In >> Length;
      In.get();
      Op.Text.resize(Length);
      In.read(Op.Text.data(), std::streamsize(Length));
    }
  }
  return Pages;
}

// Prints the grid through the preview to Out; with Dump, also writes what each printed
// page drew (untimed).
// The peaks of the timed print (before the recording, after it, at the end) go to Memory.
double ProjectSide(const std::string& Db, const std::string& Out, const std::string& Dump,
                   const std::string& Memory = "") {
  static bench_grid::GridUnit Unit;
  SetPrinterBackend(std::make_shared<TPdfOnly>());
  bench_grid::TGridOnTable On(Db, "P");
  TDBGridGx* Grid = On.Grid;
  Grid->Font()->SetName("DejaVu Sans");
  Grid->TitleFont()->SetName("DejaVu Sans");
  const auto Start = Clock::now();
  On.Table->Open();
  Grid->Columns()->ColumnAt(4)->SetCheckboxes(true);
  TPrintDBGridGx Print(nullptr);
  Print.SetDBGridGx(Grid);
  Print.PageHeader()->LeftText()->Add("Price list");
  Print.PageFooter()->RightText()->Add("Page &[Page]");
  TPrinterPreview Preview;
  const long BeforeRecording = PeakKb();
  Print.RenderToPrinter(&Preview);
  const long AfterRecording = PeakKb();
  TPrinter* P = Printer();
  P->SetPrinterIndex(0);
  P->SetFileName(Out);
  TPages Pages;
  if (!Dump.empty()) win::StartDrawRecording();
  P->BeginDoc();
  for (int Page = 1; Page <= Preview.RecordedPages(); ++Page) {
    if (Page > 1) P->NewPage();
    Preview.PrintPage(P->Canvas(), Page);
    if (Dump.empty()) continue;
    Pages.emplace_back();
    for (const win::DrawOp& Op : win::DrawRecording()) {
      if (Op.dc != P->Canvas()->Handle()) continue;
      TPageOp Copy;
      if (Op.kind == win::DrawKind::Text) {
        Copy.Kind = 'T';
        Copy.Text = Op.text;
        Copy.Points = {Op.points.at(0)};
        Copy.FontPx = std::abs(Op.font.lfHeight);
      } else if (Op.kind == win::DrawKind::Line) {
        Copy.Kind = 'L';
        Copy.Points = Op.points;
        Copy.PenWidth = Op.penWidth;
      } else if (Op.kind == win::DrawKind::Rectangle) {
        Copy.Kind = 'R';
        Copy.Rect = Op.rect;
        Copy.PenWidth = Op.penWidth;
      } else {
        continue;
      }
      Copy.Color = Op.color;
      Pages.back().push_back(std::move(Copy));
    }
    win::ClearDrawRecording();
  }
  P->EndDoc();
  const double Elapsed = Seconds(Start);
  if (!Memory.empty())
    std::ofstream(Memory, std::ios::app) << BeforeRecording << ' ' << AfterRecording << ' ' << PeakKb() << "\n";
  if (!Dump.empty()) {
    win::StopDrawRecording();
    SavePages(Pages, Dump);
  }
  return Elapsed;
}

// ---- the reference ----

// The table's columns, as the reference reads them; Done is a flag shown as a check box.
const char* const TableColumns[] = {"ID", "Name", "Qty", "Price", "Done", "Note", "Code"};
constexpr int FlagColumn = 4;

// Where the grid's print put things on the pages of one band of columns (the columns a
// page holds side by side), read from what it drew (device units, 600 to the inch).
struct TBand {
  std::vector<std::string> Captions;
  std::vector<int> CaptionX;
  // Each column: its place in TableColumns, its left edge, or its right one when its texts
  // are right-aligned, and the check box's left edge for the flag.
  std::vector<int> Column, X;
  std::vector<bool> Right;
  // The grid lines: the verticals' x, the horizontals from the first to the last of them.
  std::vector<int> LineX;
};

struct TPrintLayout {
  std::string Header;
  int HeaderX = 0, HeaderY = 0, HeaderPx = 0;
  int FooterRight = 0, FooterY = 0, FooterPx = 0;
  int TitleY = 0, TitlePx = 0, CellPx = 0;
  int FirstRowY = 0, Pitch = 0, RowsPerPage = 0;
  int TableTop = 0, TitleBottom = 0, PenWidth = 1;
  // The check box, from its row's text position; its side, its outline's width and its tick's.
  int BoxTop = 0, BoxSize = 0, BoxPenWidth = 1, TickPenWidth = 1;
  std::vector<TBand> Bands;
  std::size_t Pages = 0;
};

// A text's width in the font cairo has, from its advances.
double TextWidth(cairo_t* cr, const char* Text) {
  cairo_text_extents_t E;
  cairo_text_extents(cr, Text, &E);
  return E.x_advance;
}

// A surface to measure with at Px, in the reference's font.
struct TMeasure {
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* Cr = cairo_create(S);
  explicit TMeasure(int Px) {
    cairo_select_font_face(Cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(Cr, Px);
  }
  ~TMeasure() {
    cairo_destroy(Cr);
    cairo_surface_destroy(S);
  }
};

void Require(bool Ok, const std::string& What) {
  if (!Ok) throw std::runtime_error("the print's layout: " + What);
}

// One page of a band: its titles, the texts of its rows, its check boxes and lines.
TBand ReadBand(const std::vector<TPageOp>& Page, TPrintLayout& L, bool First) {
  TBand B;
  std::vector<const TPageOp*> Texts;
  std::vector<std::pair<win::POINT, win::POINT>> Segments;
  int BoxX0 = INT32_MAX, BoxY0 = INT32_MAX, BoxX1 = INT32_MIN, BoxY1 = INT32_MIN;
  for (const TPageOp& Op : Page) {
    if (Op.Kind == 'T') Texts.push_back(&Op);
    else if (Op.Kind == 'L') {
      // A check box's tick has slanting strokes; the grid's lines have none.
      bool Slanting = false;
      for (std::size_t K = 1; K < Op.Points.size(); ++K)
        Slanting = Slanting || (Op.Points[K - 1].x != Op.Points[K].x && Op.Points[K - 1].y != Op.Points[K].y);
      if (Slanting) {
        L.TickPenWidth = Op.PenWidth;
        continue;
      }
      L.PenWidth = Op.PenWidth;
      for (std::size_t K = 1; K < Op.Points.size(); ++K) Segments.push_back({Op.Points[K - 1], Op.Points[K]});
    } else {
      L.BoxPenWidth = Op.PenWidth;
      BoxX0 = std::min(BoxX0, Op.Rect.left), BoxY0 = std::min(BoxY0, Op.Rect.top);
      BoxX1 = std::max(BoxX1, Op.Rect.right), BoxY1 = std::max(BoxY1, Op.Rect.bottom);
    }
  }
  Require(Texts.size() > 5 && Texts[0]->Text == "Price list" && Texts[1]->Text.rfind("Page ", 0) == 0,
          "no page header and footer first");
  if (First) {
    L.Header = Texts[0]->Text;
    L.HeaderX = Texts[0]->Points[0].x, L.HeaderY = Texts[0]->Points[0].y, L.HeaderPx = Texts[0]->FontPx;
    L.FooterY = Texts[1]->Points[0].y, L.FooterPx = Texts[1]->FontPx;
    TMeasure M(L.FooterPx);
    L.FooterRight = int(std::lround(Texts[1]->Points[0].x + TextWidth(M.Cr, Texts[1]->Text.c_str())));
    L.TitleY = Texts[2]->Points[0].y, L.TitlePx = Texts[2]->FontPx;
  }
  std::size_t I = 2;
  for (; I < Texts.size() && Texts[I]->Points[0].y == L.TitleY; ++I) {
    B.Captions.push_back(Texts[I]->Text);
    B.CaptionX.push_back(Texts[I]->Points[0].x);
    int Column = -1;
    for (int C = 0; C < 7; ++C)
      if (Texts[I]->Text == TableColumns[C]) Column = C;
    Require(Column >= 0, "an unknown title " + Texts[I]->Text);
    B.Column.push_back(Column);
  }
  // The rows: texts of one y, one for each column but the flag.
  std::vector<std::vector<const TPageOp*>> Rows;
  for (; I < Texts.size(); ++I) {
    if (Rows.empty() || Rows.back().front()->Points[0].y != Texts[I]->Points[0].y) Rows.emplace_back();
    Rows.back().push_back(Texts[I]);
  }
  const bool Flag = std::find(B.Column.begin(), B.Column.end(), FlagColumn) != B.Column.end();
  Require(Rows.size() > 3, "too few rows");
  for (const auto& Row : Rows) Require(Row.size() == B.Column.size() - (Flag ? 1 : 0), "a row of other cells");
  if (First) {
    L.RowsPerPage = int(Rows.size());
    L.FirstRowY = Rows[0][0]->Points[0].y;
    L.Pitch = Rows[1][0]->Points[0].y - L.FirstRowY;
    L.CellPx = Rows[0][0]->FontPx;
  }
  Require(int(Rows.size()) == L.RowsPerPage && Rows[0][0]->Points[0].y == L.FirstRowY, "bands of other rows");
  // A column whose texts start at one x is left-aligned; else its right edge is where its
  // texts end, measured as the reference measures.
  TMeasure M(L.CellPx);
  for (std::size_t C = 0, T = 0; C < B.Column.size(); ++C) {
    if (B.Column[C] == FlagColumn) {
      Require(BoxX0 != INT32_MAX, "no check box");
      B.X.push_back(BoxX0);
      B.Right.push_back(false);
      L.BoxTop = BoxY0 - L.FirstRowY;
      L.BoxSize = std::max(BoxX1 - BoxX0, 1);
      continue;
    }
    bool Same = true;
    std::vector<double> Ends;
    for (const auto& Row : Rows) {
      Same = Same && Row[T]->Points[0].x == Rows[0][T]->Points[0].x;
      Ends.push_back(Row[T]->Points[0].x + TextWidth(M.Cr, Row[T]->Text.c_str()));
    }
    B.Right.push_back(!Same);
    B.X.push_back(Same ? Rows[0][T]->Points[0].x : int(std::lround(bench_figures::Median(Ends))));
    ++T;
  }
  // The grid lines: verticals at the column edges, horizontals at the row edges.
  std::vector<int> Ys;
  for (const auto& [A, P] : Segments) {
    if (A.x == P.x) B.LineX.push_back(A.x);
    if (A.y == P.y) Ys.push_back(A.y);
  }
  std::sort(B.LineX.begin(), B.LineX.end());
  B.LineX.erase(std::unique(B.LineX.begin(), B.LineX.end()), B.LineX.end());
  std::sort(Ys.begin(), Ys.end());
  Ys.erase(std::unique(Ys.begin(), Ys.end()), Ys.end());
  Require(B.LineX.size() >= 2 && Ys.size() == Rows.size() + 2, "other grid lines");
  L.TableTop = Ys[0];
  L.TitleBottom = Ys[1];
  Require(Ys[2] - Ys[1] == L.Pitch, "rows of another pitch");
  return B;
}

// The layout of the print from its first pages: one page of each band, the bands of the
// first rows following one another.
TPrintLayout ReadLayout(const TPages& Pages) {
  TPrintLayout L;
  L.Pages = Pages.size();
  for (std::size_t P = 0; P < Pages.size(); ++P) {
    TBand B = ReadBand(Pages[P], L, P == 0);
    if (P > 0 && B.Captions == L.Bands[0].Captions) break;
    L.Bands.push_back(std::move(B));
  }
  std::vector<bool> Printed(7, false);
  for (const TBand& B : L.Bands)
    for (int C : B.Column) Printed[C] = true;
  Require(std::find(Printed.begin(), Printed.end(), false) == Printed.end(), "a column not printed");
  return L;
}

// A row of the table as the reference keeps it for its bands: each column's text, and the flag.
struct TRow {
  std::string Text[7];
  bool Flag = false;
};

// Prints the table's rows to Out laid out as Layout says, at 600 dpi.
double ReferenceSide(const std::string& Db, const TPrintLayout& L, const std::string& Out) {
  const auto Start = Clock::now();
  sqlite3* D = nullptr;
  if (sqlite3_open_v2(Db.c_str(), &D, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + Db);
  sqlite3_stmt* St = nullptr;
  sqlite3_prepare_v2(D, "SELECT ID, Name, Qty, Price, Done, Note, Code FROM P ORDER BY ID", -1, &St, nullptr);
  cairo_surface_t* Surface = cairo_pdf_surface_create(Out.c_str(), 210 / 25.4 * 72, 297 / 25.4 * 72);
  cairo_t* cr = cairo_create(Surface);
  cairo_scale(cr, 72.0 / 600, 72.0 / 600);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, L.PenWidth);
  double Size = 0;
  auto Font = [&](int Px) {
    if (Px != Size) cairo_set_font_size(cr, Size = Px);
  };
  auto Show = [&](double X, double Y, const char* Text) {
    cairo_move_to(cr, X, Y);
    cairo_show_text(cr, Text);
  };
  std::vector<TRow> Block(static_cast<std::size_t>(L.RowsPerPage));
  struct TBox {
    double X, Top;
    bool Ticked;
  };
  std::vector<TBox> Boxes;
  char Number[64];
  bool More = sqlite3_step(St) == SQLITE_ROW;
  int Page = 0;
  while (More) {
    // The rows of a page, read once for all bands.
    std::size_t Count = 0;
    for (; More && Count < Block.size(); ++Count, More = sqlite3_step(St) == SQLITE_ROW) {
      TRow& R = Block[Count];
      for (int C = 0; C < 7; ++C) {
        if (C == FlagColumn) {
          R.Flag = sqlite3_column_int(St, C) != 0;
        } else if (sqlite3_column_type(St, C) == SQLITE_FLOAT) {
          R.Text[C].assign(Number, std::size_t(std::snprintf(Number, sizeof Number, "%.15g",
                                                             sqlite3_column_double(St, C))));
        } else {
          const unsigned char* T = sqlite3_column_text(St, C);
          R.Text[C].assign(T ? reinterpret_cast<const char*>(T) : "", std::size_t(sqlite3_column_bytes(St, C)));
        }
      }
    }
    for (const TBand& B : L.Bands) {
      ++Page;
      Font(L.HeaderPx);
      Show(L.HeaderX, L.HeaderY, L.Header.c_str());
      Font(L.FooterPx);
      const std::string Number = "Page " + std::to_string(Page);
      Show(L.FooterRight - TextWidth(cr, Number.c_str()), L.FooterY, Number.c_str());
      Font(L.TitlePx);
      for (std::size_t C = 0; C < B.Captions.size(); ++C) Show(B.CaptionX[C], L.TitleY, B.Captions[C].c_str());
      Font(L.CellPx);
      for (std::size_t R = 0; R < Count; ++R) {
        const double Y = L.FirstRowY + double(R) * L.Pitch;
        for (std::size_t C = 0; C < B.Column.size(); ++C) {
          if (B.Column[C] == FlagColumn) {
            // The boxes are drawn with the page's lines.
            Boxes.push_back({double(B.X[C]), Y + L.BoxTop, Block[R].Flag});
            continue;
          }
          const std::string& T = Block[R].Text[B.Column[C]];
          Show(B.Right[C] ? B.X[C] - TextWidth(cr, T.c_str()) : B.X[C], Y, T.c_str());
        }
      }
      // The page's boxes: white within, their outlines in one stroke and their ticks in another.
      cairo_new_path(cr);
      if (!Boxes.empty()) {
        const double W = L.BoxSize, In = L.BoxPenWidth / 2.0;
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (const TBox& Box : Boxes) cairo_rectangle(cr, Box.X, Box.Top, W, W);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const TBox& Box : Boxes) cairo_rectangle(cr, Box.X + In, Box.Top + In, W - 2 * In, W - 2 * In);
        cairo_set_line_width(cr, L.BoxPenWidth);
        cairo_stroke(cr);
        for (const TBox& Box : Boxes) {
          if (!Box.Ticked) continue;
          cairo_move_to(cr, Box.X + W * 0.22, Box.Top + W * 0.5);
          cairo_line_to(cr, Box.X + W * 0.42, Box.Top + W * 0.7);
          cairo_line_to(cr, Box.X + W * 0.78, Box.Top + W * 0.3);
        }
        cairo_set_line_width(cr, L.TickPenWidth);
        cairo_stroke(cr);
        cairo_set_line_width(cr, L.PenWidth);
        Boxes.clear();
      }
      // The page's grid lines in one stroke.
      const int Bottom = L.TitleBottom + int(Count) * L.Pitch;
      for (int X : B.LineX) {
        cairo_move_to(cr, X, L.TableTop);
        cairo_line_to(cr, X, Bottom);
      }
      for (int Y = L.TableTop; Y <= Bottom; Y = Y == L.TableTop ? L.TitleBottom : Y + L.Pitch) {
        cairo_move_to(cr, B.LineX.front(), Y);
        cairo_line_to(cr, B.LineX.back(), Y);
      }
      cairo_stroke(cr);
      cairo_show_page(cr);
    }
  }
  sqlite3_finalize(St);
  sqlite3_close(D);
  cairo_destroy(cr);
  cairo_surface_finish(Surface);
  const bool Ok = cairo_surface_status(Surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(Surface);
  if (!Ok) throw std::runtime_error("cairo could not write the PDF");
  if (std::size_t(Page) != L.Pages)
    throw std::runtime_error("the reference printed " + std::to_string(Page) + " pages, not " +
                             std::to_string(L.Pages));
  return Seconds(Start);
}

// The text of a PDF as pdftotext reads it.
std::string PdfText(const std::string& Pdf) {
  const std::string Txt = Pdf + ".txt";
  const std::string Command = "pdftotext -q '" + Pdf + "' '" + Txt + "'";
  if (std::system(Command.c_str()) != 0) return {};
  std::ifstream In(Txt);
  std::stringstream S;
  S << In.rdbuf();
  std::filesystem::remove(Txt);
  return S.str();
}

void BM_PrintGridPdf(benchmark::State& state) {
  const int Rows = static_cast<int>(state.range(0));
  const std::string Db = Database(Rows);
  const std::string Mine = Dir() + "/project.pdf", Theirs = Dir() + "/reference.pdf", Dump = Dir() + "/pages.txt";
  const std::string Memory = Dir() + "/memory.txt";
  std::filesystem::remove(Memory);
  TPrintLayout Layout;
  try {
    // The untimed first print tells the reference where things go.
    bench_child::RunInChild([&] { return ProjectSide(Db, Mine, Dump); });
    Layout = ReadLayout(LoadPages(Dump));
  } catch (const std::exception& E) {
    state.SkipWithError(E.what());
    return;
  }
  bench_child::CompareSides(
      state, [&] { return ProjectSide(Db, Mine, "", Memory); }, [&] { return ReferenceSide(Db, Layout, Theirs); },
      "grid print", "cairo PDF laid out from the C API rows", "<= 3x");
  state.counters["pages"] = double(Layout.Pages);
  const std::string Ours = PdfText(Mine), Their = PdfText(Theirs);
  const bool Same = Ours.size() > 1000 && Ours == Their;
  std::printf("print: %zu pages; the texts of the two PDFs %s (%zu and %zu bytes)\n", Layout.Pages,
              Same ? "agree" : "DIFFER", Ours.size(), Their.size());
  if (!Same) state.SkipWithError("the two PDFs' texts differ");
  // The stages of the run with the largest peak.
  std::ifstream Stages(Memory);
  long Before = 0, After = 0, End = 0, B, A, E;
  while (Stages >> B >> A >> E)
    if (E > End) Before = B, After = A, End = E;
  state.counters["peak_before_recording_MB"] = Before / 1024.0;
  state.counters["peak_after_recording_MB"] = After / 1024.0;
  state.counters["peak_at_end_MB"] = End / 1024.0;
  std::filesystem::remove(Memory);
  std::filesystem::remove(Mine);
  std::filesystem::remove(Theirs);
  std::filesystem::remove(Dump);
}

BENCHMARK(BM_PrintGridPdf)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
