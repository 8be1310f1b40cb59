/*
 * Checks how a point is turned into a hit test, and the registry of view kinds. A cell asked about
 * a point takes the one shared hit test of its class from HitTestRegistry, points it at itself and
 * returns it. A result therefore holds just until the same class is requested again, and the tests
 * follow how cell and hit test forget each other at that moment or when the cell is freed. The
 * last test does the same with a cell that belongs to a real view.
 */
#include <gtest/gtest.h>

#include <memory>

#include "grid/framework/mzGridCells.h"
#include "grid/framework/mzGridDetailsSite.h"
#include "grid/framework/mzGridHitTests.h"
#include "grid/framework/mzGridRegisteredViews.h"
#include "grid/framework/mzGridSite.h"
#include "tests/grid/framework/ProbeView.h"

namespace {

// A cell without a view, whose hit test class and visibility a test can change between two
// requests.
class TCell : public TmzCustomGridCellViewInfo {
public:
  TmzGridHitTestClass Class = HitTestClassOf<TmzGridRecordCellHitTest>();
  bool Shown = true;
  TmzGridHitTestClass HitTestClass() const override { return Class; }
  bool Visible() const override { return Shown; }
};

// Adds nothing of its own; it gives the class check a type derived from the record cell's hit
// test.
class TDescendantCellHitTest : public TmzGridRecordCellHitTest {};

}  // namespace

TEST(HitTests, CodesOfEveryClass) {
  const TPoint p{1, 2};
  TGridHitTests& r = HitTestRegistry();
  // All pointers are fetched before the first check. That works because each row names a different
  // class and so has an instance of its own; two rows of one class would share theirs.
  const struct {
    TmzCustomGridHitTest* HitTest;
    int Code;
  } cases[] = {
      {r.Get<TmzCustomGridHitTest>(p), -1},
      {r.Get<TmzGridNoneHitTest>(p), 0},
      {r.Get<TmzGridViewNoneHitTest>(p), 0},
      {r.Get<TmzGridNavigatorHitTest>(p), 1},
      {r.Get<TmzGridCustomizationFormHitTest>(p), 2},
      {r.Get<TmzGridDetailsSiteTabHitTest>(p), 50},
      {r.Get<TmzGridFilterHitTest>(p), 101},
      {r.Get<TmzGridFilterActivateButtonHitTest>(p), 102},
      {r.Get<TmzGridFilterCloseButtonHitTest>(p), 103},
      {r.Get<TmzGridFilterDropDownButtonHitTest>(p), 104},
      {r.Get<TmzGridFilterCustomizeButtonHitTest>(p), 105},
      {r.Get<TmzGridRecordHitTest>(p), 106},
      {r.Get<TmzGridRecordCellHitTest>(p), 107},
      {r.Get<TmzGridExpandButtonHitTest>(p), 108},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.HitTest->HitTestCode(), c.Code) << c.HitTest->ClassName();
    EXPECT_EQ(c.HitTest->Pos(), p);
  }
}

TEST(HitTests, SameClassTwiceAnswersTheOneInstanceRepointed) {
  TCell first, second;
  // The cells lie side by side: the first covers x from 0 to 9, the second from 10 to 19.
  first.Place(0, 0, 10, 10);
  second.Place(10, 0, 10, 10);

  TmzCustomGridHitTest* a = first.HitTest({5, 5});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ViewInfo(), &first);
  EXPECT_EQ(first.CurrentHitTest(), a);

  TmzCustomGridHitTest* b = second.HitTest({15, 6});
  // Both cells use the same class, so the second request returns the same object, and what was
  // read through the first pointer has changed with it.
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->Pos(), (TPoint{15, 6}));
  EXPECT_EQ(b->ViewInfo(), &second);
  // The first cell forgot the hit test that now names the second one.
  EXPECT_EQ(first.CurrentHitTest(), nullptr);
  EXPECT_EQ(second.CurrentHitTest(), b);
  EXPECT_TRUE(second.IsHitTestOfCell(b));
  EXPECT_FALSE(first.IsHitTestOfCell(b));

  // A plain request re-initialises it without a cell.
  TmzCustomGridHitTest* c = HitTestRegistry().Get<TmzGridRecordCellHitTest>({0, 0});
  EXPECT_EQ(c, a);
  EXPECT_EQ(c->ViewInfo(), nullptr);
  EXPECT_EQ(second.CurrentHitTest(), nullptr);
}

