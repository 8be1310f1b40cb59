// Day counts since 30 December 1899 (proleptic Gregorian), their text forms and the clock.
// A negative date-time keeps its time of day as a positive fraction counted away from zero
// (-1.25 is 29 December 1899, 06:00), so the date part is the truncation and the time part the
// absolute fraction.
#include "platform/base/DateUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"

namespace {

constexpr double MSecsPerDay = 86400000.0;
// Days from 0001-01-01 (day 1) to 1899-12-30.
constexpr std::int64_t DateDelta = 693594;

// One process-wide slot shared by Now, which reads it, and TFixedClockGuard, which writes it.
// Empty means that the real clock is used. As a function-local static it is built on first use,
// whatever the order of static initialisation.
std::optional<TDateTime>& PinnedNow() {
  static std::optional<TDateTime> pinned;
  return pinned;
}

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February are counted as the last months of the previous year, so a leap day falls
  // at the very end of the counted year and shifts no other month.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Taking off 399 first makes the truncating division round
  // down for negative years: -1 gives -400 / 400 = -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from 1 March as 0. The term with 153 yields the days before the month:
  // April is month 1, so (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 moves day 0 from 1 March of year 0 to 1 January 1970. That date itself has era 4 and
  // doe 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Exact inverse of DaysFromCivil, using the same March-based year; a change to the arithmetic of
// one must be mirrored in the other.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days before dividing by 365. On the last day of an era, doe
  // = 146096, they give 145999 / 365 = 399; the plain division would give 400, a year outside the
  // era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Turns the day of the year back into a March-based month: day 30 gives 152 / 153 = 0 (March),
  // day 31 gives 157 / 153 = 1 (April).
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // Months 1 and 2 were counted with the previous year, so the year moves on by one here, once the
  // month is known.
  y += m <= 2;
}

// 1899-12-30 in days since 1970-01-01.
const std::int64_t EpochShift = DaysFromCivil(1899, 12, 30);

// Milliseconds of the time part, rounded, kept inside the day.
std::int64_t TimeMs(TDateTime AValue) {
  // The sign is dropped because the time counts away from zero: -1.25 gives 0.25, which is
  // 21600000 ms or 06:00.
  double frac = std::fabs(AValue - std::trunc(AValue));
  // Most times have no exact binary fraction, so truncating here could lose a millisecond.
  auto ms = static_cast<std::int64_t>(std::llround(frac * MSecsPerDay));
  // A fraction less than half a millisecond before midnight rounds up to a full day. Callers take
  // the date separately by truncation, so a carry would be lost and the hour would become 24; the
  // value stays at 23:59:59.999 instead.
  if (ms >= 86400000) ms = 86399999;
  return ms;
}

// Pads with zeros but never cuts: Pad(7, 2) is "07" and Pad(123, 2) stays "123", so callers reduce
// the value themselves where they need fewer digits.
std::string Pad(int AValue, int AWidth) {
  std::string s = std::to_string(AValue);
  while (static_cast<int>(s.size()) < AWidth) s.insert(s.begin(), '0');
  return s;
}

// Looks ahead through the whole format, because the marker usually follows the hour it affects, as
// in "h:mm ap". Quoted text does not count.
bool FormatHas12Hour(std::string_view AFormat) {
  bool quoted = false;
  for (std::size_t i = 0; i < AFormat.size(); ++i) {
    if (AFormat[i] == '\'') quoted = !quoted;
    if (!quoted && (AFormat[i] == 'A' || AFormat[i] == 'a') && i + 1 < AFormat.size() &&
        (AFormat[i + 1] == 'P' || AFormat[i + 1] == 'p'))
      return true;
  }
  return false;
}

// Changes ASCII letters only and ignores the locale, so the bytes of multi-byte UTF-8 characters
// pass through unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Letters outside ASCII must match byte for byte, since Upper leaves them alone.
bool SameTextAscii(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (Upper(A[i]) != Upper(B[i])) return false;
  return true;
}

