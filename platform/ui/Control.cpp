/*
 * Ties controls to their Qt widgets. A filter on each control's widgets translates Qt's events
 * into calls of the control's virtual methods, which raise the On... events. Bounds, colour, font
 * and focus go the other way, from the control's fields to the widget. A change of bounds runs
 * through UpdateBounds and BoundsChanged to Realign, where AlignControls places the children by
 * the same path; colour and font pass down to children that follow their parent. Destructors call
 * BeginDestroy first, which cuts the filter off before any part of the control is gone.
 */
#include "platform/ui/Control.h"

#include <algorithm>
#include <vector>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include "platform/base/Exception.h"
#include "platform/base/ScopedValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/QtBridge.h"

// --- Hints ----------------------------------------------------------------------------------------

std::string GetShortHint(const std::string& AHint) {
  // "Save|Saves the file" gives "Save" here and "Saves the file" in GetLongHint. Without a bar
  // both return the whole text.
  auto bar = AHint.find('|');
  return bar == std::string::npos ? AHint : AHint.substr(0, bar);
}

std::string GetLongHint(const std::string& AHint) {
  auto bar = AHint.find('|');
  return bar == std::string::npos ? AHint : AHint.substr(bar + 1);
}

// Climbs from the control to the first ancestor with a hint of its own, so a panel's hint also
// serves the children that have none. A null control gives an empty string.
std::string GetHint(const TControl* AControl) {
  for (const TControl* c = AControl; c; c = c->Parent())
    if (!c->Hint().empty()) return c->Hint();
  return {};
}

// --- Keys -----------------------------------------------------------------------------------------

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons) {
  TShiftState result;
  if (AModifiers & Qt::ShiftModifier) result.Include(ssShift);
  if (AModifiers & Qt::ControlModifier) result.Include(ssCtrl);
  if (AModifiers & Qt::AltModifier) result.Include(ssAlt);
  // Qt leaves the button just released out of the event's button set, so a left release arrives
  // without ssLeft.
  if (AButtons & Qt::LeftButton) result.Include(ssLeft);
  if (AButtons & Qt::RightButton) result.Include(ssRight);
  if (AButtons & Qt::MiddleButton) result.Include(ssMiddle);
  return result;
}

namespace {
struct TKeyPair {
  int Qt;
  std::uint16_t Vk;
};
// The order matters where two Qt keys share a virtual key: QtKeyFromVirtualKey takes the first
// match, so VK_TAB gives Key_Tab rather than Key_Backtab, and VK_RETURN gives Key_Return rather
// than Key_Enter.
constexpr TKeyPair GKeyPairs[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Minus, VK_SUBTRACT},  {Qt::Key_Menu, VK_APPS},
};
}  // namespace

// Returns 0 for a key without a counterpart. Key() relies on this and then raises neither KeyDown
// nor KeyUp, though the key's text is still handled.
std::uint16_t VirtualKeyFromQt(int AKey) {
  if ((AKey >= Qt::Key_A && AKey <= Qt::Key_Z) || (AKey >= Qt::Key_0 && AKey <= Qt::Key_9))
    return std::uint16_t(AKey);  // Qt's codes are the ASCII codes here, as the virtual keys are
  if (AKey >= Qt::Key_F1 && AKey <= Qt::Key_F12) return std::uint16_t(VK_F1 + (AKey - Qt::Key_F1));
  for (const TKeyPair& pair : GKeyPairs)
    if (pair.Qt == AKey) return pair.Vk;
  return 0;
}

// The inverse of VirtualKeyFromQt, except that keys sharing a virtual key come back as the first
// one listed; 0 when nothing matches.
int QtKeyFromVirtualKey(std::uint16_t AKey) {
  if ((AKey >= 'A' && AKey <= 'Z') || (AKey >= '0' && AKey <= '9')) return AKey;
  if (AKey >= VK_F1 && AKey <= VK_F12) return Qt::Key_F1 + (AKey - VK_F1);
  for (const TKeyPair& pair : GKeyPairs)
    if (pair.Vk == AKey) return pair.Qt;
  return 0;
}

// --- Guarded calls from Qt into our code ----------------------------------------------------------

void CallGuarded(TObject* ASender, const std::function<void()>& AAction) {
  // Qt does not support exceptions passing through its event loop, so they end at the application
  // object. Before that object exists they go on to the caller.
  try {
    AAction();
  } catch (...) {
    if (Application)
      Application->HandleException(ASender);
    else
      throw;
  }
}

// --- Widgets busy with an event --------------------------------------------------------------------

namespace {
// One entry for each event being handled, the innermost last, since a handler can trigger further
// events. A QPointer turns null by itself if its widget is deleted meanwhile.
std::vector<QPointer<QWidget>>& DispatchStack() {
  static std::vector<QPointer<QWidget>> stack;
  return stack;
}
}  // namespace

