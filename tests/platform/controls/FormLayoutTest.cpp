/*
 * Loads a form description that holds panels aligned top, bottom, right and client, a
 * right-aligned splitter and a memo, then checks the bounds these controls get. The bounds are
 * checked as the client area grows and as it shrinks below what the fixed-size children need. They
 * are also checked right after a form whose bounds were set before it had a window is shown, for
 * three border styles. The last test drags the splitter with the mouse and checks the memo beside
 * it, including the snap to zero below the minimum size.
 */
#include "ControlsFixture.h"

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"

namespace {

// Read from top to bottom: Top takes 41 rows, Bottom the last 112, and Memo (169) and Splitter1
// (3) sit against the right edge between them. Client gets the rest: 400 - 169 - 3 = 228 wide and
// 300 - 41 - 112 = 147 high.
const char* kLayoutForm = R"(object LayoutForm: TForm
  Left = 100
  Top = 80
  Caption = 'Layout'
  ClientHeight = 300
  ClientWidth = 400
  object Splitter1: TSplitter
    Left = 228
    Top = 41
    Width = 3
    Height = 147
    Align = alRight
  end
  object Bottom: TPanel
    Left = 0
    Top = 188
    Width = 400
    Height = 112
    Align = alBottom
    TabOrder = 0
  end
  object Top: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 41
    Align = alTop
    TabOrder = 1
    object Check: TCheckBox
      Left = 8
      Top = 8
      Width = 97
      Height = 17
      Caption = 'Check'
      TabOrder = 0
    end
    object Edit1: TEdit
      Left = 112
      Top = 8
      Width = 121
      Height = 21
      TabOrder = 1
    end
  end
  object Memo: TMemo
    Left = 231
    Top = 41
    Width = 169
    Height = 147
    Align = alRight
    TabOrder = 2
  end
  object Client: TPanel
    Left = 0
    Top = 41
    Width = 228
    Height = 147
    Align = alClient
    TabOrder = 3
  end
end
)";

class FormLayoutTest : public ControlsTest {
protected:
  // The form has no owner, so each test frees it itself.
  TForm* Load() {
    TForm* f = new TForm(nullptr);
    f->ReadDescription(kLayoutForm);
    return f;
  }
};

struct Place {
  const char* name;
  int left, top, width, height;
};

// Looks each control up by component name and compares all four bounds. The lookup must find a
// control, or the remaining checks for that entry are skipped.
void ExpectPlaces(TForm* f, std::initializer_list<Place> places) {
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    auto* c = dynamic_cast<TControl*>(f->FindComponent(p.name));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Left(), p.left);
    EXPECT_EQ(c->Top(), p.top);
    EXPECT_EQ(c->Width(), p.width);
    EXPECT_EQ(c->Height(), p.height);
  }
}

TEST_F(FormLayoutTest, AlignedChildrenFollowTheClientArea) {
  TForm* f = Load();
  f->Show();
  ASSERT_EQ(f->ClientWidth(), 400);
  ASSERT_EQ(f->ClientHeight(), 300);
  ExpectPlaces(f, {{"Top", 0, 0, 400, 41},
                   {"Bottom", 0, 188, 400, 112},
                   {"Memo", 231, 41, 169, 147},
                   {"Splitter1", 228, 41, 3, 147},
                   {"Client", 0, 41, 228, 147}});
  // Each side grows by 100, so Bottom moves from 188 to 288, Memo from 231 to 331, Client widens
  // from 228 to 328, and the middle band grows from 147 to 247.
  f->SetClientWidth(500);
  f->SetClientHeight(400);
  ExpectPlaces(f, {{"Top", 0, 0, 500, 41},
                   {"Bottom", 0, 288, 500, 112},
                   {"Memo", 331, 41, 169, 247},
                   {"Splitter1", 328, 41, 3, 247},
                   {"Client", 0, 41, 328, 247}});
  // Too small for everything: the client control shrinks to nothing, never below.
  f->SetClientWidth(150);
  f->SetClientHeight(140);
  // Bottom sits at 140 - 112 = 28, above Top's bottom edge at 41, so the middle band's height
  // clamps to 0. Memo keeps its width of 169 against a right edge at 150, so its left is -19, and
  // Client's width, 150 - 169 - 3, clamps to 0.
  ExpectPlaces(f, {{"Bottom", 0, 28, 150, 112}, {"Memo", -19, 41, 169, 0}, {"Client", 0, 41, 0, 0}});
  f->Free();
}

// Bounds set before the window exists are the outer size; the frame made with the window
// leaves a smaller client area, which the aligned children fill at once.
TEST_F(FormLayoutTest, AlignedChildrenFitTheClientAreaRightAfterShow) {
  // Only the framed styles must come out smaller than the outer size; bsNone has no frame to take
  // from it.
  for (TBorderStyle border : {bsSizeable, bsDialog, bsNone}) {
    SCOPED_TRACE(int(border));
    TForm* f = new TForm(nullptr);
    f->SetBorderStyle(border);
    f->SetBounds(40, 40, 900, 600);
    auto* bottom = new TPanel(f);
    bottom->SetParent(f);
    bottom->SetHeight(30);
    bottom->SetAlign(alBottom);
    auto* client = new TPanel(f);
    client->SetParent(f);
    client->SetAlign(alClient);
    f->Show();
    win::RECT cr;
    win::GetClientRect(f->Handle(), &cr);
    if (border != bsNone) {
      EXPECT_LT(cr.right, 900);
      EXPECT_LT(cr.bottom, 600);
    }
    EXPECT_EQ(client->BoundsRect().right, cr.right);
    EXPECT_EQ(client->Height(), cr.bottom - 30);
    EXPECT_EQ(bottom->Top(), cr.bottom - 30);
    EXPECT_EQ(bottom->Width(), cr.right);
    f->Free();
  }
}

TEST_F(FormLayoutTest, SplitterDragResizesItsNeighbour) {
  TForm* f = Load();
  f->Show();
  auto* split = static_cast<TSplitter*>(f->FindComponent("Splitter1"));
  auto* memo = static_cast<TMemo*>(f->FindComponent("Memo"));
  // The veto limit of 1000 is above any size reached here, so the handler accepts every step.
  split->SetMinSize(50);
  int vetoAbove = 1000;
  split->SetOnCanResize([&](TObject*, int& size, bool& accept) { accept = size <= vetoAbove; });
  win::POINT p = Center(split);
  using win::headless::MouseButton;
  win::headless::MouseDown(MouseButton::Left, p.x, p.y);
  win::headless::MouseMove(p.x - 40, p.y);
  win::headless::MouseUp(MouseButton::Left, p.x - 40, p.y);
  // A drag of 40 to the left widens Memo from 169 to 209 and moves it from 231 to 191, with the
  // splitter following from 228 to 188.
  EXPECT_EQ(memo->Width(), 209);
  EXPECT_EQ(memo->Left(), 191);
  EXPECT_EQ(split->Left(), 188);
  // Dragging past the minimum snaps the neighbour shut.
  p = Center(split);
  win::headless::MouseDown(MouseButton::Left, p.x, p.y);
  // A drag of 200 to the right would leave Memo 209 - 200 = 9 wide, which is under the minimum of
  // 50, so it closes to 0.
  win::headless::MouseMove(p.x + 200, p.y);
  win::headless::MouseUp(MouseButton::Left, p.x + 200, p.y);
  EXPECT_EQ(memo->Width(), 0);
  f->Free();
}

}  // namespace
