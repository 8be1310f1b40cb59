/*
 * Checks the row of tabs: its place above the view, presses, accelerators, opening a tab by
 * waiting over it during a drag, painting, and what a screen reader is told. GridTabInput calls
 * the grid and its controller directly, with points worked out from the laid-out tabs, and runs
 * the drag timer's handler by hand instead of waiting. GridTabsOnForm needs a real form with a
 * focused edit, because there the path of the key from the form to the grid is what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridAccessibility.h"
#include "grid/framework/mzGridControlHandlers.h"
#include "grid/framework/mzGridDetailsSite.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Timer.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/grid/framework/ProbeView.h"

namespace {

// The probe grid (two levels with a view each) with tabs on top, laid out; events and layouts are
// logged.
class GridTabInput : public TProbeGridTest {
protected:
  // Replaces no handler of the base class: tab events join the layout entries in Log, so one list
  // shows both. Log is cleared last to drop whatever setting the captions and the tab position
  // added.
  void SetUp() override {
    TProbeGridTest::SetUp();
    Level1->SetCaption("&Orders");
    Level2->SetCaption("&Customers");
    Grid->RootLevelOptions().SetDetailTabsPosition(dtpTop);
    Grid->OnActiveTabChanged = [this](TObject*, TmzGridLevel* ALevel) {
      Log.push_back("tab " + Name(ALevel->GridView()));
    };
    Log.clear();
  }
  TmzGridTopDetailsSiteViewInfo* Site() const { return Grid->ViewInfo().DetailsSite(); }
  // A point inside tab AIndex (grid coordinates).
  TPoint InTab(int AIndex) const {
    const TRect r = Site()->TabsViewInfo()->Items(AIndex)->Bounds();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Five pixels in from the bottom left corner keeps the point clear of the probe cells, which lie
  // in a row 10 pixels high at the top.
  TPoint InView() const {
    const TRect r = Site()->ClientBounds();
    return {r.Left + 5, r.Bottom - 5};
  }
  // The answer in accept is dropped; the tests look at the wait that the call starts or ends.
  void DragOver(TPoint P, TDragState AState = dsDragMove) {
    bool accept = false;
    Grid->DragOver(nullptr, P.X, P.Y, AState, accept);
  }
  // Runs the handler at once, whether or not the timer is enabled, so a test must check Enabled
  // itself.
  void FireDragOpenTimer() {
    TTimer* timer = Grid->Controller().DragOpenTimer();
    CallEvent(timer->OnTimer, timer);
  }
  TTimer& Timer() const { return *Grid->Controller().DragOpenTimer(); }
  // Null means that no wait is on, or that the wait is not for a tab.
  TmzGridLevel* WaitingFor() const {
    auto* info = dynamic_cast<TmzGridDragOpenInfoTab*>(Grid->Controller().DragOpenInfo());
    return info ? info->Level() : nullptr;
  }
};

}  // namespace

TEST_F(GridTabInput, ActiveViewSitsBelowTheTabRow) {
  ASSERT_NE(Site(), nullptr);
  ASSERT_NE(Site()->TabsViewInfo(), nullptr);
  // The row takes its height off the top of the grid's client area, and the site of the active
  // view fills what is left.
  EXPECT_EQ(Site()->ClientBounds().Top, Grid->GetClientBounds().Top + Site()->TabsViewInfo()->Height());
  EXPECT_EQ(View1->Site()->BoundsRect(), Site()->ClientBounds());
  // Over the view the view answers; over a tab the tab.
  EXPECT_EQ(Grid->ViewInfo().GetHitTest(InView())->HitTestCode(), 0);
  EXPECT_EQ(Grid->ViewInfo().GetHitTest(InTab(1))->HitTestCode(), 50);
}

TEST_F(GridTabInput, PressOnATabActivatesItsLevelAndOnTheActiveOneNothing) {
  Grid->Controller().MouseDown(mbLeft, {ssLeft}, InTab(0).X, InTab(0).Y);
  EXPECT_EQ(Log, std::vector<std::string>{}) << "the active tab: no event, no layout";
  EXPECT_EQ(Grid->ActiveLevel(), Level1);

  Grid->Controller().MouseDown(mbRight, {ssRight}, InTab(1).X, InTab(1).Y);  // any button
  EXPECT_EQ(Grid->ActiveLevel(), Level2);
  // Searched for rather than compared with the whole list, because the layout that follows a tab
  // change is logged as well.
  EXPECT_NE(std::find(Log.begin(), Log.end(), "tab V2"), Log.end());
  EXPECT_EQ(View2->Site()->BoundsRect(), Site()->ClientBounds());
}

TEST_F(GridTabInput, AcceleratorsOpenTabs) {
  // The marked letter matches in either case: c finds the C of "&Customers" and O that of
  // "&Orders". A letter that no caption marks returns false and changes nothing.
  EXPECT_TRUE(Grid->Controller().DialogChar(u'c'));
  EXPECT_EQ(Grid->ActiveLevel(), Level2);
  EXPECT_FALSE(Grid->Controller().DialogChar(u'x'));
  EXPECT_TRUE(Grid->Controller().DialogChar(u'O'));
  EXPECT_EQ(Grid->ActiveLevel(), Level1);
}

// Alt+letter typed on the form reaches the grid even while an edit that wants characters has the focus.
class GridTabsOnForm : public TProbeGridOnFormTest {
protected:
  void SetUp() override {
    TProbeGridOnFormTest::SetUp();
    // The grid ends at 250, which leaves room for the edit at 260 on the 300 pixel high form.
    Grid->SetBounds(0, 0, 400, 250);
    Level1->SetCaption("&Orders");
    Level2->SetCaption("&Customers");
    Grid->RootLevelOptions().SetDetailTabsPosition(dtpTop);
    Edit = TComponent::Create<TEdit>(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(0, 260, 100, 24);
    Form->Show();
    // Comes after Show, since a control can take the focus once its form is visible.
    Edit->SetFocus();
  }
  TEdit* Edit = nullptr;
};

TEST_F(GridTabsOnForm, AltLetterActivatesTheTabWithThatHotkey) {
  SimulateKeyStroke(Form, 'C', {ssAlt});
  EXPECT_EQ(Grid->ActiveLevel(), Level2);
  SimulateKeyStroke(Form, 'O', {ssAlt});
  EXPECT_EQ(Grid->ActiveLevel(), Level1);
  SimulateKeyStroke(Form, 'C');  // no Alt: the edit's character
  EXPECT_EQ(Grid->ActiveLevel(), Level1);
  EXPECT_EQ(Edit->Text(), u"c");

  Grid->SetTabAcceleratorsEnabled(false);
  // Level1 is active here, so a hotkey that still worked would show as a change to Level2.
  SimulateKeyStroke(Form, 'C', {ssAlt});
  EXPECT_EQ(Grid->ActiveLevel(), Level1);
}

TEST_F(GridTabInput, DragWaitingOverATabOpensIt) {
  DragOver(InTab(1));
  EXPECT_TRUE(Timer().Enabled());
  EXPECT_EQ(Timer().Interval(), 800);
  EXPECT_EQ(WaitingFor(), Level2);
  // Kept to tell a continued wait from a new one: moving within the tab must leave the same object
  // in place, or a moving pointer would never see its wait end.
  const TmzCustomGridDragOpenInfo* armed = Grid->Controller().DragOpenInfo();

  DragOver({InTab(1).X + 1, InTab(1).Y});  // the same tab keeps its wait
  EXPECT_EQ(Grid->Controller().DragOpenInfo(), armed);
  EXPECT_EQ(Grid->ActiveLevel(), Level1);

  // The wait ends as it fires: the tab opens, the timer stops and the drag-open info is gone, so
  // the tab is not opened again on a later tick.
  FireDragOpenTimer();
  EXPECT_EQ(Grid->ActiveLevel(), Level2);
  EXPECT_FALSE(Timer().Enabled());
  EXPECT_EQ(WaitingFor(), nullptr);
}

TEST_F(GridTabInput, DragWaitIsMovedOrCancelled) {
  struct Case {
    const char* Name;
    std::function<void()> Then;
    // The level waited for after the step. Null means the wait is cancelled, and the timer must
    // then be off too.
    TmzGridLevel* Waiting;
  };
  // The first row waits for Level1 although that level is already active, so the active tab gets a
  // wait like the other one.
  const Case cases[] = {
      {"another tab restarts it", [&] { DragOver(InTab(0)); }, Level1},
      {"the view cancels it", [&] { DragOver(InView()); }, nullptr},
      {"leaving the grid cancels it", [&] { DragOver(InTab(1), dsDragLeave); }, nullptr},
      {"a drop cancels it", [&] { Grid->DragDrop(nullptr, InTab(1).X, InTab(1).Y); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DragOver(InTab(1));
    ASSERT_EQ(WaitingFor(), Level2);
    c.Then();
    EXPECT_EQ(WaitingFor(), c.Waiting);
    EXPECT_EQ(Timer().Enabled(), c.Waiting != nullptr);
    // The first case leaves a wait running; cancelling it lets the next case start from none.
    Grid->Controller().CancelDragOpen();
  }
  // With drag opening switched off, the same move over a tab starts no wait.
  Grid->SetDragOpening(false);
  DragOver(InTab(1));
  EXPECT_EQ(WaitingFor(), nullptr);
  EXPECT_FALSE(Timer().Enabled());
}

// Two tabs painted in two look-and-feel kinds. With MZ_DUMP_PNG_DIR set, each grid is also saved
// whole as <dir>/GridTabs.<kind>.png.
TEST_F(GridTabInput, PaintsTheTabRow) {
  for (const TmzLookAndFeelKind kind : {lfStandard, lfUltraFlat}) {
    SCOPED_TRACE(kind);
    Grid->LookAndFeel().SetNativeStyle(false);
    Grid->LookAndFeel().SetKind(kind);
    // Laid out by hand after the change of look, so the tab bounds read below are those of the
    // look being painted.
    Grid->ViewInfo().Calculate();
    TPaintSurface s(Grid->Width(), Grid->Height());
    Grid->Painter().Paint(s.Canvas);
    // Without the variable no image is written and the checks below run all the same.
    if (const char* dir = std::getenv("MZ_DUMP_PNG_DIR"))
      SaveControlImage(*Grid, std::string(dir) + "/GridTabs." + std::to_string(kind) + ".png");

    TmzCustomGridDetailsSiteTabsViewInfo& row = *Site()->TabsViewInfo();
    TmzLookAndFeelPainterClass painter = Grid->GetLookAndFeelPainter();
    // Background of the row beyond the tabs, above the strip.
    const TRect last = row.Items(1)->Bounds();
    EXPECT_EQ(s.At(last.Right + 10, row.Bounds().Top + 3), ColorToRGB(painter->GetTabsBackgroundColor()));
    // Each tab drew a caption: ink of the text colour inside its text area.
    for (int i = 0; i < 2; ++i)
      EXPECT_GT(s.CountColor(ColorToRGB(painter->GetTabTextColor()), row.Items(i)->TextAreaBounds()), 0) << i;
    // Nothing of the tabs below the row.
    EXPECT_EQ(s.InkBox(ColorToRGB(Grid->Color()), Site()->ClientBounds()), TRect{});
  }
}

TEST_F(GridTabInput, ScreenReaderSeesThePageTabsNamedByLevelTheActiveSelected) {
  TmzGridAccessibility access(*Grid);
  ASSERT_EQ(access.AccessibleChildCount(0), 1);
  // Id 0 is the grid itself. Its one child is the tab list, and the tabs are the children of that
  // list.
  const TAccessibleId list = access.AccessibleChild(0, 0);
  EXPECT_EQ(access.AccessibleInfo(list).Role, arPageTabList);
  ASSERT_EQ(access.AccessibleChildCount(list), 2);
  const TAccessibleId first = access.AccessibleChild(list, 0), second = access.AccessibleChild(list, 1);
  // Both infos are copies taken now. Their states do not follow a later change, which is why the
  // test asks again after the action.
  const TAccessibleInfo tab1 = access.AccessibleInfo(first), tab2 = access.AccessibleInfo(second);
  EXPECT_EQ(tab1.Role, arPageTab);
  EXPECT_EQ(tab1.Name, "Orders");  // the accelerator mark is not read out
  EXPECT_EQ(tab2.Name, "Customers");
  EXPECT_TRUE(tab1.States.Contains(asSelected));
  EXPECT_FALSE(tab2.States.Contains(asSelected));
  EXPECT_EQ(tab2.Bounds, Site()->TabsViewInfo()->Items(1)->Bounds());
  EXPECT_EQ(access.AccessibleParent(second), list);
  // The reader's press selects the tab; a tab that went away no longer exists.
  EXPECT_TRUE(access.AccessibleDoDefaultAction(second));
  EXPECT_EQ(Grid->ActiveLevel(), Level2);
  EXPECT_TRUE(access.AccessibleInfo(second).States.Contains(asSelected));
  // The id kept from before is looked up again at each call, so once its tab is hidden it is
  // reported as missing and pressing it returns false.
  Level2->SetVisible(false);
  EXPECT_FALSE(access.AccessibleExists(second));
  EXPECT_FALSE(access.AccessibleDoDefaultAction(second));
}
