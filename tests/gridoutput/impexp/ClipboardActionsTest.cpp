// The grid's clipboard actions: the forms a copy leaves, what a paste reads, and the
// questions and effects of cut and delete for each selection kind.
#include "tests/support/ImpExpFixture.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/controls/Clipbrd.h"
#include "platform/desktop/WinKernel.h"
#include "platform/rtl/ScopeExit.h"

namespace {

namespace hl = win::headless;
using Table = std::vector<std::vector<std::string>>;

// The raw bytes of the clipboard's block of Format.
std::string Block(win::UINT Format) {
  // Reads GlobalSize bytes, the whole block, so a zero terminator and any slack bytes show in the
  // result; an absent format gives an empty string.
  Clipboard()->Open();
  win::HANDLE H = Clipboard()->GetAsHandle(Format);
  std::string Out;
  if (H) {
    Out.assign(static_cast<const char*>(win::GlobalLock(H)), win::GlobalSize(H));
    win::GlobalUnlock(H);
  }
  Clipboard()->Close();
  return Out;
}
void SetBlock(win::UINT Format, const std::string& Bytes) {
  // Hands a new moveable block to the clipboard; callers open the clipboard around this call.
  win::HGLOBAL H = win::GlobalAlloc(win::GMEM_MOVEABLE, Bytes.size());
  std::memcpy(win::GlobalLock(H), Bytes.data(), Bytes.size());
  win::GlobalUnlock(H);
  Clipboard()->SetAsHandle(Format, H);
}

// A client dataset that silently keeps every record it is asked to delete.
class KeepingDataSet : public TClientDataSet {
public:
  using TClientDataSet::TClientDataSet;

protected:
  // Deletes nothing, so the record count never drops; the delete-all test needs a dataset like
  // this.
  void InternalDelete() override {}
};

class ClipboardActionsTest : public ImpExpTest {
protected:
  void SetUp() override {
    // Each test starts with an empty clipboard.
    Clipboard()->Open();
    Clipboard()->Clear();
    Clipboard()->Close();
  }
  Table FourRecords() {
    TextGrid(3, {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}, {"a4", "b4", "c4"}});
    return Records();
  }
  TDBGridGxImpExpUnitUse Output;
};

TEST_F(ClipboardActionsTest, CopyLeavesEveryFormSideBySide) {
  TextGrid(3, {{"a1", "b1", "c1"}, {"a2", "中文", "c2"}, {"a3", "b3", "c3"}});
  // Columns A and B of the first two records; every form carries the column titles as its first
  // line.
  SelectRect(0, 0, 1, 1);
  CopyGridSelection(Grid, false);
  // The text block keeps its terminating zero, with tabs between values and CR LF between lines.
  EXPECT_EQ(Block(win::CF_TEXT), std::string("A\tB\r\na1\tb1\r\na2\t中文") + '\0');
  // The CSV form quotes each value and separates the values with semicolons.
  EXPECT_EQ(Block(ClipFormatCsv()), std::string("\"A\";\"B\"\r\n\"a1\";\"b1\"\r\n\"a2\";\"中文\"") + '\0');
  EXPECT_EQ(hl::ClipboardText(), "A\tB\r\na1\tb1\r\na2\t中文");
  const std::string Unicode = Block(win::CF_UNICODETEXT);
  EXPECT_EQ(Unicode.substr(Unicode.size() - 6), std::string("\x2D\x4E\x87\x65\0\0", 6)) << "UTF-16, zero-ended";
  // The interchange and RTF blocks equal what the matching exporters give for the same selection,
  // the RTF block with a zero added.
  EXPECT_EQ(Block(ClipFormatVCLDBIF()), Export(TDBGridGxExportAsVCLDBIF::StaticClass()));
  EXPECT_EQ(Block(ClipFormatRtf()), Export(TDBGridGxExportAsRTF::StaticClass()) + '\0');
  // Nothing is left of what the clipboard held before.
  Clipboard()->SetAsText("old");
  SelectRows({2});
  CopyGridSelection(Grid, false);
  EXPECT_EQ(hl::ClipboardText(), "A\tB\tC\r\na3\tb3\tc3");
}

