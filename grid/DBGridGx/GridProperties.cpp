// The writers of the grid's properties: each stores its value, then rebuilds the
// layout, repaints or re-creates the window.
#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridSumList.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "gridcontrols/GxCurrency.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// A list created on first read; nil frees it.
void AssignOwnedStrings(std::unique_ptr<TStrings>& List, TStrings* Value) {
  // A null Value frees the list. SumFieldNotInclude and ProtectFieldList then create a fresh empty
  // one on their next read, and the Stored checks report false until then.
  if (!Value) {
    List.reset();
    return;
  }
  // A list passed back to itself is left as it is. While List is null, List.get() is null and
  // cannot equal a non-null Value.
  if (Value == List.get()) return;
  // The list is created only when a non-null Value arrives. Assign copies the strings, so the
  // caller keeps ownership of Value.
  if (!List) List = std::make_unique<TStringList>();
  List->Assign(Value);
}
}  // namespace

// This is true while the grid streams its properties in. The setters use it to skip side effects
// such as clearing ParentColor or ParentFont, or overwriting streamed proportional widths.
bool TCustomDBGridGx::TState::Loading() const { return G.ComponentState().Contains(csLoading); }

void TCustomDBGridGx::SetOptions(TDBGridOptions Value) {
  // Whole-row selection leaves no room for editing.
  if (Value.Contains(dgRowSelect)) Value = Value - TDBGridOptions{dgEditing, dgAlwaysShowEditor};
  // Values are compared after dgEditing and dgAlwaysShowEditor are stripped. So writing
  // {dgRowSelect, dgEditing} to a grid that holds {dgRowSelect} changes nothing.
  if (Value == P->FOptions) return;
  // Base is rebuilt from the DB-level options on each call rather than edited. So any base-grid
  // option not derived here is dropped whenever the options change.
  TGridOptions Base;
  if (Value.Contains(dgColLines)) Base = Base + TGridOptions{goFixedVertLine, goVertLine};
  if (Value.Contains(dgRowLines)) Base = Base + TGridOptions{goFixedHorzLine, goHorzLine};
  // Column resizing grants both column sizing and column moving in the base grid.
  if (Value.Contains(dgColumnResize)) Base = Base + TGridOptions{goColSizing, goColMoving};
  if (Value.Contains(dgTabs)) Base.Include(goTabs);
  if (Value.Contains(dgRowSelect)) Base.Include(goRowSelect);
  if (Value.Contains(dgEditing)) Base.Include(goEditing);
  if (Value.Contains(dgAlwaysShowEditor)) Base.Include(goAlwaysShowEditor);
  // Row sizing comes from its own property, not from Value, so it survives any options change.
  // SetRowSizingAllowed keeps the same bit in step from the other side.
  if (P->FRowSizingAllowed) Base.Include(goRowSizing);
  // Without multi-selection no selection may stay, whatever dghClearSelection says.
  if (P->FOptions.Contains(dgMultiSelect) && !Value.Contains(dgMultiSelect)) {
    P->ClearSelection();
    // The selection object is optional, so it is reset only when present.
    if (P->FSelection) P->FSelection->Reset();
  }
  // XOR of the old and new bits gives exactly the flags that flipped. For example, old {dgTitles,
  // dgTabs} and new {dgTabs, dgIndicator} give {dgTitles, dgIndicator}.
  const TDBGridOptions Changed = TDBGridOptions::FromBits(P->FOptions.Bits() ^ Value.Bits());
  // The new options are stored before the base grid is updated. Anything TCustomGrid::SetOptions
  // calls back into therefore already sees them.
  P->FOptions = Value;
  TCustomGrid::SetOptions(Base);
  // A layout is requested only when a flipped flag belongs to LayoutDBGridOptions. For other flips
  // this method makes no layout request.
  if (!(Changed * LayoutDBGridOptions).Empty()) RequestLayout();
  // An open cell editor is invalidated so it redraws under the new options.
  if (EditorMode()) InvalidateCellEditor();
}

