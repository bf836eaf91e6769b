#pragma once
// A shown, focused grid over one string column "A" of names (and a second column "B"),
// with incremental search switched on, for the search's key and drawing tests; and what
// any grid shows of a running search.
#include "tests/support/PaintFixture.h"

#include "grid/DBGridGx/SharedResources.h"
#include "platform/desktop/Headless.h"

// The texts drawn on the search colours in Cell: a running search's highlight.
inline std::vector<win::DrawOp> SearchHighlights(const CellDrawing& Cell) {
  std::vector<win::DrawOp> R;
  for (const win::DrawOp& Op : Cell.OfKind(win::DrawKind::Text))
    if (Op.bkMode == win::OPAQUE && Op.bkColor == ColorToRGB(SearchColor()) &&
        Op.color == ColorToRGB(SearchTextColor()))
      R.push_back(Op);
  return R;
}

// What a paint of Grid highlights for a running search, anywhere in its cells: the
// matched text, empty when nothing is marked.
inline std::string HighlightedText(TCustomDBGridGx* Grid) {
  const CellDrawing Whole = DrawnInside(PaintAndRecord(Grid->Handle()), Grid->ClientRect());
  std::string Text;
  for (const win::DrawOp& Op : SearchHighlights(Whole)) Text += Op.text;
  return Text;
}

// Whether a paint of Grid shows the search arrow in the indicator of the current row.
inline bool SearchArrowShown(TCustomDBGridGx* Grid) {
  return DrawnInCell(Grid, PaintAndRecord(Grid->Handle()), 0, Grid->Row()).Image(IndicatorImages()) == 6;
}

class SearchTest : public GridPaintTest {
protected:
  // Record r's name; past the list the names read "x<r>".
  static std::string Name(int Row) {
    static const char* const Names[] = {"Berry", "apple", "Apricot", "banana", "ABC", "Cherry", "abd", "\xC3\x84rger"};
    const int Count = static_cast<int>(sizeof Names / sizeof Names[0]);
    return Row < Count ? Names[Row] : "x" + std::to_string(Row);
  }
  // Rows records on a grid of 300x200 client pixels; column A cannot be edited, so that
  // typing in it searches.
  template <class G = TDBGridGx>
  G* Open(int Rows = 8, TDBGridGxOptions Extra = {}) {
    Form->SetBounds(10, 10, 500, 400);
    auto* Made = new G(Form.get());
    Grid = Made;
    Grid->SetName("DBGridGx1");
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 0, 300, 200);
    Source = NewSource({"A", "B"}, Rows, [](int R) { return Name(R); });
    Data = Source->DataSet();
    Grid->SetDataSource(Source);
    Grid->SetOptionsGx(Grid->OptionsGx() + TDBGridGxOptions{dghIncSearch} + Extra);
    Grid->CurrentColumn()->SetReadOnly(true);
    Form->Show();
    Grid->SetFocus();
    win::headless::ProcessMessages();
    Data->First();
    return Made;
  }
  std::string Current() const { return Data->FieldByName("A")->AsString(); }
  void Type(const std::string& Text) { win::headless::TypeText(Text); }
  void Press(win::UINT Key, win::UINT Modifiers = 0) {
    if (Modifiers) win::headless::PressKeys(Modifiers, Key);
    else win::headless::PressKey(Key);
  }
  void Wait(int Ms) { win::headless::AdvanceClock(static_cast<win::DWORD>(Ms)); }

  TDBGridGx* Grid = nullptr;
  TDataSource* Source = nullptr;
  TDataSet* Data = nullptr;
};
