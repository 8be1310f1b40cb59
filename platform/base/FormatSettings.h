#pragma once
// Locale-dependent settings of value conversion: date and time formats, decimal separator, names of
// months and days, the first day of the week, and the locale used to upper-case and compare ANSI
// strings. FormatSettings() is the process-wide current object, taken from the system locale on first
// use. Tests pin it with a guard:
//   TFormatSettingsGuard pin(TFormatSettings::Invariant());   // restored when pin goes away
// Formats use the tokens listed in docs/values.md (Qt-style: d, M, yyyy, h, mm, ss, AP, ...).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TFormatSettings {
  std::string ShortDateFormat = "M/d/yyyy";
  std::string LongDateFormat = "dddd, MMMM d, yyyy";
  std::string LongTimeFormat = "h:mm:ss AP";
  std::string ShortTimeFormat = "h:mm AP";
  char DecimalSeparator = '.';
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
  // Index 0 = Sunday.
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  // The locale's first day of the week as the locale reports it: 0 = Monday ... 6 = Sunday;
  // -1 when it cannot be read.
  int LocaleFirstDayOfWeek = 6;
  // Locale (BCP 47 / POSIX name, e.g. "en_US", "de_DE") for upper-casing and collation of ANSI
  // strings. Empty means invariant: Unicode simple case mapping and ordinal code point order.
  std::string CollationLocale;

  // The user's settings from the system locale.
  static TFormatSettings System();
  // A fixed US-English set with invariant collation (the member defaults above).
  static TFormatSettings Invariant() { return TFormatSettings{}; }
};

// The current settings; never null.
const TFormatSettings& FormatSettings();
// Replaces the current settings (returns the previous ones).
TFormatSettings SetFormatSettings(TFormatSettings ASettings);

// Pins the settings for its lifetime and restores the previous ones.
class TFormatSettingsGuard {
public:
  explicit TFormatSettingsGuard(TFormatSettings ASettings);
  ~TFormatSettingsGuard();
  TFormatSettingsGuard(const TFormatSettingsGuard&) = delete;
  TFormatSettingsGuard& operator=(const TFormatSettingsGuard&) = delete;

private:
  std::unique_ptr<TFormatSettings> FPrevious;
};

// Locale services on UTF-8 strings, under FormatSettings().CollationLocale.
std::string AnsiUpperCase(std::string_view AText);
std::string AnsiLowerCase(std::string_view AText);
std::u16string WideUpperCase(std::u16string_view AText);
// Collation order, -1 / 0 / 1: case-sensitive and case-insensitive.
int AnsiCompareStr(std::string_view A, std::string_view B);
int AnsiCompareText(std::string_view A, std::string_view B);
bool AnsiSameText(std::string_view A, std::string_view B);

// UTF-8 <-> UTF-16 (invalid sequences become U+FFFD).
std::u16string Utf8ToUtf16(std::string_view AText);
std::string Utf16ToUtf8(std::u16string_view AText);

// Number texts under the current settings. Float texts: general format with up to 15 significant
// digits (Single: 7), no exponent below 1e15 (and from 1e-5), shortest form otherwise.
std::string IntToStr(std::int64_t AValue);
std::string FloatToStr(double AValue);
std::string SingleToStr(float AValue);
std::string CurrToStr(std::int64_t ATenThousandths);
// Parse trimmed text; the decimal separator is the settings' separator. EConvertError on failure
// ("'x' is not a valid integer value" / "'x' is not a valid floating point value").
std::int64_t StrToInt64(std::string_view AText);
bool TryStrToInt64(std::string_view AText, std::int64_t& AResult);
double StrToFloat(std::string_view AText);
bool TryStrToFloat(std::string_view AText, double& AResult);
// "True"/"False" (any case) or a number (non-zero = true).
bool TryStrToBool(std::string_view AText, bool& AResult);
// "True" / "False".
std::string BoolToStr(bool AValue);
