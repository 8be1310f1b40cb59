#pragma once
// Date and time values: TDateTime is a double counting days since 30 December 1899, its fraction
// the time of day. Encode/Decode split and join the parts; Now() and Today() read the clock unless a
// TFixedClockGuard pins them (tests of date filters). TSQLTimeStamp is the field-wise time stamp of
// the SQL time stamp value kind. Text conversion uses the current format settings (FormatSettings.h).
#include <cstdint>
#include <string>
#include <string_view>

using TDateTime = double;

struct TSQLTimeStamp {
  std::int16_t Year = 0;
  std::uint16_t Month = 0;
  std::uint16_t Day = 0;
  std::uint16_t Hour = 0;
  std::uint16_t Minute = 0;
  std::uint16_t Second = 0;
  std::uint32_t Fractions = 0;  // milliseconds

  bool operator==(const TSQLTimeStamp&) const = default;
};

// Raise EConvertError on invalid parts ("Invalid argument to date encode" / "... time encode").
TDateTime EncodeDate(int AYear, int AMonth, int ADay);
TDateTime EncodeTime(int AHour, int AMinute, int ASecond, int AMilliSecond);
TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0,
                         int AMilliSecond = 0);
bool TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime& AResult);
bool TryEncodeTime(int AHour, int AMinute, int ASecond, int AMilliSecond, TDateTime& AResult);
void DecodeDate(TDateTime AValue, int& AYear, int& AMonth, int& ADay);
void DecodeTime(TDateTime AValue, int& AHour, int& AMinute, int& ASecond, int& AMilliSecond);
bool IsLeapYear(int AYear);
int DaysInMonth(int AYear, int AMonth);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime AValue);
// The whole days (time of day dropped; for dates before 1899 the fraction counts forward).
TDateTime DateOf(TDateTime AValue);
TDateTime TimeOf(TDateTime AValue);

// Local time from the clock, or the pinned value.
TDateTime Now();
TDateTime Today();

// Pins Now() (and so Today()) for its lifetime; restores the previous state when destroyed.
class TFixedClockGuard {
public:
  explicit TFixedClockGuard(TDateTime ANow);
  ~TFixedClockGuard();
  TFixedClockGuard(const TFixedClockGuard&) = delete;
  TFixedClockGuard& operator=(const TFixedClockGuard&) = delete;

private:
  bool FHadPrevious;
  TDateTime FPrevious;
};

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime AValue);
// Raises EConvertError when the time stamp holds an impossible date or time.
TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& AValue);
bool IsValidSQLTimeStamp(const TSQLTimeStamp& AValue);
// Field-wise order: year (signed), month, day, hour, minute, second, fractions.
int SQLTimeStampCompare(const TSQLTimeStamp& A, const TSQLTimeStamp& B);

// Text forms under the current format settings. Formats use the tokens of docs/values.md
// (d dd ddd dddd M MM MMM MMMM yy yyyy h hh H HH m mm s ss z zzz AP ap, 'quoted text').
std::string FormatDateTime(std::string_view AFormat, TDateTime AValue);
std::string DateToStr(TDateTime AValue);
std::string TimeToStr(TDateTime AValue);
// Date only when the time is 0; time only when the date part is 0 (30 Dec 1899); else both.
std::string DateTimeToStr(TDateTime AValue);
// Parse a date, optionally followed by a time, in the order of the short date format; a time alone
// is accepted too. Raise EConvertError ("'x' is not a valid date and time").
TDateTime StrToDateTime(std::string_view AText);
bool TryStrToDateTime(std::string_view AText, TDateTime& AResult);
TDateTime StrToDate(std::string_view AText);
bool TryStrToDate(std::string_view AText, TDateTime& AResult);
