/*
 * Asks the registry for the hit test of each card part at one point and checks that it reports its
 * own code and that point.
 */
#include <gtest/gtest.h>

#include "grid/card/mzGridCardViewHitTests.h"

TEST(CardHitTests, CodesOfEveryClass) {
  const TPoint p{1, 2};
  TGridHitTests& r = HitTestRegistry();
  const struct {
    TmzCustomGridHitTest* HitTest;
    int Code;
  } cases[] = {
      {r.Get<TmzGridCardRowFilterButtonHitTest>(p), 151},  {r.Get<TmzGridCardRowCellHitTest>(p), 107},
      {r.Get<TmzGridCardRowCaptionHitTest>(p), 152},       {r.Get<TmzGridCardScrollButtonUpHitTest>(p), 153},
      {r.Get<TmzGridCardScrollButtonDownHitTest>(p), 154}, {r.Get<TmzGridCardViewSeparatorHitTest>(p), 155},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.HitTest->HitTestCode(), c.Code) << c.HitTest->ClassName();
    EXPECT_EQ(c.HitTest->Pos(), p);
  }
  // A descendant class has its own instance, not its ancestor's, and still is of its class.
  EXPECT_NE(static_cast<TmzCustomGridHitTest*>(r.Get<TmzGridCardRowCellHitTest>(p)),
            r.Get<TmzGridRecordCellHitTest>(p));
  // The card's cell hit test must still pass as a record cell hit test, so code that asks for the
  // general class also accepts it.
  EXPECT_TRUE(HitTestClassOf<TmzGridRecordCellHitTest>()->IsClassOf(r.Get<TmzGridCardRowCellHitTest>(p)));
}
