/*
 * Wraps a Qt group box as a container: FCaption keeps the text as given while the frame's title
 * shows what StripHotkey returns, and aligned children are laid out inside a reduced rectangle.
 */
#include "platform/ui/GroupBox.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QGroupBox>

#include "platform/ui/Menu.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/QtBridge.h"

namespace {
QGroupBox* Box(const TControl& AControl) { return static_cast<QGroupBox*>(AControl.Handle().Widget()); }
}  // namespace

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, std::make_unique<TControlHandle>(new QGroupBox)) {}

void TGroupBox::SetCaption(const std::string& AValue) {
  if (FCaption == AValue) return;
  FCaption = AValue;
  Box(*this)->setTitle(QString::fromStdString(StripHotkey(FCaption)));
}

// The space kept free for the caption is measured in the current font, so a font change must lay
// the aligned children out again.
void TGroupBox::FontChanged() {
  TWinControl::FontChanged();
  Realign();
}

void TGroupBox::AlignControls(TRect& ARect) {
  // The caption stands in the top edge: aligned children start below it.
  const int captionHeight = QFontMetrics(ToQFont(Font())).height();
  ARect.Left += 2;
  ARect.Top += captionHeight;
  ARect.Right -= 2;
  ARect.Bottom -= 2;
  TWinControl::AlignControls(ARect);
}
