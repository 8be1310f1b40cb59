// Format settings and the locale services behind them. The system defaults and the locale-aware
// case mapping and collation come from Qt Core; the number texts are our own so that they do not
// depend on the C library's locale.
#include "platform/base/FormatSettings.h"

#include <QtCore/QCollator>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/base/Exception.h"

namespace {

// The static sits inside the function so that it exists before its first use, even from another
// unit's static initialiser. It starts out null, and FormatSettings() fills it.
std::unique_ptr<TFormatSettings>& Current() {
  static std::unique_ptr<TFormatSettings> settings;
  return settings;
}

// The length is passed explicitly, so the view needs no terminating zero.
QString ToQ(std::string_view AText) {
  return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size()));
}

std::string FromQ(const QString& AText) { return AText.toStdString(); }

// Qt's short formats use two-digit years in many locales; a date that goes through text must come
// back unchanged, so the year is widened to four digits.
std::string WidenYear(std::string AFormat) {
  std::string out;
  // Quoted literals are copied whole, so a 'y' inside quotes is text and stays as it is. "M/d/yy"
  // becomes "M/d/yyyy".
  for (std::size_t i = 0; i < AFormat.size();) {
    if (AFormat[i] == '\'') {
      std::size_t end = AFormat.find('\'', i + 1);
      // An unclosed quote runs to the end of the format. For "d 'x" the quote is at 2 and end
      // becomes 3, so two characters are appended and i reaches 4, which ends the loop.
      if (end == std::string::npos) end = AFormat.size() - 1;
      out.append(AFormat, i, end - i + 1);
      i = end + 1;
      continue;
    }
    if (AFormat[i] == 'y') {
      // The whole run of 'y' is consumed at once, so "yy" and "yyyy" both give one "yyyy".
      std::size_t n = 0;
      while (i + n < AFormat.size() && AFormat[i + n] == 'y') ++n;
      out += "yyyy";
      i += n;
      continue;
    }
    out += AFormat[i++];
  }
  return out;
}

// Drops the time zone token and the blanks around it.
std::string WithoutZone(std::string AFormat) {
  std::string out;
  // Tracks whether the loop is inside a quoted literal, where a 't' is plain text and must stay.
  // "HH:mm:ss t" loses its 't' and then the blank left at the end, giving "HH:mm:ss".
  bool quoted = false;
  for (char c : AFormat) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && c == 't') continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Times must read back from their text, and the parser knows only ':' separated times with an
// optional AM/PM marker; a locale format with other text falls back to a 24-hour clock.
std::string ParsableTime(std::string AFormat, const char* AFallback) {
  // A quote, another letter or a non-ASCII blank is enough to reject the format: "HH 'h' mm"
  // yields the fallback. The zone token must already be gone, because 't' is not in the accepted
  // set either.
  for (char c : AFormat)
    if (std::string_view("hHmszAPap:. ").find(c) == std::string_view::npos) return AFallback;
  return AFormat;
}

// Collation state cached per locale name; rebuilt when the settings name another locale.
struct TCollation {
  // The name as it was asked for, which is the cache key. It is compared with the setting itself,
  // not with what QLocale resolved it to.
  std::string Name;
  QLocale Locale;
  QCollator Sensitive;
  QCollator Insensitive;
};

// Returns null for the invariant setting, which callers take as the sign to use locale-free rules.
// The cache holds one entry: switching from "de_DE" to "" and back reuses it, while another name
// replaces it. The pointer must therefore not be kept across a call that may name another locale.
TCollation* CollationFor(const std::string& AName) {
  static std::unique_ptr<TCollation> cache;
  if (AName.empty()) return nullptr;
  if (!cache || cache->Name != AName) {
    // The new entry is completed before it replaces the cached one, so an exception on the way
    // leaves the old entry usable.
    auto c = std::make_unique<TCollation>();
    c->Name = AName;
    c->Locale = QLocale(QString::fromStdString(AName));
    c->Sensitive = QCollator(c->Locale);
    c->Sensitive.setCaseSensitivity(Qt::CaseSensitive);
    c->Insensitive = QCollator(c->Locale);
    c->Insensitive.setCaseSensitivity(Qt::CaseInsensitive);
    cache = std::move(c);
  }
  return cache.get();
}

// The comparisons used here promise just the sign of their result, while callers are promised
// exactly -1, 0 or 1.
int Sign(int AValue) { return AValue < 0 ? -1 : AValue > 0 ? 1 : 0; }

