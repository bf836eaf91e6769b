#pragma once
// A small program of the grid library's kind, as a developer writes one: the start-up
// calls in order (any one of them can be left out), a main form read from its stored
// description with a grid (no cell editing) over a client dataset of three rows, and the
// finish calls.
#include <string>
#include <vector>

#include "grid/DBGridGx.h"
#include "gridoutput/DBGridGxImpExp.h"
#include "gridoutput/PrnDbggx.h"
#include "platform/controls/Forms.h"
#include "platform/data/DBClient.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "resources/artwork/Artwork.h"

namespace grid_program {

struct TStartCall {
  const char* Name;
  void (*Start)();
};

// The calls a program makes before its first form, in this order.
inline const std::vector<TStartCall>& StartCalls() {
  static const std::vector<TStartCall> Calls{
      {"RegisterArtwork", &RegisterArtwork},
      {"RegisterStandardClasses", &RegisterStandardClasses},
      {"RegisterDataClasses", &RegisterDataClasses},
      {"StartDBGridGxImpExpUnit", &StartDBGridGxImpExpUnit},
      {"StartPrnDbggxUnit", &StartPrnDbggxUnit},
      {"StartDBGridGxUnit", &StartDBGridGxUnit},
  };
  return Calls;
}

// Runs the start-up calls but Omitted; an error of one of them ends the start.
inline void StartProgram(const std::string& Omitted) {
  for (const TStartCall& Call : StartCalls())
    if (Omitted != Call.Name) Call.Start();
}

// The finish calls, after the forms are gone (each ends only what its start began).
inline void FinishProgram() {
  FinishDBGridGxImpExpUnit();
  FinishPrnDbggxUnit();
  FinishDBGridGxUnit();
}

class TGridProgramForm : public TForm {
  VANTREL_CLASS(TGridProgramForm, TForm)
public:
  explicit TGridProgramForm(TComponent* AOwner) : TForm(AOwner) {}

  TDBGridGx* DBGridGx1 = nullptr;
  TDataSource* DataSource1 = nullptr;
  TClientDataSet* Table1 = nullptr;

  // Three snippets "one", "two", "three".
  void FormCreate(TObject*) {
    Table1->FieldDefs().Add("Snippet", ftString, 20);
    Table1->CreateDataSet();
    for (const char* Text : {"one", "two", "three"}) {
      Table1->Append();
      Table1->Fields()[0]->SetAsString(Text);
      Table1->Post();
    }
    Table1->First();
  }

  static void Publish(TClassBuilder<TGridProgramForm>& b) {
    b.Field("DBGridGx1", &TGridProgramForm::DBGridGx1);
    b.Field("DataSource1", &TGridProgramForm::DataSource1);
    b.Field("Table1", &TGridProgramForm::Table1);
    b.Method("FormCreate", &TGridProgramForm::FormCreate);
  }
};

inline void RegisterGridProgramForm() {
  RegisterFormDescription("TGridProgramForm", R"(object GridProgramForm: TGridProgramForm
  Left = 40
  Top = 40
  Width = 420
  Height = 300
  Caption = 'Grid program'
  OnCreate = FormCreate
  object DBGridGx1: TDBGridGx
    Left = 0
    Top = 0
    Width = 400
    Height = 260
    DataSource = DataSource1
    Options = [dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs]
    EditActions = [geaCopyGx, geaSelectAllGx]
  end
  object DataSource1: TDataSource
    DataSet = Table1
  end
  object Table1: TClientDataSet
  end
end
)");
}

}  // namespace grid_program
