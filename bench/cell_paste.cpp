// A 1 MB one-line text pasted (Ctrl+V) over the whole text of the data grid's cell editor,
// against what any edit must at least do with it: the text copied into a buffer of its own
// and every character's advance measured with FreeType (each character's advance asked
// once, in the families the editor shows, the Chinese ones in the fallback family), the
// line's width summed. The cell is a memo field the grid edits as text. Each iteration
// runs both as a pair (bench/Figures.h); the cell must hold the whole text and the
// reference's width must be the width the program's text engine gives the line.
// "ratio" is the median paired ratio (goal <= 2x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/ReferenceFonts.h"
#include "bench/GridUnit.h"
#include "grid/DBGridGx.h"
#include "grid/DBGridGx/Columns.h"
#include "platform/controls/Forms.h"
#include "platform/controls/grids/InplaceEdit.h"
#include "platform/data/DBClient.h"
#include "platform/data/DataSource.h"
#include "platform/desktop/Headless.h"
#include "platform/graphics/Gdi.h"

namespace {

namespace hl = win::headless;
using Clock = std::chrono::steady_clock;

constexpr std::size_t TextBytes = 1u << 20;

// Words with a Chinese run now and then, on one line.
const std::string& PastedText() {
  static const std::string Text = [] {
    static const char* Words[] = {"snippet", "hot", "key", "pastes", "this", "text", "into", "the", "window",
                                  "内容", "管理器", "a", "longer", "paragraph", "follows"};
    std::string T;
    unsigned Seed = 7;
    while (T.size() < TextBytes) {
      Seed = Seed * 1103515245u + 12345u;
      T += Words[(Seed >> 16) % (sizeof Words / sizeof *Words)];
      T += ' ';
    }
    return T;
  }();
  return Text;
}

double PasteMs(TWinControl* Target) {
  Target->SetFocus();
  Target->Perform(win::EM_SETSEL, 0, static_cast<win::LPARAM>(-1));
  const Clock::time_point Start = Clock::now();
  hl::PressKeys(win::MOD_CONTROL, 'V');
  return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

// The width the program's text engine gives Text in Font.
std::int64_t EngineWidth(TFont* Font, const std::string& Text) {
  win::HDC DC = win::CreateCompatibleDC(nullptr);
  win::HGDIOBJ Old = win::SelectObject(DC, Font->Handle());
  win::SIZE Size{};
  win::GetTextExtentPoint32(DC, Text.data(), static_cast<int>(Text.size()), &Size);
  win::SelectObject(DC, Old);
  win::DeleteDC(DC);
  return Size.cx;
}

// The reference's side: the text into a buffer and its width; seconds.
double MeasureSide(bench_fonts::TGlyphAdvances& Advances, std::string& Buffer, std::int64_t& Width) {
  const std::string& Pasted = PastedText();
  const Clock::time_point Start = Clock::now();
  Buffer.assign(Pasted);
  Width = Advances.Width(Buffer);
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

void BM_CellPasteAgainstMeasuring(benchmark::State& State) {
  bench_grid::GridUnit Unit;
  hl::Reset();
  auto* Form = new TForm(nullptr);
  Form->SetBounds(0, 0, 700, 400);
  auto* Data = new TClientDataSet(Form);
  Data->FieldDefs().Add("Content", ftMemo, 0);
  Data->CreateDataSet();
  Data->Append();
  Data->Post();
  auto* Source = new TDataSource(Form);
  Source->SetDataSet(Data);
  auto* Grid = new TDBGridGx(Form);
  Grid->SetParent(Form);
  Grid->SetBounds(0, 0, 400, 300);
  Grid->SetDrawMemoText(true);
  Grid->SetDataSource(Source);
  TDBGridOptions Options = Grid->Options();
  Options.Include(dgEditing);
  Grid->SetOptions(Options);
  Form->Show();
  Grid->SetFocus();
  Grid->SelectDataColumn(0);
  Grid->ShowCellEditor();
  TInplaceEdit* Cell = Grid->InplaceEditor();
  auto Fail = [&](const std::string& Why) {
    State.SkipWithError(Why.c_str());
    Form->Free();
    hl::Reset();
  };
  if (!Cell || !Cell->Visible()) return Fail("the cell editor did not open");
  if (Cell->Font()->Height() >= 0) return Fail("the editor's font has no pixel size");
  // The families the editor's text engine shows a Latin font in, at its size; set up
  // before timing, as the editor's font is. Neither side has measured the text before the
  // first pair: the program's width for the check is asked for after the pairs.
  bench_fonts::TGlyphAdvances Advances("DejaVu Sans", "WenQuanYi Micro Hei", -Cell->Font()->Height());
  hl::SetClipboardTextElsewhere(PastedText());

  bench_figures::TComparison Times;
  std::string Buffer;
  std::int64_t Width = 0;
  for (auto _ : State) {
    Times.Pair([&] { return PasteMs(Cell) / 1000; }, [&] { return MeasureSide(Advances, Buffer, Width); });
    State.SetIterationTime(Times.OursMs.back() / 1000);
  }
  const bool Whole = Cell->Text() == PastedText() && Buffer == PastedText();
  const std::int64_t Expected = EngineWidth(Cell->Font(), PastedText());
  std::printf("the cell holds %s; the line is %lld pixels wide measured with FreeType, %lld by the program's text "
              "engine\n",
              Whole ? "the whole text" : "NOT the whole text", static_cast<long long>(Width),
              static_cast<long long>(Expected));
  if (!Whole) return Fail("a paste did not take the whole text");
  if (Width != Expected || Width <= 0) return Fail("the reference measured another width");
  Times.Report(State, "cell paste", "text copied + FreeType advances", "<= 2x");
  Form->Free();
  hl::Reset();
}

}  // namespace

// More pairs than the fewest: the C library hands the first few freed 1 MB texts back to
// the system, so the pastes after the first take fresh pages for a while (a one-time cost
// of the process, some 256 page faults a paste); a median of only 9 would measure that.
constexpr int Pairs = 25;
BENCHMARK(BM_CellPasteAgainstMeasuring)->UseManualTime()->Iterations(Pairs)->Unit(benchmark::kMillisecond);