// Another program takes the clipboard while the copy is being made: the copy fails, and
// the blocks it made are freed, not left behind.
TEST_F(ClipboardActionsTest, ACopyThatCannotSetItsBlocksFreesThem) {
  TextGrid(2, {{"a1", "b1"}, {"a2", "b2"}});
  Grid->GridSelection()->SelectAll();
  bool Taken = false;
  // The first cell-parameter query during the copy closes the clipboard and lets another program
  // hold it; std::exchange makes every later query do nothing.
  Grid->SetOnGetCellParams([&](TObject*, TColumnGx*, TFont*, TColor&, TGridDrawState) {
    if (std::exchange(Taken, true)) return;
    Clipboard()->Close();
    hl::HoldClipboardElsewhere(true);
  });
  // Releases the hold when the test ends, even after a failed assertion.
  auto Release = AtScopeExit([] { hl::HoldClipboardElsewhere(false); });
  // Moveable blocks are numbered in the order they are made: every one made between the
  // two marks must be gone again.
  const win::HGLOBAL Before = win::GlobalAlloc(win::GMEM_MOVEABLE, 1);
  EXPECT_THROW(CopyGridSelection(Grid, false), EClipboardException);
  const win::HGLOBAL After = win::GlobalAlloc(win::GMEM_MOVEABLE, 1);
  ASSERT_TRUE(Taken);
  // Every handle value strictly between the two marks, in steps of 0x10, must fail to lock,
  // showing its block was freed.
  for (auto H = reinterpret_cast<std::uintptr_t>(Before) + 0x10; H < reinterpret_cast<std::uintptr_t>(After);
       H += 0x10) {
    const auto Block = reinterpret_cast<win::HGLOBAL>(H);
    EXPECT_EQ(win::GlobalLock(Block), nullptr) << "a block the copy made is left alive";
    win::GlobalUnlock(Block);
  }
  // A gap wider than one step means at least one block was made, so the loop above checked
  // something.
  EXPECT_GT(reinterpret_cast<std::uintptr_t>(After) - reinterpret_cast<std::uintptr_t>(Before), 0x10u)
      << "the copy made its first block before it failed";
  win::GlobalFree(Before);
  win::GlobalFree(After);
}

TEST_F(ClipboardActionsTest, CopyThenPasteRoundTripsEveryValue) {
  // A tab inside a value, Chinese text and two nulls must all come back through copy and then
  // paste into an empty grid with the same fields.
  MakeGrid({{"Code", ftInteger}, {"Name", ftString}, {"Rate", ftFloat}},
           {{"1", "one\ttab", "2.5"}, {std::nullopt, "中文", std::nullopt}});
  const Table Before = Records();
  Grid->GridSelection()->SelectAll();
  CopyGridSelection(Grid, false);
  MakeGrid({{"Code", ftInteger}, {"Name", ftString}, {"Rate", ftFloat}}, {});
  PasteIntoGrid(Grid, false);
  EXPECT_EQ(Records(), Before);
}

TEST_F(ClipboardActionsTest, PasteTakesTheInterchangeFormOverTextAndTextUpToItsZero) {
  TextGrid(2, {{"x", "y"}});
  Grid->GridSelection()->SelectAll();
  const std::string Interchange = Export(TDBGridGxExportAsVCLDBIF::StaticClass());
  TextGrid(2, {});
  Clipboard()->Open();
  Clipboard()->SetAsText("text\tonly");
  // Both forms are present, and the paste must take the interchange block's x, y over the text.
  SetBlock(ClipFormatVCLDBIF(), Interchange);
  Clipboard()->Close();
  PasteIntoGrid(Grid, false);
  EXPECT_EQ(Records(), (Table{{"x", "y"}}));

  TextGrid(2, {});
  hl::SetClipboardTextElsewhere("p\tq\nr\ts\n");  // LF lines from another program
  PasteIntoGrid(Grid, false);
  EXPECT_EQ(Records(), (Table{{"p", "q"}, {"r", "s"}}));

  TextGrid(2, {});
  Clipboard()->Open();
  Clipboard()->Clear();
  // Fifteen bytes with a zero after m, tab, n: the paste reads up to that zero and ignores the
  // bytes after it.
  SetBlock(win::CF_TEXT, std::string("m\tn\0slack\tbytes", 15));
  Clipboard()->Close();
  PasteIntoGrid(Grid, false);
  EXPECT_EQ(Records(), (Table{{"m", "n"}}));
}