void TCustomDBGridGx::SetOptionsGx(TDBGridGxOptions Value) {
  if (Value == P->FOptionsGx) return;
  // Without multi-column marking only the first sort column keeps its marker.
  if (P->FOptionsGx.Contains(dghMultiSortMarking) && !Value.Contains(dghMultiSortMarking))
    for (int I = P->FSortedColumnList->Count() - 1; I >= 1; --I)
      if (I < P->FSortedColumnList->Count())
        if (TColumnGx* Column = P->FSortedColumnList->ColumnAt(I)) Column->Title()->SetSortMarker(smNoneGx);
  // The new value is stored only after the markers are cleared, because the check above compares
  // against the old value.
  P->FOptionsGx = Value;
  // Every change requests a layout, whichever flag flipped.
  RequestLayout();
}

void TCustomDBGridGx::SetAllowedSelections(TDBGridGxAllowedSelections Value) {
  if (Value == P->FAllowedSelections) return;
  P->FAllowedSelections = Value;
  // A selection whose kind is no longer allowed is reset. An empty selection (gstNon) is left
  // alone, as is a grid with no selection object.
  if (P->FSelection && P->FSelection->Kind() != gstNon && !Value.Contains(P->FSelection->Kind())) P->FSelection->Reset();
}

void TCustomDBGridGx::SetAutoFitColWidths(bool Value) {
  if (Value == P->FAutoFitColWidths) return;
  P->FAutoFitColWidths = Value;
  // At design time only the flag is stored. Widths and scroll bars stay untouched, and no layout
  // is requested.
  if (ComponentState().Contains(csDesigning)) return;
  // Turning auto-fit on records each column's current width as its proportional width, which the
  // off branch later restores. While loading, the streamed proportional widths are kept instead.
  if (Value) {
    if (!P->Loading())
      for (int I = 0; I < P->FColumns->Count(); ++I)
        P->FColumns->ColumnAt(I)->SetProportionalWidth(P->FColumns->ColumnAt(I)->Width());
    // Auto-fit turns scroll bars off entirely. Turning it off brings back only the horizontal bar.
    SetScrollBars(ssNone);
  } else {
    {
      // BeginUpdate batches the width changes. The scope guard calls EndUpdate even if a SetWidth
      // throws, so the collection's update count always returns to its earlier level.
      P->FColumns->BeginUpdate();
      auto EndUpdate = AtScopeExit([this] { P->FColumns->EndUpdate(); });
      // Widths go back to the proportional widths recorded when auto-fit was switched on. For
      // example, a column 120 wide before auto-fit gets 120 back.
      for (int I = 0; I < P->FColumns->Count(); ++I)
        P->FColumns->ColumnAt(I)->SetWidth(P->FColumns->ColumnAt(I)->ProportionalWidth());
    }
    SetScrollBars(ssHorizontal);
  }
  // This is reached on both branches, so any change outside design time re-lays out the grid.
  RequestLayout();
}

// Value's settings are copied into the grid's own object. A null or identical Value changes
// nothing, and the grid never takes ownership of Value.
void TCustomDBGridGx::SetColumnDefValues(TColumnDefValuesGx* Value) {
  if (Value && Value != P->FColumnDefValues.get()) P->FColumnDefValues->Assign(Value);
}

// Same copy-in rule as SetColumnDefValues: the grid's column collection takes Value's contents,
// and Value stays with the caller.
void TCustomDBGridGx::SetColumns(TDBGridColumnsGx* Value) {
  if (Value && Value != P->FColumns.get()) P->FColumns->Assign(Value);
}

// The data source is read through the data link. With no link the grid reports no data source.
TDataSource* TCustomDBGridGx::DataSource() const { return P->FDataLink ? P->FDataLink->DataSource() : nullptr; }

void TCustomDBGridGx::SetDefaultDrawing(bool Value) {
  if (Value == P->FDefaultDrawingGx) return;
  P->FDefaultDrawingGx = Value;
  Invalidate();
}

// There is no equality check, so each write repaints even when the value is unchanged.
void TCustomDBGridGx::SetDrawMemoText(bool Value) {
  P->FDrawMemoText = Value;
  Invalidate();
}

void TCustomDBGridGx::SetFlat(bool Value) {
  if (Value == P->FFlat) return;
  P->FFlat = Value;
  // Flat grids use a 2-pixel text margin, others 4.
  P->FTextMargin = Value ? 2 : 4;
  // The window is re-created only when a handle already exists.
  if (HandleAllocated()) RecreateWnd();
  RequestLayout();
}

