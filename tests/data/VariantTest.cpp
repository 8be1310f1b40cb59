/*
 * Checks the variant type: which kind a constructed value gets, how it converts, compares and
 * copies, and how variant arrays behave. The larger tests walk tables whose cases name the inputs
 * and the expected result or message. Expected values are themselves variants, so many checks
 * depend on the variant's own equality; the kind codes and error messages are compared as plain
 * numbers and texts. The invariant format settings are pinned because conversions to and from text
 * use the decimal separator and date format in force.
 */
#include "platform/base/Variant.h"

#include <gtest/gtest.h>

#include "tests/data/VariantPrinter.h"

#include <cmath>
#include <limits>

#include "platform/base/FormatSettings.h"

namespace {

class VariantTest : public ::testing::Test {
protected:
  TFormatSettingsGuard FPin{TFormatSettings::Invariant()};
};

TEST_F(VariantTest, KindFollowsTheConstructedType) {
  struct Case {
    TVariant Value;
    TVarType Code;
  };
  // The codes are written as numbers, so a changed constant would show up. An array combines the
  // flag 0x2000 with the kind of its elements: 12 for elements that are variants themselves, 3 for
  // Integer. The explicit integer types matter, as a plain 1 gives kind 3 and 1u gives 19.
  const Case cases[] = {
      {TVariant(), 0},
      {TVariant::Null(), 1},
      {TVariant(std::int16_t{1}), 2},
      {TVariant(1), 3},
      {TVariant(1.0f), 4},
      {TVariant(1.0), 5},
      {TVariant(TCurrency{10000}), 6},
      {TVariant::FromDate(1.0), 7},
      {TVariant(u"w"), 8},
      {TVariant(true), 11},
      {TVariant(std::int8_t{1}), 16},
      {TVariant(std::uint8_t{1}), 17},
      {TVariant(std::uint16_t{1}), 18},
      {TVariant(1u), 19},
      {TVariant(std::int64_t{1}), 20},
      {TVariant("s"), 256},
      {TVariant::VarArrayOf({1, 2}), 0x2000 | 12},
      {TVariant::VarArrayCreate(0, 1, varInteger), 0x2000 | 3},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Value.VarType(), c.Code) << TVariant::VarTypeName(c.Code);
}

TEST_F(VariantTest, ConvertsBetweenKinds) {
  struct Case {
    const char* Name;
    TVariant From;
    TVarType To;
    TVariant Expected;
  };
  const TDateTime march5 = EncodeDate(2024, 3, 5);
  // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, and currency
  // 25000, which is 2.5, follows the same rule. The sum 0.1 + 0.2 is 0.30000000000000004 as a
  // double and becomes "0.3" at 15 digits. Empty converts to 0 or "", whereas Null does neither,
  // as the next test shows.
  const Case cases[] = {
      {"numeric text to Integer", TVariant(" 42 "), varInteger, TVariant(42)},
      {"fractional text rounds half to even", TVariant("2.5"), varInteger, TVariant(2)},
      {"double rounds half to even", TVariant(3.5), varInteger, TVariant(4)},
      {"negative half", TVariant(-2.5), varInteger, TVariant(-2)},
      {"currency rounds half to even", TVariant(TCurrency{25000}), varInteger, TVariant(2)},
      {"Boolean counts as 0/1", TVariant(true), varInteger, TVariant(1)},
      {"Empty is zero", TVariant(), varInteger, TVariant(0)},
      {"Empty is the empty string", TVariant(), varString, TVariant("")},
      {"integer text", TVariant(-7), varString, TVariant("-7")},
      {"double text", TVariant(1.5), varString, TVariant("1.5")},
      {"15 significant digits", TVariant(0.1 + 0.2), varString, TVariant("0.3")},
      {"large double uses an exponent", TVariant(1e20), varString, TVariant("1E20")},
      {"small double uses an exponent", TVariant(1.5e-7), varString, TVariant("1.5E-7")},
      {"currency drops trailing zeros", TVariant(TCurrency{123400}), varString, TVariant("12.34")},
      {"date without time", TVariant::FromDate(march5), varString, TVariant("3/5/2024")},
      {"date with time", TVariant::FromDate(march5 + EncodeTime(13, 4, 5, 0)), varString,
       TVariant("3/5/2024 1:04:05 PM")},
      {"text to date", TVariant("3/5/2024"), varDate, TVariant::FromDate(march5)},
      {"Boolean text", TVariant(false), varString, TVariant("False")},
      {"text to Boolean", TVariant("true"), varBoolean, TVariant(true)},
      {"numeric text to Boolean", TVariant("0"), varBoolean, TVariant(false)},
      {"double to currency", TVariant(1.25), varCurrency, TVariant(TCurrency{12500})},
      {"wide to ANSI is UTF-8", TVariant(u"h\u00e9"), varString, TVariant("h\xc3\xa9")},
      {"ANSI to wide", TVariant("h\xc3\xa9"), varOleStr, TVariant(u"h\u00e9")},
      {"text to BCD", TVariant("12.50"), varFMTBcd, TVariant(StrToBcd("12.5"))},
      {"BCD to text", TVariant(StrToBcd("-0.125")), varString, TVariant("-0.125")},
      {"Integer to Smallint", TVariant(-300), varSmallint, TVariant(std::int16_t{-300})},
      {"date to time stamp", TVariant::FromDate(march5 + EncodeTime(1, 2, 3, 4)), varSQLTimeStamp,
       TVariant(TSQLTimeStamp{2024, 3, 5, 1, 2, 3, 4})},
      {"anything to Null", TVariant("x"), varNull, TVariant::Null()},
  };
  for (const auto& c : cases) {
    // Adds the case's name to a failure, which the values alone would not identify.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.From.AsType(c.To), c.Expected) << VarToStr(c.From.AsType(c.To));
  }
}

TEST_F(VariantTest, ImpossibleConversionsRaiseVariantErrorsNamingBothKinds) {
  struct Case {
    TVariant From;
    TVarType To;
    const char* Message;
  };
  // The two messages separate the causes. A value without a number in it, such as "abc" or Null,
  // cannot be converted; a number that does not fit the target overflows. "1e30" therefore
  // overflows, since it parses first, and so does 70000 against the Smallint limit of 32767. NaN
  // is reported as an overflow too.
  const Case cases[] = {
      {TVariant("abc"), varInteger, "Could not convert variant of type (String) into type (Integer)"},
      {TVariant::Null(), varInteger, "Could not convert variant of type (Null) into type (Integer)"},
      {TVariant::Null(), varString, "Could not convert variant of type (Null) into type (String)"},
      {TVariant("x"), varDate, "Could not convert variant of type (String) into type (Date)"},
      {TVariant("maybe"), varBoolean, "Could not convert variant of type (String) into type (Boolean)"},
      {TVariant(std::int64_t{1} << 40), varInteger,
       "Overflow while converting variant of type (Int64) into type (Integer)"},
      {TVariant(70000), varSmallint, "Overflow while converting variant of type (Integer) into type (Smallint)"},
      {TVariant("1e30"), varInteger, "Overflow while converting variant of type (String) into type (Integer)"},
      {TVariant(-1), varWord, "Overflow while converting variant of type (Integer) into type (Word)"},
      {TVariant(1e300), varCurrency, "Overflow while converting variant of type (Double) into type (Currency)"},
      {TVariant(std::nan("")), varInt64, "Overflow while converting variant of type (Double) into type (Int64)"},
      {TVariant::VarArrayOf({1}), varString,
       "Could not convert variant of type (Array Variant) into type (String)"},
  };
  for (const auto& c : cases) {
    try {
      (void)c.From.AsType(c.To);
      // Names the case through its expected message, because no exception is at hand to describe
      // it.
      ADD_FAILURE() << "no error for " << c.Message;
    } catch (const EVariantError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    // CanCastTo has to agree with AsType, for overflows as well as for impossible kinds, so
    // callers may ask first instead of catching.
    EXPECT_FALSE(c.From.CanCastTo(c.To)) << c.Message;
  }
}

TEST_F(VariantTest, PlatformOrderingAcrossKinds) {
  struct Case {
    const char* Name;
    TVariant A, B;
    TVariantRelationship Expected;
  };
  const TDateTime day = EncodeDate(2024, 3, 5);
  // Null sorts before Empty and Empty before values, even before 0. Text against a number compares
  // as a number: "10" is above 9, while as text it would be below. Two texts compare by code, so
  // "B" (66) comes before "a" (97). NaN has no order and gives vrNotEqual even against itself.
  const Case cases[] = {
      {"Null equals Null", TVariant::Null(), TVariant::Null(), vrEqual},
      {"Null before values", TVariant::Null(), TVariant(0), vrLessThan},
      {"Null before Empty", TVariant(), TVariant::Null(), vrGreaterThan},
      {"Empty before values", TVariant(), TVariant(0), vrLessThan},
      {"Empty equals Empty", TVariant(), TVariant(), vrEqual},
      {"integer equals double", TVariant(1), TVariant(1.0), vrEqual},
      {"Integer against Int64", TVariant(2), TVariant(std::int64_t{3}), vrLessThan},
      {"currency against integer, exactly", TVariant(TCurrency{10000}), TVariant(1), vrEqual},
      {"currency fraction", TVariant(TCurrency{15000}), TVariant(1), vrGreaterThan},
      {"strings are ordinal", TVariant("B"), TVariant("a"), vrLessThan},
      {"ANSI equals wide", TVariant("a\xc3\xa9"), TVariant(u"a\u00e9"), vrEqual},
      {"numeric text against a number", TVariant("10"), TVariant(9), vrGreaterThan},
      {"Booleans", TVariant(true), TVariant(false), vrGreaterThan},
      {"Boolean against 1", TVariant(true), TVariant(1), vrEqual},
      {"date against double", TVariant::FromDate(day), TVariant(day), vrEqual},
      {"date text against a date", TVariant("3/5/2024"), TVariant::FromDate(day), vrEqual},
      {"BCD ignores trailing zeros", TVariant(StrToBcd("1.50")), TVariant(StrToBcd("1.5")), vrEqual},
      {"BCD against integer", TVariant(StrToBcd("2")), TVariant(3), vrLessThan},
      {"NaN is unordered", TVariant(std::nan("")), TVariant(std::nan("")), vrNotEqual},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(VarCompareValue(c.A, c.B), c.Expected);
    // Equality must follow from the ordering: true for vrEqual alone, so NaN is not equal to NaN
    // here either.
    EXPECT_EQ(VarEquals(c.A, c.B), c.Expected == vrEqual);
  }
}

TEST_F(VariantTest, IncomparableKindsRaise) {
  // Text that is no number has no place beside one, so the comparison raises instead of falling
  // back to a text order.
  EXPECT_THROW(VarCompareValue(TVariant("abc"), TVariant(1)), EVariantError);
  EXPECT_THROW(VarCompareValue(TVariant::VarArrayOf({1}), TVariant(1)), EVariantError);
  // An array against a single value is an error even for plain equality, not just false.
  EXPECT_THROW(VarEquals(TVariant::VarArrayOf({1}), TVariant(1)), EVariantError);
  // Two arrays compare for equality element by element.
  EXPECT_TRUE(VarEquals(TVariant::VarArrayOf({1, "a"}), TVariant::VarArrayOf({1.0, "a"})));
  // Arrays of different length are unequal without an error. In the pair above, 1 and 1.0 match
  // because elements compare by value and not by kind.
  EXPECT_FALSE(VarEquals(TVariant::VarArrayOf({1, "a"}), TVariant::VarArrayOf({1})));
}

TEST_F(VariantTest, ArraysKeepBoundsAndCopyOnWrite) {
  // The bounds are inclusive, so 2 to 4 means three elements, and Element takes an index within
  // those bounds instead of counting from 0. Without an element kind the elements start out Empty.
  TVariant a = TVariant::VarArrayCreate(2, 4);
  EXPECT_EQ(a.ArrayLowBound(), 2);
  EXPECT_EQ(a.ArrayHighBound(), 4);
  EXPECT_TRUE(a.Element(3).IsEmpty());
  a.SetElement(3, "x");
  TVariant copy = a;
  // Writing to the copy must give it its own storage first; otherwise the element of a would
  // change to "y" as well.
  copy.SetElement(3, "y");
  EXPECT_EQ(a.Element(3), TVariant("x"));
  EXPECT_EQ(copy.Element(3), TVariant("y"));
  try {
    (void)a.Element(5);
    ADD_FAILURE();
  } catch (const EVariantError& e) {
    EXPECT_EQ(e.Message(), "Variant or safe array index out of bounds");
  }
  // A typed array converts what is put into it.
  TVariant ints = TVariant::VarArrayCreate(0, 0, varInteger);
  // Elements of a typed array start at the zero of their kind, unlike the Empty elements above.
  EXPECT_EQ(ints.Element(0), TVariant(0));
  // The text is stored as the Integer 12. Text that does not convert raises, as checked two lines
  // on.
  ints.SetElement(0, "12");
  EXPECT_EQ(ints.Element(0), TVariant(12));
  EXPECT_THROW(ints.SetElement(0, "x"), EVariantError);
  // A high bound one below the low bound is the way to write an empty array; anything lower is
  // refused.
  EXPECT_TRUE(TVariant::VarArrayCreate(0, -1).Elements().empty());
  EXPECT_THROW(TVariant::VarArrayCreate(0, -2), EVariantError);
}

TEST_F(VariantTest, CopiesAndMovesShareStringsSafely) {
  TVariant a("payload");
  TVariant b = a;
  TVariant c = std::move(a);
  // A moved-from variant is not left unspecified: it becomes Empty and can go on being used.
  EXPECT_TRUE(a.IsEmpty());
  // The reference makes the next line assign b to itself. An assignment that released the old
  // string before taking the new one would lose the text.
  TVariant& alias = b;
  b = alias;  // self-assignment keeps the value
  EXPECT_EQ(b.RawString(), "payload");
  EXPECT_EQ(c.RawString(), "payload");
  // Giving c another value drops its hold on the string, which b still needs.
  c = TVariant(5);
  EXPECT_EQ(b.RawString(), "payload");
}

// VarToStr is the lenient way to text: converting Null with AsType(varString) raises, while this
// gives an empty string.
TEST_F(VariantTest, VarToStrIsEmptyForNullAndEmpty) {
  EXPECT_EQ(VarToStr(TVariant::Null()), "");
  EXPECT_EQ(VarToStr(TVariant()), "");
  EXPECT_EQ(VarToStr(TVariant(12)), "12");
}

}  // namespace
