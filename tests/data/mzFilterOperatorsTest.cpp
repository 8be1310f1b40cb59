/*
 * Runs filter operators over tables of cases and compares accepted values and computed date ranges
 * with fixed answers. CheckMatches builds a criteria with a single criterion and asks it about one
 * record by both evaluation routes. CheckRanges fixes the clock and the first day of the week,
 * then builds date operators and reads their bounds. A range includes its start and excludes its
 * end, so neighbouring ranges meet without overlap.
 */
#include "data/mzFilterOperators.h"

#include <gtest/gtest.h>

#include "platform/base/DateUtils.h"
#include "platform/base/FormatSettings.h"
#include "tests/data/mzFilterTestSupport.h"

namespace {

// Value is the operand of the criterion, Record the one cell tested against it. Options stands
// last so that most rows can leave it out and get an empty set.
struct TMatchCase {
  TmzFilterOperatorCode Code;
  TVariant Value;
  TVariant Record;
  bool Expected;
  TmzFilterCriteriaOptions Options = {};
};

// The lower bound goes first, as the between cases expect.
TVariant Pair(TVariant A, TVariant B) { return TVariant::VarArrayOf({std::move(A), std::move(B)}); }

// Each case is checked by plain evaluation and inside an evaluation pass.
void CheckMatches(const std::vector<TMatchCase>& ACases, char APercent = '%', char AUnderscore = '_') {
  for (std::size_t i = 0; i < ACases.size(); ++i) {
    const TMatchCase& t = ACases[i];
    // A fresh criteria for each case keeps options, wildcards and records from carrying over.
    TTestCriteria c;
    c.SetOptions(t.Options);
    c.SetPercentWildcard(APercent);
    c.SetUnderscoreWildcard(AUnderscore);
    // The criterion sits on column 0, so a record of one value is enough.
    c.AddCriterion(nullptr, c.S(0), t.Code, t.Value, "");
    // This call must come before the pass: Accepts stores the record as row 0, and AcceptedInPass
    // reads that row. With the order swapped the table would still be empty and the pass would
    // test Null.
    EXPECT_EQ(c.Accepts({t.Record}), t.Expected) << "case " << i;
    EXPECT_EQ(AcceptedInPass(c, 0), t.Expected) << "case " << i << " in a pass";
  }
}

TEST(mzFilterOperators, ComparisonsBetweenAndLists) {
  // An upper bound below the lower one gives an array without elements. As a list it contains
  // nothing, so focInList rejects 1 and focNotInList accepts it.
  const TVariant empty = TVariant::VarArrayCreate(0, -1);
  CheckMatches({
      {focLess, TVariant(5), TVariant::Null(), true},  // Null sorts first
      {focGreater, TVariant(5), TVariant::Null(), false},
      {focNotEqual, TVariant(5), TVariant::Null(), true},
      {focLessEqual, TVariant(5), TVariant(5.0), true},
      {focGreaterEqual, TVariant("b"), TVariant("a"), false},
      {focEqual, TVariant("a"), TVariant("A"), false},
      {focEqual, TVariant("a"), TVariant(u"A"), true, {fcoCaseInsensitive}},
      {focEqual, TVariant(TCurrency{15000}), TVariant(1.5), true},
      {focBetween, Pair(TVariant(1), TVariant(5)), TVariant(1), true},
      {focBetween, Pair(TVariant(1), TVariant(5)), TVariant(5), true},
      {focBetween, Pair(TVariant(1), TVariant(5)), TVariant(0), false},
      {focBetween, Pair(TVariant(1), TVariant(5)), TVariant(6), false},
      {focBetween, Pair(TVariant(1), TVariant(5)), TVariant::Null(), false},
      {focNotBetween, Pair(TVariant(1), TVariant(5)), TVariant(6), true},
      {focNotBetween, Pair(TVariant(1), TVariant(5)), TVariant(3), false},
      {focInList, TVariant::VarArrayOf({TVariant(1), TVariant(3)}), TVariant(3), true},
      {focInList, TVariant::VarArrayOf({TVariant(1), TVariant(3)}), TVariant(2), false},
      {focNotInList, TVariant::VarArrayOf({TVariant(1), TVariant(3)}), TVariant(2), true},
      {focInList, empty, TVariant(1), false},
      {focNotInList, empty, TVariant(1), true},
      {focNull, TVariant::Null(), TVariant(""), false},
      {focNull, TVariant::Null(), TVariant(""), true, {fcoSoftNull}},
      {focNotNull, TVariant::Null(), TVariant(0), true},
  });
}

// A number is compared by its text: 12 becomes "12", where "1" matches itself and '_' takes the
// "2". In "a%%" the first '%' must leave at least one character for the second, so "a" fails and
// "ab" passes.
TEST(mzFilterOperators, LikeMatchesStringForms) {
  CheckMatches({
      {focLike, TVariant("A%"), TVariant("ABC"), true},
      {focLike, TVariant("A%"), TVariant("abc"), false},
      {focLike, TVariant("A%"), TVariant("abc"), true, {fcoCaseInsensitive}},
      {focLike, TVariant("%"), TVariant(""), true},
      {focLike, TVariant("a%%"), TVariant("a"), false},
      {focLike, TVariant("a%%"), TVariant("ab"), true},
      {focLike, TVariant("_b%"), TVariant("abc"), true},
      {focLike, TVariant("1_"), TVariant(12), true},  // the number's text
      {focNotLike, TVariant("A%"), TVariant("ABC"), false},
      {focNotLike, TVariant("A%"), TVariant("BBC"), true},
  });
  // With '*' and '?' as wildcards, '%' is an ordinary character, so "A%" no longer matches "ABC".
  // In "?B*" the '?' takes "A" and the '*' takes "C".
  CheckMatches({{focLike, TVariant("A*"), TVariant("ABC"), true},
                {focLike, TVariant("A%"), TVariant("ABC"), false},
                {focLike, TVariant("?B*"), TVariant("ABC"), true}},
               '*', '?');
}

// --- Date ranges --------------------------------------------------------------------------------------

TFormatSettings WeekStartingOn(int ALocaleDay) {
  // Starting from the invariant settings keeps the machine's own first weekday out of the expected
  // dates.
  TFormatSettings s = TFormatSettings::Invariant();
  s.LocaleFirstDayOfWeek = ALocaleDay;  // 0 = Monday ... 6 = Sunday
  return s;
}

// A bound of 0 marks an open side: focInPast has no start and focInFuture has no end.
struct TRangeCase {
  TmzFilterOperatorCode Code;
  TDateTime Start;
  TDateTime End;
};

void CheckRanges(TDateTime ANow, int ALocaleDay, const std::vector<TRangeCase>& ACases) {
  // Both guards must stay in scope while the operators are built and read, because the ranges
  // depend on the current date and on the first day of the week.
  TFixedClockGuard clock(ANow);
  TFormatSettingsGuard settings(WeekStartingOn(ALocaleDay));
  for (const TRangeCase& t : ACases) {
    TTestCriteria c;
    // The cast also checks that the code produces a date operator. If it does not, the assertion
    // leaves this function before the null pointer is used.
    auto* op = dynamic_cast<TmzFilterDateOperator*>(
        c.AddCriterion(nullptr, c.S(0), t.Code, TVariant::Null(), "")->Operator());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->RangeStart(), t.Start) << "code " << int(t.Code);
    EXPECT_EQ(op->RangeEnd(), t.End) << "code " << int(t.Code);
  }
}

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// The time of day drops out, as all bounds fall on midnight. "Last 7 days" counts today: 7 to 13
// March, with the end at 14 March. "Last week" is instead the whole week before the current one,
// Monday 4 March up to Monday 11 March. Thirty days back from 14 March is 13 February, because
// February 2024 has 29 days.
TEST(mzFilterOperators, DateRangesOnAWednesdayWithMondayWeeks) {
  CheckRanges(EncodeDateTime(2024, 3, 13, 10, 0), 0,
              {
                  {focYesterday, D(2024, 3, 12), D(2024, 3, 13)},
                  {focToday, D(2024, 3, 13), D(2024, 3, 14)},
                  {focTomorrow, D(2024, 3, 14), D(2024, 3, 15)},
                  {focLast7Days, D(2024, 3, 7), D(2024, 3, 14)},
                  {focLastWeek, D(2024, 3, 4), D(2024, 3, 11)},
                  {focLast14Days, D(2024, 2, 29), D(2024, 3, 14)},
                  {focLastTwoWeeks, D(2024, 2, 26), D(2024, 3, 11)},
                  {focLast30Days, D(2024, 2, 13), D(2024, 3, 14)},
                  {focLastMonth, D(2024, 2, 1), D(2024, 3, 1)},
                  {focLastYear, D(2023, 1, 1), D(2024, 1, 1)},
                  {focInPast, 0, D(2024, 3, 13)},
                  {focThisWeek, D(2024, 3, 11), D(2024, 3, 18)},
                  {focThisMonth, D(2024, 3, 1), D(2024, 4, 1)},
                  {focThisYear, D(2024, 1, 1), D(2025, 1, 1)},
                  {focNext7Days, D(2024, 3, 13), D(2024, 3, 20)},
                  {focNextWeek, D(2024, 3, 18), D(2024, 3, 25)},
                  {focNext14Days, D(2024, 3, 13), D(2024, 3, 27)},
                  {focNextTwoWeeks, D(2024, 3, 18), D(2024, 4, 1)},
                  {focNext30Days, D(2024, 3, 13), D(2024, 4, 12)},
                  {focNextMonth, D(2024, 4, 1), D(2024, 5, 1)},
                  {focNextYear, D(2025, 1, 1), D(2026, 1, 1)},
                  {focInFuture, D(2024, 3, 14), 0},
              });
}

