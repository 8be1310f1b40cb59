/*
 * Builds the status bar from a framed label and a size grip inside one widget. Changes of
 * SimplePanel, SizeGrip or the bounds end in LayoutPanel, which derives the position and
 * visibility of the parts from the fields. The text and font go straight to the label, even while
 * the panel is hidden.
 */
#include "platform/ui/StatusBar.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSizeGrip>

#include "platform/ui/private/ControlHandle.h"

namespace {
// The bar's window: a sunken panel frame holding the text, and the size grip.
class TStatusBarWidget : public TControlWidget {
public:
  // Members are initialised in declaration order, so Panel exists when Text takes it as its
  // parent.
  TStatusBarWidget() : Panel(new QFrame(this)), Text(new QLabel(Panel)), Grip(new QSizeGrip(this)) {
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel->setLineWidth(1);
    // Otherwise Qt would guess the format and could render a text containing tags as rich text.
    Text->setTextFormat(Qt::PlainText);
    Text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  QFrame* Panel;
  QLabel* Text;
  QSizeGrip* Grip;
};

// The cast holds because the TStatusBar constructor always creates this widget class.
TStatusBarWidget* BarWidget(const TControl& AControl) {
  return static_cast<TStatusBarWidget*>(AControl.Handle().Widget());
}
}  // namespace

TStatusBar::TStatusBar(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<TControlHandle>(new TStatusBarWidget)) {
  SetParentFont(false);
  SetAlign(alBottom);
  SetHeight(19);
  LayoutPanel();
  FontChanged();
}

void TStatusBar::SetSimplePanel(bool AValue) {
  if (FSimplePanel == AValue) return;
  FSimplePanel = AValue;
  LayoutPanel();
}

void TStatusBar::SetSimpleText(const std::string& AValue) {
  if (FSimpleText == AValue) return;
  FSimpleText = AValue;
  BarWidget(*this)->Text->setText(QString::fromStdString(AValue));
}

void TStatusBar::SetSizeGrip(bool AValue) {
  if (FSizeGrip == AValue) return;
  FSizeGrip = AValue;
  LayoutPanel();
}

void TStatusBar::ShowAutoHint(const std::string& AHint) {
  // Does not test FAutoHint, so that is up to the caller; without the simple panel the hint is
  // dropped.
  if (FSimplePanel) SetSimpleText(AHint);
}

void TStatusBar::BoundsChanged() {
  TWinControl::BoundsChanged();
  LayoutPanel();
}

void TStatusBar::FontChanged() {
  TWinControl::FontChanged();
  BarWidget(*this)->Text->setFont(Handle().Widget()->font());
}

void TStatusBar::LayoutPanel() {
  TStatusBarWidget* w = BarWidget(*this);
  // The grip is a square no taller than the bar. A bar of 200 by 19 gets a 16 pixel grip at (184,
  // 3) and a panel of 184 by 17 at (0, 2).
  const int grip = FSizeGrip ? std::min(Height(), 16) : 0;
  // The panel leaves two pixels above it, as the desktop's bars do.
  w->Panel->setGeometry(0, 2, std::max(0, Width() - grip), std::max(0, Height() - 2));
  w->Panel->setVisible(FSimplePanel);
  // Read after the panel's setGeometry, since contentsRect follows the panel's new size.
  w->Text->setGeometry(w->Panel->contentsRect().adjusted(2, 0, -2, 0));
  w->Grip->setGeometry(Width() - grip, Height() - grip, grip, grip);
  w->Grip->setVisible(FSizeGrip);
}
