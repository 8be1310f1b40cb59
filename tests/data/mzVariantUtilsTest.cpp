/*
 * Pins down how variants are compared, classified and gathered into arrays. CompareVariants gives
 * a three-way answer for plain values and arrays alike, CompareVariantArrays is also called
 * directly for its treatment of bounds, and the two equality functions differ in how they treat
 * booleans. The array builders are checked for their bounds and for leaving earlier copies alone.
 */
#include "data/mzVariantUtils.h"

#include <gtest/gtest.h>

#include "tests/data/VariantPrinter.h"

#include "platform/base/FormatSettings.h"

namespace {

// Builds an array whose first index is ALow, so Array(3, {1, 2}) covers indexes 3 to 4.
TVariant Array(int ALow, std::initializer_list<TVariant> AValues) {
  TVariant a = TVariant::VarArrayCreate(ALow, ALow + static_cast<int>(AValues.size()) - 1);
  int i = ALow;
  for (const auto& v : AValues) a.SetElement(i++, v);
  return a;
}

// Null sorts before everything else, Empty included, and arrays sort after plain values. Values
// that cannot be compared answer -1 in both orders, so swapping the arguments does not always flip
// the sign. For arrays the length decides before the contents: {1, 2} is greater than {9}.
TEST(mzVariantUtilsTest, CompareVariantsRules) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  struct Case {
    const char* Name;
    TVariant A, B;
    int Expected;
  };
  const Case cases[] = {
      {"Null equals Null", TVariant::Null(), TVariant::Null(), 0},
      {"Null first", TVariant::Null(), TVariant(-5), -1},
      {"Null first, reversed", TVariant(-5), TVariant::Null(), 1},
      {"Empty after Null", TVariant(), TVariant::Null(), 1},
      {"Null before Empty", TVariant::Null(), TVariant(), -1},
      {"integers", TVariant(1), TVariant(2), -1},
      {"mixed numeric kinds", TVariant(2.5), TVariant(std::int16_t{2}), 1},
      {"equal across kinds", TVariant(std::int64_t{7}), TVariant(7.0), 0},
      {"ordinal strings", TVariant("B"), TVariant("a"), -1},
      {"empty string before text", TVariant(""), TVariant("a"), -1},
      {"incomparable answers -1", TVariant("abc"), TVariant(1), -1},
      {"incomparable answers -1 both ways", TVariant(1), TVariant("abc"), -1},
      {"array after a value", Array(0, {1}), TVariant(5), 1},
      {"value before an array", TVariant(5), Array(0, {1}), -1},
      {"longer array is greater", Array(0, {1, 2}), Array(0, {9}), 1},
      {"first differing element decides", Array(0, {1, 2}), Array(0, {1, 3}), -1},
      {"equal arrays", Array(0, {1, "a"}), Array(0, {1, "a"}), 0},
      {"Null elements first", Array(0, {TVariant::Null()}), Array(0, {0}), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareVariants(c.A, c.B), c.Expected) << c.Name;
}

TEST(mzVariantUtilsTest, ArraysCompareFromPositionZeroWhateverTheLowBound) {
  // Bounds 1..2 against 0..2: different high bounds decide first.
  EXPECT_EQ(CompareVariantArrays(Array(1, {5, 6}), Array(0, {5, 6, 7})), -1);
  // Same high bound, different low bounds: positions 0..2; a missing element counts as Empty.
  EXPECT_EQ(CompareVariantArrays(Array(1, {5, 6}), Array(0, {TVariant(), 5, 6})), 0);
  // Index 0 is missing in the first array and counts as Empty, which sorts before 1, so the equal
  // elements after it no longer matter.
  EXPECT_EQ(CompareVariantArrays(Array(1, {5, 6}), Array(0, {1, 5, 6})), -1);
  EXPECT_EQ(CompareVariantArrays(TVariant(1), TVariant(2)), -1);
}

// A boolean on either side turns the strict comparison into one of texts: true becomes "True",
// which equals the string "True" but not "1". The plain VariantsEqual at the end still takes true
// and 1 as equal.
TEST(mzVariantUtilsTest, StrictEqualityComparesBooleansAsText) {
  struct Case {
    TVariant A, B;
    bool Expected;
  };
  const Case cases[] = {
      {TVariant(true), TVariant(1), false},
      {TVariant(true), TVariant("True"), true},
      {TVariant(false), TVariant(false), true},
      {TVariant(1), TVariant(1.0), true},
      {TVariant::Null(), TVariant(false), false},
      {TVariant::Null(), TVariant::Null(), true},
      {TVariant(true), TVariant::VarArrayOf({1}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VariantsEqualStrict(c.A, c.B), c.Expected) << VarToStr(c.A);
  }
  EXPECT_TRUE(VariantsEqual(TVariant(true), TVariant(1)));
}

TEST(mzVariantUtilsTest, Classification) {
  EXPECT_TRUE(IsBlankVariant(TVariant::Null()));
  EXPECT_TRUE(IsBlankVariant(TVariant("")));
  EXPECT_TRUE(IsBlankVariant(TVariant(u"")));
  EXPECT_FALSE(IsBlankVariant(TVariant(" ")));
  // Blank covers Null and strings of length zero. An unassigned variant is not blank, and neither
  // is a single space or the number 0.
  EXPECT_FALSE(IsBlankVariant(TVariant()));
  EXPECT_FALSE(IsBlankVariant(TVariant(0)));

  EXPECT_TRUE(IsDateVariant(TVariant::FromDate(1)));
  EXPECT_TRUE(IsDateVariant(TVariant(TSQLTimeStamp{2024, 1, 1, 0, 0, 0, 0})));
  EXPECT_FALSE(IsDateVariant(TVariant(1.0)));

  EXPECT_TRUE(IsNumericVariant(TVariant(TCurrency{1})));
  EXPECT_TRUE(IsNumericVariant(TVariant(StrToBcd("1"))));
  EXPECT_TRUE(IsNumericVariant(TVariant(std::uint8_t{1})));
  // Booleans, dates and numeric-looking text do not count as numeric, although they may convert to
  // numbers.
  EXPECT_FALSE(IsNumericVariant(TVariant(true)));
  EXPECT_FALSE(IsNumericVariant(TVariant("1")));
  EXPECT_FALSE(IsNumericVariant(TVariant::FromDate(1)));

  EXPECT_TRUE(IsCurrencyVarType(varCurrency));
  EXPECT_TRUE(IsCurrencyVarType(varFMTBcd));
  EXPECT_FALSE(IsCurrencyVarType(varDouble));
}

TEST(mzVariantUtilsTest, BuildsAndExtendsArrays) {
  TVariant pair = MakeVariantPair(1, "b");
  EXPECT_EQ(pair.ArrayLowBound(), 0);
  EXPECT_EQ(pair.ArrayHighBound(), 1);
  EXPECT_EQ(pair.Element(1), TVariant("b"));
  TVariant list = MakeVariantList(TVariant::Null());
  EXPECT_EQ(list.ArrayHighBound(), 0);
  EXPECT_TRUE(list.Element(0).IsNull());

  TVariant a = Array(3, {1, 2});
  // Taken before the append to show that growing one variant does not reach its copies. The append
  // keeps the low bound, so 3..4 becomes 3..5.
  TVariant before = a;
  AppendToVariantArray(a, "x");
  EXPECT_EQ(a.ArrayLowBound(), 3);
  EXPECT_EQ(a.ArrayHighBound(), 5);
  EXPECT_EQ(a.Element(5), TVariant("x"));
  EXPECT_EQ(a.Element(3), TVariant(1));
  EXPECT_EQ(before.ArrayHighBound(), 4);  // the old array is untouched

  // The append changes its first argument in place, so the value needs a variable, and a plain
  // value is refused instead of being wrapped into an array.
  TVariant notArray(1);
  EXPECT_THROW(AppendToVariantArray(notArray, 2), EVariantError);
}

}  // namespace
