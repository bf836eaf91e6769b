// "打印表格" chosen from the grid's options menu on a real display, with the display's own
// pointer: the grid's pages open in the preview window each time, and its "打印设置" lays
// them out again with a margin typed in the set-up dialog. Pictures are kept as PNGs.
#include <algorithm>

#include "gridoutput/PrnDgDlg.h"
#include "platform/graphics/DrawRecord.h"
#include "tests/support/FakePrinters.h"
#include "tests/support/PreviewOnDisplay.h"
#include "tests/support/PreviewPages.h"

namespace {
using display_script::TScript;

// The middle of "打印表格", the options menu's first item, below a border of one pixel.
constexpr int PrintItemY = 1 + 10;

class MenuPrintOnDisplayTest : public PrintPreviewOnDisplayTest {
protected:
  void SetUp() override {
    PrintPreviewOnDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    MakeGrid("Snippets", 420, 240, 380, 180, {"Keys", "Text", "Done"}, 80, [](int R, int F) {
      if (F == 0) return "Ctrl+" + std::to_string(R);
      if (F == 1) return "snippet " + std::to_string(R);
      return std::string(R % 3 == 0 ? "1" : "0");
    });
    TDBGridColumnsGx* C = Grid->Columns();
    C->AddColumn()->SetFieldName("Keys");
    C->AddColumn()->SetFieldName("Text");
    // Done ("1" every third snippet) as check boxes.
    TColumnGx* Done = C->AddColumn();
    Done->SetFieldName("Done");
    Done->KeyList()->Add("1");
    Done->KeyList()->Add("0");
    Done->SetCheckboxes(true);
    Done->SetWidth(40);
    C->ColumnAt(0)->Title()->SetCaption("热键");
    C->ColumnAt(1)->SetWidth(160);
    Form->Show();
  }
  // Some seconds of the program's messages, until Done holds.
  bool WaitFor(const std::function<bool()>& Done) {
    for (int I = 0; I < 8; ++I)
      if (PumpUntil(Done)) return true;
    return false;
  }
  // The screen point of the middle of the grid's first title cell, where its menu opens.
  win::POINT TitlePoint() const {
    const win::RECT R = Grid->CellRect(Grid->IndicatorColCount(), 0);
    return Grid->ClientToScreen(win::POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2});
  }
};

TEST_F(MenuPrintOnDisplayTest, PrintTheGridOpensThePreview) {
  fake_printers::Installed Fake({fake_printers::PdfFile()});
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Grid->Handle()) && Grid->VisibleDataRowCount() > 0; }));
  TScript Script(*FOther);
  Script.Do("focus the grid", [&] { Script.Click(Grid); })
      .Then("focused", [&] { return Screen->ActiveControl() == Grid; }, [] {})
      .ChooseFromMenu("print", [&] {
        const win::RECT R = Grid->CellRect(Grid->IndicatorColCount(), 0);
        return Grid->ClientToScreen(win::POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2});
      }, PrintItemY);
  Script.Start();
  std::string Caption;
  ASSERT_TRUE(PumpUntil([&] {
    if (!Script.Stalled().empty() || !Preview() || !Preview()->Visible()) return !Script.Stalled().empty();
    Caption = Preview()->Caption();
    return Script.Shown(Caption.c_str()) != 0 && !SharedPrinterPreview()->JobPrinting();
  }));
  Script.Stop();
  ASSERT_EQ(Script.Stalled(), "");
  TPreviewFormGx* P = Preview();
  EXPECT_GE(P->PreviewGx1->PageCount(), 2);
  EXPECT_EQ(P->PreviewGx1->PageIndex(), 1);

  // The first page shows the grid's titles and first rows.
  win::StartDrawRecording();
  win::ClearDrawRecording();
  P->PreviewGx1->Paper()->Repaint();
  win::StopDrawRecording();
  const std::vector<std::string> Texts = win::RecordedTexts(P->PreviewGx1->Paper()->Handle());
  win::ClearDrawRecording();
  for (const char* Expected : {"热键", "Text", "Ctrl+1", "snippet 1"})
    EXPECT_NE(std::find(Texts.begin(), Texts.end(), Expected), Texts.end()) << Expected;

  int Rounds = 0;
  PumpUntil([&] { return ++Rounds > 10; });
  EXPECT_TRUE(Script.Shot(Caption.c_str(), "menu-print-preview.png"));
}

