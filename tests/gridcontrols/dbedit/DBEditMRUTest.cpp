// The drop-down of recently used texts: filtering by what is typed, keys and clicks while
// it is open, resizing, and recording committed texts.
#include "tests/support/DBEditFixture.h"

#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"

namespace {

class DBEditMRUTest : public DBEditTest {
protected:
  // Each test starts with the list active, holding three texts, and the edit focused; the second
  // edit sits lower down to receive focus and clicks.
  void SetUp() override {
    DBEditTest::SetUp();
    Edit = NewEdit();
    Other = NewEdit();
    Other->SetTop(150);
    Edit->MRUList()->SetActive(true);
    for (const char* Item : {"banana", "apple", "Apricot"}) Edit->MRUList()->Items()->Add(Item);
    Focus(Edit);
  }
  // The list of recent texts the edit dropped down (a list box it owns); nil before the
  // first drop-down.
  TMRUListboxGx* RecentList() const {
    // The edit creates the list box only on its first drop-down, so it is found among the
    // components the edit owns.
    for (int I = 0; I < Edit->ComponentCount(); ++I)
      if (auto* List = dynamic_cast<TMRUListboxGx*>(Edit->Components(I))) return List;
    return nullptr;
  }
  // Open only when the list reports that it is dropped down and its list box exists and is
  // visible.
  bool Open() const { return Edit->MRUList()->DroppedDown() && RecentList() && RecentList()->Visible(); }
  std::vector<std::string> Offered() const {
    std::vector<std::string> Rows;
    for (int i = 0; i < RecentList()->Items()->Count(); ++i) Rows.push_back(RecentList()->Items()->Strings(i));
    return Rows;
  }
  TDBEditGx* Edit = nullptr;
  TDBEditGx* Other = nullptr;
};

TEST_F(DBEditMRUTest, TypingFiltersByPrefixWithAndWithoutCase) {
  win::headless::TypeText("ap");
  ASSERT_TRUE(Open());
  // Without case sensitivity, "ap" matches both "apple" and "Apricot", and no row is selected at
  // first.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"apple", "Apricot"}));
  EXPECT_EQ(RecentList()->ItemIndex(), -1);
  // The list drops under the text area, as wide as it.
  win::RECT Area{};
  // EM_GETRECT gives the edit's text rectangle; the list must be as wide as that rectangle and
  // start no higher than its bottom, in screen coordinates.
  Edit->Perform(win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&Area));
  EXPECT_EQ(RecentList()->Width(), Area.right - Area.left);
  EXPECT_GE(RecentList()->Top(), Edit->ClientToScreen({0, Area.bottom}).y);
  win::headless::TypeText("r");
  EXPECT_EQ(Offered(), (std::vector<std::string>{"Apricot"}));
  // Emptying the text closes the list.
  Edit->SelectAll();
  win::headless::PressKey(win::VK_BACK);
  EXPECT_FALSE(Open());
  Edit->MRUList()->SetCaseSensitive(true);
  win::headless::TypeText("ap");
  ASSERT_TRUE(Open());
  // With case sensitivity on, "Apricot" no longer passes.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"apple"}));
  // Nothing passing the filter closes it.
  win::headless::TypeText("x");
  EXPECT_FALSE(Open());
}

TEST_F(DBEditMRUTest, DownAndEnterTakeTheSelectedText) {
  win::headless::TypeText("ap");
  ASSERT_TRUE(Open());
  win::headless::PressKey(win::VK_DOWN);
  win::headless::PressKey(win::VK_DOWN);
  // The first Down selects row 0 and the second row 1; the text stays "ap" until Enter.
  EXPECT_EQ(RecentList()->ItemIndex(), 1);
  EXPECT_EQ(Edit->GetText(), "ap");
  // While the list is open, the edit claims Enter, so the form does not handle it.
  EXPECT_NE(Edit->Perform(CM_WANTSPECIALKEY, win::VK_RETURN, 0), 0);
  win::headless::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Edit->GetText(), "Apricot");
  // The taken text is selected whole: 7 characters.
  EXPECT_EQ(Edit->SelLength(), 7);
  win::headless::ProcessMessages();
  EXPECT_FALSE(Open());  // taking a text does not open the list again
}

