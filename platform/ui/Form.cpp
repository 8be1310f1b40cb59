/*
 * Implements a form as a top-level Qt window holding an optional menu bar and, below it, the
 * client widget. Showing goes through SetVisible, which places the form once, lays out the frame
 * and then raises OnShow. Closing, from code or the window manager, goes through Close, which sets
 * a modal form's result or else asks the handlers what to do. ShowModal runs a nested event loop
 * that SetModalResult ends. DialogKey handles focus movement and the default and cancel buttons.
 */
#include "platform/ui/Form.h"

#include <algorithm>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>

#include "platform/ui/Application.h"
#include "platform/ui/DialogButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/private/Construction.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/MenuHandle.h"

namespace {
// The top-level window of a form: a menu bar on top (when the form has a menu) and the client area
// below it. Closing it by the window manager goes through the form's Close.
class TFormWidget : public QWidget {
public:
  TFormWidget() : QWidget(nullptr, Qt::Window), Client(new QWidget(this)) {}
  QWidget* Client;

protected:
  void closeEvent(QCloseEvent* AEvent) override {
    // Ignoring the event keeps Qt from hiding the window itself; whether it goes away is up to
    // Close and its handlers.
    AEvent->ignore();
    auto* form = dynamic_cast<TCustomForm*>(ControlFromWidget(this));
    if (form && !form->IsDestroying()) CallGuarded(form, [form] { form->Close(); });
  }
};

std::unique_ptr<TControlHandle> MakeFormHandle() {
  auto* widget = new TFormWidget;
  return std::make_unique<TControlHandle>(widget, widget->Client);
}

std::string BoundsText(const TControl& AControl) {
  return std::to_string(AControl.Left()) + " " + std::to_string(AControl.Top()) + " " +
         std::to_string(AControl.Width()) + " " + std::to_string(AControl.Height());
}
}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner, MakeFormHandle()) {
  BeginLoading();
  RegisterGlobalComponent(this);
  // Calls the base directly, since the form's own SetVisible would also trace and raise OnHide on
  // a change.
  TControl::SetVisible(false);
  SetColor(clBtnFace);
  Handle().LayoutHandler = [this] { LayoutFrame(); };
  ApplyWindowFlags();
}

TCustomForm::~TCustomForm() {
  BeginDestroy();
  // Takes the menu bar out of the window first: as a child widget it would be deleted with the
  // window, although it belongs to the menu. After BeginDestroy, SetMenu skips the layout.
  SetMenu(nullptr);
  if (FModalLoop) static_cast<QEventLoop*>(FModalLoop)->quit();
}

void TCustomForm::AfterConstruction() {
  EndLoadingThenCreate([this] { EndLoading(); }, [this] { DoCreate(); });
}

