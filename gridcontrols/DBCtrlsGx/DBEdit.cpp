// The data-aware edit's life cycle, properties and the way data comes in and goes out.
#include "gridcontrols/DBCtrlsGx/DBEditPrivate.h"

#include <functional>

#include "platform/controls/Forms.h"
#include "platform/controls/Messages.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/forms/Filer.h"

// Only the double-click event is published at this level; TDBEditGx publishes the other properties
// that form descriptions read and write.
void TCustomDBEditGx::Publish(TClassBuilder<TCustomDBEditGx>& b) {
  b.Property("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
}

void TDBEditGx::Publish(TClassBuilder<TDBEditGx>& b) {
  // Alignment has no default, so AlignmentStored alone decides whether it is written. It is
  // written only after SetAlignment has run, so an alignment taken from the field never ends up in
  // the form.
  b.Property("Alignment", &TCustomDBEditGx::Alignment, &TCustomDBEditGx::SetAlignment)
      .NoDefault()
      .Stored(&TCustomDBEditGx::AlignmentStored);
  b.Property("AlwaysShowBorder", &TCustomDBEditGx::AlwaysShowBorder, &TCustomDBEditGx::SetAlwaysShowBorder)
      .Default(false);
  // The getter comes from the base edit, but the setter is this class's own, which also refits the
  // fixed height.
  b.Property("AutoSize", &TCustomEdit::AutoSize, &TCustomDBEditGx::SetAutoSize).Default(true);
  b.Property("DataField", &TCustomDBEditGx::DataField, &TCustomDBEditGx::SetDataField);
  b.Property("DataSource", &TCustomDBEditGx::DataSource, &TCustomDBEditGx::SetDataSource);
  b.Property("EditButtons", &TCustomDBEditGx::EditButtons, &TCustomDBEditGx::SetEditButtons);
  // Stored(false) keeps the ordinary writer away from the mask. DefineProperties writes it
  // instead, under the same name, and only once the mask has been assigned explicitly.
  b.Property("EditMask", &TCustomDBEditGx::EditMask, &TCustomDBEditGx::SetEditMask).Stored(false);
  b.Property("Flat", &TCustomDBEditGx::Flat, &TCustomDBEditGx::SetFlat).Default(false);
  b.Property("ImageSettings", &TCustomDBEditGx::ImageSettings, &TCustomDBEditGx::SetImageSettings);
  b.Property("MRUList", &TCustomDBEditGx::MRUList, &TCustomDBEditGx::SetMRUList);
  b.Property("PasswordChar", &TCustomDBEditGx::PasswordChar, &TCustomDBEditGx::SetPasswordChar);
  b.Property("ReadOnly", &TCustomDBEditGx::ReadOnly, &TCustomDBEditGx::SetReadOnly).Default(false);
  // Text is written only for an edit whose link is independent and whose text is not empty. A
  // bound edit's form therefore never carries the field's value.
  b.Property("Text", &TCustomDBEditGx::GetText, &TCustomDBEditGx::SetText).Stored(&TCustomDBEditGx::TextStored);
  b.Property("WantTabs", &TCustomDBEditGx::WantTabs, &TCustomDBEditGx::SetWantTabs).Default(false);
  b.Property("WantReturns", &TCustomDBEditGx::WantReturns, &TCustomDBEditGx::SetWantReturns).Default(false);
  b.Property("WordWrap", &TCustomDBEditGx::WordWrap, &TCustomDBEditGx::SetWordWrap).Default(false);
  b.Property("OnUpdateData", &TCustomDBEditGx::OnUpdateData, &TCustomDBEditGx::SetOnUpdateData);
}

void RegisterDBCtrlsGxClasses() {
  // Registers both edit classes and the image settings class, so a form description that names any
  // of them can be read.
  RegisterClasses({TCustomDBEditGx::StaticClass(), TDBEditGx::StaticClass(), TEditImageGx::StaticClass()});
}

namespace {
// The unit's start-up: the flat button width from the screen font once more, and the
// classes known to the form reader.
struct TDBCtrlsGxUnit {
  // A namespace-scope object, so this constructor runs during the unit's static initialisation.
  TDBCtrlsGxUnit() {
    DefaultFlatButtonWidth = ComputeFlatButtonWidth();
    RegisterDBCtrlsGxClasses();
  }
} DBCtrlsGxUnit;
}  // namespace

TCustomDBEditGx::TCustomDBEditGx(TComponent* AOwner)
    : TCustomMaskEdit(AOwner), P(std::make_unique<TState>(this)) {
  // The control takes part in mouse capture, and it is marked replicatable.
  FControlStyle.Include(csCaptureMouse);
  FControlStyle.Include(csReplicatable);
  // The field link is created first because the state's handlers and UpdateReadOnlyState read it.
  // Its data, editing and active events go to the private state. Its update-data event commits the
  // edited text through CommitEdit.
  P->FFieldLink = P->NewDataLink();
  P->FFieldLink->SetLinkControl(this);
  P->FFieldLink->OnLinkDataChange = TNotifyEvent::Bind(P.get(), &TState::LinkDataChanged);
  P->FFieldLink->OnLinkEditingChange = TNotifyEvent::Bind(P.get(), &TState::LinkEditingChanged);
  // A lambda rather than a bound method, because CommitEdit takes no sender.
  P->FFieldLink->OnLinkUpdateData = [this](TObject*) { P->CommitEdit(); };
  P->FFieldLink->OnLinkActiveChange = TNotifyEvent::Bind(P.get(), &TState::LinkActiveChanged);
  P->FMainButton = P->NewMainButton();
  // The main button and the button collection both report changes to ButtonsChanged. That handler
  // ignores them until a window handle exists.
  P->FMainButton->SetOnChanged(TNotifyEvent::Bind(P.get(), &TState::ButtonsChanged));
  P->FEditButtons = P->NewButtonCollection();
  P->FEditButtons->SetOnChanged(TNotifyEvent::Bind(P.get(), &TState::ButtonsChanged));
  P->FImageSettings = P->NewEditImage();
  P->FMRUList = std::make_unique<TMRUListGx>(this);
  P->FMRUList->SetOnDropDown(TNotifyEvent::Bind(P.get(), &TState::MRUPopupOpening));
  P->FMRUList->SetOnCloseUp(TMRUCloseUpEventGx::Bind(P.get(), &TState::MRUPopupClosing));
  // The recent-texts helper works only through these hooks. It builds its list box, filters items,
  // and opens and closes the popup. It takes a chosen text only when the ReadOnly property is off
  // and the link lets editing start. The chosen text goes to StoreText, not to this class's
  // SetText, so taking it does not write through to the field.
  P->FRecent.SetHooks({
      .NewListbox = [this] { return P->NewMRUListbox(); },
      .Filter = [this](const std::string& Item, bool& Accept) { P->FilterMRUItem(Item, Accept); },
      .Open = [this] { P->FMRUList->OpenPopup(); },
      .Close = [this](bool Accept) { P->FMRUList->ClosePopup(Accept); },
      .Resized = [this] { P->MRUListboxResized(P->FRecent.Listbox()); },
      .MayTake = [this] { return !P->FReadOnlyProp && EditCanModify(); },
      .Take = [this](const std::string& Chosen) { P->StoreText(Chosen); },
  });
  // Runs last, once the link and the update handler slot exist, so the platform read-only flag
  // matches the initial properties.
  P->UpdateReadOnlyState();
}

TCustomDBEditGx::~TCustomDBEditGx() {
  // Raised first so that Notification and ButtonsChanged, reached while the parts below are freed,
  // return early. Otherwise they would touch parts that are already gone.
  P->FDestroying = true;
  // The parts are released here, while the edit is still whole, instead of when P itself is
  // destroyed. The holder pointers are only cleared, not released.
  P->FImageSettings.reset();
  P->FMainButton.reset();
  P->FEditButtons.reset();
  P->FFieldLink.reset();
  P->FPaintCanvas.reset();
  P->FMRUList.reset();
  P->FHolderInterface = nullptr;
  P->FInplaceEditHolder = nullptr;
}

// Accessors of the state.
TDataSource* TCustomDBEditGx::DataSource() const { return P->FFieldLink->DataSource(); }
std::string TCustomDBEditGx::DataField() const { return P->FFieldLink->FieldName(); }
// True only after Alignment was set explicitly. FAssignedProps records which of alignment and edit
// mask the user set, as opposed to taking them from the field.
bool TCustomDBEditGx::AlignmentStored() const { return P->FAssignedProps.Contains(apAlignment); }
bool TCustomDBEditGx::AlwaysShowBorder() const { return P->FAlwaysShowBorder; }
bool TCustomDBEditGx::Flat() const { return P->FFlat; }
bool TCustomDBEditGx::ReadOnly() const { return P->FReadOnlyProp; }
bool TCustomDBEditGx::WantTabs() const { return P->FWantTabs; }
void TCustomDBEditGx::SetWantTabs(bool Value) { P->FWantTabs = Value; }
bool TCustomDBEditGx::WantReturns() const { return P->FWantReturns; }
void TCustomDBEditGx::SetWantReturns(bool Value) { P->FWantReturns = Value; }
bool TCustomDBEditGx::WordWrap() const { return P->FWordWrap; }
TEditButtonGx* TCustomDBEditGx::MainButton() const { return P->FMainButton.get(); }
TEditButtonsGx* TCustomDBEditGx::EditButtons() const { return P->FEditButtons.get(); }
// The setters for buttons, image settings and the recent list copy settings with Assign. The edit
// keeps the instances it created in its constructor.
void TCustomDBEditGx::SetEditButtons(TEditButtonsGx* Value) { P->FEditButtons->Assign(Value); }
TEditImageGx* TCustomDBEditGx::ImageSettings() const { return P->FImageSettings.get(); }
void TCustomDBEditGx::SetImageSettings(TEditImageGx* Value) { P->FImageSettings->Assign(Value); }
TMRUListGx* TCustomDBEditGx::MRUList() const { return P->FMRUList.get(); }
void TCustomDBEditGx::SetMRUList(TMRUListGx* Value) { P->FMRUList->Assign(Value); }
void TCustomDBEditGx::SetOnMainButtonClick(const TButtonClickEventGx& Value) { P->FOnMainButtonClick = Value; }
void TCustomDBEditGx::SetOnMainButtonDown(const TButtonDownEventGx& Value) { P->FOnMainButtonDown = Value; }
const TUpdateDataEventGx& TCustomDBEditGx::OnUpdateData() const { return P->FOnUpdateData; }
// An independent link carries a value of its own instead of a field. Text storage, mask handling
// and write-through all branch on this.
bool TCustomDBEditGx::TState::IsDataIndependent() const { return FFieldLink->Independent(); }
void TCustomDBEditGx::SetPopupOpen(bool Value) { P->FPopups.SetOpen(Value); }
void TCustomDBEditGx::SetValue(const Variant& Value) { P->ApplyValue(Value); }

std::unique_ptr<TFieldDataLinkGx> TCustomDBEditGx::TState::NewDataLink() { return std::make_unique<TFieldDataLinkGx>(); }

std::unique_ptr<TEditButtonGx> TCustomDBEditGx::TState::NewMainButton() { return std::make_unique<TEditButtonGx>(nullptr); }

std::unique_ptr<TEditButtonsGx> TCustomDBEditGx::TState::NewButtonCollection() {
  // The collection is created with the edit as its owner and makes TVisibleEditButtonGx items.
  return std::make_unique<TEditButtonsGx>(&G, TVisibleEditButtonGx::StaticClass());
}

std::unique_ptr<TEditImageGx> TCustomDBEditGx::TState::NewEditImage() { return std::make_unique<TEditImageGx>(&G); }

void TCustomDBEditGx::DefineProperties(TFiler* Filer) {
  TCustomMaskEdit::DefineProperties(Filer);
  // The mask is written only when FAssignedProps holds it, so a mask copied from the field is
  // never saved.
  Filer->DefineProperty(
      "EditMask", [this](TReader* Reader) { P->ReadEditMaskProperty(Reader); },
      [this](TWriter* Writer) { P->WriteEditMaskProperty(Writer); }, P->FAssignedProps.Contains(apEditMask));
}

// Reading goes through the public SetEditMask. A mask read from a form therefore counts as
// assigned, and FieldDataChanged will not replace it with the field's mask.
void TCustomDBEditGx::TState::ReadEditMaskProperty(TReader* Reader) { G.SetEditMask(Reader->ReadString()); }

void TCustomDBEditGx::TState::WriteEditMaskProperty(TWriter* Writer) { Writer->WriteString(G.EditMask()); }

void TCustomDBEditGx::Loaded() {
  TCustomMaskEdit::Loaded();
  // Drops a MaxLength equal to the bound string field's size, so FieldDataChanged can set it again
  // for the current field.
  P->ClearFieldMaxLength();
  // At design time the field's text is pulled in at once, so the designer shows it. BorderActive
  // then sets the flat border's lit state from the loaded properties.
  if (ComponentState().Contains(csDesigning)) P->LinkDataChanged(this);
  P->BorderActive();
}

void TCustomDBEditGx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomMaskEdit::Notification(AComponent, Operation);
  // Only removals are handled, and none while the edit is being destroyed.
  if (Operation != opRemove || P->FDestroying) return;
  // The recent-texts helper forgets the component before any other check. It does this even when
  // the component turns out to be the holder or the data source.
  P->FRecent.Forget(AComponent);
  if (AComponent == P->FInplaceEditHolder) {
    // A holder going away leaves nothing to call.
    P->FInplaceEditHolder = nullptr;
    P->FHolderInterface = nullptr;
    P->FInPlace = false;
    return;
  }
  // Losing the data source unbinds the edit through SetDataSource(nullptr), which also refreshes
  // the shown text and buttons.
  if (P->FFieldLink && AComponent == DataSource()) {
    SetDataSource(nullptr);
    return;
  }
  if (P->FImageSettings && AComponent == P->FImageSettings->Images()) P->FImageSettings->SetImages(nullptr);
  // A freed popup menu is detached from the main button and from every collection item that uses
  // it. Several buttons may share one menu, so the loop does not stop at the first match.
  if (auto* menu = dynamic_cast<TPopupMenu*>(AComponent)) {
    if (P->FMainButton && P->FMainButton->DropdownMenu() == menu) P->FMainButton->SetDropdownMenu(nullptr);
    if (P->FEditButtons)
      for (int i = 0; i < P->FEditButtons->Count(); ++i)
        if (P->FEditButtons->Items(i)->DropdownMenu() == menu) P->FEditButtons->Items(i)->SetDropdownMenu(nullptr);
  }
}

