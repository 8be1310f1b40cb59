#include "core/mzRadioButton.h"

#include "platform/ui/Keys.h"

namespace {
constexpr int GCaptionGap = 4;  // between the glyph and the caption
}

TmzRadioButton::TmzRadioButton(TComponent* AOwner) : TmzControl(AOwner) {
  SetBorderStyle(mzcbsNone);
  SetBounds(0, 0, 113, 17);
}

void TmzRadioButton::SetChecked(bool AValue) {
  if (FChecked == AValue) return;
  FChecked = AValue;
  Invalidate();
  if (FChecked && Parent())
    for (int i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* sibling = dynamic_cast<TmzRadioButton*>(Parent()->Controls(i)); sibling && sibling != this)
        sibling->SetChecked(false);
  CallEvent(OnChange, this);
}

void TmzRadioButton::SetEnabled(bool AValue) {
  if (!AValue) FPressed = FSpaceDown = false;
  TmzControl::SetEnabled(AValue);
  Invalidate();
}

void TmzRadioButton::Click() {
  if (!Enabled()) return;
  const TDestructionGuard guard(this);
  SetChecked(true);
  if (!guard.Alive()) return;
  TmzControl::Click();
}

TmzButtonState TmzRadioButton::GlyphState() const {
  if (!Enabled()) return mzbsDisabled;
  if (FPressed) return mzbsPressed;
  if (FHot) return mzbsHot;
  return mzbsNormal;
}

void TmzRadioButton::Paint() {
  TmzControl::Paint();
  TmzCanvas& canvas = ActiveCanvas();
  const TRect bounds = ClientRect();
  const TmzLookAndFeelPainterClass painter = GetLookAndFeelPainter();
  canvas.SetBrushColor(Color());
  canvas.FillRect(bounds);
  const TSize glyph = painter->GetRadioButtonSize();
  painter->PaintRadioButton(canvas, bounds.Left, bounds.Top + (bounds.Height() - glyph.cy) / 2, GlyphState(),
                            FChecked, Focused(), Color());
  canvas.Font().Assign(Font());
  TRect text{bounds.Left + glyph.cx + GCaptionGap, bounds.Top, bounds.Right, bounds.Bottom};
  canvas.Brush().SetStyle(bsClear);
  canvas.DrawText(Caption(), text, tfAlignVCenter | tfSingleLine | tfShowPrefix, Enabled());
  canvas.Brush().SetStyle(bsSolid);
  if (Focused() && !Caption().empty()) {
    TRect frame = text;
    canvas.CalcTextRect(Caption(), frame, tfAlignVCenter | tfSingleLine | tfShowPrefix);
    frame = {frame.Left - 1, frame.Top, frame.Right + 1, frame.Bottom};
    canvas.DrawFocusFrame(frame);
  }
}

void TmzRadioButton::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseDown(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft || !Enabled()) return;
  FPressed = true;
  Invalidate();
}

void TmzRadioButton::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseUp(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft || !FPressed) return;
  // The platform clicks a release over the control.
  FPressed = false;
  Invalidate();
}

void TmzRadioButton::MouseEnter(TControl* AControl) {
  TmzControl::MouseEnter(AControl);
  if (AControl != this) return;
  FHot = true;
  Invalidate();
}

void TmzRadioButton::MouseLeave(TControl* AControl) {
  TmzControl::MouseLeave(AControl);
  if (AControl != this) return;
  FHot = false;
  Invalidate();
}

void TmzRadioButton::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzControl::KeyDown(AKey, AShift);
  if (!guard.Alive() || AKey != VK_SPACE || AShift.Contains(ssCtrl) || AShift.Contains(ssAlt)) return;
  FSpaceDown = FPressed = true;
  Invalidate();
  AKey = 0;
}

void TmzRadioButton::KeyUp(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzControl::KeyUp(AKey, AShift);
  if (!guard.Alive() || AKey != VK_SPACE || !FSpaceDown) return;
  FSpaceDown = FPressed = false;
  AKey = 0;
  Click();
}

void TmzRadioButton::FocusChanged() {
  TmzControl::FocusChanged();
  if (!Focused()) FSpaceDown = FPressed = false;
  Invalidate();
}
