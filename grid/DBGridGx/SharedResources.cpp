/*
 * Keeps the grid unit's shared resources in one static state record, reached through small getters
 * and setters. StartDBGridGxUnit counts uses. Only the first call checks the artwork, registers
 * interceptors and classes, and builds the style, data service, sort-index font, cursors,
 * shortcuts, search settings and image lists. Only the finish that brings the count back to zero
 * releases them through ReleaseAll. A throw during the first start releases what was built and
 * leaves the count at zero, so a later start can retry. Before a start and after the last finish,
 * the image, font, data service and cursor getters return null.
 */
#include "grid/DBGridGx/SharedResources.h"

#include <memory>

#include "grid/DBGridGx/ColumnInterceptors.h"
#include "grid/DBGridGx/GridControl.h"
#include "grid/DBGridGx/GridDataService.h"
#include "grid/DBGridGx/Style.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// These defaults match what each first start resets them to.
struct UnitState {
  int UseCount = 0;
  std::unique_ptr<TImageList> Indicators;
  std::unique_ptr<TImageList> SortMarkers;
  std::unique_ptr<TFont> SortIndex;
  std::unique_ptr<TDBGridGxDataService> DataService;
  win::HCURSOR Down = nullptr, Right = nullptr, Left = nullptr;
  TShortCut Search = 0, SearchNext = 0, SearchPrior = 0, PreviousValue = 0;
  int SearchTimeout = 1500;
  TColor SearchBack = 0x00FFFF;
  TColor SearchText = 0;
  std::string RegistryBase;
};

// A function-local static is built on first use, so callers in other files do not depend on
// static-initialisation order.
UnitState& State() {
  static UnitState s;
  return s;
}

// Transparent colours passed to AddMasked, one for each group of bitmaps.
constexpr TColor MaskWhite = 0xFFFFFF;
constexpr TColor MaskTeal = 0x808000;
constexpr TColor MaskFuchsia = 0xFF00FF;

void LoadBitmap(TBitmap& Bitmap, const char* Name) { Bitmap.LoadFromResourceName(nullptr, Name); }

// The bitmaps are the program's artwork; without them the start cannot go on, and the
// developer learns which call was missed.
void CheckArtwork() {
  // Checks all bitmaps before anything is built, so a missing one fails the start with nothing to
  // undo; cursors are checked when they are loaded.
  for (const char* Name : {"DBGARROWGX", "DBEDITGX", "DBINSERTGX", "DBMULTIDOTGX", "DBMULTIARROWGX", "DBGARROWGXW",
                           "DBSMDOWNGX", "DBSMUPGX"})
    if (!FindResource("BITMAP", Name))
      throw EResNotFound(std::string("Resource ") + Name +
                         " not found: call RegisterArtwork() before StartDBGridGxUnit()");
}

// Undoes a start, whether full or partial after a failure. Shortcuts, search settings and UseCount
// are not reset here.
void ReleaseAll() {
  UnitState& s = State();
  for (win::HCURSOR* c : {&s.Down, &s.Right, &s.Left}) {
    if (*c) win::DestroyCursor(*c);
    *c = nullptr;
  }
  s.Indicators.reset();
  s.SortMarkers.reset();
  s.SortIndex.reset();
  FreeUnitGridStyle();
  s.DataService.reset();
  s.RegistryBase.clear();
}

}  // namespace

TImageList* IndicatorImages() { return State().Indicators.get(); }
TImageList* SortMarkerImages() { return State().SortMarkers.get(); }
TFont* SortIndexFont() { return State().SortIndex.get(); }
TDBGridGxDataService* DBGridGxDataService() { return State().DataService.get(); }
win::HCURSOR DownCursorGx() { return State().Down; }
win::HCURSOR RightCursorGx() { return State().Right; }
win::HCURSOR LeftCursorGx() { return State().Left; }
TShortCut SearchShortCut() { return State().Search; }
TShortCut SearchNextShortCut() { return State().SearchNext; }
TShortCut SearchPriorShortCut() { return State().SearchPrior; }
TShortCut PreviousValueShortCut() { return State().PreviousValue; }
int DefaultSearchTimeout() { return State().SearchTimeout; }
TColor SearchColor() { return State().SearchBack; }
void SetSearchColor(TColor Value) { State().SearchBack = Value; }
TColor SearchTextColor() { return State().SearchText; }
const std::string& GridLayoutRegistryBase() { return State().RegistryBase; }
void SetGridLayoutRegistryBase(const std::string& Value) { State().RegistryBase = Value; }
int DBGridGxUnitUseCount() { return State().UseCount; }

// Relies on UseCount, which becomes 1 only after a start has finished without throwing.
void RequireDBGridGxUnit() {
  if (State().UseCount == 0)
    throw EInvalidOperation("The grid unit is not started: call StartDBGridGxUnit() before creating a grid");
}

