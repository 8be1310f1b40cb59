/*
 * Covers a popup window's placement and its life on screen. The first test feeds plain rectangles
 * to CalculateBounds, with no window involved. The others use a form with an owner control, a
 * second control and a popup that hosts a third; they drop the popup under the owner, simulate
 * mouse and keys, and compare the close reasons gathered in a list.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include <memory>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/PopupWindow.h"
#include "platform/ui/Screen.h"
#include "platform/ui/private/ControlHandle.h"

TEST(PopupWindowPlacement, BelowAboveAndInsideTheWorkArea) {
  const TRect work{0, 0, 800, 600};
  struct TCase {
    TRect Owner;
    TSize Size;
    bool AlignRight;
    TRect Expected;
    TPopupSide Side;
  };
  // Below is preferred: owner bottom 120 plus height 200 gives 320, and right alignment starts at
  // 300 - 150 = 150. With the owner at 500 to 520 only 80 remain below, so the top becomes 500 -
  // 200 = 300. A height of 400 fits neither side of an owner at 250 to 270, so the larger side,
  // 330 below, sets the height. Sideways, 700 + 200 passes 800 and the left edge moves back to
  // 600; a width of 1000 is cut to 800.
  const TCase cases[] = {
      {{100, 100, 300, 120}, {150, 200}, false, {100, 120, 250, 320}, psBelow},
      {{100, 100, 300, 120}, {150, 200}, true, {150, 120, 300, 320}, psBelow},
      // no room below, more above: flipped
      {{100, 500, 300, 520}, {150, 200}, false, {100, 300, 250, 500}, psAbove},
      // no room either way: the larger side, cut to it
      {{100, 250, 300, 270}, {150, 400}, false, {100, 270, 250, 600}, psBelow},
      {{100, 350, 300, 370}, {150, 400}, false, {100, 0, 250, 350}, psAbove},
      // kept inside on the right and on the left
      {{700, 100, 780, 120}, {200, 50}, false, {600, 120, 800, 170}, psBelow},
      {{-50, 100, 30, 120}, {60, 50}, true, {0, 120, 60, 170}, psBelow},
      // wider than the work area
      {{10, 100, 30, 120}, {1000, 50}, false, {0, 120, 800, 170}, psBelow},
  };
  for (const TCase& c : cases) {
    // Passed by reference and overwritten with the side chosen; the psAbove cases depend on that.
    TPopupSide side = psBelow;
    const TRect r = TPopupWindow::CalculateBounds(c.Owner, c.Size, work, c.AlignRight, side);
    EXPECT_EQ(r, c.Expected) << c.Owner.Left << "," << c.Owner.Top;
    EXPECT_EQ(side, c.Side) << c.Owner.Left << "," << c.Owner.Top;
  }
}

namespace {
// The form owns the other controls and the popup, so TearDown deletes only the form. Hosted has
// the popup as its parent and lies inside it.
class PopupWindowTest : public testing::Test {
protected:
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Owner = new TWinControl(Form);
    Owner->SetParent(Form);
    Owner->SetBounds(10, 10, 120, 20);
    Owner->SetTabStop(true);
    Other = new TWinControl(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 200, 120, 20);
    Popup = new TPopupWindow(Form);
    Popup->SetOwnerControl(Owner);
    Hosted = new TWinControl(Form);
    Hosted->SetParent(Popup);
    Hosted->SetBounds(0, 0, 100, 60);
    // One entry for each close, so the list shows both the reasons and how often the event fired.
    Popup->OnClosed = [this](TObject*, TPopupCloseReason AReason) { Closed.push_back(AReason); };
    Form->Show();
    // Qt gives a widget the keyboard focus only in the active window, so this has to come before
    // SetFocus.
    QApplication::setActiveWindow(WidgetOf(Form));
    Owner->SetFocus();
    ASSERT_TRUE(Owner->Focused());
  }
  void TearDown() override { delete Form; }

  // Popup takes the owner's rectangle in screen coordinates. The 120 by 20 repeats the owner's
  // size from SetUp, and 100 by 60 is the size of the hosted control.
  void DropDown() {
    const TPoint topLeft = Owner->ClientToScreen({0, 0});
    Popup->Popup({topLeft.X, topLeft.Y, topLeft.X + 120, topLeft.Y + 20}, {100, 60});
  }

  TForm* Form = nullptr;
  TWinControl *Owner = nullptr, *Other = nullptr, *Hosted = nullptr;
  TPopupWindow* Popup = nullptr;
  std::vector<TPopupCloseReason> Closed;
};
}  // namespace

TEST_F(PopupWindowTest, ShowsUnderTheOwnerWithoutTakingTheFocus) {
  DropDown();
  EXPECT_TRUE(Popup->IsPopupShown());
  EXPECT_TRUE(Popup->Showing());
  // The owner is 20 high, so this point lies on its bottom edge, where the popup must start.
  const TPoint ownerBottom = Owner->ClientToScreen({0, 20});
  EXPECT_EQ(Popup->Left(), ownerBottom.X);
  EXPECT_EQ(Popup->Top(), ownerBottom.Y);
  EXPECT_TRUE(Owner->Focused());

  // Presses inside it reach its controls and leave it open and the focus where it was.
  int hostedDowns = 0, hostedMoves = 0;
  Hosted->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++hostedDowns; };
  Hosted->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++hostedMoves; };
  SimulateMouseMove(Hosted, {7, 7});
  EXPECT_EQ(hostedMoves, 1) << "the mouse is followed without a button held";
  SimulateClick(Hosted, {5, 5});
  EXPECT_EQ(hostedDowns, 1);
  EXPECT_TRUE(Popup->IsPopupShown());
  EXPECT_TRUE(Closed.empty());

  Popup->ClosePopup();
  Popup->ClosePopup();  // closed already: no second notice
  EXPECT_FALSE(Popup->Showing());
  // A close from code has its own reason, and two calls leave one entry.
  EXPECT_EQ(Closed, std::vector<TPopupCloseReason>{pcrCode});
}

TEST_F(PopupWindowTest, AClickOutsideClosesItAndStillReachesItsTarget) {
  // The owner learns during its own press that this press closed the window.
  std::vector<bool> ownerPressClosed;
  Owner->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    // Read inside the handler because the answer holds only for the press in progress; after the
    // click on Other below it is false again.
    ownerPressClosed.push_back(Popup->ClosedByCurrentClick());
  };
  int otherClicks = 0;
  Other->OnClick = [&](TObject*) { ++otherClicks; };

  DropDown();
  SimulateClick(Other, {5, 5});
  EXPECT_FALSE(Popup->IsPopupShown());
  EXPECT_EQ(otherClicks, 1) << "the press that closed the window is not lost";
  EXPECT_FALSE(Popup->ClosedByCurrentClick());

  DropDown();
  // The popup closes before the owner's handler runs, so the handler records true. An owner that
  // opens its popup on a press can use this to avoid reopening it at once.
  SimulateClick(Owner, {5, 5});
  EXPECT_FALSE(Popup->IsPopupShown());
  SimulateClick(Owner, {5, 5});  // the window is closed: an ordinary press
  EXPECT_EQ(ownerPressClosed, (std::vector<bool>{true, false}));
  // Three clicks but two entries, as the last one found nothing to close.
  EXPECT_EQ(Closed, (std::vector<TPopupCloseReason>{pcrClickOutside, pcrClickOutside}));
}

TEST_F(PopupWindowTest, EscapeClosesItAndIsSwallowed) {
  std::vector<std::uint16_t> ownerKeys;
  Owner->OnKeyDown = [&](TObject*, std::uint16_t& AKey, TShiftState) { ownerKeys.push_back(AKey); };
  DropDown();
  // The stroke is sent to the form, yet the owner's handler receives it because the owner has the
  // focus.
  SimulateKeyStroke(Form, VK_DOWN);
  EXPECT_TRUE(Popup->IsPopupShown()) << "other keys stay with the focused owner";
  SimulateKeyStroke(Form, VK_ESCAPE);
  EXPECT_FALSE(Popup->IsPopupShown());
  EXPECT_EQ(Closed, std::vector<TPopupCloseReason>{pcrEscape});
  // The Escape that closed the popup is absent: the owner never saw it.
  EXPECT_EQ(ownerKeys, std::vector<std::uint16_t>{VK_DOWN});
  SimulateKeyStroke(Form, VK_ESCAPE);  // closed: Escape is the owner's again
  EXPECT_EQ(ownerKeys, (std::vector<std::uint16_t>{VK_DOWN, VK_ESCAPE}));
}

TEST_F(PopupWindowTest, AHandlerMayFreeTheWindowWhenItCloses) {
  Popup->OnClosed = [this](TObject*, TPopupCloseReason) {
    // The popup is deleted from within its own event, so the closing code must not touch the
    // window after the call. The form, deleted later, must no longer count it among its
    // components.
    delete Popup;
    Popup = nullptr;
  };
  DropDown();
  SimulateClick(Other, {5, 5});
  EXPECT_EQ(Popup, nullptr);
  // Runs whatever is still queued, which must not reach the freed window.
  QApplication::processEvents();
}

TEST_F(PopupWindowTest, FlipsAboveOnTheTestDesktop) {
  Owner->SetTop(150);
  const TPoint topLeft = Owner->ClientToScreen({0, 0});
  // The work area ends 40 below the owner's top. The owner takes 20 of that, leaving 20 for a
  // popup 60 high, while topLeft.Y is free above.
  Screen->SetMonitorsForTesting({TMonitor{0, {0, 0, 800, topLeft.Y + 40}, {0, 0, 800, topLeft.Y + 40}, true}});
  DropDown();
  Screen->SetMonitorsForTesting({});
  EXPECT_EQ(Popup->Side(), psAbove);
  // Flipped, the popup rests its bottom edge on the owner's top edge.
  EXPECT_EQ(Popup->Top() + Popup->Height(), topLeft.Y);
}
