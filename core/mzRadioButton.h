#pragma once
// The pack's radio button: the look and feel's radio glyph and a caption. Checking one unchecks
// the other radio buttons with the same parent; a click or Space checks it. A focus frame goes
// around the caption while the button has the focus.
#include <cstdint>
#include <string>

#include "core/mzControl.h"

class TmzRadioButton : public TmzControl {
public:
  explicit TmzRadioButton(TComponent* AOwner);
  // Disabling drops a press in progress.
  void SetEnabled(bool AValue) override;

  const std::string& Caption() const { return Text(); }
  void SetCaption(const std::string& AValue) { SetText(AValue); }
  bool Checked() const { return FChecked; }
  // Checking clears Checked of the sibling radio buttons; each change raises OnChange.
  void SetChecked(bool AValue);

  // Checks the button, then raises OnClick.
  void Click() override;

  TNotifyEvent OnChange;

protected:
  TAccessibleRole AccessibleRole() const override { return arRadioButton; }
  TAccessibleStates AccessibleStates() const override {
    TAccessibleStates states = TmzControl::AccessibleStates();
    states.Include(asCheckable);
    if (Checked()) states.Include(asChecked);
    return states;
  }
  bool HasScrollBars() const override { return false; }
  void Paint() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseEnter(TControl* AControl) override;
  void MouseLeave(TControl* AControl) override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void KeyUp(std::uint16_t& AKey, TShiftState AShift) override;
  void FocusChanged() override;
  void TextChanged() override { Invalidate(); }

private:
  TmzButtonState GlyphState() const;

  bool FChecked = false;
  bool FHot = false;
  bool FPressed = false;
  bool FSpaceDown = false;
};
