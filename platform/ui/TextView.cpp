/*
 * Wraps a QPlainTextEdit as a platform control: the constructor creates the widget and the methods
 * reach it again through Editor. The text lives only in the widget, while scroll bars, border and
 * wrapping are mirrored in fields so that their setters can skip unchanged values. Colour and font
 * changes first run the base class's handling and are then passed on to the widget.
 */
#include "platform/ui/TextView.h"

#include <QtGui/QTextBlock>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>

#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/QtBridge.h"

namespace {
QPlainTextEdit* Editor(const TControl& AControl) {
  return static_cast<QPlainTextEdit*>(AControl.Handle().Widget());
}
}  // namespace

TTextView::TTextView(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<TControlHandle>(new QPlainTextEdit)) {
  // These settings must match the header's initial field values: a setter returns early when its
  // field already holds the value, so a mismatch would stay.
  QPlainTextEdit* editor = Editor(*this);
  editor->setReadOnly(true);
  editor->setTextInteractionFlags(Qt::TextSelectableByMouse);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  editor->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  editor->document()->setDocumentMargin(1);
  SetColor(clWindow);
  SetTabStop(true);
}

std::string TTextView::Text() const { return Editor(*this)->toPlainText().toStdString(); }

void TTextView::SetText(const std::string& AValue) { Editor(*this)->setPlainText(QString::fromStdString(AValue)); }

// An empty document still has one block, so empty text is tested separately. "a\nb" gives 2.
int TTextView::LineCount() const {
  const QString text = Editor(*this)->toPlainText();
  return text.isEmpty() ? 0 : Editor(*this)->document()->blockCount();
}

void TTextView::SetScrollBars(TScrollStyle AValue) {
  if (FScrollBars == AValue) return;
  FScrollBars = AValue;
  const bool vertical = AValue == ssVertical || AValue == ssBoth;
  const bool horizontal = AValue == ssHorizontal || AValue == ssBoth;
  Editor(*this)->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  Editor(*this)->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TTextView::SetBorderStyle(TBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  Editor(*this)->setFrameStyle(AValue == bsNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

void TTextView::SetWordWrap(bool AValue) {
  if (FWordWrap == AValue) return;
  FWordWrap = AValue;
  Editor(*this)->setLineWrapMode(AValue ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// Blocks are unwrapped lines, so scrolling within one wrapped line does not change the result.
int TTextView::TopLine() const { return Editor(*this)->cursorForPosition(QPoint(0, 0)).blockNumber(); }

void TTextView::ColorChanged() {
  TWinControl::ColorChanged();
  QPlainTextEdit* editor = Editor(*this);
  QPalette palette = editor->palette();
  palette.setColor(QPalette::Base, ToQColor(Color()));
  editor->setPalette(palette);
}

void TTextView::FontChanged() {
  TWinControl::FontChanged();
  Editor(*this)->document()->setDefaultFont(ToQFont(Font()));
}
