// The keyboard focus comes back to the control that had it: when a disabled form is
// enabled again, when a form becomes active again after another one goes (also by way of
// the application window), and after a message box shown as a window over its disabled
// owner.
#include "ControlsFixture.h"

#include "platform/controls/StdCtrls.h"
#include "tests/support/ModalDialog.h"

#include <functional>

namespace {

class FocusReturnTest : public ControlsTest {
protected:
  void SetUp() override {
    ControlsTest::SetUp();
    main = new TForm(nullptr);
    main->SetBounds(0, 0, 400, 300);
    first = new TEdit(main);
    first->SetParent(main);
    first->SetBounds(10, 10, 100, 20);
    memo = new TMemo(main);
    memo->SetParent(main);
    memo->SetBounds(10, 40, 200, 100);
    main->Show();
    memo->SetFocus();
    ASSERT_EQ(win::GetFocus(), memo->Handle());
  }
  void TearDown() override {
    if (second) second->Free();
    main->Free();
    ControlsTest::TearDown();
  }
  // A second form with an edit of its own.
  TEdit* MakeSecond() {
    second = new TForm(nullptr);
    second->SetBounds(50, 50, 200, 150);
    auto* edit = new TEdit(second);
    edit->SetParent(second);
    edit->SetBounds(10, 10, 100, 20);
    return edit;
  }
  // The second form, shown and focused.
  TEdit* ShowSecond() {
    TEdit* edit = MakeSecond();
    second->Show();
    return edit;
  }
  // The focus is on the memo, and the class library knows it.
  void ExpectMemoFocused() {
    EXPECT_EQ(win::GetFocus(), memo->Handle());
    EXPECT_EQ(win::GetActiveWindow(), main->Handle());
    EXPECT_EQ(Screen->ActiveCustomForm(), main);
    EXPECT_EQ(Screen->ActiveControl(), memo);
    EXPECT_EQ(main->ActiveControl(), memo);
    // Typing reaches it.
    win::headless::TypeText("x");
    EXPECT_EQ(memo->Text(), "x");
  }
  TForm* main = nullptr;
  TForm* second = nullptr;
  TEdit* first = nullptr;
  TMemo* memo = nullptr;
};

TEST_F(FocusReturnTest, EnablingTheActiveFormAgainFocusesItsActiveControl) {
  main->SetEnabled(false);
  EXPECT_EQ(win::GetFocus(), nullptr);
  win::headless::PressKey(win::VK_DOWN);  // goes nowhere, and nothing breaks
  main->SetEnabled(true);
  ExpectMemoFocused();
}

TEST_F(FocusReturnTest, EnablingAFormThatIsNotActiveLeavesTheFocusWhereItIs) {
  TEdit* other = ShowSecond();
  ASSERT_EQ(win::GetFocus(), other->Handle());
  main->SetEnabled(false);
  main->SetEnabled(true);
  EXPECT_EQ(win::GetFocus(), other->Handle());
  EXPECT_EQ(Screen->ActiveCustomForm(), second);
  EXPECT_EQ(Screen->ActiveControl(), other);
}

TEST_F(FocusReturnTest, FormActiveAgainAfterAnotherGoesFocusesItsActiveControl) {
  struct Case {
    const char* how;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"hidden", [this] { second->Close(); }},
      {"freed", [this] {
         second->Free();
         second = nullptr;
       }},
      {"released", [this] {
         second->SetOnClose([](TObject*, TCloseAction& a) { a = caFree; });
         second->Close();
         second = nullptr;
         win::headless::ProcessMessages();
       }},
      // As in a program restored from the tray: the application window shows, owns the
      // hidden form and is activated in between.
      {"hidden, the application window shown", [this] {
         win::ShowWindow(Application->Handle(), win::SW_SHOWNA);
         second->Close();
         win::headless::ProcessMessages();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TEdit* other = ShowSecond();
    ASSERT_EQ(win::GetFocus(), other->Handle());
    ASSERT_EQ(Screen->ActiveControl(), other);
    c.close();
    ExpectMemoFocused();
    memo->SetText("");
    if (second) {
      second->Free();
      second = nullptr;
    }
  }
  win::ShowWindow(Application->Handle(), win::SW_HIDE);
}

TEST_F(FocusReturnTest, ModalFormEndedGivesTheFocusBack) {
  TEdit* other = MakeSecond();
  TWinControl* focusedInDialog = nullptr;
  modal_dialog::WhenShown([&](TCustomForm* f) {
    focusedInDialog = Screen->ActiveControl();
    f->SetModalResult(mrOk);
  });
  EXPECT_EQ(second->ShowModal(), mrOk);
  EXPECT_EQ(focusedInDialog, other);
  ExpectMemoFocused();
}

// A message box made of a window: its owner is disabled while it shows, then enabled and
// activated again, in either order.
TEST_F(FocusReturnTest, MessageBoxWindowGivesTheFocusBack) {
  win::WNDCLASSA wc{};
  wc.lpfnWndProc = &win::DefWindowProcA;
  wc.lpszClassName = "FocusReturnBox";
  win::RegisterClassA(&wc);
  for (bool enableFirst : {true, false}) {
    SCOPED_TRACE(enableFirst ? "owner enabled before the box goes" : "box goes first");
    win::HWND owner = main->Handle();
    win::HWND box = win::CreateWindowEx(0, "FocusReturnBox", "Confirm", win::WS_POPUP | win::WS_CAPTION, 100, 100,
                                        200, 100, owner, nullptr, nullptr, nullptr);
    win::EnableWindow(owner, win::FALSE);
    win::ShowWindow(box, win::SW_SHOWNORMAL);
    win::SetActiveWindow(box);
    win::SetFocus(box);
    ASSERT_EQ(win::GetFocus(), box);
    if (enableFirst) win::EnableWindow(owner, win::TRUE);
    win::DestroyWindow(box);
    if (!enableFirst) win::EnableWindow(owner, win::TRUE);
    win::SetActiveWindow(owner);
    ExpectMemoFocused();
    memo->SetText("");
  }
}

}  // namespace
