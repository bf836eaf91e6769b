// A memo holding 5 MB of text in a window on the headless desktop: one keystroke typed
// into the middle and the repaint that follows, a click that places the caret, and a page
// of scrolling, each with its repaint. For the keystroke a plain program is the reference:
// it does the same edit on a plain string and lays out and draws the rows that show
// straight through cairo; each iteration runs both as a pair (bench/Figures.h), and
// "ratio" is the median paired ratio. Afterwards the text, the caret and the text of
// every row shown must be the plain program's. The other steps have no reference and
// print their times only, the first run's beside the mean. "rss_mb" is the process's peak
// resident size so far.
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/Figures.h"
#include "bench/ReferenceFonts.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/desktop/Headless.h"
#include "platform/graphics/DrawRecord.h"
#include "platform/rtl/Utf8.h"

namespace {

constexpr std::size_t TextBytes = 5u << 20;
constexpr int MemoW = 269, MemoH = 480;

// Lines of words of varied length, every seventh line Chinese, some lines long enough to
// wrap several times, up to TextBytes bytes.
std::string LargeText() {
  static const char* words[] = {"snippet", "the", "hot", "key", "pastes", "this", "text", "into", "whatever",
                                "window", "has", "focus", "and", "a", "longer", "paragraph", "follows", "it"};
  std::string t;
  t.reserve(TextBytes + 256);
  unsigned seed = 12345;
  for (int line = 0; t.size() < TextBytes; ++line) {
    seed = seed * 1103515245u + 12345u;
    int n = 2 + static_cast<int>((seed >> 16) % 60);
    if (line % 7 == 6) {
      for (int i = 0; i < n / 2; ++i) t += "内容管理器的文本";
    } else {
      for (int i = 0; i < n; ++i) {
        if (i) t += ' ';
        t += words[(seed >> (i % 13)) % (sizeof(words) / sizeof(*words))];
      }
    }
    t += "\r\n";
  }
  return t;
}

const std::string& Text() {
  static const std::string t = LargeText();
  return t;
}

// The same text as one line: its breaks become spaces.
const std::string& OneLine() {
  static const std::string t = [] {
    std::string s = Text();
    for (char& c : s)
      if (c == '\r' || c == '\n') c = ' ';
    return s;
  }();
  return t;
}

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// A form with the memo, shown, focused, the caret in the middle of the text.
struct TMemoWindow {
  TForm* Form = nullptr;
  TMemo* Memo = nullptr;
  explicit TMemoWindow(bool WordWrap, const std::string& Content = Text()) {
    win::headless::Reset();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, MemoW + 40, MemoH + 60);
    Memo = new TMemo(Form);
    Memo->SetParent(Form);
    Memo->SetBounds(10, 10, MemoW, MemoH);
    Memo->SetWordWrap(WordWrap);
    Memo->SetScrollBars(ssBoth);
    Memo->SetText(Content);
    Form->Show();
    Memo->SetFocus();
    Memo->SetSelStart(static_cast<int>(Utf8Length(Content) / 2));
    Repaint();
  }
  ~TMemoWindow() {
    Form->Free();
    win::headless::Reset();
  }
  void Repaint() {
    win::UpdateWindow(Memo->Handle());
    win::headless::ProcessMessages();
  }
};

// Times Body in each run, the first one first; Body does one step and its repaint.
template <class F>
std::vector<double> RunSeconds(benchmark::State& state, F Body) {
  std::vector<double> seconds;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Body(static_cast<long>(seconds.size()));
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return seconds;
}

// ---- reference: a plain string and the visible rows drawn through cairo ----

// Where the memo shows its rows, read from it before timing: the left and top of the text,
// the width a row may take, the row pitch and how many rows show.
struct TMemoView {
  int Left = 0, Top = 0, Avail = 0, Pitch = 0, Rows = 0;
};

// Ideographs and their punctuation: a row may break before or after any of them.
bool Ideographic(char32_t C) {
  return (C >= 0x2E80 && C <= 0x9FFF) || (C >= 0xAC00 && C <= 0xD7AF) || (C >= 0xF900 && C <= 0xFAFF) ||
         (C >= 0xFF00 && C <= 0xFFEF) || C >= 0x20000;
}

bool LineBreak(char C) { return C == '\r' || C == '\n'; }

