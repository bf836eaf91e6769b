#pragma once
// A grid on the shared Xvfb that prints into the preview window: the print units started,
// and the preview at hand.
#include "gridoutput/PrnDbggx.h"
#include "gridoutput/PrvFrmGx.h"
#include "resources/artwork/Artwork.h"
#include "resources/forms/FormDescriptions.h"
#include "tests/support/DisplayScript.h"
#include "tests/support/GridOnDisplay.h"

class PrintPreviewOnDisplayTest : public GridOnDisplayTest {
protected:
  void SetUp() override {
    GridOnDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterArtwork();
    RegisterPreviewClasses();
    RegisterFormDescriptions();
    StartPrnDbggxUnit();
  }
  void TearDown() override {
    if (TPreviewFormGx* P = Preview()) P->Close();
    FinishPrnDbggxUnit();
    GridOnDisplayTest::TearDown();
  }
  static TPreviewFormGx* Preview() {
    TPreviewBox* Box = SharedPrinterPreview()->Box();
    return Box ? dynamic_cast<TPreviewFormGx*>(GetParentForm(Box)) : nullptr;
  }
  // The preview is up on the display with its job finished.
  static bool PreviewUp(display_script::TScript& Script) {
    TPreviewFormGx* P = Preview();
    return P && P->Visible() && !SharedPrinterPreview()->JobPrinting() && Script.Shown(P->Caption().c_str()) != 0;
  }
};
