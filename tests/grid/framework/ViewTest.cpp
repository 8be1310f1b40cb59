/*
 * Checks the rules a view follows inside a grid: when it lays itself out, how changes are queued
 * under a lock, in which order its parts are made, and how it paints and takes focus and mouse
 * input. Many tests read their result from Log, which the fixture's layout handler fills, or from
 * the count of queued changes while a lock holds them back. The last group deletes the grid, a
 * view or a level from inside an event handler or while it is in use, and checks that the call
 * under way still ends in a consistent state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/mzDataController.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridController.h"
#include "grid/framework/mzGridHitTests.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridOptions.h"
#include "grid/framework/mzGridSite.h"
#include "platform/base/Exception.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "styles/mzStyle.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/grid/framework/ProbeView.h"

namespace {
// Counts its runs and its release.
struct TCountingChange : TmzCustomGridChange {
  // The counters are held by reference because PostChange takes the change over and may free it
  // before returning; a test reads them afterwards without touching the change.
  TCountingChange(int& ARuns, int& AFreed) : Runs(ARuns), Freed(AFreed) {}
  ~TCountingChange() override { ++Freed; }
  void Execute() override {
    ++Runs;
    // Passes on whether the change had a grid when it ran, which can't be asked once the change is
    // freed.
    if (OnRun) OnRun(Grid() != nullptr);
  }
  int& Runs;
  int& Freed;
  std::function<void(bool AWithGrid)> OnRun;
};
// Logs the order in which its parts are made.
struct TLoggingView : TProbeView {
  using TProbeView::TProbeView;
  // Filled by the time Create returns. The overrides can be reached only after the base
  // constructors are done, since a virtual call from one of those would not get here and this
  // vector would not exist yet.
  std::vector<std::string> Made;
  std::unique_ptr<TmzCustomGridController> CreateController() override {
    Made.push_back("controller");
    return TProbeView::CreateController();
  }
  std::unique_ptr<TmzCustomDataController> CreateDataController() override {
    Made.push_back("data");
    return TProbeView::CreateDataController();
  }
  std::unique_ptr<TmzCustomGridPainter> CreatePainter() override {
    Made.push_back("painter");
    return TProbeView::CreatePainter();
  }
  std::unique_ptr<TmzCustomGridViewData> CreateViewData() override {
    Made.push_back("viewdata");
    return TProbeView::CreateViewData();
  }
  std::unique_ptr<TmzCustomGridViewInfo> CreateViewInfo() override {
    Made.push_back("viewinfo");
    return TProbeView::CreateViewInfo();
  }
  std::unique_ptr<TmzCustomGridBackgroundBitmaps> CreateBackgroundBitmaps() override {
    Made.push_back("bitmaps");
    return TProbeView::CreateBackgroundBitmaps();
  }
  std::unique_ptr<TmzCustomGridOptionsBehavior> CreateOptionsBehavior() override {
    Made.push_back("behavior");
    return TProbeView::CreateOptionsBehavior();
  }
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsData() override {
    Made.push_back("optdata");
    return TProbeView::CreateOptionsData();
  }
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsSelection() override {
    Made.push_back("selection");
    return TProbeView::CreateOptionsSelection();
  }
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsView() override {
    Made.push_back("optview");
    return TProbeView::CreateOptionsView();
  }
  std::unique_ptr<TmzCustomGridStyles> CreateStyles() override {
    Made.push_back("styles");
    return TProbeView::CreateStyles();
  }
};
}  // namespace

class ViewFramework : public TProbeGridTest {};

// --- Recalculation -------------------------------------------------------------------------------

TEST_F(ViewFramework, RecalculateDoesNotNest) {
  TProbeViewInfo* info = View1->ProbeViewInfo();
  // Building the grid may already have run layouts, so the count is compared with this start value
  // and not with zero.
  const int before = info->CalculateCount;
  // Asks for a smaller layout from inside the running one. It must be ignored: the count rises by
  // one, not two, and the bounds stay at 60 x 30 instead of 10 x 10.
  info->OnCalculate = [&] { info->Recalculate(Rect(0, 0, 10, 10)); };
  info->Recalculate(Rect(0, 0, 60, 30));
  EXPECT_EQ(info->CalculateCount, before + 1);
  EXPECT_EQ(info->Bounds(), Rect(0, 0, 60, 30));
  EXPECT_EQ(info->ClientBounds(), Rect(0, 0, 60, 30));
  // The last of the two cells starts after one cell width of 20 and ends at 40.
  EXPECT_EQ(info->Cells.back()->Bounds(), Rect(20, 0, 40, 10));
}

TEST_F(ViewFramework, FailedLayoutStillEndsCalculatingAndPlacesTheSite) {
  TProbeViewInfo* info = View1->ProbeViewInfo();
  // Taking the site off the grid first makes its return visible: if the layout placed nothing
  // after the exception, the parent would still be null.
  View1->Site()->SetParent(nullptr);
  info->OnCalculate = [] { throw Exception("layout failed"); };
  EXPECT_THROW(info->Recalculate(Rect(0, 0, 60, 30)), Exception);
  // The exception reaches the caller, yet the view info must not stay in its calculating state.
  EXPECT_FALSE(info->IsCalculating());
  EXPECT_EQ(View1->Site()->Parent(), Grid) << "a shown view's site joins the grid";
}

TEST_F(ViewFramework, ChangesPostedWhileRecalculatingAreDropped) {
  int runs = 0, freed = 0;
  bool posted = true;
  View1->ProbeViewInfo()->OnCalculate = [&] {
    posted = View1->PostChange(MakeObject<TCountingChange>(runs, freed));
  };
  View1->ProbeViewInfo()->Recalculate(Rect(0, 0, 60, 30));
  // A refused change is still used up: PostChange returns false, nothing ran, and the object was
  // freed once.
  EXPECT_FALSE(posted);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(freed, 1);
}

// --- Posting changes -----------------------------------------------------------------------------

TEST_F(ViewFramework, InvalidatePostsARepaintButAnEmptyRectangleNothing) {
  // The lock holds the changes in the queue, where they can be counted before they run.
  UpdateLocked(*Grid, [&] {
    // Left and right are both 5, so the rectangle has no width and nothing is posted.
    View1->InvalidateRect(Rect(5, 5, 5, 20));
    EXPECT_EQ(Grid->QueuedChangeCount(), 0);
    View1->InvalidateRect(Rect(5, 5, 15, 20));
    View1->Invalidate();
    // The two repaints are queued separately; the one for the whole view does not swallow the one
    // for the rectangle.
    EXPECT_EQ(Grid->QueuedChangeCount(), 2);
  });
}

TEST(View, WithoutAControlRunsChangesAtOnce) {
  TProbeView* view = TComponent::Create<TProbeView>(nullptr);
  int runs = 0, freed = 0;
  auto change = MakeObject<TCountingChange>(runs, freed);
  bool ranWithGrid = true;
  // Set before the change is moved into PostChange, after which the local pointer is empty.
  change->OnRun = [&](bool AWithGrid) { ranWithGrid = AWithGrid; };
  EXPECT_TRUE(view->PostChange(std::move(change)));
  // With no grid to queue it, the change has run and been freed by the time PostChange returns,
  // and it saw no grid.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(freed, 1);
  EXPECT_FALSE(ranWithGrid);
  delete view;
}

TEST_F(ViewFramework, ViewLockHoldsTheGridLockAndCancelDropsTheQueue) {
  View1->BeginUpdate();
  // Locking the view locks the grid, whose count goes from 0 to 1.
  EXPECT_EQ(Grid->LockCount(), 1);
  EXPECT_TRUE(View1->IsUpdateLocked());
  View1->LayoutChanged();
  // Ends the lock without running what was queued, so the layout asked for above is never logged.
  View1->CancelUpdate();
  EXPECT_EQ(Grid->LockCount(), 0);
  EXPECT_FALSE(View1->IsUpdateLocked());
  EXPECT_TRUE(Log.empty());

  // The same request under a lock that ends normally does run, once, when the lock is released.
  UpdateLocked(*View1, [&] { View1->LayoutChanged(); });
  EXPECT_EQ(Log, (std::vector<std::string>{"layout V1"}));
}

TEST_F(ViewFramework, ViewLeavingTheGridTakesItsQueuedChangesAlong) {
  UpdateLocked(*Grid, [&] {
    View2->Invalidate();
    View1->Invalidate();
    EXPECT_EQ(Grid->QueuedChangeCount(), 2);
    // Freeing the view takes its repaint out of the queue, from 2 down to 1. A change left behind
    // would run on a freed view when the lock ends.
    delete View2;
    View2 = nullptr;
    EXPECT_EQ(Grid->QueuedChangeCount(), 1);
  });
}

TEST_F(ViewFramework, StyleChangeRelayoutsTheGrid) {
  TmzStyle* style = TComponent::Create<TmzStyle>(nullptr);
  View1->Styles()->SetSlotStyle(TmzCustomGridViewStyles::vsBackground, style);
  // Drops what filling the slot may have logged, so the entry checked below comes from the change
  // of colour alone.
  Log.clear();
  style->SetColor(clYellow);
  EXPECT_EQ(Log, (std::vector<std::string>{"layout grid"}));
  // The slot is emptied before the style is freed, so the view is left with no pointer to it.
  View1->Styles()->SetSlotStyle(TmzCustomGridViewStyles::vsBackground, nullptr);
  delete style;
}

TEST_F(ViewFramework, DataControllerDataChangeReachesTheView) {
  View1->DataController()->SetRecordCount(3);
  // Asserted, because back() of an empty vector is undefined.
  ASSERT_FALSE(View1->Log.empty());
  EXPECT_EQ(View1->Log.back(), "data");
}

// --- Parts and hit tests -------------------------------------------------------------------------

TEST(View, PartsAreCreatedOptionsFirstInTheirOrder) {
  // Bitmaps, options and styles come first, so they exist when the controller, data controller,
  // painter, view data and view info are made.
  TLoggingView* view = TComponent::Create<TLoggingView>(nullptr);
  EXPECT_EQ(view->Made,
            (std::vector<std::string>{"bitmaps", "behavior", "optdata", "selection", "optview", "styles",
                                      "controller", "data", "painter", "viewdata", "viewinfo"}));
  EXPECT_EQ(view->OptionsList().size(), 5u);
  EXPECT_EQ(view->RecordSizeCache(), nullptr);
  EXPECT_NE(view->Site(), nullptr);
  delete view;
}

TEST_F(ViewFramework, HitTestAnswersTheCellElseTheViewNoneHitTest) {
  View1->ProbeViewInfo()->Recalculate(Rect(0, 0, 100, 50));
  // Cells are 20 wide, so x = 27 falls in the second one, which covers 20 to 39.
  TmzCustomGridHitTest* hitTest = View1->ViewInfo()->GetHitTest({27, 3});
  EXPECT_EQ(hitTest->HitTestCode(), 106);
  EXPECT_EQ(hitTest->ViewInfo(), View1->ProbeViewInfo()->Cells[1].get());

  // Beyond the cells, which end at x = 40 and y = 10, but still inside the view.
  hitTest = View1->ViewInfo()->GetHitTest({70, 30});
  // The type is checked because the code 0 alone can't tell this hit test from TmzGridNoneHitTest,
  // which has the same code.
  auto* none = dynamic_cast<TmzGridViewNoneHitTest*>(hitTest);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->HitTestCode(), 0);
  EXPECT_EQ(none->GridView(), View1);
  EXPECT_EQ(none->ViewInfo(), nullptr);
  EXPECT_EQ(none->Pos(), (TPoint{70, 30}));
}

// --- Painting ------------------------------------------------------------------------------------

TEST_F(ViewFramework, BackgroundBitmapReplacesTheBackgroundColour) {
  View1->ProbeViewInfo()->Recalculate(Rect(0, 0, 60, 30));
  TmzStyle* style = TComponent::Create<TmzStyle>(nullptr);
  style->SetColor(clLime);
  View1->Styles()->SetSlotStyle(TmzCustomGridViewStyles::vsBackground, style);
  {
    TPaintSurface surface(60, 30);
    View1->Painter()->Paint(surface.Canvas);
    EXPECT_EQ(surface.At(5, 5), clRed) << "cells";
    // The surface has 1800 pixels and the two cells cover 400, so 1400 must be lime. The exact
    // count shows both that the background leaves no gap and that it does not run over the cells.
    EXPECT_EQ(surface.CountColor(clLime, Rect(0, 0, 60, 30)), 60 * 30 - 2 * 20 * 10);
  }
  TBitmap tile(2, 2);
  // The tile is one solid colour, so the count below does not depend on where the tiling starts.
  TmzCanvas tileCanvas(&tile.Canvas());
  tileCanvas.SetBrushColor(clBlue);
  tileCanvas.FillRect(Rect(0, 0, 2, 2));
  View1->BackgroundBitmaps()->SetBackground(tile);
  {
    TPaintSurface surface(60, 30);
    View1->Painter()->Paint(surface.Canvas);
    // The style with its lime colour is still in the slot, but nothing of it shows once a bitmap
    // is set.
    EXPECT_EQ(surface.CountColor(clLime, Rect(0, 0, 60, 30)), 0);
    EXPECT_EQ(surface.CountColor(clBlue, Rect(0, 0, 60, 30)), 60 * 30 - 2 * 20 * 10);
    EXPECT_EQ(surface.At(25, 5), clRed);
  }
  View1->Styles()->SetSlotStyle(TmzCustomGridViewStyles::vsBackground, nullptr);
  delete style;
}

TEST_F(ViewFramework, FocusRectWithoutFocusInvertsTheEdgesOnly) {
  // Paints a focus rectangle and nothing else. The area is first excluded from the background,
  // which would otherwise cover the white that the test puts there.
  struct TFramePainter : TProbePainter {
    using TProbePainter::TProbePainter;
    void PaintContent() override {
      ExcludeFromBackground(Rect(2, 2, 12, 8));
      PaintFocusRect(Rect(2, 2, 12, 8), false);
    }
  };
  // Used directly in place of the view's own painter, which stays as it is.
  TFramePainter painter(View1);
  View1->ProbeViewInfo()->Recalculate(Rect(0, 0, 20, 10));
  TPaintSurface surface(20, 10);
  surface.Canvas.SetBrushColor(clWhite);
  // Filled with white beforehand, so that an inverted pixel comes out black.
  surface.Canvas.FillRect(Rect(0, 0, 20, 10));
  painter.Paint(surface.Canvas);
  // Each edge pixel is inverted once (the corners too); the inside keeps its white.
  EXPECT_EQ(surface.CountColor(clBlack, Rect(2, 2, 12, 8)), 2 * 10 + 2 * 4);
}

// --- Focus and site visibility -------------------------------------------------------------------

class ViewOnForm : public TProbeGridOnFormTest {
protected:
  // Focus and mouse tests need a window that is really shown, so the form is opened here.
  void SetUp() override {
    TProbeGridOnFormTest::SetUp();
    Form->Show();
    // Makes the form the active window, as the user's first move would.
    SimulateMouseMove(Form, {390, 290});
  }
};

TEST_F(ViewOnForm, HiddenViewKeepsAFocusedSiteParkedOutOfSight) {
  TmzGridSite* site = View1->Site();
  ASSERT_EQ(site->Parent(), Grid);
  site->SetFocus();
  ASSERT_TRUE(site->Focused());
  // Hides View1 while its site has the focus. The site then keeps the grid as its parent and is
  // moved to ParkedLeft instead of being taken out.
  Level2->SetActive(true);
  EXPECT_EQ(site->Parent(), Grid);
  EXPECT_EQ(site->Left(), TmzCustomGridViewInfo::ParkedLeft);
  EXPECT_TRUE(site->IsParked());
  EXPECT_TRUE(View2->Site()->Focused()) << "the new focused view's site took the focus";

  // Without the focus a hidden view's site simply leaves the grid.
  TEdit* other = TComponent::Create<TEdit>(Form);
  other->SetParent(Form);
  other->SetBounds(300, 250, 80, 24);
  other->SetFocus();
  // Makes sure that the second half starts with the focus outside the grid, the condition that
  // decides between parking a site and removing it.
  ASSERT_FALSE(Grid->IsFocused());
  Level1->SetActive(true);
  EXPECT_EQ(View2->Site()->Parent(), nullptr);
  EXPECT_EQ(View1->Site()->Parent(), Grid);
  EXPECT_NE(View1->Site()->Left(), TmzCustomGridViewInfo::ParkedLeft) << "placed again by the layout";
}

TEST_F(ViewOnForm, SiteInputReachesTheCellUnderThePointer) {
  TmzGridSite* site = View1->Site();
  ASSERT_EQ(View1->ProbeViewInfo()->Cells.size(), 2u);
  // A layout clears Cells and makes new ones, so this reference holds only as long as none runs
  // during the test.
  TProbeCell& second = *View1->ProbeViewInfo()->Cells[1];
  const TPoint inSecond{second.Bounds().Left + 3, second.Bounds().Top + 3};
  SimulateClick(site, inSecond);
  EXPECT_EQ(second.Clicks, 1);
  EXPECT_EQ(View1->ProbeViewInfo()->Cells[0]->Clicks, 0);

  // Pressed, dragged off and released elsewhere: the capturing cell hears the release, no click.
  SimulateMouseDown(site, inSecond);
  EXPECT_EQ(second.State(), gcsPressed);
  SimulateMouseMove(site, {100, 100});
  // The point lies far outside the cell, which ends at x = 40; the capture taken by the press
  // keeps it hot there.
  EXPECT_EQ(second.State(), gcsHot) << "hot while it holds the capture";
  SimulateMouseUp(site, {100, 100});
  EXPECT_EQ(second.Clicks, 1);
  EXPECT_EQ(second.State(), gcsNormal);
}

TEST_F(ViewOnForm, PointerShowsTheCursorOfTheHitTestUnderIt) {
  View1->HandCell = 1;
  // The layout is what passes HandCell on to the cells; setting the field alone changes nothing.
  View1->LayoutChanged();
  TmzGridSite* site = View1->Site();
  site->SetCursor(crIBeam);
  ASSERT_TRUE(View1->ProbeViewInfo()->Cells[1]->ShowsHand);
  const auto centre = [&](int ACell) {
    const TRect& r = View1->ProbeViewInfo()->Cells[size_t(ACell)]->Bounds();
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  struct TCase {
    const char* Where;
    TPoint Pos;
    TCursor Cursor;
  };
  // The order of the rows matters. Going from the hand to a plain cell, back, and then off the
  // cells shows that the site's own cursor returns each time.
  const TCase cases[] = {
      {"over the cell whose hit test has a cursor", centre(1), crHandPoint},
      {"over a cell whose hit test has none: the site's own", centre(0), crIBeam},
      {"back over the cursor cell", centre(1), crHandPoint},
      {"over no cell", {150, 150}, crIBeam},
  };
  for (const TCase& c : cases) {
    SimulateMouseMove(site, c.Pos);
    EXPECT_EQ(ControlCursor(site), c.Cursor) << c.Where;
  }
}

// --- Handlers that free what told them -----------------------------------------------------------

TEST_F(ViewFramework, HandlerFreeingTheGridDuringATabChange) {
  // The handler runs in the middle of SetActive, so after it returns neither the grid nor its
  // levels and views may be touched. The cleared pointer turns the delete in TearDown into a
  // no-op.
  Grid->OnActiveTabChanged = [this](TObject*, TmzGridLevel*) {
    delete Grid;
    Grid = nullptr;
  };
  Level2->SetActive(true);
  EXPECT_EQ(Grid, nullptr);
}

TEST_F(ViewFramework, HandlerFreeingThePreviousViewWhenTheFocusMoves) {
  Grid->OnFocusedViewChanged = [this](TObject*, TmzCustomGridView* APrev, TmzCustomGridView*) {
    if (APrev == View1) {
      delete View1;
      View1 = nullptr;
    }
  };
  // The view losing the focus is freed during the change. The change still has to end with View2
  // focused, while Level1 stays in the grid without a view.
  Level2->SetActive(true);
  EXPECT_EQ(View1, nullptr);
  EXPECT_EQ(Level1->GridView(), nullptr);
  EXPECT_EQ(Grid->FocusedView(), View2);
}

TEST_F(ViewFramework, HandlerFreeingAViewWhoseChangeIsStillQueued) {
  // Replaces the fixture's handler, so it has to write the log entry itself.
  Grid->OnLayoutChanged = [this](TObject*, TmzCustomGridView* AView) {
    Log.push_back("layout " + Name(AView));
    if (AView == View1) {
      delete View2;
      View2 = nullptr;
    }
  };
  // Both layouts are queued and run when the lock ends. The first one frees View2, whose own
  // layout must then drop out although the queue is already being worked through.
  UpdateLocked(*Grid, [&] {
    View1->LayoutChanged();
    View2->LayoutChanged();
  });
  EXPECT_EQ(Log, (std::vector<std::string>{"layout V1"}));
  EXPECT_EQ(Grid->ViewCount(), 1);
}

TEST_F(ViewFramework, HandlerFreeingTheLevelBeingActivated) {
  Grid->OnActiveTabChanged = [this](TObject*, TmzGridLevel* ALevel) {
    if (ALevel == Level2) {
      delete Level2;
      Level2 = nullptr;
    }
  };
  Level2->SetActive(true);
  EXPECT_EQ(Level2, nullptr);
  // The level being activated is gone, so the activation falls back to Level1, and the focus is on
  // its view.
  EXPECT_EQ(Grid->ActiveLevel(), Level1);
  EXPECT_EQ(Grid->FocusedView(), View1);
}

TEST_F(ViewFramework, DestroyingTheFocusedViewPassesTheFocusOn) {
  // The active level follows the focus: Level1 still exists but has no view any more, so Level2
  // becomes active together with View2.
  delete View1;
  View1 = nullptr;
  EXPECT_EQ(Grid->FocusedView(), View2);
  EXPECT_EQ(Grid->ActiveLevel(), Level2);
  EXPECT_EQ(Grid->ViewCount(), 1);
}

TEST(View, GridFreesItsViewsSilently) {
  TmzGrid* grid = TComponent::Create<TmzGrid>(nullptr);
  TProbeView* view = grid->CreateView<TProbeView>();
  grid->Levels().Add()->SetGridView(view);
  int events = 0;
  // The handlers are set once the view and its level are in place, so anything counted comes from
  // deleting the grid, which must raise neither event.
  grid->OnFocusedViewChanged = [&](TObject*, TmzCustomGridView*, TmzCustomGridView*) { ++events; };
  grid->OnActiveTabChanged = [&](TObject*, TmzGridLevel*) { ++events; };
  // Shows that the grid freed the view, which can't be asked through the view pointer any more.
  const TDestructionGuard viewGuard(view);
  delete grid;
  EXPECT_FALSE(viewGuard.Alive());
  EXPECT_EQ(events, 0);
}