TDispatchScope::TDispatchScope(QWidget* AWidget) { DispatchStack().emplace_back(AWidget); }

// Removes the last entry, whichever widget it names, so scopes must end in the reverse order of
// their creation, as local variables do.
TDispatchScope::~TDispatchScope() { DispatchStack().pop_back(); }

// A widget also counts as busy while one of its descendants is, because deleting the parent would
// delete the child whose event is still running.
bool IsDispatching(const QWidget* AWidget) {
  if (!AWidget) return false;
  for (const QPointer<QWidget>& busy : DispatchStack())
    if (busy && (busy == AWidget || AWidget->isAncestorOf(busy))) return true;
  return false;
}

// --- Event filter: the window's input and geometry reach the control ------------------------------

class TControlEventFilter : public QObject {
public:
  explicit TControlEventFilter(TControl* AControl) : FControl(AControl) {}
  // Not owned. TControlHandle::Detach sets it to null, which is how running handlers learn that
  // the control is gone.
  TControl* FControl;

  bool eventFilter(QObject* AObject, QEvent* AEvent) override;

private:
  bool Mouse(QWidget* AWidget, QMouseEvent* AEvent);
  bool Key(QKeyEvent* AEvent);
  // True between a left press and the next release or press of another button. A double click does
  // not set it, so press, release, double click, release raise Click once, not twice.
  bool FPressed = false;
};

