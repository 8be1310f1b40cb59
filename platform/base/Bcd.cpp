// Packed decimals. Internally a value is handled as sign + digit string + count of places; the
// packed record is only the storage form.
#include "platform/base/Bcd.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"

namespace {

// The value is Digits read as an integer and divided by 10 to the power Places: "0150" with 2
// places is 1.50. Digits must hold at least Places characters, because the code gets the count of
// integer digits by an unsigned subtraction that would otherwise wrap around.
struct TDecimal {
  bool Negative = false;
  std::string Digits;  // most significant first; may have leading zeros
  int Places = 0;      // digits after the point, counted from the end of Digits
};

TDecimal Unpack(const TBcd& AValue) {
  TDecimal d;
  d.Negative = (AValue.SignSpecialPlaces & 0x80) != 0;
  d.Places = AValue.SignSpecialPlaces & 0x3F;
  // The clamp keeps the loop within the 32 bytes of Fraction, whatever the precision byte holds.
  int precision = AValue.Precision > 64 ? 64 : AValue.Precision;
  for (int i = 0; i < precision; ++i) {
    std::uint8_t byte = AValue.Fraction[i / 2];
    int digit = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    // A nibble above 9 is no decimal digit and is read as 0.
    d.Digits += static_cast<char>('0' + (digit > 9 ? 0 : digit));
  }
  // Restores the rule that Digits covers Places: one digit 5 with 3 places becomes "005", that is
  // 0.005.
  if (d.Places > precision) {
    d.Digits.insert(0, static_cast<std::size_t>(d.Places - precision), '0');
  }
  return d;
}

// Drops leading integer zeros and trailing fraction zeros; zero is never negative.
void Normalise(TDecimal& ADec) {
  // Only fraction zeros go, so 100 keeps its two. "00150" with 2 places becomes "0015" with 1
  // place here, and then "15" once the leading zeros are erased. A zero ends up as an empty
  // string.
  while (ADec.Places > 0 && !ADec.Digits.empty() && ADec.Digits.back() == '0') {
    ADec.Digits.pop_back();
    --ADec.Places;
  }
  std::size_t intDigits = ADec.Digits.size() - static_cast<std::size_t>(ADec.Places);
  std::size_t lead = 0;
  while (lead < intDigits && ADec.Digits[lead] == '0') ++lead;
  ADec.Digits.erase(0, lead);
  if (ADec.Digits.find_first_not_of('0') == std::string::npos) ADec.Negative = false;
}

// Returns false and leaves AResult untouched if the value does not fit. The digits are normalised
// first, so redundant zeros do not use up the 64 available.
bool Pack(TDecimal ADec, TBcd& AResult) {
  Normalise(ADec);
  if (ADec.Digits.empty()) ADec.Digits.assign(1, '0');
  if (ADec.Digits.size() > 64) {
    // Too many digits: drop fraction digits (truncating) while that helps.
    std::size_t excess = ADec.Digits.size() - 64;
    // With 70 digits and 10 places the excess is 6, leaving 64 digits and 4 places. If the excess
    // is larger than Places, integer digits would be lost, so the value is refused.
    if (excess > static_cast<std::size_t>(ADec.Places)) return false;
    ADec.Digits.resize(64);
    ADec.Places -= static_cast<int>(excess);
  }
  // The sign byte has six bits for the places, so 63 is the most it can hold.
  if (ADec.Places > 63) return false;
  TBcd r;
  r.Precision = static_cast<std::uint8_t>(ADec.Digits.size());
  r.SignSpecialPlaces = static_cast<std::uint8_t>((ADec.Negative ? 0x80 : 0) | ADec.Places);
  for (std::size_t i = 0; i < ADec.Digits.size(); ++i) {
    auto digit = static_cast<std::uint8_t>(ADec.Digits[i] - '0');
    // The digit with an even index takes the high nibble: 1.5 has the digits "15" and is stored as
    // the byte 0x15 with 1 place.
    r.Fraction[i / 2] |= static_cast<std::uint8_t>(i % 2 == 0 ? digit << 4 : digit);
  }
  AResult = r;
  return true;
}

}  // namespace

bool TryStrToBcd(std::string_view AText, TBcd& AResult) {
  while (!AText.empty() && AText.front() == ' ') AText.remove_prefix(1);
  while (!AText.empty() && AText.back() == ' ') AText.remove_suffix(1);
  TDecimal d;
  std::size_t i = 0;
  if (i < AText.size() && (AText[i] == '-' || AText[i] == '+')) d.Negative = AText[i++] == '-';
  bool point = false;
  std::size_t digits = 0;
  char sep = FormatSettings().DecimalSeparator;
  for (; i < AText.size(); ++i) {
    char c = AText[i];
    if (c >= '0' && c <= '9') {
      d.Digits += c;
      ++digits;
      if (point) ++d.Places;
    } else if ((c == '.' || c == sep) && !point) {
      point = true;
    } else {
      return false;
    }
    // Bounds the work on very long input; leading zeros count too.
    if (d.Digits.size() > 1024) return false;
  }
  // "5." and ".5" pass, while an empty text, a lone sign or a lone point has no digit and fails.
  if (digits == 0) return false;
  return Pack(std::move(d), AResult);
}

