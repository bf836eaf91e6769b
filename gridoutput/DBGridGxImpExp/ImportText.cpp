// Reading tab-separated text.
#include "gridoutput/DBGridGxImpExp/ImportText.h"

#include "grid/DBGridGx.h"
#include "grid/DBGridGx/ColumnsCellValues.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"

// Clears all reading state an earlier import left on this object (state, buffer, push-back, held
// byte, unclosed-quote flag and the All answer) before the base import runs.
void TDBGridGxImportAsText::ReadFromStream(TStream* Stream, bool ImportAll) {
  FIgnoreAll = false;
  FState = stEnd;
  FBufPos = FBufLen = 0;
  FPushBack.clear();
  FPushPos = 0;
  FHasHeld = false;
  FNoClosingQuote = false;
  TDBGridGxImport::ReadFromStream(Stream, ImportAll);
}

// Bytes come first from the one byte ReadQuoted held back, then from the push-back of an unclosed
// quote, then from the buffer. The buffer is refilled from the stream only when empty, and a read
// of zero or fewer bytes is the end of input.
bool TDBGridGxImportAsText::NextByte(char& Byte) {
  if (FHasHeld) {
    FHasHeld = false;
    Byte = FHeld;
    return true;
  }
  if (FPushPos < FPushBack.size()) {
    Byte = FPushBack[FPushPos++];
    return true;
  }
  if (FBufPos == FBufLen) {
    const std::int64_t n = Stream()->Read(FBuffer, sizeof FBuffer);
    FBufPos = 0;
    FBufLen = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (FBufLen == 0) return false;
  }
  Byte = FBuffer[FBufPos++];
  return true;
}

// Reads the next byte into FByte and classifies it: a tab ends a cell, LF ends a row, anything
// else is data, and the end of input sets stEnd and EndOfData. For a, tab, b, CR, LF the states
// are stData, stCellEnd, stData, stRowEnd.
void TDBGridGxImportAsText::CheckState() {
  if (!NextByte(FByte)) {
    FState = stEnd;
    SetEndOfData(true);
    return;
  }
  switch (FByte) {
    case '\t': FState = stCellEnd; break;
    case '\n': FState = stRowEnd; break;
    case '\r': {
      char next;
      // CR counts only as the first half of CR LF; a lone CR, even as the last byte of input,
      // raises the format error.
      if (!NextByte(next) || next != '\n')
        throw Exception(std::string("TDBGridGxImportAsText.CheckState: ") + STextFormatError);
      FState = stRowEnd;
      break;
    }
    default: FState = stData; break;
  }
}

// Called with the opening quote already in FByte. A doubled quote gives one quote, and the first
// single quote closes the value, with the byte after it held for NextByte. For "a""b" followed by
// a tab, Text gets a"b and the tab is held.
bool TDBGridGxImportAsText::ReadQuoted(std::string& Text) {
  std::string raw;
  char b;
  while (NextByte(b)) {
    raw.push_back(b);
    if (b != '"') {
      Text.push_back(b);
      continue;
    }
    char after;
    if (!NextByte(after)) return true;
    if (after == '"') {
      raw.push_back(after);
      Text.push_back('"');
      continue;
    }
    FHeld = after;
    FHasHeld = true;
    return true;
  }
  // No closing quote: the bytes are read again as plain text.
  FPushBack = std::move(raw);
  FPushPos = 0;
  // For the rest of this import a leading quote is plain text, so the pushed-back bytes are not
  // taken for a quoted value again.
  FNoClosingQuote = true;
  return false;
}

std::string TDBGridGxImportAsText::NextToken() {
  std::string token;
  // Plain bytes straight from the buffer, up to the next separator (none while bytes read
  // ahead wait to be read again).
  auto plainRun = [&] {
    if (FHasHeld || FPushPos < FPushBack.size()) return;
    std::size_t stop = FBufPos;
    while (stop < FBufLen && FBuffer[stop] != '\t' && FBuffer[stop] != '\r' && FBuffer[stop] != '\n') ++stop;
    // Copies the whole run in one append; the run stops at the buffer's end, and the next
    // CheckState refills the buffer.
    token.append(FBuffer + FBufPos, stop - FBufPos);
    FBufPos = stop;
  };
  if (FByte == '"' && !FNoClosingQuote) {
    // Without a closing quote the token starts again as the lone quote, and the bytes after it
    // come back from the push-back as plain data.
    if (!ReadQuoted(token)) token = "\"";
  } else {
    token.push_back(FByte);
    plainRun();
  }
  // Data bytes after a closing quote join the token too: "ab"cd gives abcd.
  CheckState();
  while (FState == stData) {
    token.push_back(FByte);
    plainRun();
    CheckState();
  }
  // After a tab the next byte is read at once, so FState tells what the next cell starts with;
  // stCellEnd means that cell is empty.
  if (FState == stCellEnd) CheckState();
  return token;
}

// Only reads the first byte so ReadRow finds FState set; no header line is skipped.
void TDBGridGxImportAsText::ReadPrefix() { CheckState(); }

// Hands the n-th source cell to the n-th import column. Cells beyond the columns are read and
// dropped, and columns beyond the cells are left as they are. For a, tab, tab, b, LF the cells are
// a, empty and b.
void TDBGridGxImportAsText::ReadRow(TColumnsGxList* Columns) {
  if (FState == stEnd) return;
  const int count = Columns->Count();
  int position = 0;
  if (FState == stData) {
    FToken = NextToken();
    if (count > 0) ReadCell(Columns->ColumnAt(0));
    position = 1;
  }
  while (FState == stData || FState == stCellEnd) {
    if (FState == stCellEnd) {
      FToken.clear();
      CheckState();
    } else {
      FToken = NextToken();
    }
    if (position < count) ReadCell(Columns->ColumnAt(position));
    ++position;
  }
  // The first byte of the next row, or the end again.
  CheckState();
}

// A lookup column is matched by its looked-up text, a key pick-list column by its pick list, and
// any other column gets the token through SetText; every write goes through WriteImportedCell.
void TDBGridGxImportAsText::ReadCell(TColumnGx* Column) {
  if (!Column) return;
  TField* shown = Column->Field();
  if (shown && shown->FieldKind() == fkLookup) {
    // A lookup without key fields has nothing to set, so the cell is skipped without a question.
    if (shown->KeyFields().empty()) return;
    WriteImportedCell(Column, [&](TField*) { return WriteLookupText(shown, FToken); });
    return;
  }
  if (Column->CellKind() == CellKindKeyPickList) {
    WriteImportedCell(Column, [&](TField* Field) {
      TStrings* pick = Column->PickList();
      TStrings* keys = Column->KeyList();
      for (int i = 0; i < pick->Count(); ++i)
        if (AnsiSameText(pick->Strings(i), FToken)) {
          // A match at index i (any letter case) sets the field from key-list item i, or to empty
          // text when the key list is shorter.
          Field->SetText(i < keys->Count() ? cell_values_detail::FirstKeyListItem(keys->Strings(i)) : std::string());
          return true;
        }
      // An empty cell clears the key; any other text must be one of the list's.
      if (!FToken.empty()) throw Exception("'" + FToken + "' 不在列表中");
      Field->Clear();
      return true;
    });
    return;
  }
  WriteImportedCell(Column, [&](TField* Field) {
    Field->SetText(FToken);
    return true;
  });
}
