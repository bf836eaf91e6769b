// The grid keeps the keys after the print preview, the print dialog and the column dialog
// on a display that openbox manages, as on a user's desktop, where the window manager
// takes part in activation. Played with the display's own pointer and keyboard (XTEST),
// with the application window shown as in the program restored from its tray icon. A
// window under a modal form that the manager asks to take the focus hands it on.
#include <algorithm>

#include "gridoutput/SetColumnForm.h"
#include "platform/controls/StdCtrls.h"
#include "tests/support/FakePrinters.h"
#include "tests/support/Openbox.h"
#include "tests/support/PreviewOnDisplay.h"

namespace {
using display_script::ModalForm;
using display_script::TScript;

// The middles of the options menu's items "打印表格" and "显示/隐藏列" below its top: a
// border of one pixel, items of 20 and separators of 8 pixels.
constexpr int PrintItemY = 1 + 10;
constexpr int ColumnsItemY = 1 + 20 + 8 + 20 + 20 + 8 + 10;
// X keysyms.
constexpr unsigned long KeyUp = 0xff52, KeyDown = 0xff54, KeyEscape = 0xff1b;

// One openbox for the test program's display.
xvfb_test::Openbox& Manager() {
  static xvfb_test::Openbox Running(xvfb_test::SharedServer().Name());
  return Running;
}

class FocusUnderWindowManagerTest : public PrintPreviewOnDisplayTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb_test::SharedServer().Running()) << xvfb_test::SharedServer().Failure();
    ASSERT_TRUE(Manager().Running()) << Manager().Failure();
    PrintPreviewOnDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    MakeGrid("Snippets", 420, 240, 380, 180, {"Keys", "Text"}, 30, [](int R, int F) {
      return (F == 0 ? "Ctrl+" : "snippet ") + std::to_string(R);
    });
    win::ShowWindow(Application->Handle(), win::SW_SHOWNA);
    Form->Show();
  }
  void TearDown() override {
    if (Application->HandleAllocated()) win::ShowWindow(Application->Handle(), win::SW_HIDE);
    PrintPreviewOnDisplayTest::TearDown();
  }
  // The preview is up with nothing modal over it.
  static bool OnlyPreviewUp(TScript& Script) { return PreviewUp(Script) && !ModalForm<TCustomForm>(); }
  // The screen point of the middle of a cell of the grid's first data column.
  win::POINT CellPoint(int Row) const {
    const win::RECT R = Grid->CellRect(Grid->IndicatorColCount(), Row);
    return Grid->ClientToScreen(win::POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2});
  }
  // The grid drew its current cell since Drawn was last cleared.
  bool DrewCurrentCell() const {
    return std::any_of(Grid->Drawn.begin(), Grid->Drawn.end(),
                       [&](const win::POINT& P) { return P.x == Grid->Col() && P.y == Grid->Row(); });
  }
};

