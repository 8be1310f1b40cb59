#include "platform/ui/ControlServices.h"

#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Region.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/GraphicsQt.h"

void InvalidateControlRect(TControl* AControl, const TRect& ARect) {
  if (!AControl || ARect.IsEmpty()) return;
  AControl->Handle().ClientWidget()->update(ToQRect(ARect));
}

void InvalidateControlRegion(TControl* AControl, const TRegion& ARegion) {
  if (!AControl) return;
  AControl->Handle().ClientWidget()->update(ARegion.Impl().Region);
}

void ScrollControlContent(TControl* AControl, int ADX, int ADY, const TRect& ARect) {
  if (!AControl || ARect.IsEmpty() || (ADX == 0 && ADY == 0)) return;
  AControl->Handle().ClientWidget()->scroll(ADX, ADY, ToQRect(ARect));
}

void SetOwnClickFocus(TWinControl* AControl, bool AOwnClickFocus) {
  if (!AControl) return;
  QWidget* widget = AControl->Handle().Widget();
  // The policy is computed from TabStop at the moment of the call. StrongFocus accepts both Tab
  // and clicks, TabFocus only Tab; a control that is no tab stop gets NoFocus whatever
  // AOwnClickFocus says.
  if (AControl->TabStop())
    widget->setFocusPolicy(AOwnClickFocus ? Qt::TabFocus : Qt::StrongFocus);
  else
    widget->setFocusPolicy(Qt::NoFocus);
}

void SetHoverMouseMoves(TControl* AControl, bool AOn) {
  if (!AControl) return;
  AControl->Handle().Widget()->setMouseTracking(AOn);
  AControl->Handle().ClientWidget()->setMouseTracking(AOn);
}

void ShowFloatingWindow(TControl* AControl, const TRect& ABounds, bool ARound) {
  if (!AControl) return;
  QWidget* widget = AControl->Handle().Widget();
  // Changing window flags makes Qt hide the widget, so show() has to come after this, even for a
  // window that was already visible.
  widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus);
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
  widget->setGeometry(ToQRect(ABounds));
  // The mask is in the widget's own coordinates, hence the origin (0, 0). Clearing it removes the
  // ellipse left by an earlier round call.
  if (ARound)
    widget->setMask(QRegion(0, 0, ABounds.Width(), ABounds.Height(), QRegion::Ellipse));
  else
    widget->clearMask();
  widget->show();
}

void DrawParentBackground(TControl* AControl, TCanvas& ACanvas, const TRect& ARect) {
  if (!AControl || ARect.IsEmpty()) return;
  TWinControl* parent = AControl->Parent();
  if (!parent) {
    ACanvas.FillSolidRect(ARect, AControl->Color());
    return;
  }
  TCanvas::TImpl& impl = ACanvas.Impl();
  if (!impl.Begin(ACanvas)) return;
  QWidget* parentWidget = parent->Handle().ClientWidget();
  QWidget* widget = AControl->Handle().ClientWidget();
  // Finds the part of the parent lying behind ARect. With no canvas offset, ARect starting at (5,
  // 5) in a widget at (20, 10) of the parent's client widget gives a source starting at (25, 15).
  const QPoint device = QPoint(ARect.Left, ARect.Top) + impl.Offset(ACanvas);
  const QRect source(widget->mapTo(parentWidget, device), QSize(ARect.Width(), ARect.Height()));
  impl.Painter.save();
  // Rendering the parent alone (no DrawChildren) never comes back to this control.
  parentWidget->render(&impl.Painter, QPoint(ARect.Left, ARect.Top), QRegion(source),
                       QWidget::DrawWindowBackground);
  impl.Painter.restore();
}

void SetEraseBackground(TControl* AControl, bool AErase) {
  if (!AControl || AControl->Handle().EraseBackground == AErase) return;
  AControl->Handle().EraseBackground = AErase;
  AControl->Handle().Widget()->setAutoFillBackground(AErase);
  AControl->Invalidate();
}

bool EraseBackground(const TControl* AControl) { return AControl && AControl->Handle().EraseBackground; }