namespace {
TMouseButton ButtonFromQt(Qt::MouseButton AButton) {
  if (AButton == Qt::RightButton) return mbRight;
  if (AButton == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

// Lets the widget handle the event itself, then keeps Qt from passing it on to the parent window:
// each control hears only of its own input.
bool HandleHereOnly(QObject* AObject, QEvent* AEvent) {
  // Calling event() directly bypasses the event filters, so this filter is not entered a second
  // time for the same event.
  AObject->event(AEvent);
  AEvent->accept();
  return true;
}
}  // namespace

// A handler may free the control, its form or any parent: FControl (cleared when the control goes)
// is checked after every call out, and the widgets stay alive until the event is over
// (TDispatchScope), so this filter and the widget can still be touched afterwards.
bool TControlEventFilter::eventFilter(QObject* AObject, QEvent* AEvent) {
  TControl* control = FControl;
  // Returning false hands the event to the widget as if no filter were there.
  if (!control || control->IsDestroying()) return false;
  auto* widget = static_cast<QWidget*>(AObject);
  const TDispatchScope busy(widget);
  bool result = false;
  try {
    switch (AEvent->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        // Child widgets are placed by the control itself; just a top-level window can be moved or
        // sized by the user. The filter also sits on the client widget, whose own moves must not
        // count.
        if (widget == control->Handle().Widget() && widget->isWindow()) {
          // For a window, pos() includes the frame while geometry() gives the size without it.
          // UpdateBounds writes with move() and resize(), which use the same measures.
          const QRect frame = widget->geometry();
          control->WindowGeometryChanged(widget->pos().x(), widget->pos().y(), frame.width(), frame.height());
        }
        break;
      case QEvent::Enter:
        if (Application) Application->SetHintControl(control);
        control->MouseEnter();
        break;
      case QEvent::Leave:
        // The pointer is then normally over the parent, whose hint takes over. Qt need not send
        // the parent a new Enter event for this.
        if (Application) Application->SetHintControl(control->Parent());
        control->MouseLeave();
        break;
      case QEvent::ToolTip: {
        const std::string hint = GetShortHint(GetHint(control));
        if (control->ShowHint() && !hint.empty())
          QToolTip::showText(static_cast<QHelpEvent*>(AEvent)->globalPos(), QString::fromStdString(hint), widget);
        else
          QToolTip::hideText();
        // Consumed even without a text, otherwise Qt would offer the tooltip request to the parent
        // widget.
        result = true;
        break;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        result = Mouse(widget, static_cast<QMouseEvent*>(AEvent));
        break;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        result = Key(static_cast<QKeyEvent*>(AEvent));
        break;
      case QEvent::Wheel:
        // Plain controls do not take the wheel. An unhandled turn returns false, so the widget can
        // still scroll by itself.
        if (auto* win = dynamic_cast<TWinControl*>(control)) {
          auto* wheel = static_cast<QWheelEvent*>(AEvent);
          const QPoint global = wheel->globalPosition().toPoint();
          result = win->MouseWheel(ShiftStateFromQt(wheel->modifiers(), wheel->buttons()), wheel->angleDelta().y(),
                                   {global.x(), global.y()});
        }
        break;
      case QEvent::FocusIn:
        // The result stays false here and for FocusOut, so the widget does its own focus work,
        // such as drawing the caret, after the handler.
        if (auto* win = dynamic_cast<TWinControl*>(control)) win->DoEnter();
        break;
      case QEvent::FocusOut:
        if (auto* win = dynamic_cast<TWinControl*>(control)) win->DoExit();
        break;
      default:
        break;
    }
  } catch (...) {
    if (!Application) throw;
    Application->HandleException(FControl);  // null when the control is gone
    // The failed handler had the input event: it must not go on to the parent as well.
    const QEvent::Type type = AEvent->type();
    result = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
             type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove || type == QEvent::KeyPress ||
             type == QEvent::KeyRelease || type == QEvent::Wheel;
  }
  return result;
}

bool TControlEventFilter::Mouse(QWidget* AWidget, QMouseEvent* AEvent) {
  TControl* control = FControl;
  QWidget* client = control->Handle().ClientWidget();
  // The event may come from the outer widget or from the client widget, each with its own origin.
  // Going through screen coordinates gives the handlers client coordinates in both cases.
  const QPoint p = client->mapFromGlobal(AWidget->mapToGlobal(AEvent->position().toPoint()));
  const TShiftState shift = ShiftStateFromQt(AEvent->modifiers(), AEvent->buttons());
  switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
      // Pressing another button while the left one is down clears the flag, so the following left
      // release is no click.
      FPressed = AEvent->button() == Qt::LeftButton;
      control->MouseDown(ButtonFromQt(AEvent->button()), shift, p.x(), p.y());
      break;
    case QEvent::MouseButtonDblClick:
      control->DblClick();
      // The DblClick handler may have freed the control; the local pointer would then dangle,
      // while FControl is null.
      if (!FControl) break;
      control->MouseDown(ButtonFromQt(AEvent->button()), shift + TShiftState{ssDouble}, p.x(), p.y());
      break;
    case QEvent::MouseButtonRelease: {
      // Decided before MouseUp runs, because that handler may resize or free the control. Dragging
      // off the client area before the release gives no click, nor does a handle whose widget
      // reports clicks itself.
      const bool click = FPressed && AEvent->button() == Qt::LeftButton &&
                         control->ClientRect().Contains({p.x(), p.y()}) && control->Handle().ClickOnMouseUp;
      FPressed = false;
      control->MouseUp(ButtonFromQt(AEvent->button()), shift, p.x(), p.y());
      if (click && FControl) control->Click();
      break;
    }
    default:
      control->MouseMove(shift, p.x(), p.y());
      break;
  }
  // The local pointer must not be used past this point.
  if (!FControl) return true;  // a handler freed the control: the event ends here
  // The widget gets the event after the control's handlers, so its own reaction, such as moving a
  // caret, comes last.
  return HandleHereOnly(AWidget, AEvent);
}

bool TControlEventFilter::Key(QKeyEvent* AEvent) {
  auto* win = dynamic_cast<TWinControl*>(FControl);
  // Only windowed controls have key handlers; for others Qt goes on as usual.
  if (!win) return false;
  std::uint16_t key = VirtualKeyFromQt(AEvent->key());
  const TShiftState shift = ShiftStateFromQt(AEvent->modifiers(), Qt::NoButton);
  if (AEvent->type() == QEvent::KeyRelease) {
    if (key) win->KeyUp(key, shift);
    // KeyUp takes the key by reference and a handler sets it to 0 to swallow it. Mapping the Qt
    // key again tells that case from a key that had no virtual key at all.
    return !FControl || (key == 0 && VirtualKeyFromQt(AEvent->key()) != 0);
  }
  TCustomForm* form = GetParentForm(win);
  // Fetched before any handler runs, since the tests further down still need the answer when the
  // control may have changed or gone.
  const TDialogCodes wanted = win->WantedKeys(shift);
  if (key) {
    const bool special = key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ||
                         key == VK_RETURN || key == VK_ESCAPE;
    // Picks the wish that would keep the key from the form: Tab needs dcWantTab, Return and Escape
    // need dcWantAllKeys, the four arrows need dcWantArrows.
    const TDialogCode need = key == VK_TAB                          ? dcWantTab
                             : key == VK_RETURN || key == VK_ESCAPE ? dcWantAllKeys
                                                                    : dcWantArrows;
    // The form gets first refusal of a navigation key the control does not want. With a check box
    // focused, whose WantedKeys is empty, an arrow goes to DialogKey first and reaches KeyDown
    // only if the form declines it. A form that has the focus itself skips this step.
    if (special && !wanted.Contains(need) && form && form != win && form->DialogKey(key, shift)) return true;
    win->KeyDown(key, shift);
    // A handler that sets the key to 0 has consumed it: the character that belongs to the press is
    // then dropped as well.
    if (key == 0 || !FControl) return true;
    // The menu key and Shift+F10 ask for a context menu when the control left them alone.
    const bool menuRequest =
        (key == VK_APPS && shift == TShiftState{}) || (key == VK_F10 && shift == TShiftState{ssShift});
    if (menuRequest && win->KeyboardContextPopup()) return true;
  }
  const QString text = AEvent->text();
  // Qt's own Tab handling would move the focus: a control that took Tab keeps it.
  const bool tab =
      (AEvent->key() == Qt::Key_Tab || AEvent->key() == Qt::Key_Backtab) && wanted.Contains(dcWantTab);
  // Alt+character is an accelerator whatever the focused control wants, and never typed: it ends
  // here, so it is offered once. Some window systems give no text with Alt: the letter or digit
  // then comes from the key.
  if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
    // Ctrl+Alt does not enter this branch, so characters typed with AltGr, which Windows reports
    // as that pair, go on to KeyPress.
    char16_t accel = text.isEmpty() ? 0 : text.at(0).unicode();
    // Alt+F without text: the key is 'F' (70), so 70 - 65 + 97 = 102, which is 'f'.
    if (!accel && key >= 'A' && key <= 'Z') accel = char16_t(key - 'A' + 'a');
    if (!accel && key >= '0' && key <= '9') accel = char16_t(key);
    // Codes below 32 are control characters, not accelerators, and continue below. For the rest
    // the event ends here even when no control claims the character.
    if (accel >= 32) {
      if (form) form->DialogChar(accel);
      return true;
    }
  }
  // Keys such as F5 or the arrows carry no text and go on to the widget, except a Tab that the
  // control wanted.
  if (text.isEmpty()) return tab;
  char16_t ch = text.at(0).unicode();
  // A control that does not take typed characters lets them work as accelerators without Alt: with
  // a check box focused, a plain "s" can trigger the control marked "&S". Control characters and a
  // form with its own focus are excluded.
  if (!wanted.Contains(dcWantChars) && ch >= 32 && form && form != win && form->DialogChar(ch)) return true;
  if (!FControl) return true;
  // KeyPress may change the character through its reference parameter: 0 swallows it, another
  // value replaces it, and the same value lets the original event pass.
  const char16_t original = ch;
  win->KeyPress(ch);
  if (ch == 0 || !FControl || tab) return true;
  if (ch != original) {
    // The handler replaced the character: the window receives the replacement instead.
    QKeyEvent replaced(AEvent->type(), AEvent->key(), AEvent->modifiers(), QString(QChar(ch)),
                       AEvent->isAutoRepeat(), ushort(AEvent->count()));
    // A direct event() call again, so KeyPress is not raised a second time for the replacement.
    static_cast<QObject*>(win->Handle().Widget())->event(&replaced);
    return true;
  }
  return false;
}

// --- Handle ---------------------------------------------------------------------------------------

TControlHandle::TControlHandle(QWidget* AWidget, QWidget* AClient)
    : FWidget(AWidget), FClient(AClient ? AClient : AWidget) {
  // The back pointer lets paintEvent find the handle. Stock Qt widgets paint themselves and need
  // none.
  if (auto* custom = dynamic_cast<TControlWidget*>(AWidget)) custom->Owner = this;
}

TControlHandle::~TControlHandle() {
  // Detaching first ensures that events caused by hiding or deleting the widget no longer reach
  // the control.
  Detach();
  QWidget* widget = FWidget.data();
  // The widget pointer is already null if Qt deleted the widget first, for instance together with
  // its parent widget.
  if (!widget) return;
  if (auto* custom = dynamic_cast<TControlWidget*>(widget)) custom->Owner = nullptr;
  // Deleting a widget inside its own event would return into a destroyed object. It is hidden at
  // once and left to deleteLater, which removes it when the event loop gets control again.
  if (IsDispatching(widget)) {
    widget->hide();
    widget->deleteLater();
  } else {
    delete widget;
  }
}

void TControlHandle::Attach(TControl* AControl) {
  FControl = AControl;
  auto* filter = new TControlEventFilter(AControl);
  // The widget owns the filter, so a widget that outlives the control keeps a valid, though
  // silent, filter.
  filter->setParent(FWidget);
  FFilter = filter;
  FWidget->installEventFilter(filter);
  // One filter serves both widgets, so the pressed state and the control pointer are shared
  // between them.
  if (FClient != FWidget) FClient->installEventFilter(filter);
  // This property is how ControlFromWidget gets from a widget back to its control.
  FWidget->setProperty("mzControl", QVariant::fromValue(static_cast<void*>(AControl)));
}

// Runs from BeginDestroy and again from the destructor, so it has to bear being repeated. Events
// still arriving afterwards find a null FControl and pass straight to the widget.
void TControlHandle::Detach() {
  if (auto* filter = static_cast<TControlEventFilter*>(FFilter)) filter->FControl = nullptr;
  if (FWidget) FWidget->setProperty("mzControl", QVariant());
  FControl = nullptr;
}

TControlWidget::TControlWidget(QWidget* AParent) : QWidget(AParent) {}

void TControlWidget::paintEvent(QPaintEvent* AEvent) {
  // A widget waiting for deleteLater has no owner left and must not call into the destroyed
  // control.
  if (!Owner || !Owner->PaintHandler || !Owner->Control()) return;
  const TDispatchScope busy(this);
  CallGuarded(Owner->Control(), [&] { Owner->PaintHandler(AEvent->rect()); });
}

// Climbs the parent widgets, so an inner widget, such as the edit inside a composite control,
// finds the control around it. Setting an invalid QVariant in Detach removes the property, so a
// control being destroyed is passed over in favour of its parent.
TControl* ControlFromWidget(const QWidget* AWidget) {
  for (const QWidget* w = AWidget; w; w = w->parentWidget()) {
    const QVariant value = w->property("mzControl");
    if (value.isValid()) return static_cast<TControl*>(value.value<void*>());
  }
  return nullptr;
}

QWidget* WidgetOf(const TControl* AControl) { return AControl ? AControl->Handle().Widget() : nullptr; }

// --- TControl -------------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlHandle>(new TControlWidget)) {}

TControl::TControl(TComponent* AOwner, std::unique_ptr<TControlHandle> AHandle)
    : TComponent(AOwner), FHandle(std::move(AHandle)) {
  FHandle->Attach(this);
  // The font is an object that callers change in place, so this callback is what brings such a
  // change to the widget.
  FFont.OnChange = [this](TObject*) { OwnFontChanged(); };
  QWidget* w = FHandle->Widget();
  if (!w->isWindow()) w->hide();
  w->setGeometry(0, 0, 0, 0);
  // Brings the widget's palette and font into line with the initial field values.
  TControl::ColorChanged();
  TControl::FontChanged();
}

TControl::~TControl() {
  BeginDestroy();
  // Takes the control out of the parent's list and its widget out of the parent widget, so that
  // the handle alone decides when the widget goes.
  SetParent(nullptr);
  FHandle.reset();
}

// Called first in the destructors of derived classes as well, since a virtual call arriving later
// would reach an object that is already partly destroyed. It therefore runs several times for one
// control, and each step allows that.
void TControl::BeginDestroy() {
  Destroying();
  // The capture follows the widget, which may outlive the control for a moment (TDispatchScope).
  if (GetCaptureControl() == this) ReleaseCapture();
  if (FHandle) FHandle->Detach();
}

// Moves the control between child lists and its widget between parent widgets. The control leaves
// the old list before FParent changes and joins the new one afterwards, so it is never in two
// lists.
void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  TWinControl* old = FParent;
  if (old) old->RemoveControl(this);
  FParent = AParent;
  QWidget* w = FHandle->Widget();
  if (AParent) {
    AParent->InsertControl(this);
    w->setParent(AParent->Handle().ClientWidget());
    // QWidget::setParent moves the widget to the new parent's origin and hides it, so place and
    // visibility have to be set again.
    w->setGeometry(FLeft, FTop, FWidth, FHeight);
    w->setVisible(FVisible);
    ParentFontChanged();
    ParentColorChanged();
    // The first parent's client size becomes the base that anchors measure from, unless a base is
    // already recorded.
    if (FExplicitParentSize == TSize{}) {
      const TRect client = AParent->ClientRect();
      FExplicitParentSize = {client.Width(), client.Height()};
    }
    RequestParentRealign();
  } else {
    // Without a parent a Qt widget is a window of its own, so it must not stay visible.
    w->hide();
    w->setParent(nullptr);
  }
  // Closes the gap an aligned child leaves. A parent in its destructor is skipped, as it is
  // dropping its children one by one.
  if (old && !old->IsDestroying()) old->Realign();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // Bounds set here count as explicit: they become the starting point for later anchoring.
  UpdateBounds(ALeft, ATop, AWidth, AHeight, true);
  RequestParentRealign();
}

