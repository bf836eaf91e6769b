// "打印表格" chosen from the grid's options menu on a real display, with the display's own
// pointer: the grid's pages open in the preview window each time, and its "打印设置" lays
// them out again with a margin typed in the set-up dialog. The menu and the tool bar's
// hint show their own frames, and the hint goes when the dialog opens. Pictures are kept
// as PNGs.
#include <algorithm>
#include <set>
#include <utility>

#include "gridoutput/PrnDgDlg.h"
#include "platform/controls/HintWindow.h"
#include "platform/graphics/DrawRecord.h"
#include "tests/support/FakePrinters.h"
#include "tests/support/PreviewOnDisplay.h"
#include "tests/support/PreviewPages.h"

namespace {
using display_script::TScript;

// The middle of "打印表格", the options menu's first item, below a border of one pixel.
constexpr int PrintItemY = 1 + 10;

// Fixture with one grid of 80 rows over Keys, Text and Done, shown before each test. The tests
// script a separate X client and the display's own pointer through its options menu, the preview
// and the set-up dialog.
class MenuPrintOnDisplayTest : public PrintPreviewOnDisplayTest {
protected:
  void SetUp() override {
    PrintPreviewOnDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    // Row R holds "Ctrl+R", "snippet R" and Done: "1" when R divides by 3 and "0" otherwise. For
    // example, R = 3 gives "1" and R = 4 gives "0".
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
    // The two values the check box switches between, in this order.
    Done->KeyList()->Add("1");
    Done->KeyList()->Add("0");
    Done->SetCheckboxes(true);
    Done->SetWidth(40);
    // The first title shows 热键 instead of the field name. The preview test looks for 热键 and the
    // unchanged "Text".
    C->ColumnAt(0)->Title()->SetCaption("热键");
    C->ColumnAt(1)->SetWidth(160);
    Form->Show();
  }
  // Some seconds of the program's messages, until Done holds.
  bool WaitFor(const std::function<bool()>& Done) {
    // At most 8 rounds of PumpUntil; the first round in which Done holds ends the wait.
    for (int I = 0; I < 8; ++I)
      if (PumpUntil(Done)) return true;
    return false;
  }
  // The screen point of the middle of the grid's first title cell, where its menu opens.
  win::POINT TitlePoint() const {
    // Row 0 of the first column after the indicator columns.
    const win::RECT R = Grid->CellRect(Grid->IndicatorColCount(), 0);
    return Grid->ClientToScreen(win::POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2});
  }
  // A system colour as the display's pixels hold it.
  static unsigned long DisplayColour(int Index) {
    const win::COLORREF C = win::GetSysColor(Index);
    // COLORREF keeps red in the low byte and the display keeps it in the high byte, so the two are
    // swapped. For example, 0x00112233 becomes 0x332211.
    return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
  }
  // The colours of the outermost ring of pixels of the top-level window on the display
  // that shows Window, and those of the top row and left column just inside it.
  std::pair<std::set<unsigned long>, std::set<unsigned long>> Rings(win::HWND Window) {
    win::RECT R{};
    // The rectangle is in screen coordinates, and the colours are read from the root window, so
    // they are the pixels actually on screen.
    win::GetWindowRect(Window, &R);
    // Offsets are relative to the window's top-left corner; the right and bottom bounds are
    // exclusive.
    auto Of = [&](int L, int T, int Rt, int B) {
      return other_client::Colours(*FOther, FOther->Root(), win::RECT{R.left + L, R.top + T, R.left + Rt, R.top + B});
    };
    const int W = R.right - R.left, H = R.bottom - R.top;
    std::set<unsigned long> Outer, Inner;
    // Four one-pixel strips: the top, bottom, left and right edges.
    for (const auto& Part : {Of(0, 0, W, 1), Of(0, H - 1, W, H), Of(0, 0, 1, H), Of(W - 1, 0, W, H)})
      Outer.insert(Part.begin(), Part.end());
    // Only the row and the column just inside the top and left edges are read.
    for (const auto& Part : {Of(1, 1, W - 1, 2), Of(1, 1, 2, H - 1)}) Inner.insert(Part.begin(), Part.end());
    return {Outer, Inner};
  }
};

