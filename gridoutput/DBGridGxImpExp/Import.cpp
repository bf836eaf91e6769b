// The import driver: target records and columns, inserting and appending, and the
// guarded cell write with its question.
#include "gridoutput/DBGridGxImpExp/Import.h"

#include <memory>

#include "grid/DBGridGx.h"
#include "gridoutput/DBGridGxImpExp/SelectionColumns.h"
#include "platform/controls/Forms.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

void TDBGridGxImport::ReadRow(TColumnsGxList* Columns) {
  for (int i = 0; i < Columns->Count(); ++i) ReadCell(Columns->ColumnAt(i));
}

void TDBGridGxImport::ReadFromFile(const std::string& FileName, bool ImportAll) {
  // fmShareDenyWrite lets others read the file but not write to it while it is imported.
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  ReadFromStream(&file, ImportAll);
}

namespace {
// Runs a step that may post the record being written (a post, a move to another record):
// a write the dataset refuses is cancelled before its error goes on, so the dataset is
// browsing again and what follows (an export, the next edit) does not meet it again.
template <class F>
void PostingStep(TDataSet* DataSet, F Step) {
  // Cancel runs only when Step raises; the error still goes on to the caller.
  auto cancel = AtScopeFailure([DataSet] { DataSet->Cancel(); });
  Step();
}
}  // namespace

void TDBGridGxImport::ReadFromStream(TStream* Stream, bool ImportAll) {
  FStream = Stream;
  FEof = false;
  FSourceRow = 0;
  FSkippedRows.clear();
  TCustomDBGridGx* grid = FDBGrid;
  TDataSet* dataSet = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
  // With no dataset, the method returns before reading anything, the trailer included.
  if (!dataSet) return;
  TDBGridGxSelection* selection = grid->GridSelection();
  if (ImportAll) {
    selection->Reset();
    dataSet->First();
    // Importing everything starts at the first record and the first shown column.
    if (grid->ShownColumns()->Count() > 0) grid->SelectDataColumn(grid->ShownColumns()->ColumnAt(0)->Index());
  }
  // At the end of the dataset, an empty one included, the rows read are appended rather than
  // inserted.
  FAppendMode = dataSet->Eof();
  bool inserting = dataSet->State() == dsInsert;
  // The view is saved only when not already inserting; the restore below checks the same flag.
  if (!inserting) grid->SaveViewPosition();
  dataSet->DisableControls();
  // The rows' writes share one unit of work of the engine; what was written stays.
  dataSet->BeginWriteBatch();
  auto next = [dataSet] { PostingStep(dataSet, [dataSet] { dataSet->Next(); }); };
  TColumnsGxList own;
  {
    // Runs on every exit, a raised error included. FImpCols stops pointing at the local list, the
    // batch ends, the view returns, and the controls are enabled last even if those steps raise.
    auto restore = AtScopeExit([&] {
      FImpCols = nullptr;
      auto enable = AtScopeExit([&] { dataSet->EnableControls(); });
      dataSet->EndWriteBatch();
      if (!inserting) PostingStep(dataSet, [grid] { grid->RestoreViewPosition(); });
    });
    switch (selection->Kind()) {
      case gstNon: {
        VisibleColumnsBetween(grid, grid->CurrentDataColumn(), grid->Columns()->Count() - 1, own);
        FImpCols = &own;
        ReadPrefix();
        if (inserting) {
          InsertImportedRows();
          break;
        }
        grid->RestoreViewPosition();
        // An empty dataset has no record to overwrite: its rows are all appended.
        if (!dataSet->IsEmpty()) {
          // Each record from the saved position to the last is overwritten by one source row;
          // next() posts it while moving on.
          do {
            if (FEof) break;
            ReadSourceRow(FImpCols);
            next();
          } while (!dataSet->Eof());
        }
        // Source rows left after the last record are appended, but only when the grid allows
        // appending.
        if (!FEof && grid->AllowedOperations().Contains(alopAppendGx)) {
          inserting = true;
          FAppendMode = true;
          InsertImportedRows();
        }
        break;
      }
      case gstRecordBookmarks: {
        FImpCols = grid->ShownColumns();
        ReadPrefix();
        if (inserting) {
          InsertImportedRows();
          break;
        }
        TBookmarkListGx* rows = selection->Rows();
        // Selected rows are overwritten in the bookmark list's order, one source row each, until
        // the source ends.
        for (int i = 0; i < rows->Count() && !FEof; ++i) {
          PostingStep(dataSet, [&] { dataSet->GotoBookmark(rows->BookmarkAt(i)); });
          ReadSourceRow(FImpCols);
        }
        break;
      }
      case gstRectangle: {
        VisibleColumnsBetween(grid, selection->Rect()->GetStartColumn(), selection->Rect()->GetEndColumn(), own);
        FImpCols = &own;
        ReadPrefix();
        if (inserting) {
          InsertImportedRows();
          break;
        }
        const std::string last = selection->Rect()->GetBottomRow();
        dataSet->GotoBookmark(selection->Rect()->GetStartRow());
        while (!FEof) {
          ReadSourceRow(FImpCols);
          // The bottom row is compared after it has been read, so it is the last record
          // overwritten.
          if (dataSet->CompareBookmarks(dataSet->Bookmark(), last) == 0) break;
          next();
          if (dataSet->Eof()) break;
        }
        break;
      }
      case gstColumns:
      case gstAll: {
        FImpCols = selection->Kind() == gstColumns ? static_cast<TColumnsGxList*>(selection->Columns())
                                                   : grid->ShownColumns();
        ReadPrefix();
        if (inserting) {
          InsertImportedRows();
          break;
        }
        for (dataSet->First(); !dataSet->Eof() && !FEof; next()) ReadSourceRow(FImpCols);
        break;
      }
    }
  }
  ReadTrailer();
  ReportSkippedRows();
}

