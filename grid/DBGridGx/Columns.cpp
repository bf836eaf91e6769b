// Grid columns: construction and destruction, field binding, width and the references
// to components freed elsewhere.

#include "grid/DBGridGx/ColumnsPrivate.h"
#include "grid/DBGridGx/GridPrivate.h"

#include <typeinfo>

#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/ColumnsInternal.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/Selection.h"
#include "grid/DBLookupGridsGx/PopupDataGrid.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"

using namespace columns_detail;

TColumnGx::TColumnGx(TCollection* Collection) : TCollectionItem(Collection), P(std::make_unique<TState>(*this)) {
  // The grid re-lays out once, when the column is complete.
  TCustomDBGridGx* grid = Grid();
  // Layout stays locked for the whole constructor, and the guard unlocks it even if a later step
  // throws, so the grid lays out once for the finished column instead of once per part created
  // below.
  if (grid) StateOf(*grid).LockLayout();
  auto guard = AtScopeExit([&] { if (grid) StateOf(*grid).UnlockLayout(); });
  // Hears when a field, popup menu or image list the column refers to is freed.
  P->FRefWatch = std::make_unique<TFreeWatch>([this](TComponent* Freed) { P->ForgetComponent(Freed); });
  P->FFont = std::make_unique<TFont>();
  // The font copies the default font before its change handler is hooked, so this first copy never
  // reaches FontChanged.
  if (TFont* def = P->DefaultFont()) P->FFont->Assign(def);
  P->FFont->SetOnChange(TNotifyEvent::Bind(P.get(), &TState::FontChanged));
  P->FImeMode = imDontCare;
  P->FImeName = Screen ? Screen->DefaultIme() : std::string();
  P->FTitle = std::make_unique<TColumnTitleGx>(this);
  P->FFooter = std::make_unique<TColumnFooterGx>(this);
  P->FFooters = std::make_unique<TColumnFootersGx>(this, TColumnFooterGx::StaticClass());
  P->FAutoFitColWidth = true;
  // No width is assigned yet, so Width() falls to DefaultWidth: 64 without a grid, else measured
  // from the field or the grid's default column width.
  P->FProportionalWidth = Width();
  P->FEditButtons = std::make_unique<TEditButtonsGx>(this, TVisibleEditButtonGx::StaticClass());
  P->FEditButtons->SetOnChanged(TNotifyEvent::Bind(P.get(), &TState::EditButtonsChanged));
  P->FDropDownSpecRow = std::make_unique<TSpecRowGx>(this);
  P->FDropDownSpecRow->SetOnChanged(TNotifyEvent::Bind(P.get(), &TState::DropDownSpecRowChanged));
  P->FDropDownBox = std::make_unique<TColumnDropDownBoxGx>(this);
  P->FMRUList = std::make_unique<TMRUListGx>(this);
  P->FSTFilter = std::make_unique<TSTColumnFilterGx>(this);
  P->FImageChangeLink = std::make_unique<TChangeLink>();
  P->FImageChangeLink->SetOnChange(TNotifyEvent::Bind(P.get(), &TState::ImageListChange));
}

TColumnGx::~TColumnGx() {
  // The popup grid and the free watch go first: once FRefWatch is gone, no free notice can reach
  // ForgetComponent while the column's parts are being torn down.
  P->FPopupGrid.reset();
  P->FRefWatch.reset();
  // Nothing of the grid keeps a freed column.
  if (TCustomDBGridGx* grid = Grid()) StateOf(*grid).ForgetColumn(this);
  P->FDropDownSpecRow.reset();
  P->FTitle.reset();
  P->FFont.reset();
  P->FPickList.reset();
  P->FFooter.reset();
  P->FFooters.reset();
  P->FKeyList.reset();
  P->FEditButtons.reset();
  P->FSTFilter.reset();
  // The image list is not owned by the column, so the change link must leave the list before the
  // link is freed.
  if (P->FImageList) P->FImageList->UnRegisterChanges(P->FImageChangeLink.get());
  P->FImageChangeLink.reset();
}

TCustomDBGridGx* TColumnGx::Grid() const {
  // Asked for on every cell written or drawn: the grid's own column list is told without
  // a search of the class tree.
  TCollection* collection = Collection();
  if (!collection) return nullptr;
  // An exact type match avoids the dynamic_cast; the cast is still needed for collections derived
  // from TDBGridColumnsGx.
  if (typeid(*collection) == typeid(TDBGridColumnsGx)) return static_cast<TDBGridColumnsGx*>(collection)->Grid();
  auto* columns = dynamic_cast<TDBGridColumnsGx*>(collection);
  return columns ? columns->Grid() : nullptr;
}

