/*
 * Opens the snippet file's connection and table. The connection is reopened read-only when the
 * database reports a write problem, and the table's data fields are checked against the file's
 * columns before the table opens. ShowSnippetFile turns the result into a caption and a warning
 * box, and SnippetFileErrorText rewrites data-layer messages so that they name the file.
 */
#include "app/SnippetFile.h"

#include "platform/controls/Forms.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

// The file has the table, with a column for every data field the table declares.
void CheckSnippetTable(TSQLiteDatabase* Db, TADOTable* Table) {
  const std::string& path = Db->Path();
  const std::vector<std::string> columns = Db->TableColumns(Table->TableName());
  // An empty column list means the file has no such table.
  if (columns.empty())
    throw EDatabaseError("The snippet file '" + path + "' has no table " + Table->TableName() + ".");
  for (int i = 0; i < Table->Fields().Count(); ++i) {
    const TField* field = Table->Fields().Fields(i);
    // Only data fields are checked, because calculated and lookup fields have no column; names are
    // compared without regard to case.
    if (field->FieldKind() != fkData) continue;
    if (std::none_of(columns.begin(), columns.end(),
                     [&](const std::string& c) { return AnsiSameText(c, field->FieldName()); }))
      throw EDatabaseError("The snippet file '" + path + "' has no column '" + field->FieldName() +
                           "' in its table " + Table->TableName() + ".");
  }
}

}  // namespace

TSnippetFile OpenSnippetFile(TADOConnection* Connection, TADOTable* Table) {
  TSnippetFile out;
  Connection->Open();
  out.Path = Connection->Database()->Path();
  out.ReadOnlyCause = Connection->Database()->WriteProblem();
  // A connection that is already read-only stays open as it is; any other one is closed and opened
  // again in cmRead mode.
  if (!out.ReadOnlyCause.empty() && !Connection->Database()->ReadOnly()) {
    // Opened for reading only, the table tells its controls that it cannot be changed.
    Connection->Close();
    Connection->SetMode(cmRead);
    Connection->Open();
  }
  // The check runs before Table->Open, so a missing table or column fails with a message that
  // names the file.
  CheckSnippetTable(Connection->Database(), Table);
  Table->Open();
  if (!Table->SchemaNotice().empty())
    out.Notice = "The snippet file '" + out.Path +
                 "' is opened as it is, so a text that looks like a number (such as 007) may be stored as that "
                 "number.\n" +
                 Table->SchemaNotice();
  return out;
}

void ShowSnippetFile(TForm* Window, const TSnippetFile& File) {
  if (!File.ReadOnlyCause.empty())
    Window->SetCaption(Window->Caption() + " - read-only: " + File.Path + " (" + File.ReadOnlyCause + ")");
  if (!File.Notice.empty()) Application->MessageBox(File.Notice, Application->Title(), win::MB_OK | win::MB_ICONWARNING);
}

std::string SnippetFileErrorText(const std::string& Path, const TDataSet* Table, const std::string& Message,
                                 bool Opening) {
  // A message that already quotes the file comes back unchanged, so wrapping it again adds
  // nothing.
  if (Message.find("'" + Path + "'") != std::string::npos) return Message;
  const std::string prefix = Table && !Table->Name().empty() ? Table->Name() + ": " : std::string();
  // With Table named ADOTable1, "ADOTable1: locked" loses its prefix and becomes "The snippet file
  // '…' could not be read or changed: locked"; a message without the prefix is rewritten only
  // while Opening.
  const bool tables = !prefix.empty() && Message.compare(0, prefix.size(), prefix) == 0;
  if (!tables && !Opening) return Message;
  return "The snippet file '" + Path + "' could not be read or changed: " +
         (tables ? Message.substr(prefix.size()) : Message);
}
