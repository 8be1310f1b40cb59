#include "platform/ui/Edit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/QtBridge.h"

namespace {
// Keys the control's handlers left alone are the text box's; Qt must not pass them on to the parent
// window, whose control already had its say through the owner (or does not take part).
class TLineEditWidget : public QLineEdit {
protected:
  void keyPressEvent(QKeyEvent* AEvent) override {
    QLineEdit::keyPressEvent(AEvent);
    AEvent->accept();
  }
  void keyReleaseEvent(QKeyEvent* AEvent) override {
    QLineEdit::keyReleaseEvent(AEvent);
    AEvent->accept();
  }
  // A handler that took the focus straight back while it was leaving (a refused value) keeps the
  // selection it made: leaving would clear it.
  void focusOutEvent(QFocusEvent* AEvent) override {
    if (hasFocus()) return;
    QLineEdit::focusOutEvent(AEvent);
  }
};

QLineEdit* LineEdit(const TControl& AControl) { return static_cast<QLineEdit*>(AControl.Handle().Widget()); }

QString ToQ(const std::u16string& AText) {
  return QString(reinterpret_cast<const QChar*>(AText.data()), qsizetype(AText.size()));
}

std::u16string FromQ(const QString& AText) {
  return std::u16string(reinterpret_cast<const char16_t*>(AText.utf16()), size_t(AText.size()));
}
}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, std::make_unique<TControlHandle>(new TLineEditWidget)) {
  QLineEdit* edit = LineEdit(*this);
  edit->setFrame(true);
  // A handler may free the edit while Qt is still inside the widget's own key handling: the widget
  // then outlives the control until the event is over.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit] {
    const TDispatchScope busy(edit);
    if (!IsDestroying()) CallGuarded(this, [this] { Change(); });
  });
  SetColor(clWindow);
  SetTabStop(true);
}

TEdit::~TEdit() {
  BeginDestroy();
  SetInnerOwner(nullptr, nullptr);
  QObject::disconnect(LineEdit(*this), &QLineEdit::textChanged, nullptr, nullptr);
}

std::u16string TEdit::Text() const { return FromQ(LineEdit(*this)->text()); }

void TEdit::SetText(const std::u16string& AValue) {
  QLineEdit* edit = LineEdit(*this);
  const QString text = ToQ(AValue);
  if (edit->text() == text) return;
  const bool modified = edit->isModified();
  edit->setText(text);
  edit->setModified(modified);
}

int TEdit::SelStart() const {
  const QLineEdit* edit = LineEdit(*this);
  return edit->hasSelectedText() ? int(edit->selectionStart()) : int(edit->cursorPosition());
}

void TEdit::SetSelStart(int AValue) { LineEdit(*this)->setCursorPosition(AValue); }

int TEdit::SelLength() const { return int(LineEdit(*this)->selectionLength()); }

void TEdit::SetSelLength(int AValue) { LineEdit(*this)->setSelection(SelStart(), AValue); }

std::u16string TEdit::SelText() const { return FromQ(LineEdit(*this)->selectedText()); }

void TEdit::SetSelText(const std::u16string& AValue) {
  if (FReadOnly) return;
  LineEdit(*this)->insert(ToQ(AValue));
}

void TEdit::SelectAll() { LineEdit(*this)->selectAll(); }

void TEdit::SetReadOnly(bool AValue) {
  FReadOnly = AValue;
  LineEdit(*this)->setReadOnly(AValue);
}

void TEdit::SetMaxLength(int AValue) {
  FMaxLength = AValue < 0 ? 0 : AValue;
  // QLineEdit's own "no limit" is its largest length.
  LineEdit(*this)->setMaxLength(FMaxLength == 0 ? 32767 : FMaxLength);
}

void TEdit::SetPasswordMode(bool AValue) {
  FPasswordMode = AValue;
  LineEdit(*this)->setEchoMode(AValue ? QLineEdit::Password : QLineEdit::Normal);
}

bool TEdit::Modified() const { return LineEdit(*this)->isModified(); }

void TEdit::SetModified(bool AValue) { LineEdit(*this)->setModified(AValue); }

void TEdit::SetBorderStyle(TBorderStyle AValue) {
  FBorderStyle = AValue;
  LineEdit(*this)->setFrame(AValue != bsNone);
}

void TEdit::SetInnerOwner(IInnerEditOwner* AOwner, TWinControl* AContainer) {
  if (FContainer && FContainer != AContainer) {
    QWidget* old = FContainer->Handle().Widget();
    if (old && old->focusProxy() == LineEdit(*this)) old->setFocusProxy(nullptr);
  }
  FInnerOwner = AOwner;
  FContainer = AContainer;
  if (FContainer) FContainer->Handle().Widget()->setFocusProxy(LineEdit(*this));
}

void TEdit::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  if (FInnerOwner)
    FInnerOwner->InnerEditKeyDown(AKey, AShift);
  else
    TWinControl::KeyDown(AKey, AShift);
}

void TEdit::KeyPress(char16_t& AKey) {
  if (FInnerOwner)
    FInnerOwner->InnerEditKeyPress(AKey);
  else
    TWinControl::KeyPress(AKey);
}

void TEdit::KeyUp(std::uint16_t& AKey, TShiftState AShift) {
  if (FInnerOwner)
    FInnerOwner->InnerEditKeyUp(AKey, AShift);
  else
    TWinControl::KeyUp(AKey, AShift);
}

TDialogCodes TEdit::WantedKeys(TShiftState AShift) const {
  // Stand-alone, Return and Escape stay the form's (default and cancel buttons).
  return FInnerOwner ? FInnerOwner->InnerEditWantedKeys(AShift) : TDialogCodes{dcWantArrows, dcWantChars};
}

void TEdit::DoEnter() {
  if (FInnerOwner)
    FInnerOwner->InnerEditEnter();
  else
    TWinControl::DoEnter();
}

void TEdit::DoExit() {
  if (FInnerOwner)
    FInnerOwner->InnerEditExit();
  else
    TWinControl::DoExit();
}

void TEdit::ColorChanged() {
  TWinControl::ColorChanged();
  QLineEdit* edit = LineEdit(*this);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, ToQColor(Color()));
  edit->setPalette(palette);
}

void TEdit::Change() { CallEvent(OnChange, this); }
