/*
 * Puts one control in front of two Qt widgets, QLineEdit and QPlainTextEdit, and evens out where
 * they differ. The kind is picked at construction, and the text and selection methods branch on it
 * with a cast. Text and selection live in the widget; the control keeps only settings such as the
 * length limit. A change travels from the widget's textChanged signal through a guarded lambda to
 * Change and OnChange, while keys and focus go to the inner owner when one is set, otherwise to
 * the base control.
 */
#include "platform/ui/Edit.h"

#include <algorithm>

#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/QtBridge.h"

namespace {
// Keys the control's handlers left alone are the text box's; Qt must not pass them on to the parent
// window, whose control already had its say through the owner (or does not take part). A handler
// that took the focus straight back while it was leaving (a refused value) keeps the selection it
// made: leaving would clear it.
template <class TBase>
class TTextBoxWidget : public TBase {
protected:
  void keyPressEvent(QKeyEvent* AEvent) override {
    TBase::keyPressEvent(AEvent);
    AEvent->accept();
  }
  void keyReleaseEvent(QKeyEvent* AEvent) override {
    TBase::keyReleaseEvent(AEvent);
    AEvent->accept();
  }
  void focusOutEvent(QFocusEvent* AEvent) override {
    if (this->hasFocus()) return;
    TBase::focusOutEvent(AEvent);
  }
};

// Exactly one of the two is the edit's widget.
QLineEdit* LineEdit(const TControl& AControl) { return qobject_cast<QLineEdit*>(AControl.Handle().Widget()); }
// Null for a single-line edit: callers test LineEdit first and use this unchecked otherwise.
QPlainTextEdit* TextBox(const TControl& AControl) {
  return qobject_cast<QPlainTextEdit*>(AControl.Handle().Widget());
}

QString ToQ(const std::u16string& AText) {
  return QString(reinterpret_cast<const QChar*>(AText.data()), qsizetype(AText.size()));
}

std::u16string FromQ(const QString& AText) {
  return std::u16string(reinterpret_cast<const char16_t*>(AText.utf16()), size_t(AText.size()));
}

// A selection's text as the text box has it, with its paragraph separators as line feeds.
std::u16string FromSelection(QString AText) {
  // QTextCursor::selectedText marks line breaks with U+2029, whereas toPlainText already returns
  // line feeds; without this SelText and Text would disagree on the same characters.
  AText.replace(QChar::ParagraphSeparator, u'\n');
  return FromQ(AText);
}

QWidget* NewTextBox(bool AMultiLine) {
  if (!AMultiLine) return new TTextBoxWidget<QLineEdit>;
  auto* box = new TTextBoxWidget<QPlainTextEdit>;
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->document()->setDocumentMargin(1);
  box->document()->setModified(false);  // the margin counts as a change of the document
  return box;
}
}  // namespace

TEdit::TEdit(TComponent* AOwner, bool AMultiLine)
    : TWinControl(AOwner, std::make_unique<TControlHandle>(NewTextBox(AMultiLine))), FMultiLine(AMultiLine) {
  // A handler may free the edit while Qt is still inside the widget's own key handling: the widget
  // then outlives the control until the event is over.
  QWidget* widget = Handle().Widget();
  // Runs for typing and for code writes alike. The widget is captured on its own because an
  // OnChange handler may free the control before the scope ends.
  const auto changed = [this, widget] {
    const TDispatchScope busy(widget);
    if (!IsDestroying()) CallGuarded(this, [this] { Change(); });
  };
  if (QLineEdit* edit = LineEdit(*this)) {
    edit->setFrame(true);
    QObject::connect(edit, &QLineEdit::textChanged, edit, changed);
  } else {
    QObject::connect(TextBox(*this), &QPlainTextEdit::textChanged, widget, changed);
  }
  SetBorderStyle(bsSingle);
  SetColor(clWindow);
  SetTabStop(true);
}

// BeginDestroy comes first so that the lambda's IsDestroying test drops late changes. The
// container's focus proxy is removed while the widget is still there to compare with. The signal
// is disconnected because the widget can outlive the control its lambda points to.
TEdit::~TEdit() {
  BeginDestroy();
  SetInnerOwner(nullptr, nullptr);
  if (QLineEdit* edit = LineEdit(*this))
    QObject::disconnect(edit, &QLineEdit::textChanged, nullptr, nullptr);
  else
    QObject::disconnect(TextBox(*this), &QPlainTextEdit::textChanged, nullptr, nullptr);
}

std::u16string TEdit::Text() const {
  if (const QLineEdit* edit = LineEdit(*this)) return FromQ(edit->text());
  return FromQ(TextBox(*this)->toPlainText());
}

void TEdit::SetText(const std::u16string& AValue) {
  const QString text = ToQ(AValue);
  if (QLineEdit* edit = LineEdit(*this)) {
    if (edit->text() == text) return;
    // Writing the text through Qt clears the modified flag, so it is saved and put back: only user
    // edits should count.
    const bool modified = edit->isModified();
    edit->setText(text);
    edit->setModified(modified);
    return;
  }
  QPlainTextEdit* box = TextBox(*this);
  if (box->toPlainText() == text) return;
  const bool modified = box->document()->isModified();
  box->setPlainText(text);
  box->document()->setModified(modified);
  // setPlainText leaves the caret at the start, whereas setText on a QLineEdit already puts it at
  // the end.
  box->moveCursor(QTextCursor::End);
}

// QLineEdit reports -1 as the selection start when nothing is selected, hence the caret position
// instead. A QTextCursor without a selection has its start at the caret, so it needs no such case.
int TEdit::SelStart() const {
  if (const QLineEdit* edit = LineEdit(*this))
    return edit->hasSelectedText() ? int(edit->selectionStart()) : int(edit->cursorPosition());
  return TextBox(*this)->textCursor().selectionStart();
}