TEST_F(ClipboardActionsTest, EveryDeleteKindAsksItsQuestionAndCancelStops) {
  struct Case {
    const char* Question;
    std::function<void(ClipboardActionsTest&)> Select;
    Table Done;
  };
  const Table Start{{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}, {"a4", "b4", "c4"}};
  const std::string N = "<null>";
  // Rows selected out of order, {3, 0, 2}, still delete exactly those three; a rectangle or a
  // column selection sets its cells to null instead of removing rows.
  const Case Cases[] = {
      {"Delete record?", [](ClipboardActionsTest& t) { t.SelectRows({1}); }, {Start[0], Start[2], Start[3]}},
      {"Delete all selected records?", [](ClipboardActionsTest& t) { t.SelectRows({3, 0, 2}); }, {Start[1]}},
      {"清除选择的单元?", [](ClipboardActionsTest& t) { t.SelectRect(1, 1, 2, 2); },
       {Start[0], {"a2", N, N}, {"a3", N, N}, Start[3]}},
      {"清除选择的单元?", [](ClipboardActionsTest& t) { t.SelectColumns({0}); },
       {{N, "b1", "c1"}, {N, "b2", "c2"}, {N, "b3", "c3"}, {N, "b4", "c4"}}},
      {"Delete all records?", [](ClipboardActionsTest& t) { t.Grid->GridSelection()->SelectAll(); }, {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Question);
    // Each case runs twice from four fresh records: Cancel must leave Start unchanged, and OK must
    // give the case's Done table.
    for (const int Answer : {win::IDCANCEL, win::IDOK}) {
      FourRecords();
      Grid->SetOptions(Grid->Options() + dgConfirmDelete);
      C.Select(*this);
      const std::size_t Asked = hl::MessageBoxes().size();
      hl::QueueMessageBoxAnswer(Answer);
      DeleteGridSelection(Grid, false);
      ASSERT_EQ(hl::MessageBoxes().size(), Asked + 1);
      EXPECT_EQ(hl::MessageBoxes().back().Text, C.Question);
      // If the delete leaves the record being edited, it is posted before the records are read.
      if (Data->State() != dsBrowse) Data->Post();
      EXPECT_EQ(Records(), Answer == win::IDOK ? C.Done : Start);
    }
  }
  // Without dgConfirmDelete nothing is asked.
  FourRecords();
  Grid->SetOptions(Grid->Options() - dgConfirmDelete);
  Grid->GridSelection()->SelectAll();
  const std::size_t Asked = hl::MessageBoxes().size();
  DeleteGridSelection(Grid, false);
  EXPECT_EQ(hl::MessageBoxes().size(), Asked);
  EXPECT_EQ(Records(), Table{});
}

TEST_F(ClipboardActionsTest, ClearingLeavesReadOnlyCellsAndTheShownRows) {
  FourRecords();
  // Column C is read-only, so clearing columns B and C of all four records sets only B to null.
  Grid->Columns()->ColumnAt(2)->SetReadOnly(true);
  GoTo(2);
  SelectRect(1, 0, 2, 3);
  // GoTo(2) is repeated after selecting so that the third record, a3, is current when the delete
  // runs.
  GoTo(2);
  DeleteGridSelection(Grid, false);
  if (Data->State() != dsBrowse) Data->Post();
  EXPECT_EQ(Data->FieldByName("A")->AsString(), "a3") << "the current record stays";
  for (const auto& Row : Records()) {
    EXPECT_EQ(Row[1], "<null>");
    EXPECT_NE(Row[2], "<null>");
  }
}

TEST_F(ClipboardActionsTest, DeletingAllStopsWhenADeleteRemovesNothing) {
  auto* Keeping = new KeepingDataSet(Form.get());
  Keeping->FieldDefs().Add("A", ftString, 10);
  Keeping->CreateDataSet();
  for (const char* V : {"x", "y"}) {
    Keeping->Append();
    Keeping->Fields()[0]->SetAsString(V);
    Keeping->Post();
  }
  GridOn(Keeping);
  Grid->GridSelection()->SelectAll();
  DeleteGridSelection(Grid, false);  // returns instead of spinning
  // Both records remain, since KeepingDataSet never removes one.
  EXPECT_EQ(Keeping->RecordCount(), 2);
}

TEST_F(ClipboardActionsTest, CutCopiesThenDeletesAndTheKeysReachTheActions) {
  FourRecords();
  Form->Show();
  Grid->SetFocus();
  Grid->SetEditActions({geaCutGx, geaCopyGx, geaPasteGx, geaDeleteGx, geaSelectAllGx});
  Grid->SetOptions(Grid->Options() - dgConfirmDelete);
  SelectRows({0});
  hl::PressKeys(win::MOD_CONTROL, 'X');
  // Ctrl+X copied the a1 row with the titles, then deleted it.
  EXPECT_EQ(hl::ClipboardText(), "A\tB\tC\r\na1\tb1\tc1");
  EXPECT_EQ(Records().size(), 3u);
  Data->Last();
  hl::PressKeys(win::MOD_CONTROL, 'A');
  EXPECT_EQ(Grid->GridSelection()->Kind(), gstAll);
  hl::PressKeys(win::MOD_CONTROL, win::VK_DELETE);
  EXPECT_EQ(Records(), Table{});
  // The clipboard still holds the cut row, so Ctrl+V into the emptied grid brings back a1 alone.
  hl::PressKeys(win::MOD_CONTROL, 'V');
  EXPECT_EQ(Records(), (Table{{"a1", "b1", "c1"}}));
}

}  // namespace
