// The grid's copy and paste on a real display: other programs (xclip) see every form
// under its targets, and text they offer pastes as rows.
#include "grid/DBGridGx.h"
#include "gridoutput/DBGridGxImpExp.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Forms.h"
#include "platform/data/DBClient.h"
#include "platform/data/DataSource.h"
#include "tests/platform/controls/x11/OnDisplay.h"
#include "tests/platform/x11/ServicesXvfb.h"
#include "tests/support/GridTestClasses.h"
#include "tests/support/RunCommand.h"

#include <optional>

namespace {

using Table = std::vector<std::vector<std::string>>;

// Fixture that puts grids on one form on the shared Xvfb server, drives them with xdotool and
// reads or fills the clipboard with xclip. While each command runs, the program's messages are
// pumped so the grid can answer as the clipboard owner.
class GridClipboardOnDisplayTest : public FormOnDisplayTest {
protected:
  // The server and xclip are checked before the base set-up, and a fatal failure there ends SetUp,
  // since every later step needs the display.
  void SetUp() override {
    ASSERT_TRUE(xvfb_test::SharedServer().Running()) << "Xvfb did not start (scripts/deps.sh installs xvfb)";
    ASSERT_TRUE(xvfb_test::OnPath("xclip")) << "scripts/deps.sh installs xclip";
    FormOnDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    // Registration comes before the unit uses are started, as the field comment below requires.
    RegisterGridTestClasses();
    GridUnit.emplace();
    Output.emplace();
    form = new TForm(nullptr);
    form->SetBounds(20, 20, 500, 300);
  }
  // A shown grid over string fields A and B holding Rows.
  TDBGridGx* GridWith(const Table& Rows) {
    // The data set is owned by the form. Each row of Rows must hold at least two values: Row[0]
    // and Row[1] are read unchecked.
    auto* Data = new TClientDataSet(form);
    Data->FieldDefs().Add("A", ftString, 40);
    Data->FieldDefs().Add("B", ftString, 40);
    Data->CreateDataSet();
    for (const auto& Row : Rows) {
      Data->Append();
      Data->Fields()[0]->SetAsString(Row[0]);
      Data->Fields()[1]->SetAsString(Row[1]);
      Data->Post();
    }
    // The cursor goes back to the first record so the grid opens on it.
    Data->First();
    auto* Source = new TDataSource(form);
    Source->SetDataSet(Data);
    auto* Grid = new TDBGridGx(form);
    Grid->SetParent(form);
    Grid->SetBounds(0, 0, 480, 280);
    Grid->SetDataSource(Source);
    // dgMultiSelect is added to the grid's options so a selection can span rows.
    Grid->SetOptions(Grid->Options() + dgMultiSelect);
    form->Show();
    return Grid;
  }
  // Walks from First to Eof, so the cursor is left past the last record; fields 0 and 1 of each
  // record become one row.
  static Table Records(TDataSet* Data) {
    Table Out;
    for (Data->First(); !Data->Eof(); Data->Next())
      Out.push_back({Data->Fields()[0]->AsString(), Data->Fields()[1]->AsString()});
    return Out;
  }
  // Dispatches every queued message, then waits briefly for the backend's next events.
  void Pump() {
    win::MSG M;
    while (win::PeekMessageA(&M, nullptr, 0, 0, win::PM_REMOVE)) {
      win::TranslateMessage(&M);
      win::DispatchMessageA(&M);
    }
    win::CurrentBackend().WaitForEvents(2);
  }
  // Presses the keys (xdotool names) in Grid, clicking its first data cell first when the
  // focus is elsewhere.
  void KeysOn(TDBGridGx* Grid, const std::string& Keys) {
    // Starts at -1 so the assertion fails if the run never sets an exit code.
    int Code = -1;
    // The click happens only when the focus is elsewhere, so repeated calls do not move the
    // current cell.
    if (win::GetFocus() != Grid->Handle()) ClickFirstCell(Grid);
    // Keys sent before the focus arrives would go to another window.
    ASSERT_TRUE(PumpUntil([&] { return win::GetFocus() == Grid->Handle(); }));
    xvfb_test::Run(xvfb_test::SharedServer().Name(), {"xdotool", "key", "--delay", "50", Keys}, "",
                   [&] { Pump(); }, &Code);
    ASSERT_EQ(Code, 0);
  }
  void ClickFirstCell(TDBGridGx* Grid) {
    // The first data column in the first row below the titles. The point is 5 pixels in from the
    // cell's left and at its vertical middle, in screen coordinates for xdotool's pointer.
    const win::RECT Cell = Grid->CellRect(Grid->DataToGridColumn(0), Grid->TitleAreaRowCount());
    const win::POINT At = Grid->ClientToScreen(win::POINT{Cell.left + 5, (Cell.top + Cell.bottom) / 2});
    int Code = -1;
    xvfb_test::Run(xvfb_test::SharedServer().Name(),
                   {"xdotool", "mousemove", std::to_string(At.x), std::to_string(At.y), "click", "1"}, "",
                   [&] { Pump(); }, &Code);
    ASSERT_EQ(Code, 0);
  }
  // Args is taken by value and prefixed, so callers give only -o or -i and -t. Pumping while xclip
  // runs lets the grid serve the requested target.
  std::string Xclip(std::vector<std::string> Args, const std::string& Input = "", int* Code = nullptr) {
    Args.insert(Args.begin(), {"xclip", "-selection", "clipboard"});
    return xvfb_test::Run(xvfb_test::SharedServer().Name(), Args, Input, [&] { Pump(); }, Code);
  }