std::string TColumnGx::DisplayName() const {
  return P->FFieldName.empty() ? TCollectionItem::DisplayName() : P->FFieldName;
}

void TColumnGx::TState::DropDownSpecRowChanged(TObject*) {
  // Only this column is reported changed; an existing popup grid also gets the new spec row.
  C.Changed(false);
  if (FPopupGrid) FPopupGrid->SetSpecRow(FDropDownSpecRow.get());
}
void TColumnGx::TState::EditButtonsChanged(TObject*) { C.Changed(false); }

// ---- references to components freed elsewhere ----

void TColumnGx::TState::Watch(TComponent* Component) {
  if (Component) Component->FreeNotification(FRefWatch.get());
}

void TColumnGx::TState::Unwatch(TComponent* Component) {
  // A component still referred to by another property stays watched.
  if (!Component) return;
  // One component may fill several of these roles. In SetField the new field is stored before
  // Unwatch(old), so the old field stays watched only if it is still the popup menu or image list.
  if (Component == FField || Component == FPopupMenu || Component == FImageList) return;
  Component->RemoveFreeNotification(FRefWatch.get());
}

void TColumnGx::WatchComponent(TComponent* Component) { P->Watch(Component); }

// Each reference is tested on its own, since a single freed component can match more than one.
void TColumnGx::TState::ForgetComponent(TComponent* Component) {
  TCustomDBGridGx* grid = C.Grid();
  if (FPopupMenu && Component == FPopupMenu) FPopupMenu = nullptr;
  if (FDropDownBox && Component == FDropDownBox->ListSource()) FDropDownBox->ForgetListSource();
  if (FImageList && Component == FImageList) {
    FImageList = nullptr;
    if (Live(grid)) grid->Invalidate();
  }
  if (FField && Component == FField) {
    FField = nullptr;
    // A field-driven column's name came from the field, so it goes with it. A custom column keeps
    // its name so Field() can bind a field of that name again later.
    if (C.IsFieldDriven()) FFieldName.clear();
    if (Live(grid)) C.Changed(true);
  }
}

// ---- field binding ----

TField* TColumnGx::Field() {
  // The field is looked up lazily. For example, with FFieldName "qty" and no field yet, the
  // dataset's "qty" field is cached and watched. The name is then rewritten to that field's own
  // FieldName and the footer sums are relinked.
  if (P->FField || P->FFieldName.empty()) return P->FField;
  TCustomDBGridGx* grid = Grid();
  if (!grid || !grid->GridLink()) return nullptr;
  TDataSet* dataSet = grid->GridLink()->DataSet();
  if (!dataSet) return nullptr;
  if (!dataSet->Active() && dataSet->DefaultFields()) return nullptr;
  TField* found = dataSet->FindField(P->FFieldName);
  if (found && found != P->FField) {
    P->FField = found;
    P->Watch(found);
    P->FFieldName = found->FieldName();
    P->RelinkFooterSums();
  }
  return P->FField;
}

// Returning on the same field keeps the watch and the defaults untouched.
void TColumnGx::SetField(TField* Value) {
  if (Value == P->FField) return;
  TField* old = P->FField;
  P->FField = Value;
  P->Unwatch(old);
  P->Watch(Value);
  if (Value) P->FFieldName = Value->FieldName();
  // A field-driven column takes its look from the new field, so every assigned value is dropped
  // and the proportional width follows the new default.
  if (IsFieldDriven()) {
    if (!Value) P->FFieldName.clear();
    P->ResetToDefaults();
    P->FProportionalWidth = Width();
  }
  P->RelinkFooterSums();
  Changed(false);
}

void TColumnGx::SetFieldName(const std::string& Value) {
  TField* found = nullptr;
  TCustomDBGridGx* grid = Grid();
  // No lookup happens while the grid loads, or when there is no dataset or no name. Field() can
  // still resolve the stored name later.
  if (grid && grid->GridLink() && grid->GridLink()->DataSet() && !Loading(grid) && !Value.empty())
    found = grid->GridLink()->DataSet()->FindField(Value);
  P->FFieldName = Value;
  SetField(found);
  P->FProportionalWidth = Width();
  Changed(false);
}

