/*
 * Keeps the settings of edit buttons and drives the control that shows one of them inside an edit.
 * Each setter of a TEditButtonGx item reports a change to the item's own OnChanged handler, or
 * else to its collection, whose Update passes the item on to the collection's OnChanged.
 * TEditButtonControlGx keeps its mouse, press and timer state in a private TState. MouseDown
 * records which part is pressed and calls OnDown, and a repeat timer keeps calling OnDown while an
 * up/down button stays pressed. MouseUp decides whether the inherited release may click.
 */
#include "gridcontrols/ToolCtrlsGx/EditButtons.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"

// ---- TEditButtonGx ----

namespace {
// A transparent bitmap made once per button, so that SetGlyph can copy into it instead of
// replacing it.
std::unique_ptr<TBitmap> NewGlyph() {
  auto Glyph = std::make_unique<TBitmap>();
  Glyph->SetTransparent(true);
  return Glyph;
}
}  // namespace

// The item owns FGlyph and never replaces it, so the pointer Glyph returns stays valid for the
// item's whole life.
TEditButtonGx::TEditButtonGx(TCollection* Collection) : TCollectionItem(Collection), FGlyph(NewGlyph()) {}

TEditButtonGx::~TEditButtonGx() = default;

// These defaults match the field initialisers in the header.
void TEditButtonGx::Publish(TClassBuilder<TEditButtonGx>& b) {
  b.Property("DropdownMenu", &TEditButtonGx::DropdownMenu, &TEditButtonGx::SetDropdownMenu);
  b.Property("Glyph", &TEditButtonGx::Glyph, &TEditButtonGx::SetGlyph);
  b.Property("Hint", &TEditButtonGx::Hint, &TEditButtonGx::SetHint);
  b.Property("NumGlyphs", &TEditButtonGx::NumGlyphs, &TEditButtonGx::SetNumGlyphs).Default(1);
  b.Property("ShortCut", &TEditButtonGx::ShortCut, &TEditButtonGx::SetShortCut).Default(0);
  b.Property("Style", &TEditButtonGx::Style, &TEditButtonGx::SetStyle).Default(ebsDropDownGx);
  b.Property("Visible", &TEditButtonGx::Visible, &TEditButtonGx::SetVisible).Default(false);
  b.Property("Width", &TEditButtonGx::Width, &TEditButtonGx::SetWidth).Default(0);
  b.Property("OnClick", &TEditButtonGx::OnClick, &TEditButtonGx::SetOnClick);
  b.Property("OnDown", &TEditButtonGx::OnDown, &TEditButtonGx::SetOnDown);
}

// A handler set by SetOnChanged gets every change instead of the collection. A button with no
// collection and no handler tells nobody. Changed(false) reports this item alone, not the whole
// collection.
void TEditButtonGx::Changed() {
  if (FOnChanged)
    FOnChanged(this);
  else if (Collection())
    TCollectionItem::Changed(false);
}

// Always reports a change, even when the copied bitmap is the same, because bitmaps are not
// compared.
void TEditButtonGx::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  Changed();
}

void TEditButtonGx::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  Changed();
}

void TEditButtonGx::SetNumGlyphs(int Value) {
  // The value is clamped before the comparison: 0 is stored as 1 and 9 as 4.
  Value = std::clamp(Value, 1, 4);
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  Changed();
}

void TEditButtonGx::SetStyle(TEditButtonStyleGx Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TEditButtonGx::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed();
}

void TEditButtonGx::SetWidth(int Value) {
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

// Any other kind of source goes to the inherited Assign. Each setter used here may report a change
// of its own, so one copy can raise several notifications. ShortCut and the two events are written
// straight to their fields and raise none.
void TEditButtonGx::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TEditButtonGx*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetDropdownMenu(S->DropdownMenu());
  SetGlyph(S->Glyph());
  SetHint(S->Hint());
  SetNumGlyphs(S->NumGlyphs());
  FShortCut = S->ShortCut();
  SetStyle(S->Style());
  SetVisible(S->Visible());
  SetWidth(S->Width());
  FOnClick = S->OnClick();
  FOnDown = S->OnDown();
}