// Order of day, month and year fields in a date format: a string such as "MDY".
std::string FieldOrder(std::string_view AFormat) {
  std::string order;
  bool quoted = false;
  for (char c : AFormat) {
    if (c == '\'') quoted = !quoted;
    if (quoted) continue;
    char f = c == 'd' ? 'D' : c == 'M' ? 'M' : c == 'y' ? 'Y' : 0;
    // Only the first appearance of a field counts: "dd.MM.yyyy" gives "DMY". The test for 'M' is
    // case-sensitive, as a small 'm' stands for minutes.
    if (f && order.find(f) == std::string::npos) order += f;
  }
  // Missing fields are added at the end, so the result holds all three letters. ParseDatePart
  // relies on that when it erases 'M' or 'Y' by position.
  for (char f : std::string("MDY"))
    if (order.find(f) == std::string::npos) order += f;
  return order;
}

// Digits keeps the length as written, leading zeros included, so that "49" and "0049" can be told
// apart when the century is chosen.
struct TDateToken {
  bool IsNumber;
  int Number;
  int Digits;
  std::string Word;
};

// Returns 1 to 12, or 0 when the word is no month name in the current format settings.
int MonthFromName(const std::string& AWord) {
  const auto& fs = FormatSettings();
  for (int m = 0; m < 12; ++m)
    if (SameTextAscii(AWord, fs.ShortMonthNames[m]) || SameTextAscii(AWord, fs.LongMonthNames[m])) return m + 1;
  // Qt's short month names may carry a trailing period ("Sept.").
  for (int m = 0; m < 12; ++m) {
    // The tokenizer treats '.' as a separator, so "Sept." arrives here as "Sept" and matches only
    // once the period is taken off the stored name too.
    std::string s = fs.ShortMonthNames[m];
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (SameTextAscii(AWord, s)) return m + 1;
  }
  return 0;
}

