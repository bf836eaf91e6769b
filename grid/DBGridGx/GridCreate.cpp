// Construction and destruction of the data grid, and the objects it owns.
#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/FilterEdit.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridSumList.h"
#include "grid/DBGridGx/HeadTree.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "grid/DBGridGx/SharedResources.h"
#include "grid/DBGridGx/TextDraw.h"
#include "gridcontrols/GxCurrency.h"
#include "platform/rtl/ScopeExit.h"

// TState keeps the grid it was made for in G, and its methods reach the grid through it. The
// reference is bound once here and never reseated.
TCustomDBGridGx::TState::TState(TCustomDBGridGx& Grid) : G(Grid) {}
// The selection list goes first: freed with a grid whose construction failed, it tells the
// grid's selection, which must still be there.
TCustomDBGridGx::TState::~TState() { FBookmarks.reset(); }

// P is made in the initializer list, before the body runs, because every step below reaches grid
// state through it.
TCustomDBGridGx::TCustomDBGridGx(TComponent* AOwner) : TCustomGrid(AOwner), P(std::make_unique<TState>(*this)) {
  RequireDBGridGxUnit();
  P->UseDefaultGridStyle();
  TCustomGrid::SetDefaultDrawing(false);
  // The fixed area on top is the title rows plus the filter rows. For example, 1 title row and 1
  // filter row give 2. The sum is stored as a byte.
  P->FTitleAreaRowCount = static_cast<std::uint8_t>(P->TitleRowCount() + FilterRowCount());
  AcquireDrawBitmap();
  // Marking the bitmap shared is what makes the destructor release it again.
  P->FDrawBitmapShared = true;
  // A grid that could not be made leaves no reference to itself behind.
  auto forget = AtScopeFailure([this] {
    // A throw can come before a style is set, so FStyle may still be null here.
    if (P->FStyle) P->FStyle->RemoveGrid(this);
    ReleaseDrawBitmap();
  });
  // From here on, a throw runs the guard above: the grid leaves its style's list and gives the
  // draw bitmap back.
  SetScrollBars(ssHorizontal);
  TCustomGrid::SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing,
                                       goColMoving, goEditing, goTabs});
  // The owned objects come last, so the guard also covers a throw from any of them. TState's
  // destructor then frees the bookmarks before the selection.
  P->CreateOwnedObjects();
}

// Change handlers are bound to the fonts, the sum list and the image change link here, so edits to
// those objects reach TState from the start.
void TCustomDBGridGx::TState::CreateOwnedObjects() {
  FColumnDefValues.reset(G.CreateColumnDefValues());
  FColumns.reset(G.CreateColumns());
  FShownColumns = std::make_unique<TColumnsGxList>();
  // The grid starts with two rows and two columns until a dataset gives it real counts.
  G.SetRowCount(2);
  G.SetColCount(2);
  FDataLink = std::make_unique<TGridDataLinkGx>(&G);
  G.SetColor(clWindow);
  G.SetParentColor(false);
  FTitleFont = std::make_unique<TFont>();
  FTitleFont->SetOnChange(MakeEvent(this, &TState::TitleFontChanged));
  // The bookmarks are made before the selection. Both TState's destructor and the grid's
  // destructor free them first.
  FBookmarks = std::make_unique<TBookmarkListGx>(&G);
  FHeadTreeRoot = std::make_unique<THeadTreeNode>("Root", 10, 0);
  FSumList = std::make_unique<TDBGridGxSumList>(&G);
  FSumList->SetSumListChanged(MakeEvent(this, &TState::SumListChanged));
  FSumList->SetOnRecalcAll(MakeEvent(this, &TState::SumListRecalcAll));
  FSumList->SetOnAfterRecalcAll(MakeEvent(this, &TState::SumListAfterRecalcAll));
  FHorzScrollBar.reset(CreateScrollBar(sbHorizontal));
  FVertScrollBar.reset(CreateScrollBar(sbVertical));
  FSortedColumnList = std::make_unique<TColumnsGxList>();
  FSelection = std::make_unique<TDBGridGxSelection>(&G);
  FFooterFont = std::make_unique<TFont>();
  FFooterFont->SetOnChange(MakeEvent(this, &TState::FooterFontChanged));
  FCellParams = std::make_unique<TColCellParamsGx>();
  FSTFilter = std::make_unique<TSTDBGridGxFilter>(&G);
  FTitleImageChangeLink = std::make_unique<TChangeLink>();
  FTitleImageChangeLink->SetOnChange(MakeEvent(this, &TState::TitleImageListChanged));
  FGlyphBitmap = std::make_unique<TBitmap>();
  FGlyphBitmap->LoadFromResourceName(nullptr, "DBGRID_BMP");
  BuildOptionsMenu();
  FCurrencyStyle = std::make_unique<TMoneyStyle>(&G);
}