// Stores the bounds, moves the widget and then tells the control. SetBounds passes AExplicit true;
// AlignControls passes false, because recording its own results as the base would make anchored
// children drift with every resize.
void TControl::UpdateBounds(int ALeft, int ATop, int AWidth, int AHeight, bool AExplicit) {
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (AExplicit) {
    FExplicitBounds = BoundsRect();
    if (FParent) {
      const TRect client = FParent->ClientRect();
      FExplicitParentSize = {client.Width(), client.Height()};
    }
  }
  QWidget* w = FHandle->Widget();
  // move() counts a window's frame and setGeometry() does not, so windows take the first to match
  // what the event filter reports back.
  if (w->isWindow()) {
    w->move(ALeft, ATop);
    w->resize(AWidth, AHeight);
  } else {
    w->setGeometry(ALeft, ATop, AWidth, AHeight);
  }
  if (FHandle->LayoutHandler) FHandle->LayoutHandler();
  // Comes after the fields and the widget are updated, because a windowed control realigns its
  // children here and reads the new size.
  BoundsChanged();
  if (resized) Resize();
}

// The way back from Qt: the fields follow a window that has already moved, so the widget is not
// touched and the explicit bounds stay. Geometry equal to the stored values ends at the first
// test.
void TControl::WindowGeometryChanged(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FHandle->LayoutHandler) FHandle->LayoutHandler();
  BoundsChanged();
  if (resized) Resize();
}

