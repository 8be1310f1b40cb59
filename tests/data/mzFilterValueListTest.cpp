/*
 * Tests the list of choices offered for a filter: where entries are placed, how a value is found,
 * how the size limit works and which entry stands for a given criterion. Recent values come first,
 * then special entries such as (All), then the sorted values. Expected indexes therefore count all
 * entries, not just the values.
 */
#include "data/mzFilterValueList.h"

#include <gtest/gtest.h>

#include "tests/data/mzFilterTestSupport.h"

namespace {

std::vector<std::string> Texts(const TmzFilterValueList& AList) {
  std::vector<std::string> texts;
  for (int i = 0; i < AList.Count(); ++i) texts.push_back(AList.Items(i).DisplayText);
  return texts;
}

TEST(mzFilterValueList, SpecialEntriesComeFirstInTheirFixedOrder) {
  TTestCriteria criteria;
  TmzFilterValueList list(&criteria);
  list.AddEntry(fvkValue, TVariant(3), false, "three");
  list.AddEntry(fvkAll, TVariant::Null(), false, "(All)");
  list.AddEntry(fvkValue, TVariant(1), false, "one");
  list.AddEntry(fvkValue, TVariant(3), false, "three again");  // equal: not added
  list.AddEntry(fvkCustom, TVariant::Null(), false, "(Custom...)");
  list.AddEntry(fvkRecentValue, TVariant(7), false, "seven");
  list.AddEntry(fvkRecentValue, TVariant(8), false, "eight");
  list.AddEntry(fvkValue, TVariant(2), false, "two");
  // The true flag puts the entry at the end as it comes; sorted, 0 would have stood before "one".
  list.AddEntry(fvkValue, TVariant(0), true, "zero, unsorted");
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"seven", "eight", "", "(All)", "(Custom...)", "one", "two",
                                                   "three", "zero, unsorted"}));
  // Nobody added this entry: it came with the recent values and has an empty text.
  EXPECT_EQ(list.Items(2).Kind, fvkRecentSeparator);
}

// (All) holds index 0, so the values 10, 20 and 30 sit at 1 to 3. A failed search still sets the
// index to the place where the value belongs: 25 gives 3, in front of 30, and 5 gives 1, behind
// the special entry.
TEST(mzFilterValueList, FindEntryLooksAtRecentValuesThenSearchesTheValues) {
  TTestCriteria criteria;
  TmzFilterValueList list(&criteria);
  list.AddEntry(fvkAll, TVariant::Null(), false, "(All)");
  for (int v : {10, 20, 30}) list.AddEntry(fvkValue, TVariant(v), false, std::to_string(v));
  int index = -1;
  EXPECT_TRUE(list.FindEntry(TVariant(20), "", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.FindEntry(TVariant(25), "", index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(list.FindEntry(TVariant(5), "", index));
  EXPECT_EQ(index, 1);
  list.AddEntry(fvkRecentValue, TVariant(25), false, "25");
  EXPECT_TRUE(list.FindEntry(TVariant(25), "", index));
  // The recent entry answers although 25 is still absent from the sorted values.
  EXPECT_EQ(index, 0);

  // Sorting by display text, upper-cased with fcoCaseInsensitive.
  TmzFilterValueList texts(&criteria);
  texts.SetSortsByDisplayText(true);
  // All three share the value 1, so only the text can order them or make them duplicates.
  for (const char* t : {"b", "A", "a"}) texts.AddEntry(fvkValue, TVariant(1), false, t);
  EXPECT_EQ(Texts(texts), (std::vector<std::string>{"A", "a", "b"}));
  criteria.SetOptions({fcoCaseInsensitive});
  // The old entries were placed by case-sensitive comparison, so the list is refilled under the
  // new option. Now "a" equals "A" and is dropped, and the first spelling stays.
  texts.ClearEntries();
  for (const char* t : {"b", "A", "a"}) texts.AddEntry(fvkValue, TVariant(1), false, t);
  EXPECT_EQ(Texts(texts), (std::vector<std::string>{"A", "b"}));
}

TEST(mzFilterValueList, MaxValueListCountCountsEveryEntry) {
  TTestCriteria criteria;
  criteria.SetMaxValueListCount(5);
  TmzFilterValueList list(&criteria);
  list.AddEntry(fvkAll, TVariant::Null(), false, "(All)");
  list.AddEntry(fvkCustom, TVariant::Null(), false, "(Custom...)");
  // Two special entries use up two of the five places, leaving three for values. Once these are
  // full, 2 and 1 are turned away although they would sort first; larger values are not pushed out
  // for them.
  for (int v : {5, 4, 3, 2, 1}) list.AddEntry(fvkValue, TVariant(v), false, std::to_string(v));
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"(All)", "(Custom...)", "3", "4", "5"}));
  list.AddEntry(fvkBlanks, TVariant::Null(), false, "(Blanks)");
  // The limit does not hold back special entries, so the count goes past 5.
  EXPECT_EQ(list.Count(), 6);
}

// The special entries take indexes 0 to 3 in the order added, and "x" and "y" follow at 4 and 5.
TEST(mzFilterValueList, EntryOfACriterion) {
  TTestCriteria criteria;
  TmzFilterValueList list(&criteria);
  for (auto kind : {fvkAll, fvkCustom, fvkBlanks, fvkNonBlanks}) list.AddEntry(kind, TVariant::Null(), false, "");
  list.AddEntry(fvkValue, TVariant("x"), false, "x");
  list.AddEntry(fvkValue, TVariant("y"), false, "y");
  auto add = [&](TmzFilterOperatorCode ACode, TVariant AValue) {
    // Clearing first leaves one criterion at a time, so each returned pointer has to be used
    // before the next call.
    criteria.ClearCriteria();
    return criteria.AddCriterion(nullptr, criteria.S(0), ACode, AValue, "");
  };
  // No criterion means (All). Equality with a listed value gives that value, and equality or
  // inequality with Null gives the blanks or non-blanks entry. What the list cannot express falls
  // to the custom entry, such as the unlisted "z" or a range, even when both its bounds are
  // listed.
  EXPECT_EQ(list.EntryIndexOfCriterion(nullptr), 0);
  EXPECT_EQ(list.EntryIndexOfCriterion(add(focEqual, TVariant("y"))), 5);
  EXPECT_EQ(list.EntryIndexOfCriterion(add(focEqual, TVariant("z"))), 1);
  EXPECT_EQ(list.EntryIndexOfCriterion(add(focEqual, TVariant::Null())), 2);
  EXPECT_EQ(list.EntryIndexOfCriterion(add(focNotEqual, TVariant::Null())), 3);
  EXPECT_EQ(list.EntryIndexOfCriterion(add(focBetween, TVariant::VarArrayOf({TVariant("x"), TVariant("y")}))), 1);
  EXPECT_EQ(list.FindEntryByKind(fvkValue, TVariant("y")), 5);
  // Without a value, the first entry of that kind is returned.
  EXPECT_EQ(list.FindEntryByKind(fvkValue), 4);
  EXPECT_EQ(list.FindEntryByKind(fvkUserChoice), -1);
}

}  // namespace
