#pragma once
// The pack's push button: a control that paints itself with its look-and-feel painter (border,
// fill, caption, focus frame) in the state the mouse and keyboard put it in.
//
// Flow: a left press captures the pointer and shows the button pressed while the pointer stays over
// it; the release over it clicks. Space pressed and released clicks too, Enter clicks at once. A
// click first gives a non-zero ModalResult to the form (which ends a modal form), then raises
// OnClick. On a form, Enter presses the Default button and Escape the Cancel button whenever the
// focused control does not want those keys (the form's DialogKey, through TDialogButton).
#include <cstdint>
#include <string>

#include "core/mzControl.h"
#include "platform/ui/DialogButton.h"
#include "platform/ui/Form.h"

class TmzButton : public TmzControl, public TDialogButton {
public:
  explicit TmzButton(TComponent* AOwner);
  // Disabling drops a press in progress.
  void SetEnabled(bool AValue) override;

  const std::string& Caption() const { return Text(); }
  void SetCaption(const std::string& AValue) { SetText(AValue); }
  // Enter on the form clicks the button; drawn with the default frame.
  bool Default() const { return FDefault; }
  void SetDefault(bool AValue);
  // Escape on the form clicks the button.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool AValue) { FCancel = AValue; }
  // Given to the form by a click when not mrNone.
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult AValue) { FModalResult = AValue; }

  // The state the painter draws: disabled, pressed, hot, default (focused or Default), normal.
  TmzButtonState ButtonState() const;
  // Nothing while disabled; otherwise sets the form's ModalResult (when not mrNone), then raises OnClick.
  void Click() override;

  // TDialogButton: a form's Enter and Escape.
  bool IsDefault() const override { return FDefault; }
  bool IsCancel() const override { return FCancel; }
  void PressForKeyboard() override { Click(); }
  // Alt with the letter marked by "&" in the caption clicks the button.
  bool DialogChar(char16_t AKey) override;

protected:
  TAccessibleRole AccessibleRole() const override { return arPushButton; }
  bool AccessibleDoDefaultAction(TAccessibleId) override {
    Click();
    return true;
  }
  bool HasScrollBars() const override { return false; }
  void Paint() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseEnter(TControl* AControl) override;
  void MouseLeave(TControl* AControl) override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void KeyUp(std::uint16_t& AKey, TShiftState AShift) override;
  void FocusChanged() override;
  void TextChanged() override { Invalidate(); }

private:
  void SetPressed(bool AValue);

  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
  bool FHot = false;
  bool FPressed = false;    // drawn pressed
  bool FMouseDown = false;  // the left button went down on the button and is held
  bool FSpaceDown = false;
};