TRect TControl::ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

// Adds the difference between outer and client width: with a width of 200 and a client width of
// 190, asking for 100 sets 110.
void TControl::SetClientWidth(int AValue) { SetWidth(FWidth - ClientWidth() + AValue); }

void TControl::SetClientHeight(int AValue) { SetHeight(FHeight - ClientHeight() + AValue); }

TPoint TControl::ClientToScreen(TPoint APoint) const {
  const QPoint p = FHandle->ClientWidget()->mapToGlobal(QPoint(APoint.X, APoint.Y));
  return {p.x(), p.y()};
}

TPoint TControl::ScreenToClient(TPoint APoint) const {
  const QPoint p = FHandle->ClientWidget()->mapFromGlobal(QPoint(APoint.X, APoint.Y));
  return {p.x(), p.y()};
}

void TControl::SetAlign(TAlign AValue) {
  if (FAlign == AValue) return;
  FAlign = AValue;
  if (FParent) FParent->Realign();
}

void TControl::SetAnchors(TAnchors AValue) {
  if (FAnchors == AValue) return;
  FAnchors = AValue;
  // Anchoring starts from the current place.
  FExplicitBounds = BoundsRect();
  if (FParent) {
    const TRect client = FParent->ClientRect();
    FExplicitParentSize = {client.Width(), client.Height()};
  }
}