void TCustomDBGridGx::SetFooterColor(TColor Value) {
  // An explicit color turns ParentColor off. While loading this is skipped, so a streamed
  // ParentColor setting is not overridden.
  if (!P->Loading()) SetParentColor(false);
  P->FFooterColor = Value;
  // A repaint is requested only when at least one footer row is shown.
  if (P->FFooterRowCount > 0) Invalidate();
}

void TCustomDBGridGx::SetFooterFont(TFont* Value) {
  if (Value && Value != P->FFooterFont.get()) P->FFooterFont->Assign(Value);
  // A layout is requested even when Value was null or the same object, as long as footers are
  // shown.
  if (P->FFooterRowCount > 0) RequestLayout();
}

void TCustomDBGridGx::SetFooterRowCount(int Value) {
  // Negative counts and repeats of the current count are ignored.
  if (Value < 0 || Value == P->FFooterRowCount) return;
  P->FFooterRowCount = Value;
  // The cursor mode is re-evaluated with the new footer count before the layout is requested.
  P->UpdateCursorMode();
  RequestLayout();
}

void TCustomDBGridGx::SetFrozenCols(int Value) {
  // Negative values are ignored. Unlike SetFooterRowCount, writing the current value again still
  // requests a layout.
  if (Value < 0) return;
  P->FFrozenCols = Value;
  RequestLayout();
}

void TCustomDBGridGx::SetHorzScrollBar(TDBGridGxScrollBar* Value) {
  // This copies into the grid's own horizontal scroll-bar settings. A null or identical Value
  // changes nothing.
  if (Value && Value != P->FHorzScrollBar.get()) P->FHorzScrollBar->Assign(Value);
}

void TCustomDBGridGx::SetVertScrollBar(TDBGridGxScrollBar* Value) {
  if (Value && Value != P->FVertScrollBar.get()) P->FVertScrollBar->Assign(Value);
}

// No range check is made; the value is stored as given and the grid lays out again.
void TCustomDBGridGx::SetMinAutoFitWidth(int Value) {
  P->FMinAutoFitWidth = Value;
  RequestLayout();
}

void TCustomDBGridGx::SetReadOnly(bool Value) {
  if (Value == P->FReadOnly) return;
  P->FReadOnly = Value;
  Invalidate();
  // Column attributes are reapplied after the repaint is queued, so the columns pick up the new
  // read-only state.
  P->ApplyColumnAttributes();
}

void TCustomDBGridGx::SetRowHeight(int Value) {
  if (Value == P->FRowHeight) return;
  // Non-positive heights clamp to 0; for example, -5 stores 0. The equality test uses the raw
  // value, so writing -5 when 0 is stored still requests a layout.
  P->FRowHeight = Value > 0 ? Value : 0;
  RequestLayout();
}

void TCustomDBGridGx::SetRowLines(int Value) {
  if (Value == P->FRowLines) return;
  // Same clamping as SetRowHeight: any value of 0 or below stores 0.
  P->FRowLines = Value > 0 ? Value : 0;
  RequestLayout();
}

void TCustomDBGridGx::SetRowSizingAllowed(bool Value) {
  if (Value == P->FRowSizingAllowed) return;
  P->FRowSizingAllowed = Value;
  // This starts from the base grid's current options so that only goRowSizing changes. SetOptions
  // derives the same bit from FRowSizingAllowed, so both paths agree.
  TGridOptions Base = TCustomGrid::Options();
  if (Value) Base.Include(goRowSizing);
  else Base.Exclude(goRowSizing);
  // No layout request is made here, only the base grid's options change.
  TCustomGrid::SetOptions(Base);
}

void TCustomDBGridGx::SetSTFilter(TSTDBGridGxFilter* Value) {
  // The grid's own filter takes Value's settings. A null or identical Value changes nothing.
  if (Value && Value != P->FSTFilter.get()) P->FSTFilter->Assign(Value);
}

void TCustomDBGridGx::SetSumList(TDBGridGxSumList* Value) {
  // The grid's own list takes the settings and sums; its dataset and handlers stay.
  if (Value && Value != P->FSumList.get()) P->FSumList->Assign(Value);
}

void TCustomDBGridGx::SetTitleFont(TFont* Value) {
  // Only the font's contents change. The font's change handler, TitleFontChanged, then decides
  // about ParentFont and layout.
  if (Value && Value != P->FTitleFont.get()) P->FTitleFont->Assign(Value);
}

