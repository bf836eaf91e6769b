// A long job that only calls Application->ProcessMessages() between its steps keeps the
// program's windows up to date on a real display: new drawing shows, and a window that
// goes leaves the one under it whole again.
#include <unistd.h>

#include "platform/controls/ExtCtrls.h"
#include "tests/platform/controls/x11/OnDisplay.h"

namespace {
using namespace win;

class ProcessMessagesOnDisplayTest : public FormOnDisplayTest {
protected:
  // Runs only ProcessMessages and short pauses, as a busy loop does, until Done holds.
  bool BusyUntil(const std::function<bool()>& Done) {
    for (int i = 0; i < 100; ++i) {
      Application->ProcessMessages();
      if (Done()) return true;
      usleep(20000);
      other_client::Sync(*FOther);
    }
    return Done();
  }
  // The colours the screen shows in a part of the form's client area.
  std::set<unsigned long> Colours(const RECT& R) {
    POINT o{0, 0};
    ClientToScreen(form->Handle(), &o);
    return other_client::Colours(*FOther, FOther->Root(), RECT{R.left + o.x, R.top + o.y, R.right + o.x, R.bottom + o.y});
  }
  unsigned long x = 0;
};

TEST_F(ProcessMessagesOnDisplayTest, ALoopOfProcessMessagesPaintsAndRepairs) {
  form = new TForm(nullptr);
  form->SetCaption("Busy");
  form->SetBounds(40, 40, 400, 300);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clLime);
  panel->SetAlign(alClient);
  form->Show();
  const RECT middle{150, 100, 250, 160};
  ASSERT_TRUE(PumpUntil([&] {
    x = other_client::FindViewable(*FOther, "Busy");
    return x && Colours(middle) == std::set<unsigned long>{0x00FF00};
  }));

  // New drawing reaches the screen.
  panel->SetColor(clBlue);
  EXPECT_TRUE(BusyUntil([&] { return Colours(middle) == std::set<unsigned long>{0x0000FF}; }));

  // A window over the form goes: the form's picture comes back where it was.
  auto* box = new TForm(nullptr);
  box->SetCaption("Over");
  box->SetBorderStyle(bsDialog);
  box->SetColor(clYellow);
  box->SetBounds(180, 130, 160, 100);
  box->Show();
  unsigned long over = 0;
  ASSERT_TRUE(PumpUntil([&] {
    over = other_client::FindViewable(*FOther, "Over");
    return over && Colours(middle).count(0xFFFF00);
  }));
  box->Free();
  EXPECT_TRUE(BusyUntil([&] { return Colours(middle) == std::set<unsigned long>{0x0000FF}; }));
}

}  // namespace