// ---- TVisibleEditButtonGx ----

TVisibleEditButtonGx::TVisibleEditButtonGx(TCollection* Collection) : TEditButtonGx(Collection) {
  SetShortCut(0x8028);  // Alt+Down
  // This differs from the base default of false, so it goes through Changed while the item is
  // still being built.
  SetVisible(true);
}

// Restates only the two properties whose defaults differ from the base class.
void TVisibleEditButtonGx::Publish(TClassBuilder<TVisibleEditButtonGx>& b) {
  b.Property("ShortCut", &TEditButtonGx::ShortCut, &TEditButtonGx::SetShortCut).Default(0x8028);
  b.Property("Visible", &TEditButtonGx::Visible, &TEditButtonGx::SetVisible).Default(true);
}

// ---- TEditButtonsGx ----

TEditButtonsGx::TEditButtonsGx(TPersistent* Owner, TClass ItemClass) : TCollection(ItemClass), FOwner(Owner) {}

// The inherited update runs first; then the handler gets the item, or nil when the whole
// collection changed.
void TEditButtonsGx::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (FOnChanged) FOnChanged(Item);
}

// ---- TEditButtonControlGx ----

// Up, pressed by the mouse, or held down.
enum TEditButtonStateGx { ebstUp, ebstDown, ebstExclusive };

// Holds the control's mouse, press and timer state behind P. B refers back to the control for its
// size, its Down state and repaints.
struct TEditButtonControlGx::TState {
  explicit TState(TEditButtonControlGx& Button) : B(Button) {}
  TEditButtonStateGx State() const;
  bool IsDown() const { return State() != ebstUp; }
  // The part a press at row Y holds, from the button's state; repaints on a change.
  void UpdatePressedPart(int X, int Y);
  // Runs the repeat timer with Interval (created on first use), or stops it.
  void ResetRepeatTimer(unsigned Interval);
  void StopRepeatTimer();
  void RepeatTimerTick(TObject* Sender);

  TEditButtonControlGx& B;
  TEditButtonStyleGx FStyle = ebsDropDownGx;
  bool FActive = false;
  // 0 none, 1 the whole button or the upper half, 2 the lower half.
  int FPressedPart = 0;
  // Set only by HoldDown; calling it again with the same value does nothing.
  bool FHeldDown = false;
  // True only during the inherited MouseUp, so that Click does nothing for a release that did not
  // complete a press.
  bool FNoClick = false;
  bool FMousePressed = false;  // left button pressed with the mouse inside
  bool FTracking = false;      // left button held since a press on the button
  TButtonDownEventGx FOnDown;
  // Created on the first auto-repeat, with the control as its owner.
  TTimer* FRepeatTimer = nullptr;
};

TEditButtonControlGx::TEditButtonControlGx(TComponent* AOwner)
    : TSpeedButton(AOwner), P(std::make_unique<TState>(*this)) {}

TEditButtonControlGx::~TEditButtonControlGx() = default;

// Publishes accessors of the base TEditButtonControlGx, whose values live in TState.
void TSpeedButtonGx::Publish(TClassBuilder<TSpeedButtonGx>& b) {
  b.Property("Active", &TEditButtonControlGx::Active, &TEditButtonControlGx::SetActive);
  b.Property("Style", &TEditButtonControlGx::Style, &TEditButtonControlGx::SetStyle).Default(ebsDropDownGx);
}

TEditButtonStyleGx TEditButtonControlGx::Style() const { return P->FStyle; }

void TEditButtonControlGx::SetStyle(TEditButtonStyleGx Value) {
  if (Value == P->FStyle) return;
  P->FStyle = Value;
  Invalidate();
}

