#pragma once
// The platform's push button: a caption ("&" marks the accelerator), a click event and, for dialogs,
// the default and cancel roles (Enter and Escape on the form press it) and a modal result that a
// click gives the form it sits on.
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/DialogButton.h"
#include "platform/ui/Form.h"

class TButton : public TWinControl, public TDialogButton {
public:
  explicit TButton(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  bool Default() const { return FDefault; }
  void SetDefault(bool AValue);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool AValue) { FCancel = AValue; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult AValue) { FModalResult = AValue; }

  // Raises OnClick, then gives the parent form the modal result (when not mrNone).
  void Click() override;
  bool DialogChar(char16_t AKey) override;

  bool IsDefault() const override { return FDefault; }
  bool IsCancel() const override { return FCancel; }
  void PressForKeyboard() override { Click(); }

protected:
  TDialogCodes WantedKeys(TShiftState AShift) const override;

private:
  std::string FCaption;
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};