// Counting Monday as 0, Wednesday is 2, and the week starts (2 - first + 7) % 7 days earlier. For
// Sunday, 6, that is 3 days, giving 10 March; for Wednesday itself it is 0.
TEST(mzFilterOperators, WeekStartFollowsTheLocale) {
  const TDateTime wednesday = EncodeDateTime(2024, 3, 13, 8, 0);
  CheckRanges(wednesday, 6, {{focThisWeek, D(2024, 3, 10), D(2024, 3, 17)}});   // Sunday
  CheckRanges(wednesday, 5, {{focThisWeek, D(2024, 3, 9), D(2024, 3, 16)}});    // Saturday
  CheckRanges(wednesday, 2, {{focThisWeek, D(2024, 3, 13), D(2024, 3, 20)}});   // Wednesday itself
  // The current week began six days ago, on 7 March, so the week before it starts on the leap day.
  CheckRanges(wednesday, 3, {{focLastWeek, D(2024, 2, 29), D(2024, 3, 7)}});    // Thursday
  CheckRanges(wednesday, -1, {{focThisWeek, D(2024, 3, 11), D(2024, 3, 18)}});  // unreadable: Monday
}

// Month and week arithmetic has to carry into the neighbouring year, in both directions.
TEST(mzFilterOperators, MonthsAndYearsAcrossTheYearEnd) {
  CheckRanges(EncodeDate(2024, 1, 10), 0,
              {{focLastMonth, D(2023, 12, 1), D(2024, 1, 1)}, {focLastWeek, D(2024, 1, 1), D(2024, 1, 8)}});
  CheckRanges(EncodeDate(2024, 1, 2), 0, {{focLastWeek, D(2023, 12, 25), D(2024, 1, 1)}});
  CheckRanges(EncodeDate(2023, 12, 20), 0,
              {{focThisMonth, D(2023, 12, 1), D(2024, 1, 1)}, {focNextMonth, D(2024, 1, 1), D(2024, 2, 1)}});
  // Here the start stays in 2023 and only the end crosses over: two months after November would be
  // month 13, which has to become January 2024.
  CheckRanges(EncodeDate(2023, 11, 20), 0, {{focNextMonth, D(2023, 12, 1), D(2024, 1, 1)}});
  CheckRanges(EncodeDate(2023, 12, 31), 0,
              {{focTomorrow, D(2024, 1, 1), D(2024, 1, 2)}, {focNextYear, D(2024, 1, 1), D(2025, 1, 1)}});
}