TEST_F(MenuPrintOnDisplayTest, PrintTwiceThenSetUpFromThePreview) {
  fake_printers::Installed Fake({fake_printers::PdfFile()});
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Grid->Handle()) && Grid->VisibleDataRowCount() > 0; }));
  int LeftAtFirst = -1;
  bool ClosedBetween = false;
  TScript Script(*FOther);
  Script.Do("focus the grid", [&] { Script.Click(Grid); })
      .ChooseFromMenu("print", [&] { return TitlePoint(); }, PrintItemY)
      .Then("the preview", [&] { return PreviewUp(Script); },
            [&] { LeftAtFirst = preview_pages::TextLeft(1, "Ctrl+1"); })
      .Settle()
      .Do("close it", [&] { Script.Click(Preview()->tbClose); })
      .Then("closed", [&] { return !Preview()->Visible(); }, [&] { ClosedBetween = true; })
      .ChooseFromMenu("print again", [&] { return TitlePoint(); }, PrintItemY)
      .Then("the preview again", [&] { return PreviewUp(Script); }, [] {})
      .Settle()
      .Do("zoomed to 100 %", [&] {
        Preview()->PreviewGx1->SetViewMode(3);
        Preview()->PreviewGx1->LayoutPage();
      })
      .Settle()
      .Do("picture of the check boxes", [&] {
        EXPECT_TRUE(Script.Shot(Preview()->Caption().c_str(), "menu-print-checkboxes.png"));
        Preview()->PreviewGx1->SetViewMode(9);
        Preview()->PreviewGx1->LayoutPage();
      })
      .Settle()
      .Do("打印设置", [&] { Script.Click(Preview()->tbtPrinterSetupDialog); })
      .Then("the set-up dialog", [&] { return Script.ModalShown<TfPrnDBGridGxSetupDialog>("打印设置"); }, [] {})
      .TypeInto("left margin", [] { return display_script::ModalForm<TfPrnDBGridGxSetupDialog>()->seLeftMargin; },
                "4")
      .Do("OK", [&] { Script.Click(display_script::ModalForm<TfPrnDBGridGxSetupDialog>()->bOk); })
      .Then("laid out again", [&] { return !display_script::ModalForm<TfPrnDBGridGxSetupDialog>() && PreviewUp(Script); },
            [] {})
      .Settle()
      .Do("picture after the set-up", [&] {
        EXPECT_TRUE(Script.Shot(Preview()->Caption().c_str(), "menu-print-after-setup.png"));
      });
  Script.Start();
  ASSERT_TRUE(WaitFor([&] { return Script.Finished() || !Script.Stalled().empty(); }));
  Script.Stop();
  ASSERT_EQ(Script.Stalled(), "");
  EXPECT_TRUE(ClosedBetween);
  ASSERT_GT(LeftAtFirst, 0);
  // 2 cm more on the left: 472 pixels at the preview's 600 dpi.
  EXPECT_NEAR(preview_pages::TextLeft(1, "Ctrl+1") - LeftAtFirst, 472, 2);
  auto* Print = dynamic_cast<TPrintDBGridGx*>(Preview()->PreviewGx1->PrintComponent());
  ASSERT_NE(Print, nullptr);
  EXPECT_EQ(Print->Owner(), Grid);
  EXPECT_EQ(Print->Page()->LeftMargin(), Currency(4));
}

}  // namespace