void TControl::SetVisible(bool AValue) {
  if (FVisible == AValue) return;
  FVisible = AValue;
  // Without a parent only the flag is stored; SetParent applies it once there is one.
  if (FParent) FHandle->Widget()->setVisible(AValue);
  VisibleChanged();
  // Hidden children take no part in alignment, so the others have to share the space anew.
  if (FParent && FAlign != alNone) FParent->Realign();
}

// True only if the control and its ancestors are visible and the topmost one is a window that is
// on screen.
bool TControl::Showing() const {
  if (!FVisible) return false;
  if (FParent) return FParent->Showing();
  return FHandle->Widget()->isWindow() && FHandle->Widget()->isVisible();
}

void TControl::SetEnabled(bool AValue) {
  if (FEnabled == AValue) return;
  FEnabled = AValue;
  FHandle->Widget()->setEnabled(AValue);
}

void TControl::SetColor(TColor AValue) {
  // Setting a colour ends following the parent, even if the value happens to be the same.
  FParentColor = false;
  if (FColor == AValue) return;
  FColor = AValue;
  ColorChanged();
}

void TControl::SetParentColor(bool AValue) {
  FParentColor = AValue;
  if (AValue) ParentColorChanged();
}

// Called when the parent's colour changes. In a windowed control ColorChanged calls it for the
// children in turn, so the colour sinks through the tree until a control has its own or already
// matches.
void TControl::ParentColorChanged() {
  if (!FParentColor || !FParent || FColor == FParent->Color()) return;
  FColor = FParent->Color();
  ColorChanged();
}

void TControl::ColorChanged() {
  QWidget* w = FHandle->Widget();
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, ToQColor(FColor));
  w->setPalette(palette);
  w->setAutoFillBackground(FHandle->EraseBackground);
}

void TControl::SetParentFont(bool AValue) {
  FParentFont = AValue;
  if (AValue) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  // The flag marks the change as inherited. Without it OwnFontChanged would take the copy for a
  // font of the control's own and switch FParentFont off.
  const TScopedValue<bool> fromParent(FFontFromParent, true);
  FFont.Assign(FParent->Font());
}

void TControl::OwnFontChanged() {
  // A font changed from outside ends following the parent, as SetColor does for colours.
  if (!FFontFromParent) FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() {
  QWidget* w = FHandle->Widget();
  w->setFont(ToQFont(FFont));
  QPalette palette = w->palette();
  const QColor text = ToQColor(FFont.Color());
  // Qt widgets read their text colour from different roles: labels from WindowText, edits from
  // Text and buttons from ButtonText.
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  w->setPalette(palette);
}

bool TControl::ShowHint() const {
  // The answer comes from the nearest ancestor that no longer follows its parent, or from the
  // topmost control.
  if (FParentShowHint && FParent) return FParent->ShowHint();
  return FShowHint;
}

void TControl::SetShowHint(bool AValue) {
  FShowHint = AValue;
  FParentShowHint = false;
}

// update() queues a paint and merges repeated requests, while Repaint paints before it returns.
void TControl::Invalidate() { FHandle->Widget()->update(); }

void TControl::Repaint() { FHandle->Widget()->repaint(); }

void TControl::BringToFront() { FHandle->Widget()->raise(); }

void TControl::Click() { CallEvent(OnClick, this); }

bool TControl::DialogChar(char16_t) { return false; }

void TControl::DblClick() { CallEvent(OnDblClick, this); }

void TControl::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  CallEvent(OnMouseDown, this, AButton, AShift, AX, AY);
}