// Data source and field.

void TCustomDBEditGx::SetDataSource(TDataSource* Value) {
  // While loading, a link whose data source is fixed keeps it and ignores the value from the form.
  // In every other case the link takes Value.
  if (!(P->FFieldLink->DataSourceFixed() && ComponentState().Contains(csLoading))) P->FFieldLink->SetLinkDataSource(Value);
  // FreeNotification makes Notification run when the source is freed, and that calls back here
  // with null.
  if (Value) Value->FreeNotification(this);
  P->LinkDataChanged(this);
  Invalidate();
}

void TCustomDBEditGx::SetDataField(const std::string& Value) {
  // Outside the designer, a MaxLength copied from the old field is dropped before the name
  // changes. FieldDataChanged may then copy the new field's size.
  if (!ComponentState().Contains(csDesigning)) P->ClearFieldMaxLength();
  P->FFieldLink->SetFieldName(Value);
  P->RefreshButtonStates();
  Invalidate();
}

bool TCustomDBEditGx::TState::CanPressButtons() { return G.Enabled() && FFieldLink->IsActive(); }

TAlignment TCustomDBEditGx::TState::FieldAlignment() const {
  TField* f = FFieldLink->FirstField();
  // With no field bound, the text is left-justified.
  return f ? f->Alignment() : taLeftJustify;
}