// Strips blanks and tabs but no line breaks, so a number followed by a newline is refused by the
// parsers below.
std::string_view Trim(std::string_view AText) {
  while (!AText.empty() && (AText.front() == ' ' || AText.front() == '\t')) AText.remove_prefix(1);
  while (!AText.empty() && (AText.back() == ' ' || AText.back() == '\t')) AText.remove_suffix(1);
  return AText;
}

// Rewrites a general-format text from printf ("1.5E+20") into ours ("1.5E20") with the
// settings' decimal separator.
std::string TidyFloatText(const char* AText) {
  std::string s(AText);
  std::size_t e = s.find('E');
  if (e != std::string::npos) {
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    bool negative = !exponent.empty() && exponent[0] == '-';
    // The sign was remembered above, so it can be cut off together with the padding zeros. The
    // loop keeps at least one digit: "1E-07" becomes "1E-7".
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
    while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
    s = mantissa + "E" + (negative ? "-" : "") + exponent;
  }
  char sep = FormatSettings().DecimalSeparator;
  for (char& c : s)
    if (c == '.') c = sep;
  return s;
}

}  // namespace

// Starts from the member defaults and overwrites what the system locale supplies in a usable form.
// The locale is read afresh on each call; FormatSettings() is what keeps the result.
TFormatSettings TFormatSettings::System() {
  QLocale loc = QLocale::system();
  TFormatSettings s;
  s.ShortDateFormat = WidenYear(FromQ(loc.dateFormat(QLocale::ShortFormat)));
  s.LongDateFormat = FromQ(loc.dateFormat(QLocale::LongFormat));
  // The zone has to be dropped first. With its 't' still in place, ParsableTime would discard an
  // otherwise good format.
  s.LongTimeFormat = ParsableTime(WithoutZone(FromQ(loc.timeFormat(QLocale::LongFormat))), "HH:mm:ss");
  s.ShortTimeFormat = ParsableTime(WithoutZone(FromQ(loc.timeFormat(QLocale::ShortFormat))), "HH:mm");
  QString point = loc.decimalPoint();
  // The setting is a single char, so a separator that is longer or not ASCII cannot be stored and
  // '.' stays in place.
  if (point.size() == 1 && point[0].unicode() < 0x80) s.DecimalSeparator = static_cast<char>(point[0].unicode());
  if (!loc.amText().isEmpty()) s.TimeAMString = FromQ(loc.amText());
  if (!loc.pmText().isEmpty()) s.TimePMString = FromQ(loc.pmText());
  for (int m = 1; m <= 12; ++m) {
    s.ShortMonthNames[m - 1] = FromQ(loc.monthName(m, QLocale::ShortFormat));
    s.LongMonthNames[m - 1] = FromQ(loc.monthName(m, QLocale::LongFormat));
  }
  for (int d = 0; d < 7; ++d) {
    int qtDay = d == 0 ? 7 : d;  // Qt: 1 = Monday ... 7 = Sunday
    s.ShortDayNames[d] = FromQ(loc.dayName(qtDay, QLocale::ShortFormat));
    s.LongDayNames[d] = FromQ(loc.dayName(qtDay, QLocale::LongFormat));
  }
  int first = static_cast<int>(loc.firstDayOfWeek());
  // Shifts Qt's 1 = Monday ... 7 = Sunday to 0 = Monday ... 6 = Sunday. This numbering differs
  // from the day name arrays, where 0 is Sunday.
  s.LocaleFirstDayOfWeek = first >= 1 && first <= 7 ? first - 1 : -1;
  // The C locale has no collation of its own and is stored as the empty name, which makes
  // CollationFor return null.
  s.CollationLocale = loc.language() == QLocale::C ? std::string() : FromQ(loc.name());
  return s;
}

// The reference stays valid when the settings are replaced, because SetFormatSettings assigns into
// the same object. The values seen through it do change, so copy what must outlast a replacement.
const TFormatSettings& FormatSettings() {
  auto& current = Current();
  if (!current) current = std::make_unique<TFormatSettings>(TFormatSettings::System());
  return *current;
}

TFormatSettings SetFormatSettings(TFormatSettings ASettings) {
  // Besides taking the copy to return, this call creates the current object if there is none yet.
  // The dereference in the next statement relies on that.
  TFormatSettings previous = FormatSettings();
  *Current() = std::move(ASettings);
  return previous;
}

// Nested guards must end in reverse order of creation, as they do on the stack, since each one
// restores what it found.
TFormatSettingsGuard::TFormatSettingsGuard(TFormatSettings ASettings)
    : FPrevious(std::make_unique<TFormatSettings>(SetFormatSettings(std::move(ASettings)))) {}

