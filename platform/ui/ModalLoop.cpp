/*
 * Runs a nested Qt event loop until a condition turns false, showing input events to a filter
 * before their widgets get them. Each RunModalLoop call puts its own event filter on a shared
 * stack and installs it on the application. Qt events become TInputMessage values, and the
 * filter's answer decides whether the widget still receives the event. Leaving the loop, also by
 * an exception, takes the filter off again.
 */
#include "platform/ui/ModalLoop.h"

#include <algorithm>
#include <vector>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

#include "platform/ui/Application.h"
#include "platform/ui/private/ControlHandle.h"

namespace {
// Any other button, including the "no button" of a move event, becomes mbLeft, so Button means
// nothing for moves.
TMouseButton ButtonOf(Qt::MouseButton AButton) {
  return AButton == Qt::RightButton ? mbRight : AButton == Qt::MiddleButton ? mbMiddle : mbLeft;
}

// Passes the input of the widgets (not of their platform windows, which see each event first) to
// the innermost loop's filter.
class TModalInputFilter : public QObject {
public:
  explicit TModalInputFilter(const TInputMessageFilter& AFilter) : FFilter(AFilter) {}

  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    // With two nested loops both filters are installed and both are called; the outer one finds
    // another filter on top of the stack and lets the event pass.
    if (!AObject->isWidgetType() || !FFilter || Stack().back() != this) return false;
    TInputMessage message;
    switch (AEvent->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        message.Kind = AEvent->type() == QEvent::MouseMove            ? imMouseMove
                       : AEvent->type() == QEvent::MouseButtonPress   ? imMouseDown
                       : AEvent->type() == QEvent::MouseButtonRelease ? imMouseUp
                                                                      : imMouseDblClick;
        message.Button = ButtonOf(mouse->button());
        const QPoint p = mouse->globalPosition().toPoint();
        message.ScreenPos = {p.x(), p.y()};
        message.Shift = ShiftStateFromQt(mouse->modifiers(), mouse->buttons());
        break;
      }
      case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(AEvent);
        message.Kind = imMouseWheel;
        const QPoint p = wheel->globalPosition().toPoint();
        message.ScreenPos = {p.x(), p.y()};
        // Qt counts in eighths of a degree, so a usual 15-degree notch gives 120, the same as
        // WHEEL_DELTA.
        message.WheelDelta = wheel->angleDelta().y();
        message.Shift = ShiftStateFromQt(wheel->modifiers(), wheel->buttons());
        break;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        message.Kind = AEvent->type() == QEvent::KeyPress ? imKeyDown : imKeyUp;
        message.Key = VirtualKeyFromQt(key->key());
        // Key events carry no mouse buttons, hence NoButton; Shift holds only modifiers here.
        message.Shift = ShiftStateFromQt(key->modifiers(), Qt::NoButton);
        break;
      }
      default:
        return false;
    }
    // Stays false unless the filter returns an answer, so the event then goes on to its widget.
    bool consumed = false;
    const TDispatchScope busy(static_cast<QWidget*>(AObject));
    CallGuarded(nullptr, [&] { consumed = FFilter(message); });
    // Qt offers an unaccepted key or mouse event to the parent widget next, even when a filter
    // returned true; accepting it stops that.
    if (consumed) AEvent->accept();
    return consumed;
  }

  static std::vector<TModalInputFilter*>& Stack() {
    static std::vector<TModalInputFilter*> stack;
    return stack;
  }

private:
  TInputMessageFilter FFilter;
};
}  // namespace

void RunModalLoop(const std::function<bool()>& AContinue, const TInputMessageFilter& AFilter) {
  TModalInputFilter filter(AFilter);
  TModalInputFilter::Stack().push_back(&filter);
  QCoreApplication::instance()->installEventFilter(&filter);
  // Wakes the wait now and then, so a condition changed outside any event still ends the loop.
  QTimer wake;
  // In milliseconds. Without it WaitForMoreEvents could sleep on while AContinue is already false.
  wake.start(50);
  // Declared after the filter, so it is destroyed first and the filter is unhooked while it still
  // exists. It erases by value, not by position, so only this loop's entry goes.
  struct TCleanup {
    TModalInputFilter* Filter;
    ~TCleanup() {
      QCoreApplication::instance()->removeEventFilter(Filter);
      auto& stack = TModalInputFilter::Stack();
      stack.erase(std::remove(stack.begin(), stack.end(), Filter), stack.end());
    }
  } cleanup{&filter};
  // Tested before the first wait: a condition that is false from the start handles no events at
  // all.
  while (AContinue()) {
    if (Application && Application->Terminated()) break;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  }
}
