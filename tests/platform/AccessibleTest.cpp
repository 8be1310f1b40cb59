/*
 * Checks how a control that draws its own items presents them to screen readers through Qt's
 * accessibility interfaces. The tests walk the interfaces Qt hands out for a control on a shown
 * form, then shrink its list, free it or move its focus and look again. Raised events pass through
 * a sink into one global list, which the fixture empties before each test. Focus events come only
 * after a pause, so a test must run the event loop before it counts them.
 */
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Accessible.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/private/AccessibleBridge.h"
#include "platform/ui/private/ControlHandle.h"

namespace {

// A control with a list of items drawn by itself: ids 1..n, the focused one marked.
class TItemsControl : public TCustomControl, public TAccessibleProvider {
public:
  using TCustomControl::TCustomControl;
  std::vector<std::string> Items{"Helga", "Tobias", "Margaux"};
  // An id, not an index into Items: 2 means "Tobias".
  int Focus = 1;

  // Reads the list as it is now, so removing the last of three items makes id 3 vanish at once,
  // before any notification. Id 0 stands for the control itself and is not counted as an item
  // here.
  bool AccessibleExists(TAccessibleId AId) const override { return AId >= 1 && AId <= Items.size(); }
  TAccessibleInfo AccessibleInfo(TAccessibleId AId) const override {
    TAccessibleInfo info;
    if (AId == 0) {
      info.Role = arList;
      info.Name = "Persons";
      return info;
    }
    info.Role = arListItem;
    // Ids start at 1, so id 2 reads Items[1]. There is no range check: an id must pass
    // AccessibleExists before it is asked about.
    info.Name = Items[AId - 1];
    info.Value = "value of " + Items[AId - 1];
    info.States = {asFocusable};
    if (int(AId) == Focus) info.States.Include(asFocused);
    // Rows are 20 pixels high, in the control's own coordinates: id 2 spans y 20 to 40.
    info.Bounds = {0, int(AId - 1) * 20, 100, int(AId) * 20};
    return info;
  }
  TAccessibleId AccessibleParent(TAccessibleId) const override { return 0; }
  int AccessibleChildCount(TAccessibleId AId) const override { return AId == 0 ? int(Items.size()) : 0; }
  TAccessibleId AccessibleChild(TAccessibleId, int AIndex) const override { return TAccessibleId(AIndex + 1); }
  TAccessibleId AccessibleFocus() const override { return TAccessibleId(Focus); }
};

// Global because the sink below is a lambda without captures.
std::vector<std::pair<QAccessible::Event, QString>> GEvents;

class AccessibleTest : public testing::Test {
protected:
  void SetUp() override {
    // Must be on before the tests notify anything: with it off no event is raised, as the last
    // test shows.
    SetAccessibilityForcedForTesting(true);
    GEvents.clear();
    SetAccessibleEventSinkForTesting([](QAccessibleEvent* AEvent) {
      // The name is copied while the event is delivered, since its node may be gone when the test
      // looks. An event without an interface is kept with an empty name.
      QAccessibleInterface* iface = AEvent->accessibleInterface();
      GEvents.emplace_back(AEvent->type(), iface ? iface->text(QAccessible::Name) : QString());
    });
    Form.reset(TComponent::Create<TForm>(nullptr));
    Form->SetBounds(0, 0, 200, 100);
    Control = new TItemsControl(Form.get());
    Control->SetParent(Form.get());
    Control->SetBounds(0, 0, 100, 60);
    Control->SetTabStop(true);
    Form->Show();
  }
  void TearDown() override {
    Form.reset();
    SetAccessibleEventSinkForTesting(nullptr);
    SetAccessibilityForcedForTesting(false);
  }
  QAccessibleInterface* Root() const { return QAccessible::queryAccessibleInterface(WidgetOf(Control)); }
  // Keeps the event loop turning for at least AMs milliseconds. Sleeping instead would hold back
  // the timers and posted events the tests wait for.
  static void Wait(int AMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < AMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  std::unique_ptr<TForm> Form;
  TItemsControl* Control = nullptr;
};

}  // namespace

TEST_F(AccessibleTest, ControlAnswersWithItsNodesAsChildren) {
  QAccessibleInterface* root = Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->role(), QAccessible::List);
  EXPECT_EQ(root->text(QAccessible::Name), "Persons");
  ASSERT_EQ(root->childCount(), 3);
  QAccessibleInterface* second = root->child(1);
  EXPECT_EQ(second->role(), QAccessible::ListItem);
  EXPECT_EQ(second->text(QAccessible::Name), "Tobias");
  EXPECT_EQ(second->text(QAccessible::Value), "value of Tobias");
  ASSERT_NE(second->textInterface(), nullptr);
  // The text interface serves the value, not the name: the first 8 characters of "value of
  // Tobias".
  EXPECT_EQ(second->textInterface()->text(0, 8), "value of");
  EXPECT_EQ(second->parent(), root);
  EXPECT_EQ(root->indexOfChild(second), 1);
  // The same node twice is the same object; its rectangle is on the screen.
  EXPECT_EQ(root->child(1), second);
  const QPoint origin = WidgetOf(Control)->mapToGlobal(QPoint(0, 0));
  // The second row starts 20 below the control's origin and is 40 - 20 = 20 high.
  EXPECT_EQ(second->rect(), QRect(origin.x(), origin.y() + 20, 100, 20));
  // y 45 lies in the third row, 40 to 60, so the hit is the child at index 2.
  EXPECT_EQ(root->childAt(origin.x() + 5, origin.y() + 45), root->child(2));
}

