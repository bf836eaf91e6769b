// The commands of the grid's options menu: printing and the column dialog (registered by
// the output layer), the layout store and the filter row.
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/LayoutRegistry.h"
#include "grid/DBGridGx/OutputCommands.h"

namespace {
TDBGridGxOutputCommands& RegisteredOutputCommands() {
  static TDBGridGxOutputCommands commands;
  return commands;
}
// The command the print unit registered; without it the menu item cannot do its work.
using TOutputCommand = void (*)(TDBGridGx*);
TOutputCommand RegisteredCommand(TOutputCommand Command) {
  if (!Command) throw EInvalidOperation("The grid's print commands are not installed: call StartPrnDbggxUnit() at start-up");
  return Command;
}
}  // namespace

void RegisterDBGridGxOutputCommands(const TDBGridGxOutputCommands& Commands) {
  RegisteredOutputCommands() = Commands;
}
const TDBGridGxOutputCommands& DBGridGxOutputCommands() { return RegisteredOutputCommands(); }

// Prints this grid, the one whose menu was used, wherever the focus is.
void TCustomDBGridGx::TState::MenuPrintClick(TObject*) {
  auto* Grid = dynamic_cast<TDBGridGx*>(&G);
  if (Grid) RegisteredCommand(RegisteredOutputCommands().Print)(Grid);
}

void TCustomDBGridGx::TState::MenuRestoreLayoutClick(TObject*) { RestoreGridLayout(&G, ""); }

void TCustomDBGridGx::TState::MenuSaveLayoutClick(TObject*) { SaveGridLayout(&G, ""); }

// The column set-up dialog for this grid; grids of other classes (the lookup grid) get
// none rather than an invalid cast.
void TCustomDBGridGx::TState::ShowColumnDialog(TObject*) {
  auto* Grid = dynamic_cast<TDBGridGx*>(&G);
  if (Grid) RegisteredCommand(RegisteredOutputCommands().ColumnDialog)(Grid);
}

void TCustomDBGridGx::TState::MenuFilterRowClick(TObject*) { FSTFilter->SetVisible(!FSTFilter->Visible()); }