bool TCustomDBEditGx::TState::AcceptsChar(TKeyChar Key) {
  TField* f = FFieldLink->FirstField();
  // With no field bound, every character is accepted.
  return !f || f->IsValidChar(Key);
}

// An array has no text form and gives an empty string. So does any value VarToStr throws on, so a
// bad value does not make the setters that use this throw here.
std::string TCustomDBEditGx::TState::VariantText(const Variant& Value) {
  if (VarIsArray(Value)) return {};
  try {
    return VarToStr(Value);
  } catch (const Exception&) {
    return {};
  }
}

void TCustomDBEditGx::TState::LinkDataChanged(TObject*) {
  FieldDataChanged();
  RefreshButtonStates();
}

void TCustomDBEditGx::TState::LinkActiveChanged(TObject*) {
  ClearFieldMaxLength();
  RefreshButtonStates();
}

static bool IsStringField(const TField* f) { return f->DataType() == ftString || f->DataType() == ftWideString; }

// Shows the bound field, the independent value, or nothing. While focused with a modifiable field,
// the field's Text goes through the masked setter; otherwise DisplayText is stored raw. Memo
// fields use AsString both ways. Example: at run time, a string field of size 30 with MaxLength 0
// sets MaxLength to 30.
void TCustomDBEditGx::TState::FieldDataChanged() {
  if (TField* f = FFieldLink->FirstField()) {
    // Repaints when the field's alignment differs from the stored explicit alignment.
    if (f->Alignment() != FAlignment) G.Invalidate();
    // Calls the base SetEditMask directly, so the field's mask is not marked as assigned and a
    // later field can replace it.
    if (!FAssignedProps.Contains(apEditMask)) G.TCustomMaskEdit::SetEditMask(f->EditMask());
    if (!G.ComponentState().Contains(csDesigning) && IsStringField(f) && G.MaxLength() == 0) G.SetMaxLength(f->Size());
    bool memo = f->DataType() == ftMemo || f->DataType() == ftWideMemo;
    if (FHasFocus && FFieldLink->CanModifyField()) StoreText(memo ? f->AsString() : f->Text());
    else StoreEditText(memo ? f->AsString() : f->DisplayText());
  } else if (IsDataIndependent()) {
    if (!FAssignedProps.Contains(apEditMask)) G.TCustomMaskEdit::SetEditMask("");
    StoreEditText(VariantText(FFieldLink->IndependentValue()));
  } else {
    if (!FAssignedProps.Contains(apEditMask)) G.TCustomMaskEdit::SetEditMask("");
    StoreEditText("");
  }
  // The read-only state follows the new field. Modified is cleared because this text came from the
  // data, not from typing.
  UpdateReadOnlyState();
  G.SetModified(false);
}

