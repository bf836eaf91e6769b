// A program of its own on the grid library: a window with a grid over the table "items" of
// an SQLite file, with its filter row and the grid's menu, on the X display.
//   items-grid FILE
#include "grid/DBGridGx.h"
#include "gridoutput/DBGridGxImpExp.h"
#include "gridoutput/PrnDbggx.h"
#include "platform/controls/Forms.h"
#include "platform/data/ADODB.h"
#include "platform/data/DataSource.h"
#include "platform/desktop/Headless.h"
#include "platform/x11/X11Backend.h"
#include "resources/artwork/Artwork.h"

#include <cstdio>
#include <string>

namespace {

std::string DatabasePath;

class TItemsForm : public TForm {
  VANTREL_CLASS(TItemsForm, TForm)
public:
  explicit TItemsForm(TComponent* AOwner) : TForm(AOwner) {}

  TDBGridGx* Grid = nullptr;
  TDataSource* Source = nullptr;
  TADOConnection* Connection = nullptr;
  TADOQuery* Items = nullptr;

  void FormCreate(TObject*) {
    // The Jet provider is what opens an SQLite file; "Data Source" names it.
    Connection->SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + DatabasePath);
    Items->Open();
  }

  static void Publish(TClassBuilder<TItemsForm>& b) {
    b.Field("Grid", &TItemsForm::Grid);
    b.Field("Source", &TItemsForm::Source);
    b.Field("Connection", &TItemsForm::Connection);
    b.Field("Items", &TItemsForm::Items);
    b.Method("FormCreate", &TItemsForm::FormCreate);
  }
};

// The form as a stored description; the filter row fills in the line "/*FILTER*/".
const char* ItemsFormText = R"(object ItemsForm: TItemsForm
  Left = 80
  Top = 80
  Width = 480
  Height = 320
  Caption = 'Items'
  OnCreate = FormCreate
  object Grid: TDBGridGx
    Align = alClient
    DataSource = Source
    Options = [dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit]
    OptionsGx = [dghFixed3D, dghHighlightFocus, dghClearSelection, dghAutoSortMarking]
    EditActions = [geaCopyGx, geaPasteGx, geaSelectAllGx]
    STFilter.Visible = True
  end
  object Source: TDataSource
    DataSet = Items
  end
  object Connection: TADOConnection
    LoginPrompt = False
  end
  object Items: TADOQuery
    Connection = Connection
    SQL.Strings = (
      'SELECT id, name, qty FROM items'
      'WHERE'
      '/*FILTER*/ 1=1')
  end
end
)";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: items-grid FILE\n", stderr);
    return 2;
  }
  DatabasePath = argv[1];
  win::SetProgramArguments(argc, argv);
  win::headless::UseRealClock(true);
  if (!win::x11::InstallX11Backend()) {
    std::fputs("items-grid: no X display\n", stderr);
    return 1;
  }
  RegisterArtwork();
  StartDBGridGxImpExpUnit();
  StartPrnDbggxUnit();
  StartDBGridGxUnit();
  RegisterClasses({TItemsForm::StaticClass()});
  RegisterFormDescription("TItemsForm", ItemsFormText);

  TItemsForm* Form = nullptr;
  Application->Initialize();
  Application->SetTitle("Items");
  Application->CreateForm(Form);
  Application->Run();
  win::InstallBackend(nullptr);
  FinishDBGridGxImpExpUnit();
  FinishPrnDbggxUnit();
  FinishDBGridGxUnit();
  return 0;
}
