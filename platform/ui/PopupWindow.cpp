#include "platform/ui/PopupWindow.h"

#include <algorithm>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include "platform/base/Object.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/private/ControlHandle.h"

// Watches the application's input while a popup is shown: presses outside the popup and Escape.
class TPopupInputWatcher : public QObject {
public:
  explicit TPopupInputWatcher(TPopupWindow* APopup) : FPopup(APopup) { qApp->installEventFilter(this); }
  ~TPopupInputWatcher() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    switch (AEvent->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        // Widgets only: the same press passes the window object first.
        auto* widget = qobject_cast<QWidget*>(AObject);
        if (!widget || widget->window() == FPopup->Handle().Widget()) return false;
        FPopup->ClickOutside();
        return false;  // the press goes on to its target
      }
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(AEvent)->key() != Qt::Key_Escape || !qobject_cast<QWidget*>(AObject))
          return false;
        CallGuarded(FPopup, [this] { FPopup->ClosePopup(pcrEscape); });
        return true;
      default:
        return false;
    }
  }

private:
  TPopupWindow* FPopup;
};

namespace {
std::unique_ptr<TControlHandle> MakePopupHandle() {
  auto* widget = new TControlWidget;
  // A window of its own without frame or window-manager placement, which never takes the focus. The
  // tooltip type is the one window systems (and the offscreen platform) do not activate on showing;
  // the popup type would grab the keyboard.
  widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus);
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
  auto handle = std::make_unique<TControlHandle>(widget);
  widget->Owner = handle.get();
  return handle;
}
}  // namespace

TPopupWindow::TPopupWindow(TComponent* AOwner) : TWinControl(AOwner, MakePopupHandle()) {
  TControl::SetVisible(false);
  SetColor(clWindow);
}

TPopupWindow::~TPopupWindow() {
  BeginDestroy();
  FWatcher.reset();
}

TRect TPopupWindow::CalculateBounds(const TRect& AOwnerRect, TSize ASize, const TRect& AWorkArea, bool AAlignRight,
                                    TPopupSide& ASide) {
  const int width = std::min(ASize.cx, AWorkArea.Width());
  int height = ASize.cy;
  const int roomBelow = AWorkArea.Bottom - AOwnerRect.Bottom;
  const int roomAbove = AOwnerRect.Top - AWorkArea.Top;
  int top;
  if (height <= roomBelow || roomBelow >= roomAbove) {
    ASide = psBelow;
    height = std::min(height, std::max(roomBelow, 0));
    top = AOwnerRect.Bottom;
  } else {
    ASide = psAbove;
    height = std::min(height, roomAbove);
    top = AOwnerRect.Top - height;
  }
  // An owner partly off the work area still gets a window inside it.
  top = std::clamp(top, AWorkArea.Top, std::max(AWorkArea.Top, AWorkArea.Bottom - height));
  int left = AAlignRight ? AOwnerRect.Right - width : AOwnerRect.Left;
  left = std::clamp(left, AWorkArea.Left, AWorkArea.Right - width);
  return {left, top, left + width, top + height};
}

void TPopupWindow::Popup(const TRect& AOwnerRect, TSize ASize, bool AAlignRight) {
  const TPoint centre{(AOwnerRect.Left + AOwnerRect.Right) / 2, (AOwnerRect.Top + AOwnerRect.Bottom) / 2};
  TRect workArea = Screen ? Screen->MonitorFromPoint(centre).WorkareaRect : TRect{};
  if (workArea.IsEmpty()) workArea = {-30000, -30000, 30000, 30000};
  SetBoundsRect(CalculateBounds(AOwnerRect, ASize, workArea, AAlignRight, FSide));
  if (!FWatcher) FWatcher = std::make_unique<TPopupInputWatcher>(this);
  FShown = true;
  TControl::SetVisible(true);
  QWidget* widget = Handle().Widget();
  // The window is never active, so Qt passes it moves without a button only for tracking widgets:
  // its controls follow the mouse (hover) as those of an active window do.
  widget->setMouseTracking(true);
  for (QWidget* child : widget->findChildren<QWidget*>()) child->setMouseTracking(true);
  widget->show();
  Trace("popup " + Name() + " " + std::to_string(Left()) + " " + std::to_string(Top()) + " " +
        std::to_string(Width()) + " " + std::to_string(Height()));
}

void TPopupWindow::ClosePopup(TPopupCloseReason AReason) {
  if (!FShown) return;
  FShown = false;
  // The watcher may be inside its own filter call: it stops filtering now and goes later.
  TPopupInputWatcher* watcher = FWatcher.release();
  qApp->removeEventFilter(watcher);
  watcher->deleteLater();
  TControl::SetVisible(false);
  Handle().Widget()->hide();
  CallEvent(OnClosed, this, AReason);
}

void TPopupWindow::ClickOutside() {
  const TDestructionGuard guard(this);
  FClosingClick = true;
  CallGuarded(this, [this] { ClosePopup(pcrClickOutside); });
  if (!guard.Alive()) return;
  // The press is delivered before the events posted now run.
  const QPointer<QWidget> widget = Handle().Widget();
  QTimer::singleShot(0, widget, [this] { FClosingClick = false; });
}
