#include "platform/ui/CheckBox.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QCheckBox>

#include "platform/ui/Menu.h"
#include "platform/ui/private/ControlHandle.h"

namespace {
// Qt's own state cycling is replaced by the control's: a click asks the control for the next state.
class TCheckBoxWidget : public QCheckBox {
public:
  TCheckBox* Owner = nullptr;

protected:
  void nextCheckState() override {
    if (!Owner || Owner->IsDestroying()) return;
    const TDispatchScope busy(this);
    CallGuarded(Owner, [this] { Owner->Toggle(); });
  }
};

TCheckBoxWidget* Widget(const TControl& AControl) {
  return static_cast<TCheckBoxWidget*>(AControl.Handle().Widget());
}

Qt::CheckState ToQt(TCheckBoxState AState) {
  switch (AState) {
    case cbChecked:
      return Qt::Checked;
    case cbGrayed:
      return Qt::PartiallyChecked;
    default:
      return Qt::Unchecked;
  }
}

}  // namespace

TCheckBox::TCheckBox(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<TControlHandle>(new TCheckBoxWidget)) {
  // The widget reports the click through nextCheckState; the handle must not add one.
  Handle().ClickOnMouseUp = false;
  TCheckBoxWidget* box = Widget(*this);
  box->Owner = this;
  box->setTristate(true);
  box->setFocusPolicy(Qt::StrongFocus);
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

TCheckBox::~TCheckBox() {
  BeginDestroy();
  Widget(*this)->Owner = nullptr;
}

void TCheckBox::SetCaption(const std::string& AValue) {
  if (FCaption == AValue) return;
  FCaption = AValue;
  // The form offers accelerators through DialogChar; Qt's own shortcut would take the key first.
  Widget(*this)->setText(QString::fromStdString(FCaption));
  Widget(*this)->setShortcut(QKeySequence());
}

void TCheckBox::SetState(TCheckBoxState AValue) {
  if (FState == AValue) return;
  FState = AValue;
  Widget(*this)->setCheckState(ToQt(AValue));
  Click();
}

void TCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked:
      SetState(FAllowGrayed ? cbGrayed : cbChecked);
      break;
    case cbChecked:
      SetState(cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbChecked);
      break;
  }
}

bool TCheckBox::DialogChar(char16_t AKey) {
  if (!IsHotkeyOf(AKey, FCaption) || !Visible() || !Enabled()) return false;
  if (CanFocus()) SetFocus();
  Toggle();
  return true;
}

TDialogCodes TCheckBox::WantedKeys(TShiftState) const { return {}; }
