// The main window made larger and smaller again shows what it showed before: nothing
// drawn at a larger size (a scroll bar, the grid's edge) stays where the memo, its border
// or the panels are now.
#include "tests/support/MainWindowFixture.h"

#include <cairo.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics/DrawRecord.h"

namespace {

namespace hl = win::headless;

class ResizeRepaintTest : public MainWindowTest {
protected:
  // The pixels of the window's client area, as the display shows them.
  static std::vector<std::uint32_t> ClientPixels(TFVantrel* f) {
    win::RECT Window{}, Client{};
    win::GetWindowRect(f->Handle(), &Window);
    win::GetClientRect(f->Handle(), &Client);
    win::POINT Origin{0, 0};
    win::ClientToScreen(f->Handle(), &Origin);
    cairo_surface_t* S = win::WindowImageSurface(f->Handle());
    cairo_surface_flush(S);
    const unsigned char* Data = cairo_image_surface_get_data(S);
    const int Stride = cairo_image_surface_get_stride(S);
    std::vector<std::uint32_t> Out;
    for (int Y = 0; Y < Client.bottom; ++Y) {
      const auto* Row = reinterpret_cast<const std::uint32_t*>(Data + (Origin.y - Window.top + Y) * Stride);
      for (int X = 0; X < Client.right; ++X) Out.push_back(Row[Origin.x - Window.left + X] & 0xFFFFFF);
    }
    return Out;
  }
};

TEST_F(ResizeRepaintTest, AWindowResizedAndBackShowsWhatItShowedBefore) {
  WriteDatabase();
  const std::vector<std::vector<std::pair<int, int>>> Trips = {
      {{800, 450}, {900, 550}, {1000, 650}, {900, 550}, {800, 450}},  // step by step
      {{3000, 2000}},                                                  // far larger at once
      {{600, 300}, {500, 250}},                                        // smaller
  };
  for (const auto& Trip : Trips) {
    SCOPED_TRACE(std::to_string(Trip.front().first) + "x" + std::to_string(Trip.front().second));
    TFVantrel* f = Create();
    f->SysTrayIcon->RestoreMainWindow();
    hl::ProcessMessages();
    const int Width = f->Width(), Height = f->Height();
    const std::vector<std::uint32_t> Before = ClientPixels(f);
    for (auto [W, H] : Trip) {
      f->SetBounds(f->Left(), f->Top(), W, H);
      hl::ProcessMessages();
    }
    f->SetBounds(f->Left(), f->Top(), Width, Height);
    hl::ProcessMessages();
    const std::vector<std::uint32_t> After = ClientPixels(f);
    ASSERT_EQ(After.size(), Before.size());
    win::RECT Client{};
    win::GetClientRect(f->Handle(), &Client);
    int Differ = 0, FirstX = -1, FirstY = -1;
    for (std::size_t I = 0; I < After.size(); ++I)
      if (After[I] != Before[I] && Differ++ == 0) {
        FirstX = int(I % std::size_t(Client.right));
        FirstY = int(I / std::size_t(Client.right));
      }
    EXPECT_EQ(Differ, 0) << "first at (" << FirstX << ", " << FirstY << ")";
    f->Free();
    FVantrel = nullptr;
  }
}

}  // namespace
