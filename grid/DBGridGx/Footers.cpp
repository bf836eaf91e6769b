// Column footers: soft alignment, colour and font, and the footer's item in the grid's
// sum list, kept in step with its value type and field.
#include "grid/DBGridGx/Footers.h"
#include "grid/DBGridGx/GridPrivate.h"

#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/ColumnsInternal.h"
#include "grid/DBGridGx/GridSumList.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"

using namespace columns_detail;

TColumnFooterGx::TColumnFooterGx(TCollection* Collection) : TCollectionItem(Collection) {
  // FColumn is taken from the collection only when it is a TColumnFootersGx.
  if (auto* footers = dynamic_cast<TColumnFootersGx*>(Collection)) FColumn = footers->Column();
  Init();
  // Only footers created in a collection invalidate the footer rows; the column-owned constructor
  // below does not.
  InvalidateFooterRows();
}

// A footer with no collection belongs to Column directly; GetOwner then returns the column.
TColumnFooterGx::TColumnFooterGx(TColumnGx* Column) : TCollectionItem(nullptr), FColumn(Column) { Init(); }

void TColumnFooterGx::Init() {
  FFont = std::make_unique<TFont>();
  if (TFont* def = DefaultFont()) FFont->Assign(def);
  // OnChange is attached after the copy, so taking the default font does not mark fvFont as
  // assigned.
  FFont->SetOnChange(TNotifyEvent::Bind(this, &TColumnFooterGx::FontChanged));
}

TColumnFooterGx::~TColumnFooterGx() {
  TCustomDBGridGx* grid = FColumn ? FColumn->Grid() : nullptr;
  InvalidateFooterRows();
  // The sum list goes away with a grid that is being freed.
  if (!Destroying(grid))
    if (TDBSum* sum = SumItem()) delete sum;
}

TPersistent* TColumnFooterGx::GetOwner() {
  return Collection() ? TCollectionItem::GetOwner() : static_cast<TPersistent*>(FColumn);
}

void TColumnFooterGx::Changed(bool AllItems) {
  // A footer with no column reports nothing.
  if (FColumn) FColumn->ReportChange(AllItems);
}

void TColumnFooterGx::InvalidateFooterRows() {
  TCustomDBGridGx* grid = FColumn ? FColumn->Grid() : nullptr;
  // Footer rows are not invalidated while the grid is loading or not live.
  if (Live(grid) && !Loading(grid)) StateOf(*grid).InvalidateFooterRows();
}

// ---- soft values ----

TAlignment TColumnFooterGx::DefaultAlignment() const {
  TField* field = FColumn ? FColumn->Field() : nullptr;
  return field ? field->Alignment() : taLeftJustify;
}

TAlignment TColumnFooterGx::Alignment() const {
  return FAssignedValues.Contains(fvAlignment) ? FAlignment : DefaultAlignment();
}

void TColumnFooterGx::SetAlignment(TAlignment Value) {
  if (FAssignedValues.Contains(fvAlignment) && FAlignment == Value) return;
  FAlignment = Value;
  FAssignedValues += fvAlignment;
  Changed(false);
}

bool TColumnFooterGx::IsAlignmentStored() const {
  return FAssignedValues.Contains(fvAlignment) && FAlignment != DefaultAlignment();
}

TColor TColumnFooterGx::DefaultColor() const {
  TCustomDBGridGx* grid = FColumn ? FColumn->Grid() : nullptr;
  return grid ? grid->FooterColor() : clWindow;
}

TColor TColumnFooterGx::Color() const { return FAssignedValues.Contains(fvColor) ? FColor : DefaultColor(); }

void TColumnFooterGx::SetColor(TColor Value) {
  if (FAssignedValues.Contains(fvColor) && FColor == Value) return;
  FColor = Value;
  FAssignedValues += fvColor;
  Changed(false);
}

bool TColumnFooterGx::IsColorStored() const { return FAssignedValues.Contains(fvColor) && FColor != DefaultColor(); }

TFont* TColumnFooterGx::DefaultFont() const {
  if (!FColumn) return nullptr;
  TCustomDBGridGx* grid = FColumn->Grid();
  // The grid's FooterFont comes first, then the column's font; without a column there is no
  // default.
  return grid ? grid->FooterFont() : FColumn->Font();
}

TFont* TColumnFooterGx::Font() {
  RefreshDefaultFont();
  return FFont.get();
}

void TColumnFooterGx::RefreshDefaultFont() {
  if (!FAssignedValues.Contains(fvFont)) CopyDefaultFont(FFont.get(), DefaultFont(), FInFontRefresh);
}

void TColumnFooterGx::FontChanged(TObject*) {
  if (FInFontRefresh) return;
  FAssignedValues += fvFont;
  // Reports Changed(true), unlike the other footer setters.
  Changed(true);
}

bool TColumnFooterGx::IsFontStored() const { return FAssignedValues.Contains(fvFont); }

