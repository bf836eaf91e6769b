/*
 * Drives the column dialog over FEntries, a list kept index for index with the check-list items:
 * ListColumns fills both from the grid's columns, and AllBtn appends the data set's other fields
 * as entries without a column. Selecting an item loads its caption into the edit and leaving the
 * edit stores it back; checking or typing enables OK and Apply. Apply walks the items by position,
 * sets visibility and captions on columns still in the grid and adds a column for each checked
 * field that has none. OK applies what is pending and may store the layout.
 */
#include "gridoutput/SetColumnForm.h"

#include "grid/DBGridGx/LayoutRegistry.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Resources.h"
#include "resources/forms/FormDescriptions.h"

#include <utility>

void TFrmSetColumn::Publish(TClassBuilder<TFrmSetColumn>& b) {
  b.Field("CheckListBox1", &TFrmSetColumn::CheckListBox1);
  b.Field("AllBtn", &TFrmSetColumn::AllBtn);
  b.Field("Edit1", &TFrmSetColumn::Edit1);
  b.Field("OkBtn", &TFrmSetColumn::OkBtn);
  b.Field("CancelBtn", &TFrmSetColumn::CancelBtn);
  b.Field("ApplyBtn", &TFrmSetColumn::ApplyBtn);
  b.Field("CheckBox1", &TFrmSetColumn::CheckBox1);
  b.Method("FormCreate", &TFrmSetColumn::FormCreate);
  b.Method("FormShow", &TFrmSetColumn::FormShow);
  b.Method("CheckListBox1Click", &TFrmSetColumn::CheckListBox1Click);
  b.Method("Edit1Exit", &TFrmSetColumn::Edit1Exit);
  b.Method("CheckListBox1ClickCheck", &TFrmSetColumn::CheckListBox1ClickCheck);
  b.Method("Edit1Change", &TFrmSetColumn::Edit1Change);
  b.Method("ApplyBtnClick", &TFrmSetColumn::ApplyBtnClick);
  b.Method("OkBtnClick", &TFrmSetColumn::OkBtnClick);
  b.Method("CancelBtnClick", &TFrmSetColumn::CancelBtnClick);
  b.Method("AllBtnClick", &TFrmSetColumn::AllBtnClick);
}

TFrmSetColumn::TFrmSetColumn(TComponent* AOwner) : TForm(AOwner) { RegisterFormDescriptions(); }

void RegisterSetColumnFormClass() { RegisterClasses({TFrmSetColumn::StaticClass()}); }

void TFrmSetColumn::FormCreate(TObject*) {
  const std::pair<TBitBtn*, const char*> Glyphs[] = {
      {OkBtn, "BTNOKGX"}, {CancelBtn, "BTNCANCELGX"}, {ApplyBtn, "BTNAPPLYGX"}};
  for (const auto& [Button, Name] : Glyphs)
    if (FindResource("BITMAP", Name)) Button->Glyph()->LoadFromResourceName(nullptr, Name);
}

void TFrmSetColumn::ListColumns() {
  FEntries.clear();
  CheckListBox1->Items()->Clear();
  for (int I = 0; I < TargetGrid->Columns()->Count(); ++I) {
    TColumnGx* Column = TargetGrid->Columns()->ColumnAt(I);
    FEntries.push_back({Column, true, Column->Title()->Caption()});
    CheckListBox1->Items()->Add(Column->FieldName());
    CheckListBox1->SetChecked(I, Column->Visible());
  }
}

// "自动存盘" starts checked when the grid's layout was stored before.
void TFrmSetColumn::FormShow(TObject*) {
  if (!TargetGrid) return;
  CheckBox1->SetChecked(GridLayoutExists(TargetGrid, ""));
  ListColumns();
}

void TFrmSetColumn::CheckListBox1Click(TObject*) {
  const int I = CheckListBox1->ItemIndex();
  if (I < 0 || I >= int(FEntries.size()) || !FEntries[I].HasCaption) return;
  Edit1->SetTextProp(FEntries[I].Caption);
  // Cleared so that Edit1Exit writes back only text the user typed afterwards.
  Edit1->SetModified(false);
}

