/*
 * Draws a decorative line, box or frame in the system's highlight and shadow colours. The
 * constructor installs a paint handler that reads FShape and FStyle on each paint, so the setters
 * only store the value and request a repaint.
 */
#include "platform/ui/Bevel.h"

#include <QtGui/QPainter>

#include "platform/ui/SystemColors.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/QtBridge.h"

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlHandle>(new TControlWidget)) {
  SetParentColor(true);
  // Clicks pass through to whatever lies beneath the bevel.
  Handle().Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
  Handle().PaintHandler = [this](const QRect&) {
    QWidget* widget = Handle().Widget();
    QPainter painter(widget);
    const QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
    // Lowered puts the dark colour first, on the outer or upper left pixel; the other style swaps
    // the two.
    const QColor first = FStyle == bsLowered ? dark : light, second = FStyle == bsLowered ? light : dark;
    const QRect r = widget->rect();
    // A line is two pixels: the first colour, then the second one pixel further in.
    auto horizontal = [&](int AY) {
      painter.setPen(first);
      painter.drawLine(r.left(), AY, r.right(), AY);
      painter.setPen(second);
      painter.drawLine(r.left(), AY + 1, r.right(), AY + 1);
    };
    auto vertical = [&](int AX) {
      painter.setPen(first);
      painter.drawLine(AX, r.top(), AX, r.bottom());
      painter.setPen(second);
      painter.drawLine(AX + 1, r.top(), AX + 1, r.bottom());
    };
    switch (FShape) {
      case bsTopLine:
        horizontal(r.top());
        break;
      case bsBottomLine:
        // bottom() is the last pixel row, so a height of 50 gives 49 and the line fills rows 48
        // and 49.
        horizontal(r.bottom() - 1);
        break;
      case bsLeftLine:
        vertical(r.left());
        break;
      case bsRightLine:
        vertical(r.right() - 1);
        break;
      case bsBox:
      case bsFrame:
        painter.setPen(first);
        // A one pixel outline extends one pixel beyond the rectangle's width and height, so both
        // are reduced by one to stay inside the widget.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        if (FShape == bsFrame) {
          painter.setPen(second);
          painter.drawRect(r.adjusted(1, 1, -1, -1));
        }
        break;
      case bsSpacer:
        break;
    }
  };
}

void TBevel::SetShape(TBevelShape AValue) {
  if (FShape == AValue) return;
  FShape = AValue;
  Handle().Widget()->update();
}

void TBevel::SetStyle(TBevelStyle AValue) {
  if (FStyle == AValue) return;
  FStyle = AValue;
  Handle().Widget()->update();
}