// Splits the text into numbers and words, lets a month name fill the month, and hands the numbers
// to the remaining fields in the order of the short date format. With the order "MDY", "3/15/24"
// becomes 15 March 2024. AResult is written only on success.
bool ParseDatePart(std::string_view AText, TDateTime& AResult) {
  std::vector<TDateToken> tokens;
  for (std::size_t i = 0; i < AText.size();) {
    char c = AText[i];
    if (c >= '0' && c <= '9') {
      long value = 0;
      int digits = 0;
      while (i < AText.size() && AText[i] >= '0' && AText[i] <= '9') {
        // Digits past the ninth are counted but not added, so a long run cannot overflow before
        // the length test below rejects it.
        if (digits < 9) value = value * 10 + (AText[i] - '0');
        ++digits;
        ++i;
      }
      // No field has more than four digits, so a date without separators such as "20240315" is
      // refused.
      if (digits > 4) return false;
      tokens.push_back({true, static_cast<int>(value), digits, {}});
    } else if (static_cast<unsigned char>(c) >= 0x80 || (Upper(c) >= 'A' && Upper(c) <= 'Z')) {
      std::string word;
      // Bytes from 0x80 up are collected together with letters, which keeps a UTF-8 month name in
      // one piece. The cast is needed because plain char may be signed.
      while (i < AText.size() &&
             (static_cast<unsigned char>(AText[i]) >= 0x80 || (Upper(AText[i]) >= 'A' && Upper(AText[i]) <= 'Z')))
        word += AText[i++];
      tokens.push_back({false, 0, 0, word});
    } else {
      ++i;  // separators: blanks, '/', '-', '.', ','
    }
  }
  int day = -1, month = -1, year = -1;
  // Starts at 4 so that a year taken from the clock is not mistaken for a two-digit one further
  // down.
  int yearDigits = 4;
  std::vector<int> numbers, digits;
  for (const auto& t : tokens) {
    if (t.IsNumber) {
      numbers.push_back(t.Number);
      digits.push_back(t.Digits);
      continue;
    }
    int m = MonthFromName(t.Word);
    // Only the first month name is taken; a second one falls through to the day name test and
    // fails there if it contains ASCII letters.
    if (m > 0 && month < 0) {
      month = m;
      continue;
    }
    // A day name is allowed and ignored.
    bool isDay = false;
    for (int d = 0; d < 7; ++d)
      isDay = isDay || SameTextAscii(t.Word, FormatSettings().ShortDayNames[d]) ||
              SameTextAscii(t.Word, FormatSettings().LongDayNames[d]);
    // Non-ASCII text that names no month or day is taken as a separator (direction marks, the
    // year/month/day signs of some locales); unknown ASCII words are errors.
    bool ascii = false;
    for (char ch : t.Word) ascii = ascii || static_cast<unsigned char>(ch) < 0x80;
    if (!isDay && ascii) return false;
  }
  std::string order = FieldOrder(FormatSettings().ShortDateFormat);
  // The month is already known, so its slot goes: "15 Mar 2024" under "MDY" leaves "DY" for the
  // numbers 15 and 2024.
  if (month > 0) order.erase(order.find('M'), 1);
  std::size_t needed = month > 0 ? 2 : 3;
  if (numbers.size() == needed - 1) {
    // No year: the current one.
    order.erase(order.find('Y'), 1);
    // Today goes through Now, so a pinned clock also decides the year filled in here.
    int y, m, d;
    DecodeDate(Today(), y, m, d);
    year = y;
  } else if (numbers.size() != needed) {
    return false;
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Past the count check above, order has exactly as many letters as there are numbers, so the
    // index stays in range.
    switch (order[i]) {
      case 'D':
        day = numbers[i];
        break;
      case 'M':
        month = numbers[i];
        break;
      default:
        year = numbers[i];
        yearDigits = digits[i];
        break;
    }
  }
  // Years written with one or two digits fall between 1950 and 2049: 49 becomes 2049 and 50
  // becomes 1950. "0049" has four digits and stays year 49.
  if (yearDigits <= 2) year += year < 50 ? 2000 : 1900;
  // Impossible parts such as month 13 or 30 February are caught here rather than while parsing.
  return TryEncodeDate(year, month, day, AResult);
}

// Reads hours and minutes, optional seconds with a fraction, and an optional AM/PM marker. AResult
// is written only on success.
bool ParseTimePart(std::string_view AText, TDateTime& AResult) {
  std::size_t i = 0;
  int parts[3] = {0, 0, 0};
  int count = 0;
  int ms = 0;
  while (count < 3) {
    int value = 0, digits = 0;
    while (i < AText.size() && AText[i] >= '0' && AText[i] <= '9') {
      if (digits < 6) value = value * 10 + (AText[i] - '0');
      ++digits;
      ++i;
    }
    // Also refuses a group left empty after a colon, as in "12:".
    if (digits == 0 || digits > 2) return false;
    parts[count++] = value;
    if (i < AText.size() && AText[i] == ':') {
      ++i;
      continue;
    }
    break;
  }
  // A fraction is accepted only after seconds, with either a point or the separator of the current
  // settings.
  if (count == 3 && i < AText.size() && (AText[i] == '.' || AText[i] == FormatSettings().DecimalSeparator)) {
    ++i;
    int digits = 0;
    int scale = 100;
    while (i < AText.size() && AText[i] >= '0' && AText[i] <= '9') {
      // The first three digits become milliseconds and later ones are dropped without rounding:
      // ".25" gives 200 + 50 = 250, ".1239" gives 123.
      if (digits < 3) {
        ms += (AText[i] - '0') * scale;
        scale /= 10;
      }
      ++digits;
      ++i;
    }
    if (digits == 0) return false;
  }
  std::string_view rest = AText.substr(i);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  int hour = parts[0];
  if (!rest.empty()) {
    const auto& fs = FormatSettings();
    bool am = SameTextAscii(rest, fs.TimeAMString) || SameTextAscii(rest, "AM");
    bool pm = SameTextAscii(rest, fs.TimePMString) || SameTextAscii(rest, "PM");
    if (!am && !pm) return false;
    if (hour < 1 || hour > 12) return false;
    // hour % 12 turns 12 into 0 first, so 12 AM is 0, 12 PM is 12 and 5 PM is 17.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  // Minutes are required; an hour on its own is no time, even with a marker.
  if (count < 2) return false;
  return TryEncodeTime(hour, parts[1], parts[2], ms, AResult);
}

}  // namespace