void TCustomDBGridGx::SetTitleHeight(int Value) {
  // The value is stored unchecked, and a layout follows every write.
  P->FTitleHeight = Value;
  RequestLayout();
}

void TCustomDBGridGx::SetTitleLines(int Value) {
  // Stored unchecked, like TitleHeight; a layout follows every write.
  P->FTitleLines = Value;
  RequestLayout();
}

void TCustomDBGridGx::SetTitleImages(TCustomImageList* Value) {
  // The change link moves from the old list to the new one, so only the current list's changes
  // reach TitleImageListChanged.
  if (P->FTitleImages) P->FTitleImages->UnRegisterChanges(P->FTitleImageChangeLink.get());
  P->FTitleImages = Value;
  if (Value) {
    Value->RegisterChanges(P->FTitleImageChangeLink.get());
    // FreeNotification asks the image list to notify the grid when the list is destroyed.
    Value->FreeNotification(this);
  }
  // A layout is requested on every write, including null and the same list again.
  RequestLayout();
}

void TCustomDBGridGx::SetUseMultiTitle(bool Value) {
  P->FUseMultiTitle = Value;
  RequestLayout();
}

void TCustomDBGridGx::SetVTitleMargin(int Value) {
  P->FVTitleMargin = Value;
  RequestLayout();
}

void TCustomDBGridGx::SetShowImage(bool Value) {
  if (Value == P->FShowImage) return;
  P->FShowImage = Value;
  Invalidate();
}

// A change of AutoSort carries over to SortOnColumnClick; writing the value it already
// has leaves a SortOnColumnClick set on its own as it is.
void TCustomDBGridGx::SetAutoSort(bool Value) {
  if (Value == P->FAutoSort) return;
  P->FAutoSort = Value;
  // SortOnColumnClick follows every real change of AutoSort.
  P->FSortOnColumnClick = Value;
}

void TCustomDBGridGx::SetShowBmp(bool Value) {
  if (Value == P->FShowBmp) return;
  P->FShowBmp = Value;
  // The glyph is loaded once, from the resource named DBGRID_BMP, on the first change. It is kept
  // even when ShowBmp goes off, because PaintGlyphSpot needs its size to blank the spot.
  if (!P->FGlyphBitmap) {
    auto Glyph = std::make_unique<TBitmap>();
    Glyph->LoadFromResourceName(nullptr, "DBGRID_BMP");
    P->FGlyphBitmap = std::move(Glyph);
  }
  // The spot is painted at once instead of waiting for a full repaint.
  P->PaintGlyphSpot();
}

// Paints the glyph spot at (2,2) at once: the glyph, or the button face over it.
void TCustomDBGridGx::TState::PaintGlyphSpot() {
  // Nothing is drawn without a window handle or before the glyph has been loaded.
  if (!G.HandleAllocated() || !FGlyphBitmap) return;
  // The glyph shows only when ShowBmp is on and the indicator column is present.
  if (FShowBmp && FOptions.Contains(dgIndicator)) {
    G.Canvas()->Draw(2, 2, FGlyphBitmap.get());
    return;
  }
  // A button-face bitmap of the glyph's size covers exactly the area the glyph occupied.
  TBitmap Blank;
  Blank.SetSize(FGlyphBitmap->Width(), FGlyphBitmap->Height());
  Blank.Canvas()->Brush()->SetColor(clBtnFace);
  Blank.Canvas()->FillRect(win::RECT{0, 0, Blank.Width(), Blank.Height()});
  G.Canvas()->Draw(2, 2, &Blank);
}

void TCustomDBGridGx::SetRowColorFlag(bool Value) {
  // There is no equality check, so each write repaints.
  P->FRowColorFlag = Value;
  Invalidate();
}

void TCustomDBGridGx::SetRowOneColor(TColor Value) {
  P->FRowOneColor = Value;
  Invalidate();
}

void TCustomDBGridGx::SetRowTwoColor(TColor Value) {
  P->FRowTwoColor = Value;
  Invalidate();
}

// The grid keeps its own style object and copies the given one into it, so a style
// owned elsewhere is never freed or kept by the grid.
void TCustomDBGridGx::SetCurrencyStyle(TMoneyStyle* Value) {
  // A repaint follows even when Value is null or identical.
  if (Value && Value != P->FCurrencyStyle.get()) P->FCurrencyStyle->Assign(Value);
  Invalidate();
}

