#pragma once
// A button that a form can press for the keyboard: Enter presses the form's default button and
// Escape its cancel button whenever the focused control does not want the key itself. Push buttons of
// every kind (the platform's and the component's own) take this role by deriving from it.
class TDialogButton {
public:
  virtual ~TDialogButton() = default;
  // Enter on the form presses this button.
  virtual bool IsDefault() const = 0;
  // Escape on the form presses this button.
  virtual bool IsCancel() const = 0;
  // What a click of the user does.
  virtual void PressForKeyboard() = 0;
};
