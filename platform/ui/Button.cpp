#include "platform/ui/Button.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QPushButton>

#include "platform/base/Object.h"
#include "platform/ui/Menu.h"
#include "platform/ui/private/ControlHandle.h"

namespace {
QPushButton* PushButton(const TControl& AControl) { return static_cast<QPushButton*>(AControl.Handle().Widget()); }
}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, std::make_unique<TControlHandle>(new QPushButton)) {
  // Qt reports the click itself (after a release inside, or Space); the handle must not add one.
  Handle().ClickOnMouseUp = false;
  QPushButton* button = PushButton(*this);
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(button, &QPushButton::clicked, button, [this] { CallGuarded(this, [this] { Click(); }); });
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::SetCaption(const std::string& AValue) {
  if (FCaption == AValue) return;
  FCaption = AValue;
  // Qt underlines the accelerator letter of "&File" and would also make it a shortcut of its own; the
  // form offers accelerators through DialogChar, so the shortcut goes.
  PushButton(*this)->setText(QString::fromStdString(FCaption));
  PushButton(*this)->setShortcut(QKeySequence());
}

void TButton::SetDefault(bool AValue) {
  if (FDefault == AValue) return;
  FDefault = AValue;
  PushButton(*this)->setDefault(AValue);
}

void TButton::Click() {
  TWinControl::Click();
  if (FModalResult == mrNone) return;
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
}

bool TButton::DialogChar(char16_t AKey) {
  if (!IsHotkeyOf(AKey, FCaption) || !Visible() || !Enabled()) return false;
  Click();
  return true;
}

TDialogCodes TButton::WantedKeys(TShiftState) const { return {}; }
