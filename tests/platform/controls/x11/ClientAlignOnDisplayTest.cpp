// A form shown on a real display: its aligned children fit the client area the window's
// frame leaves, from the first picture on.
#include "platform/controls/ExtCtrls.h"
#include "tests/platform/controls/x11/OnDisplay.h"

namespace {
using namespace win;

class ClientAlignOnDisplayTest : public FormOnDisplayTest {};

TEST_F(ClientAlignOnDisplayTest, AlignedChildrenFillTheClientAreaRightAfterShow) {
  form = new TForm(nullptr);
  form->SetCaption("Aligned");
  form->SetBounds(40, 40, 400, 300);
  auto* bottom = new TPanel(form);
  bottom->SetParent(form);
  bottom->SetBevelOuter(bvNone);
  bottom->SetColor(clRed);
  bottom->SetHeight(30);
  bottom->SetAlign(alBottom);
  auto* client = new TPanel(form);
  client->SetParent(form);
  client->SetBevelOuter(bvNone);
  client->SetColor(clLime);
  client->SetAlign(alClient);
  form->Show();
  unsigned long x = 0;
  ASSERT_TRUE(PumpUntil([&] { return (x = other_client::FindViewable(*FOther, "Aligned")) != 0; }));

  RECT cr{};
  GetClientRect(form->Handle(), &cr);
  ASSERT_LT(cr.bottom, 300);  // the frame took its part
  EXPECT_EQ(client->Width(), cr.right);
  EXPECT_EQ(client->Height(), cr.bottom - 30);
  EXPECT_EQ(bottom->Top(), cr.bottom - 30);
  // The bottom panel shows along the window's bottom edge, the client panel above it.
  EXPECT_TRUE(PumpUntil([&] {
    return other_client::Colours(*FOther, x, RECT{0, cr.bottom - 2, cr.right, cr.bottom}) ==
               std::set<unsigned long>{0xFF0000} &&
           other_client::Colours(*FOther, x, RECT{cr.right - 2, 0, cr.right, cr.bottom - 30}) ==
               std::set<unsigned long>{0x00FF00};
  }));
}

}  // namespace