void TControl::MouseMove(TShiftState AShift, int AX, int AY) { CallEvent(OnMouseMove, this, AShift, AX, AY); }

void TControl::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  CallEvent(OnMouseUp, this, AButton, AShift, AX, AY);
}

void TControl::MouseEnter() { CallEvent(OnMouseEnter, this); }

void TControl::MouseLeave() { CallEvent(OnMouseLeave, this); }

void TControl::Resize() { CallEvent(OnResize, this); }

void TControl::Loaded() { TComponent::Loaded(); }

// A control with no alignment and the default left and top anchors does not depend on the parent's
// layout, so moving it costs no realign. An aligned one is put back into its strip.
void TControl::RequestParentRealign() {
  if (FParent && (FAlign != alNone || FAnchors != TAnchors{akLeft, akTop})) FParent->Realign();
}

// The topmost control if that is a form, which may be the control itself; null for a tree not
// placed on a form, or for null.
TCustomForm* GetParentForm(const TControl* AControl) {
  const TControl* top = AControl;
  while (top && top->Parent()) top = top->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

TWinControl* FocusedControl() {
  QWidget* widget = QApplication::focusWidget();
  // The focus may be in an inner widget, so the search climbs to the control around it.
  return widget ? dynamic_cast<TWinControl*>(ControlFromWidget(widget)) : nullptr;
}

// --- TWinControl ----------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<TControlHandle>(new TControlWidget)) {}

TWinControl::TWinControl(TComponent* AOwner, std::unique_ptr<TControlHandle> AHandle)
    : TControl(AOwner, std::move(AHandle)) {}

TWinControl::~TWinControl() {
  // Marks the control as being destroyed before the children leave, so that their SetParent calls
  // do not realign it.
  BeginDestroy();
  // The children's windows leave this window before it goes: they belong to their controls.
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
}

TControl* TWinControl::Controls(int AIndex) const {
  if (AIndex < 0 || AIndex >= ControlCount())
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  return FControls[std::size_t(AIndex)];
}

// Asks the children in child order, each searching its own subtree, and stops at the first that
// claims the character. A hidden or disabled child is skipped with everything in it.
bool TWinControl::DialogChar(char16_t AKey) {
  // By index: a control that claims the character may change the children (a tab opening a page).
  for (std::size_t i = 0; i < FControls.size(); ++i) {
    TControl* control = FControls[i];
    if (control->Visible() && control->Enabled() && control->DialogChar(AKey)) return true;
  }
  return false;
}

void TWinControl::InsertControl(TControl* AControl) { FControls.push_back(AControl); }

void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it != FControls.end()) FControls.erase(it);
}

void TWinControl::SetBorderWidth(int AValue) {
  if (FBorderWidth == AValue) return;
  FBorderWidth = std::max(0, AValue);
  Realign();
}

void TWinControl::EnableAlign() {
  // Realigns only when the last nested lock is released; a call without a lock does nothing.
  if (FAlignLock > 0 && --FAlignLock == 0) Realign();
}

void TWinControl::Realign() {
  // FAligning stops the recursion that arises when placing a child runs a handler that asks this
  // parent to realign. Requests made while loading are dropped, and Loaded makes up for them.
  if (FAlignLock > 0 || FAligning || IsLoading() || IsDestroying()) return;
  const TScopedValue<bool> aligning(FAligning, true);
  TRect rect = ClientRect();
  // Negative amounts shrink the rectangle: a border of 2 turns 0,0,100,50 into 2,2,98,48.
  InflateRect(rect, -FBorderWidth, -FBorderWidth);
  AlignControls(rect);
}

