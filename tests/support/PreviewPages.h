#pragma once
// The shared preview window and what its recorded pages hold, read back by playing a page
// into a bitmap with the drawing recorded (the recording's own printer pixels); and a
// fixture for grids printed into it through their options menu.
#include <string>
#include <vector>

#include "gridoutput/PrvFrmGx.h"
#include "platform/desktop/Headless.h"
#include "platform/graphics/DrawRecord.h"
#include "platform/graphics/Graphics.h"
#include "resources/artwork/Artwork.h"
#include "resources/forms/FormDescriptions.h"
#include "tests/support/GridPrintFixture.h"

namespace preview_pages {

// The preview window of the shared preview printer, once made.
inline TPreviewFormGx* Window() {
  TPreviewBox* Box = SharedPrinterPreview()->Box();
  return Box ? dynamic_cast<TPreviewFormGx*>(GetParentForm(Box)) : nullptr;
}

// The texts recorded on page Page (from 1), in order.
inline std::vector<win::DrawOp> Texts(int Page) {
  TBitmap Paper;
  Paper.SetSize(8, 8);
  win::ClearDrawRecording();
  win::StartDrawRecording();
  SharedPrinterPreview()->PaintPage(Paper.Canvas(), Page);
  win::StopDrawRecording();
  std::vector<win::DrawOp> Out;
  for (const win::DrawOp& Op : win::DrawRecording())
    if (Op.kind == win::DrawKind::Text && Op.dc == Paper.Canvas()->Handle()) Out.push_back(Op);
  win::ClearDrawRecording();
  return Out;
}

inline bool HasText(int Page, const std::string& Text) {
  for (const win::DrawOp& Op : Texts(Page))
    if (Op.text == Text) return true;
  return false;
}

// The left edge of the first Text on the page; -1 when it is not there.
inline int TextLeft(int Page, const std::string& Text) {
  for (const win::DrawOp& Op : Texts(Page))
    if (Op.text == Text) return Op.rect.left;
  return -1;
}

}  // namespace preview_pages

// The preview's classes, the forms and the grid's print command ready; the preview closed
// and no dialog answered after the test.
class GridPreviewTest : public GridPrintTest {
protected:
  void SetUp() override {
    RegisterArtwork();
    RegisterPreviewClasses();
    RegisterFormDescriptions();
    StartPrnDbggxUnit();
  }
  void TearDown() override {
    win::headless::SetIdleHandler(nullptr);
    if (TPreviewFormGx* P = preview_pages::Window()) P->Close();
    FinishPrnDbggxUnit();
  }
};