TEST_F(FocusUnderWindowManagerTest, UpAndDownMoveTheRecordAfterThePreviewAndTheDialogs) {
  fake_printers::Installed Fake({fake_printers::PdfFile()});
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Grid->Handle()) && Grid->VisibleDataRowCount() > 3; }));
  struct Case {
    const char* Name;
    const char* Picture;
    std::function<void(TScript&)> OpenAndClose;
  };
  const auto OpenPreview = [&](TScript& S) {
    S.ChooseFromMenu("打印表格", [&] { return CellPoint(0); }, PrintItemY)
        .Then("the preview", [&] { return OnlyPreviewUp(S); }, [] {})
        .Settle();
  };
  const Case Cases[] = {
      {"preview closed with 关闭", "focus-wm-after-preview.png",
       [&](TScript& S) {
         OpenPreview(S);
         S.Do("关闭", [&] { S.Click(Preview()->tbClose); });
       }},
      {"preview closed with Esc", nullptr,
       [&](TScript& S) {
         OpenPreview(S);
         S.Do("Esc", [&] { real_pointer::Key(S.Display(), KeyEscape); });
       }},
      {"print dialog cancelled, then the preview closed", "focus-wm-after-print-dialog.png",
       [&](TScript& S) {
         OpenPreview(S);
         S.Do("打印", [&] { S.Click(Preview()->tbtPrint); })
             .Then("the print dialog", [&] { return S.ModalShown<TForm>("Print"); }, [] {})
             .Settle()
             .Do("Cancel", [&] {
               S.Click(static_cast<TControl*>(ModalForm<TForm>()->FindComponent("CancelButton")));
             })
             .Then("the preview again", [&] { return OnlyPreviewUp(S); }, [] {})
             .Settle()
             .Do("Esc", [&] { real_pointer::Key(S.Display(), KeyEscape); });
       }},
      {"column dialog cancelled", "focus-wm-after-column-dialog.png",
       [&](TScript& S) {
         S.ChooseFromMenu("显示/隐藏列", [&] { return CellPoint(0); }, ColumnsItemY)
             .Then("the column dialog", [&] { return S.ModalShown<TFrmSetColumn>("设置表格列属性"); }, [] {})
             .Settle()
             .Do("取消", [&] { S.Click(ModalForm<TFrmSetColumn>()->CancelBtn); });
       }},
  };
  int Row = 2;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Another row than the current one: a click on the current cell would open its editor.
    Row = Row == 2 ? 3 : 2;
    int Before = 0;
    TScript Script(*FOther);
    Script.Then("the form on the display", [&] { return Script.Shown("Snippets") != 0; }, [] {})
        .Settle()
        .Do("a click on a row", [&] { Script.Click(CellPoint(Row)); })
        .Then("the grid focused on it", [&] { return win::GetFocus() == Grid->Handle() && Data->RecNo() == Row; },
              [] {});
    C.OpenAndClose(Script);
    Script
        .Then("the form active again",
              [&] {
                return win::GetActiveWindow() == Form->Handle() && !ModalForm<TCustomForm>() &&
                       !(Preview() && Preview()->Visible());
              },
              [] {})
        .Settle()
        .Do("Down", [&] {
          Before = Data->RecNo();
          Grid->Drawn.clear();
          real_pointer::Key(Script.Display(), KeyDown);
        })
        .Then("the next record, its cell drawn", [&] { return Data->RecNo() == Before + 1 && DrewCurrentCell(); },
              [&] {
                if (C.Picture) {
                  EXPECT_TRUE(Script.ShotScreen(C.Picture));
                }
                real_pointer::Key(Script.Display(), KeyUp);
              })
        .Then("back with Up", [&] { return Data->RecNo() == Before; }, [] {});
    Script.Start();
    for (int I = 0; I < 4000 && !Script.Finished() && Script.Stalled().empty(); ++I) Pump();
    Script.Stop();
    for (int I = 0; I < 50 && ModalForm<TCustomForm>(); ++I) Pump();
    EXPECT_EQ(Script.Stalled(), "");
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(win::GetFocus(), Grid->Handle());
    EXPECT_EQ(Screen->ActiveControl(), Grid);
  }
}

// The manager gives the focus to the form under a modal one after another program had it:
// the modal form takes it, and its edit the keys.
TEST_F(FocusUnderWindowManagerTest, TakeFocusUnderAModalFormGoesToTheModalForm) {
  // The form is managed and shown before the modal one comes.
  unsigned long Main = 0;
  ASSERT_TRUE(PumpUntil([&] {
    xvfb_test::Sync(*FOther);
    return (Main = other_client::FindViewable(*FOther, "Snippets")) != 0 && win::GetFocus() == Grid->Handle();
  }));
  auto* Dialog = new TForm(Form.get());
  Dialog->SetCaption("Modal");
  Dialog->SetBounds(120, 120, 240, 120);
  auto* Edit = new TEdit(Dialog);
  Edit->SetParent(Dialog);
  Edit->SetBounds(10, 10, 100, 22);
  unsigned long Other = 0;
  TScript Script(*FOther);
  Script.Then("the modal form", [&] { return Script.ModalShown<TForm>("Modal") && win::GetFocus() == Edit->Handle(); },
            [&] {
              EXPECT_TRUE(xvfb_test::ListsProtocol(*FOther, Main, "WM_TAKE_FOCUS"));
              // Another program takes the focus; then the manager gives it to the form.
              Other = xvfb_test::ShowOtherWindow(*FOther);
              xvfb_test::FocusXWindow(*FOther, Other);
              xvfb_test::SendTakeFocus(*FOther, Main);
            })
      .Then("the modal form focused again",
            [&] {
              return xvfb_test::FocusedXWindow(*FOther) == Script.Shown("Modal") &&
                     win::GetActiveWindow() == Dialog->Handle() && win::GetFocus() == Edit->Handle();
            },
            [&] { Dialog->SetModalResult(mrOk); });
  Script.Start();
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  Script.Stop();
  if (Other) xvfb_test::DestroyXWindow(*FOther, Other);
  EXPECT_EQ(Script.Stalled(), "");
}

}  // namespace