// The old columns are freed before their default values are replaced, so none of them exists
// alongside the new defaults.
void TCustomDBGridGx::RemakeColumnObjects() {
  P->FColumns.reset();
  P->FColumnDefValues.reset(CreateColumnDefValues());
  P->FColumns.reset(CreateColumns());
}

void TCustomDBGridGx::TState::BuildOptionsMenu() {
  // The menu is held by a raw pointer, not a smart pointer, and is given the grid as its owner.
  FOptionsMenu = new TPopupMenu(&G);
  FOptionsMenu->SetName("OptionsMenu");
  using Handler = void (TState::*)(TObject*);
  const struct {
    const char* Caption;
    Handler OnClick;
  } Items[] = {
      {"打印表格", &TState::MenuPrintClick},
      {"-", nullptr},
      {"恢复表格格式", &TState::MenuRestoreLayoutClick},
      {"保存表格格式", &TState::MenuSaveLayoutClick},
      {"-", nullptr},
      {"显示/隐藏列", &TState::ShowColumnDialog},
      {"-", nullptr},
      {"显示/隐藏过滤行", &TState::MenuFilterRowClick},
      {"清除过滤条件", &TState::MenuClearFilterClick},
  };
  // Items are added in table order, so the table's order is the menu's order.
  for (const auto& Entry : Items) {
    auto* Item = new TMenuItem(FOptionsMenu);
    Item->SetCaption(Entry.Caption);
    // Separator entries ("-") carry no handler and get no click event.
    if (Entry.OnClick) Item->SetOnClick(MakeEvent(this, Entry.OnClick));
    FOptionsMenu->Items()->Add(Item);
  }
}

TCustomDBGridGx::~TCustomDBGridGx() {
  // Destroying comes first, before any owned object goes.
  Destroying();
  if (P->FFilterEditor) {
    // The editor goes while its holder is still whole.
    P->FFilterEditor->SetInplaceEditHolder(nullptr);
    delete P->FFilterEditor;
    P->FFilterEditor = nullptr;
  }
  P->FCurrencyStyle.reset();
  // With this flag cleared, UpdateCursorMode can no longer find a table, so any call to it during
  // teardown drops cursor mode.
  P->FWholeDataSetCursorAllowed = false;
  if (P->FStyle) P->FStyle->RemoveGrid(this);
  P->FStyle = nullptr;
  P->FCellParams.reset();
  // The selection is reset while the columns and bookmarks it may refer to still exist. It is
  // freed only later.
  if (P->FSelection) P->FSelection->Reset();
  P->FColumns.reset();
  P->FColumnDefValues.reset();
  P->FShownColumns.reset();
  P->FSortedColumnList.reset();
  P->FDataLink.reset();
  P->FHorzScrollBar.reset();
  P->FVertScrollBar.reset();
  P->FTitleFont.reset();
  // The bookmarks go before the selection object, the same order TState's destructor keeps.
  P->FBookmarks.reset();
  P->FTitleImageChangeLink.reset();  // leaves the image list it is registered with
  // The bitmap is released only if the constructor got as far as marking it shared.
  if (P->FDrawBitmapShared) ReleaseDrawBitmap();
  P->FHeadTreeRoot.reset();
  P->FSumList.reset();
  P->FSelection.reset();
  P->FFooterFont.reset();
  P->FSTFilter.reset();
  P->FToolTipFont.reset();
  P->FGlyphBitmap.reset();
}
