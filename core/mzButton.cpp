/*
 * Turns mouse, keyboard and focus input into the look and the clicks of a push button. The
 * handlers keep a few flags and invalidate; Paint then has ButtonState reduce the flags to one
 * state for the look-and-feel painter. Space, Enter and the caption's hotkey call Click here,
 * while a mouse release leaves the click to the platform. Inherited handlers may destroy the
 * button, so the mouse and key handlers check a TDestructionGuard before touching it again.
 */
#include "core/mzButton.h"

#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"

TmzButton::TmzButton(TComponent* AOwner) : TmzControl(AOwner) {
  SetBorderStyle(mzcbsNone);
  SetBounds(0, 0, 75, 25);
}

void TmzButton::SetDefault(bool AValue) {
  if (FDefault == AValue) return;
  FDefault = AValue;
  Invalidate();
}

void TmzButton::SetEnabled(bool AValue) {
  if (!AValue) {
    // Drops a press in progress, so a release that arrives after disabling does not click.
    FPressed = FMouseDown = FSpaceDown = false;
  }
  TmzControl::SetEnabled(AValue);
  Invalidate();
}

// The order of the tests is the priority: a pressed button under the pointer shows pressed, not
// hot, and a hot one hides its default look.
TmzButtonState TmzButton::ButtonState() const {
  if (!Enabled()) return mzbsDisabled;
  if (FPressed) return mzbsPressed;
  if (FHot && GetLookAndFeelPainter()->IsButtonHotTracked()) return mzbsHot;
  if (Focused() || FDefault) return mzbsDefault;
  return mzbsNormal;
}

void TmzButton::Click() {
  if (!Enabled()) return;
  // Setting the form's modal result may destroy the button, so the inherited Click runs only if it
  // is still alive.
  const TDestructionGuard guard(this);
  if (FModalResult != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  if (!guard.Alive()) return;
  TmzControl::Click();
}

void TmzButton::Paint() {
  TmzControl::Paint();
  TmzCanvas& canvas = ActiveCanvas();
  const TRect bounds = ClientRect();
  const TmzLookAndFeelPainterClass painter = GetLookAndFeelPainter();
  canvas.Font().Assign(Font());
  painter->PaintButton(canvas, bounds, clDefault, clDefault, true, ButtonState(), Caption());
  if (Focused()) canvas.DrawFocusFrame(painter->GetButtonFocusRect(canvas, bounds));
}

void TmzButton::SetPressed(bool AValue) {
  if (FPressed == AValue) return;
  FPressed = AValue;
  Invalidate();
}

void TmzButton::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseDown(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft || !Enabled()) return;
  FMouseDown = true;
  SetPressed(true);
}

void TmzButton::MouseMove(TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseMove(AShift, AX, AY);
  if (!guard.Alive()) return;
  // A held button shows pressed only while the pointer is over it.
  if (FMouseDown) SetPressed(ClientRect().Contains({AX, AY}));
}

void TmzButton::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseUp(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft || !FMouseDown) return;
  FMouseDown = false;
  // The platform clicks a release over the control.
  SetPressed(false);
}

void TmzButton::MouseEnter(TControl* AControl) {
  TmzControl::MouseEnter(AControl);
  if (AControl != this) return;
  FHot = true;
  Invalidate();
}

void TmzButton::MouseLeave(TControl* AControl) {
  TmzControl::MouseLeave(AControl);
  if (AControl != this) return;
  FHot = false;
  Invalidate();
}

void TmzButton::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzControl::KeyDown(AKey, AShift);
  if (!guard.Alive() || AShift.Contains(ssCtrl) || AShift.Contains(ssAlt)) return;
  if (AKey == VK_SPACE) {
    // Space only arms the button and KeyUp clicks; Enter clicks at once. Zeroing AKey marks the
    // key as handled.
    FSpaceDown = true;
    SetPressed(true);
    AKey = 0;
  } else if (AKey == VK_RETURN) {
    AKey = 0;
    Click();
  }
}

void TmzButton::KeyUp(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzControl::KeyUp(AKey, AShift);
  if (!guard.Alive() || AKey != VK_SPACE || !FSpaceDown) return;
  // All state is settled before Click, which comes last because it may destroy the button.
  FSpaceDown = false;
  SetPressed(false);
  AKey = 0;
  Click();
}

void TmzButton::FocusChanged() {
  TmzControl::FocusChanged();
  // Losing the focus with Space held cancels the press: KeyUp then finds FSpaceDown false and does
  // not click.
  if (!Focused() && FSpaceDown) {
    FSpaceDown = false;
    SetPressed(false);
  }
  Invalidate();
}

bool TmzButton::DialogChar(char16_t AKey) {
  if (!IsHotkeyOf(AKey, Caption()) || !Visible() || !Enabled()) return false;
  Click();
  return true;
}