// Without today, the last seven days end where today begins, and the next seven start tomorrow.
TEST(mzFilterOperators, RelativeDaysWithoutToday) {
  mzSetIncludeTodayInRelativeDays(false);
  CheckRanges(EncodeDate(2024, 3, 13), 0,
              {{focLast7Days, D(2024, 3, 6), D(2024, 3, 13)}, {focNext7Days, D(2024, 3, 14), D(2024, 3, 21)}});
  // The switch belongs to no object, so it would stay off for later tests. An assertion that fails
  // inside CheckRanges leaves only that function, so this line still runs.
  mzSetIncludeTodayInRelativeDays(true);
}

TEST(mzFilterOperators, DateOperatorsTestTheHalfOpenRange) {
  // CheckMatches does not fix the clock itself, so the guard has to cover the whole test.
  TFixedClockGuard clock(EncodeDateTime(2024, 3, 13, 12, 0));
  auto date = [](int d, int h, int m) { return TVariant::FromDate(EncodeDateTime(2024, 3, d, h, m)); };
  // focInPast means before today, not before now: midnight on the 13th is rejected although the
  // clock stands at noon. Null is rejected even by focInFuture, whose range has no end. The plain
  // number is a day count, and adding 0.5 makes it noon.
  CheckMatches({
      {focToday, TVariant::Null(), date(13, 23, 59), true},
      {focToday, TVariant::Null(), date(14, 0, 0), false},
      {focToday, TVariant::Null(), date(13, 0, 0), true},
      {focLast7Days, TVariant::Null(), date(7, 0, 0), true},
      {focLast7Days, TVariant::Null(), date(6, 23, 59), false},
      {focLast7Days, TVariant::Null(), date(13, 23, 59), true},
      {focInPast, TVariant::Null(), date(12, 23, 59), true},
      {focInPast, TVariant::Null(), date(13, 0, 0), false},
      {focToday, TVariant::Null(), TVariant::Null(), false},
      {focInFuture, TVariant::Null(), TVariant::Null(), false},
      {focToday, TVariant::Null(), TVariant(EncodeDate(2024, 3, 13) + 0.5), true},  // a plain number
  });
}

}  // namespace