TEST_F(MenuPrintOnDisplayTest, PrintTheGridOpensThePreview) {
  fake_printers::Installed Fake({fake_printers::PdfFile()});
  // The script starts only once the grid shows rows.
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
    // While the preview is not up, the wait ends only if the script stalls; a stall also ends it
    // later.
    if (!Script.Stalled().empty() || !Preview() || !Preview()->Visible()) return !Script.Stalled().empty();
    Caption = Preview()->Caption();
    // The preview counts once the other client sees its caption and the print job has finished.
    return Script.Shown(Caption.c_str()) != 0 && !SharedPrinterPreview()->JobPrinting();
  }));
  Script.Stop();
  ASSERT_EQ(Script.Stalled(), "");
  TPreviewFormGx* P = Preview();
  EXPECT_GE(P->PreviewGx1->PageCount(), 2);
  // Pages count from 1, so the preview opens on the first page.
  EXPECT_EQ(P->PreviewGx1->PageIndex(), 1);

  // The first page shows the grid's titles and first rows.
  win::StartDrawRecording();
  // Clearing before the repaint keeps only that repaint's texts, and clearing after leaves nothing
  // for later code.
  win::ClearDrawRecording();
  P->PreviewGx1->Paper()->Repaint();
  win::StopDrawRecording();
  const std::vector<std::string> Texts = win::RecordedTexts(P->PreviewGx1->Paper()->Handle());
  win::ClearDrawRecording();
  for (const char* Expected : {"热键", "Text", "Ctrl+1", "snippet 1"})
    EXPECT_NE(std::find(Texts.begin(), Texts.end(), Expected), Texts.end()) << Expected;

  int Rounds = 0;
  // Ten rounds, so the window repaints before the picture.
  PumpUntil([&] { return ++Rounds > 10; });
  EXPECT_TRUE(Script.Shot(Caption.c_str(), "menu-print-preview.png"));
}

TEST_F(MenuPrintOnDisplayTest, PrintTwiceThenSetUpFromThePreview) {
  fake_printers::Installed Fake({fake_printers::PdfFile()});
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Grid->Handle()) && Grid->VisibleDataRowCount() > 0; }));
  // Starts at -1, so the ASSERT_GT below fails if the preview step never ran.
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
  // The component the preview prints is the one the grid's menu created and the grid owns.
  EXPECT_EQ(Print->Owner(), Grid);
  // The "4" typed into the left margin.
  EXPECT_EQ(Print->Page()->LeftMargin(), Currency(4));
}