// ARect is the space still free, and each aligned child cuts a strip off it: in 200 x 100, a top
// child of height 20 and then a left child of width 50 leave 50,20 to 200,100. Top and bottom go
// first and so span the full width.
void TWinControl::AlignControls(TRect& ARect) {
  const TRect client = ClientRect();
  // Same alignment: the order on screen decides (top to bottom, outside in), then the child order.
  auto ordered = [this](TAlign AAlign) {
    std::vector<TControl*> list;
    for (TControl* c : FControls)
      if (c->FAlign == AAlign && c->FVisible) list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [AAlign](TControl* a, TControl* b) {
      switch (AAlign) {
        case alTop:
          return a->FTop < b->FTop;
        case alBottom:
          return a->FTop + a->FHeight > b->FTop + b->FHeight;
        case alLeft:
          return a->FLeft < b->FLeft;
        case alRight:
          return a->FLeft + a->FWidth > b->FLeft + b->FWidth;
        default:
          return false;
      }
    });
    return list;
  };
  for (TControl* c : ordered(alTop)) {
    // A child gets no more than what is left: with 20 free, one of height 30 gets 20 and the next
    // gets 0.
    const int h = std::min(c->FHeight, std::max(0, ARect.Height()));
    c->UpdateBounds(ARect.Left, ARect.Top, std::max(0, ARect.Width()), h, false);
    ARect.Top += h;
  }
  for (TControl* c : ordered(alBottom)) {
    const int h = std::min(c->FHeight, std::max(0, ARect.Height()));
    c->UpdateBounds(ARect.Left, ARect.Bottom - h, std::max(0, ARect.Width()), h, false);
    ARect.Bottom -= h;
  }
  for (TControl* c : ordered(alLeft)) {
    const int w = std::min(c->FWidth, std::max(0, ARect.Width()));
    c->UpdateBounds(ARect.Left, ARect.Top, w, std::max(0, ARect.Height()), false);
    ARect.Left += w;
  }
  for (TControl* c : ordered(alRight)) {
    const int w = std::min(c->FWidth, std::max(0, ARect.Width()));
    c->UpdateBounds(ARect.Right - w, ARect.Top, w, std::max(0, ARect.Height()), false);
    ARect.Right -= w;
  }
  // ARect is not reduced here, so several alClient children lie on top of each other in the same
  // rectangle.
  for (TControl* c : ordered(alClient))
    c->UpdateBounds(ARect.Left, ARect.Top, std::max(0, ARect.Width()), std::max(0, ARect.Height()), false);
  // Unaligned children keep their distance to the anchored sides of the client area.
  for (TControl* c : FControls) {
    if (c->FAlign != alNone || c->FAnchors == TAnchors{akLeft, akTop} || c->FExplicitParentSize == TSize{})
      continue;
    // Growth since the explicit bounds were recorded. With a base width of 200 and 260 now, dw is
    // 60: a child from 10 to 110 ends at 170 if anchored left and right, and moves to 70 to 170 if
    // anchored right only.
    const int dw = client.Width() - c->FExplicitParentSize.cx;
    const int dh = client.Height() - c->FExplicitParentSize.cy;
    // Starting from the explicit bounds rather than the current ones keeps errors from adding up:
    // a child squeezed to width 0 gets its size back when the parent grows again.
    TRect r = c->FExplicitBounds;
    if (c->FAnchors.Contains(akRight)) {
      if (c->FAnchors.Contains(akLeft))
        r.Right += dw;
      else
        OffsetRect(r, dw, 0);
    }
    if (c->FAnchors.Contains(akBottom)) {
      if (c->FAnchors.Contains(akTop))
        r.Bottom += dh;
      else
        OffsetRect(r, 0, dh);
    }
    c->UpdateBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()), false);
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // The first layout of a loaded control, made once its children and sizes are in place.
  Realign();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* c : FControls) c->ParentColorChanged();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* c : FControls) c->ParentFontChanged();
}

void TWinControl::BoundsChanged() { Realign(); }

void TWinControl::SetTabStop(bool AValue) {
  FTabStop = AValue;
  // The tab stop also governs the mouse: StrongFocus accepts focus by Tab and by click, NoFocus by
  // neither.
  Handle().Widget()->setFocusPolicy(AValue ? Qt::StrongFocus : Qt::NoFocus);
}

void TWinControl::SetTabOrderAfter(TWinControl* APrevious) {
  // Qt follows the focus proxies (an editor's inner edit) itself.
  if (APrevious && APrevious != this) QWidget::setTabOrder(APrevious->Handle().Widget(), Handle().Widget());
}

bool TWinControl::CanFocus() const {
  // One hidden or disabled ancestor is enough to rule the focus out.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return Handle().Widget()->hasFocus(); }

void TWinControl::SetFocus() { Handle().Widget()->setFocus(Qt::OtherFocusReason); }

void TWinControl::KeyDown(std::uint16_t& AKey, TShiftState AShift) { CallEvent(OnKeyDown, this, AKey, AShift); }

void TWinControl::KeyUp(std::uint16_t& AKey, TShiftState AShift) { CallEvent(OnKeyUp, this, AKey, AShift); }

void TWinControl::KeyPress(char16_t& AKey) { CallEvent(OnKeyPress, this, AKey); }

bool TWinControl::MouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos) {
  // Stays false without a handler that claims the turn, and the filter then leaves the event to
  // the widget.
  bool handled = false;
  CallEvent(OnMouseWheel, this, AShift, AWheelDelta, AMousePos, handled);
  return handled;
}

// Leaves out dcWantTab, so by default Tab is offered to the form before the control, while arrows,
// Return, Escape and characters go to the control first.
TDialogCodes TWinControl::WantedKeys(TShiftState) const { return {dcWantArrows, dcWantChars, dcWantAllKeys}; }

void TWinControl::DoEnter() { CallEvent(OnEnter, this); }

void TWinControl::DoExit() { CallEvent(OnExit, this); }
