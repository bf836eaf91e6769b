// Fitting columns to the widest text of their titles, records and footers, and keeping
// the rows shown and the current record while the dataset is walked for it.
#include <algorithm>
#include <vector>

#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/CellTextMeasure.h"
#include "grid/DBGridGx/ColumnsInternal.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/HeadTree.h"
#include "grid/DBGridGx/Selection.h"
#include "platform/rtl/ScopeExit.h"

using columns_detail::TCanvasLend;

namespace {

// True while the dataset is in edit or insert state. OptimizeColumnsWidth and SaveViewPosition
// both check it before moving the cursor, and then leave the dataset where it is.
bool RecordBeingEdited(TDataSet* DataSet) {
  return DataSet->State() == dsEdit || DataSet->State() == dsInsert;
}

}  // namespace

// Builds the list of columns to fit from the selection: the selected columns for a column
// selection, every column for a whole-grid selection, and none for any other kind. Column is
// appended unless it is already listed, so a null Column with a record or rectangle selection
// leaves the list empty and nothing is fitted.
void TCustomDBGridGx::TState::OptimizeColumnWidth(TColumnGx* Column) {
  TColumnsGxList list;
  if (FSelection->Kind() == gstColumns) {
    TColumnsGxList* selected = FSelection->Columns();
    for (int i = 0; i < selected->Count(); ++i) list.Add(selected->ColumnAt(i));
  } else if (FSelection->Kind() == gstAll) {
    for (int i = 0; i < FColumns->Count(); ++i) list.Add(FColumns->Items(i));
  }
  if (Column && list.IndexOf(Column) < 0) list.Add(Column);
  OptimizeColumnsWidth(&list);
}

