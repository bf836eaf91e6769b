#pragma once
// Opening the snippet file for the main window. The file opens for reading only when
// nothing can be written to it, so that the table shows it cannot be changed; a file
// whose snippet table or columns are missing is refused with a message that names the
// file. Messages and captions here are the program's own.
#include "platform/data/ADODB.h"

#include <string>

class TForm;
class TDataSet;

struct TSnippetFile {
  std::string Path;
  // Why the file cannot be changed, empty when it can.
  std::string ReadOnlyCause;
  // What was left undone when the table opened, said once; empty when nothing was.
  std::string Notice;
};

// Opens Connection (its connection string set) and Table on it: the connection for reading
// only when the file cannot be written, the table after checking that the file has it
// with a column for every field the table declares. Raises EDatabaseError naming the file
// when it cannot be opened.
TSnippetFile OpenSnippetFile(TADOConnection* Connection, TADOTable* Table);

// Says what the window should know of the file: its caption names a file that cannot be
// changed, and a notice is shown in a message box.
void ShowSnippetFile(TForm* Window, const TSnippetFile& File);

// The text to show for an error the data layer raised about Table (it names the table's
// component): the snippet file at Path is named instead, as the messages above name it, so
// a file another program holds locked says which file. While Opening, every error is the
// file's (a damaged file fails reading its rows) and names it. Other messages, and those
// that name the file already, come back unchanged.
std::string SnippetFileErrorText(const std::string& Path, const TDataSet* Table, const std::string& Message,
                                 bool Opening = false);
