// Column titles: soft values kept in the column's flags, the title font and the sort
// marker that keeps the grid's SortedColumnList.
#include "grid/DBGridGx/Titles.h"

#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/ColumnsInternal.h"
#include "grid/DBGridGx/ColumnsPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "platform/data/Field.h"

using namespace columns_detail;

namespace {
// Reaches the title defaults through the column and its grid, and returns null when the title has
// no column, the column has no grid or the grid has no default values; each Default* getter below
// then falls back to a fixed value.
TColumnTitleDefValuesGx* TitleDefValues(const TColumnTitleGx* Title) {
  TCustomDBGridGx* grid = Title->Column() ? Title->Column()->Grid() : nullptr;
  return grid && grid->ColumnDefValues() ? grid->ColumnDefValues()->Title() : nullptr;
}
}  // namespace

TColumnTitleGx::TColumnTitleGx(TColumnGx* Column) : FColumn(Column) {
  // The font starts as a copy of DefaultFont, which is the grid's title font or, with no grid, the
  // column's own font.
  FFont = std::make_unique<TFont>();
  if (TFont* def = DefaultFont()) FFont->Assign(def);
  // The change handler is hooked only after the first copy, so that copy does not reach
  // FontChanged and mark cvTitleFont as the title's own.
  FFont->SetOnChange(TNotifyEvent::Bind(this, &TColumnTitleGx::FontChanged));
  SetImageIndex(-1);
}

TColumnTitleGx::~TColumnTitleGx() = default;

TPersistent* TColumnTitleGx::GetOwner() { return FColumn; }

// AllItems is true only for font changes and for a reset that dropped an assigned font; without a
// column nothing is reported.
void TColumnTitleGx::Changed(bool AllItems) {
  if (FColumn) FColumn->ReportChange(AllItems);
}

// The title keeps its flags in the owning column's AssignedValues set, so a title with no column
// counts nothing as assigned and reads only defaults.
bool TColumnTitleGx::Assigned(int Flag) const {
  return FColumn && FColumn->AssignedValues().Contains(static_cast<TColumnGxValue>(Flag));
}

void TColumnTitleGx::Flag(int Flag) {
  // Without a column the flag is lost, and a setter's stored value stays hidden behind the
  // default.
  if (FColumn) StateOf(*FColumn).SetAssigned({static_cast<TColumnGxValue>(Flag)}, true);
}

// ---- defaults ----

TAlignment TColumnTitleGx::DefaultAlignment() const {
  TColumnTitleDefValuesGx* def = TitleDefValues(this);
  return def ? def->Alignment() : taLeftJustify;
}

std::string TColumnTitleGx::DefaultCaption() const {
  if (!FColumn) return {};
  // The bound field's display name comes first, then the column's field name; the caption is empty
  // with no column.
  if (TField* field = FColumn->Field()) return field->DisplayName();
  return FColumn->FieldName();
}

TColor TColumnTitleGx::DefaultColor() const {
  TColumnTitleDefValuesGx* def = TitleDefValues(this);
  return def ? def->Color() : clBtnFace;
}

bool TColumnTitleGx::DefaultEndEllipsis() const {
  TColumnTitleDefValuesGx* def = TitleDefValues(this);
  return def && def->EndEllipsis();
}

TFont* TColumnTitleGx::DefaultFont() const {
  if (!FColumn) return nullptr;
  TCustomDBGridGx* grid = FColumn->Grid();
  // Falls back to the column's font when the column has no grid.
  return grid ? grid->TitleFont() : FColumn->Font();
}

TTextOrientationGx TColumnTitleGx::DefaultOrientation() const {
  TColumnTitleDefValuesGx* def = TitleDefValues(this);
  return def ? def->Orientation() : tohHorizontal;
}

bool TColumnTitleGx::DefaultTitleButton() const {
  TColumnTitleDefValuesGx* def = TitleDefValues(this);
  return def && def->TitleButton();
}

bool TColumnTitleGx::DefaultToolTips() const {
  TColumnTitleDefValuesGx* def = TitleDefValues(this);
  return def && def->ToolTips();
}

// ---- soft values ----