// The plain program's memo: the text, the caret at a line start in its middle, the view's
// top there, and the rows from the top drawn with cairo, each character's advance taken
// from FreeType once (as the program's text engine measures, whole pixels). With word
// wrap a row breaks after the last space or next to an ideograph before the first
// character past the view's width (a line's last character may go past it), the spaces at
// the break staying on the row; without, a row is a line and the view scrolls sideways to
// keep the caret in it. Only the characters that show in the view are drawn.
struct TReferenceEdit {
  std::string T = Text();
  TMemoView V;
  bool Wrap;
  bench_fonts::TGlyphAdvances Widths;
  cairo_surface_t* S;
  cairo_t* Cr;
  std::size_t Caret = 0, Top = 0;
  // Without word wrap the view scrolls sideways to keep the caret in it: the caret's x in
  // its line and the pixels scrolled.
  int CaretX = 0, ScrollX = 0;
  // The bytes of each row drawn last, and the buffer a row is drawn from.
  std::vector<std::pair<std::size_t, std::size_t>> Drawn;
  std::string Row;
  TReferenceEdit(const TMemoView& View, bool WordWrap, double Em)
      : V(View), Wrap(WordWrap), Widths("DejaVu Sans", "WenQuanYi Micro Hei", Em),
        S(cairo_image_surface_create(CAIRO_FORMAT_RGB24, MemoW, MemoH)), Cr(cairo_create(S)) {
    cairo_select_font_face(Cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(Cr, Em);
    Caret = T.size() / 2;
    while (Caret > 0 && T[Caret - 1] != '\n') --Caret;  // the edit goes at a line start
    Top = Caret;
  }
  ~TReferenceEdit() {
    cairo_destroy(Cr);
    cairo_surface_destroy(S);
  }
  // Draws the rows from the view's top.
  void Draw() {
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_paint(Cr);
    cairo_set_source_rgb(Cr, 0, 0, 0);
    Drawn.clear();
    const std::size_t N = T.size();
    std::size_t I = Top;
    for (int R = 0; R < V.Rows && I < N; ++R) {
      const std::size_t Start = I;
      std::size_t Begin = I, Shown = I, Opportunity = std::string::npos;
      int X = 0, BeginX = 0, OpportunityX = 0;
      char32_t Prev = 0;
      bool Soft = false;
      while (I < N && !LineBreak(T[I])) {
        if (!Wrap && X - ScrollX > V.Avail) {
          // The rest of the line does not show.
          I = std::min(T.find_first_of("\r\n", I), N);
          break;
        }
        std::size_t Next = I;
        const char32_t C = bench_fonts::NextChar(T, Next);
        if (Wrap && I > Start && (Prev == ' ' || Prev == '\t' || Ideographic(Prev) || Ideographic(C)))
          Opportunity = I, OpportunityX = X;
        const int W = Widths.Of(C);
        if (Wrap && X + W > V.Avail && !(I == Start && (Next >= N || LineBreak(T[Next])))) {
          // Past the edge: the row ends before this character, or at the last break before
          // it; a row's first character stays on it.
          if (I == Start) Shown = I = Next, X += W;
          else if (C != ' ' && Opportunity != std::string::npos) Shown = I = Opportunity, X = OpportunityX;
          for (const int Space = Widths.Of(' '); I < N && T[I] == ' '; ++I, X += Space)
            if (X <= V.Avail) Shown = I + 1;
          Soft = true;
          break;
        }
        if (X + W <= ScrollX) Begin = Next, BeginX = X + W;  // scrolled out on the left
        else if (X - ScrollX <= V.Avail) Shown = Next;
        X += W;
        Prev = C;
        I = Next;
      }
      Shown = std::max(Shown, Begin);
      Drawn.emplace_back(Begin, Shown);
      Row.assign(T, Begin, Shown - Begin);
      cairo_move_to(Cr, V.Left + BeginX - ScrollX, V.Top + R * V.Pitch + V.Pitch - 3);
      cairo_show_text(Cr, Row.c_str());
      if (Soft) continue;
      if (I < N && T[I] == '\r') ++I;
      if (I < N && T[I] == '\n') ++I;
    }
    cairo_surface_flush(S);
  }
  // One character typed at the caret and the rows from the view's top drawn; seconds.
  double Keystroke() {
    const auto start = std::chrono::steady_clock::now();
    T.insert(Caret, 1, 'x');
    ++Caret;
    CaretX += Widths.Of('x');
    if (!Wrap && CaretX > ScrollX + V.Avail) ScrollX = CaretX - V.Avail;
    Draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> Out;
    for (const auto& [From, To] : Drawn) Out.push_back(T.substr(From, To - From));
    return Out;
  }
};

// The memo repainted whole with its drawing recorded: the text of each row it showed, top
// to bottom (the runs of a row joined; a row with nothing drawn is empty).
std::vector<std::string> ShownRows(TMemoWindow& W, int Top, int Pitch) {
  win::StartDrawRecording();
  win::ClearDrawRecording();
  win::InvalidateRect(W.Memo->Handle(), nullptr, true);
  W.Repaint();
  std::map<int, std::map<int, std::string>> Runs;  // row's y -> x -> text
  for (const win::DrawOp& Op : win::DrawRecording())
    if (Op.kind == win::DrawKind::Text && Op.window == W.Memo->Handle()) Runs[Op.rect.top][Op.rect.left] += Op.text;
  win::StopDrawRecording();
  std::vector<std::string> Rows;
  for (const auto& [Y, Row] : Runs) {
    const int Index = Pitch > 0 ? (Y - Top) / Pitch : 0;
    if (Index < 0) continue;
    if (std::size_t(Index) >= Rows.size()) Rows.resize(std::size_t(Index) + 1);
    for (const auto& [X, Text] : Row) Rows[std::size_t(Index)] += Text;
  }
  return Rows;
}

// Where the memo shows its rows (see TMemoView), from its text rectangle and one paint.
TMemoView ReadView(TMemoWindow& W) {
  win::RECT R{};
  W.Memo->Perform(win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&R));
  TMemoView V;
  V.Left = R.left;
  V.Top = R.top;
  V.Avail = std::max<int>(R.right - R.left - 1, 1);
  win::StartDrawRecording();
  win::ClearDrawRecording();
  win::InvalidateRect(W.Memo->Handle(), nullptr, true);
  W.Repaint();
  for (const win::DrawOp& Op : win::DrawRecording())
    if (Op.kind == win::DrawKind::Text && Op.window == W.Memo->Handle() && !V.Pitch) V.Pitch = Op.rect.bottom - Op.rect.top;
  win::StopDrawRecording();
  if (V.Pitch > 0) V.Rows = (R.bottom - R.top + V.Pitch - 1) / V.Pitch;
  return V;
}

