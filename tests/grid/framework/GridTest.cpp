/*
 * Checks the grid from the outside: its defaults, which tab is active and which view is focused,
 * the order of levels, the limits on level settings, where tab styles come from, and loading. The
 * GridTabs fixture takes the two-tab probe grid and lets the tab and focus handlers append to one
 * Events list, so a test can compare the order of events and not just their presence. The
 * remaining tests build a grid of their own and free it at their end, directly or through the
 * component that owns it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"
#include "tests/grid/framework/ProbeView.h"

TEST(Grid, CreationDefaults) {
  TmzGrid* grid = TComponent::Create<TmzGrid>(nullptr);
  EXPECT_EQ(grid->Width(), 250);
  EXPECT_EQ(grid->Height(), 200);
  EXPECT_TRUE(grid->TabStop());
  EXPECT_TRUE(grid->DragOpening());
  EXPECT_EQ(grid->DragOpeningWaitTime(), 800);
  EXPECT_EQ(grid->RootLevelOptions().DetailFrameWidth(), 0);
  EXPECT_EQ(grid->RootLevelOptions().DetailTabsPosition(), dtpNone);
  EXPECT_EQ(grid->ActiveLevel(), nullptr);
  // A negative wait is neither refused nor kept: -5 is stored as 0.
  grid->SetDragOpeningWaitTime(-5);
  EXPECT_EQ(grid->DragOpeningWaitTime(), 0);
  delete grid;
}

// --- Tabs, events and focus ----------------------------------------------------------------------

class GridTabs : public TProbeGridTest {
protected:
  // The handlers are set after the base SetUp has added both levels, so making Level1 active
  // leaves no entry in Events. The base's layout handler stays in place and writes to Log, a
  // separate list.
  void SetUp() override {
    TProbeGridTest::SetUp();
    // Reading FocusedView inside the handler records the state at the moment of the event. That is
    // how a test can tell that the tab event comes before the focus moves.
    Grid->OnActiveTabChanged = [this](TObject*, TmzGridLevel* ALevel) {
      Events.push_back("tab " + Name(ALevel->GridView()) + " while focused " + Name(Grid->FocusedView()));
    };
    Grid->OnFocusedViewChanged = [this](TObject*, TmzCustomGridView* APrev, TmzCustomGridView* ANew) {
      Events.push_back("focus " + Name(APrev) + " -> " + Name(ANew));
    };
  }
  std::vector<std::string> Events;
};

TEST_F(GridTabs, FirstTabIsActiveAndItsViewFocused) {
  EXPECT_EQ(Grid->ActiveLevel(), Level1);
  EXPECT_TRUE(Level1->Active());
  EXPECT_EQ(Grid->FocusedView(), View1);
  EXPECT_TRUE(View1->IsShown());
  EXPECT_FALSE(View2->IsShown());
}

TEST_F(GridTabs, TabChangeRaisesBothEventsInOrder) {
  Level2->SetActive(true);
  // When the tab event runs, V1 still has the focus; the focus event follows once it has moved to
  // V2.
  EXPECT_EQ(Events, (std::vector<std::string>{"tab V2 while focused V1", "focus V1 -> V2"}));
  EXPECT_EQ(Grid->FocusedView(), View2);
  Events.clear();
  Level2->SetActive(true);
  EXPECT_TRUE(Events.empty()) << "the active tab again changes nothing";
}

TEST_F(GridTabs, HidingLevelsMovesTheActiveLevel) {
  // Hiding the active level passes the activation to the next visible one, with the same two
  // events as an explicit tab change.
  Level1->SetVisible(false);
  EXPECT_EQ(Grid->ActiveLevel(), Level2);
  EXPECT_EQ(Grid->FocusedView(), View2);
  EXPECT_EQ(Events, (std::vector<std::string>{"tab V2 while focused V1", "focus V1 -> V2"}));

  // With no visible level left there is neither an active level nor a focused view.
  Level2->SetVisible(false);
  EXPECT_EQ(Grid->ActiveLevel(), nullptr);
  EXPECT_EQ(Grid->FocusedView(), nullptr);

  Level1->SetVisible(true);
  EXPECT_EQ(Grid->ActiveLevel(), Level1) << "a level shown in a grid without an active one takes its place";
  EXPECT_EQ(Grid->FocusedView(), View1);
}

TEST_F(GridTabs, InactiveTopLevelIgnoresActivationWhenNested) {
  TmzGridLevel* nested = Level1->Add();
  // Activating a nested level leaves the grid's active level alone. Whether it is shown depends on
  // its parent: it is while Level1 is active and no longer once Level2 takes over.
  nested->SetActive(true);
  EXPECT_EQ(Grid->ActiveLevel(), Level1);
  EXPECT_FALSE(nested->IsTopLevel());
  EXPECT_TRUE(nested->IsShown()) << "shown with its parent";
  Level2->SetActive(true);
  EXPECT_FALSE(nested->IsShown());
}

TEST_F(GridTabs, ViewMovesBetweenLevelsAndTheFocusFollowsTheRules) {
  // A view belongs to one level at a time and a level has one view, so this call changes three
  // things: Level1 loses View1, Level2 gains it, and View2 is left without a level but still in
  // the grid.
  Level2->SetGridView(View1);
  EXPECT_EQ(Level1->GridView(), nullptr);
  EXPECT_EQ(View1->Level(), Level2);
  EXPECT_EQ(View2->Level(), nullptr);
  EXPECT_EQ(View2->Grid(), Grid) << "given back the control it had";
  EXPECT_EQ(Grid->FocusedView(), nullptr) << "the level it left lost its view, so the view gave up the focus";

  Level1->SetGridView(View2);
  EXPECT_EQ(Grid->FocusedView(), View2) << "a first view of a level takes the focus nobody has";
  // Name gives "grid" for a null view, so this entry means the focus went from no view to V2.
  EXPECT_EQ(Events.back(), "focus grid -> V2");
}

TEST_F(GridTabs, NotificationListenersAreAskedByKindUntilOneHandles) {
  // A listener with a fixed answer. All three instances write to the same log by reference, so
  // their entries show in which order they were asked; the value left in AHandled decides whether
  // the asking goes on.
  struct TListener : TmzCustomGridNotification {
    TListener(TmzGridNotificationKinds AKinds, bool AHandles, std::vector<std::string>& ALog, std::string AName)
        : Kinds(AKinds), Handles(AHandles), Log(ALog), Name(std::move(AName)) {}
    TmzGridNotificationKinds NotificationKinds() const override { return Kinds; }
    void Notify(TmzGridNotificationKind AKind, TObject*, bool& AHandled) override {
      Log.push_back(Name + " " + std::to_string(int(AKind)));
      AHandled = Handles;
    }
    TmzGridNotificationKinds Kinds;
    bool Handles;
    std::vector<std::string>& Log;
    std::string Name;
  };
  std::vector<std::string> log;
  TListener popupOnly({gnkContextPopup}, false, log, "popup");
  TListener first({gnkFocusedViewChanged, gnkContextPopup}, true, log, "first");
  TListener second({gnkFocusedViewChanged}, true, log, "second");
  // The listeners are asked in the order they are added here.
  for (TListener* listener : {&popupOnly, &first, &second}) Grid->AddNotificationListener(listener);

  Level2->SetActive(true);
  // The focus change has the number 0. The popup listener did not name that kind and is passed
  // over; "first" handles it, so "second" is not asked although it named the kind.
  EXPECT_EQ(log, (std::vector<std::string>{"first 0"}));
  log.clear();
  EXPECT_TRUE(Grid->SendNotification(gnkContextPopup));
  // The popup listener hears this kind but reports it as not handled, so the request goes on to
  // "first", which ends it.
  EXPECT_EQ(log, (std::vector<std::string>{"popup 3", "first 3"}));
  // The listeners are locals while the grid lives until TearDown, so they must be removed before
  // this test returns. With none left, a notification is answered with false.
  for (TListener* listener : {&popupOnly, &first, &second}) Grid->RemoveNotificationListener(listener);
  EXPECT_FALSE(Grid->SendNotification(gnkContextPopup));
}

// --- Levels --------------------------------------------------------------------------------------

TEST_F(GridTabs, LevelOrderVisibleListAndMoves) {
  TmzGridLevel* third = Grid->Levels().Add();
  Level2->SetVisible(false);
  EXPECT_EQ(Grid->Levels().Count(), 3);
  EXPECT_EQ(Grid->Levels().VisibleCount(), 2);
  // A hidden level keeps its place in the full list but has no visible index. The order is Level1,
  // Level2 (hidden), third, so third is number 2 of all levels and number 1 of the visible ones.
  EXPECT_EQ(third->VisibleIndex(), 1);
  EXPECT_EQ(Level2->VisibleIndex(), -1);
  third->SetIndex(-7);  // clamped to 0
  EXPECT_EQ(Grid->Levels().Items(0), third);
  EXPECT_EQ(Grid->Levels().VisibleItems(0), third);
  // An index past the end is clamped to the last place, which is 2 with three levels.
  third->SetIndex(99);
  EXPECT_EQ(third->Index(), 2);
}

TEST_F(GridTabs, DestroyingTheActiveLevelActivatesTheNextAndFreesItsChildren) {
  TmzGridLevel* nested = Level1->Add();
  // The guard is taken before the delete because the nested pointer may not be used afterwards;
  // the guard can still tell whether the object lives.
  const TDestructionGuard nestedGuard(nested);
  delete Level1;
  EXPECT_FALSE(nestedGuard.Alive());
  EXPECT_EQ(Grid->ActiveLevel(), Level2);
  EXPECT_EQ(Grid->FocusedView(), View2);
  // Deleting a level frees its nested levels but not its view: View1 lives on without a level.
  EXPECT_EQ(View1->Level(), nullptr);
  Level1 = nullptr;
}

TEST(GridLevel, SettingsAndTheirLimits) {
  TmzGrid* grid = TComponent::Create<TmzGrid>(nullptr);
  TmzGridLevel* level = grid->Levels().Add();
  EXPECT_EQ(level->Options().DetailFrameWidth(), 1);
  level->Options().SetDetailFrameWidth(-3);
  EXPECT_EQ(level->Options().DetailFrameWidth(), 0);
  // With no colour set on the level, the getter answers the painter's colour.
  EXPECT_EQ(level->Options().GetDetailFrameColor(), grid->GetLookAndFeelPainter()->GetDetailFrameColor());
  level->SetMaxDetailHeight(-1);
  EXPECT_EQ(level->MaxDetailHeight(), 0);

  // A Max of 0 means no upper limit, so 500 stays 500, while a negative height is still raised to
  // 0. With a Max of 100, 500 is cut to 100 and 60 passes unchanged.
  struct {
    int Max, Height, Clamped;
  } clamps[] = {{0, -4, 0}, {0, 500, 500}, {100, 500, 100}, {100, 60, 60}};
  for (const auto& c : clamps) {
    level->SetMaxDetailHeight(c.Max);
    int height = c.Height;
    level->ClampDetailHeight(height);
    EXPECT_EQ(height, c.Clamped) << c.Max << " " << c.Height;
  }

  // A single & marks the accelerator and is left out of the display text, and && stands for one
  // literal &. With accelerators off, the caption is shown as it was written.
  level->SetCaption("&Persons && Cards");
  EXPECT_EQ(level->DisplayCaption(), "Persons & Cards");
  grid->SetTabAcceleratorsEnabled(false);
  EXPECT_EQ(level->DisplayCaption(), "&Persons && Cards");
  delete grid;
}

TEST(GridLevel, TabStylesComeFromEventsThenSlotThenPainter) {
  TmzGrid* grid = TComponent::Create<TmzGrid>(nullptr);
  TmzGridLevel* tab = grid->Levels().Add();
  TmzGridLevelStyles& styles = grid->RootLevelStyles();
  TmzPaintParams params;
  styles.GetTabParams(tab, params);
  EXPECT_EQ(params.Color, grid->GetLookAndFeelPainter()->GetTabColor());
  EXPECT_EQ(params.Font, &grid->Font());

  TmzStyle* slotStyle = TComponent::Create<TmzStyle>(nullptr);
  slotStyle->SetColor(clYellow);
  TmzStyle* eventStyle = TComponent::Create<TmzStyle>(nullptr);
  eventStyle->SetColor(clAqua);
  TmzStyle* ownStyle = TComponent::Create<TmzStyle>(nullptr);
  ownStyle->SetColor(clLime);
  styles.SetTab(slotStyle);
  // The params are cleared before each further call, so a colour left from the step before cannot
  // pass for the new answer.
  params = {};
  styles.GetTabParams(tab, params);
  EXPECT_EQ(params.Color, clYellow);

  // The grid-wide event gets the style by reference and replaces the one from the slot, so yellow
  // gives way to aqua.
  styles.OnGetTabStyle = [&](TObject*, TmzGridLevel*, TmzCustomStyle*& AStyle) { AStyle = eventStyle; };
  params = {};
  styles.GetTabParams(tab, params);
  EXPECT_EQ(params.Color, clAqua);

  tab->Styles().OnGetOwnTabStyle = [&](TObject*, TmzCustomGridRecord*, TmzCustomStyle*& AStyle) {
    AStyle = ownStyle;
  };
  params = {};
  styles.GetTabParams(tab, params);
  EXPECT_EQ(params.Color, clLime) << "the tab's own event has the last word";

  // The grid goes first, while the styles that its slot and handlers refer to still exist. The
  // styles were created without an owner, so the test frees them itself.
  delete grid;
  delete slotStyle;
  delete eventStyle;
  delete ownStyle;
}

TEST(Grid, LoadingActivatesTheFirstTabSilentlyAndLaysOutWhenDone) {
  TComponent* root = TComponent::Create<TComponent>(nullptr);
  // Loading begins on the root before the grid is created under it, so the grid and its view count
  // as loading until the root's EndLoading.
  root->BeginLoading();
  TmzGrid* grid = TComponent::Create<TmzGrid>(root);
  std::vector<std::string> events;
  grid->OnActiveTabChanged = [&](TObject*, TmzGridLevel*) { events.push_back("tab"); };
  // A null view in this event means a layout of the whole grid.
  grid->OnLayoutChanged = [&](TObject*, TmzCustomGridView* AView) {
    events.push_back(AView ? "layout view" : "layout grid");
  };
  TProbeView* view = grid->CreateView<TProbeView>();
  TmzGridLevel* level = grid->Levels().Add();
  level->SetGridView(view);
  EXPECT_EQ(grid->ActiveLevel(), level);
  EXPECT_EQ(view->ProbeViewInfo()->CalculateCount, 0) << "nothing is laid out while loading";
  root->EndLoading();
  // Asserted, because front() of an empty vector is undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "layout grid");
  EXPECT_EQ(std::count(events.begin(), events.end(), "tab"), 0);
  EXPECT_GT(view->ProbeViewInfo()->CalculateCount, 0);
  delete root;
}