TEST_F(DBEditMRUTest, EscAndAClickElsewhereCloseWithoutChange) {
  win::headless::TypeText("ap");
  win::headless::PressKey(win::VK_DOWN);
  win::headless::PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(Open());
  // Esc discards the row that Down selected and leaves the typed text as it was.
  EXPECT_EQ(Edit->GetText(), "ap");
  win::headless::TypeText("p");
  ASSERT_TRUE(Open());
  win::POINT P = Other->ClientToScreen({5, 5});
  win::headless::Click(win::headless::MouseButton::Left, P.x, P.y);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Edit->GetText(), "app");
}

TEST_F(DBEditMRUTest, AClickOnARowTakesIt) {
  win::headless::TypeText("ap");
  ASSERT_TRUE(Open());
  TMRUListboxGx* Popup = RecentList();
  // The middle of the first row, which holds "apple".
  win::POINT P = Popup->ClientToScreen({5, Popup->ItemHeight() / 2});
  win::headless::Click(win::headless::MouseButton::Left, P.x, P.y);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Edit->GetText(), "apple");
}

// Characters that share their codes with navigation keys are text, not navigation.
TEST_F(DBEditMRUTest, PunctuationWithNavigationCodesReachesTheText) {
  // The new item goes to the end of the list and is the only one that the full typed text still
  // matches.
  Edit->MRUList()->Items()->Add("a(b)!&\"");
  win::headless::TypeText("a");
  ASSERT_TRUE(Open());
  win::headless::TypeText("(b)!&\"");
  EXPECT_EQ(Edit->GetText(), "a(b)!&\"");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Offered(), (std::vector<std::string>{"a(b)!&\""}));
}

TEST_F(DBEditMRUTest, ResizingTheOpenListStoresItsRows) {
  for (const char* Item : {"ab", "ac", "ad", "ae", "af", "ag", "ah", "ai"}) Edit->MRUList()->Items()->Add(Item);
  win::headless::TypeText("a");
  ASSERT_TRUE(Open());
  TMRUListboxGx* Popup = RecentList();
  // Ten texts start with "a", but the list shows 7 rows.
  EXPECT_EQ(Popup->RowCount(), 7);
  // Drag the grip three rows up.
  TSizeGripGx* Grip = Popup->SizeGrip();
  win::POINT From = Grip->ClientToScreen({Grip->Width() / 2, Grip->Height() / 2});
  win::headless::MouseDown(win::headless::MouseButton::Left, From.x, From.y);
  // Dragging the grip up by three item heights leaves 4 rows; the list stores that row count and
  // its width in the edit's settings.
  win::headless::MouseMove(From.x + 10, From.y - 3 * Popup->ItemHeight());
  win::headless::MouseUp(win::headless::MouseButton::Left, From.x + 10, From.y - 3 * Popup->ItemHeight());
  EXPECT_EQ(Edit->MRUList()->Rows(), 4);
  EXPECT_EQ(Edit->MRUList()->PopupWidth(), Popup->Width());
  win::headless::PressKey(win::VK_ESCAPE);
  win::headless::TypeText("b");
  Edit->SelectAll();
  // Replacing the text with "a" opens the list again, and it keeps the stored 4 rows.
  win::headless::TypeText("a");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Popup->RowCount(), 4);
}

TEST_F(DBEditMRUTest, CommittedTextsAreRecorded) {
  win::headless::TypeText("cherry");
  Focus(Other);
  // A text committed on exit is added at the end of the items.
  EXPECT_EQ(Edit->MRUList()->Items()->Strings(Edit->MRUList()->Items()->Count() - 1), "cherry");
  Edit->MRUList()->SetActive(false);
  // Once the list is inactive, setting the text records nothing.
  Edit->SetText("damson");
  EXPECT_EQ(Edit->MRUList()->Items()->IndexOf("damson"), -1);
}

}  // namespace
