// The month calendar of a date cell: the date it opens on, its size, and what accepting
// or cancelling it does to the field.
#include "tests/support/InplaceEditFixture.h"

#include "gridcontrols/ToolCtrlsGx/PopupCalendar.h"
#include "platform/rtl/DateTime.h"

namespace {

namespace hl = win::headless;

class CalendarDropDownTest : public InplaceEditTest {
protected:
  // A date cell holding Day (none when 0) with its editor up.
  TDBGridInplaceEdit* DateEditor(TDateTime Day) {
    // A date field; when Day is 0 it stays null.
    Data = NewDataSet({{"D", ftDate}});
    if (Day != 0) Put(Data, "D", Variant::FromDateTime(Day));
    EditColumn(Data, "D");
    return OpenEditor();
  }
  TDateTime FieldDate() const { return Data->FieldByName("D")->AsDateTime(); }

  TClientDataSet* Data = nullptr;
  // A fixed date, so the expected values do not depend on the day the test runs.
  const TDateTime March15 = EncodeDate(2024, 3, 15);
};

TEST_F(CalendarDropDownTest, OpensUnderTheCellOnItsDateAtTheSizeTheCalendarNeeds) {
  TDBGridInplaceEdit* Editor = DateEditor(March15);
  ASSERT_EQ(ActivePopupClass(Editor), "TPopupMonthCalendarGx");
  AltDown();
  ASSERT_TRUE(Editor->PopupVisible());
  auto* Calendar = PopupOf<TPopupMonthCalendarGx>(Editor);
  EXPECT_EQ(Calendar->Date(), March15);
  // The calendar sits directly under the editor and starts at its left edge.
  const win::RECT E = ScreenRect(Editor), C = ScreenRect(Calendar);
  EXPECT_EQ(C.top, E.bottom);
  EXPECT_EQ(C.left, E.left);
  win::RECT Need{};
  // MCM_GETMINREQRECT asks the month calendar for the smallest rectangle that shows a full month;
  // the client area must match it exactly.
  Calendar->Perform(win::MCM_GETMINREQRECT, 0, reinterpret_cast<win::LPARAM>(&Need));
  EXPECT_EQ(Calendar->ClientWidth(), Need.right - Need.left);
  EXPECT_EQ(Calendar->ClientHeight(), Need.bottom - Need.top);
  // Focus stays in the editor while the calendar is open, so keys reach the editor first.
  EXPECT_EQ(win::GetFocus(), Editor->Handle());
}

TEST_F(CalendarDropDownTest, AnEmptyOrUnreadableTextOpensTheFieldsDateOrToday) {
  struct Case {
    TDateTime Stored;
    const char* Text;
    TDateTime Shown;
  } const Cases[] = {{March15, "", Date()}, {March15, "no date", March15}, {0, "no date", Date()}};
  TDBGridInplaceEdit* Editor = DateEditor(0);
  for (const Case& C : Cases) {
    Put(Data, "D", C.Stored != 0 ? Variant::FromDateTime(C.Stored) : Null());
    // The editor is reopened after each Put, so its text comes from the new field value before it
    // is overwritten.
    Editor = OpenEditor();
    Editor->SetText(C.Text);
    AltDown();
    ASSERT_TRUE(Editor->PopupVisible()) << C.Text;
    EXPECT_EQ(PopupOf<TPopupMonthCalendarGx>(Editor)->Date(), C.Shown) << C.Text;
    // Closes the calendar, so the next case starts with it shut.
    hl::PressKey(win::VK_ESCAPE);
  }
}

TEST_F(CalendarDropDownTest, EnterWritesTheChosenDateIntoTheFieldAndEscapeChangesNothing) {
  TDBGridInplaceEdit* Editor = DateEditor(March15);
  const std::string Before = Editor->Text();
  AltDown();
  // Right moves the calendar's selection to March 16, which Escape then discards.
  hl::PressKey(win::VK_RIGHT);
  hl::PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(FieldDate(), March15);
  EXPECT_EQ(Editor->Text(), Before);

  AltDown();
  hl::PressKey(win::VK_RIGHT);
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_TRUE(Editor->Visible());
  // Enter writes the day moved to, March 16, into the field, and the editor shows it as DateToStr
  // formats it.
  EXPECT_EQ(FieldDate(), March15 + 1);
  EXPECT_EQ(Editor->Text(), DateToStr(March15 + 1));
}

TEST_F(CalendarDropDownTest, OnAReadOnlyDataSetTheCalendarHidesAndTheFieldKeepsItsDate) {
  TDBGridInplaceEdit* Editor = DateEditor(March15);
  Data->SetReadOnly(true);
  AltDown();
  ASSERT_TRUE(Editor->PopupVisible());
  hl::PressKey(win::VK_RIGHT);
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_FALSE(win::IsWindowVisible(PopupOf<TPopupMonthCalendarGx>(Editor)->Handle()));
  EXPECT_EQ(FieldDate(), March15);
  // The accepting Enter did not even put the read-only data set into edit state.
  EXPECT_NE(Data->State(), dsEdit);
}

}  // namespace
