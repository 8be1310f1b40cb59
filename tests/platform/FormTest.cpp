/*
 * Exercises forms, menus and the screen through simulated input and a made-up monitor layout, so
 * that expected positions do not depend on the machine. The form tests cover placement, layout
 * under a menu bar, closing, modal results and the error box. The menu tests build on the same
 * fixture and add a form with a small menu and a status bar. Modal calls block, so whatever ends
 * them is queued on a zero-delay timer first.
 */
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <string>

#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/MenuHandle.h"

namespace {
// Screen and Application are shared by all tests in the process, so the fixture undoes its changes
// to them: the empty monitor list drops the fake layout, and a null OnException brings back the
// default error display.
class FormTest : public testing::Test {
protected:
  void SetUp() override {
    Screen->SetMonitorsForTesting({TMonitor{0, Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 994), true}});
  }
  void TearDown() override {
    Screen->SetMonitorsForTesting({});
    Application->OnException = nullptr;
  }
};

TMenuItem* AddItem(TComponent* AOwner, TMenuItem* AParent, const std::string& ACaption) {
  auto* item = new TMenuItem(AOwner);
  item->SetCaption(ACaption);
  AParent->Add(item);
  return item;
}

TEST_F(FormTest, FirstShowPlacesTheFormPerPosition) {
  struct TCase {
    TPosition Position;
    int Width, Height;
    TPoint Expected;
  };
  // Centring uses the full monitor, not the work area: (1280 - 824) / 2 = 228 and (1024 - 630) / 2
  // = 197, where a height of 994 would give 182. A form of 1400 by 1100 would get negative
  // coordinates, which are held at 0.
  for (const TCase& c : {TCase{poScreenCenter, 824, 630, {228, 197}},
                         TCase{poScreenCenter, 1400, 1100, {0, 0}},  // larger than the screen
                         TCase{poDesigned, 824, 630, {40, 30}}}) {
    std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
    form->SetBounds(40, 30, c.Width, c.Height);
    form->SetPosition(c.Position);
    form->Show();
    EXPECT_EQ(form->BoundsRect().TopLeft(), c.Expected) << c.Position;
    // Later showings leave the place to the user.
    form->Hide();
    // If the position were applied again on the second showing, this 5 would be overwritten.
    form->SetLeft(5);
    form->Show();
    EXPECT_EQ(form->Left(), 5);
  }
}

TEST_F(FormTest, ClientAreaLiesBelowTheMenuBar) {
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 400, 300);
  auto* menu = new TMainMenu(form.get());
  AddItem(form.get(), menu->Items(), "&File");
  auto* filler = new TControl(form.get());
  filler->SetParent(form.get());
  filler->SetAlign(alClient);
  form->SetMenu(menu);
  // The form here has no frame that takes space, so the difference between the two heights is the
  // menu bar alone.
  const int menuHeight = form->Height() - form->ClientHeight();
  EXPECT_GT(menuHeight, 10);
  EXPECT_EQ(filler->BoundsRect(), Rect(0, 0, 400, 300 - menuHeight));
  // Both origins map to the same screen row, so client coordinates of the form already start below
  // the bar.
  EXPECT_EQ(filler->ClientToScreen({0, 0}).Y - form->ClientToScreen({0, 0}).Y, 0);
  delete menu;  // the form hears of it and gives the whole window to the client area
  EXPECT_EQ(form->Menu(), nullptr);
  EXPECT_EQ(filler->BoundsRect(), Rect(0, 0, 400, 300));
}

TEST_F(FormTest, CloseFollowsTheChosenAction) {
  struct TCase {
    bool CanClose;
    TCloseAction Action;
    bool VisibleAfter;
    bool FreedLater;
  };
  // A refused query keeps the form open even though the action says hide. With caFree the form is
  // still visible right after Close, because it is freed only when messages are processed.
  for (const TCase& c : {TCase{true, caHide, false, false}, TCase{false, caHide, true, false},
                         TCase{true, caNone, true, false}, TCase{true, caFree, true, true}}) {
    // Application owns the form so that its component count reveals whether the form has been
    // freed.
    auto* form = TComponent::Create<TForm>(Application);
    form->SetBounds(0, 0, 100, 100);
    form->OnCloseQuery = [&](TObject*, bool& ACanClose) { ACanClose = c.CanClose; };
    form->OnClose = [&](TObject*, TCloseAction& AAction) { AAction = c.Action; };
    form->Show();
    form->Close();
    EXPECT_EQ(form->Visible(), c.VisibleAfter) << c.Action;
    // Taken after Close but before the messages run, so that a deferred free shows up as one
    // component fewer.
    const int count = Application->ComponentCount();
    Application->ProcessMessages();
    EXPECT_EQ(Application->ComponentCount(), c.FreedLater ? count - 1 : count) << c.Action;
    // A form closed with caFree is already gone here, and deleting it again would be a double
    // free.
    if (!c.FreedLater) delete form;
  }
}

