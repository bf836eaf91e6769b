// A full 1920 x 1080 page of the data grid (titles, the indicator, 50 rows x 10 columns:
// eight text columns and two check-box columns, with grid lines, the current cell
// highlighted) painted through the grid, against raw cairo drawing the same page on an
// image of the same size (bench/CairoGridPage.h): the grid's columns, rows, colours, font
// and lines read from the grid itself (bench/GridShownPage.h), the texts and boxes from
// the same rows. The grid draws into its window's cairo image surface (RGB24, as the
// reference's image) with recording off: what a user's paint costs. Each iteration runs
// both sides as a pair (bench/Figures.h); "ratio" is the median paired ratio. The texts
// both draw must agree (the grid's read from a recorded paint, outside the timing).
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/CairoGridPage.h"
#include "bench/Figures.h"
#include "bench/GridShownPage.h"
#include "bench/GridUnit.h"
#include "grid/DBGridGx.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/SharedResources.h"
#include "platform/controls/Forms.h"
#include "platform/data/DBClient.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/desktop/Headless.h"
#include "platform/graphics/DrawRecord.h"

namespace {

constexpr int PageW = 1920, PageH = 1080, Rows = 50, TextCols = 8, CheckCols = 2;
constexpr int RowH = 20;

std::string CellText(int Row, int Col) { return "Row " + std::to_string(Row) + " col " + std::to_string(Col); }

struct GridPage {
  bench_grid::GridUnit Unit;
  TForm* Form = new TForm(nullptr);
  TDBGridGx* Grid = nullptr;
  GridPage() {
    Form->SetBounds(0, 0, PageW + 40, PageH + 80);
    auto* DataSet = new TClientDataSet(Form);
    for (int C = 0; C < TextCols; ++C) DataSet->FieldDefs().Add("T" + std::to_string(C), ftString, 30);
    for (int C = 0; C < CheckCols; ++C) DataSet->FieldDefs().Add("B" + std::to_string(C), ftBoolean, 0);
    DataSet->CreateDataSet();
    for (int R = 0; R < Rows; ++R) {
      DataSet->Append();
      for (int C = 0; C < TextCols; ++C) DataSet->Fields()[C]->SetAsString(CellText(R, C));
      for (int C = 0; C < CheckCols; ++C) DataSet->Fields()[TextCols + C]->SetAsBoolean((R + C) % 2 == 0);
      DataSet->Post();
    }
    DataSet->First();
    auto* Source = new TDataSource(Form);
    Source->SetDataSet(DataSet);
    Grid = new TDBGridGx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, PageW, PageH);
    Grid->SetDataSource(Source);
    Grid->SetRowHeight(RowH);
    Form->Show();
    Grid->SetFocus();
    win::headless::ProcessMessages();
  }
  ~GridPage() { delete Form; }
  void Paint() {
    win::InvalidateRect(Grid->Handle(), nullptr, win::FALSE);
    win::UpdateWindow(Grid->Handle());
  }
};

// The data rows the grid shows.
int ShownRows(TDBGridGx* Grid) { return std::min(Grid->VisibleDataRowCount(), Grid->GridLink()->RecordCount()); }

// The same page with cairo; the texts it drew go to Drawn when given.
void ReferencePage(cairo_surface_t* Surface, const bench_grid::TShownPage& Shown,
                   std::vector<std::string>* Drawn = nullptr) {
  bench_grid::DrawCairoGridPage(
      Surface, Shown.Whole,
      [&](int R, int C) {
        std::string Text = R == 0 ? Shown.Captions[C] : CellText(R - 1, C);
        if (Drawn) Drawn->push_back(Text);
        return Text;
      },
      [](int R, int C) { return (R - 1 + C - TextCols) % 2 == 0; });
}

// The texts the grid drew in a paint (its cells go through a buffer of their own first).
std::vector<std::string> GridTexts(GridPage& Page) {
  win::StartDrawRecording();
  Page.Paint();
  std::vector<std::string> Texts;
  for (const win::DrawOp& Op : win::DrawRecording())
    if (Op.kind == win::DrawKind::Text) Texts.push_back(Op.text);
  win::StopDrawRecording();
  win::ClearDrawRecording();
  return Texts;
}

void BM_GridPage(benchmark::State& State) {
  GridPage Page;
  const bench_grid::TShownPage Shown = bench_grid::ReadShownPage(Page.Grid, ShownRows(Page.Grid));
  cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Shown.ClientWidth, Shown.ClientHeight);
  // The texts both sides draw, outside the timing.
  std::vector<std::string> Ours = GridTexts(Page), Theirs;
  ReferencePage(Surface, Shown, &Theirs);
  std::sort(Ours.begin(), Ours.end());
  std::sort(Theirs.begin(), Theirs.end());
  const bool Same = !Ours.empty() && Ours == Theirs;
  std::printf("the grid drew %zu texts, cairo %zu: %s\n", Ours.size(), Theirs.size(),
              Same ? "the same texts" : "they DIFFER");
  if (!Same) {
    cairo_surface_destroy(Surface);
    State.SkipWithError("the two pages' texts differ");
    return;
  }
  using Clock = std::chrono::steady_clock;
  bench_figures::TComparison Times;
  for (auto _ : State)
    Times.Pair(
        [&] {
          const auto T0 = Clock::now();
          Page.Paint();
          return std::chrono::duration<double>(Clock::now() - T0).count();
        },
        [&] {
          const auto T0 = Clock::now();
          ReferencePage(Surface, Shown);
          return std::chrono::duration<double>(Clock::now() - T0).count();
        });
  cairo_surface_destroy(Surface);
  Times.Report(State, "grid", "cairo page laid out from the grid's geometry", "none");
}

}  // namespace

BENCHMARK(BM_GridPage)->Unit(benchmark::kMillisecond)->MinTime(2);