void TCustomDBEditGx::TState::StoreEditText(const std::string& Text) {
  // Raised while the text is set, so the resulting EN_CHANGE is not counted as typing in
  // CN_COMMAND. AtScopeExit lowers it even if the setter throws.
  FStoringText = true;
  auto done = AtScopeExit([this] { FStoringText = false; });
  G.SetEditText(Text);
}

void TCustomDBEditGx::TState::ClearFieldMaxLength() {
  // Only a MaxLength equal to the bound string field's size is treated as copied from the field.
  // Example: field size 30 with MaxLength 30 becomes 0, while MaxLength 20 stays.
  if (G.MaxLength() <= 0) return;
  TDataSet* ds = G.DataSource() ? G.DataSource()->DataSet() : nullptr;
  if (!ds) return;
  TField* f = ds->FindField(G.DataField());
  if (f && IsStringField(f) && f->Size() == G.MaxLength()) G.SetMaxLength(0);
}

void TCustomDBEditGx::TState::StoreText(const std::string& Text) {
  FStoringText = true;
  auto done = AtScopeExit([this] { FStoringText = false; });
  G.TCustomMaskEdit::SetText(Text);
}

void TCustomDBEditGx::TState::StoreValue(const Variant& Value) { StoreText(VariantText(Value)); }