TEST_F(FormTest, ShowModalReturnsTheModalResult) {
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 100, 100);
  // Queued before ShowModal, which does not return until a result is set; the timer fires inside
  // its loop.
  QTimer::singleShot(0, [&] { form->SetModalResult(mrOk); });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_FALSE(form->Visible());
  // Closing without choosing a result counts as cancel, and the mrOk from the first showing does
  // not carry over.
  QTimer::singleShot(0, [&] { form->Close(); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(FormTest, DefaultErrorDisplayShowsTheMessageThenReturns) {
  Application->SetTitle("Error Test");
  QString caption, text;
  // The error box blocks HandleException, so this callback must be queued first; it copies the
  // texts out and then dismisses the box.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    box->accept();
  });
  try {
    throw EFOpenError("Cannot open file \"/nowhere/About.txt\"");
  } catch (...) {
    // The null argument is the sender. The exception itself is not passed, so the call has to be
    // made inside the catch block, while it is still the current one.
    Application->HandleException(nullptr);
  }
  EXPECT_EQ(caption, "Error Test");
  EXPECT_EQ(text, "Cannot open file \"/nowhere/About.txt\"");
}

// The menu has File with the item Exit below it, and About directly on the bar. That gives the
// tests one item reached through a drop-down and one clicked on the bar itself. The form owns
// everything, so TearDown frees just the form.
class MenuTest : public FormTest {
protected:
  void SetUp() override {
    FormTest::SetUp();
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Bar = new TStatusBar(Form);
    Bar->SetParent(Form);
    Bar->SetSimplePanel(true);
    Bar->SetAutoHint(true);
    Menu = new TMainMenu(Form);
    File = AddItem(Form, Menu->Items(), "&File");
    Exit = AddItem(Form, File, "E&xit");
    Exit->SetShortCut(ShortCut('X', {ssAlt}));
    // The part before the bar character is the short hint and the part after it the long one,
    // which the status bar displays.
    Exit->SetHint("Quit|Press to quit");
    About = AddItem(Form, Menu->Items(), "&About");
    Form->SetMenu(Menu);
    Form->Show();
  }
  void TearDown() override {
    delete Form;
    FormTest::TearDown();
  }
  TForm* Form = nullptr;
  TStatusBar* Bar = nullptr;
  TMainMenu* Menu = nullptr;
  TMenuItem* File = nullptr;
  TMenuItem* Exit = nullptr;
  TMenuItem* About = nullptr;
};

TEST_F(MenuTest, ShortcutsAndAcceleratorsChooseTheirItems) {
  // The key code sits in the low bits and Alt adds 32768: 32768 + 88 for "X" = 32856.
  EXPECT_EQ(Exit->ShortCut(), 32856);
  std::vector<std::string> chosen;
  Exit->OnClick = [&](TObject* Sender) { chosen.push_back(static_cast<TMenuItem*>(Sender)->Caption()); };
  // Both items share one handler, which tells them apart by Sender.
  About->OnClick = Exit->OnClick;
  SimulateKeyStroke(Form, 'X', {ssAlt});
  // About has no shortcut; Alt+A reaches it through the mark in its caption.
  SimulateKeyStroke(Form, 'A', {ssAlt});
  SimulateKeyStroke(Form, 'X');  // no modifier: not the shortcut
  EXPECT_EQ(chosen, (std::vector<std::string>{"E&xit", "&About"}));
}

TEST_F(MenuTest, HighlightedItemsHintReachesTheStatusBar) {
  SimulateMenuHover(Exit);
  EXPECT_EQ(Bar->SimpleText(), "Press to quit");
  SimulateMenuHover(File);  // no hint: the panel empties
  EXPECT_EQ(Bar->SimpleText(), "");
}

TEST_F(MenuTest, RadioItemsOfOneGroupExcludeEachOther) {
  auto* options = AddItem(Form, Menu->Items(), "Options");
  TMenuItem* kinds[3];
  for (int i = 0; i < 3; ++i) {
    kinds[i] = AddItem(Form, options, "Kind " + std::to_string(i));
    kinds[i]->SetRadioItem(true);
  }
  auto* other = AddItem(Form, options, "Other group");
  other->SetRadioItem(true);
  // The three kinds keep the default group, so this item stays checked while they exclude one
  // another, although all four share a parent.
  other->SetGroupIndex(1);
  other->SetChecked(true);
  kinds[2]->SetChecked(true);
  kinds[0]->SetChecked(true);
  EXPECT_TRUE(kinds[0]->Checked());
  EXPECT_FALSE(kinds[2]->Checked());
  EXPECT_TRUE(other->Checked());

  // Chosen by the user without AutoCheck: the item's handler decides, not the toolkit.
  SimulateMenuClick(kinds[1]);
  EXPECT_FALSE(kinds[1]->Checked());
  EXPECT_TRUE(kinds[0]->Checked());
  // With a handler that checks the item, the group rule applies again and kind 0 loses its mark.
  kinds[1]->OnClick = [&](TObject*) { kinds[1]->SetChecked(true); };
  SimulateMenuClick(kinds[1]);
  EXPECT_TRUE(kinds[1]->Checked());
  EXPECT_FALSE(kinds[0]->Checked());

  auto* toggle = AddItem(Form, options, "Toggle");
  toggle->SetAutoCheck(true);
  // An odd number of clicks ends on checked: on, off, on. Two would look the same as none.
  SimulateMenuClick(toggle);
  SimulateMenuClick(toggle);
  SimulateMenuClick(toggle);
  EXPECT_TRUE(toggle->Checked());
}