bool TEditButtonControlGx::Active() const { return P->FActive; }

void TEditButtonControlGx::SetActive(bool Value) {
  if (Value == P->FActive) return;
  P->FActive = Value;
  Invalidate();
}

void TEditButtonControlGx::SetOnDown(const TButtonDownEventGx& Value) { P->FOnDown = Value; }

// Held down through HoldDown (the inherited Down) outranks a mouse press, so a held button stays
// down when the mouse is released or leaves.
TEditButtonStateGx TEditButtonControlGx::TState::State() const {
  if (B.Down()) return ebstExclusive;
  return FMousePressed ? ebstDown : ebstUp;
}

// Handled is local and never read, so OnDown can pass back only AutoRepeat.
void TEditButtonControlGx::NotifyDown(bool TopButton, bool& AutoRepeat) {
  bool Handled = false;
  if (P->FOnDown) P->FOnDown(this, TopButton, AutoRepeat, Handled);
}

// Holding uses group index 1 with AllowAllUp false, so the inherited button stays Down and a click
// cannot lift it. Releasing undoes these steps in reverse order: AllowAllUp comes back before
// SetDown(false). The pressed part is 1 while held and 0 after.
void TEditButtonControlGx::HoldDown(bool Value) {
  if (P->FHeldDown == Value) return;
  P->FHeldDown = Value;
  if (Value) {
    SetGroupIndex(1);
    SetDown(true);
    SetAllowAllUp(false);
    P->FPressedPart = 1;
  } else {
    SetAllowAllUp(true);
    SetDown(false);
    SetGroupIndex(0);
    P->FPressedPart = 0;
  }
  Invalidate();
}

// The pressed part counts only while the button is down. A glyph button lets the inherited button
// paint, clipped one pixel inside when flat. The frame is then drawn over it: an edge when active,
// or otherwise a frame in the parent's colour that hides the border.
void TEditButtonControlGx::Paint() {
  const int Part = P->IsDown() ? P->FPressedPart : 0;
  const TColor SurfaceColor = Parent() ? Parent()->Color() : clBtnFace;
  if (P->FStyle != ebsGlyphGx) {
    DrawEditButtonGx(Canvas()->Handle(), win::RECT{0, 0, Width(), Height()}, SurfaceColor,
                     ButtonStyleDrawKinds[P->FStyle], Part, Flat(), P->FActive, Enabled(), 0);
    return;
  }
  win::HDC DC = Canvas()->Handle();
  {
    std::unique_ptr<TClipRectGuard> Clip;
    if (Flat()) Clip = std::make_unique<TClipRectGuard>(DC, win::RECT{1, 1, Width() - 1, Height() - 1});
    TSpeedButton::Paint();
  }
  if (Flat()) {
    win::RECT R{0, 0, Width(), Height()};
    if (P->FActive) {
      win::DrawEdge(DC, &R, P->IsDown() ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER, win::BF_RECT);
    } else {
      win::HBRUSH Brush = win::CreateSolidBrush(ColorToRGB(SurfaceColor));
      win::FrameRect(DC, &R, Brush);
      win::DeleteObject(Brush);
    }
  }
}

// X is unused. For an up/down button 20 high, H is 10: Y below 10 gives part 1, Y from 11 gives
// part 2, and Y of exactly 10 gives none. At height 21, rows 10 and 11 press nothing. Any other
// style gives part 1 when down.
void TEditButtonControlGx::TState::UpdatePressedPart(int, int Y) {
  int Part = 0;
  if (IsDown()) {
    if (FStyle == ebsUpDownGx) {
      const int H = B.Height() / 2;
      if (Y < H)
        Part = 1;
      else if (Y > B.Height() - H)
        Part = 2;
    } else {
      Part = 1;
    }
  }
  if (Part != FPressedPart) {
    FPressedPart = Part;
    B.Invalidate();
  }
}