bool TCustomForm::SelectNext(bool AForward) {
  QWidget* window = Handle().Widget();
  QWidget* start = QApplication::focusWidget();
  // With the focus nowhere or in another window, the search starts from the form's own window.
  // Qt's focus chain is a ring, so coming back to the start means nothing else can take the focus.
  if (!start || start->window() != window) start = window;
  QWidget* w = start;
  for (;;) {
    w = AForward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == start) return false;
    // A control whose focus goes to an inner widget (an editor's edit) comes just before that widget
    // in the chain: going backwards it must not count as the next control.
    QWidget* target = w;
    while (target->focusProxy()) target = target->focusProxy();
    if (target == start) continue;
    if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(AForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
}

namespace {
// The visible, enabled default (or cancel) button among AParent's descendants, or null.
TDialogButton* FindDialogButton(const TWinControl* AParent, bool ADefault) {
  // Searches depth first in child order. A hidden or disabled container is skipped together with
  // everything inside it.
  for (int i = 0; i < AParent->ControlCount(); ++i) {
    TControl* control = AParent->Controls(i);
    if (!control->Visible() || !control->Enabled()) continue;
    if (auto* button = dynamic_cast<TDialogButton*>(control);
        button && (ADefault ? button->IsDefault() : button->IsCancel()))
      return button;
    if (auto* container = dynamic_cast<const TWinControl*>(control))
      if (TDialogButton* found = FindDialogButton(container, ADefault)) return found;
  }
  return nullptr;
}
}  // namespace

bool TCustomForm::DialogKey(std::uint16_t AKey, TShiftState AShift) {
  if (AShift.Contains(ssAlt)) return false;
  switch (AKey) {
    case VK_TAB:
      if (AShift.Contains(ssCtrl)) return false;
      // Tab counts as handled even when no other control can take the focus, unlike the arrow
      // keys, which return the search's result.
      SelectNext(!AShift.Contains(ssShift));
      return true;
    case VK_LEFT:
    case VK_UP:
      return SelectNext(false);
    case VK_RIGHT:
    case VK_DOWN:
      return SelectNext(true);
    case VK_RETURN:
    case VK_ESCAPE: {
      if (AShift.Contains(ssCtrl)) return false;
      // Enter on a focused push button presses that button, not the default one.
      TDialogButton* focused = dynamic_cast<TDialogButton*>(ControlFromWidget(QApplication::focusWidget()));
      // Escape ignores the focused button and looks for the cancel button; Return falls back to
      // the default one.
      TDialogButton* button = AKey == VK_RETURN && focused ? focused : FindDialogButton(this, AKey == VK_RETURN);
      if (!button) return false;
      button->PressForKeyboard();
      return true;
    }
    default:
      return false;
  }
}

void TCustomForm::DoCreate() { CallEvent(OnCreate, this); }

void TCustomForm::SetCaption(const std::string& AValue) {
  FCaption = AValue;
  Handle().Widget()->setWindowTitle(QString::fromStdString(AValue));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle AValue) {
  if (FFormStyle == AValue) return;
  FFormStyle = AValue;
  ApplyWindowFlags();
}

void TCustomForm::ApplyWindowFlags() {
  Qt::WindowFlags flags;
  switch (FBorderStyle) {
    case bsNone:
      flags = Qt::Window | Qt::FramelessWindowHint;
      break;
    case bsDialog:
      flags = Qt::Dialog;
      break;
    case bsToolWindow:
    case bsSizeToolWin:
      flags = Qt::Tool;
      break;
    default:
      flags = Qt::Window;
      break;
  }
  if (FFormStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  QWidget* w = Handle().Widget();
  // Changing the flags hides the window, so unchanged flags leave early. Otherwise position and
  // size are applied again and a visible form is shown through the widget, not SetVisible, which
  // keeps OnShow from being raised.
  if (w->windowFlags() == flags) return;
  w->setWindowFlags(flags);  // hides the window
  w->move(Left(), Top());
  w->resize(Width(), Height());
  if (Visible()) w->show();
}

void TCustomForm::SetMenu(TMainMenu* AValue) {
  if (FMenu == AValue) return;
  if (QMenuBar* old = MenuBarOf(FMenu)) {
    old->hide();
    old->setParent(nullptr);
  }
  if (FMenu) RemoveFreeNotification(FMenu);
  FMenu = AValue;
  if (FMenu) {
    // Asks to be told when the menu is destroyed, so that Notification can clear FMenu before it
    // dangles.
    FreeNotification(FMenu);
    QMenuBar* bar = MenuBarOf(FMenu);
    bar->setParent(Handle().Widget());
    // Menus use the desktop's menu font, not the form's.
    bar->setFont(QApplication::font());
    // setParent leaves a widget hidden, so the bar has to be shown explicitly.
    bar->show();
  }
  if (!IsDestroying()) {
    LayoutFrame();
    Realign();
  }
}

void TCustomForm::Notification(TComponent* AComponent, TOperation AOperation) {
  TWinControl::Notification(AComponent, AOperation);
  if (AOperation == opRemove && AComponent == FMenu) {
    // The menu is being destroyed and its bar goes with it: forget it without touching it.
    FMenu = nullptr;
    if (!IsDestroying()) {
      LayoutFrame();
      Realign();
    }
  }
}

int TCustomForm::MenuBarHeight() const {
  QMenuBar* bar = MenuBarOf(FMenu);
  return bar ? bar->sizeHint().height() : 0;
}

void TCustomForm::LayoutFrame() {
  const int menuHeight = MenuBarHeight();
  if (QMenuBar* bar = MenuBarOf(FMenu)) bar->setGeometry(0, 0, Width(), menuHeight);
  // The form's height includes the menu bar: a 400 by 300 form with a 22-pixel bar gets a client
  // area of 400 by 278 at y 22. ClientRect repeats this sum and must stay in step.
  Handle().ClientWidget()->setGeometry(0, menuHeight, Width(), std::max(0, Height() - menuHeight));
}

TRect TCustomForm::ClientRect() const { return Rect(0, 0, Width(), std::max(0, Height() - MenuBarHeight())); }

void TCustomForm::PlaceOnScreen() {
  if (FPlaced) return;
  // Placement happens at the first showing only, so a form hidden and shown again stays where it
  // was moved.
  FPlaced = true;
  if (!Screen) return;
  int x = Left(), y = Top();
  const TRect desktop = Screen->DesktopRect();
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter: {
      const TRect area = FPosition == poScreenCenter ? Bounds(0, 0, Screen->Width(), Screen->Height()) : desktop;
      x = area.Left + (area.Width() - Width()) / 2;
      y = area.Top + (area.Height() - Height()) / 2;
      break;
    }
    case poMainFormCenter:
    case poOwnerFormCenter: {
      const TCustomForm* center = Application ? Application->MainForm() : nullptr;
      // An owner that is not a form gives null here, and the form then keeps its current position.
      if (FPosition == poOwnerFormCenter) center = dynamic_cast<const TCustomForm*>(Owner());
      if (center && center != this) {
        x = center->Left() + (center->Width() - Width()) / 2;
        y = center->Top() + (center->Height() - Height()) / 2;
      }
      break;
    }
    default:
      return;
  }
  // A form larger than the area would start outside it: 1000 pixels centred on 800 gives x = -100.
  // The limit keeps the top left corner on the desktop.
  SetBounds(std::max(x, desktop.Left), std::max(y, desktop.Top), Width(), Height());
}

void TCustomForm::SetVisible(bool AValue) {
  QWidget* w = Handle().Widget();
  if (Visible() == AValue) {
    if (AValue) {
      w->raise();
      w->activateWindow();
    }
    return;
  }
  // Placed while still hidden, so BoundsChanged traces no "moved" line; the "shown" line below
  // reports the final bounds.
  if (AValue) PlaceOnScreen();
  TControl::SetVisible(AValue);
  if (AValue) {
    LayoutFrame();
    w->move(Left(), Top());
    w->resize(Width(), Height());
    w->show();
    Trace("shown " + Name() + " " + BoundsText(*this));
    DoShow();
  } else {
    w->hide();
    Trace("hidden " + Name());
    DoHide();
  }
}

void TCustomForm::BoundsChanged() {
  TWinControl::BoundsChanged();
  if (Visible()) Trace("moved " + Name() + " " + BoundsText(*this));
}

void TCustomForm::DoShow() { CallEvent(OnShow, this); }

void TCustomForm::DoHide() { CallEvent(OnHide, this); }

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  CallEvent(OnCloseQuery, this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& AAction) { CallEvent(OnClose, this, AAction); }

void TCustomForm::Close() {
  if (Modal()) {
    // A result set earlier is kept. The form is hidden by ShowModal once its loop ends, and
    // neither OnCloseQuery nor OnClose is raised on this path.
    if (FModalResult == mrNone) SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  Trace("closed " + Name());
  // Closing the main form ends the application whatever the action, except caNone, which has
  // returned above.
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else if (action == caHide)
    Hide();
  else if (action == caMinimize)
    Handle().Widget()->showMinimized();
  else
    Release();
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || Modal()) throw EInvalidOperation("Cannot make a visible window modal");
  FModalResult = mrNone;
  QEventLoop loop;
  // The loop lives on this stack frame, so the pointer must be cleared as soon as it has finished.
  FModalLoop = &loop;
  QWidget* w = Handle().Widget();
  w->setWindowModality(Qt::ApplicationModal);
  Show();
  // A handler run by Show may already have set a result. Quitting a loop that has not started has
  // no effect, so exec would then wait for a second result.
  if (FModalResult == mrNone) loop.exec();
  FModalLoop = nullptr;
  // Hidden first: the toolkit forgets a modal window only when it hides while still modal.
  Hide();
  w->setWindowModality(Qt::NonModal);
  return FModalResult;
}

void TCustomForm::SetModalResult(TModalResult AValue) {
  FModalResult = AValue;
  if (AValue != mrNone && FModalLoop) static_cast<QEventLoop*>(FModalLoop)->quit();
}

void TCustomForm::Release() {
  // Deletion waits for the event loop, so a form can release itself from its own handlers. The
  // QPointer turns null when the widget is destroyed, and it is tested first so that a form
  // deleted together with its widget in the meantime is not touched.
  QPointer<QWidget> widget = Handle().Widget();
  QTimer::singleShot(0, [this, widget] {
    if (widget && !IsDestroying()) delete this;
  });
}
