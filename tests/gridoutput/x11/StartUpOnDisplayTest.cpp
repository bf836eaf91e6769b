// A program of the grid library's kind that left out the export unit's start, on a real
// display: the user's Ctrl+C brings up a message box that names the missing call, and
// the program goes on after it.
#include "platform/graphics/DrawRecord.h"
#include "tests/support/DisplayScript.h"
#include "tests/support/GridProgram.h"
#include "tests/support/X11Program.h"

namespace {
using display_script::TScript;
using namespace grid_program;

// Runs a separately started grid program on the shared X display and plays it with the display's
// own pointer and keys; Main is the program's main form, deleted in TearDown before the program is
// finished.
class StartUpOnDisplayTest : public xvfb_test::X11ProgramTest {
protected:
  void SetUp() override {
    X11ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // The script presses real keys and clicks through XTEST, so without it no step could reach the
    // program.
    ASSERT_TRUE(real_pointer::Available(*FOther)) << "the display has no XTEST";
  }
  void TearDown() override {
    // Main may still be null if the test stopped before CreateForm; draw recording is stopped and
    // cleared here because the test starts it at 264 and never stops it.
    delete Main;
    FinishProgram();
    win::StopDrawRecording();
    win::ClearDrawRecording();
    X11ProgramTest::TearDown();
  }
  static win::HWND MessageBoxUp() {
    // The message box is found by its window class and counts only while visible, so the script
    // can wait both for it to appear and for it to go.
    win::HWND Box = win::FindWindowA("VantrelMessageBox", nullptr);
    return Box && win::IsWindowVisible(Box) ? Box : nullptr;
  }
  TGridProgramForm* Main = nullptr;
};

TEST_F(StartUpOnDisplayTest, CopyWithoutTheExportUnitNamesItsStart) {
  StartProgram("StartDBGridGxImpExpUnit");
  RegisterGridProgramForm();
  Application->CreateForm(Main);
  ASSERT_NE(Main->DBGridGx1, nullptr);
  TDBGridGx* Grid = Main->DBGridGx1;
  Main->Show();
  // Recording starts before any step so the texts drawn into the message box can be read back at
  // 286.
  win::StartDrawRecording();

  std::string BoxText;
  TScript Script(*FOther);
  Script.Then("the grid on the display", [&] { return Script.Shown("Grid program") != 0; }, [] {})
      .Settle()
      .Do("a click into the grid",
          [&] {
            // The first data column's cell in the first row below the title area; the click 5
            // pixels in from its left at mid-height lands on data, not on a title.
            const win::RECT Cell = Grid->CellRect(Grid->DataToGridColumn(0), Grid->TitleAreaRowCount());
            Script.Click(TScript::At(Grid, Cell.left + 5, (Cell.top + Cell.bottom) / 2));
          })
      .Then("the grid focused", [&] { return win::GetFocus() == Grid->Handle(); },
            [&] { real_pointer::Ctrl(*FOther, true); })
      .Then("Ctrl held", [] { return win::GetKeyState(win::VK_CONTROL) < 0; },
            [&] { real_pointer::Key(*FOther, 'a'); })
      .Then("every row selected", [&] { return Grid->GridSelection()->Kind() == gstAll; },
            [&] { real_pointer::Key(*FOther, 'c'); })
      .Then("the message box", [] { return MessageBoxUp() != nullptr; },
            [&] { real_pointer::Ctrl(*FOther, false); })
      .Settle()
      .Do("its text and picture",
          [&] {
            // Only the texts recorded for the box's own window are joined, with a space after
            // each, for the search at 304.
            for (const std::string& Line : win::RecordedTexts(MessageBoxUp())) BoxText += Line + " ";
            EXPECT_TRUE(Script.ShotScreen("startup-without-export-unit.png"));
            // Ctrl was released when the box appeared, so this is a plain Return that closes it.
            real_pointer::Key(*FOther, 0xff0d);  // Return
          })
      .Then("the box gone", [] { return MessageBoxUp() == nullptr; }, [] {});
  Script.Start();
  // The loop dispatches the program's messages itself: at most 1500 rounds, each waiting up to 20
  // ms for events, ending early once the script finishes or stalls.
  for (int I = 0; I < 1500 && !Script.Finished() && Script.Stalled().empty(); ++I) {
    win::MSG M;
    while (win::PeekMessageA(&M, nullptr, 0, 0, win::PM_REMOVE)) {
      win::TranslateMessage(&M);
      win::DispatchMessageA(&M);
    }
    win::CurrentBackend().WaitForEvents(20);
    xvfb_test::Sync(*FOther);  // the user's pointer and keys reach the display
  }
  Script.Stop();
  EXPECT_EQ(Script.Stalled(), "");
  ASSERT_TRUE(Script.Finished());
  // The box must name the call with its parentheses.
  EXPECT_NE(BoxText.find("StartDBGridGxImpExpUnit()"), std::string::npos) << BoxText;
  // The main window still shows after the box closed.
  EXPECT_TRUE(win::IsWindowVisible(Main->Handle())) << "the program goes on";
}

}  // namespace
