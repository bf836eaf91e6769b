// Ending the program while the snippet table holds an edit or a new row not yet posted:
// "退出" and closing the main window ask whether to save it, and the answer decides.
#include "tests/support/MainWindowFixture.h"

namespace {

namespace fs = std::filesystem;
namespace hl = win::headless;

class UnsavedRowTest : public MainWindowTest {
protected:
  // The main window on two rows, the first row in edit with Typed in the memo.
  TFVantrel* TypedIntoTheFirstRow(const char* Typed = "typed") {
    fs::remove(dir / "data.mdb");
    WriteDatabase("(0, 1, 1, 0, 34, 'first'), (0, 1, 1, 0, 35, 'second')");
    TFVantrel* f = MainWindowTest::TypedIntoTheFirstRow(Typed);
    EXPECT_EQ(f->ADOTable1->State(), dsEdit);
    return f;
  }
  // Whether the program's loop would end now.
  static bool Ends() {
    Application->ProcessMessages();
    const bool ended = Application->Terminated();
    Application->ClearTerminated();
    return ended;
  }
  static void ExpectTheQuestion(std::size_t Before) {
    ASSERT_EQ(hl::MessageBoxes().size(), Before + 1);
    const hl::MessageBoxRecord& Box = hl::MessageBoxes().back();
    EXPECT_EQ(Box.Text, "当前记录尚未保存，是否保存？");
    EXPECT_EQ(Box.Type, win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
    EXPECT_TRUE(Box.Scripted);
  }
  void Close(TFVantrel* f) { f->Free(); FVantrel = nullptr; }
};

struct AnswerCase {
  int Answer;
  bool Ends;
  const char* Stored;  // the first row's text in the file afterwards
};
const AnswerCase Answers[] = {
    {win::IDYES, true, "typed"},
    {win::IDNO, true, "first"},
    {win::IDCANCEL, false, "first"},
};

TEST_F(UnsavedRowTest, ExitAsksAboutAnUnpostedEditAndTheAnswerDecides) {
  for (const AnswerCase& c : Answers) {
    SCOPED_TRACE(c.Answer);
    TFVantrel* f = TypedIntoTheFirstRow();
    const std::size_t Before = hl::MessageBoxes().size();
    hl::QueueMessageBoxAnswer(c.Answer);
    f->N1->Click();  // "退出"
    ExpectTheQuestion(Before);
    EXPECT_EQ(Ends(), c.Ends);
    EXPECT_EQ(Stored("SELECT Content FROM TSet WHERE ID = 1"), c.Stored);
    EXPECT_EQ(Stored("SELECT Content FROM TSet WHERE ID = 2"), "second");
    if (!c.Ends) {
      // Kept running: the edit and its text are still there to post.
      EXPECT_EQ(f->ADOTable1->State(), dsEdit);
      EXPECT_EQ(f->DBMemo1->Text(), "typed");
      f->DBNavigator1->BtnClick(nbPost);
      EXPECT_EQ(Stored("SELECT Content FROM TSet WHERE ID = 1"), "typed");
    }
    Close(f);
  }
}

TEST_F(UnsavedRowTest, WithNothingUnpostedExitAsksNothing) {
  TFVantrel* f = TypedIntoTheFirstRow();
  f->DBNavigator1->BtnClick(nbPost);
  const std::size_t Before = hl::MessageBoxes().size();
  f->N1->Click();
  EXPECT_EQ(hl::MessageBoxes().size(), Before);
  EXPECT_TRUE(Ends());
}

TEST_F(UnsavedRowTest, ClosingTheWindowAsksAboutANewRowLikewise) {
  for (const AnswerCase& c : Answers) {
    SCOPED_TRACE(c.Answer);
    TFVantrel* f = TypedIntoTheFirstRow();
    f->DBNavigator1->BtnClick(nbCancel);
    f->DBNavigator1->BtnClick(nbInsert);
    f->DBMemo1->SetFocus();
    hl::TypeText("new row");
    ASSERT_EQ(f->ADOTable1->State(), dsInsert);
    const std::size_t Before = hl::MessageBoxes().size();
    hl::QueueMessageBoxAnswer(c.Answer);
    win::SendMessage(f->Handle(), win::WM_CLOSE, 0, 0);  // the title bar's close button
    ExpectTheQuestion(Before);
    EXPECT_EQ(Ends(), c.Ends);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSet WHERE Content = 'new row'"), c.Answer == win::IDYES ? "1" : "0");
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSet"), c.Answer == win::IDYES ? "3" : "2");
    if (!c.Ends) {
      EXPECT_EQ(f->ADOTable1->State(), dsInsert);
      EXPECT_TRUE(f->Visible());
    }
    Close(f);
  }
}

TEST_F(UnsavedRowTest, APostThatFailsShowsWhyAndKeepsTheProgramRunning) {
  TFVantrel* f = TypedIntoTheFirstRow();
  // Another program keeps the table from being changed.
  ASSERT_EQ(Stored("CREATE TRIGGER NoEdits BEFORE UPDATE ON TSet BEGIN SELECT RAISE(ABORT, 'rows are locked'); END"),
            "<none>");
  const std::size_t Before = hl::MessageBoxes().size();
  hl::QueueMessageBoxAnswer(win::IDYES);
  f->N1->Click();
  ASSERT_EQ(hl::MessageBoxes().size(), Before + 2);
  const hl::MessageBoxRecord& Why = hl::MessageBoxes().back();
  EXPECT_NE(Why.Text.find("rows are locked"), std::string::npos) << Why.Text;
  EXPECT_TRUE(Why.Type & win::MB_ICONSTOP);
  EXPECT_FALSE(Ends());
  EXPECT_EQ(f->ADOTable1->State(), dsEdit);
  EXPECT_EQ(f->DBMemo1->Text(), "typed");
  EXPECT_EQ(Stored("SELECT Content FROM TSet WHERE ID = 1"), "first");

  // Asked again, the user gives the edit up and the program ends.
  hl::QueueMessageBoxAnswer(win::IDNO);
  f->N1->Click();
  EXPECT_TRUE(Ends());
  EXPECT_EQ(Stored("SELECT Content FROM TSet WHERE ID = 1"), "first");
}

}  // namespace
