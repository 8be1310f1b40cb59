#include "platform/ui/InputSimulation.h"

#include <QtCore/QPointer>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/MenuHandle.h"

// The toolkit's entry points for events from the window system (its own test library uses them).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* AWindow, QEvent::Type AType, int AKey,
                                    Qt::KeyboardModifiers AModifiers, const QString& AText, bool AAutoRepeat,
                                    ushort ACount);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* AWindow, const QPointF& ALocal, const QPointF& AGlobal,
                                      Qt::MouseButtons AState, Qt::MouseButton AButton, QEvent::Type AType,
                                      Qt::KeyboardModifiers AModifiers, int ATimestamp);

namespace {
int GTimestamp = 0;
// The buttons held down between SimulateMouseDown and SimulateMouseUp.
Qt::MouseButtons GButtons;

Qt::MouseButton QtButton(TMouseButton AButton) {
  return AButton == mbRight ? Qt::RightButton : AButton == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

// The window in front and active, as it is when the user works in it.
QWindow* ActiveWindow(QWidget* AWidget) {
  QWidget* top = AWidget->window();
  if (!top->isVisible()) top->show();
  // A window that takes no focus (a drop-down) is not activated by a click, as with the window system.
  if (top->windowFlags() & Qt::WindowDoesNotAcceptFocus) return top->windowHandle();
  if (QApplication::activeWindow() != top) {
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QApplication::processEvents();
  }
  return top->windowHandle();
}

Qt::KeyboardModifiers ModifiersOf(TShiftState AShift) {
  Qt::KeyboardModifiers result;
  if (AShift.Contains(ssShift)) result |= Qt::ShiftModifier;
  if (AShift.Contains(ssCtrl)) result |= Qt::ControlModifier;
  if (AShift.Contains(ssAlt)) result |= Qt::AltModifier;
  return result;
}

// Where a pointer event goes: the window and the screen point. Found once per gesture, because a
// handler may free the control (or its form) halfway; the rest of the gesture then goes to the
// window as the user's hand does, or nowhere once the window is gone.
struct TPointerTarget {
  QPointer<QWindow> Window;
  QPoint Global;
};

TPointerTarget Locate(TControl* AControl, TPoint APoint) {
  QWidget* client = AControl->Handle().ClientWidget();
  QWindow* window = ActiveWindow(client);
  return {window, client->mapToGlobal(QPoint(APoint.X, APoint.Y))};
}

void SendMouse(const TPointerTarget& ATarget, Qt::MouseButtons AState, Qt::MouseButton AButton,
               QEvent::Type AType) {
  if (!ATarget.Window) return;
  const QPoint local = ATarget.Window->mapFromGlobal(ATarget.Global);
  qt_handleMouseEvent(ATarget.Window, local, ATarget.Global, AState, AButton, AType, Qt::NoModifier, ++GTimestamp);
  QApplication::processEvents();
}

void SendMouse(TControl* AControl, TPoint APoint, Qt::MouseButtons AState, Qt::MouseButton AButton,
               QEvent::Type AType) {
  SendMouse(Locate(AControl, APoint), AState, AButton, AType);
}
}  // namespace

void SimulateKeyStroke(TCustomForm* AForm, std::uint16_t AKey, TShiftState AShift) {
  const QPointer<QWindow> window = ActiveWindow(AForm->Handle().Widget());
  const int key = QtKeyFromVirtualKey(AKey);
  const Qt::KeyboardModifiers modifiers = ModifiersOf(AShift);
  QString text;
  if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
    if (AKey >= 'A' && AKey <= 'Z')
      text = QString(QChar(AShift.Contains(ssShift) ? AKey : AKey - 'A' + 'a'));
    else if ((AKey >= '0' && AKey <= '9') || AKey == VK_SPACE || AKey == VK_BACK || AKey == VK_RETURN ||
             AKey == VK_ESCAPE || AKey == VK_TAB)
      text = QString(QChar(AKey == VK_RETURN ? '\r' : AKey));
  }
  qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, false, 1);
  // A handler of the press may have closed the window for good (Qt can run deferred deletions
  // between the two synchronous deliveries).
  if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, false, 1);
  QApplication::processEvents();
}

void SimulateMouseMove(TControl* AControl, TPoint APoint) {
  SendMouse(AControl, APoint, GButtons, Qt::NoButton, QEvent::MouseMove);
}

void SimulateClick(TControl* AControl, TPoint APoint, TMouseButton AButton) {
  // Well apart from the previous click, so that two clicks are not a double click.
  GTimestamp += 1000;
  const Qt::MouseButton button = QtButton(AButton);
  const TPointerTarget target = Locate(AControl, APoint);
  SendMouse(target, Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
  SendMouse(target, button, button, QEvent::MouseButtonPress);
  SendMouse(target, Qt::NoButton, button, QEvent::MouseButtonRelease);
}

void SimulateDoubleClick(TControl* AControl, TPoint APoint, TMouseButton AButton) {
  GTimestamp += 1000;
  const Qt::MouseButton button = QtButton(AButton);
  const TPointerTarget target = Locate(AControl, APoint);
  SendMouse(target, Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
  for (int i = 0; i < 2; ++i) {
    SendMouse(target, button, button, QEvent::MouseButtonPress);
    SendMouse(target, Qt::NoButton, button, QEvent::MouseButtonRelease);
  }
}

void SimulateMouseDown(TControl* AControl, TPoint APoint, TMouseButton AButton) {
  GTimestamp += 1000;
  GButtons |= QtButton(AButton);
  SendMouse(AControl, APoint, GButtons, QtButton(AButton), QEvent::MouseButtonPress);
}

void SimulateMouseUp(TControl* AControl, TPoint APoint, TMouseButton AButton) {
  GButtons &= ~QtButton(AButton);
  SendMouse(AControl, APoint, GButtons, QtButton(AButton), QEvent::MouseButtonRelease);
}

void SimulateMouseWheel(TControl* AControl, TPoint APoint, int ADelta) {
  QWidget* client = AControl->Handle().ClientWidget();
  ActiveWindow(client);
  const QPoint global = client->mapToGlobal(QPoint(APoint.X, APoint.Y));
  // Qt's own entry for wheel events is private: the event goes to the widget under the point, from
  // where Qt passes it up to the parents as it does for the window system's.
  QWidget* top = client->window();
  QWidget* target = top->childAt(top->mapFromGlobal(global));
  if (!target) target = top;
  QWheelEvent wheel(QPointF(target->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, ADelta), GButtons,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
  QApplication::processEvents();
}

namespace {
// Menus are used in the active window: the one that shows the item's menu bar.
void ActivateMenuWindow(TMenuItem* AItem) {
  if (auto* menu = dynamic_cast<TMainMenu*>(AItem->GetParentMenu()))
    if (QMenuBar* bar = MenuBarOf(menu); bar && bar->window() != bar) ActiveWindow(bar);
}
}  // namespace

void SimulateMenuHover(TMenuItem* AItem) {
  ActivateMenuWindow(AItem);
  AItem->Handle().Action()->hover();
}

void SimulateMenuClick(TMenuItem* AItem) {
  ActivateMenuWindow(AItem);
  AItem->Handle().Action()->trigger();
  QApplication::processEvents();
}
