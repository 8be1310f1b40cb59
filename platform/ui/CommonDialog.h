#pragma once
// The platform's standard dialogs (colour, font, open picture): components that keep their settings
// and run the toolkit's own modal dialog in Execute.
//
// A process-wide answer hook replaces the modal run of every standard dialog: tests and scripted runs
// set it, so no modal dialog waits for a user. The hook sees the dialog (to read its settings and set
// the values "chosen") and answers whether the user confirmed.
#include <functional>

#include "platform/base/Component.h"

class TCommonDialog : public TComponent {
public:
  using TComponent::TComponent;

  // Runs the dialog (or asks the answer hook); true when the user confirmed, and the dialog's values
  // then hold the choice. Cancelling leaves them as they were.
  bool Execute();

protected:
  // The toolkit's modal dialog: shows the settings, stores the choice and answers as Execute does.
  virtual bool RunDialog() = 0;
};

using TCommonDialogAnswer = std::function<bool(TCommonDialog& ADialog)>;
// Replaces the modal run of every standard dialog; an empty hook brings the modal dialogs back.
void SetCommonDialogAnswer(TCommonDialogAnswer AHook);
