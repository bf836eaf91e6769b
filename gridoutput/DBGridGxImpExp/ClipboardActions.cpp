// The grid's clipboard actions: copy the selection in every form, paste the interchange
// form or text, cut, and delete or clear what is selected.
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "grid/DBGridGx.h"
#include "grid/DBGridGx/ColumnsCellValues.h"
#include "gridoutput/DBGridGxImpExp/Export.h"
#include "gridoutput/DBGridGxImpExp/ExportRtf.h"
#include "gridoutput/DBGridGxImpExp/ExportText.h"
#include "gridoutput/DBGridGxImpExp/GlobalMemoryStream.h"
#include "gridoutput/DBGridGxImpExp/ImportText.h"
#include "gridoutput/DBGridGxImpExp/SelectionColumns.h"
#include "gridoutput/DBGridGxImpExp/Unit.h"
#include "gridoutput/DBGridGxImpExp/VCLDBIF.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Forms.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/desktop/WinKernel.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Utf8.h"

namespace {

// Sets Block under Format; the clipboard owns the block once it is set, and it is freed
// when it cannot be set.
void PutBlockOnClipboard(win::UINT Format, win::HGLOBAL Block) {
  bool Owned = false;
  auto Free = AtScopeExit([&] {
    if (!Owned) win::GlobalFree(Block);
  });
  TClipboard* Board = Clipboard();
  Board->Open();
  auto Close = AtScopeExit([Board] { Board->Close(); });
  Board->SetAsHandle(Format, Block);
  Owned = true;
}

// The bytes of the clipboard's block of Format (text: up to its first zero byte); empty
// when there is none.
std::string ClipboardBytes(win::UINT Format) {
  win::HANDLE Block = Clipboard()->GetAsHandle(Format);
  if (!Block) return {};
  const char* Memory = static_cast<const char*>(win::GlobalLock(Block));
  if (!Memory) return {};
  std::size_t Size = win::GlobalSize(Block);
  if (Format == win::CF_TEXT) Size = strnlen(Memory, Size);
  std::string Bytes(Memory, Size);
  win::GlobalUnlock(Block);
  return Bytes;
}

// The selection in ExportClass's form, written straight into a global block and followed
// by ZeroBytes zero bytes.
win::HGLOBAL ExportedBlock(TDBGridGxExportClass ExportClass, TCustomDBGridGx* Grid, bool All, std::size_t ZeroBytes) {
  TGlobalMemoryStream Out;
  ExportGridToStream(ExportClass, Grid, &Out, All);
  return Out.Release(ZeroBytes);
}

// Text as UTF-16 in a global block, zero-ended.
win::HGLOBAL WideTextBlock(std::string_view Text) {
  TGlobalMemoryStream Out;
  char16_t Units[8192];
  std::size_t Count = 0;
  auto Flush = [&] {
    Out.WriteBuffer(Units, static_cast<std::int64_t>(Count * sizeof(char16_t)));
    Count = 0;
  };
  for (std::size_t I = 0; I < Text.size();) {
    if (static_cast<unsigned char>(Text[I]) < 0x80) {
      Units[Count++] = static_cast<char16_t>(Text[I++]);
      if (Count == std::size(Units)) Flush();
      continue;
    }
    // A run of other bytes holds whole sequences (and broken ones) only: no sequence
    // takes an ASCII byte.
    std::size_t End = I;
    while (End < Text.size() && static_cast<unsigned char>(Text[End]) >= 0x80) ++End;
    Flush();
    const std::u16string Wide = Utf8ToUtf16(Text.substr(I, End - I));
    Out.WriteBuffer(Wide.data(), static_cast<std::int64_t>(Wide.size() * sizeof(char16_t)));
    I = End;
  }
  Flush();
  return Out.Release(sizeof(char16_t));
}

// Asks Question when the grid wants deletes confirmed; whether to go on.
bool ConfirmSelectionDelete(TCustomDBGridGx* Grid, const char* Question) {
  if (!Grid->Options().Contains(dgConfirmDelete)) return true;
  return Application->MessageBox(Question, "Confirm", win::MB_OKCANCEL | win::MB_ICONQUESTION) != win::IDCANCEL;
}

// Clears the cells of the current record under Columns that may be changed (a lookup
// column clears its key fields).
void ClearSelectedCells(TColumnsGxList& Columns) {
  for (int I = 0; I < Columns.Count(); ++I) {
    TColumnGx* Column = Columns.ColumnAt(I);
    if (!Column->CheckEditable(false)) continue;
    TField* Field = Column->Field();
    std::vector<TField*> Targets{Field};
    if (Field->Lookup()) Targets = cell_values_detail::KeyFieldsOf(Field);
    for (TField* Target : Targets) {
      TDataSet* DataSet = Target->DataSet();
      if (!DataSet->CanModify()) continue;
      DataSet->Edit();
      if (DataSet->State() == dsEdit || DataSet->State() == dsInsert) Target->Clear();
    }
  }
}

}  // namespace