bool IsLeapYear(int AYear) { return AYear % 4 == 0 && (AYear % 100 != 0 || AYear % 400 == 0); }

int DaysInMonth(int AYear, int AMonth) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Returning 0 keeps the index inside the table and makes a check of the day against the month
  // length fail for an invalid month.
  if (AMonth < 1 || AMonth > 12) return 0;
  return AMonth == 2 && IsLeapYear(AYear) ? 29 : days[AMonth - 1];
}

bool TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime& AResult) {
  // On failure AResult keeps its old value. The year range matches the one DecodeDate accepts.
  if (AYear < 1 || AYear > 9999 || AMonth < 1 || AMonth > 12 || ADay < 1 || ADay > DaysInMonth(AYear, AMonth))
    return false;
  // Both counts start in 1970, so their difference counts from 30 December 1899: 1 January 1900
  // gives 2, and earlier dates give negative whole numbers.
  AResult = static_cast<double>(DaysFromCivil(AYear, static_cast<unsigned>(AMonth), static_cast<unsigned>(ADay)) -
                                EpochShift);
  return true;
}

bool TryEncodeTime(int AHour, int AMinute, int ASecond, int AMilliSecond, TDateTime& AResult) {
  // 24:00 and a leap second of 60 are refused, which keeps the result at or above 0 and below 1.
  if (AHour < 0 || AHour > 23 || AMinute < 0 || AMinute > 59 || ASecond < 0 || ASecond > 59 || AMilliSecond < 0 ||
      AMilliSecond > 999)
    return false;
  AResult = ((AHour * 3600 + AMinute * 60 + ASecond) * 1000.0 + AMilliSecond) / MSecsPerDay;
  return true;
}

TDateTime EncodeDate(int AYear, int AMonth, int ADay) {
  TDateTime r;
  if (!TryEncodeDate(AYear, AMonth, ADay, r)) throw EConvertError("Invalid argument to date encode");
  return r;
}

TDateTime EncodeTime(int AHour, int AMinute, int ASecond, int AMilliSecond) {
  TDateTime r;
  if (!TryEncodeTime(AHour, AMinute, ASecond, AMilliSecond, r))
    throw EConvertError("Invalid argument to time encode");
  return r;
}

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMilliSecond) {
  TDateTime date = EncodeDate(AYear, AMonth, ADay);
  TDateTime time = EncodeTime(AHour, AMinute, ASecond, AMilliSecond);
  // Before day 0 the time is subtracted: 29 December 1899, 06:00 is -1 - 0.25 = -1.25. Adding
  // would give -0.75, which truncates to day 0, the wrong date.
  return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime AValue, int& AYear, int& AMonth, int& ADay) {
  // Accepts 1 January 0001 (-693593) up to the end of 31 December 9999 (2958465 plus a fraction).
  // Anything else, NaN and infinity included, gives zeros; month 0 is what callers can test for.
  // The check must come before the conversion to an integer, which is undefined for such values.
  if (!std::isfinite(AValue) || AValue <= -DateDelta || AValue >= 2958466.0) {
    AYear = AMonth = ADay = 0;
    return;
  }
  std::int64_t y;
  unsigned m, d;
  CivilFromDays(static_cast<std::int64_t>(std::trunc(AValue)) + EpochShift, y, m, d);
  AYear = static_cast<int>(y);
  AMonth = static_cast<int>(m);
  ADay = static_cast<int>(d);
}