TEST_F(AccessibleTest, NodeWhosePartIsGoneIsInvalidNotFreed) {
  QAccessibleInterface* third = Root()->child(2);
  const QAccessible::Id id = QAccessible::uniqueId(third);
  // Nothing is notified yet; the node finds out by itself that id 3 is now beyond the two items
  // left.
  Control->Items.pop_back();
  EXPECT_FALSE(third->isValid());  // held by a reader: answers, but as invalid
  EXPECT_TRUE(third->text(QAccessible::Name).isEmpty());
  EXPECT_TRUE(third->state().invalid);
  NotifyAccessibleStructure(Control);
  EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);  // dropped from the cache
  EXPECT_EQ(Root()->childCount(), 2);
  // The control freed: its nodes go with it.
  QAccessibleInterface* first = Root()->child(0);
  const QAccessible::Id firstId = QAccessible::uniqueId(first);
  delete Control;
  Control = nullptr;
  EXPECT_EQ(QAccessible::accessibleInterface(firstId), nullptr);
}

TEST_F(AccessibleTest, FocusMovesRaiseOneEventOnceTheControlSettles) {
  Control->SetFocus();
  // Lets the events of taking the focus pass first, so that clearing the list leaves only what the
  // loop below causes.
  Wait(20);
  ASSERT_EQ(WidgetOf(Control)->window()->focusWidget(), WidgetOf(Control));
  GEvents.clear();
  // Three moves in quick succession that end on id 2. Only the final place may be announced, so
  // "Tobias" is expected once and "Margaux" not at all.
  for (int focus : {2, 3, 2}) {
    Control->Focus = focus;
    NotifyAccessibleFocus(Control);
  }
  EXPECT_TRUE(GEvents.empty());  // not while the keys come
  Wait(200);
  ASSERT_EQ(GEvents.size(), 1u);
  EXPECT_EQ(GEvents[0].first, QAccessible::Focus);
  EXPECT_EQ(GEvents[0].second, "Tobias");
  EXPECT_TRUE(Root()->child(1)->state().focused);
  EXPECT_FALSE(Root()->child(0)->state().focused);
  // The same focus again raises nothing.
  NotifyAccessibleFocus(Control);
  Wait(200);
  EXPECT_EQ(GEvents.size(), 1u);
}

TEST_F(AccessibleTest, NothingIsRaisedWhileNoReaderListens) {
  // Undoes what SetUp forced. The same kind of focus move that raises an event above must now
  // leave the list empty, even after the full wait.
  SetAccessibilityForcedForTesting(false);
  Control->SetFocus();
  Control->Focus = 3;
  NotifyAccessibleFocus(Control);
  Wait(200);
  EXPECT_TRUE(GEvents.empty());
  EXPECT_FALSE(AccessibilityActive());
}
