/*
 * Checks the encoding, decoding, formatting and parsing of dates and times against literal
 * expected results. The tests share a fixture that pins the invariant format settings, so a text
 * such as "3/5/2024" does not depend on the machine's locale; a test that needs other settings or
 * a fixed clock stacks a further guard in its own scope. A date-time is a double: whole days from
 * 30 December 1899, with the time of day as the fraction. The parsing and formatting tests build
 * their values with the Encode functions, so they rest on the day numbers and fractions proved in
 * the first two tests.
 */
#include "platform/base/DateUtils.h"

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"

namespace {

class DateUtilsTest : public ::testing::Test {
protected:
  // A fixture member lives longer than the test body, so guards made inside a test are destroyed
  // first and the settings unwind in reverse order.
  TFormatSettingsGuard FPin{TFormatSettings::Invariant()};
};

TEST_F(DateUtilsTest, DayCountsSince30December1899) {
  struct Case {
    int Y, M, D;
    double Days;
    int DayOfWeek;  // 1 = Sunday
  };
  // 1900 is no leap year: 1 March is 2 (1 January) + 31 + 28 = 61. The year 1 and year 9999 rows
  // cover a negative count and a far future one.
  const Case cases[] = {
      {1899, 12, 30, 0, 7},   {1899, 12, 31, 1, 1},   {1900, 1, 1, 2, 2},
      {1900, 3, 1, 61, 5},    {2000, 1, 1, 36526, 7}, {2024, 2, 29, 45351, 5},
      {2024, 3, 6, 45357, 4}, {1, 1, 1, -693593, 2},  {9999, 12, 31, 2958465, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeDate(c.Y, c.M, c.D), c.Days) << c.Y << "-" << c.M << "-" << c.D;
    int y, m, d;
    DecodeDate(c.Days, y, m, d);
    // Packs the three parts into one number, so 2024-02-29 compares as 20240229 and a single check
    // covers year, month and day.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.Y * 10000 + c.M * 100 + c.D);
    // The time fraction points away from zero on both sides of the epoch. Day -693593 at 18:00 is
    // -693593.75; adding 0.75 instead would give -693592.25, which belongs to the next day.
    EXPECT_EQ(DayOfWeek(c.Days < 0 ? c.Days - 0.75 : c.Days + 0.75), c.DayOfWeek);
  }
  // Parts out of range raise instead of rolling over: 29 February 2023 does not become 1 March,
  // nor hour 24 the next midnight.
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST_F(DateUtilsTest, TimeBeforeTheEpochCountsAwayFromZero) {
  TDateTime t = EncodeDateTime(1899, 12, 29, 6, 0, 0, 0);
  // The day number is -1 and 6:00 is a quarter day. The fraction is added to the magnitude, giving
  // -1.25, where plain arithmetic would give -0.75.
  EXPECT_EQ(t, -1.25);
  int h, n, s, ms, y, m, d;
  DecodeTime(t, h, n, s, ms);
  DecodeDate(t, y, m, d);
  EXPECT_EQ(h, 6);
  EXPECT_EQ(d, 29);
  // DateOf cuts towards zero, since rounding down would yield -2, and TimeOf returns a positive
  // fraction even for a negative date-time.
  EXPECT_EQ(DateOf(t), -1);
  EXPECT_EQ(TimeOf(t), 0.25);
  // Milliseconds survive the double.
  DecodeTime(EncodeDateTime(2024, 1, 1, 23, 59, 59, 999), h, n, s, ms);
  // Reads as 23 59 59 999 in one number. A decoder that cut the fraction instead of rounding it
  // could lose the last millisecond.
  EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 235959999);
}

TEST_F(DateUtilsTest, FormatsWithTokens) {
  // Month, day, minute and second have one digit, so padded and unpadded tokens give different
  // texts, and hour 0 shows how the 12-hour clock writes midnight.
  const TDateTime t = EncodeDateTime(2024, 3, 5, 0, 7, 9, 45);
  struct Case {
    const char* Format;
    const char* Expected;
  };
  // Upper-case M is the month and lower-case m the minute. Hour 0 prints as 12 with h but as 0
  // with H, the case of AP carries over to the output, and a doubled quote inside quoted text
  // yields one quote.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss.zzz", "2024-03-05 00:07:09.045"},
      {"d/M/yy", "5/3/24"},
      {"dddd, MMMM d", "Tuesday, March 5"},
      {"ddd MMM", "Tue Mar"},
      {"h:mm AP", "12:07 AM"},
      {"h:mm ap", "12:07 am"},
      {"H:m:s", "0:7:9"},
      {"'Day' d 'o''clock'", "Day 5 o'clock"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.Format, t), c.Expected) << c.Format;
  // A zero time is left out, and so is a zero date: 13:00 alone is a value below one day and
  // prints without 12/30/1899.
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "3/5/2024");
  EXPECT_EQ(DateTimeToStr(EncodeTime(13, 0, 0, 0)), "1:00:00 PM");
}

