// Shift+Ctrl+End and Shift+Ctrl+Home on whole-row selections: a dataset that tells the
// bookmarks to its end at once gives the same marks, current record and position as the
// record-by-record walk (forced here by a scroll handler, which the walk must run).
#include "tests/support/GridFixture.h"

#include "grid/DBGridGx/GridDataLink.h"
#include "platform/desktop/Headless.h"

#include <functional>
#include <string>

namespace {

namespace hl = win::headless;

class SelectToEndTest : public GridTest {
public:
  // A focused grid selecting whole rows over records "r0" .. "r9", on the first record;
  // with Walk, the dataset has a scroll handler that counts into Scrolls.
  void Open(bool Walk) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(50, 50, 400, 300);
    TDataSource* Source = NewSource({"A"}, 10, [](int R) { return "r" + std::to_string(R); });
    Data = Source->DataSet();
    Scrolls = 0;
    if (Walk) Data->SetAfterScroll(TDataSetNotifyEvent([this](TDataSet*) { ++Scrolls; }));
    Grid = NewGrid();
    Grid->SetBounds(0, 0, 380, 260);
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgRowSelect, dgMultiSelect});
    Grid->SetDataSource(Source);
    Form->Show();
    Grid->SetFocus();
    Data->First();
  }
  void Go(int Record) {
    Data->First();
    Data->MoveBy(Record);
  }
  void Mark(int Record) {
    Go(Record);
    Grid->BookmarkedRows()->MarkCurrentRow(true);
  }
  static void Press(win::UINT Key, win::UINT Modifiers) { hl::PressKeys(Modifiers, Key); }
  // The marked records in list order, the current one, the dataset's ends and the row.
  std::string Outcome() {
    std::string Text;
    TBookmarkListGx* Rows = Grid->BookmarkedRows();
    const std::string Here = Data->Bookmark();
    const std::string Where = Data->FieldByName("A")->AsString() + (Data->Bof() ? " bof" : "") +
                              (Data->Eof() ? " eof" : "") + " row " + std::to_string(Grid->Row());
    for (int I = 0; I < Rows->Count(); ++I) {
      Data->GotoBookmark(Rows->BookmarkAt(I));
      Text += Data->FieldByName("A")->AsString() + " ";
    }
    Data->GotoBookmark(Here);
    return Text + "| " + Where;
  }

  TDBGridGx* Grid = nullptr;
  TDataSet* Data = nullptr;
  int Scrolls = 0;
};

TEST_F(SelectToEndTest, MarksAndPositionMatchTheWalk) {
  const win::UINT Extend = win::MOD_SHIFT | win::MOD_CONTROL;
  const struct {
    const char* Name;
    std::function<void(SelectToEndTest&)> Steps;
    const char* Marked;
  } Cases[] = {
      {"first to last", [](SelectToEndTest& T) { T.Press(win::VK_END, Extend); },
       "r0 r1 r2 r3 r4 r5 r6 r7 r8 r9 "},
      {"last to first",
       [](SelectToEndTest& T) {
         T.Press(win::VK_END, win::MOD_CONTROL);
         T.Press(win::VK_HOME, Extend);
       },
       "r0 r1 r2 r3 r4 r5 r6 r7 r8 r9 "},
      {"towards the anchor, then past it",
       [](SelectToEndTest& T) {
         T.Go(3);
         for (int I = 0; I < 2; ++I) T.Press(win::VK_DOWN, win::MOD_SHIFT);
         for (int I = 0; I < 4; ++I) T.Press(win::VK_UP, win::MOD_SHIFT);
         T.Press(win::VK_END, Extend);
       },
       "r3 r4 r5 r6 r7 r8 r9 "},
      {"back past the anchor",
       [](SelectToEndTest& T) {
         T.Go(5);
         for (int I = 0; I < 2; ++I) T.Press(win::VK_DOWN, win::MOD_SHIFT);
         T.Press(win::VK_HOME, Extend);
       },
       "r0 r1 r2 r3 r4 r5 "},
      {"a marked anchor unmarks",
       [](SelectToEndTest& T) {
         T.Mark(2);
         T.Mark(8);
         T.Mark(4);
         T.Press(win::VK_END, Extend);
       },
       "r2 "},
      {"joins the marks there are",
       [](SelectToEndTest& T) {
         T.Mark(1);
         T.Mark(8);
         T.Go(3);
         T.Press(win::VK_END, Extend);
       },
       "r1 r3 r4 r5 r6 r7 r8 r9 "},
      {"backwards over marks",
       [](SelectToEndTest& T) {
         T.Mark(0);
         T.Mark(5);
         T.Go(7);
         T.Press(win::VK_HOME, Extend);
       },
       "r0 r1 r2 r3 r4 r5 r6 r7 "},
      {"at the end already",
       [](SelectToEndTest& T) {
         T.Press(win::VK_END, win::MOD_CONTROL);
         T.Press(win::VK_END, Extend);
         T.Press(win::VK_END, Extend);
       },
       "r9 "},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Open(true);
    Case.Steps(*this);
    const std::string Walked = Outcome();
    EXPECT_GT(Scrolls, 0);
    Open(false);
    Case.Steps(*this);
    const std::string Told = Outcome();
    EXPECT_EQ(Told, Walked);
    EXPECT_EQ(Told.substr(0, Told.find('|')), Case.Marked);
    EXPECT_EQ(Grid->GridSelection()->Kind(), gstRecordBookmarks);
  }
}

}  // namespace
