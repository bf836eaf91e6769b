// A program of the grid library's kind that leaves out one of its start-up calls learns
// which one: an error names the call, at start or when the user first needs what it
// starts. The class registrations happen by themselves when left out.
// Each run is a process of its own: the registrations last for the life of a process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gridoutput/PrvFrmGx.h"
#include "platform/controls/Clipbrd.h"
#include "platform/desktop/Headless.h"
#include "tests/support/GridProgram.h"
#include "tests/support/OptionsMenu.h"

namespace {

using namespace grid_program;

// What one run showed: the error that ended its start (a real program ends there), the
// messages it showed, the text that Ctrl+A, Ctrl+C put on the clipboard, and the pages
// the options menu's print command laid out.
struct TRun {
  std::string StartError;
  std::vector<std::string> Messages;
  std::string Copied;
  int Pages = 0;
};

// The program without Omitted, the user selecting and copying every row, then printing.
TRun RunProgram(const std::string& Omitted) {
  TRun Run;
  win::headless::Reset();
  try {
    StartProgram(Omitted);
  } catch (const Exception& E) {
    Run.StartError = E.Message();
    return Run;
  }
  RegisterGridProgramForm();
  Application->Initialize();
  TGridProgramForm* Main = nullptr;
  Application->CreateForm(Main);
  Main->Show();
  if (TDBGridGx* Grid = Main->DBGridGx1) {
    Grid->SetFocus();
    win::headless::PressKeys(win::MOD_CONTROL, 'A');
    win::headless::PressKeys(win::MOD_CONTROL, 'C');
    Run.Copied = Clipboard()->AsText();
    TPopupMenu* Menu = OptionsMenuOf(Grid);
    if (TMenuItem* Print = Menu ? Menu->Items()->Find("打印表格") : nullptr) {
      // As the message loop runs a menu command: its error is shown.
      try {
        Print->Click();
      } catch (...) {
        Application->HandleException(Main);
      }
    }
    for (int I = 0; I < Screen->FormCount(); ++I)
      if (auto* Preview = dynamic_cast<TPreviewFormGx*>(Screen->Forms(I)); Preview && Preview->Visible())
        Run.Pages = Preview->PreviewGx1->PageCount();
  }
  for (const win::headless::MessageBoxRecord& Box : win::headless::MessageBoxes()) Run.Messages.push_back(Box.Text);
  return Run;
}

// Lines of "key text", line breaks inside a text escaped.
std::string Escaped(const std::string& Text) {
  std::string Out;
  for (char C : Text) Out += C == '\n' ? std::string("\\n") : C == '\r' ? std::string("\\r") : std::string(1, C);
  return Out;
}

// RunProgram in a child process; its findings come back through a pipe.
TRun RunProgramApart(const std::string& Omitted) {
  int Pipe[2];
  if (pipe(Pipe) != 0) throw std::runtime_error("no pipe");
  const pid_t Child = fork();
  if (Child == 0) {
    close(Pipe[0]);
    const TRun Run = RunProgram(Omitted);
    std::string Report = "start " + Escaped(Run.StartError) + "\n";
    for (const std::string& M : Run.Messages) Report += "message " + Escaped(M) + "\n";
    Report += "copied " + Escaped(Run.Copied) + "\npages " + std::to_string(Run.Pages) + "\n";
    for (std::size_t At = 0; At < Report.size();) {
      const ssize_t N = write(Pipe[1], Report.data() + At, Report.size() - At);
      if (N <= 0) break;
      At += static_cast<std::size_t>(N);
    }
    _exit(0);
  }
  close(Pipe[1]);
  std::string Report;
  char Buffer[4096];
  for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Report.append(Buffer, static_cast<std::size_t>(N));
  close(Pipe[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the program without " << Omitted << " crashed";
  TRun Run;
  for (std::size_t At = 0; At < Report.size();) {
    const std::size_t End = Report.find('\n', At);
    const std::string Line = Report.substr(At, End - At);
    At = End + 1;
    const std::size_t Space = Line.find(' ');
    const std::string Key = Line.substr(0, Space), Value = Line.substr(Space + 1);
    if (Key == "start") Run.StartError = Value;
    else if (Key == "message") Run.Messages.push_back(Value);
    else if (Key == "copied") Run.Copied = Value;
    else if (Key == "pages") Run.Pages = std::stoi(Value);
  }
  return Run;
}

TEST(StartUpCallsTest, EachMissingCallIsNamedOrMadeUpFor) {
  struct Case {
    std::string Omitted;
    bool Named;  // an error names the call; else the program runs as with every call
  };
  const std::vector<Case> Cases{
      {"", false},
      {"RegisterArtwork", true},
      {"RegisterStandardClasses", false},
      {"RegisterDataClasses", false},
      {"StartDBGridGxImpExpUnit", true},
      {"StartPrnDbggxUnit", true},
      {"StartDBGridGxUnit", true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE("without " + (C.Omitted.empty() ? std::string("nothing") : C.Omitted));
    const TRun Run = RunProgramApart(C.Omitted);
    std::vector<std::string> Errors = Run.Messages;
    if (!Run.StartError.empty()) Errors.insert(Errors.begin(), Run.StartError);
    if (!C.Named) {
      EXPECT_EQ(Errors, std::vector<std::string>{});
      EXPECT_EQ(Run.Copied, "Snippet\\r\\none\\r\\ntwo\\r\\nthree");
      EXPECT_GE(Run.Pages, 1);
      continue;
    }
    ASSERT_EQ(Errors.size(), 1u) << "one error, and the program goes on without what it would start";
    EXPECT_NE(Errors[0].find(C.Omitted + "()"), std::string::npos) << Errors[0];
  }
}

}  // namespace