void TDBGridGxImport::ReadSourceRow(TColumnsGxList* Columns) {
  // FSourceRow numbers the source rows from 1, as the skipped-row message shows them.
  ++FSourceRow;
  FRowWritten = false;
  ReadRow(Columns);
}

void TDBGridGxImport::InsertImportedRows() {
  TDataSet* dataSet = FDBGrid->DataSource()->DataSet();
  while (!FEof) {
    if (FAppendMode) dataSet->Append();
    else dataSet->Insert();
    {
      // A row left half-read (the user stopped the import) or refused adds no record.
      auto drop = AtScopeFailure([dataSet] { dataSet->Cancel(); });
      ReadSourceRow(FImpCols);
      if (!FRowWritten) {
        // Nothing of the row could be written: an empty record would stand in its place.
        dataSet->Cancel();
        FSkippedRows.push_back(FSourceRow);
        continue;
      }
      dataSet->Post();
    }
    // An insert lands before the current record; moving past the posted record puts the next
    // insert after it, keeping the source order.
    if (!FAppendMode) dataSet->Next();
  }
}

void TDBGridGxImport::WriteImportedCell(TColumnGx* Column, const std::function<bool(TField* Field)>& Convert) {
  if (!Column || !Column->CheckEditable(false)) return;
  TField* field = Column->Field();
  if (!field) return;
  if (field->FieldKind() == fkLookup) {
    const std::string& keys = field->KeyFields();
    // A lookup field is written through its first key field: of "CustNo;Kind" only "CustNo" is
    // used, trimmed.
    field = field->DataSet()->FieldByName(Trim(keys.substr(0, keys.find(';'))));
  }
  TDataSet* dataSet = field->DataSet();
  if (!dataSet->CanModify()) return;
  dataSet->Edit();
  // When Edit leaves the dataset in neither edit nor insert state, the cell is skipped.
  if (dataSet->State() != dsEdit && dataSet->State() != dsInsert) return;
  try {
    // FRowWritten is set only when Convert reports a write; InsertImportedRows drops a row that
    // has none.
    if (Convert(field)) FRowWritten = true;
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& E) {
    if (!FIgnoreAll) AskAboutError(E.Message());
  }
}

bool TDBGridGxImport::WriteLookupText(TField* Lookup, const std::string& Text) {
  TDataSet* list = Lookup->LookupDataSet();
  if (!list) return false;
  TLocateOptions options;
  options.Include(loCaseInsensitive);
  // The text is matched case-insensitively against the lookup's result field; the matching key
  // values are then copied into the key fields.
  if (!list->Locate(Lookup->LookupResultField(), Variant(Text), options)) return false;
  Lookup->DataSet()->SetFieldValues(Lookup->KeyFields(), list->FieldValues(Lookup->LookupKeyFields()));
  return true;
}

void TDBGridGxImport::ReportSkippedRows() {
  if (FSkippedRows.empty()) return;
  Application->MessageBox(SkippedRowsMessage(FSkippedRows), "Import", win::MB_OK | win::MB_ICONINFORMATION);
}

std::string SkippedRowsMessage(const std::vector<int>& Rows) {
  std::string list;
  for (std::size_t i = 0; i < Rows.size();) {
    std::size_t j = i;
    while (j + 1 < Rows.size() && Rows[j + 1] == Rows[j] + 1) ++j;
    if (!list.empty()) list += ", ";
    list += std::to_string(Rows[i]);
    // Runs of consecutive numbers are shortened: rows 2, 3, 4 and 7 give "2-4, 7".
    if (j > i) list += "-" + std::to_string(Rows[j]);
    i = j + 1;
  }
  // One row takes the singular wording; two rows still read "Rows 2-3".
  if (Rows.size() == 1) return "Row " + list + " was not imported: none of its cells could be written.";
  return "Rows " + list + " were not imported: none of their cells could be written.";
}

void TDBGridGxImport::AskAboutError(const std::string& Message) {
  const std::string text = std::string(SImportCellError) + "\n" + Message + "\n\n" + SImportIgnoreError;
  switch (Application->MessageBox(text, "Error", win::MB_YESNOALL | win::MB_ICONERROR)) {
    // No stops the import through Abort; All ignores every later error; Yes goes on with the next
    // cell.
    case win::IDNO: Abort();
    case win::IDALL: FIgnoreAll = true; break;
    default: break;
  }
}

void ImportGridFromStream(TDBGridGxImportClass ImportClass, TCustomDBGridGx* Grid, TStream* Stream, bool All) {
  // The importer is freed when this returns, also when the import raises.
  std::unique_ptr<TDBGridGxImport> importer(static_cast<TDBGridGxImport*>(CreateObject(ImportClass)));
  importer->SetGrid(Grid);
  importer->ReadFromStream(Stream, All);
}