// Puts back the whole set, so changes made through SetFormatSettings during the guard's lifetime
// are undone as well.
TFormatSettingsGuard::~TFormatSettingsGuard() { SetFormatSettings(std::move(*FPrevious)); }

// ---- strings --------------------------------------------------------------------------------

std::string AnsiUpperCase(std::string_view AText) {
  bool ascii = true;
  for (char c : AText)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  TCollation* c = CollationFor(FormatSettings().CollationLocale);
  // Pure ASCII text can be mapped byte by byte without a trip through UTF-16. Turkish is excluded
  // because its capital of "i" is the dotted U+0130, so even ASCII input needs the locale's
  // mapping there.
  if (ascii && (!c || c->Locale.language() != QLocale::Turkish)) {
    std::string out(AText);
    for (char& ch : out)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
  }
  return FromQ(c ? c->Locale.toUpper(ToQ(AText)) : ToQ(AText).toUpper());
}

std::string AnsiLowerCase(std::string_view AText) {
  // There is no ASCII shortcut here: the text goes through UTF-16 in each case, and malformed
  // UTF-8 comes back as U+FFFD.
  TCollation* c = CollationFor(FormatSettings().CollationLocale);
  return FromQ(c ? c->Locale.toLower(ToQ(AText)) : ToQ(AText).toLower());
}

std::u16string WideUpperCase(std::u16string_view AText) {
  QString q = QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
  TCollation* c = CollationFor(FormatSettings().CollationLocale);
  QString up = c ? c->Locale.toUpper(q) : q.toUpper();
  return up.toStdU16String();
}

int AnsiCompareStr(std::string_view A, std::string_view B) {
  TCollation* c = CollationFor(FormatSettings().CollationLocale);
  // Comparing UTF-8 bytes as unsigned values gives code point order, so no decoding is needed. "B"
  // (0x42) sorts before "a" (0x61).
  if (!c) return Sign(A.compare(B));
  return Sign(c->Sensitive.compare(ToQ(A), ToQ(B)));
}

int AnsiCompareText(std::string_view A, std::string_view B) {
  TCollation* c = CollationFor(FormatSettings().CollationLocale);
  if (!c) {
    // Case folding both sides first makes "abc" and "ABC" equal without reference to a locale. The
    // comparison that follows is then an exact one.
    QString a = ToQ(A).toCaseFolded(), b = ToQ(B).toCaseFolded();
    return Sign(QString::compare(a, b, Qt::CaseSensitive));
  }
  return Sign(c->Insensitive.compare(ToQ(A), ToQ(B)));
}

bool AnsiSameText(std::string_view A, std::string_view B) { return AnsiCompareText(A, B) == 0; }

std::u16string Utf8ToUtf16(std::string_view AText) { return ToQ(AText).toStdU16String(); }

std::string Utf16ToUtf8(std::u16string_view AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size())).toStdString();
}

// ---- numbers --------------------------------------------------------------------------------

std::string IntToStr(std::int64_t AValue) { return std::to_string(AValue); }

std::string FloatToStr(double AValue) {
  // NaN and the infinities get fixed words before printf sees them. TryStrToFloat does not accept
  // these words, so such values do not read back.
  if (std::isnan(AValue)) return "NAN";
  if (std::isinf(AValue)) return AValue < 0 ? "-INF" : "INF";
  char buf[64];
  // Fifteen digits hide binary noise: 0.1 + 0.2 prints as "0.3". 123456789012345 stays plain,
  // while 1e15 comes out as "1E+15" and is tidied to "1E15". The price is that some doubles do not
  // read back bit for bit.
  std::snprintf(buf, sizeof buf, "%.15G", AValue);
  return TidyFloatText(buf);
}

std::string SingleToStr(float AValue) {
  if (std::isnan(AValue)) return "NAN";
  if (std::isinf(AValue)) return AValue < 0 ? "-INF" : "INF";
  char buf[64];
  // Seven digits suit a float's precision; 16777216 becomes "1.677722E7".
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(AValue));
  return TidyFloatText(buf);
}