void Report(benchmark::State& state, const std::vector<double>& Seconds) {
  double Sum = 0;
  for (double S : Seconds) Sum += S;
  state.counters["memo_ms"] = Seconds.empty() ? 0 : Sum / double(Seconds.size()) * 1000;
  state.counters["first_ms"] = Seconds.empty() ? 0 : Seconds.front() * 1000;
  state.counters["rss_mb"] = PeakRssMb();
  char Label[96];
  std::snprintf(Label, sizeof Label, "no reference: the memo's time only, first run %.2f ms",
                Seconds.empty() ? 0.0 : Seconds.front() * 1000);
  state.SetLabel(Label);
}

// One character typed into the middle of the text (at a line start, the line at the top of
// the view), then the repaint, paired with the plain program's keystroke. Both have shown
// their rows once before the first.
void BM_MemoKeystroke(benchmark::State& state) {
  const bool Wrap = state.range(0) != 0;
  TMemoWindow w(Wrap);
  if (w.Memo->Font()->Height() >= 0) {
    state.SkipWithError("the memo's font has no pixel size");
    return;
  }
  std::size_t Caret = Text().size() / 2;
  while (Caret > 0 && Text()[Caret - 1] != '\n') --Caret;
  const int CaretChars = static_cast<int>(Utf8Length(std::string_view(Text()).substr(0, Caret)));
  w.Memo->SetSelStart(CaretChars);
  const int Row = static_cast<int>(w.Memo->Perform(win::EM_LINEFROMCHAR, static_cast<win::WPARAM>(CaretChars), 0));
  const int First = static_cast<int>(w.Memo->Perform(win::EM_GETFIRSTVISIBLELINE, 0, 0));
  w.Memo->Perform(win::EM_LINESCROLL, 0, Row - First);
  const TMemoView View = ReadView(w);
  if (View.Rows <= 0) {
    state.SkipWithError("the memo drew no text");
    return;
  }
  TReferenceEdit reference(View, Wrap, -w.Memo->Font()->Height());
  reference.Draw();
  bench_figures::TComparison times;
  for (auto _ : state)
    times.Pair(
        [&] {
          const auto start = std::chrono::steady_clock::now();
          win::headless::TypeText("x");
          w.Repaint();
          return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [&] { return reference.Keystroke(); });
  state.counters["rss_mb"] = PeakRssMb();
  // The text, the caret and the rows that show must be the plain program's.
  const bool SameText = w.Memo->Text() == reference.T;
  const int ReferenceCaret = static_cast<int>(Utf8Length(std::string_view(reference.T).substr(0, reference.Caret)));
  const bool SameCaret = w.Memo->SelStart() == ReferenceCaret && w.Memo->SelLength() == 0;
  const std::vector<std::string> Ours = ShownRows(w, View.Top, View.Pitch), Theirs = reference.Rows();
  const bool SameRows = Ours == Theirs;
  std::printf("keystroke (wrap %d) after %zu keystrokes: the text %s, the caret %s (%d and %d), the %zu rows shown "
              "%s\n",
              int(Wrap), times.Ratios.size(), SameText ? "agrees" : "DIFFERS", SameCaret ? "agrees" : "DIFFERS",
              int(w.Memo->SelStart()), ReferenceCaret, Theirs.size(), SameRows ? "agree" : "DIFFER");
  if (!SameRows)
    for (std::size_t R = 0; R < std::max(Ours.size(), Theirs.size()); ++R)
      if (R >= Ours.size() || R >= Theirs.size() || Ours[R] != Theirs[R]) {
        std::printf("  first differing row %zu:\n    memo:  \"%s\"\n    plain: \"%s\"\n", R,
                    R < Ours.size() ? Ours[R].c_str() : "(none)", R < Theirs.size() ? Theirs[R].c_str() : "(none)");
        break;
      }
  if (!SameText || !SameCaret || !SameRows) {
    state.SkipWithError("the memo's text, caret or rows differ from the plain program's");
    return;
  }
  times.Report(state, "memo", "string + cairo rows", "none");
}
BENCHMARK(BM_MemoKeystroke)->Arg(1)->Arg(0)->ArgName("wrap")->Iterations(45)->Unit(benchmark::kMillisecond);

// The same in 5 MB without a line break: word wrap meets the old rows again soon after
// the edit; without it the one row is measured again.
void BM_MemoKeystrokeOneLine(benchmark::State& state) {
  TMemoWindow w(state.range(0) != 0, OneLine());
  Report(state, RunSeconds(state, [&](long) {
    win::headless::TypeText("x");
    w.Repaint();
  }));
}
BENCHMARK(BM_MemoKeystrokeOneLine)->Arg(1)->Arg(0)->ArgName("wrap")->Unit(benchmark::kMillisecond);

// Another 5 MB text put in the memo (a record with a large snippet becomes current), and
// the repaint.
void BM_MemoLoad(benchmark::State& state) {
  TMemoWindow w(true);
  const std::string other = OneLine();
  Report(state, RunSeconds(state, [&](long i) {
    w.Memo->SetText(i % 2 ? Text() : other);
    w.Repaint();
  }));
}
BENCHMARK(BM_MemoLoad)->Unit(benchmark::kMillisecond);

// A click in the view puts the caret there; the repaint follows.
void BM_MemoClick(benchmark::State& state) {
  TMemoWindow w(state.range(0) != 0);
  win::POINT p[2] = {w.Memo->ClientToScreen({40, 30}), w.Memo->ClientToScreen({120, MemoH - 40})};
  Report(state, RunSeconds(state, [&](long i) {
    win::headless::Click(win::headless::MouseButton::Left, p[i % 2].x, p[i % 2].y);
    w.Repaint();
  }));
}
BENCHMARK(BM_MemoClick)->Arg(1)->Arg(0)->ArgName("wrap")->Unit(benchmark::kMillisecond);

// A page down (or back up) with the scroll bar, then the repaint.
void BM_MemoScrollPage(benchmark::State& state) {
  TMemoWindow w(state.range(0) != 0);
  Report(state, RunSeconds(state, [&](long i) {
    w.Memo->Perform(win::WM_VSCROLL, i % 2 ? win::SB_PAGEUP : win::SB_PAGEDOWN, 0);
    w.Repaint();
  }));
}
BENCHMARK(BM_MemoScrollPage)->Arg(1)->Arg(0)->ArgName("wrap")->Unit(benchmark::kMillisecond);

}  // namespace