// ---- plain values ----

void TColumnFooterGx::SetDisplayFormat(const std::string& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  Changed(false);
}

void TColumnFooterGx::SetEndEllipsis(bool Value) {
  // No equality check: every call reports a change.
  FEndEllipsis = Value;
  Changed(false);
}

void TColumnFooterGx::SetFieldName(const std::string& Value) {
  FFieldName = Value;
  // The field name decides which field an aggregate item sums, so the item is reconfigured on
  // every set.
  RelinkSum();
  Changed(false);
}

void TColumnFooterGx::SetValue(const std::string& Value) {
  FValue = Value;
  Changed(false);
}

void TColumnFooterGx::SetValueType(TFooterValueType Value) {
  if (Value == FValueType) return;
  FValueType = Value;
  RelinkSum();
  Changed(false);
}

void TColumnFooterGx::SetWordWrap(bool Value) {
  FWordWrap = Value;
  Changed(false);
}

// ---- copying and defaults ----

void TColumnFooterGx::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TColumnFooterGx*>(Source);
  if (!src) {
    TCollectionItem::Assign(Source);
    return;
  }
  // Soft values are copied only when the source had them assigned, so unassigned ones keep
  // following this footer's own defaults.
  if (src->FAssignedValues.Contains(fvAlignment)) SetAlignment(src->Alignment());
  if (src->FAssignedValues.Contains(fvColor)) SetColor(src->Color());
  if (src->FAssignedValues.Contains(fvFont)) SetFont(src->Font());
  SetEndEllipsis(src->EndEllipsis());
  // ValueType is set before FieldName; each relinks the sum item, and the last relink uses both
  // new values.
  SetValueType(src->ValueType());
  SetFieldName(src->FieldName());
  SetValue(src->Value());
  SetWordWrap(src->WordWrap());
  SetDisplayFormat(src->DisplayFormat());
}

void TColumnFooterGx::ResetToDefaults() {
  const bool fontWasAssigned = FAssignedValues.Contains(fvFont);
  // Clearing every flag returns alignment, colour and font to their defaults; only a previously
  // assigned font makes the report cover all items.
  FAssignedValues = {};
  RefreshDefaultFont();
  Changed(fontWasAssigned);
}

// ---- the sum item ----

TDBSumCollection* TColumnFooterGx::SumCollection() const {
  TCustomDBGridGx* grid = FColumn ? FColumn->Grid() : nullptr;
  if (!grid || !grid->SumList()) return nullptr;
  return grid->SumList()->SumCollection();
}

TDBSum* TColumnFooterGx::SumItem() const {
  // FSumItemID is -1 when no item is linked; an item deleted elsewhere is simply not found, and
  // the method returns null.
  if (FSumItemID < 0) return nullptr;
  TDBSumCollection* sums = SumCollection();
  return sums ? static_cast<TDBSum*>(sums->FindItemID(FSumItemID)) : nullptr;
}

void TColumnFooterGx::RelinkSum() {
  TDBSumCollection* sums = SumCollection();
  if (!sums) return;
  // Only sum, average and count need a sum item. A count item has no field; a sum or average uses
  // the footer's field name, else the column's. With fvtSum and an empty FFieldName on a column
  // bound to Amount, the item becomes goSum over Amount.
  const bool aggregate = FValueType == fvtSum || FValueType == fvtAvg || FValueType == fvtCount;
  auto configure = [this](TDBSum* Sum) {
    if (FValueType == fvtCount) {
      Sum->SetGroupOperation(goCount);
      Sum->SetFieldName("");
    } else {
      Sum->SetGroupOperation(FValueType == fvtSum ? goSum : goAvg);
      Sum->SetFieldName(FFieldName.empty() ? FColumn->FieldName() : FFieldName);
    }
  };
  if (TDBSum* sum = SumItem()) {
    if (aggregate) {
      configure(sum);
    } else {
      // The ID is cleared before deleting, so SumItem no longer finds the item.
      FSumItemID = -1;
      delete sum;
    }
    return;
  }
  // Drops a stale ID whose item no longer exists, before deciding whether to add a new one.
  FSumItemID = -1;
  if (!aggregate) return;
  sums->BeginUpdate();
  // The guard runs EndUpdate on every exit, including when configuring the new item throws.
  auto guard = AtScopeExit([&] { sums->EndUpdate(); });
  TDBSum* sum = sums->Add();
  FSumItemID = sum->ID();
  if (FValueType == fvtCount) sum->SetGroupOperation(goCount);
  else configure(sum);
}

// ---- the collection ----

TColumnFootersGx::TColumnFootersGx(TColumnGx* Column, TClass ItemClass) : TCollection(ItemClass), FColumn(Column) {}

// The collection's owner is the column it was built for.
TPersistent* TColumnFootersGx::GetOwner() { return FColumn; }