// AutoRepeat starts true only for up/down buttons, and OnDown may clear it. Only a left press on
// an enabled button starts tracking. A press between the halves (part 0) calls no OnDown and
// starts no timer. The first repeat waits 400 ms.
void TEditButtonControlGx::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  bool AutoRepeat = P->FStyle == ebsUpDownGx;
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (Enabled()) {
    P->FTracking = true;
    P->FMousePressed = true;
  }
  P->UpdatePressedPart(X, Y);
  if (P->FPressedPart == 0) return;
  NotifyDown(P->FPressedPart == 1, AutoRepeat);
  if (AutoRepeat) P->ResetRepeatTimer(400);
}

// Runs only while a press is being tracked. For an up/down button, crossing past the middle into
// the other half lets the button up again, after the inside check has pressed it.
void TEditButtonControlGx::MouseMove(TShiftState Shift, int X, int Y) {
  TSpeedButton::MouseMove(Shift, X, Y);
  if (!P->FTracking) return;
  // Moving off the button lets it up; moving back presses it again.
  const bool Inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
  if (Inside != P->FMousePressed) {
    P->FMousePressed = Inside;
    Invalidate();
  }
  if (P->FStyle == ebsUpDownGx && P->IsDown()) {
    const int H = Height() / 2;
    if ((P->FPressedPart == 2 && Y < H) || (P->FPressedPart == 1 && Y > Height() - H)) {
      P->FMousePressed = false;
      Invalidate();
    }
  }
}

void TEditButtonControlGx::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Read before anything changes: an up/down button whose state is not exactly ebstDown, because
  // it was released off the button or is held down, never clicks.
  const bool SuppressClick = P->FStyle == ebsUpDownGx && P->State() != ebstDown;
  if (Button == mbLeft) {
    P->FTracking = false;
    P->FNoClick = SuppressClick || !P->FMousePressed;
  }
  {
    // FNoClick lives only for the inherited MouseUp, which is what calls Click. The guard clears
    // it even if that call throws.
    auto guard = AtScopeExit([&] { P->FNoClick = false; });
    TSpeedButton::MouseUp(Button, Shift, X, Y);
  }
  if (Button == mbLeft) P->FMousePressed = false;
  // Recomputed from the released state, so the pressed half goes back up unless the button is held
  // down.
  P->UpdatePressedPart(X, Y);
  P->StopRepeatTimer();
}

void TEditButtonControlGx::Click() {
  if (!P->FNoClick) TSpeedButton::Click();
}

// An enabled timer that already has Interval is left alone, so its count does not restart.
// Otherwise it is stopped, given the new interval and started again.
void TEditButtonControlGx::TState::ResetRepeatTimer(unsigned Interval) {
  if (!FRepeatTimer) {
    FRepeatTimer = new TTimer(&B);
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetOnTimer(TNotifyEvent::Bind(this, &TState::RepeatTimerTick));
  }
  if (FRepeatTimer->Enabled() && FRepeatTimer->Interval() == Interval) return;
  FRepeatTimer->SetEnabled(false);
  FRepeatTimer->SetInterval(Interval);
  FRepeatTimer->SetEnabled(true);
}

void TEditButtonControlGx::TState::StopRepeatTimer() {
  if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

// The timer keeps running but does nothing while the button is up. The first tick after the 400 ms
// wait switches to 100 ms, so a held up/down button repeats ten times a second. OnDown may clear
// AutoRepeat to stop the repeats.
void TEditButtonControlGx::TState::RepeatTimerTick(TObject*) {
  bool AutoRepeat = FStyle == ebsUpDownGx;
  if (!IsDown()) return;
  if (FRepeatTimer->Interval() == 400) ResetRepeatTimer(100);
  B.NotifyDown(FPressedPart == 1, AutoRepeat);
  if (!AutoRepeat) StopRepeatTimer();
}
