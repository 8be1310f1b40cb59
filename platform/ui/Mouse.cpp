/*
 * Tracks the pointer position and the control that holds the mouse capture, and reads the
 * desktop's mouse settings from Qt. Once tracking has started, an application-wide event filter
 * records positions, which GetCursorPos prefers over asking Qt. The capture is kept as a control
 * with its widget, and a change of holder is told to the registered listeners after the new holder
 * is in place.
 */
#include "platform/ui/Mouse.h"

#include <map>
#include <vector>

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QStyleHints>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

#include "platform/ui/private/ControlHandle.h"

namespace {
// Records the global position of every mouse event (the offscreen platform has no real pointer to
// ask).
class TPointerTracker : public QObject {
public:
  // Returns false on every path, so watching never keeps an event from its receiver.
  bool eventFilter(QObject*, QEvent* AEvent) override {
    switch (AEvent->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: {
        const QPoint p = static_cast<QMouseEvent*>(AEvent)->globalPosition().toPoint();
        Pos = {p.x(), p.y()};
        Known = true;
        break;
      }
      case QEvent::Wheel: {
        const QPoint p = static_cast<QWheelEvent*>(AEvent)->globalPosition().toPoint();
        Pos = {p.x(), p.y()};
        Known = true;
        break;
      }
      default:
        break;
    }
    return false;
  }
  TPoint Pos;
  // Until the first event or SetCursorPos, Pos is only a default and GetCursorPos asks QCursor
  // instead.
  bool Known = false;
};

TPointerTracker* GTracker = nullptr;

// The QPointer turns null when the widget is destroyed. GetCaptureControl tests it first and so
// never hands out the Control pointer of a vanished widget.
struct TCapture {
  TControl* Control = nullptr;
  QPointer<QWidget> Widget;
};
TCapture GCapture;

// Ids start at 1 and are not reused after removal. The map is ordered by id, so listeners are
// called in the order they were added.
int GNextListenerId = 0;
std::map<int, std::function<void(TControl*)>>& CaptureListeners() {
  static std::map<int, std::function<void(TControl*)>> listeners;
  return listeners;
}
}  // namespace

// Does nothing before the application exists or when tracking already runs. The destroyed handler
// clears GTracker, so a later application can start tracking anew.
void StartMouseTracking() {
  if (GTracker || !QCoreApplication::instance()) return;
  GTracker = new TPointerTracker;
  GTracker->setParent(QCoreApplication::instance());  // freed with the application
  QCoreApplication::instance()->installEventFilter(GTracker);
  QObject::connect(GTracker, &QObject::destroyed, [] { GTracker = nullptr; });
}

TPoint GetCursorPos() {
  if (GTracker && GTracker->Known) return GTracker->Pos;
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void SetCursorPos(TPoint APoint) {
  QCursor::setPos(APoint.X, APoint.Y);
  // Recorded at once, without waiting for a move event that may not come.
  if (GTracker) {
    GTracker->Pos = APoint;
    GTracker->Known = true;
  }
}

TControl* GetCaptureControl() { return GCapture.Widget ? GCapture.Control : nullptr; }

// Setting the current holder again changes nothing and tells nobody. Listeners run last, so one
// that calls GetCaptureControl sees the new holder and receives the old one as its argument.
void SetCaptureControl(TControl* AControl) {
  TControl* old = GetCaptureControl();
  if (old == AControl) return;
  // Releases only a grab held by our widget, leaving one taken by another widget, such as an open
  // popup, alone.
  if (GCapture.Widget && QWidget::mouseGrabber() == GCapture.Widget) GCapture.Widget->releaseMouse();
  GCapture.Control = AControl;
  GCapture.Widget = WidgetOf(AControl);
  // Qt grabs only for shown windows (and not at all offscreen, where the press's implicit grab is
  // all there is); the capture is still held for our own bookkeeping.
  if (GCapture.Widget && GCapture.Widget->isVisible() && QGuiApplication::platformName() != "offscreen")
    GCapture.Widget->grabMouse();
  if (!old) return;
  // The ids are copied because a listener may add or remove listeners while being called. Each is
  // looked up again: one removed meanwhile is skipped, and one added meanwhile waits for the next
  // change.
  std::vector<int> ids;
  for (const auto& [id, listener] : CaptureListeners()) ids.push_back(id);
  for (int id : ids) {
    auto it = CaptureListeners().find(id);
    if (it != CaptureListeners().end()) it->second(old);
  }
}

int AddCaptureChangedListener(std::function<void(TControl*)> AListener) {
  CaptureListeners()[++GNextListenerId] = std::move(AListener);
  return GNextListenerId;
}

void RemoveCaptureChangedListener(int AId) { CaptureListeners().erase(AId); }

int DragThreshold() { return QApplication::startDragDistance(); }

int DoubleClickTime() { return QApplication::doubleClickInterval(); }

int WheelScrollLines() { return QApplication::wheelScrollLines(); }

// Each button is tested by itself, so left and right held together give both ssLeft and ssRight;
// further buttons are left out.
TShiftState GetMouseButtonsState() {
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  TShiftState result;
  if (buttons & Qt::LeftButton) result.Include(ssLeft);
  if (buttons & Qt::RightButton) result.Include(ssRight);
  if (buttons & Qt::MiddleButton) result.Include(ssMiddle);
  return result;
}
