#pragma once
// The platform window behind a control, for platform .cpp files only. A handle owns one QWidget
// (and everything Qt parents to it); child controls are placed in its client widget, which is the
// widget itself except for forms (the area below the menu bar).
#include <functional>

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include "platform/ui/Control.h"

class TControlHandle {
public:
  // Takes ownership of AWidget; AClient (default: AWidget) must be AWidget or a descendant of it.
  explicit TControlHandle(QWidget* AWidget, QWidget* AClient = nullptr);
  virtual ~TControlHandle();
  TControlHandle(const TControlHandle&) = delete;
  TControlHandle& operator=(const TControlHandle&) = delete;

  QWidget* Widget() const { return FWidget; }
  QWidget* ClientWidget() const { return FClient; }
  TControl* Control() const { return FControl; }

  // Connects input and geometry notifications of the window to AControl; Detach stops them.
  void Attach(TControl* AControl);
  void Detach();

  // A left-button press and release inside the window is a click (off for windows that report
  // clicks themselves, such as push buttons).
  bool ClickOnMouseUp = true;
  // Qt fills the window with the control's colour before painting (SetEraseBackground).
  bool EraseBackground = true;
  // Lays out what the window holds besides child controls (a form's menu bar); called after resizes.
  std::function<void()> LayoutHandler;
  // Draws a custom-painted window (TControlWidget) during its paint event; AClip is the area to
  // repaint. The handler opens its own painter on the widget.
  std::function<void(const QRect& AClip)> PaintHandler;

private:
  QPointer<QWidget> FWidget;
  QPointer<QWidget> FClient;
  TControl* FControl = nullptr;
  QObject* FFilter = nullptr;  // owned by FWidget
};

// A plain widget that paints through its handle's PaintHandler and accepts mouse input, so input does
// not travel on to the parent window.
class TControlWidget : public QWidget {
public:
  explicit TControlWidget(QWidget* AParent = nullptr);
  TControlHandle* Owner = nullptr;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
};

// The control behind a widget (searching up through Qt's internal child widgets), or null.
TControl* ControlFromWidget(const QWidget* AWidget);
QWidget* WidgetOf(const TControl* AControl);

// Converts Qt's modifier and button state.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons);
// The virtual-key code of a Qt key (0 when there is none).
std::uint16_t VirtualKeyFromQt(int AKey);
int QtKeyFromVirtualKey(std::uint16_t AKey);

// Runs AAction; an exception escaping it goes to the application's error display instead of
// unwinding through Qt.
void CallGuarded(TObject* ASender, const std::function<void()>& AAction);

// Marks AWidget as busy with an event from Qt for the scope's lifetime. A control freed meanwhile
// (its own handler, or a parent's) does not delete its widget at once, because Qt goes on using the
// widget once our code returns: the widget is hidden and deleted when the event loop next runs.
class TDispatchScope {
public:
  explicit TDispatchScope(QWidget* AWidget);
  ~TDispatchScope();
  TDispatchScope(const TDispatchScope&) = delete;
  TDispatchScope& operator=(const TDispatchScope&) = delete;
};
// Whether AWidget or a widget inside it is busy with an event.
bool IsDispatching(const QWidget* AWidget);
