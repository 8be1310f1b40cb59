/*
 * Turns a control's TAccessibleProvider answers into Qt accessibility objects, made when Qt asks
 * for them. Qt enters through ProviderFactory, which makes the node for id 0; nodes with other ids
 * come from NodeInterface, which registers them with Qt and records them in Nodes() so that
 * repeated queries yield the same object. The notify functions go the other way: they drop nodes
 * that are gone and raise events, with focus events delayed by TFocusNotifier. Providers() and
 * Nodes() are keyed by raw widget pointers, so the destroyed signal clears their entries. The
 * factory takes part only after InstallAccessibility has run.
 */
#include "platform/ui/Accessible.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/private/AccessibleBridge.h"
#include "platform/ui/private/ControlHandle.h"

namespace {

// Providers set for controls, by the control's window (a window is never reused while it lives).
std::map<const QWidget*, TAccessibleProvider*>& Providers() {
  static std::map<const QWidget*, TAccessibleProvider*> providers;
  return providers;
}

// The provider behind AWidget when the widget is the window of a control that has one: set for it,
// or the control itself.
TAccessibleProvider* ProviderOf(const QWidget* AWidget) {
  if (!AWidget) return nullptr;
  TControl* control = ControlFromWidget(AWidget);
  // A widget that maps to a control without being that control's own window gets no provider, so
  // one control does not show up as several nodes with id 0.
  if (!control || WidgetOf(control) != AWidget) return nullptr;
  // A provider set from outside wins over the control's own implementation.
  if (auto it = Providers().find(AWidget); it != Providers().end()) return it->second;
  return dynamic_cast<TAccessibleProvider*>(control);
}

std::function<void(QAccessibleEvent*)> GTestSink;

void Raise(QAccessibleEvent& AEvent) {
  // The sink replaces delivery to Qt. The event lives on the caller's stack, so a sink must copy
  // what it wants to keep.
  if (GTestSink)
    GTestSink(&AEvent);
  else
    QAccessible::updateAccessibility(&AEvent);
}

// Whether AWidget is the focused control of its window (the window itself may be inactive).
bool HoldsFocus(const QWidget* AWidget) { return AWidget && AWidget->window()->focusWidget() == AWidget; }

// Has no default case, so arClient and any value outside the enum both end at the final return as
// Client.
QAccessible::Role ToQtRole(TAccessibleRole ARole) {
  switch (ARole) {
    case arPageTabList:
      return QAccessible::PageTabList;
    case arPageTab:
      return QAccessible::PageTab;
    case arList:
      return QAccessible::List;
    case arListItem:
      return QAccessible::ListItem;
    case arGrouping:
      return QAccessible::Grouping;
    case arCell:
      return QAccessible::Cell;
    case arCheckBox:
      return QAccessible::CheckBox;
    case arEditableText:
      return QAccessible::EditableText;
    case arSpinBox:
      return QAccessible::SpinBox;
    case arPushButton:
      return QAccessible::PushButton;
    case arRadioButton:
      return QAccessible::RadioButton;
    case arComboBox:
      return QAccessible::ComboBox;
    case arStaticText:
      return QAccessible::StaticText;
    case arTable:
      return QAccessible::Table;
    case arClient:
      break;
  }
  return QAccessible::Client;
}

// Declared ahead because the node class calls it for parents and children, while its body needs
// the complete class.
QAccessibleInterface* NodeInterface(QWidget* AWidget, TAccessibleId AId);

// One node of a provider control, the control itself for id 0. It holds the widget (guarded) and the
// id only, and asks the provider again on every call.
// A node with a value shows it to the reader as read-only text (a card row's displayed value).
class TNodeAccessible : public QAccessibleInterface,
                        public QAccessibleActionInterface,
                        public QAccessibleTextInterface {
public:
  TNodeAccessible(QWidget* AWidget, TAccessibleId AId) : FWidget(AWidget), FId(AId) {}

  TAccessibleId Id() const { return FId; }
  QWidget* Widget() const { return FWidget; }

  // The other methods check this before they use FWidget or Info(): a destroyed widget empties the
  // guarded pointer, ProviderOf then answers null, and the node counts as invalid.
  bool isValid() const override {
    const TAccessibleProvider* provider = Provider();
    return provider && (FId == 0 || provider->AccessibleExists(FId));
  }
  // Only the control's own node is backed by a QObject; the parts drawn inside it have none and
  // answer null.
  QObject* object() const override { return FId == 0 ? FWidget.data() : nullptr; }
  QWindow* window() const override {
    return FWidget && FWidget->window() ? FWidget->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    if (!isValid()) return nullptr;
    // The control itself hangs below its parent widget's interface, or below the application when
    // it has no parent. Other nodes ask the provider, and parent id 0 leads back to the control's
    // interface.
    if (FId == 0) {
      QWidget* parent = FWidget->parentWidget();
      return parent ? QAccessible::queryAccessibleInterface(parent) : QAccessible::queryAccessibleInterface(qApp);
    }
    return NodeInterface(FWidget, Provider()->AccessibleParent(FId));
  }
  int childCount() const override { return int(Children().size()); }
  // The list is built afresh for each call, so an index holds only until the provider's nodes
  // change; an index out of range gives null.
  QAccessibleInterface* child(int AIndex) const override {
    const auto children = Children();
    return AIndex >= 0 && AIndex < int(children.size()) ? children[AIndex] : nullptr;
  }
  // Comparing pointers works because NodeInterface returns the same object for the same widget and
  // id while it stays registered.
  int indexOfChild(const QAccessibleInterface* AChild) const override {
    const auto children = Children();
    for (int i = 0; i < int(children.size()); ++i)
      if (children[i] == AChild) return i;
    return -1;
  }
  // The point is in screen coordinates, like rect(). The first match wins, so a provider node
  // comes before a child window that overlaps it.
  QAccessibleInterface* childAt(int AX, int AY) const override {
    for (QAccessibleInterface* c : Children())
      if (c && c->rect().contains(AX, AY)) return c;
    return nullptr;
  }
  QString text(QAccessible::Text AKind) const override {
    if (!isValid()) return {};
    const TAccessibleInfo info = Info();
    switch (AKind) {
      case QAccessible::Name:
        return QString::fromStdString(info.Name);
      case QAccessible::Value:
        return QString::fromStdString(info.Value);
      case QAccessible::Description:
        return QString::fromStdString(info.Description);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const TRect r = FId == 0 ? TRect{0, 0, FWidget->width(), FWidget->height()} : Info().Bounds;
    // Bounds are relative to the control and Qt wants screen coordinates: with the widget's corner
    // at (300, 200), a node at (10, 20) is reported at (310, 220).
    const QPoint topLeft = FWidget->mapToGlobal(QPoint(r.Left, r.Top));
    return {topLeft.x(), topLeft.y(), r.Width(), r.Height()};
  }
  QAccessible::Role role() const override { return isValid() ? ToQtRole(Info().Role) : QAccessible::NoRole; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const TAccessibleInfo info = Info();
    s.focusable = info.States.Contains(asFocusable);
    // A node has the focus while its control has the keyboard focus.
    s.focused = info.States.Contains(asFocused) && HoldsFocus(FWidget);
    s.selectable = info.States.Contains(asSelectable);
    s.selected = info.States.Contains(asSelected);
    s.checkable = info.States.Contains(asCheckable);
    s.checked = info.States.Contains(asChecked);
    s.readOnly = info.States.Contains(asReadOnly);
    // A disabled or invisible control makes its nodes so too, whatever the provider says about
    // them.
    s.disabled = info.States.Contains(asDisabled) || !FWidget->isEnabled();
    s.invisible = info.States.Contains(asInvisible) || !FWidget->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType AType) override {
    if (AType == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    // Decided anew on each request, so a node offers text only while its value is not empty. The
    // control itself does not offer it.
    if (AType == QAccessible::TextInterface && FId != 0 && isValid() && !Info().Value.empty())
      return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
  }

  // Read-only text: the node's value.
  void selection(int, int* AStart, int* AEnd) const override { *AStart = *AEnd = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // AEnd is exclusive and mid() takes a length: 2 to 5 asks for 3 characters, those at 2, 3 and 4.
  QString text(int AStart, int AEnd) const override { return text(QAccessible::Value).mid(AStart, AEnd - AStart); }
  int characterCount() const override { return int(text(QAccessible::Value).size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* AStart, int* AEnd) const override {
    *AStart = *AEnd = 0;
    return {};
  }

  QStringList actionNames() const override {
    return isValid() && FId != 0 ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& AName) override {
    // Other action names are ignored. The provider's result is dropped because Qt's method returns
    // nothing.
    if (AName == pressAction() && isValid()) Provider()->AccessibleDoDefaultAction(FId);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
  TAccessibleProvider* Provider() const { return ProviderOf(FWidget); }
  // Dereferences the provider unchecked, so callers must have seen isValid() return true first.
  TAccessibleInfo Info() const { return Provider()->AccessibleInfo(FId); }

  // The provider's nodes, then (for the control itself) its child windows.
  std::vector<QAccessibleInterface*> Children() const {
    std::vector<QAccessibleInterface*> result;
    if (!isValid()) return result;
    TAccessibleProvider* provider = Provider();
    const int count = provider->AccessibleChildCount(FId);
    for (int i = 0; i < count; ++i)
      if (QAccessibleInterface* node = NodeInterface(FWidget, provider->AccessibleChild(FId, i)))
        result.push_back(node);
    if (FId != 0) return result;
    for (QObject* object : FWidget->children()) {
      auto* widget = qobject_cast<QWidget*>(object);
      // Separate windows are not part of this control's tree. isHidden() is true only for widgets
      // hidden themselves, so children of a form not yet shown still count.
      if (!widget || widget->isWindow() || widget->isHidden()) continue;
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget)) result.push_back(iface);
    }
    return result;
  }

  QPointer<QWidget> FWidget;
  TAccessibleId FId;
};

// Objects of nodes below the controls, registered with Qt's cache, by (widget, id).
std::map<std::pair<const QWidget*, TAccessibleId>, QAccessible::Id>& Nodes() {
  // The pair orders by widget first, so a widget's nodes lie next to each other and lower_bound
  // with id 0 finds the first of them. Id 0 itself is not stored here; Qt's own cache holds that
  // interface.
  static std::map<std::pair<const QWidget*, TAccessibleId>, QAccessible::Id> nodes;
  return nodes;
}

// With AOnlyGone, nodes the provider still knows are kept: if ids 1 to 3 are stored and a list
// shrinks to two entries, only 3 goes. Without a provider all of them go. With AOnlyGone false the
// widget pointer serves only as a key and is not dereferenced, which the destroyed handler depends
// on.
void DropNodes(const QWidget* AWidget, bool AOnlyGone) {
  auto& nodes = Nodes();
  const TAccessibleProvider* provider = AOnlyGone ? ProviderOf(AWidget) : nullptr;
  for (auto it = nodes.lower_bound({AWidget, 0}); it != nodes.end() && it->first.first == AWidget;) {
    if (AOnlyGone && provider && provider->AccessibleExists(it->first.second)) {
      ++it;
      continue;
    }
    // Qt may have discarded the object already, so its id is looked up before deletion.
    if (QAccessible::accessibleInterface(it->second)) QAccessible::deleteAccessibleInterface(it->second);
    it = nodes.erase(it);
  }
}

QAccessibleInterface* NodeInterface(QWidget* AWidget, TAccessibleId AId) {
  if (!AWidget) return nullptr;
  if (AId == 0) return QAccessible::queryAccessibleInterface(AWidget);
  auto& nodes = Nodes();
  const auto key = std::make_pair(static_cast<const QWidget*>(AWidget), AId);
  if (auto it = nodes.find(key); it != nodes.end()) {
    // An id that Qt no longer resolves is a leftover; the entry is erased and a new object made
    // below.
    if (QAccessibleInterface* iface = QAccessible::accessibleInterface(it->second)) return iface;
    nodes.erase(it);
  }
  // Must be worked out before the new entry goes in, because afterwards the widget would have one
  // in any case. The widget's first node hooks up the cleanup for those that follow.
  const bool first =
      nodes.lower_bound({AWidget, 0}) == nodes.end() || nodes.lower_bound({AWidget, 0})->first.first != AWidget;
  auto* iface = new TNodeAccessible(AWidget, AId);
  // Registration hands the object over to Qt, which is why it is later deleted through Qt and not
  // directly.
  nodes[key] = QAccessible::registerAccessibleInterface(iface);
  if (first) QObject::connect(AWidget, &QObject::destroyed, [AWidget] { DropNodes(AWidget, false); });
  return iface;
}

// Null lets Qt go on to its other factories, so widgets without a provider keep their usual
// interface.
QAccessibleInterface* ProviderFactory(const QString&, QObject* AObject) {
  auto* widget = qobject_cast<QWidget*>(AObject);
  return ProviderOf(widget) ? new TNodeAccessible(widget, 0) : nullptr;
}

// Focus moves wait until the controls settle: key repeats restart the wait, so a reader hears the
// last position only.
class TFocusNotifier {
public:
  TFocusNotifier() {
    FTimer.setSingleShot(true);
    FTimer.setInterval(80);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Flush(); });
  }
  void Notify(QWidget* AWidget) {
    FPending.insert(AWidget);
    // Starting a running timer restarts it: with moves 30 ms apart nothing fires until 80 ms after
    // the last one.
    FTimer.start();
  }
  // After a rebuild the same id may stand for another part, so the next focus event must not be
  // suppressed as a repeat.
  void Forget(const QWidget* AWidget) { FLast.erase(AWidget); }

private:
  void Flush() {
    // Taken out before the loop, since providers and event receivers may call Notify and change
    // FPending meanwhile.
    const auto pending = std::move(FPending);
    FPending.clear();
    for (const QPointer<QWidget>& widget : pending) {
      TAccessibleProvider* provider = ProviderOf(widget);
      // Covers widgets destroyed during the wait, whose guarded pointer is now null, and those
      // that lost the focus.
      if (!provider || !HoldsFocus(widget)) continue;
      const TAccessibleId id = provider->AccessibleFocus();
      auto [it, inserted] = FLast.try_emplace(widget, id);
      // Focus that moved from 3 to 4 and back to 3 within the wait raises no event.
      if (!inserted && it->second == id) continue;
      it->second = id;
      if (QAccessibleInterface* iface = NodeInterface(widget, id)) {
        QAccessibleEvent event(iface, QAccessible::Focus);
        Raise(event);
      }
    }
  }

  QTimer FTimer;
  std::set<QPointer<QWidget>> FPending;
  std::map<const QWidget*, TAccessibleId> FLast;
};

TFocusNotifier& FocusNotifier() {
  static TFocusNotifier* notifier = new TFocusNotifier;  // lives as long as the process
  return *notifier;
}

struct TFactoryInstaller {
  TFactoryInstaller() { QAccessible::installFactory(ProviderFactory); }
};

}  // namespace

// The static local installs the factory once, however often this is called.
void InstallAccessibility() { static TFactoryInstaller installer; }

namespace {
bool GForcedActive = false;
}  // namespace

void SetAccessibilityForcedForTesting(bool AValue) { GForcedActive = AValue; }

void SetAccessibleEventSinkForTesting(std::function<void(QAccessibleEvent*)> ASink) {
  GTestSink = std::move(ASink);
}

bool AccessibilityActive() { return GForcedActive || QAccessible::isActive(); }

TAccessibleInfo TAccessibleList::AccessibleInfo(TAccessibleId AId) const {
  TAccessibleInfo info;
  if (AId == 0) {
    info.Role = arList;
    info.Name = AccessibleListName();
    info.States = {asFocusable};
    return info;
  }
  // Item ids are one above the index, so id 3 is entry 2. An id past the end gets the default info
  // with role arClient.
  const int index = int(AId) - 1;
  if (index >= AccessibleItemCount()) return info;
  info.Role = arListItem;
  info.Name = AccessibleItemText(index);
  info.States = {asSelectable, asFocusable};
  if (AccessibleItemSelected(index)) info.States.Include(asSelected);
  if (AccessibleItemFocus() == index) info.States.Include(asFocused);
  info.Bounds = AccessibleItemBounds(index);
  return info;
}

void SetAccessibleProvider(TControl* AControl, TAccessibleProvider* AProvider) {
  if (!AControl) return;
  QWidget* widget = WidgetOf(AControl);
  if (AProvider) {
    if (!Providers().count(widget))
      QObject::connect(widget, &QObject::destroyed, [widget] { Providers().erase(widget); });
    Providers()[widget] = AProvider;
  } else {
    Providers().erase(widget);
  }
  // The old nodes' ids belong to the previous provider's numbering, so none of them may survive
  // the change.
  DropNodes(widget, false);
}

void NotifyAccessibleFocus(TControl* AControl) {
  if (!AControl || !AccessibilityActive()) return;
  FocusNotifier().Notify(WidgetOf(AControl));
}

void NotifyAccessibleStructure(TControl* AControl) {
  if (!AControl) return;
  QWidget* widget = WidgetOf(AControl);
  // Runs even when no reader listens, because objects made for an earlier reader may still be
  // registered.
  DropNodes(widget, true);
  FocusNotifier().Forget(widget);
  if (!AccessibilityActive()) return;
  QAccessibleEvent event(widget, QAccessible::ObjectReorder);
  Raise(event);
}

void NotifyAccessibleValue(TControl* AControl, TAccessibleId AId) {
  if (!AControl || !AccessibilityActive()) return;
  // Makes the node if no reader has asked for it yet, as the event needs an interface to refer to.
  if (QAccessibleInterface* iface = NodeInterface(WidgetOf(AControl), AId)) {
    QAccessibleEvent event(iface, QAccessible::NameChanged);
    Raise(event);
  }
}
