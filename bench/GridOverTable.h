#pragma once
// A form with the data grid over a table of a benchmark's SQLite file through an ADO
// table: as it is made (nothing opened), or opened at the height that shows a number of data
// rows, its grid focused.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/GridUnit.h"
#include "grid/DBGridGx.h"
#include "platform/controls/Forms.h"
#include "platform/data/ADODB.h"
#include "platform/data/DataSource.h"

namespace bench_grid {

// The grid over table Name of the file at Path, closed.
struct TGridOnTable {
  std::unique_ptr<TForm> Form;
  TADOTable* Table = nullptr;
  TDBGridGx* Grid = nullptr;

  TGridOnTable(const std::string& Path, const std::string& Name) : Form(std::make_unique<TForm>(nullptr)) {
    Form->SetBounds(0, 0, 640, 900);
    auto* Conn = new TADOConnection(Form.get());
    Conn->SetLoginPrompt(false);
    Conn->SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Path);
    Table = new TADOTable(Form.get());
    Table->SetConnection(Conn);
    Table->SetTableName(Name);
    auto* Source = new TDataSource(Form.get());
    Source->SetDataSet(Table);
    Grid = new TDBGridGx(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetDataSource(Source);
  }
};

// The lowest height of the grid over table "TSet" of the file at Path that shows Rows data
// rows, found once per process on a grid of its own: a user's form opens at its size, so the
// grids a benchmark times are sized once, not searched for.
inline int GridHeightShowing(const std::string& Path, int Rows) {
  static std::map<std::pair<std::string, int>, int> Found;
  const auto Key = std::make_pair(Path, Rows);
  if (const auto It = Found.find(Key); It != Found.end()) return It->second;
  static GridUnit Unit;
  TGridOnTable Probe(Path, "TSet");
  Probe.Table->Open();
  Probe.Form->Show();
  int Low = 50, High = 2000;
  while (Low < High) {
    const int Mid = (Low + High) / 2;
    Probe.Grid->SetBounds(0, 0, 600, Mid);
    if (Probe.Grid->VisibleDataRowCount() >= Rows) High = Mid;
    else Low = Mid + 1;
  }
  return Found[Key] = Low;
}

// The grid over the snippet table "TSet", opened and showing Rows data rows.
struct TGridOverTable : TGridOnTable {
  TGridOverTable(const std::string& Path, int Rows) : TGridOnTable(Path, "TSet") {
    const int Height = GridHeightShowing(Path, Rows);
    Table->Open();
    Grid->SetBounds(0, 0, 600, Height);
    Form->Show();
    if (Grid->VisibleDataRowCount() != Rows)
      throw std::runtime_error("the grid shows " + std::to_string(Grid->VisibleDataRowCount()) + " rows, not " +
                               std::to_string(Rows));
    Grid->SetFocus();
  }
};

}  // namespace bench_grid
