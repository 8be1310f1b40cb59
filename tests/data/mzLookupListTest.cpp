#include "data/mzLookupList.h"

#include <gtest/gtest.h>

#include "tests/data/VariantPrinter.h"

#include "platform/base/Exception.h"

namespace {

TEST(mzLookupListTest, KeepsItemsSortedThroughFindValue) {
  TmzLookupList list;
  for (TVariant v : {TVariant(5), TVariant(1), TVariant::Null(), TVariant(3), TVariant("x")}) {
    int index = -1;
    ASSERT_FALSE(list.FindValue(v, index));
    list.InsertEntry(index, v, VarToStr(v) + "!");
  }
  // Null first; a string that is no number cannot be ordered against numbers (answers -1), so it
  // lands where the search left it, and is still found again.
  int index = -1;
  EXPECT_TRUE(list.FindValue(3, index));
  EXPECT_EQ(list.ItemAt(index)->DisplayText, "3!");
  EXPECT_TRUE(list.ItemAt(0)->Value.IsNull());
  EXPECT_TRUE(list.FindValue(3.0, index));
  EXPECT_FALSE(list.FindValue(4, index));
  EXPECT_EQ(list.ItemAt(index)->Value, TVariant(5));
  EXPECT_FALSE(list.FindValue(0, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(list.ItemAt(list.Count()), nullptr);
  EXPECT_EQ(list.ItemAt(-1), nullptr);
  EXPECT_THROW(list.InsertEntry(list.Count() + 1, 1, ""), EListError);
  list.ClearItems();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.FindValue(1, index));
  EXPECT_EQ(index, 0);
}

}  // namespace