void TCustomDBEditGx::TState::PostTextToLink() {
  // An independent link receives the raw edit text; a bound link receives the masked Text.
  FFieldLink->AssignText(IsDataIndependent() ? G.EditText() : G.GetText());
}

void TCustomDBEditGx::TState::CommitEdit() {
  // The mask is validated only while focused. The OnUpdateData handler may set Handled to write
  // the value itself. FPostingData tells WriteThrough, if the handler sets Text, to store the
  // value without committing again.
  if (FHasFocus) G.ValidateEdit();
  bool handled = false;
  if (FOnUpdateData) {
    FPostingData = true;
    auto done = AtScopeExit([this] { FPostingData = false; });
    FOnUpdateData(&G, handled);
  }
  if (!handled) PostTextToLink();
  // After posting, Modified is cleared. While the recent list is active and the edit is showing,
  // the text is added to its entries.
  G.SetModified(false);
  if (FMRUList->Active() && G.Showing()) FMRUList->AddRecent(G.GetText());
}

// At design time only an independent edit accepts a value from code. A bound dataset is put into
// edit mode before the store.
void TCustomDBEditGx::TState::WriteThrough(const std::function<void()>& Store) {
  if (G.ComponentState().Contains(csDesigning) && !IsDataIndependent()) return;
  if (!IsDataIndependent())
    if (TDataSet* ds = G.DataSource() ? G.DataSource()->DataSet() : nullptr) ds->Edit();
  Store();
  // Inside the update handler of a running CommitEdit, storing is enough, because that commit
  // posts the value.
  if (FPostingData) return;
  // A commit that fails shows the field's value again.
  bool committed = false;
  // If CommitEdit throws, ResetLink runs before the exception leaves. Clearing committed is
  // skipped, so the field's value comes back.
  auto reset = AtScopeExit([&] {
    if (!committed) FFieldLink->ResetLink();
  });
  CommitEdit();
  committed = true;
}