void CopyGridSelection(TCustomDBGridGx* Grid, bool All) {
  TDataSet* DataSet = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
  TClipboard* Board = Clipboard();
  Board->Open();
  auto Close = AtScopeExit([Board] { Board->Close(); });
  if (DataSet) DataSet->DisableControls();
  auto Enable = AtScopeExit([DataSet] {
    if (DataSet) DataSet->EnableControls();
  });
  {
    const win::HGLOBAL Text = ExportedBlock(TDBGridGxExportAsText::StaticClass(), Grid, All, 1);
    win::HGLOBAL Wide = nullptr;
    {
      auto FreeText = AtScopeExit([&] {
        if (!Wide) win::GlobalFree(Text);
      });
      const char* Bytes = static_cast<const char*>(win::GlobalLock(Text));
      auto Unlock = AtScopeExit([Text] { win::GlobalUnlock(Text); });
      Wide = WideTextBlock(std::string_view(Bytes, win::GlobalSize(Text) - 1));
    }
    auto FreeWide = AtScopeExit([&] {
      if (Wide) win::GlobalFree(Wide);
    });
    PutBlockOnClipboard(win::CF_TEXT, Text);
    PutBlockOnClipboard(win::CF_UNICODETEXT, std::exchange(Wide, nullptr));
  }
  PutBlockOnClipboard(ClipFormatCsv(), ExportedBlock(TDBGridGxExportAsCSV::StaticClass(), Grid, All, 1));
  PutBlockOnClipboard(ClipFormatRtf(), ExportedBlock(TDBGridGxExportAsRTF::StaticClass(), Grid, All, 1));
  PutBlockOnClipboard(ClipFormatVCLDBIF(), ExportedBlock(TDBGridGxExportAsVCLDBIF::StaticClass(), Grid, All, 0));
}

void PasteIntoGrid(TCustomDBGridGx* Grid, bool All) {
  TClipboard* Board = Clipboard();
  Board->Open();
  auto Close = AtScopeExit([Board] { Board->Close(); });
  if (Board->HasFormat(ClipFormatVCLDBIF())) {
    TStringStream In(ClipboardBytes(ClipFormatVCLDBIF()));
    ImportGridFromStream(TDBGridGxImportAsVCLDBIF::StaticClass(), Grid, &In, All);
  } else if (Board->HasFormat(win::CF_TEXT)) {
    TStringStream In(ClipboardBytes(win::CF_TEXT));
    ImportGridFromStream(TDBGridGxImportAsText::StaticClass(), Grid, &In, All);
  }
}

void CutGridSelection(TCustomDBGridGx* Grid, bool All) {
  CopyGridSelection(Grid, All);
  DeleteGridSelection(Grid, All);
}

void DeleteGridSelection(TCustomDBGridGx* Grid, bool All) {
  TDBGridGxSelection* Selection = Grid->GridSelection();
  const TDBGridGxSelectionType Kind = All ? gstAll : Selection->Kind();
  TDataSet* DataSet = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
  if (Kind == gstNon || !DataSet) return;
  const char* Question = nullptr;
  switch (Kind) {
    case gstRecordBookmarks:
      Question = Selection->Rows()->Count() <= 1 ? "Delete record?" : "Delete all selected records?";
      break;
    case gstRectangle:
    case gstColumns:
      Question = "清除选择的单元?";
      break;
    default:
      Question = "Delete all records?";
      break;
  }
  if (!ConfirmSelectionDelete(Grid, Question)) return;
  Grid->SaveViewPosition();
  DataSet->DisableControls();
  auto Enable = AtScopeExit([DataSet] { DataSet->EnableControls(); });
  switch (Kind) {
    case gstRecordBookmarks: {
      TBookmarkListGx* Rows = Selection->Rows();
      std::vector<std::string> Marks;
      for (int I = 0; I < Rows->Count(); ++I) Marks.push_back(Rows->BookmarkAt(I));
      for (const std::string& Mark : Marks) {
        if (!DataSet->BookmarkValid(Mark)) continue;
        DataSet->GotoBookmark(Mark);
        DataSet->Delete();
      }
      Selection->Reset();
      break;
    }
    case gstRectangle: {
      TDBGridGxSelectionRect* Rect = Selection->Rect();
      TColumnsGxList Columns;
      VisibleColumnsBetween(Grid, Rect->GetStartColumn(), Rect->GetEndColumn(), Columns);
      const std::string Last = Rect->GetBottomRow();
      DataSet->GotoBookmark(Rect->GetStartRow());
      while (true) {
        ClearSelectedCells(Columns);
        if (DataSet->CompareBookmarks(DataSet->Bookmark(), Last) == 0) break;
        DataSet->Next();
        if (DataSet->Eof()) break;
      }
      Grid->RestoreViewPosition();
      break;
    }
    case gstColumns:
      for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) ClearSelectedCells(*Selection->Columns());
      Grid->RestoreViewPosition();
      break;
    default:
      // Stops when a delete leaves the count as it was (a dataset that refuses it).
      DataSet->First();
      while (!DataSet->Eof()) {
        const int Before = DataSet->RecordCount();
        DataSet->Delete();
        if (DataSet->RecordCount() >= Before) break;
      }
      Selection->Reset();  // the records it named are gone
      break;
  }
}