// Each width starts at 0 and the three measuring helpers only ever raise it, so a column ends at
// the largest width its title, records and footers need. With an inactive link only the titles are
// measured, and the early return means no width is applied at all.
void TCustomDBGridGx::TState::OptimizeColumnsWidth(TColumnsGxList* List) {
  const int count = List->Count();
  std::vector<int> widths(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) TitleTextWidth(List->ColumnAt(i), widths[i]);
  if (!FDataLink->Active()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  auto measureRecord = [&] {
    for (int i = 0; i < count; ++i) CellTextWidth(List->ColumnAt(i), widths[i]);
  };
  if (RecordBeingEdited(dataSet)) {
    // Walking would post or cancel the record under edit: only it is measured.
    measureRecord();
  } else {
    dataSet->DisableControls();
    auto restore = AtScopeExit([&] {
      G.RestoreViewPosition();
      dataSet->EnableControls();
    });
    // The view is saved after DisableControls, so neither the moves SaveViewPosition makes nor the
    // walk below repaints. The guard above restores the view before controls come back on, also
    // when a measurement throws.
    G.SaveViewPosition();
    dataSet->First();
    while (!dataSet->Eof()) {
      measureRecord();
      // A sequenced dataset whose RecNo has reached RecordCount is at its last record, and the
      // walk ends after that record without waiting for Eof. For example, with RecordCount 3,
      // records 1, 2 and 3 are measured, last becomes true at RecNo 3, and the loop breaks after
      // Next.
      const bool last = dataSet->IsSequenced() && dataSet->RecNo() >= dataSet->RecordCount();
      dataSet->Next();
      if (last) break;
    }
  }
  // Without auto-fit, a layout lock is held while every width is set, so the outermost unlock
  // rebuilds the layout once for all of them. With auto-fit no lock is taken here.
  const bool lock = !FAutoFitColWidths;
  if (lock) LockLayout();
  auto unlock = AtScopeExit([&] {
    if (lock) UnlockLayout();
  });
  for (int i = 0; i < count; ++i) {
    TColumnGx* column = List->ColumnAt(i);
    FooterTextWidth(column, widths[i]);
    column->SetWidth(widths[i]);
  }
}

void TCustomDBGridGx::TState::TitleTextWidth(TColumnGx* Column, int& Width) {
  TColumnTitleGx* title = Column->Title();
  const int markerWidth = title->SortMarkerWidth();
  // A sort marker of at least 3 pixels reserves its width plus 2, and a smaller one reserves 4.
  // For example, a marker of 10 reserves 12, and markers of 0 to 2 all reserve 4.
  const int reserve = markerWidth >= 3 ? markerWidth + 2 : 4;
  // A title with an image is sized from the image list's width alone; its caption is not measured.
  if (FTitleImages && title->ImageIndex() != -1) {
    Width = std::max(Width, reserve + FTitleImages->Width());
    return;
  }
  // The text is measured in the column's current width less the reserve, at the height of row 0.
  // In a multi-level title the leaf's height trims the top: with row height 40 and leaf height 18,
  // top becomes 22.
  win::RECT rect{0, 0, Column->Width() - reserve, G.RowHeights(0)};
  std::string caption = title->Caption();
  if (FUseMultiTitle)
    if (THeadTreeNode* leaf = G.HeadTreeLeaf(Column->Index())) {
      caption = leaf->Caption;
      rect.top = std::max(rect.top, rect.bottom - leaf->Height);
    }
  bool wrap = FUseMultiTitle || FTitleHeight != 0 || FTitleLines != 0;
  const bool vertical = title->Orientation() == tohVertical;
  // A vertical title measures in a rectangle with its extents swapped and without wrapping, and
  // its text height becomes the width it needs.
  if (vertical) {
    SwapRectExtent(rect);
    wrap = false;
  }
  TCanvasLend lend(&G);
  G.Canvas()->Font()->Assign(title->Font());
  int w = 0, h = 0;
  TextOverflowsCell(&G, wrap ? 2 : 0, 0, caption, rect, wrap, w, h);
  Width = std::max(Width, reserve + (vertical ? h : w));
}

void TCustomDBGridGx::TState::CellTextWidth(TColumnGx* Column, int& Width) {
  int reserve = 4;
  // The reserve is 4 pixels, plus the edit buttons' width when they always show.
  if (Column->AlwaysShowEditButton()) reserve += Column->EditButtonsWidth();
  const TCellKindGx kind = Column->CellKind();
  // Key-image cells need the image list's width, or 0 without a list. Check-box cells need
  // DefaultCheckBoxWidth. No text is measured for either kind.
  if (kind == CellKindKeyImages) {
    Width = std::max(Width, (Column->ImageList() ? Column->ImageList()->Width() : 0) + reserve);
    return;
  }
  if (kind == CellKindCheckBox) {
    Width = std::max(Width, DefaultCheckBoxWidth + reserve);
    return;
  }
  TCanvasLend lend(&G);
  TCanvas* c = G.Canvas();
  c->Font()->Assign(Column->Font());
  // The parameters are filled as for drawing row 0 with an empty draw state, and then both the
  // grid's and the column's cell-parameter events run. Any text these events change is therefore
  // the text that gets measured. Col is -1 when the column is not among the shown columns.
  TColCellParamsGx params;
  Column->FillCellParams(&params);
  params.Background = c->Brush()->Color();
  params.Font = c->Font();
  params.State = TGridDrawState();
  const int shown = FShownColumns->IndexOf(Column);
  params.Col = shown < 0 ? -1 : G.DataToGridColumn(shown);
  params.Row = 0;
  G.FireGetCellParams(Column, c->Font(), params.Background, params.State);
  Column->FireGetCellParams(false, &params);
  int w = 0, h = 0;
  // The rectangle is 0 wide and one default row high, and w comes back as the width the text
  // needs.
  TextOverflowsCell(&G, 0, 0, params.Text, {0, 0, 0, G.DefaultRowHeight()}, Column->WordWrap() && FRowsAllowWrap, w,
                    h);
  Width = std::max(Width, w + reserve);
}

void TCustomDBGridGx::TState::FooterTextWidth(TColumnGx* Column, int& Width) {
  // dataCol is -1 for a column that is not shown. It is passed on to the footer-parameter event.
  const int dataCol = FShownColumns->IndexOf(Column);
  TCanvasLend lend(&G);
  TCanvas* c = G.Canvas();
  // Each footer row is measured in its own font, after its value text and the footer-parameter
  // event. The text's width plus 5 pixels raises Width.
  for (int f = 0; f < FFooterRowCount; ++f) {
    TColumnFooterGx* footer = Column->FooterForRow(f);
    c->Font()->Assign(footer->Font());
    c->Brush()->SetColor(footer->Color());
    TColor background = footer->Color();
    TAlignment alignment = footer->Alignment();
    std::string text;
    G.FooterValueText(f, Column, text);
    FireGetFooterParams(dataCol, f, Column, c->Font(), background, alignment, TGridDrawState(), text);
    int w = 0, h = 0;
    TextOverflowsCell(&G, 0, 0, text, {0, 0, 0, G.DefaultRowHeight()}, footer->WordWrap() && FRowsAllowWrap, w, h);
    Width = std::max(Width, w + 5);
  }
}

void TCustomDBGridGx::SaveViewPosition() {
  P->FViewBookmark.clear();
  P->FViewDistance = 0;
  if (!P->FDataLink->Active()) return;
  TDataSet* dataSet = P->FDataLink->DataSet();
  // Moving off a record under edit would post or cancel it: nothing is saved then.
  if (RecordBeingEdited(dataSet)) return;
  // distance takes the current record to the buffer's middle row. With 10 records and the active
  // row at 7, distance = 7 - 5 + 1 = 3. With 9 records and row 7, distance = 7 - 4 + 0 = 3. Either
  // way row 4 is reached.
  const int active = P->FDataLink->ActiveRecord(), records = P->FDataLink->RecordCount();
  const int distance = active - records / 2 + (records + 1) % 2;
  // moved is the count MoveBy actually made, which is fewer near the start of the dataset. Moving
  // back by -moved returns to the current record exactly, and -moved is the distance
  // RestoreViewPosition moves again.
  const int moved = dataSet->MoveBy(-distance);
  P->FViewBookmark = dataSet->Bookmark();
  dataSet->MoveBy(-moved);
  P->FViewDistance = -moved;
}

void TCustomDBGridGx::RestoreViewPosition() {
  // Nothing is restored when nothing was saved, the link is inactive, or the saved bookmark is no
  // longer valid.
  if (P->FViewBookmark.empty() || !P->FDataLink->Active()) return;
  TDataSet* dataSet = P->FDataLink->DataSet();
  if (!dataSet->BookmarkValid(P->FViewBookmark)) return;
  dataSet->GotoBookmark(P->FViewBookmark);
  dataSet->MoveBy(P->FViewDistance);
}