TBcd StrToBcd(std::string_view AText) {
  TBcd r;
  if (!TryStrToBcd(AText, r)) throw EConvertError("'" + std::string(AText) + "' is not a valid BCD value");
  return r;
}

std::string BcdToStr(const TBcd& AValue) {
  TDecimal d = Unpack(AValue);
  Normalise(d);
  std::size_t intDigits = d.Digits.size() - static_cast<std::size_t>(d.Places);
  // A pure fraction has no integer digits left after Normalise, so the 0 is supplied here: 0.05 is
  // held as "05" with 2 places.
  std::string text = intDigits == 0 ? "0" : d.Digits.substr(0, intDigits);
  if (d.Places > 0) {
    text += FormatSettings().DecimalSeparator;
    text += d.Digits.substr(intDigits);
  }
  return d.Negative ? "-" + text : text;
}

TBcd DoubleToBcd(double AValue) {
  if (!std::isfinite(AValue)) throw EConvertError("Invalid floating point value for BCD");
  char buf[512];
  // Without a precision argument to_chars writes the fewest digits that read back as the same
  // double, so 0.1 gives "0.1" and not its long binary expansion.
  auto res = std::to_chars(buf, buf + sizeof buf, AValue, std::chars_format::fixed);
  if (res.ec != std::errc()) throw EConvertError("BCD overflow");
  TDecimal d;
  for (const char* p = buf; p < res.ptr; ++p) {
    if (*p == '-')
      d.Negative = true;
    else if (*p == '.')
      d.Places = static_cast<int>(res.ptr - p - 1);
    else
      d.Digits += *p;
  }
  TBcd r;
  if (!Pack(std::move(d), r)) throw EConvertError("BCD overflow");
  return r;
}

double BcdToDouble(const TBcd& AValue) {
  TDecimal d = Unpack(AValue);
  std::size_t intDigits = d.Digits.size() - static_cast<std::size_t>(d.Places);
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on the operator+ chain.
  std::string text;
  text.reserve(d.Digits.size() + 4);
  if (d.Negative) text += '-';
  if (intDigits == 0)
    text += '0';
  else
    text.append(d.Digits, 0, intDigits);
  // Always a point, never the configured separator, because from_chars ignores locale settings.
  // The 0 added at the end keeps a digit behind the point when there are no places, as in "12.0".
  text += '.';
  text.append(d.Digits, intDigits, std::string::npos);
  text += '0';
  double r = 0;
  std::from_chars(text.data(), text.data() + text.size(), r);
  return r;
}

TBcd Int64ToBcd(std::int64_t AValue) {
  TDecimal d;
  d.Negative = AValue < 0;
  // Negated as unsigned, since the lowest 64-bit value has no positive counterpart in the signed
  // type. The result has at most 19 digits, so Pack cannot fail.
  unsigned long long magnitude =
      d.Negative ? 0ULL - static_cast<unsigned long long>(AValue) : static_cast<unsigned long long>(AValue);
  d.Digits = std::to_string(magnitude);
  TBcd r;
  Pack(std::move(d), r);
  return r;
}

bool BcdIsNegative(const TBcd& AValue) {
  TDecimal d = Unpack(AValue);
  // Needed so that a stored -0.00 does not count as negative.
  Normalise(d);
  return d.Negative;
}

int BcdCompare(const TBcd& A, const TBcd& B) {
  TDecimal a = Unpack(A), b = Unpack(B);
  Normalise(a);
  Normalise(b);
  if (a.Negative != b.Negative) return a.Negative ? -1 : 1;
  int sign = a.Negative ? -1 : 1;
  std::size_t ia = a.Digits.size() - static_cast<std::size_t>(a.Places);
  std::size_t ib = b.Digits.size() - static_cast<std::size_t>(b.Places);
  // With leading zeros gone, more integer digits means a larger magnitude; sign turns the answer
  // round for negative values.
  if (ia != ib) return ia < ib ? -sign : sign;
  // Same count of integer digits: align the fractions and compare digit by digit.
  std::size_t n = std::max(a.Digits.size(), b.Digits.size());
  // Missing digits count as 0. For -12.5 and -12.34 the strings are "125" and "1234"; the third
  // digits 5 and 3 differ, and the negative sign makes the first value the smaller.
  for (std::size_t i = 0; i < n; ++i) {
    char ca = i < a.Digits.size() ? a.Digits[i] : '0';
    char cb = i < b.Digits.size() ? b.Digits[i] : '0';
    if (ca != cb) return ca < cb ? -sign : sign;
  }
  return 0;
}