TEST(HitTests, CellAnswersOnlyWhenVisibleOverItAndWithAClass) {
  TCell cell;
  cell.Place(10, 10, 20, 20);
  // The left and top edges belong to the cell, so its corner answers.
  EXPECT_NE(cell.HitTest({10, 10}), nullptr);
  EXPECT_EQ(cell.HitTest({30, 10}), nullptr);  // right edge is outside
  EXPECT_EQ(cell.HitTest({9, 15}), nullptr);
  cell.Shown = false;
  EXPECT_EQ(cell.HitTest({15, 15}), nullptr);
  cell.Shown = true;
  // A cell without a hit test class gives no answer even when it is visible and under the point.
  cell.Class = nullptr;
  EXPECT_EQ(cell.HitTest({15, 15}), nullptr);
}

TEST(HitTests, ClassOfAHitTestIncludesDescendants) {
  TmzGridHitTestClass recordCell = HitTestClassOf<TmzGridRecordCellHitTest>();
  // The check takes an instance, not a class. A derived hit test passes, the record hit test of
  // another class does not, and null is answered with false.
  EXPECT_TRUE(recordCell->IsClassOf(HitTestRegistry().Get<TDescendantCellHitTest>({})));
  EXPECT_FALSE(recordCell->IsClassOf(HitTestRegistry().Get<TmzGridRecordHitTest>({})));
  EXPECT_FALSE(recordCell->IsClassOf(nullptr));
  EXPECT_EQ(HitTestClassOf<TmzGridRecordCellHitTest>(), recordCell);
}

TEST(HitTests, FreedCellIsForgottenByItsHitTest) {
  TmzCustomGridHitTest* hitTest = nullptr;
  {
    // The inner scope ends the cell's life before the hit test is looked at again. The hit test
    // itself belongs to the registry, so the pointer stays usable.
    TCell cell;
    cell.Place(0, 0, 10, 10);
    hitTest = cell.HitTest({1, 1});
    ASSERT_EQ(hitTest->ViewInfo(), &cell);
  }
  EXPECT_EQ(hitTest->ViewInfo(), nullptr);
}

// N serves to make distinct classes with the same behaviour, since the registry tells view kinds
// apart by class.
template <int N>
class TKindView : public TProbeView {
public:
  using TProbeView::TProbeView;
};

TEST(GridRegisteredViews, DBKindsComeAfterTheOthersAndCreateTheirClass) {
  const TmzCustomGridViewClass cards = GridViewClassOf<TKindView<0>>(), dbCards = GridViewClassOf<TKindView<1>>(),
                               table = GridViewClassOf<TKindView<2>>(), banded = GridViewClassOf<TKindView<3>>();
  TmzGridRegisteredViews views;
  views.Register(dbCards, "DB Cards");
  views.Register(table, "Table");
  // The text before the bar is what Descriptions returns and what a lookup by description matches.
  views.Register(cards, "Cards|Cards of records");
  views.Register(banded, "Banded Table");
  ASSERT_EQ(views.Count(), 4);
  // The kinds without the DB prefix come first in alphabetical order, whatever the order of
  // registration; DB Cards follows them although C sorts before T.
  EXPECT_EQ(views.Descriptions(0), "Banded Table");
  EXPECT_EQ(views.Descriptions(1), "Cards");
  EXPECT_EQ(views.Descriptions(2), "Table");
  EXPECT_EQ(views.Descriptions(3), "DB Cards");
  // The lookup ignores case.
  EXPECT_EQ(views.FindByDescription("db cards"), dbCards);
  views.Unregister(table);
  EXPECT_EQ(views.FindByClass(table), -1);

  // The class made is the one named, owned by the owner passed.
  TComponent owner(nullptr);
  TmzCustomGridView* view = views.FindByDescription("cards")->Create(&owner);
  EXPECT_TRUE(cards->IsClassOf(view));
  EXPECT_FALSE(dbCards->IsClassOf(view));
  EXPECT_EQ(view->Owner(), &owner);
}

// --- Cells of a view -----------------------------------------------------------------------------

namespace {

class TViewCell : public TmzCustomGridViewCellViewInfo {
public:
  using TmzCustomGridViewCellViewInfo::TmzCustomGridViewCellViewInfo;
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridRecordCellHitTest>(); }
};

}  // namespace

using ViewCellTest = TProbeGridTest;

TEST_F(ViewCellTest, ViewCellAnswersWithItsViewAndLivesOnTheSite) {
  TViewCell cell(View1);
  cell.Place(0, 0, 10, 10);
  EXPECT_EQ(cell.Control(), View1->Site());
  // The cast holds because TViewCell names a hit test class that carries a view.
  auto* hitTest = static_cast<TmzCustomGridViewHitTest*>(cell.HitTest({1, 1}));
  ASSERT_NE(hitTest, nullptr);
  EXPECT_EQ(hitTest->GridView(), View1);
  // The next request of the class starts without a view.
  EXPECT_EQ(HitTestRegistry().Get<TmzGridRecordCellHitTest>({})->GridView(), nullptr);
}
