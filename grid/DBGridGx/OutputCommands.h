#pragma once
// The options menu's print and column commands live in the output unit above the grid,
// which registers them here when it starts. Until then those menu items raise an error
// naming that start.
class TCustomDBGridGx;
class TDBGridGx;

struct TDBGridGxOutputCommands {
  // Prints Grid through its preview, with a print component the grid owns and keeps, so
  // the preview's set-up command can still reach its settings.
  void (*Print)(TDBGridGx* Grid) = nullptr;
  // Shows the column set-up dialog for Grid.
  void (*ColumnDialog)(TDBGridGx* Grid) = nullptr;
};

// Installs the commands (empty ones remove them).
void RegisterDBGridGxOutputCommands(const TDBGridGxOutputCommands& Commands);
const TDBGridGxOutputCommands& DBGridGxOutputCommands();