// An item whose handler frees the form that owns the menu frees the item and the handler itself
// while it runs; however the item was chosen, nothing may touch them afterwards.
TEST_F(MenuTest, ItemThatFreesItsFormEndsTheDispatch) {
  enum TWay { wShortcut, wDropDownItem, wMenuBarClick };
  for (TWay way : {wShortcut, wDropDownItem, wMenuBarClick}) {
    SCOPED_TRACE(way);
    // The handler sets Form to null, so each pass after the first needs a fresh form and menu.
    if (!Form) SetUp();
    // A QPointer turns null when its widget is destroyed, so it can be asked about the window
    // after the form has gone.
    QPointer<QWidget> formWidget = WidgetOf(Form);
    int clicks = 0;
    const auto freeForm = [&](TObject*) {
      ++clicks;
      delete Form;
      Form = nullptr;
    };
    Exit->OnClick = freeForm;
    About->OnClick = freeForm;
    if (way == wShortcut) {
      SimulateKeyStroke(Form, 'X', {ssAlt});
    } else if (way == wDropDownItem) {
      SimulateMenuClick(Exit);
    } else {
      QMenuBar* bar = MenuBarOf(Menu);
      ASSERT_NE(bar, nullptr);
      // SimulateClick wants client coordinates, but the menu bar lies outside the client area. The
      // centre of the About entry therefore goes from bar to screen and from there to client
      // coordinates.
      const QPoint global = bar->mapToGlobal(bar->actionGeometry(About->Handle().Action()).center());
      const QPoint client = Form->Handle().ClientWidget()->mapFromGlobal(global);
      SimulateClick(Form, {client.x(), client.y()});
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Form, nullptr);
    Application->ProcessMessages();
    // Qt holds back deferred deletions posted at an outer loop level when events are merely
    // processed, so they are delivered explicitly before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(formWidget.isNull()) << "the window goes once the event is over";
  }
}

TEST(StripHotkey, RemovesAcceleratorMarks) {
  struct TCase {
    const char* Caption;
    const char* Expected;
  };
  // A doubled mark stands for one literal "&" and a single one disappears, reading from the left:
  // in "&&&A" the first two give "&" and the third merely marks the A. A mark at the very end is
  // dropped.
  for (const TCase& c : {TCase{"E&xit", "Exit"}, TCase{"&Look&&Feel", "Look&Feel"}, TCase{"Options", "Options"},
                         TCase{"End&", "End"}, TCase{"&&&A", "&A"}})
    EXPECT_EQ(StripHotkey(c.Caption), c.Expected) << c.Caption;
}

TEST(TScreen, MonitorFromPointFindsTheMonitorOrTheDefault) {
  Screen->SetMonitorsForTesting({TMonitor{0, Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 994), true},
                                 TMonitor{0, Rect(1280, 0, 2304, 768), Rect(1280, 30, 2304, 768), false}});
  struct TCase {
    TPoint Point;
    TMonitorDefaultTo Default;
    int Expected;
  };
  // The point (2400, 100) lies right of both monitors, so the default decides: nearest gives 1,
  // primary 0 and null -1. The point (1500, 900) is below the second monitor by about 132 pixels
  // but right of the first by about 220, so the second is nearer.
  for (const TCase& c :
       {TCase{{100, 100}, mdNearest, 0}, TCase{{1500, 100}, mdNearest, 1}, TCase{{2400, 100}, mdNearest, 1},
        TCase{{2400, 100}, mdPrimary, 0}, TCase{{2400, 100}, mdNull, -1}, TCase{{1500, 900}, mdNearest, 1}})
    EXPECT_EQ(Screen->MonitorFromPoint(c.Point, c.Default).MonitorNum, c.Expected)
        << c.Point.X << "," << c.Point.Y;
  EXPECT_EQ(Screen->MonitorFromPoint({1500, 10}).WorkareaRect, Rect(1280, 30, 2304, 768));
  // The desktop is the rectangle around both monitors: the right edge comes from the second and
  // the height of 1024 from the first.
  EXPECT_EQ(Screen->DesktopRect(), Rect(0, 0, 2304, 1024));
  // This test has no fixture to restore the shared screen, so it does so itself.
  Screen->SetMonitorsForTesting({});
}
}  // namespace