void TColumnGx::SetIndex(int Value) {
  TCustomDBGridGx* grid = Grid();
  // A field-driven column moves its field to the index of the field now at the target position, so
  // the dataset order follows the grid.
  if (IsFieldDriven() && grid && grid->GridLink() && grid->GridLink()->Active()) {
    TField* target = grid->GridLink()->FieldAt(Value);
    TField* own = Field();
    if (target && own) own->SetIndex(target->Index());
  }
  const int old = Index();
  TCollectionItem::SetIndex(Value);
  // A cell rectangle means other columns once columns change places.
  if (grid && Index() != old && grid->GridSelection()) grid->GridSelection()->ColumnsMoved();
}

// ---- width ----

int TColumnGx::TState::DefaultWidth() {
  TCustomDBGridGx* grid = C.Grid();
  if (!grid) return 64;
  if (TField* field = C.Field()) {
    TDigitMetrics m = MeasureDigit(grid, C.Font());
    // Example: DigitWidth 7, Overhang 0 and DisplayWidth 10 give (7 - 0) * 10 + 0 + 4 = 74.
    return (m.DigitWidth - m.Overhang) * field->DisplayWidth() + m.Overhang + 4;
  }
  return grid->DefaultColWidth();
}

int TColumnGx::Width() { return P->FAssignedValues.Contains(cvWidth) ? P->FWidth : P->DefaultWidth(); }

// An assigned width equal to the default need not be stored.
bool TColumnGx::TState::IsWidthStored() { return FAssignedValues.Contains(cvWidth) && FWidth != DefaultWidth(); }

void TColumnGx::SetWidth(int Value) {
  TCustomDBGridGx* grid = Grid();
  if (IsFieldDriven() && grid) {
    if (grid->HandleAllocated() && Field()) {
      TDigitMetrics m = MeasureDigit(grid, Font());
      if (m.DigitWidth > 0)
        Field()->SetDisplayWidth((Value + m.AveCharWidth / 2 - m.Overhang - 3) / m.DigitWidth);
    }
    // During a layout change an unassigned width stays soft and follows the field.
    if (grid->GridLink() && grid->GridLink()->InLayoutChange() && !P->FAssignedValues.Contains(cvWidth)) return;
  }
  // A value equal to the default is not stored unless a width is already assigned, and -1 is never
  // stored. MaxWidth is applied before MinWidth, so MinWidth wins when the two conflict.
  if ((P->FAssignedValues.Contains(cvWidth) || Value != P->DefaultWidth()) && Value != -1) {
    P->FWidth = Value;
    P->FAssignedValues += cvWidth;
    if (P->FMaxWidth > 0 && P->FWidth > P->FMaxWidth) P->FWidth = P->FMaxWidth;
    if (P->FMinWidth > 0 && P->FWidth < P->FMinWidth) P->FWidth = P->FMinWidth;
  }
  Changed(false);
}

int TColumnGx::ClampWidth(int TryWidth) const {
  if (P->FMaxWidth > 0 && TryWidth > P->FMaxWidth) TryWidth = P->FMaxWidth;
  if (P->FMinWidth > 0 && TryWidth < P->FMinWidth) TryWidth = P->FMinWidth;
  return TryWidth;
}

void TColumnGx::SetMaxWidth(int Value) {
  P->FMaxWidth = Value;
  // Raising the width to fit the new limit also marks the width as assigned.
  if (Value > 0 && Width() > Value) SetWidth(Value);
}

void TColumnGx::SetMinWidth(int Value) {
  P->FMinWidth = Value;
  if (Value > 0 && Width() < Value) SetWidth(Value);
}

void TColumnGx::SetAutoFitColWidth(bool Value) {
  P->FAutoFitColWidth = Value;
  TCustomDBGridGx* grid = Grid();
  // When the grid fits widths, the saved proportional width is written back, except while loading
  // or designing.
  if (grid && grid->AutoFitColWidths() && !Loading(grid) && !Designing(grid)) SetWidth(P->FProportionalWidth);
  Changed(false);
}

// ---- footers ----

TColumnFooterGx* TColumnGx::FooterForRow(int Row) const {
  // Example: with two Footers items, rows 0 and 1 use them and row 2 falls back to the single
  // Footer.
  if (Row >= 0 && Row < P->FFooters->Count()) return P->FFooters->Items(Row);
  return P->FFooter.get();
}

void TColumnGx::TState::RelinkFooterSums() {
  if (FFooter) FFooter->RelinkSum();
  if (FFooters)
    for (int i = 0; i < FFooters->Count(); ++i) FFooters->Items(i)->RelinkSum();
}

void TColumnGx::FireGetCellParams(bool EditMode, TColCellParamsGx* Params) {
  if (P->FOnGetCellParams) P->FOnGetCellParams(this, EditMode, Params);
}