void TCustomDBGridGx::SetDrawCurrency(bool Value) {
  if (Value == P->FDrawCurrency) return;
  P->FDrawCurrency = Value;
  // Turning currency drawing on also turns money text formatting on. Turning it off leaves that
  // flag as it is.
  if (Value) P->FMoneyTextFormatting = true;
  RequestLayout();
  Invalidate();
}

void TCustomDBGridGx::SetNeedPaintCurrHead(bool Value) {
  if (Value == P->FNeedPaintCurrHead) return;
  P->FNeedPaintCurrHead = Value;
  Invalidate();
}

void TCustomDBGridGx::SetFooterDisplayStyle(bool Value) {
  P->FFooterDisplayStyle = Value;
  // The flag is always stored, but layout and repaint happen only while footer rows are shown.
  if (P->FFooterRowCount > 0) {
    RequestLayout();
    Invalidate();
  }
}

TStrings* TCustomDBGridGx::SumFieldNotInclude() {
  // The list is created on first read, so callers always get a list. SumFieldNotIncludeStored
  // still reports false while it is empty.
  if (!P->FSumFieldNotInclude) P->FSumFieldNotInclude = std::make_unique<TStringList>();
  return P->FSumFieldNotInclude.get();
}

// A null Value frees the list, and a non-null one is copied in.
void TCustomDBGridGx::SetSumFieldNotInclude(TStrings* Value) { AssignOwnedStrings(P->FSumFieldNotInclude, Value); }

TStrings* TCustomDBGridGx::ProtectFieldList() {
  // Same lazy creation as SumFieldNotInclude, so a read never returns null.
  if (!P->FProtectFieldList) P->FProtectFieldList = std::make_unique<TStringList>();
  return P->FProtectFieldList.get();
}

void TCustomDBGridGx::SetProtectFieldList(TStrings* Value) { AssignOwnedStrings(P->FProtectFieldList, Value); }

void TCustomDBGridGx::SetFixGridlinecolor(TColor Value) {
  // As in SetFooterColor, ParentColor is turned off unless the grid is loading.
  if (!P->Loading()) SetParentColor(false);
  P->FFixGridlinecolor = Value;
  Invalidate();
}

void TCustomDBGridGx::SetGridlinecolor(TColor Value) {
  // Same ParentColor rule as SetFixGridlinecolor.
  if (!P->Loading()) SetParentColor(false);
  P->FGridlinecolor = Value;
  Invalidate();
}

// A font change made by the application switches ParentFont off; one copied from the
// parent does not.
void TCustomDBGridGx::TState::TitleFontChanged(TObject*) {
  if (!Loading() && !FParentFontChanging) G.SetParentFont(false);
  // A layout is requested only when the title row is shown.
  if (FOptions.Contains(dgTitles)) G.RequestLayout();
}

void TCustomDBGridGx::TState::FooterFontChanged(TObject*) {
  if (!Loading() && !FParentFontChanging) G.SetParentFont(false);
  // A layout is requested only while footer rows are shown.
  if (FFooterRowCount > 0) G.RequestLayout();
}

// A change inside the title image list only repaints. Swapping to another list goes through
// SetTitleImages, which also requests a layout.
void TCustomDBGridGx::TState::TitleImageListChanged(TObject*) { G.Invalidate(); }