void StartDBGridGxUnit() {
  UnitState& s = State();
  // Later starts only count; they share the resources built by the first.
  if (s.UseCount > 0) {
    ++s.UseCount;
    return;
  }
  // A failed start leaves nothing behind, so a later start can try again.
  CheckArtwork();
  // Armed after CheckArtwork: from here a throw runs ReleaseAll, and UseCount stays 0 because it
  // is set only at the end.
  auto releaseOnFailure = AtScopeFailure([] { ReleaseAll(); });
  RegisterColumnInterceptors();
  s.RegistryBase = GridLayoutRegistryPath;
  RegisterDBGridGxClasses();
  MakeUnitGridStyle();
  s.DataService = std::make_unique<TDBGridGxDataService>();

  s.SortIndex = std::make_unique<TFont>();
  {
    TBitmap Marker;
    LoadBitmap(Marker, "DBSMDOWNGX");
    // In the Windows convention a negative font height gives the character height in pixels. A
    // marker 8 pixels high thus gives -7: index digits one pixel shorter than the marker.
    s.SortIndex->SetHeight(1 - Marker.Height());
    s.SortIndex->SetName("Arial");
  }

  for (auto [Slot, Name] : {std::pair{&s.Down, "DOWNCURGX"}, std::pair{&s.Right, "RIGHTCURGX"},
                            std::pair{&s.Left, "LEFTCURGX"}}) {
    *Slot = win::LoadCursor(nullptr, Name);
    // Cursors loaded before a failing one are destroyed by ReleaseAll through the failure guard.
    if (!*Slot) throw EOutOfResources("Cannot load cursor resource");
  }

  s.Search = ShortCut('F', TShiftState{ssCtrl});
  s.SearchNext = ShortCut(win::VK_RETURN, TShiftState{ssCtrl});
  s.SearchPrior = ShortCut(win::VK_RETURN, TShiftState{ssCtrl, ssShift});
  s.PreviousValue = ShortCut(222, TShiftState{ssCtrl});
  // Restored on every first start, because a value set by SetSearchColor outlives a finish.
  s.SearchTimeout = 1500;
  s.SearchBack = 0x00FFFF;
  s.SearchText = 0;

  // Built last, because the search indicator image is drawn on the SearchBack value set just
  // above.
  BuildGridImageLists();
  s.UseCount = 1;
}

void FinishDBGridGxUnit() {
  UnitState& s = State();
  if (s.UseCount == 0) return;
  // A finish at zero is ignored; only the last finish releases.
  if (--s.UseCount == 0) ReleaseAll();
}

void BuildGridImageLists() {
  UnitState& s = State();
  TBitmap Work;
  LoadBitmap(Work, "DBGARROWGX");
  // The list takes its image size from the first arrow. The add order gives the header's indices 0
  // to 5, and BuildSearchIndicatorImage adds 6.
  s.Indicators = std::make_unique<TImageList>(Work.Width(), Work.Height());
  s.Indicators->AddMasked(&Work, MaskWhite);
  for (const char* Name : {"DBEDITGX", "DBINSERTGX", "DBMULTIDOTGX", "DBMULTIARROWGX"}) {
    LoadBitmap(Work, Name);
    s.Indicators->AddMasked(&Work, MaskWhite);
  }
  LoadBitmap(Work, "DBGARROWGXW");
  // Index 5 uses teal as its mask; the others use white.
  s.Indicators->AddMasked(&Work, MaskTeal);
  BuildSearchIndicatorImage();

  LoadBitmap(Work, "DBSMDOWNGX");
  // Down first, then up: indices 0 and 1.
  s.SortMarkers = std::make_unique<TImageList>(Work.Width(), Work.Height());
  s.SortMarkers->AddMasked(&Work, MaskFuchsia);
  LoadBitmap(Work, "DBSMUPGX");
  s.SortMarkers->AddMasked(&Work, MaskFuchsia);
}

// Draws the arrow over SearchBack in a scratch list, reads it back as one bitmap and stores it as
// indicator 6. It does nothing before the indicator list exists.
void BuildSearchIndicatorImage() {
  UnitState& s = State();
  if (!s.Indicators) return;
  TBitmap Arrow;
  LoadBitmap(Arrow, "DBGARROWGXW");
  TImageList Temp(Arrow.Width(), Arrow.Height());
  Temp.SetBkColor(s.SearchBack);
  // Teal is the mask colour of the indicator list: keep the background visible.
  if (ColorToRGB(Temp.BkColor()) == ColorToRGB(MaskTeal)) Temp.SetBkColor(static_cast<TColor>(win::RGB(0, 127, 127)));
  Temp.AddMasked(&Arrow, MaskWhite);
  Temp.GetBitmap(0, &Arrow);
  // A rebuild replaces the old image 6, so the index stays fixed. On the first build the list
  // holds six images, and this appends.
  if (s.Indicators->Count() == 7) s.Indicators->Delete(6);
  s.Indicators->AddMasked(&Arrow, MaskTeal);
}
