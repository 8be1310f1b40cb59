/*
 * Draws a panel as nested frames with a caption in the middle, and keeps its child controls inside
 * the bevels. The paint handler reads the fields at paint time, so a setter only stores its value
 * and requests a repaint through Changed. Setters that affect the bevels also call Realign,
 * because BevelExtent determines how far AlignControls shrinks the children's area.
 */
#include "platform/ui/Panel.h"

#include <QtGui/QPainter>

#include "platform/ui/Menu.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/QtBridge.h"

namespace {

// A classic 3D frame: light on the top and left for a raised bevel, dark there for a lowered one.
void DrawBevel(QPainter& APainter, QRect& ARect, TPanelBevel ABevel, int AWidth) {
  if (ABevel == bvNone) return;
  const QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
  const QColor topLeft = ABevel == bvRaised ? light : dark, bottomRight = ABevel == bvRaised ? dark : light;
  for (int i = 0; i < AWidth; ++i) {
    APainter.setPen(topLeft);
    APainter.drawLine(ARect.left(), ARect.top(), ARect.right(), ARect.top());
    APainter.drawLine(ARect.left(), ARect.top(), ARect.left(), ARect.bottom());
    APainter.setPen(bottomRight);
    APainter.drawLine(ARect.left(), ARect.bottom(), ARect.right(), ARect.bottom());
    APainter.drawLine(ARect.right(), ARect.top(), ARect.right(), ARect.bottom());
    // ARect is the caller's rectangle, so it ends up as the area inside the bevel: a 100 by 50
    // rectangle with width 2 comes back as 96 by 46.
    ARect.adjust(1, 1, -1, -1);
  }
}

}  // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
  Handle().PaintHandler = [this](const QRect&) {
    QWidget* widget = Handle().Widget();
    QPainter painter(widget);
    QRect r = widget->rect();
    DrawBevel(painter, r, FBevelOuter, FBevelWidth);
    // The border width separates the two bevels; the inner one and the caption use what is left.
    r.adjust(BorderWidth(), BorderWidth(), -BorderWidth(), -BorderWidth());
    DrawBevel(painter, r, FBevelInner, FBevelWidth);
    if (FCaption.empty()) return;
    painter.setFont(ToQFont(Font()));
    painter.setPen(ToQColor(Font().Color()));
    const Qt::Alignment horizontal = FAlignment == taLeftJustify    ? Qt::AlignLeft
                                     : FAlignment == taRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignHCenter;
    painter.drawText(r, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine),
                     QString::fromStdString(StripHotkey(FCaption)));
  };
}

void TPanel::SetCaption(const std::string& AValue) {
  if (FCaption == AValue) return;
  FCaption = AValue;
  Changed();
}

void TPanel::SetAlignment(TAlignment AValue) {
  if (FAlignment == AValue) return;
  FAlignment = AValue;
  Changed();
}

void TPanel::SetBevelOuter(TPanelBevel AValue) {
  if (FBevelOuter == AValue) return;
  FBevelOuter = AValue;
  Changed();
  Realign();
}

void TPanel::SetBevelInner(TPanelBevel AValue) {
  if (FBevelInner == AValue) return;
  FBevelInner = AValue;
  Changed();
  Realign();
}

void TPanel::SetBevelWidth(int AValue) {
  // Clamped before the comparison, so passing 0 when the width is already 1 changes nothing. To
  // have no bevel, set its style to bvNone.
  if (AValue < 1) AValue = 1;
  if (FBevelWidth == AValue) return;
  FBevelWidth = AValue;
  Changed();
  Realign();
}

// Both bevels share one width: at width 2 the extent is 4 with both shown, 2 with one and 0 with
// none.
int TPanel::BevelExtent() const {
  return (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
}

// The rectangle is reduced before the base class places the children; doing it afterwards would
// let them cover the bevels.
void TPanel::AlignControls(TRect& ARect) {
  const int bevel = BevelExtent();
  ARect.Left += bevel;
  ARect.Top += bevel;
  ARect.Right -= bevel;
  ARect.Bottom -= bevel;
  TWinControl::AlignControls(ARect);
}

void TPanel::Changed() { Handle().Widget()->update(); }
