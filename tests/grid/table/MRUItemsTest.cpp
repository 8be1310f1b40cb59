/*
 * Checks the most recently used lists behind grid filtering, one of single values and one of whole
 * filters. Both put a new entry at the front and move an equal one there instead of listing it
 * twice. The filter list also keeps a visible subset without the current filter, which is valid
 * only after UpdateVisibleItems and until the next Add.
 */
#include "grid/table/mzMRUItems.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Texts(const TmzMRUItems& AList) {
  std::string result;
  for (int i = 0; i < AList.Count(); ++i)
    result += (i ? "," : "") + static_cast<TmzGridFilterMRUValueItem*>(AList.Items(i))->DisplayText();
  // The newest entry comes first, so the string shows the order as well as the content.
  return result;
}

TEST(TmzMRUItems, AddsToTheFrontMovesEqualValuesAndTrimsToTheMaximum) {
  TmzGridFilterMRUValueItems list;
  list.SetMaxCount(3);
  list.Add(TVariant(1), "one");
  list.Add(TVariant(2), "two");
  list.Add(TVariant(3), "three");
  EXPECT_EQ(Texts(list), "three,two,one");
  // Equal by value across kinds: the listed entry moves, the new text is dropped.
  list.Add(TVariant(1.0), "uno");
  EXPECT_EQ(Texts(list), "one,three,two");
  list.Add(TVariant(4), "four");
  // Adding 4 gives 4, 1, 3, 2, and the oldest entry, 2, falls off at the limit of 3.
  EXPECT_EQ(Texts(list), "four,one,three");
  list.SetMaxCount(2);
  EXPECT_EQ(Texts(list), "four,one");
  // A negative maximum is stored as 0, which lifts the limit.
  list.SetMaxCount(-5);
  EXPECT_EQ(list.MaxCount(), 0);
  for (int i = 0; i < 10; ++i) list.Add(TVariant(10 + i), "n");
  // Two entries were left and ten distinct values came in; their common text "n" does not make
  // them equal.
  EXPECT_EQ(list.Count(), 12) << "0 means no limit";
  // An index just past the end gives null.
  EXPECT_EQ(list.Items(12), nullptr);
}

TEST(TmzMRUItems, NullIsARecentValueOfItsOwn) {
  TmzGridFilterMRUValueItems list;
  list.Add(TVariant::Null(), "blank");
  list.Add(TVariant(""), "empty");
  list.Add(TVariant::Null(), "blank again");
  // Null and the empty string are different values. The second null moves the first entry to the
  // front and its new text is dropped.
  EXPECT_EQ(Texts(list), "blank,empty");
}

// Builds a new criteria object on each call, so two filters can match only by content, never by
// address.
std::unique_ptr<TmzFilterCriteria> Filter(TObject* ASubject, int AValue) {
  auto criteria = MakeObject<TmzFilterCriteria>();
  criteria->Root()->AddCriterion(ASubject, focEqual, TVariant(AValue), std::to_string(AValue));
  return criteria;
}

TEST(TmzMRUItems, RecentFiltersAreEqualByTheirDataAndTheCurrentOneIsNotShown) {
  TObject subject;
  TmzGridFilterMRUItems list;
  list.SetMaxCount(3);
  list.Add(MakeObject<TmzGridFilterMRUItem>(Filter(&subject, 1)));
  list.Add(MakeObject<TmzGridFilterMRUItem>(Filter(&subject, 2)));
  list.Add(MakeObject<TmzGridFilterMRUItem>(Filter(&subject, 1)));
  EXPECT_EQ(list.Count(), 2) << "the equal filter moved to the front";
  const auto current = Filter(&subject, 1);
  list.UpdateVisibleItems(*current);
  ASSERT_EQ(list.VisibleCount(), 1);
  EXPECT_EQ(list.VisibleItems(0)->Criteria().FilterCaptionText(), Filter(&subject, 2)->FilterCaptionText());
  list.Add(MakeObject<TmzGridFilterMRUItem>(Filter(&subject, 3)));
  EXPECT_EQ(list.VisibleCount(), 0) << "stale until updated";
  list.UpdateVisibleItems(*current);
  // Three filters are stored and the current one, value 1, is left out.
  EXPECT_EQ(list.VisibleCount(), 2);
}

}  // namespace