void TFrmSetColumn::Edit1Exit(TObject*) {
  const int I = CheckListBox1->ItemIndex();
  if (!Edit1->Modified() || I < 0 || I >= int(FEntries.size()) || !FEntries[I].HasCaption) return;
  FEntries[I].Caption = Edit1->TextProp();
  Edit1->SetModified(false);
}

void TFrmSetColumn::CheckListBox1ClickCheck(TObject*) {
  OkBtn->SetEnabled(true);
  ApplyBtn->SetEnabled(true);
}

void TFrmSetColumn::Edit1Change(TObject* Sender) { CheckListBox1ClickCheck(Sender); }

// Each item acts on the column it was listed for, by position, so two columns on one
// field or columns without a field keep apart.
void TFrmSetColumn::ApplyBtnClick(TObject*) {
  if (!TargetGrid) return;
  // Commits a caption still in the edit before anything is applied.
  Edit1Exit(Edit1);
  const bool AnySelected = CheckListBox1->ItemIndex() >= 0;
  TDBGridColumnsGx* Columns = TargetGrid->Columns();
  for (int I = 0; I < CheckListBox1->Items()->Count() && I < int(FEntries.size()); ++I) {
    Entry& E = FEntries[I];
    const bool Checked = CheckListBox1->Checked(I);
    bool Present = false;
    // The entry's column is used only while it is still among the grid's columns.
    for (int C = 0; C < Columns->Count(); ++C) Present = Present || Columns->ColumnAt(C) == E.Column;
    if (E.Column && Present) {
      E.Column->SetVisible(Checked);
      // Captions are written only when some item is selected.
      if (AnySelected && E.HasCaption) E.Column->Title()->SetCaption(E.Caption);
    } else if (Checked) {
      const std::string Field = CheckListBox1->Items()->Strings(I);
      TColumnGx* Column = Columns->AddColumn();
      Column->SetFieldName(Field);
      Column->Title()->SetCaption(Field);
      Column->Title()->SetAlignment(taCenter);
      Column->SetVisible(true);
      // Remembered so a second Apply changes this column instead of adding another. Example: field
      // B listed by AllBtn, checked and applied, becomes a visible column B titled B, centred.
      E.Column = Column;
    }
  }
  ApplyBtn->SetEnabled(false);
}

// A layout that cannot be stored keeps the dialog open with the store's error.
void TFrmSetColumn::OkBtnClick(TObject* Sender) {
  // Apply runs only if changes are pending, since Apply disables its button when done.
  if (ApplyBtn->Enabled()) ApplyBtnClick(Sender);
  if (TargetGrid && CheckBox1->Checked()) SaveGridLayout(TargetGrid, "");
  SetModalResult(mrOk);
}

void TFrmSetColumn::CancelBtnClick(TObject*) { SetModalResult(mrCancel); }

void TFrmSetColumn::AllBtnClick(TObject*) {
  if (!TargetGrid) return;
  if (!AllBtn->Down()) {
    // Released, the button rebuilds the list from the grid, dropping field items that were not
    // applied.
    ListColumns();
    return;
  }
  // The listed columns keep their items but no editable captions while all fields show.
  for (Entry& E : FEntries) E.HasCaption = false;
  TDataSet* Data = TargetGrid->DataSource() ? TargetGrid->DataSource()->DataSet() : nullptr;
  if (!Data || !Data->Active()) return;
  for (int F = 0; F < Data->FieldCount(); ++F) {
    const std::string Name = Data->Fields()[F]->FullName();
    // Fields already listed by name are skipped, so a column's field is not listed twice.
    if (CheckListBox1->Items()->IndexOf(Name) >= 0) continue;
    CheckListBox1->Items()->Add(Name);
    FEntries.push_back({nullptr, true, Name});
  }
}