  // Started once the classes are registered; they end after the form is gone.
  std::optional<TDBGridGxUnitUse> GridUnit;
  // Declared after GridUnit, so it is destroyed first.
  std::optional<TDBGridGxImpExpUnitUse> Output;
};

TEST_F(GridClipboardOnDisplayTest, OtherProgramsReadEveryFormAndPasteTheirText) {
  TDBGridGx* Grid = GridWith({{"片段", "one"}, {"a;b", "two"}});
  Grid->GridSelection()->SelectAll();
  CopyGridSelection(Grid, false);
  // TARGETS gives one name per line. Each check appends "\n", so a name only matches as a whole
  // line.
  const std::string Targets = Xclip({"-o", "-t", "TARGETS"});
  for (const char* Target : {"UTF8_STRING", "text/plain", "text/csv", "Csv", "text/rtf", "Rich Text Format", "VCLDBIF"})
    EXPECT_NE(Targets.find(std::string(Target) + "\n"), std::string::npos) << Target << " in\n" << Targets;
  // Titles first, a tab between cells, CRLF between rows, and nothing after the last row.
  EXPECT_EQ(Xclip({"-o", "-t", "UTF8_STRING"}), "A\tB\r\n片段\tone\r\na;b\ttwo");
  // Every cell is quoted and separated by semicolons, so "a;b" stays one cell.
  EXPECT_EQ(Xclip({"-o", "-t", "text/csv"}), "\"A\";\"B\"\r\n\"片段\";\"one\"\r\n\"a;b\";\"two\"");
  // Python's csv reads the same cells under either name: no zero byte ends the last one.
  for (const char* Target : {"text/csv", "Csv"})
    EXPECT_EQ(RunCommand("python3 -c 'import csv, sys; print(list(csv.reader(sys.stdin, delimiter=\";\")))'",
                         Xclip({"-o", "-t", Target})),
              "[['A', 'B'], ['片段', 'one'], ['a;b', 'two']]\n")
        << Target;
  const std::string Rtf = Xclip({"-o", "-t", "text/rtf"});
  EXPECT_EQ(Rtf.rfind("{\\rtf1", 0), 0u);
  // The last byte must be the closing brace.
  EXPECT_EQ(Rtf.back(), '}') << "no zero byte under the MIME name";
  EXPECT_NE(Rtf.find("\\u29255\\'3f\\u27573\\'3f"), std::string::npos);

  // Another program's text, LF lines, pastes as rows.
  int Code = -1;
  // xclip takes over the clipboard with LF lines and a trailing newline.
  Xclip({"-i", "-t", "UTF8_STRING"}, "新\tx\ny\tz\n", &Code);
  ASSERT_EQ(Code, 0);
  TDBGridGx* Target = GridWith({});
  // The change of owner reaches the program only through its messages, so the paste waits until
  // text is offered.
  ASSERT_TRUE(PumpUntil([&] { return Clipboard()->HasFormat(win::CF_TEXT); }));
  PasteIntoGrid(Target, false);
  EXPECT_EQ(Records(Target->DataSource()->DataSet()), (Table{{"新", "x"}, {"y", "z"}}));
}

TEST_F(GridClipboardOnDisplayTest, CtrlCAndCtrlVCopyASelectionIntoAnotherGridWithEveryValue) {
  // Emoji, quotes, a semicolon, a tab, a line break and an empty cell: values the text and CSV
  // forms would split or escape. The final comparison needs every one back unchanged.
  const Table Rows = {{"片段 😀", "one"}, {"a;b \"q\"", "tab\there"}, {"two\nlines", ""}};
  // A wider form, so the second grid fits beside the first at left 500.
  form->SetBounds(20, 20, 1000, 300);
  TDBGridGx* Source = GridWith(Rows);
  // Every edit action is set, since the keys below act through them.
  const TDBGridGxEditActions All = {geaCutGx, geaCopyGx, geaPasteGx, geaDeleteGx, geaSelectAllGx};
  Source->SetEditActions(All);
  ASSERT_TRUE(PumpUntil([&] { return win::IsWindowVisible(form->Handle()); }));
  KeysOn(Source, "ctrl+a");
  // The Ctrl+A is handled only once its messages run, so the step waits for it.
  ASSERT_TRUE(PumpUntil([&] { return Source->GridSelection()->Kind() == gstAll; }));
  KeysOn(Source, "ctrl+c");
  // VCLDBIF among the targets shows that the grid owns the clipboard with its own form.
  ASSERT_TRUE(PumpUntil([&] { return Xclip({"-o", "-t", "TARGETS"}).find("VCLDBIF") != std::string::npos; }));

  TDBGridGx* Target = GridWith({});
  Target->SetLeft(500);
  Target->SetEditActions(All);
  KeysOn(Target, "ctrl+v");
  // The count is awaited first, because the paste arrives through messages.
  EXPECT_TRUE(PumpUntil([&] { return Records(Target->DataSource()->DataSet()).size() == Rows.size(); }));
  EXPECT_EQ(Records(Target->DataSource()->DataSet()), Rows);
}

}  // namespace
