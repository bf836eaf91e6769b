// Cell and title tool tips: a cell whose text does not fit shows the whole text in a
// tip laid exactly over the cell, and a title may carry an ordinary hint.
#include "grid/DBGridGx/GridToolTips.h"

#include <algorithm>
#include <string>

#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/CellTextMeasure.h"
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/HeadTree.h"
#include "platform/controls/Forms.h"
#include "platform/data/Field.h"

// AData, when given, is the tip font, copied in before both measuring and showing so that size and
// drawing use the same font.
void TToolTipsWindow::UseDataFont(void* AData) {
  if (AData) Font()->Assign(static_cast<TFont*>(AData));
}

win::RECT TToolTipsWindow::CalcHintRect(int MaxWidth, const std::string& AHint, void* AData) {
  UseDataFont(AData);
  return THintWindow::CalcHintRect(MaxWidth, AHint, AData);
}

void TToolTipsWindow::ActivateHintData(const win::RECT& Rect, const std::string& AHint, void* AData) {
  UseDataFont(AData);
  THintWindow::ActivateHintData(Rect, AHint, AData);
}

namespace {

// A check-box or key-image cell shows no text: its tip names the cell's value with the
// pick-list entry of the key found (key images) or of the check state. Other cells show
// their whole text. Cell holds the cell's parameters as the column fills them.
std::string TipText(TColumnGx* Column, const TColCellParamsGx& Cell) {
  TField* Field = Column->Field();
  // A column with no field gives empty text, and empty text means no tip.
  if (!Field) return {};
  const TCellKindGx Kind = Column->CellKind();
  if (Kind != CellKindKeyImages && Kind != CellKindCheckBox) return Cell.Text;
  // For key images the index is the field's text found in KeyList; for a check box it is the check
  // state taken as an integer.
  const int Index = Kind == CellKindKeyImages ? Column->KeyList()->IndexOf(Field->Text())
                                              : static_cast<int>(Cell.CheckState);
  TStrings* Picks = Column->PickList();
  // An index of -1 or beyond the pick list gives empty text.
  return Index >= 0 && Index < Picks->Count() ? Picks->Strings(Index) : std::string();
}

}  // namespace

// After the base handler has set the pause, a cell that will show a tip gets pause 0, so the tip
// appears at once; other cells get the application's hint pause.
void TCustomDBGridGx::TState::HandleHintShowPause(TMessage& Message) {
  G.TCustomGrid::Dispatch(Message);
  auto* Pause = reinterpret_cast<int*>(Message.LParam);
  if (!Pause || !G.HandleAllocated()) return;
  win::POINT Pt;
  win::GetCursorPos(&Pt);
  Pt = G.ScreenToClient(Pt);
  const TGridCoord Cell = G.MouseCoord(Pt.x, Pt.y);
  const int DataCol = Cell.X - FIndicatorColCount;
  // The indicator column, columns past the last one and negative rows keep the pause set by the
  // base handler.
  if (Cell.Y < 0 || DataCol < 0 || DataCol >= FColumns->Count()) return;
  TColumnGx* Column = FColumns->ColumnAt(DataCol);
  const int DataRow = Cell.Y - FTitleAreaRowCount;
  // Rows in the title area and footer rows are not data cells.
  const bool DataCell = DataRow >= 0 && DataRow < G.RowCount() - FTitleAreaRowCount - FFooterRowCount;
  const bool TitleCell = FOptions.Contains(dgTitles) && Cell.Y == TitleRowCount() - 1;
  // A title that has its own Hint is excluded here, so that hint waits for the normal pause.
  if ((DataCell && Column->ToolTips() && FDataLink->Active()) ||
      (TitleCell && Column->Title()->ToolTips() && Column->Title()->Hint().empty()))
    *Pause = 0;
  else
    *Pause = Application->HintPause();
}