// Plain readers and writers of the grid's properties and state.
TDBGridGxAllowedOperations TCustomDBGridGx::AllowedOperations() const { return P->FAllowedOperations; }
void TCustomDBGridGx::SetAllowedOperations(TDBGridGxAllowedOperations Value) { P->FAllowedOperations = Value; }
TDBGridGxAllowedSelections TCustomDBGridGx::AllowedSelections() const { return P->FAllowedSelections; }
bool TCustomDBGridGx::AutoFitColWidths() const { return P->FAutoFitColWidths; }
TColumnDefValuesGx* TCustomDBGridGx::ColumnDefValues() const { return P->FColumnDefValues.get(); }
TDBGridColumnsGx* TCustomDBGridGx::Columns() const { return P->FColumns.get(); }
bool TCustomDBGridGx::DefaultDrawing() const { return P->FDefaultDrawingGx; }
bool TCustomDBGridGx::DrawMemoText() const { return P->FDrawMemoText; }
TDBGridGxEditActions TCustomDBGridGx::EditActions() const { return P->FEditActions; }
void TCustomDBGridGx::SetEditActions(TDBGridGxEditActions Value) { P->FEditActions = Value; }
bool TCustomDBGridGx::Flat() const { return P->FFlat; }
TColor TCustomDBGridGx::FooterColor() const { return P->FFooterColor; }
TFont* TCustomDBGridGx::FooterFont() const { return P->FFooterFont.get(); }
int TCustomDBGridGx::FooterRowCount() const { return P->FFooterRowCount; }
int TCustomDBGridGx::FrozenCols() const { return P->FFrozenCols; }
TDBGridGxScrollBar* TCustomDBGridGx::HorzScrollBar() const { return P->FHorzScrollBar.get(); }
TDBGridGxScrollBar* TCustomDBGridGx::VertScrollBar() const { return P->FVertScrollBar.get(); }
int TCustomDBGridGx::MinAutoFitWidth() const { return P->FMinAutoFitWidth; }
TDBGridOptions TCustomDBGridGx::Options() const { return P->FOptions; }
TDBGridGxOptions TCustomDBGridGx::OptionsGx() const { return P->FOptionsGx; }
bool TCustomDBGridGx::ReadOnly() const { return P->FReadOnly; }
int TCustomDBGridGx::RowHeight() const { return P->FRowHeight; }
int TCustomDBGridGx::RowLines() const { return P->FRowLines; }
bool TCustomDBGridGx::RowSizingAllowed() const { return P->FRowSizingAllowed; }
bool TCustomDBGridGx::SortLocal() const { return P->FSortLocal; }
void TCustomDBGridGx::SetSortLocal(bool Value) { P->FSortLocal = Value; }
bool TCustomDBGridGx::SortOnColumnClick() const { return P->FSortOnColumnClick; }
void TCustomDBGridGx::SetSortOnColumnClick(bool Value) { P->FSortOnColumnClick = Value; }
TSTDBGridGxFilter* TCustomDBGridGx::STFilter() const { return P->FSTFilter.get(); }
TDBGridGxSumList* TCustomDBGridGx::SumList() const { return P->FSumList.get(); }
TFont* TCustomDBGridGx::TitleFont() const { return P->FTitleFont.get(); }
int TCustomDBGridGx::TitleHeight() const { return P->FTitleHeight; }
TCustomImageList* TCustomDBGridGx::TitleImages() const { return P->FTitleImages; }
int TCustomDBGridGx::TitleLines() const { return P->FTitleLines; }
bool TCustomDBGridGx::UseMultiTitle() const { return P->FUseMultiTitle; }
int TCustomDBGridGx::VTitleMargin() const { return P->FVTitleMargin; }
bool TCustomDBGridGx::ShowImage() const { return P->FShowImage; }
bool TCustomDBGridGx::UseMenu() const { return P->FUseMenu; }
void TCustomDBGridGx::SetUseMenu(bool Value) { P->FUseMenu = Value; }
bool TCustomDBGridGx::AutoSort() const { return P->FAutoSort; }
bool TCustomDBGridGx::ShowBmp() const { return P->FShowBmp; }
bool TCustomDBGridGx::RowColorFlag() const { return P->FRowColorFlag; }
TColor TCustomDBGridGx::RowOneColor() const { return P->FRowOneColor; }
TColor TCustomDBGridGx::RowTwoColor() const { return P->FRowTwoColor; }
TMoneyStyle* TCustomDBGridGx::CurrencyStyle() const { return P->FCurrencyStyle.get(); }
bool TCustomDBGridGx::DrawCurrency() const { return P->FDrawCurrency; }
bool TCustomDBGridGx::NeedPaintCurrHead() const { return P->FNeedPaintCurrHead; }
bool TCustomDBGridGx::FooterDisplayStyle() const { return P->FFooterDisplayStyle; }
bool TCustomDBGridGx::AutoSetFooterWhenRestore() const { return P->FAutoSetFooterWhenRestore; }
void TCustomDBGridGx::SetAutoSetFooterWhenRestore(bool Value) { P->FAutoSetFooterWhenRestore = Value; }
TColor TCustomDBGridGx::FixGridlinecolor() const { return P->FFixGridlinecolor; }
TColor TCustomDBGridGx::Gridlinecolor() const { return P->FGridlinecolor; }
bool TCustomDBGridGx::AllowMoveColumn() const { return P->FAllowMoveColumn; }
void TCustomDBGridGx::SetAllowMoveColumn(bool Value) { P->FAllowMoveColumn = Value; }
bool TCustomDBGridGx::AutoRestoreGrid() const { return P->FAutoRestoreGrid; }
void TCustomDBGridGx::SetAutoRestoreGrid(bool Value) { P->FAutoRestoreGrid = Value; }
bool TCustomDBGridGx::DisableMoveColumn() const { return P->FDisableMoveColumn; }
void TCustomDBGridGx::SetDisableMoveColumn(bool Value) { P->FDisableMoveColumn = Value; }
// The list is streamed only when it exists and holds items, so an empty list created by a read is
// not written out.
bool TCustomDBGridGx::TState::SumFieldNotIncludeStored() const { return FSumFieldNotInclude && FSumFieldNotInclude->Count() > 0; }
bool TCustomDBGridGx::TState::ProtectFieldListStored() const { return FProtectFieldList && FProtectFieldList->Count() > 0; }
TDBGridGxClickEvent TCustomDBGridGx::OnCellClick() const { return P->FOnCellClick; }
void TCustomDBGridGx::SetOnCellClick(const TDBGridGxClickEvent& Value) { P->FOnCellClick = Value; }
TDBGridGxClickEvent TCustomDBGridGx::OnTitleClick() const { return P->FOnTitleClick; }
void TCustomDBGridGx::SetOnTitleClick(const TDBGridGxClickEvent& Value) { P->FOnTitleClick = Value; }
TTitleGxClickEvent TCustomDBGridGx::OnTitleBtnClick() const { return P->FOnTitleBtnClick; }
void TCustomDBGridGx::SetOnTitleBtnClick(const TTitleGxClickEvent& Value) { P->FOnTitleBtnClick = Value; }
TCheckTitleGxBtnEvent TCustomDBGridGx::OnCheckButton() const { return P->FOnCheckButton; }
void TCustomDBGridGx::SetOnCheckButton(const TCheckTitleGxBtnEvent& Value) { P->FOnCheckButton = Value; }
TNotifyEvent TCustomDBGridGx::OnColEnter() const { return P->FOnColEnter; }
void TCustomDBGridGx::SetOnColEnter(const TNotifyEvent& Value) { P->FOnColEnter = Value; }
TNotifyEvent TCustomDBGridGx::OnColExit() const { return P->FOnColExit; }
void TCustomDBGridGx::SetOnColExit(const TNotifyEvent& Value) { P->FOnColExit = Value; }
TMovedEvent TCustomDBGridGx::OnColumnMoved() const { return P->FOnColumnMoved; }
void TCustomDBGridGx::SetOnColumnMoved(const TMovedEvent& Value) { P->FOnColumnMoved = Value; }
TNotifyEvent TCustomDBGridGx::OnColWidthsChanged() const { return P->FOnColWidthsChanged; }
void TCustomDBGridGx::SetOnColWidthsChanged(const TNotifyEvent& Value) { P->FOnColWidthsChanged = Value; }
TDrawColumnGxCellEvent TCustomDBGridGx::OnDrawColumnCell() const { return P->FOnDrawColumnCell; }
void TCustomDBGridGx::SetOnDrawColumnCell(const TDrawColumnGxCellEvent& Value) { P->FOnDrawColumnCell = Value; }
TDrawDataCellEvent TCustomDBGridGx::OnDrawDataCell() const { return P->FOnDrawDataCell; }
void TCustomDBGridGx::SetOnDrawDataCell(const TDrawDataCellEvent& Value) { P->FOnDrawDataCell = Value; }
TDrawFooterCellEvent TCustomDBGridGx::OnDrawFooterCell() const { return P->FOnDrawFooterCell; }
void TCustomDBGridGx::SetOnDrawFooterCell(const TDrawFooterCellEvent& Value) { P->FOnDrawFooterCell = Value; }
TGetCellGxParamsEvent TCustomDBGridGx::OnGetCellParams() const { return P->FOnGetCellParams; }
void TCustomDBGridGx::SetOnGetCellParams(const TGetCellGxParamsEvent& Value) { P->FOnGetCellParams = Value; }
TGetBtnGxParamsEvent TCustomDBGridGx::OnGetBtnParams() const { return P->FOnGetBtnParams; }
void TCustomDBGridGx::SetOnGetBtnParams(const TGetBtnGxParamsEvent& Value) { P->FOnGetBtnParams = Value; }
TGetFooterParamsEvent TCustomDBGridGx::OnGetFooterParams() const { return P->FOnGetFooterParams; }
void TCustomDBGridGx::SetOnGetFooterParams(const TGetFooterParamsEvent& Value) { P->FOnGetFooterParams = Value; }
TNotifyEvent TCustomDBGridGx::OnEditButtonClick() const { return P->FOnEditButtonClick; }
void TCustomDBGridGx::SetOnEditButtonClick(const TNotifyEvent& Value) { P->FOnEditButtonClick = Value; }
TNotifyEvent TCustomDBGridGx::OnSortMarkingChanged() const { return P->FOnSortMarkingChanged; }
void TCustomDBGridGx::SetOnSortMarkingChanged(const TNotifyEvent& Value) { P->FOnSortMarkingChanged = Value; }
TNotifyEvent TCustomDBGridGx::OnApplyFilter() const { return P->FOnApplyFilter; }
void TCustomDBGridGx::SetOnApplyFilter(const TNotifyEvent& Value) { P->FOnApplyFilter = Value; }
TNotifyEvent TCustomDBGridGx::OnDblFilterClick() const { return P->FOnDblFilterClick; }
void TCustomDBGridGx::SetOnDblFilterClick(const TNotifyEvent& Value) { P->FOnDblFilterClick = Value; }
TNotifyEvent TCustomDBGridGx::OnSumListRecalcAll() const { return P->FOnSumListRecalcAll; }
void TCustomDBGridGx::SetOnSumListRecalcAll(const TNotifyEvent& Value) { P->FOnSumListRecalcAll = Value; }
TNotifyEvent TCustomDBGridGx::OnSumListAfterRecalcAll() const { return P->FOnSumListAfterRecalcAll; }
void TCustomDBGridGx::SetOnSumListAfterRecalcAll(const TNotifyEvent& Value) { P->FOnSumListAfterRecalcAll = Value; }
int TCustomDBGridGx::IndicatorColCount() const { return P->FIndicatorColCount; }
int TCustomDBGridGx::TitleAreaRowCount() const { return P->FTitleAreaRowCount; }
int TCustomDBGridGx::UpdateLockCount() const { return P->FUpdateLockCount; }
bool TCustomDBGridGx::Searching() const { return P->FSearching; }
TColumnsGxList* TCustomDBGridGx::ShownColumns() const { return P->FShownColumns.get(); }
TColumnsGxList* TCustomDBGridGx::SortedColumnList() const { return P->FSortedColumnList.get(); }
TGridDataLinkGx* TCustomDBGridGx::GridLink() const { return P->FDataLink.get(); }
TBookmarkListGx* TCustomDBGridGx::BookmarkedRows() const { return P->FBookmarks.get(); }
TDBGridGxSelection* TCustomDBGridGx::GridSelection() const { return P->FSelection.get(); }
TColCellParamsGx* TCustomDBGridGx::CellParams() const { return P->FCellParams.get(); }
THeadTreeNode* TCustomDBGridGx::HeadTreeRoot() const { return P->FHeadTreeRoot.get(); }
// Grid columns count the indicator columns first. With one indicator column, grid column 3 is data
// column 2. No range check is made, so grid columns inside the indicator map to negative data
// indices.
int TCustomDBGridGx::GridToDataColumn(int I) const { return I - P->FIndicatorColCount; }
// This is the inverse of GridToDataColumn: with one indicator column, data column 0 is grid column
// 1.
int TCustomDBGridGx::DataToGridColumn(int I) const { return I + P->FIndicatorColCount; }
// Cursor mode counts as active exactly while a mem table is attached.
bool TCustomDBGridGx::TState::CursorModeActive() const { return FMemTable != nullptr; }
// Only the flag is stored; nothing is re-laid out or repainted here.
void TCustomDBGridGx::SetWholeDataSetCursorAllowed(bool Value) { P->FWholeDataSetCursorAllowed = Value; }
void TCustomDBGridGx::SetNonClientInset(int Value) { P->FNonClientInset = Value; }