void TEdit::SetSelStart(int AValue) {
  if (QLineEdit* edit = LineEdit(*this)) {
    edit->setCursorPosition(AValue);
    return;
  }
  QPlainTextEdit* box = TextBox(*this);
  // textCursor returns a copy, so nothing moves until setTextCursor. Moving without KeepAnchor
  // also drops the selection. QTextCursor refuses positions outside the document, which is why the
  // value is clamped.
  QTextCursor cursor = box->textCursor();
  cursor.setPosition(std::clamp(AValue, 0, int(box->toPlainText().size())));
  box->setTextCursor(cursor);
}

int TEdit::SelLength() const {
  if (const QLineEdit* edit = LineEdit(*this)) return int(edit->selectionLength());
  const QTextCursor cursor = TextBox(*this)->textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void TEdit::SetSelLength(int AValue) {
  if (QLineEdit* edit = LineEdit(*this)) {
    edit->setSelection(SelStart(), AValue);
    return;
  }
  QPlainTextEdit* box = TextBox(*this);
  const int start = SelStart();
  QTextCursor cursor = box->textCursor();
  // The first setPosition puts anchor and caret at the start, the second moves only the caret.
  // With 10 characters, a start of 7 and a length of 5, the end 12 is clamped to 10 and 3
  // characters are selected.
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + AValue, 0, int(box->toPlainText().size())), QTextCursor::KeepAnchor);
  box->setTextCursor(cursor);
}

std::u16string TEdit::SelText() const {
  if (const QLineEdit* edit = LineEdit(*this)) return FromQ(edit->selectedText());
  return FromSelection(TextBox(*this)->textCursor().selectedText());
}

void TEdit::SetSelText(const std::u16string& AValue) {
  // Read-only in Qt restricts the user, not code that calls insert, so it is enforced here.
  if (FReadOnly) return;
  if (QLineEdit* edit = LineEdit(*this)) {
    edit->insert(ToQ(AValue));
    return;
  }
  std::u16string text = AValue;
  if (FMaxLength > 0) {
    // Room is the limit less the text that stays once the selection is replaced. With a limit of
    // 10, 8 characters and 3 of them selected, 5 stay, so 5 units of a 7-unit value go in. The
    // clamp keeps a negative room from turning into a huge size and keeps resize from padding a
    // short value.
    const int room = FMaxLength - (int(Text().size()) - SelLength());
    text.resize(size_t(std::clamp(room, 0, int(text.size()))));
  }
  TextBox(*this)->insertPlainText(ToQ(text));
}

void TEdit::SelectAll() {
  if (QLineEdit* edit = LineEdit(*this))
    edit->selectAll();
  else
    TextBox(*this)->selectAll();
}

void TEdit::SetReadOnly(bool AValue) {
  FReadOnly = AValue;
  if (QLineEdit* edit = LineEdit(*this))
    edit->setReadOnly(AValue);
  else
    TextBox(*this)->setReadOnly(AValue);
}

void TEdit::SetMaxLength(int AValue) {
  FMaxLength = AValue < 0 ? 0 : AValue;
  if (QLineEdit* edit = LineEdit(*this)) {
    // QLineEdit's own "no limit" is its largest length.
    edit->setMaxLength(FMaxLength == 0 ? 32767 : FMaxLength);
    return;
  }
  // The text box has no limit of its own: a longer text is cut here, pasting and typing by
  // SetSelText.
  const std::u16string text = Text();
  if (FMaxLength > 0 && int(text.size()) > FMaxLength) SetText(text.substr(0, size_t(FMaxLength)));
}

void TEdit::SetPasswordMode(bool AValue) {
  FPasswordMode = AValue;
  // A multi-line box only records the flag; its display does not change.
  if (QLineEdit* edit = LineEdit(*this)) edit->setEchoMode(AValue ? QLineEdit::Password : QLineEdit::Normal);
}

bool TEdit::Modified() const {
  if (const QLineEdit* edit = LineEdit(*this)) return edit->isModified();
  return TextBox(*this)->document()->isModified();
}

void TEdit::SetModified(bool AValue) {
  if (QLineEdit* edit = LineEdit(*this))
    edit->setModified(AValue);
  else
    TextBox(*this)->document()->setModified(AValue);
}

void TEdit::SetBorderStyle(TBorderStyle AValue) {
  FBorderStyle = AValue;
  if (QLineEdit* edit = LineEdit(*this))
    edit->setFrame(AValue != bsNone);
  else
    TextBox(*this)->setFrameStyle(AValue == bsNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

void TEdit::SetInnerOwner(IInnerEditOwner* AOwner, TWinControl* AContainer) {
  QWidget* widget = Handle().Widget();
  // The old container's proxy is cleared only if it still points at this widget, so one set by
  // someone else since then survives.
  if (FContainer && FContainer != AContainer) {
    QWidget* old = FContainer->Handle().Widget();
    if (old && old->focusProxy() == widget) old->setFocusProxy(nullptr);
  }
  FInnerOwner = AOwner;
  FContainer = AContainer;
  if (FContainer) FContainer->Handle().Widget()->setFocusProxy(widget);
}

// The owner replaces the base handling rather than preceding it: while one is set, the base
// KeyDown does not run.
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
  QWidget* widget = Handle().Widget();
  QPalette palette = widget->palette();
  // Qt's text widgets fill their background with the Base role, not with Window.
  palette.setColor(QPalette::Base, ToQColor(Color()));
  widget->setPalette(palette);
}

void TEdit::Change() { CallEvent(OnChange, this); }
