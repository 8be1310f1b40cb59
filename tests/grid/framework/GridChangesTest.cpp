/*
 * Tests how a grid collects changes while it is locked, merges them and runs the rest when the
 * last lock ends. Recording changes log their name with the current lock count, so one string
 * shows both that a change ran and under which lock. The tests first merge a bare list, then send
 * such changes through a grid's AddChange and its update calls, and finally check the real change
 * classes and their effect on probe views. Destructors count into a shared integer, which shows
 * that dropped changes are freed and not merely skipped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridChanges.h"
#include "grid/framework/mzGridLevel.h"
#include "platform/base/Exception.h"
#include "platform/base/UpdateLock.h"
#include "tests/grid/framework/ProbeView.h"

namespace {
// A change that logs "<name>@<lock count>" when it runs; it is covered by the changes whose names
// are listed in CoveredBy and the same as a change of the same name.
struct TRecordingChange : TmzCustomGridChange {
  TRecordingChange(std::string AName, std::vector<std::string>& ALog) : Name(std::move(AName)), Log(ALog) {}
  ~TRecordingChange() override {
    // Counts destructions when a test has supplied a counter; that integer must outlive the
    // change.
    if (Freed) ++*Freed;
  }
  void Execute() override {
    // Logged before the throw, so a failing change still leaves its entry.
    Log.push_back(Name + "@" + std::to_string(Grid()->LockCount()));
    if (Throws) throw Exception("change failed");
  }
  bool IsCoveredBy(const TmzCustomGridChange& AChange) const override {
    const auto* other = dynamic_cast<const TRecordingChange*>(&AChange);
    // This is a substring search: "BC" would match both B and C, and an empty CoveredBy matches no
    // named change. It relies on names that are not part of one another, such as single letters.
    return other && CoveredBy.find(other->Name) != std::string::npos;
  }
  bool SameAs(const TmzCustomGridChange& AChange) const override {
    const auto* other = dynamic_cast<const TRecordingChange*>(&AChange);
    return other && other->Name == Name;
  }
  bool MayDropDuplicate() const override { return DropDuplicate; }
  bool CanRunLocked() const override { return RunsLocked; }

  std::string Name;
  // A reference, so the log must outlive the change. In the queue fixture TearDown deletes the
  // grid while the Log member still exists.
  std::vector<std::string>& Log;
  std::string CoveredBy;
  bool DropDuplicate = true;
  // When false, the grid has to release its lock around this change.
  bool RunsLocked = true;
  bool Throws = false;
  int* Freed = nullptr;
};

// A copyable description for the parameter tables. The changes themselves are handed over by
// unique_ptr and used up, so each test makes its own from it.
struct TQueuedChange {
  // Not explicit, so that a table row can write a change as {"A"} or {"A", "B"}.
  TQueuedChange(const char* AName, const char* ACoveredBy = "", bool ADropDuplicate = true)
      : Name(AName), CoveredBy(ACoveredBy), DropDuplicate(ADropDuplicate) {}
  std::string Name;
  std::string CoveredBy;
  bool DropDuplicate;
};

// Sets only what the tables describe; Throws, RunsLocked and Freed keep their defaults until a
// test changes them.
std::unique_ptr<TRecordingChange> MakeRecording(const TQueuedChange& AChange, std::vector<std::string>& ALog) {
  auto change = MakeObject<TRecordingChange>(AChange.Name, ALog);
  change->CoveredBy = AChange.CoveredBy;
  change->DropDuplicate = AChange.DropDuplicate;
  return change;
}

struct TFlushCase {
  const char* Title;
  std::vector<TQueuedChange> Queued;
  std::vector<std::string> Ran;
};

// GoogleTest finds this by argument-dependent lookup and prints the title for a parameter;
// otherwise it would fall back to dumping the object's bytes.
void PrintTo(const TFlushCase& ACase, std::ostream* AStream) { *AStream << ACase.Title; }

// Serves both TEST_P and TEST_F. Only the TEST_P tests have a parameter, so the shared setup must
// not call GetParam.
class GridChangeQueue : public testing::TestWithParam<TFlushCase> {
protected:
  void SetUp() override { Grid = TComponent::Create<TmzGrid>(nullptr); }
  void TearDown() override { delete Grid; }
  std::unique_ptr<TRecordingChange> Make(const TQueuedChange& AChange) { return MakeRecording(AChange, Log); }
  TmzGrid* Grid = nullptr;
  std::vector<std::string> Log;
};
}  // namespace

// --- Merging a queue on its own ------------------------------------------------------------------

struct TMergeCase {
  const char* Title;
  std::vector<TQueuedChange> Queued;
  std::vector<std::string> Kept;
};

void PrintTo(const TMergeCase& ACase, std::ostream* AStream) { *AStream << ACase.Title; }

// Needs no grid, because merging asks the changes about each other without executing them.
class GridChangeMerge : public testing::TestWithParam<TMergeCase> {};

TEST_P(GridChangeMerge, KeepsTheChangesToRunInQueueOrder) {
  std::vector<std::string> log;
  int freed = 0;
  TmzGridChangeList queue;
  for (const TQueuedChange& queued : GetParam().Queued) {
    auto change = MakeRecording(queued, log);
    change->Freed = &freed;
    queue.push_back(std::move(change));
  }
  const TmzGridChangeList kept = MergeGridChanges(std::move(queue));
  std::vector<std::string> names;
  // The cast is sound because this test puts nothing but recording changes into the queue.
  for (const auto& change : kept) names.push_back(static_cast<const TRecordingChange&>(*change).Name);
  EXPECT_EQ(names, GetParam().Kept);
  // The kept changes are still alive here, so the counter holds only the dropped ones: three
  // queued and two kept must give 1.
  EXPECT_EQ(freed, int(GetParam().Queued.size() - GetParam().Kept.size())) << "what is dropped is freed";
  EXPECT_TRUE(log.empty()) << "merging runs nothing";
}

// Cover is not transitive here: in ChainBackThroughTheFront A names only B, and B gives way to C,
// yet both must go. With mutual cover one change has to survive, and it is the later one. The
// titles become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridChangeMerge,
    testing::Values(TMergeCase{"Empty", {}, {}},
                    TMergeCase{"DuplicateKeepsTheFirstPlace", {{"A"}, {"B"}, {"A"}}, {"A", "B"}},
                    TMergeCase{"DuplicatesKeptWhenNotDroppable", {{"A", "", false}, {"A", "", false}}, {"A", "A"}},
                    // Whether a duplicate may go is the later change's to say.
                    TMergeCase{"DroppableDuplicateOfAnUndroppable", {{"A", "", false}, {"A"}}, {"A"}},
                    TMergeCase{"UndroppableDuplicateOfADroppable", {{"A"}, {"A", "", false}}, {"A", "A"}},
                    TMergeCase{"CoveredByALaterOne", {{"A", "B"}, {"B"}}, {"B"}},
                    TMergeCase{"CoveredByAnEarlierOne", {{"B"}, {"A", "B"}}, {"B"}},
                    TMergeCase{"MutualCoverKeepsTheLater", {{"A", "B"}, {"B", "A"}}, {"B"}},
                    TMergeCase{"ChainForward", {{"A", "B"}, {"B", "C"}, {"C"}}, {"C"}},
                    TMergeCase{"ChainBackThroughTheFront", {{"C"}, {"A", "B"}, {"B", "C"}}, {"C"}},
                    TMergeCase{"OthersKeepTheirOrder", {{"A"}, {"B"}, {"C", "A"}, {"D"}}, {"A", "B", "D"}}),
    [](const testing::TestParamInfo<TMergeCase>& AInfo) { return AInfo.param.Title; });

// --- The queue of a grid -------------------------------------------------------------------------

TEST_P(GridChangeQueue, MergesQueuedChangesWhenTheLockEnds) {
  UpdateLocked(*Grid, [&] {
    for (const TQueuedChange& change : GetParam().Queued) Grid->AddChange(Make(change));
    EXPECT_TRUE(Log.empty()) << "queued changes wait for the lock";
  });
  // The log is compared in full, so an extra run, a wrong order or a wrong lock count fails as
  // well.
  EXPECT_EQ(Log, GetParam().Ran);
  EXPECT_EQ(Grid->QueuedChangeCount(), 0);
}

// The number after @ depends on what is left after merging: a single survivor runs at lock count
// 0, while several run under one lock taken for the whole run. Two droppable A's give "A@0", two
// undroppable ones "A@1" twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridChangeQueue,
    testing::Values(TFlushCase{"DuplicateDropped", {{"A"}, {"A"}}, {"A@0"}},
                    TFlushCase{
                        "DuplicateKeptWhenNotDroppable", {{"A", "", false}, {"A", "", false}}, {"A@1", "A@1"}},
                    TFlushCase{"CoveredByLater", {{"A", "B"}, {"B"}}, {"B@0"}},
                    TFlushCase{"CoveredByEarlier", {{"B"}, {"A", "B"}}, {"B@0"}},
                    TFlushCase{"ChainOfCovers", {{"A", "B"}, {"B", "C"}, {"C"}}, {"C@0"}},
                    TFlushCase{"OthersKeepTheirOrder", {{"A"}, {"B"}, {"C", "A"}}, {"A@1", "B@1"}}),
    [](const testing::TestParamInfo<TFlushCase>& AInfo) { return AInfo.param.Title; });

TEST_F(GridChangeQueue, UnlockedChangeRunsAtOnce) {
  // With no lock held the change skips the queue and runs inside AddChange, hence the count 0.
  Grid->AddChange(Make({"A"}));
  EXPECT_EQ(Log, (std::vector<std::string>{"A@0"}));
  // Unbalanced ends do nothing.
  Grid->EndUpdate();
  Grid->CancelUpdate();
  EXPECT_EQ(Grid->LockCount(), 0);
}

TEST_F(GridChangeQueue, ChangeThatCannotRunLockedRunsWithTheLockReleased) {
  auto unlocked = Make({"U"});
  // Set before the change is handed over, since moving it into AddChange leaves this pointer
  // empty.
  unlocked->RunsLocked = false;
  UpdateLocked(*Grid, [&] {
    Grid->AddChange(Make({"A"}));
    Grid->AddChange(std::move(unlocked));
    Grid->AddChange(Make({"B"}));
  });
  // The lock is dropped for U alone and taken again for B, and U keeps its place between the two.
  EXPECT_EQ(Log, (std::vector<std::string>{"A@1", "U@0", "B@1"}));
  EXPECT_EQ(Grid->LockCount(), 0);
}

TEST_F(GridChangeQueue, CancelUpdateToZeroFreesQueuedChangesWithoutRunning) {
  int freed = 0;
  Grid->BeginUpdate();
  Grid->BeginUpdate();
  auto change = Make({"A"});
  change->Freed = &freed;
  Grid->AddChange(std::move(change));
  // Lowers the count from 2 to 1, and the queue is left alone until it reaches 0.
  Grid->CancelUpdate();
  EXPECT_EQ(Grid->QueuedChangeCount(), 1) << "still locked once";
  Grid->CancelUpdate();
  EXPECT_EQ(freed, 1);
  EXPECT_TRUE(Log.empty());
  // A fresh lock and unlock would run anything left in the queue, so the log staying empty shows
  // that the cancel really emptied it.
  Grid->BeginUpdate();
  Grid->EndUpdate();
  EXPECT_TRUE(Log.empty());
}

TEST_F(GridChangeQueue, FailingChangeIsFreedAndTheErrorPassesOn) {
  int freed = 0;
  auto failing = Make({"F"});
  failing->Throws = true;
  failing->Freed = &freed;
  auto later = Make({"B"});
  later->Freed = &freed;
  Grid->BeginUpdate();
  Grid->AddChange(std::move(failing));
  Grid->AddChange(std::move(later));
  EXPECT_THROW(Grid->EndUpdate(), Exception);
  // The second change is freed although it never ran: the first failure abandons the rest of the
  // queue.
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(Grid->LockCount(), 0) << "the lock taken for the run is released";
  // Two changes were queued, so the run had its own lock and F logged the count 1.
  EXPECT_EQ(Log, (std::vector<std::string>{"F@1"}));

  // The same guarantee without a queue: a change run directly from AddChange is freed when it
  // throws.
  auto direct = Make({"D"});
  direct->Throws = true;
  direct->Freed = &freed;
  EXPECT_THROW(Grid->AddChange(std::move(direct)), Exception);
  EXPECT_EQ(freed, 3);
}

// --- The change classes' merging rules -----------------------------------------------------------

class GridChangeRules : public TProbeGridTest {};

// The changes are built on the stack and only questioned, not executed. A null view stands for the
// whole grid.
TEST_F(GridChangeRules, CoveringAndSameness) {
  TmzCustomGridView* v = View1;
  TmzCustomGridView* w = View2;
  const TmzGridLayoutChange layoutV(v), layoutW(w), layoutGrid(nullptr);
  const TmzGridSizeChange sizeV(v), sizeVViewOnly(v, false, true), sizeVSpares(v, true, true), sizeGrid(nullptr);
  const TmzGridViewChange repaintV(v), repaintVRect(v, Rect(0, 0, 5, 5)), repaintW(w);
  const TmzGridDataChange dataV(v);
  const TmzGridRecordChange recordV(v, nullptr, 3), recordNoView(nullptr, nullptr, 3);
  const TmzGridFocusedRecordChange focusedV(v, 0, 1, false);
  // The question runs one way, from Change to Other. In these rows a repaint gives way to a
  // layout, a layout to a size change and a size change to a data change, as long as Other reaches
  // at least as far: a view's layout yields to the grid's, but not the reverse.
  struct {
    // References, because copying into the base type would slice off the derived class whose rules
    // are being asked.
    const TmzCustomGridChange& Change;
    const TmzCustomGridChange& Other;
    bool Covered;
    const char* What;
  } cases[] = {
      {layoutV, layoutGrid, true, "a view's layout by the grid's"},
      {layoutV, layoutW, false, "a view's layout by another view's"},
      {layoutV, sizeV, true, "a view's layout by its size change"},
      {layoutGrid, sizeGrid, true, "the grid's layout by the grid's size change"},
      {layoutGrid, layoutV, false, "the grid's layout by a view's"},
      {sizeVViewOnly, sizeV, true, "a view-only size change by a full one"},
      {sizeV, sizeVViewOnly, false, "a full size change by a view-only one"},
      {sizeVSpares, sizeV, false, "a size change by one sparing masters differently"},
      {sizeV, dataV, true, "a size change by a data change"},
      {repaintV, layoutV, true, "a repaint by a layout change"},
      {repaintV, sizeV, true, "a repaint by a size change"},
      {repaintW, layoutV, false, "a repaint by another view's layout"},
      {recordV, dataV, true, "a record change by a data change"},
      {recordNoView, layoutGrid, false, "a record change without a view"},
      {focusedV, layoutGrid, false, "a focused-record change"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Change.IsCoveredBy(c.Other), c.Covered) << c.What;

  // Compared with a separate object, so sameness must depend on the contents and not on the
  // address.
  EXPECT_TRUE(layoutV.SameAs(TmzGridLayoutChange(v)));
  EXPECT_FALSE(layoutV.SameAs(layoutW));
  EXPECT_FALSE(sizeV.SameAs(sizeVViewOnly));
  EXPECT_TRUE(repaintVRect.SameAs(TmzGridViewChange(v, Rect(0, 0, 5, 5))));
  EXPECT_FALSE(repaintVRect.SameAs(repaintV));
  // These are two different limits: a focused-record change can wait in the queue but must run
  // unlocked, while a data change does not wait at all.
  EXPECT_FALSE(focusedV.CanRunLocked());
  EXPECT_FALSE(dataV.CanBeQueued());
}

TEST_F(GridChangeRules, LayoutChangesOfOneViewAndOfTheGridRunOnlyTheGrids) {
  // Both orders are tried, since a view's layout must be dropped whether the covering grid layout
  // was queued before or after it.
  for (bool gridFirst : {false, true}) {
    // Both passes share one grid and log, so the first pass's entry has to go.
    Log.clear();
    UpdateLocked(*Grid, [&] {
      if (gridFirst) Grid->LayoutChanged();
      View1->LayoutChanged();
      View1->LayoutChanged();
      if (!gridFirst) Grid->LayoutChanged();
    });
    EXPECT_EQ(Log, (std::vector<std::string>{"layout grid"})) << "grid first: " << gridFirst;
  }
}

TEST_F(GridChangeRules, DuplicateViewLayoutsRecalculateOnce) {
  // Only the difference is checked, so calculations made before this point do not matter.
  const int before = View1->ProbeViewInfo()->CalculateCount;
  UpdateLocked(*Grid, [&] {
    View1->LayoutChanged();
    // Asked for between the two layouts, it must add neither a log entry nor a second calculation.
    View1->Invalidate();
    View1->LayoutChanged();
  });
  EXPECT_EQ(Log, (std::vector<std::string>{"layout V1"}));
  EXPECT_EQ(View1->ProbeViewInfo()->CalculateCount, before + 1);
}

TEST_F(GridChangeRules, DataChangeNeverWaitsForTheLock) {
  UpdateLocked(*Grid, [&] {
    View1->PostChange(MakeObject<TmzGridDataChange>(View1));
    // Checked inside the callback, while the lock is still held; after it, an immediate run would
    // look the same as a flushed one.
    EXPECT_EQ(View1->Log, (std::vector<std::string>{"data"}));
  });
}

TEST_F(GridChangeRules, FocusedRecordChangeRunsUnlockedInsideAFlush) {
  UpdateLocked(*Grid, [&] {
    // The layouts on either side make this a flush of several changes, which holds a lock, so the
    // 0 logged below shows that it was released for the focused-record change.
    View1->LayoutChanged();
    View1->PostChange(MakeObject<TmzGridFocusedRecordChange>(View1, 0, 2, false));
    View2->LayoutChanged();
  });
  EXPECT_EQ(View1->Log, (std::vector<std::string>{"focused record 0->2 (lock 0)"}));
}

TEST_F(GridChangeRules, CancelledLockRecalculatesNothing) {
  const int before = View1->ProbeViewInfo()->CalculateCount;
  Grid->BeginUpdate();
  View1->LayoutChanged();
  Grid->LayoutChanged();
  // The single lock drops to 0 here, so both queued layouts are discarded instead of run.
  Grid->CancelUpdate();
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(View1->ProbeViewInfo()->CalculateCount, before);
}
