/*
 * Runs the program's life cycle around Qt's event loop and routes errors and hints. FinishCreation
 * completes each created instance and picks the main form, Run shows that form and enters the
 * loop, and Terminate ends it. Hints from controls and menus meet in SetHint, which hands them to
 * OnHint or to a status bar. FMainForm and FHintControl are not owned; free notifications reset
 * them in Notification.
 */
#include "platform/ui/Application.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include "platform/base/Exception.h"
#include "platform/base/ScopedValue.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"

TApplication* Application = nullptr;

namespace {
// The first status bar with AutoHint among the form's controls (depth first), or null.
TStatusBar* FindAutoHintStatusBar(const TWinControl* AParent) {
  // Each control's children are searched before its next sibling, so a bar inside an earlier panel
  // wins over a later one placed directly on the form.
  for (int i = 0; i < AParent->ControlCount(); ++i) {
    TControl* c = AParent->Controls(i);
    if (auto* bar = dynamic_cast<TStatusBar*>(c); bar && bar->AutoHint()) return bar;
    if (auto* win = dynamic_cast<TWinControl*>(c))
      if (TStatusBar* bar = FindAutoHintStatusBar(win)) return bar;
  }
  return nullptr;
}
}  // namespace

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  // Forms first, while the application object is still whole: their destructors may look at it.
  FMainForm = nullptr;
  DestroyComponents();
}

void TApplication::SetTitle(const std::string& AValue) {
  FTitle = AValue;
  QCoreApplication::setApplicationName(QString::fromStdString(AValue));
}

void TApplication::FinishCreation(TComponent* AInstance) {
  try {
    // A failure here is reported and the instance is kept, so it can still become the main form
    // below.
    AInstance->AfterConstruction();
  } catch (...) {
    HandleException(AInstance);
  }
  if (!FMainForm)
    if (auto* form = dynamic_cast<TCustomForm*>(AInstance); form && form->Owner() == this) {
      FMainForm = form;
      // Heard of however the form goes, freeing its owned components included.
      FreeNotification(form);
    }
}

void TApplication::Run() {
  if (FTerminated) return;
  if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
  // Showing the form runs its handlers, which may call Terminate. Qt ignores an exit requested
  // before exec(), so without this check the loop would start anyway.
  if (FTerminated) return;
  const TScopedValue<bool> running(FRunning, true);
  QApplication::exec();
}

void TApplication::Terminate() {
  FTerminated = true;
  Trace("terminate");
  QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::HandleException(TObject* ASender) {
  try {
    // Rethrows the current exception to recover its type. With no exception in flight this ends
    // the process.
    throw;
  } catch (const std::exception& e) {
    if (OnException)
      OnException(ASender, e);
    else
      ShowException(e);
  } catch (...) {
    // Something thrown that is not a std::exception is wrapped, so handlers can rely on what().
    const Exception unknown("Unknown error");
    if (OnException)
      OnException(ASender, unknown);
    else
      ShowException(unknown);
  }
}

void TApplication::ShowException(const std::exception& AError) {
  Trace(std::string("error: ") + AError.what());
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(FTitle), QString::fromUtf8(AError.what()),
                  QMessageBox::Ok);
  box.exec();
}

std::string TApplication::ExeName() const {
  if (!FExeName.empty()) return FExeName;
  return QCoreApplication::applicationFilePath().toStdString();
}

void TApplication::SetHint(const std::string& AValue) {
  // An unchanged text does not call OnHint again.
  if (FHint == AValue) return;
  FHint = AValue;
  if (OnHint) {
    OnHint(this);
    return;
  }
  // The active form is tried first, then the main form; only the first matching bar gets the text.
  for (TCustomForm* form : {Screen ? Screen->ActiveForm() : nullptr, FMainForm}) {
    if (!form) continue;
    if (TStatusBar* bar = FindAutoHintStatusBar(form)) {
      bar->ShowAutoHint(AValue);
      return;
    }
  }
}

void TApplication::SetHintControl(TControl* AControl) {
  if (FHintControl == AControl) return;
  if (FHintControl) RemoveFreeNotification(FHintControl);
  FHintControl = AControl;
  if (AControl) FreeNotification(AControl);
  // A null control clears the hint.
  SetHint(AControl ? GetLongHint(GetHint(AControl)) : std::string());
}

void TApplication::SetMenuHint(const std::string& AHint) { SetHint(GetLongHint(AHint)); }

void TApplication::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  if (AOperation != opRemove) return;
  // With the main form gone, the next application-owned form to pass through FinishCreation takes
  // its place.
  if (AComponent == FMainForm) FMainForm = nullptr;
  if (AComponent == FHintControl) FHintControl = nullptr;
}
