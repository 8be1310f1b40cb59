#pragma once
// A modal message box: a caption, a text, an icon and a set of buttons; the answer is the modal
// result of the button pressed (mrOk, mrCancel, mrYes, mrNo, mrRetry), or mrCancel when the box is
// closed without a button.
//
// The application's OnMessageBox hears every request first; a handler that sets the answer (anything
// but mrNone) replaces the modal box, so tests and scripted runs answer without a modal loop.
#include <string>

#include "platform/ui/Form.h"

enum TMessageBoxIcon { mbiNone, mbiInformation, mbiWarning, mbiError, mbiQuestion };
enum TMessageBoxButtons { mbbOK, mbbOKCancel, mbbYesNo, mbbYesNoCancel, mbbRetryCancel };

struct TMessageBoxRequest {
  std::string Caption;
  std::string Text;
  TMessageBoxIcon Icon = mbiNone;
  TMessageBoxButtons Buttons = mbbOK;
};

// Asks ARequest; see above for the answer.
TModalResult MessageBox(const TMessageBoxRequest& ARequest);