void TCustomDBEditGx::SetText(const std::string& Value) {
  P->WriteThrough([&] { P->StoreText(Value); });
}

void TCustomDBEditGx::TState::ApplyValue(const Variant& Value) {
  WriteThrough([&] { StoreValue(Value); });
}

// Backs the Text property's Stored flag.
bool TCustomDBEditGx::TextStored() const { return P->IsDataIndependent() && !GetText().empty(); }

void TCustomDBEditGx::Change() {
  // The link is marked modified before Modified and the base Change run, so whatever they trigger
  // sees the link already modified.
  P->FFieldLink->MarkModified();
  SetModified(true);
  TCustomMaskEdit::Change();
}

// Typing may change the text only when the link can start editing.
bool TCustomDBEditGx::EditCanModify() { return P->FFieldLink->StartEdit(); }

void TCustomDBEditGx::Reset() {
  P->FFieldLink->ResetLink();
  SelectAll();
}

void TCustomDBEditGx::SetOnUpdateData(const TUpdateDataEventGx& Value) {
  P->FOnUpdateData = Value;
  P->UpdateReadOnlyState();
}

void TCustomDBEditGx::TState::UpdateReadOnlyState() {
  if (!FFieldLink) return;
  // Read-only when the property says so, or when the field cannot be modified and no update
  // handler exists to take the text. Example: an unmodifiable field with OnUpdateData set and
  // ReadOnly off stays writable. In place, the holder can still veto an otherwise writable edit.
  bool ro = FReadOnlyProp || (!FFieldLink->CanModifyField() && !FOnUpdateData);
  if (!ro && FInPlace && FHolderInterface) ro = !FHolderInterface->CanEditorModify(&G);
  SetPlatformReadOnly(ro);
}