void DecodeTime(TDateTime AValue, int& AHour, int& AMinute, int& ASecond, int& AMilliSecond) {
  if (!std::isfinite(AValue)) {
    AHour = AMinute = ASecond = AMilliSecond = 0;
    return;
  }
  // Splitting one rounded count of milliseconds keeps the four parts consistent; rounding each
  // alone could produce 60 seconds.
  std::int64_t ms = TimeMs(AValue);
  AHour = static_cast<int>(ms / 3600000);
  AMinute = static_cast<int>(ms / 60000 % 60);
  ASecond = static_cast<int>(ms / 1000 % 60);
  AMilliSecond = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime AValue) {
  // Day 0 (30 December 1899) was a Saturday.
  auto days = static_cast<std::int64_t>(std::trunc(AValue));
  // The remainder is negative for days before 1, so 7 is added to bring it into 0 to 6. Day 0
  // gives (-1 + 7) % 7 + 1 = 7, Saturday; day 1 gives 1, Sunday.
  return static_cast<int>(((days - 1) % 7 + 7) % 7) + 1;
}

TDateTime DateOf(TDateTime AValue) { return std::trunc(AValue); }
// The raw fraction without the rounding to milliseconds that DecodeTime applies.
TDateTime TimeOf(TDateTime AValue) { return std::fabs(AValue - std::trunc(AValue)); }

TDateTime Now() {
  if (PinnedNow()) return *PinnedNow();
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The milliseconds come from the clock reading itself, because time_t and tm hold whole seconds
  // only.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // tm counts years from 1900 and months from 0. A leap second reported as 60 is lowered to 59,
  // since EncodeTime would raise an error for it.
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms));
}

TDateTime Today() { return DateOf(Now()); }

// The previous state is saved in the initialiser list, before the body overwrites it. Nested
// guards therefore have to end in reverse order of creation, as scoped objects do.
TFixedClockGuard::TFixedClockGuard(TDateTime ANow)
    : FHadPrevious(PinnedNow().has_value()), FPrevious(PinnedNow().value_or(0)) {
  PinnedNow() = ANow;
}

TFixedClockGuard::~TFixedClockGuard() {
  // The flag is needed because 0 is a valid pinned time and cannot also mean that nothing was
  // pinned.
  if (FHadPrevious)
    PinnedNow() = FPrevious;
  else
    PinnedNow().reset();
}

// ---- SQL time stamps ------------------------------------------------------------------------

bool IsValidSQLTimeStamp(const TSQLTimeStamp& AValue) {
  // The time fields are unsigned, so only their upper limits need a test. A default-constructed
  // stamp, with year, month and day 0, is not valid.
  return AValue.Year >= 1 && AValue.Month >= 1 && AValue.Month <= 12 && AValue.Day >= 1 &&
         AValue.Day <= DaysInMonth(AValue.Year, AValue.Month) && AValue.Hour <= 23 && AValue.Minute <= 59 &&
         AValue.Second <= 59 && AValue.Fractions <= 999;
}

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime AValue) {
  int y, m, d, h, n, s, ms;
  // For a value outside the supported range the date fields become 0, a stamp that
  // IsValidSQLTimeStamp rejects.
  DecodeDate(AValue, y, m, d);
  DecodeTime(AValue, h, n, s, ms);
  TSQLTimeStamp r;
  r.Year = static_cast<std::int16_t>(y);
  r.Month = static_cast<std::uint16_t>(m);
  r.Day = static_cast<std::uint16_t>(d);
  r.Hour = static_cast<std::uint16_t>(h);
  r.Minute = static_cast<std::uint16_t>(n);
  r.Second = static_cast<std::uint16_t>(s);
  r.Fractions = static_cast<std::uint32_t>(ms);
  return r;
}

TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& AValue) {
  if (!IsValidSQLTimeStamp(AValue)) throw EConvertError("Invalid SQL time stamp");
  return EncodeDateTime(AValue.Year, AValue.Month, AValue.Day, AValue.Hour, AValue.Minute, AValue.Second,
                        static_cast<int>(AValue.Fractions));
}

int SQLTimeStampCompare(const TSQLTimeStamp& A, const TSQLTimeStamp& B) {
  // The 16-bit fields are promoted to int, so the difference keeps its sign. Callers should rely
  // on the sign only, not on the size of the result.
  if (A.Year != B.Year) return A.Year - B.Year;
  if (A.Month != B.Month) return A.Month - B.Month;
  if (A.Day != B.Day) return A.Day - B.Day;
  if (A.Hour != B.Hour) return A.Hour - B.Hour;
  if (A.Minute != B.Minute) return A.Minute - B.Minute;
  if (A.Second != B.Second) return A.Second - B.Second;
  // Fractions is a 32-bit unsigned field, where a subtraction would wrap around instead of going
  // negative.
  if (A.Fractions != B.Fractions) return A.Fractions < B.Fractions ? -1 : 1;
  return 0;
}

// ---- text -----------------------------------------------------------------------------------

std::string FormatDateTime(std::string_view AFormat, TDateTime AValue) {
  const auto& fs = FormatSettings();
  int y, m, d, h, n, s, ms;
  DecodeDate(AValue, y, m, d);
  DecodeTime(AValue, h, n, s, ms);
  bool twelve = FormatHas12Hour(AFormat);
  std::string out;
  // Each pass handles one run of equal characters. A token takes at most its longest form and
  // leaves the rest for the next pass, so "ddddd" is the long day name followed by the day number.
  for (std::size_t i = 0; i < AFormat.size();) {
    char c = AFormat[i];
    std::size_t run = 1;
    while (i + run < AFormat.size() && AFormat[i + run] == c) ++run;
    switch (c) {
      case '\'': {
        if (run >= 2) {  // '' is one quote
          out += '\'';
          i += 2;
          continue;
        }
        // Quoted text up to the closing quote; '' inside it is one quote.
        std::size_t j = i + 1;
        while (j < AFormat.size()) {
          if (AFormat[j] == '\'') {
            if (j + 1 < AFormat.size() && AFormat[j + 1] == '\'') {
              out += '\'';
              j += 2;
              continue;
            }
            break;
          }
          out += AFormat[j++];
        }
        // Steps over the closing quote. Without one, the text runs to the end of the format and
        // the loop stops.
        i = j + 1;
        continue;
      }
      case 'd':
        run = std::min<std::size_t>(run, 4);
        if (run <= 2)
          out += Pad(d, static_cast<int>(run));
        else
          out += run == 3 ? fs.ShortDayNames[DayOfWeek(AValue) - 1] : fs.LongDayNames[DayOfWeek(AValue) - 1];
        break;
      case 'M':
        // DecodeDate reports month 0 for a value outside its range; the name forms then add
        // nothing, as there is no name at index -1.
        run = std::min<std::size_t>(run, 4);
        if (run <= 2)
          out += Pad(m, static_cast<int>(run));
        else if (m >= 1)
          out += run == 3 ? fs.ShortMonthNames[m - 1] : fs.LongMonthNames[m - 1];
        break;
      case 'y':
        if (run >= 4) {
          run = 4;
          out += Pad(y, 4);
        } else if (run >= 2) {
          run = 2;
          out += Pad(y % 100, 2);
        } else
          out += 'y';
        break;
      case 'h':
      case 'H': {
        run = std::min<std::size_t>(run, 2);
        int hour = h;
        // Only a small 'h' follows the 12-hour clock, and only when the format has a marker: 0 and
        // 12 show as 12, 13 as 1. 'H' keeps 0 to 23.
        if (c == 'h' && twelve) hour = h % 12 == 0 ? 12 : h % 12;
        out += Pad(hour, static_cast<int>(run));
        break;
      }
      case 'm':
        run = std::min<std::size_t>(run, 2);
        out += Pad(n, static_cast<int>(run));
        break;
      case 's':
        run = std::min<std::size_t>(run, 2);
        out += Pad(s, static_cast<int>(run));
        break;
      case 'z':
        // "zzz" pads to three digits, so 7 ms is "007"; a shorter run is read as single 'z' tokens
        // without padding.
        if (run >= 3) {
          run = 3;
          out += Pad(ms, 3);
        } else {
          run = 1;
          out += std::to_string(ms);
        }
        break;
      case 'A':
      case 'a':
        if (i + 1 < AFormat.size() && (AFormat[i + 1] == 'P' || AFormat[i + 1] == 'p')) {
          std::string marker = h < 12 ? fs.TimeAMString : fs.TimePMString;
          out += c == 'a' ? AnsiLowerCase(marker) : marker;
          run = 2;
        } else {
          out.append(run, c);
        }
        break;
      default:
        // Separators such as '/' and ':' are copied as they stand in the format.
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

std::string DateToStr(TDateTime AValue) { return FormatDateTime(FormatSettings().ShortDateFormat, AValue); }
std::string TimeToStr(TDateTime AValue) { return FormatDateTime(FormatSettings().LongTimeFormat, AValue); }

std::string DateTimeToStr(TDateTime AValue) {
  // Tests the rounded milliseconds, so a tiny leftover fraction does not make a pure date show
  // 00:00:00.
  bool hasTime = TimeMs(AValue) != 0;
  bool hasDate = std::trunc(AValue) != 0;
  // Tested before the date part, so the value 0 is shown as a date rather than as an empty time.
  if (!hasTime) return DateToStr(AValue);
  if (!hasDate) return TimeToStr(AValue);
  return DateToStr(AValue) + " " + TimeToStr(AValue);
}

bool TryStrToDateTime(std::string_view AText, TDateTime& AResult) {
  while (!AText.empty() && AText.front() == ' ') AText.remove_prefix(1);
  while (!AText.empty() && AText.back() == ' ') AText.remove_suffix(1);
  if (AText.empty()) return false;
  // The time part starts at the number before the first ':'.
  std::size_t colon = AText.find(':');
  std::string_view datePart = AText, timePart;
  if (colon != std::string_view::npos) {
    // Walks back over the hour digits: in "3/15/2024 9:05 PM" the time part starts at the 9 and
    // the date part is what stands before it.
    std::size_t start = colon;
    while (start > 0 && AText[start - 1] >= '0' && AText[start - 1] <= '9') --start;
    datePart = AText.substr(0, start);
    timePart = AText.substr(start);
    while (!datePart.empty() && datePart.back() == ' ') datePart.remove_suffix(1);
  }
  TDateTime date = 0, time = 0;
  if (!datePart.empty() && !ParseDatePart(datePart, date)) return false;
  if (!timePart.empty() && !ParseTimePart(timePart, time)) return false;
  // A missing part stays 0, so a time alone lands on day 0. The sign rule is the one in
  // EncodeDateTime.
  AResult = date < 0 ? date - time : date + time;
  return true;
}

TDateTime StrToDateTime(std::string_view AText) {
  TDateTime r;
  if (!TryStrToDateTime(AText, r))
    throw EConvertError("'" + std::string(AText) + "' is not a valid date and time");
  return r;
}

bool TryStrToDate(std::string_view AText, TDateTime& AResult) {
  while (!AText.empty() && AText.front() == ' ') AText.remove_prefix(1);
  while (!AText.empty() && AText.back() == ' ') AText.remove_suffix(1);
  // No time is split off here, so a full date followed by a time yields too many numbers and is
  // refused.
  return !AText.empty() && ParseDatePart(AText, AResult);
}

TDateTime StrToDate(std::string_view AText) {
  TDateTime r;
  if (!TryStrToDate(AText, r)) throw EConvertError("'" + std::string(AText) + "' is not a valid date");
  return r;
}