TEST_F(DateUtilsTest, ParsesDatesAndTimes) {
  struct Case {
    const char* Text;
    bool Ok;
    TDateTime Expected;
  };
  // Two-digit years split between the centuries: 24 gives 2024 and 75 gives 1975. A time without a
  // date leaves the day at 0. Hour 13 together with PM is refused, as is a fourth date part.
  const Case cases[] = {
      {"3/5/2024", true, EncodeDate(2024, 3, 5)},
      {" 3-5-2024 ", true, EncodeDate(2024, 3, 5)},
      {"3/5/24", true, EncodeDate(2024, 3, 5)},
      {"3/5/75", true, EncodeDate(1975, 3, 5)},
      {"3/5/2024 13:04", true, EncodeDateTime(2024, 3, 5, 13, 4)},
      {"3/5/2024 1:04:05 PM", true, EncodeDateTime(2024, 3, 5, 13, 4, 5)},
      {"3/5/2024 12:00:00 am", true, EncodeDate(2024, 3, 5)},
      {"13:04:05.250", true, EncodeTime(13, 4, 5, 250)},
      {"Mar 5 2024", true, EncodeDate(2024, 3, 5)},
      {"13/45/2024", false, 0},
      {"2/30/2024", false, 0},
      {"abc", false, 0},
      {"", false, 0},
      {"3/5/2024 25:00", false, 0},
      {"3/5/2024 13:00 PM", false, 0},
      {"3/5/2024/7", false, 0},
  };
  for (const auto& c : cases) {
    // No expected value equals -99, so a parser that reports success without storing a result is
    // caught.
    TDateTime value = -99;
    EXPECT_EQ(TryStrToDateTime(c.Text, value), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_DOUBLE_EQ(value, c.Expected) << c.Text;
    }
  }
  try {
    StrToDateTime("x");
    // Reached when nothing was thrown; without it a missing exception would pass unnoticed.
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x' is not a valid date and time");
  }
}

TEST_F(DateUtilsTest, ParsesInTheOrderOfTheShortDateFormat) {
  TFormatSettings german = TFormatSettings::Invariant();
  german.ShortDateFormat = "dd.MM.yyyy";
  // Stacks on the fixture's guard, and pin2 below stacks on this one, so the ISO format is in
  // force from there to the end of the test.
  TFormatSettingsGuard pin(german);
  EXPECT_EQ(StrToDate("05.03.2024"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5)), "05.03.2024");
  TFormatSettings iso = TFormatSettings::Invariant();
  iso.ShortDateFormat = "yyyy-MM-dd";
  TFormatSettingsGuard pin2(iso);
  EXPECT_EQ(StrToDate("2024-03-05"), EncodeDate(2024, 3, 5));
  // Non-ASCII signs between the numbers separate them; unknown ASCII words do not parse.
  EXPECT_EQ(StrToDate("2024\xe5\xb9\xb4"
                      "3\xe6\x9c\x88"
                      "5\xe6\x97\xa5"),
            EncodeDate(2024, 3, 5));
  TDateTime d;
  EXPECT_FALSE(TryStrToDate("2024 x 3 5", d));
}

TEST_F(DateUtilsTest, FixedClockPinsTodayAndRestores) {
  // One minute before midnight, so Today has to drop a large fraction instead of rounding to 7
  // March.
  const TDateTime pinned = EncodeDateTime(2024, 3, 6, 23, 59, 0, 0);
  {
    TFixedClockGuard clock(pinned);
    EXPECT_EQ(Now(), pinned);
    EXPECT_EQ(Today(), EncodeDate(2024, 3, 6));
    {
      TFixedClockGuard inner(EncodeDate(2000, 1, 1));
      EXPECT_EQ(Today(), EncodeDate(2000, 1, 1));
    }
    // Leaving the inner scope brings back the outer fixed time, not the running clock.
    EXPECT_EQ(Now(), pinned);
  }
  // The real date is unknown here, so a lower bound that differs from both pinned dates has to do.
  EXPECT_GT(Today(), EncodeDate(2020, 1, 1));
}

TEST_F(DateUtilsTest, SQLTimeStampsConvertAndOrderFieldWise) {
  TSQLTimeStamp stamp{2024, 3, 5, 13, 4, 5, 250};
  // The round trip goes through a double, so the 250 milliseconds must come back exactly.
  EXPECT_EQ(DateTimeToSQLTimeStamp(SQLTimeStampToDateTime(stamp)), stamp);
  EXPECT_THROW(SQLTimeStampToDateTime(TSQLTimeStamp{2024, 13, 1, 0, 0, 0, 0}), EConvertError);
  TSQLTimeStamp later = stamp;
  later.Fractions = 251;
  EXPECT_LT(SQLTimeStampCompare(stamp, later), 0);
  TSQLTimeStamp bc = stamp;
  // A negative year has to compare as a signed number; read as unsigned it would land after 2024.
  bc.Year = -5;
  EXPECT_GT(SQLTimeStampCompare(stamp, bc), 0);
  EXPECT_EQ(SQLTimeStampCompare(stamp, stamp), 0);
}

}  // namespace