#define TITLE_SOFT_VALUE(Type, Name, Value_)                                                            \
  Type TColumnTitleGx::Name() const { return Assigned(Value_) ? F##Name : Default##Name(); }             \
  bool TColumnTitleGx::Is##Name##Stored() const { return Assigned(Value_) && F##Name != Default##Name(); } \
  void TColumnTitleGx::Set##Name(Type Value) {                                                           \
    if (Assigned(Value_) && F##Name == Value) return;                                                    \
    F##Name = Value;                                                                                     \
    Flag(Value_);                                                                                        \
    Changed(false);                                                                                      \
  }

// Each line makes a getter, an Is*Stored test and a setter. The setter skips only an assigned,
// equal value, so setting a value equal to the default still assigns it. Example: with a grid
// default of clBtnFace, SetColor(clBtnFace) flags cvTitleColor. Color then stays clBtnFace even if
// the grid default changes, and IsColorStored is false.
TITLE_SOFT_VALUE(TAlignment, Alignment, cvTitleAlignment)
TITLE_SOFT_VALUE(TColor, Color, cvTitleColor)
TITLE_SOFT_VALUE(bool, EndEllipsis, cvTitleEndEllipsis)
TITLE_SOFT_VALUE(TTextOrientationGx, Orientation, cvTitleOrientation)
TITLE_SOFT_VALUE(bool, TitleButton, cvTitleButton)
#undef TITLE_SOFT_VALUE

bool TColumnTitleGx::ToolTips() const { return Assigned(cvTitleToolTips) ? FToolTips : DefaultToolTips(); }
bool TColumnTitleGx::IsToolTipsStored() const { return Assigned(cvTitleToolTips) && FToolTips != DefaultToolTips(); }

// Flags the value as the title's own without reporting a change to the column.
void TColumnTitleGx::SetToolTips(bool Value) {
  if (Assigned(cvTitleToolTips) && FToolTips == Value) return;
  FToolTips = Value;
  Flag(cvTitleToolTips);
}

std::string TColumnTitleGx::Caption() const { return Assigned(cvTitleCaption) ? FCaption : DefaultCaption(); }

bool TColumnTitleGx::IsCaptionStored() const { return Assigned(cvTitleCaption) && FCaption != DefaultCaption(); }

void TColumnTitleGx::SetCaption(const std::string& Value) {
  TCustomDBGridGx* grid = FColumn ? FColumn->Grid() : nullptr;
  // A field-driven column whose grid link is active sends the caption to its field's display label
  // instead. The title's own caption stays unflagged and is read back through DefaultCaption.
  if (FColumn && FColumn->IsFieldDriven() && grid && grid->GridLink() && grid->GridLink()->Active()) {
    if (TField* field = FColumn->Field()) {
      field->SetDisplayLabel(Value);
      return;
    }
  }
  if (Assigned(cvTitleCaption) && FCaption == Value) return;
  FCaption = Value;
  Flag(cvTitleCaption);
  Changed(false);
}

// ---- font ----

TFont* TColumnTitleGx::Font() {
  // Each read copies the default font again while the font is not the title's own, so an
  // unassigned title follows the grid's title font.
  RefreshDefaultFont();
  return FFont.get();
}

void TColumnTitleGx::RefreshDefaultFont() {
  if (!Assigned(cvTitleFont)) CopyDefaultFont(FFont.get(), DefaultFont(), FInFontRefresh);
}

void TColumnTitleGx::FontChanged(TObject*) {
  // FInFontRefresh is the flag handed to CopyDefaultFont; while it is set, font events are
  // ignored.
  if (FInFontRefresh) return;
  // Any other change to the font, including one through the pointer Font returns, makes the font
  // the title's own and reports to all items.
  Flag(cvTitleFont);
  Changed(true);
}

bool TColumnTitleGx::IsFontStored() const { return Assigned(cvTitleFont); }

// ---- plain values ----

void TColumnTitleGx::SetImageIndex(int Value) {
  FImageIndex = Value;
  TCustomDBGridGx* grid = FColumn ? FColumn->Grid() : nullptr;
  // A layout is asked only while the grid is Live.
  if (Live(grid)) grid->RequestLayout();
}

// ---- copying and defaults ----

void TColumnTitleGx::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TColumnTitleGx*>(Source);
  // Sources that are not titles go to the base Assign.
  if (!src) {
    TPersistent::Assign(Source);
    return;
  }
  // Alignment, Color, Caption and Font are copied only when the source assigned them. The other
  // five go through the setters unconditionally and so become flagged here even when the source
  // held defaults; a source with the default TitleButton false leaves cvTitleButton set to false.
  // SetCaption may write to the field's display label instead.
  if (src->Assigned(cvTitleAlignment)) SetAlignment(src->Alignment());
  if (src->Assigned(cvTitleColor)) SetColor(src->Color());
  if (src->Assigned(cvTitleCaption)) SetCaption(src->Caption());
  if (src->Assigned(cvTitleFont)) SetFont(src->Font());
  SetTitleButton(src->TitleButton());
  SetSortMarker(src->SortMarker());
  SetEndEllipsis(src->EndEllipsis());
  SetToolTips(src->ToolTips());
  SetOrientation(src->Orientation());
}

void TColumnTitleGx::ResetToDefaults() {
  const bool fontWasAssigned = Assigned(cvTitleFont);
  // Clears every title flag, so the font below is copied from the default again.
  if (FColumn) StateOf(*FColumn).SetAssigned(ColumnTitleValues, false);
  FCaption.clear();
  RefreshDefaultFont();
  // All items are reported only when the font had been the title's own.
  Changed(fontWasAssigned);
}
