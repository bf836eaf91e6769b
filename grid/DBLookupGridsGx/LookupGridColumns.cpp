// The lookup grid's columns: each has a cell of the special row, and moving a default
// column moves its list field and its special-row text along.
#include "grid/DBLookupGridsGx/LookupGridPrivate.h"

#include "grid/DBGridGx/GridDataLink.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

// ---- the special-row cell ----

TGridColumnSpecCellGx::TGridColumnSpecCellGx(TColumnGx* Owner) : FOwner(Owner), FFont(std::make_unique<TFont>()) {
  // The cell starts with a copy of the special row's font when its owner is already a lookup grid
  // column in a lookup grid, and otherwise keeps a default font.
  if (TSpecRowGx* Row = GridSpecRow()) FFont->Assign(Row->Font());
  // The handler is attached after the copy, so copying the row's font does not mark the font as
  // assigned. Only later changes reach FontChanged.
  FFont->SetOnChange(MakeEvent(this, &TGridColumnSpecCellGx::FontChanged));
}

TGridColumnSpecCellGx::~TGridColumnSpecCellGx() = default;

void TGridColumnSpecCellGx::Publish(TClassBuilder<TGridColumnSpecCellGx>& b) {
  using T = TGridColumnSpecCellGx;
  // Each property is streamed only once it has been set on the cell. An unset one is read from the
  // special row instead.
  b.Property("Color", &T::Color, &T::SetColor).Stored(&T::ColorAssigned);
  b.Property("Font", &T::Font, &T::SetFont).Stored(&T::FontAssigned);
  b.Property("Text", &T::Text, &T::SetText).Stored(&T::TextAssigned);
}

TSpecRowGx* TGridColumnSpecCellGx::GridSpecRow() const {
  // Returns null unless the owner is a lookup grid column in a lookup grid. Text and Color then
  // fall back to the cell's own fields, and Font keeps its own font.
  if (!dynamic_cast<TDBLookupGridColumnGx*>(FOwner)) return nullptr;
  auto* Grid = dynamic_cast<TDBLookupGridGx*>(FOwner->Grid());
  return Grid ? Grid->SpecRow() : nullptr;
}

std::string TGridColumnSpecCellGx::Text() const {
  if (FTextAssigned) return FText;
  // An unset text is the special row's text at the column's current index. Moving the column
  // therefore changes what it reads, unless the row's texts are moved with it.
  if (TSpecRowGx* Row = GridSpecRow()) return Row->CellTextAt(FOwner->Index());
  return FText;
}

void TGridColumnSpecCellGx::SetText(const std::string& Value) {
  // Setting the same value again while it is assigned does nothing. Any other call marks the value
  // assigned, even when it equals the fallback.
  if (FTextAssigned && Value == FText) return;
  FText = Value;
  FTextAssigned = true;
}

TColor TGridColumnSpecCellGx::Color() const {
  if (FColorAssigned) return FColor;
  if (TSpecRowGx* Row = GridSpecRow()) return Row->Color();
  return FColor;
}

void TGridColumnSpecCellGx::SetColor(TColor Value) {
  if (FColorAssigned && Value == FColor) return;
  FColor = Value;
  FColorAssigned = true;
}

TFont* TGridColumnSpecCellGx::Font() {
  // An unassigned font is refreshed from the special row on every read, whenever the two fonts'
  // handles differ.
  if (!FFontAssigned)
    if (TSpecRowGx* Row = GridSpecRow(); Row && Row->Font()->Handle() != FFont->Handle()) {
      const TNotifyEvent Saved = FFont->OnChange();
      // The change event is off during the copy, so refreshing does not mark the font assigned.
      // The guard restores the event even if Assign throws.
      FFont->SetOnChange(nullptr);
      auto restore = AtScopeExit([&] { FFont->SetOnChange(Saved); });
      FFont->Assign(Row->Font());
    }
  return FFont.get();
}

// Any later change made through the font returned by Font() makes the font count as the cell's own
// from then on.
void TGridColumnSpecCellGx::FontChanged(TObject*) { FFontAssigned = true; }

void TGridColumnSpecCellGx::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TGridColumnSpecCellGx*>(Source)) {
    // Text and Color are read through the getters, so the other cell's fallback values become
    // assigned values here. The font is copied only when the other cell had its own.
    SetText(Other->Text());
    SetColor(Other->Color());
    if (Other->FontAssigned()) SetFont(Other->Font());
    return;
  }
  TPersistent::Assign(Source);
}

// ---- the column ----

TDBLookupGridColumnGx::TDBLookupGridColumnGx(TCollection* Collection)
    : TColumnGx(Collection), FSpecCell(std::make_unique<TGridColumnSpecCellGx>(this)) {}

TDBLookupGridColumnGx::~TDBLookupGridColumnGx() = default;

