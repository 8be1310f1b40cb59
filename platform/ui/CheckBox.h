#pragma once
// The platform's check box: a box and a caption ("&" marks the accelerator). A click of the user
// (or Space, or the accelerator) moves the state on: unchecked -> checked, or -> greyed when
// AllowGrayed; checked -> unchecked; greyed -> checked. Every change of the state, also by code, raises
// OnClick, as the classic toolkit's check box does: code that sets states while it updates its
// controls must tell its own handler to ignore those clicks.
#include <string>

#include "platform/ui/Control.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
  explicit TCheckBox(TComponent* AOwner);
  ~TCheckBox() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  TCheckBoxState State() const { return FState; }
  // Stores the state and raises OnClick when it differs.
  void SetState(TCheckBoxState AValue);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool AValue) { SetState(AValue ? cbChecked : cbUnchecked); }
  // Whether the user's clicks pass through the greyed state; code may grey the box either way.
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool AValue) { FAllowGrayed = AValue; }

  // The state the user's click moves to.
  void Toggle();
  bool DialogChar(char16_t AKey) override;

protected:
  TDialogCodes WantedKeys(TShiftState AShift) const override;

private:
  std::string FCaption;
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
};