std::string CurrToStr(std::int64_t ATenThousandths) {
  bool negative = ATenThousandths < 0;
  // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
  // fit the signed type.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(ATenThousandths)
                                          : static_cast<unsigned long long>(ATenThousandths);
  std::string text = std::to_string(magnitude / 10000);
  unsigned frac = static_cast<unsigned>(magnitude % 10000);
  if (frac != 0) {
    char buf[8];
    // The padding keeps the fraction's place value: 10500 splits into 1 and 500, printed as "0500"
    // and trimmed to "05", giving "1.05". The trimming loop stops because frac is not zero.
    std::snprintf(buf, sizeof buf, "%04u", frac);
    std::string digits(buf);
    while (digits.back() == '0') digits.pop_back();
    text += FormatSettings().DecimalSeparator;
    text += digits;
  }
  return negative ? "-" + text : text;
}

bool TryStrToInt64(std::string_view AText, std::int64_t& AResult) {
  std::string_view t = Trim(AText);
  if (t.empty()) return false;
  bool negative = false;
  // One sign is accepted, directly before the digits. A lone "+" is refused by the next check, and
  // "- 5" fails at the blank.
  if (t.front() == '+' || t.front() == '-') {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return false;
  unsigned long long magnitude = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    // Tests before multiplying, so that magnitude * 10 + 9 cannot wrap around. The signed range is
    // narrower and is checked after the loop.
    if (magnitude > (std::numeric_limits<unsigned long long>::max() - 9) / 10) return false;
    magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  }
  if (negative) {
    if (magnitude > 9223372036854775808ULL) return false;
    // The minimum is returned directly because its magnitude, 2^63, has no positive int64 to
    // negate.
    AResult = magnitude == 9223372036854775808ULL ? std::numeric_limits<std::int64_t>::min()
                                                  : -static_cast<std::int64_t>(magnitude);
  } else {
    if (magnitude > 9223372036854775807ULL) return false;
    AResult = static_cast<std::int64_t>(magnitude);
  }
  return true;
}

std::int64_t StrToInt64(std::string_view AText) {
  std::int64_t r;
  // The message quotes the text as it was passed in, with its outer blanks.
  if (!TryStrToInt64(AText, r)) throw EConvertError("'" + std::string(AText) + "' is not a valid integer value");
  return r;
}

bool TryStrToFloat(std::string_view AText, double& AResult) {
  // The text is checked by hand and rebuilt in the form from_chars expects, with '.' as the
  // separator. With ',' as the setting, " +1,5e3" becomes "1.5e3" and reads as 1500, while "1.5"
  // is refused. AResult is written only on success.
  std::string_view t = Trim(AText);
  char sep = FormatSettings().DecimalSeparator;
  // Only [sign] digits [sep digits] [E [sign] digits]; from_chars alone would take "inf" and "nan".
  std::string normal;
  normal.reserve(t.size());
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    // A leading plus is accepted but not copied, because from_chars does not take one. It does
    // take one in the exponent, where the sign is copied.
    if (t[i] == '-') normal += '-';
    ++i;
  }
  // Counts digits on both sides of the separator, so ".5" and "5." pass but a lone "." does not.
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    normal += t[i++];
    ++digits;
  }
  if (i < t.size() && t[i] == sep) {
    normal += '.';
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      normal += t[i++];
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) normal += t[i++];
    std::size_t expDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      normal += t[i++];
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  // Leftover characters make the whole text invalid, so "12abc" is not read as 12 and grouped
  // digits such as "1 234" are refused.
  if (i != t.size()) return false;
  double value = 0;
  auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; overflow is not a valid value.
    if (std::strchr(normal.c_str(), 'e') && std::strstr(normal.c_str(), "e-")) {
      AResult = 0;
      return true;
    }
    return false;
  }
  if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) return false;
  AResult = value;
  return true;
}

double StrToFloat(std::string_view AText) {
  double r;
  if (!TryStrToFloat(AText, r))
    throw EConvertError("'" + std::string(AText) + "' is not a valid floating point value");
  return r;
}

bool TryStrToBool(std::string_view AText, bool& AResult) {
  std::string_view t = Trim(AText);
  // Folds ASCII letters by hand so that the two words match in the same way under every locale.
  auto same = [&](std::string_view AWord) {
    if (t.size() != AWord.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
      char a = t[i], b = AWord[i];
      if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
      if (a != b) return false;
    }
    return true;
  };
  if (same("True")) {
    AResult = true;
    return true;
  }
  if (same("False")) {
    AResult = false;
    return true;
  }
  double d;
  // Numbers follow the decimal separator of the settings. "-2" is true and "0" is false, and so is
  // "1e-400", which underflows to 0.
  if (TryStrToFloat(t, d)) {
    AResult = d != 0;
    return true;
  }
  return false;
}

std::string BoolToStr(bool AValue) { return AValue ? "True" : "False"; }