void TDBLookupGridColumnGx::Publish(TClassBuilder<TDBLookupGridColumnGx>& b) {
  b.Property("SpecCell", &TDBLookupGridColumnGx::SpecCell, &TDBLookupGridColumnGx::SetSpecCell);
}

TDBLookupGridGx* TDBLookupGridColumnGx::LookupGrid() const { return dynamic_cast<TDBLookupGridGx*>(Grid()); }

void TDBLookupGridColumnGx::SetWidth(int Value) {
  if (!IsFieldDriven()) {
    TColumnGx::SetWidth(Value);
    return;
  }
  // The width stays in the column instead of going to the list field's display width.
  FCountAsCustomized = true;
  // The flag is set only around the base call, and the guard clears it even on an exception, as in
  // SetIndex.
  auto reset = AtScopeExit([this] { FCountAsCustomized = false; });
  TColumnGx::SetWidth(Value);
}

namespace {
// One special-row text as the special row reads it back: quoted when it is empty, holds
// the separator or a control character, or starts with a quote.
std::string SpecRowCellItem(const std::string& Text) {
  // For example "a;b", "" and "\"x" are quoted, while "abc" stays as it is.
  bool Quote = Text.empty() || Text.front() == '"';
  for (unsigned char C : Text)
    if (C == ';' || C < 32) Quote = true;
  return Quote ? AnsiQuotedStr(Text, '"') : Text;
}
}  // namespace

void TDBLookupGridColumnGx::ReorderSpecRowTexts(TDBLookupGridGx* G, int OldIndex, int NewIndex) {
  TSpecRowGx* Row = G->SpecRow();
  // Every text is kept, also those past the last column.
  const int Count = std::max(Row->CellCount(), G->Columns()->Count());
  std::vector<std::string> Texts;
  for (int I = 0; I < Count; ++I) Texts.push_back(Row->CellTextAt(I));
  // An index outside 0..Count-1 leaves the special row unchanged.
  if (OldIndex < 0 || OldIndex >= Count || NewIndex < 0 || NewIndex >= Count) return;
  // Example: with texts A, B, C, OldIndex 0 and NewIndex 2, erasing gives B, C and inserting at 2
  // gives B, C, A. This is the same order the columns take.
  std::string Moved = Texts[OldIndex];
  Texts.erase(Texts.begin() + OldIndex);
  Texts.insert(Texts.begin() + NewIndex, Moved);
  // Trailing empty texts beyond the old cells add nothing.
  while (static_cast<int>(Texts.size()) > Row->CellCount() && !Texts.empty() && Texts.back().empty())
    Texts.pop_back();
  // The texts are joined with ';' and each one is quoted as SpecRowCellItem decides. The result
  // replaces the row's whole cell text.
  std::string Joined;
  for (std::size_t I = 0; I < Texts.size(); ++I) {
    if (I > 0) Joined += ';';
    Joined += SpecRowCellItem(Texts[I]);
  }
  Row->SetCellsText(Joined);
}

void TDBLookupGridColumnGx::SetIndex(int Value) {
  TDBLookupGridGx* G = LookupGrid();
  const int Old = Index();
  // Without a lookup grid, an active list link or a real move, only the column moves.
  if (!G || !G->GridLink()->Active() || Value == Old) {
    TColumnGx::SetIndex(Value);
    return;
  }
  if (!IsFieldDriven()) {
    // The texts are reordered before the base call, while Index() still gives the old position.
    ReorderSpecRowTexts(G, Old, Value);
    TColumnGx::SetIndex(Value);
    return;
  }
  // Updates stay locked across the list field, text, column and list-field-name changes. The guard
  // unlocks them even on an exception.
  G->LockUpdates();
  auto unlock = AtScopeExit([G] { G->UnlockUpdates(); });
  // The list field index moves with the columns. Example: for columns 0..3 with L 2, moving column
  // 0 to 3 gives L 1, because column 2 now sits at 1. Moving column 3 to 1 gives L 3.
  int L = G->P->FListFieldIndex;
  if (L == Old) {
    L = Value;
  } else {
    if (Old < L) --L;
    if (L >= Value) ++L;
  }
  G->SetListFieldIndex(L);
  ReorderSpecRowTexts(G, Old, Value);
  {
    FCountAsCustomized = true;
    auto reset = AtScopeExit([this] { FCountAsCustomized = false; });
    TColumnGx::SetIndex(Value);
  }
  // The list field names are rebuilt from the columns' field names in their new order, separated
  // by ';'.
  std::string Names;
  for (int I = 0; I < G->Columns()->Count(); ++I) {
    if (I > 0) Names += ';';
    Names += G->Columns()->ColumnAt(I)->FieldName();
  }
  G->SetListFields(Names);
}