void TCustomDBGridGx::TState::HandleHintShow(TMessage& Message) {
  G.TCustomGrid::Dispatch(Message);
  auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
  // Nothing is done when the base handler returned a nonzero result or gave no hint info.
  if (Message.Result != 0 || !Info || !G.HandleAllocated()) return;
  win::POINT Hit = Info->CursorPos;
  const TGridCoord Cell = G.MouseCoord(Hit.x, Hit.y);
  const int DataCol = Cell.X - FIndicatorColCount;
  if (Cell.Y < 0 || DataCol < 0 || DataCol >= FColumns->Count()) return;
  TColumnGx* Column = FColumns->ColumnAt(DataCol);
  TColumnTitleGx* Title = Column->Title();
  const bool TitleCell = FOptions.Contains(dgTitles) && Cell.Y == TitleRowCount() - 1;
  win::RECT R = G.CellRect(Cell.X, Cell.Y);

  // A title's own hint wins over any tip, and CursorRect is the whole cell.
  if (TitleCell && !Title->Hint().empty()) {
    Info->HintStr = GetShortHint(Title->Hint());
    Info->CursorRect = R;
    return;
  }
  const int DataRow = Cell.Y - FTitleAreaRowCount;
  // A row below the last record (footers kept at the bottom) has no record to show.
  const bool DataCell = FDataLink->Active() && DataRow >= 0 && DataRow < FDataLink->RecordCount();
  const bool Candidate = (TitleCell && Title->ToolTips()) || (DataCell && Column->ToolTips());
  // A captured mouse or a held Ctrl key suppresses the tip.
  if (!Candidate || GetCaptureControl() || win::GetKeyState(win::VK_CONTROL) < 0) return;
  // From here the grid's own hint gives way: a tip or nothing.
  Info->HintStr.clear();

  const bool RightToLeft = G.UseRightToLeftAlignment();
  const int ClientW = G.ClientWidth();
  // Mirrors the cell and cursor into left-to-right coordinates; with ClientW 500, a cell spanning
  // 400..480 becomes 20..100.
  if (RightToLeft) {
    R = {ClientW - R.right, R.top, ClientW - R.left, R.bottom};
    Hit.x = ClientW - Hit.x;
  }
  // E is the column's right edge by its width; the right and centre placements below are computed
  // from it.
  int E = R.left + Column->Width();
  // Created once and kept in the state, since its pointer is passed on as HintData.
  if (!FToolTipFont) FToolTipFont = std::make_unique<TFont>();
  TFont* TipFont = FToolTipFont.get();
  std::string Text;
  TAlignment Alignment;
  bool Wrap;
  bool AlwaysNeeded = false;
  if (TitleCell) {
    const int Marker = Title->SortMarkerWidth();
    // Only the part of the sort marker wider than 2 px is taken off; a 12 px marker narrows the
    // cell by 10.
    if (Marker > 2) {
      R.right -= Marker - 2;
      E -= Marker - 2;
    }
    if (FUseMultiTitle) {
      THeadTreeNode* Leaf = G.HeadTreeLeaf(Column->Index());
      if (!Leaf) return;
      Text = Leaf->Caption;
      // R.top is moved up to the leaf's top, so a cursor above it lies over a group cell.
      R.top = R.bottom - Leaf->Height + 1;
      if (Hit.y < R.top) return;  // over a group cell
    } else {
      Text = Title->Caption();
    }
    Wrap = FUseMultiTitle || FTitleHeight != 0 || FTitleLines != 0;
    Alignment = Title->Alignment();
    TipFont->Assign(Title->Font());
    if (Title->Orientation() == tohVertical) {
      Wrap = false;
      SwapRectExtent(R);
    }
  } else {
    // The keeper restores the active record after the data link is pointed at the hovered row for
    // FillCellParams.
    TActiveRecordKeeper Keep(*FDataLink);
    FDataLink->SetActiveRecord(DataRow);
    TColCellParamsGx* Params = FCellParams.get();
    Column->FillCellParams(Params);
    Text = TipText(Column, *Params);
    if (Column->AlwaysShowEditButton()) {
      // With an edit button always shown, the text ends at the button's left edge, and both E and
      // R move to it.
      E = R.left + Column->Width() - Column->EditButtonsWidth();
      R.right = std::min<int>(R.right, E);
      if (Hit.x > R.right) Text.clear();  // over the edit button
    }
    AlwaysNeeded = IsCheckCell(Column);
    Alignment = AlwaysNeeded ? taLeftJustify : Column->Alignment();
    Wrap = Column->WordWrap() && FRowsAllowWrap;
    TipFont->Assign(Column->Font());
    // Fills the parameters as for drawing; the grid's and the column's GetCellParams handlers may
    // then change the text and alignment that are read back.
    Params->Background = G.Canvas()->Brush()->Color();
    Params->Font = TipFont;
    Params->Alignment = Alignment;
    Params->Text = Text;
    Params->Col = Cell.X;
    Params->Row = Cell.Y;
    TGridDrawState State;
    G.FireGetCellParams(Column, TipFont, Params->Background, State);
    Column->FireGetCellParams(false, Params);
    Text = Params->Text;
    Alignment = Params->Alignment;
  }
  if (Text.empty()) return;

  G.Canvas()->Font()->Assign(TipFont);
  int W = 0, H = 0;
  const bool Overflows = TextOverflowsCell(&G, Wrap ? 2 : 0, FTextMargin, Text, R, Wrap, W, H);
  // Right-aligned text counts as cut when R.right was pulled in more than 2 px from E by a marker
  // or a button.
  const bool CutAtRight = Alignment == taRightJustify && R.right < E - 2;
  // Check cells always get a tip; other cells only when the text does not fit or is cut.
  if (!AlwaysNeeded && !Overflows && !CutAtRight) return;

  const int L = FFlat ? 2 : 1;
  int X;
  // For E 200, W 80 and R.left 100, right alignment gives X 114, centred gives 120+40-48-5 = 107,
  // and left gives 99.
  switch (Alignment) {
    case taRightJustify: X = E - W - 6; break;
    case taCenter: X = E - W + W / 2 - (E - R.left - 4) / 2 - 5; break;
    default: X = R.left - 1; break;
  }
  // The position is mirrored back for right-to-left grids, as CursorRect is below.
  if (RightToLeft) X = ClientW - X;
  Info->HintStr = Text;
  Info->CursorRect = RightToLeft ? win::RECT{ClientW - R.right, R.top, ClientW - R.left, R.bottom} : R;
  Info->HintPos = G.ClientToScreen({X, R.top - L});
  Info->HintWindowClass = TToolTipsWindow::StaticClass();
  // TToolTipsWindow receives TipFont as HintData and applies it through UseDataFont.
  Info->HintData = TipFont;
  // Wrapped text is kept 4 px narrower than the cell.
  if (Wrap) Info->HintMaxWidth = R.right - R.left - 4;
}
