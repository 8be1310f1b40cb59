/*
 * Checks the conversion of numbers, Booleans and letter case, and string collation, under chosen
 * format settings. The conversion functions receive no settings as an argument: they follow the
 * innermost live TFormatSettingsGuard, so the tests whose results depend on separators or
 * collation pin the invariant settings first. A guard's destructor puts the former settings back,
 * which makes the scope blocks part of what is tested.
 */
#include "platform/base/FormatSettings.h"

#include <gtest/gtest.h>

#include "platform/base/Exception.h"

namespace {

TEST(FormatSettingsTest, GuardPinsAndRestoresNested) {
  TFormatSettingsGuard outer(TFormatSettings::Invariant());
  TFormatSettings comma = TFormatSettings::Invariant();
  comma.DecimalSeparator = ',';
  {
    TFormatSettingsGuard inner(comma);
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(StrToFloat("1,5"), 1.5);
    double d;
    // With the comma as separator a point is refused, not read as a thousands separator or as a
    // second decimal sign.
    EXPECT_FALSE(TryStrToFloat("1.5", d));
    // Currency is an integer count of ten-thousandths, so -15000 stands for -1.5.
    EXPECT_EQ(CurrToStr(-15000), "-1,5");
  }
  EXPECT_EQ(FloatToStr(1.5), "1.5");
}

TEST(FormatSettingsTest, SystemSettingsAreUsable) {
  TFormatSettings s = TFormatSettings::System();
  // The system settings vary from machine to machine, so just their form and ranges are checked; a
  // first day of week of -1 is allowed beside 0 to 6.
  EXPECT_NE(s.ShortDateFormat.find("yyyy"), std::string::npos) << s.ShortDateFormat;
  EXPECT_GE(s.LocaleFirstDayOfWeek, -1);
  EXPECT_LE(s.LocaleFirstDayOfWeek, 6);
  EXPECT_FALSE(s.LongMonthNames[0].empty());
}

TEST(FormatSettingsTest, ParsesIntegers) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  struct Case {
    const char* Text;
    bool Ok;
    std::int64_t Value;
  };
  // The smallest value has a magnitude one above the largest, so parsing the digits as a positive
  // number and negating it would overflow. One step beyond the largest must fail and not wrap
  // round.
  const Case cases[] = {
      {"  -12 ", true, -12},
      {"+7", true, 7},
      {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775808", false, 0},
      {"99999999999999999999999", false, 0},
      {"1e3", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1 2", false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t v = 0;
    EXPECT_EQ(TryStrToInt64(c.Text, v), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
  }
  try {
    StrToInt64("x1");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x1' is not a valid integer value");
  }
}

TEST(FormatSettingsTest, ParsesAndFormatsFloats) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  struct Case {
    const char* Text;
    bool Ok;
    double Value;
  };
  // A magnitude too small for a double is accepted as 0, while one too large fails. "inf", "nan"
  // and hexadecimal text are refused although the C library would parse them.
  const Case cases[] = {
      {"1e3", true, 1000}, {".5", true, 0.5}, {"5.", true, 5},    {"-2.5E-1", true, -0.25},
      {"1e-400", true, 0}, {"inf", false, 0}, {"nan", false, 0},  {"1e400", false, 0},
      {"1e", false, 0},    {"", false, 0},    {"0x10", false, 0}, {"1,5", false, 0},
  };
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(TryStrToFloat(c.Text, v), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
  }
  EXPECT_EQ(FloatToStr(123456789012345.0), "123456789012345");
  // Fifteen significant digits are kept: this 16-digit number is rounded and switches to an
  // exponent, while the 15-digit one above prints in full.
  EXPECT_EQ(FloatToStr(1234567890123456.0), "1.23456789012346E15");
  EXPECT_EQ(FloatToStr(-0.00001), "-1E-5");
  EXPECT_EQ(FloatToStr(0.0001), "0.0001");
  // Widened to double, 0.1f is 0.100000001490116 at 15 digits, so singles need a shorter
  // precision.
  EXPECT_EQ(SingleToStr(0.1f), "0.1");
  EXPECT_EQ(CurrToStr(-1), "-0.0001");
}

// Case and surrounding spaces are ignored and a non-zero number counts as true, but other words
// are refused.
TEST(FormatSettingsTest, BooleanTexts) {
  bool b = false;
  EXPECT_TRUE(TryStrToBool("TRUE", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(TryStrToBool(" false ", b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(TryStrToBool("-1", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(TryStrToBool("yes", b));
}

TEST(FormatSettingsTest, CaseMappingAndCollation) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  EXPECT_EQ(AnsiUpperCase("abc-\xc3\xa9mile"), "ABC-\xc3\x89MILE");
  EXPECT_EQ(WideUpperCase(u"\u00e9a"), u"\u00c9A");
  // Invariant: ordinal code point order, case folding for the case-insensitive compare.
  EXPECT_EQ(AnsiCompareStr("B", "a"), -1);
  EXPECT_EQ(AnsiCompareStr("a", "a"), 0);
  EXPECT_EQ(AnsiCompareText("abc", "ABD"), -1);
  EXPECT_EQ(AnsiCompareText("ABC", "abc"), 0);
  EXPECT_TRUE(AnsiSameText("\xc3\x89t\xc3\xa9", "\xc3\xa9T\xc3\x89"));

  TFormatSettings us = TFormatSettings::Invariant();
  // Changes the collation alone; the remaining settings stay invariant.
  us.CollationLocale = "en_US";
  TFormatSettingsGuard locale(us);
  // Locale collation puts "a" before "B" and orders case before the next letter.
  EXPECT_EQ(AnsiCompareStr("a", "B"), -1);
  EXPECT_EQ(AnsiCompareStr("B", "a"), 1);
  EXPECT_NE(AnsiCompareStr("a", "A"), 0);
  EXPECT_EQ(AnsiCompareText("a", "A"), 0);
  // Ignoring case does not ignore accents: the accented text sorts after the plain one.
  EXPECT_EQ(AnsiCompareText("\xc3\xa9t\xc3\xa9", "ete"), 1);
}

TEST(FormatSettingsTest, Utf16RoundTrip) {
  // Holds characters of one, two and four UTF-8 bytes. The last needs a surrogate pair, so the
  // wide text has four units for three characters.
  const std::string text = "a\xc3\xa9\xf0\x9f\x98\x80";
  std::u16string wide = Utf8ToUtf16(text);
  EXPECT_EQ(wide, u"a\u00e9\U0001F600");
  EXPECT_EQ(Utf16ToUtf8(wide), text);
}

}  // namespace