void TCustomDBEditGx::SetReadOnly(bool Value) {
  P->FReadOnlyProp = Value;
  P->UpdateReadOnlyState();
}

TAlignment TCustomDBEditGx::Alignment() const {
  // An explicit alignment wins; otherwise the bound field's alignment is used.
  return P->FAssignedProps.Contains(apAlignment) ? P->FAlignment : P->FieldAlignment();
}

void TCustomDBEditGx::SetAlignment(TAlignment Value) {
  // The first call always records the value, even one equal to the field's, so from then on the
  // field's alignment is no longer followed.
  if (P->FAssignedProps.Contains(apAlignment) && P->FAlignment == Value) return;
  P->FAlignment = Value;
  P->FAssignedProps.Include(apAlignment);
  // With word wrap on, the alignment change recreates the window; otherwise a repaint is enough.
  if (P->FWordWrap) RecreateWnd();
  else Invalidate();
}

void TCustomDBEditGx::SetEditMask(const std::string& Value) {
  // Repeating an already assigned mask does nothing.
  if (P->FAssignedProps.Contains(apEditMask) && Value == EditMask()) return;
  // While an independent edit is loading, its text is saved and restored around the mask change,
  // so the loaded text survives it.
  bool keep = ComponentState().Contains(csLoading) && P->IsDataIndependent();
  std::string kept = keep ? GetText() : std::string();
  TCustomMaskEdit::SetEditMask(Value);
  P->FAssignedProps.Include(apEditMask);
  if (keep) P->StoreText(kept);
  // Afterwards an independent edit posts its text to the link, and a bound edit reloads the field
  // with the new mask.
  if (P->IsDataIndependent()) P->PostTextToLink();
  else P->LinkDataChanged(this);
}

void TCustomDBEditGx::SetFlat(bool Value) {
  if (Value == P->FFlat) return;
  P->FFlat = Value;
  // Flat and word wrap take effect when the window is made, so changing either recreates it.
  RecreateWnd();
}

void TCustomDBEditGx::SetWordWrap(bool Value) {
  if (Value == P->FWordWrap) return;
  P->FWordWrap = Value;
  RecreateWnd();
}

void TCustomDBEditGx::SetPasswordChar(const std::string& Value) {
  if (Value == PasswordChar()) return;
  TCustomMaskEdit::SetPasswordChar(Value);
  // The password character also needs a new window.
  RecreateWnd();
}

void TCustomDBEditGx::SetAlwaysShowBorder(bool Value) {
  if (Value == P->FAlwaysShowBorder) return;
  P->FAlwaysShowBorder = Value;
  // Only the border's lit state depends on this, so BorderActive is enough and no new window is
  // made.
  P->BorderActive();
}

void TCustomDBEditGx::SetAutoSize(bool Value) {
  if (Value == AutoSize()) return;
  TCustomMaskEdit::SetAutoSize(Value);
  // The fixed height is refit after the base AutoSize changes.
  P->UpdateFixedHeight();
}

bool TCustomDBEditGx::UseRightToLeftAlignment() const {
  // The reading direction follows the bound field; with no field bound it gets a null field.
  return FieldUsesRightToLeftAlignment(this, P->FFieldLink->FirstField());
}

// Actions reach the edit only: the field link knows no action classes of its own.
bool TCustomDBEditGx::ExecuteAction(TObject* Action) { return TCustomMaskEdit::ExecuteAction(Action); }

bool TCustomDBEditGx::UpdateAction(TObject* Action) { return TCustomMaskEdit::UpdateAction(Action); }
