/*
 * Answers a message request either through the application's OnMessageBox handler or with a modal
 * Qt box. The request's icon and buttons are translated to Qt's values on the way in, and the
 * pressed button to a modal result on the way out.
 */
#include "platform/ui/MessageBox.h"

#include <QtWidgets/QMessageBox>

#include "platform/base/Object.h"
#include "platform/ui/Application.h"

namespace {
// There is no default label, so compilers can warn when a new icon is not handled; mbiNone falls
// through to no icon.
QMessageBox::Icon QtIcon(TMessageBoxIcon AIcon) {
  switch (AIcon) {
    case mbiInformation:
      return QMessageBox::Information;
    case mbiWarning:
      return QMessageBox::Warning;
    case mbiError:
      return QMessageBox::Critical;
    case mbiQuestion:
      return QMessageBox::Question;
    case mbiNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(TMessageBoxButtons AButtons) {
  switch (AButtons) {
    case mbbOKCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case mbbYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case mbbYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case mbbRetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    case mbbOK:
      break;
  }
  return QMessageBox::Ok;
}

// Cancel shares the default branch with every code not listed.
TModalResult ModalResultOf(int AButton) {
  switch (AButton) {
    case QMessageBox::Ok:
      return mrOk;
    case QMessageBox::Yes:
      return mrYes;
    case QMessageBox::No:
      return mrNo;
    case QMessageBox::Retry:
      return mrRetry;
    default:
      return mrCancel;
  }
}
}  // namespace

TModalResult MessageBox(const TMessageBoxRequest& ARequest) {
  if (Application && Application->OnMessageBox) {
    // mrNone means unanswered: a handler that only listens leaves it alone and the real box
    // follows.
    TModalResult answer = mrNone;
    CallEvent(Application->OnMessageBox, Application, ARequest, answer);
    if (answer != mrNone) return answer;
  }
  QMessageBox box(QtIcon(ARequest.Icon), QString::fromStdString(ARequest.Caption),
                  QString::fromStdString(ARequest.Text), QtButtons(ARequest.Buttons));
  // exec blocks in its own event loop and returns the standard button's value as an int, which
  // ModalResultOf expects.
  return ModalResultOf(box.exec());
}