TEST_F(MenuPrintOnDisplayTest, MenuAndHintShowTheirFramesAndTheHintGoesWithTheDialog) {
  fake_printers::Installed Fake({fake_printers::PdfFile()});
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Grid->Handle()) && Grid->VisibleDataRowCount() > 0; }));
  // The expected colours are converted to the display's pixel order.
  const unsigned long Frame = DisplayColour(win::COLOR_WINDOWFRAME), InfoBk = DisplayColour(win::COLOR_INFOBK);
  // The application's hint timings are saved and restored at scope exit, so later tests keep them.
  const int Pause = Application->HintPause(), HidePause = Application->HintHidePause();
  auto Restore = AtScopeExit([&] {
    Application->SetHintPause(Pause);
    Application->SetHintHidePause(HidePause);
  });
  // A short pause before the hint and a long one before it hides keep the hint up across the
  // script's steps.
  Application->SetHintPause(100);
  Application->SetHintHidePause(60000);
  win::HWND Menu = nullptr;
  std::pair<std::set<unsigned long>, std::set<unsigned long>> MenuRings, HintRings;
  win::RECT HintRect{};
  std::set<unsigned long> UnderTheHintWithTheDialogUp;
  TScript Script(*FOther);
  Script.Do("focus the grid", [&] { Script.Click(Grid); })
      .Do("pointer over the titles", [&] {
        const win::POINT P = TitlePoint();
        real_pointer::MoveTo(Script.Display(), P.x, P.y);
      })
      .Settle()
      .Do("right click", [&] {
        real_pointer::RightButton(Script.Display(), true);
        real_pointer::RightButton(Script.Display(), false);
      })
      .Then("the menu comes up",
            [&] {
              // While open, the menu window holds the capture. Its class is checked so that
              // another capturing window does not count.
              Menu = win::GetCapture();
              char Class[64] = {};
              if (!Menu || !win::GetClassNameA(Menu, Class, sizeof Class) || std::string(Class) != "TPopupMenuWindow")
                return false;
              // The menu window is given a title so Shown and Shot can find it by name.
              win::SetWindowTextA(Menu, "PopupMenu");
              return Script.Shown("PopupMenu") != 0;
            },
            [] {})
      .Settle()
      .Do("its frame", [&] {
        MenuRings = Rings(Menu);
        EXPECT_TRUE(Script.Shot("PopupMenu", "grid-options-menu.png"));
        win::RECT R{};
        win::GetWindowRect(Menu, &R);
        // 30 pixels in from the menu's left, at the height of its first item, 打印表格.
        Script.Click(win::POINT{R.left + 30, R.top + PrintItemY});
      })
      .Then("the preview", [&] { return PreviewUp(Script); }, [] {})
      .Settle()
      .Do("pointer over 打印设置", [&] {
        const win::POINT P = TScript::Middle(Preview()->tbtPrinterSetupDialog);
        real_pointer::MoveTo(Script.Display(), P.x, P.y);
      })
      .Then("its hint comes up",
            [&] {
              // The hint must exist, be visible, carry the button's caption and be seen by the
              // other client.
              THintWindow* H = Application->HintWindow();
              return H && H->HandleAllocated() && win::IsWindowVisible(H->Handle()) && H->Caption() == "打印设置" &&
                     Script.Shown("打印设置") != 0;
            },
            [] {})
      .Settle()
      .Do("the hint's frame", [&] {
        const win::HWND Hint = Application->HintWindow()->Handle();
        HintRings = Rings(Hint);
        // Kept so the same screen area can be read once the dialog is up.
        win::GetWindowRect(Hint, &HintRect);
        EXPECT_TRUE(Script.ShotScreen("preview-setup-hint.png"));
        Script.Click(Preview()->tbtPrinterSetupDialog);
      })
      .Then("the set-up dialog", [&] { return display_script::ModalForm<TfPrnDBGridGxSetupDialog>() != nullptr; }, [] {})
      .Settle()
      .Do("no hint over it", [&] {
        // The pixels where the hint was are read again, now from the root window.
        UnderTheHintWithTheDialogUp = other_client::Colours(*FOther, FOther->Root(), HintRect);
        EXPECT_TRUE(Script.ShotScreen("preview-setup-dialog-without-hint.png"));
        Script.Click(display_script::ModalForm<TfPrnDBGridGxSetupDialog>()->bCancel);
      })
      .Then("closed", [&] { return !display_script::ModalForm<TfPrnDBGridGxSetupDialog>(); }, [] {});
  Script.Start();
  // The application's own loop runs, which shows hints as the pointer rests.
  for (int I = 0; I < 2000 && !Script.Finished() && Script.Stalled().empty(); ++I) {
    Application->ProcessMessages();
    win::CurrentBackend().WaitForEvents(20);
  }
  Script.Stop();
  ASSERT_EQ(Script.Stalled(), "");
  // Both outlined in the window-frame colour, their insides not.
  EXPECT_EQ(MenuRings.first, std::set<unsigned long>{Frame});
  EXPECT_FALSE(MenuRings.second.count(Frame));
  EXPECT_EQ(HintRings.first, std::set<unsigned long>{Frame});
  // The hint's inside is the info background alone.
  EXPECT_EQ(HintRings.second, std::set<unsigned long>{InfoBk});
  EXPECT_FALSE(UnderTheHintWithTheDialogUp.empty());
  // Something is on screen where the hint was, and none of it is the hint's background, so the
  // hint is gone.
  EXPECT_FALSE(UnderTheHintWithTheDialogUp.count(InfoBk));
}

}  // namespace
