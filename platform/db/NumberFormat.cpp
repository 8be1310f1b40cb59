/*
 * Turns a double into text after a pattern such as "#,##0.00". FormatFloat cuts the pattern at its
 * semicolons and picks a section by the sign of the value; ParsePattern reduces that section to
 * literals, digit counts and exponent options; FormatSection then scales, rounds through Digits,
 * pads, groups and joins the parts. The decimal separator is read from FormatSettings on each call
 * and nothing is kept between calls, so a pattern is parsed anew each time.
 */
#include "platform/db/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/FormatSettings.h"

namespace {

// A semicolon inside quotes does not split. The result has at least one section, possibly empty,
// which lets FormatFloat take the first unchecked; "0;;" gives "0" and two empty ones.
std::vector<std::string_view> SplitSections(std::string_view AFormat) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < AFormat.size(); ++i) {
    char c = AFormat[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(AFormat.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(AFormat.substr(start));
  return sections;
}

struct TPattern {
  std::string Prefix, Suffix;
  int MinInt = 0;
  int MinDec = 0;
  int MaxDec = 0;
  bool Grouping = false;
  bool HasExponent = false;
  bool ExponentSign = false;  // "E+": always write the sign
  char ExponentChar = 'E';
  int ExponentDigits = 0;
};

// Literals go to Prefix until the first digit placeholder and to Suffix once the number has ended.
// "$#,##0.00 kg" gives Prefix "$", MinInt 1, Grouping, MinDec and MaxDec 2, and Suffix " kg".
TPattern ParsePattern(std::string_view ASection) {
  TPattern p;
  bool inNumber = false, afterNumber = false, afterPoint = false;
  for (std::size_t i = 0; i < ASection.size(); ++i) {
    char c = ASection[i];
    std::string& literal = inNumber || afterNumber ? p.Suffix : p.Prefix;
    if (c == '"' || c == '\'') {
      std::size_t close = ASection.find(c, i + 1);
      if (close == std::string_view::npos) close = ASection.size();
      literal += std::string(ASection.substr(i + 1, close - i - 1));
      i = close;
      if (inNumber) {
        inNumber = false;
        afterNumber = true;
      }
      continue;
    }
    if (!afterNumber && (c == '0' || c == '#' || (c == '.' && !afterPoint) || (c == ',' && !afterPoint))) {
      inNumber = true;
      if (c == '.')
        afterPoint = true;
      else if (c == ',')
        p.Grouping = true;
      else if (afterPoint) {
        ++p.MaxDec;
        // A "0" also makes the "#" places before it compulsory: ".0#0" gives MinDec 3.
        if (c == '0') p.MinDec = p.MaxDec;
      } else if (c == '0')
        ++p.MinInt;
      continue;
    }
    if (inNumber && !p.HasExponent && (c == 'E' || c == 'e') && i + 1 < ASection.size() &&
        (ASection[i + 1] == '+' || ASection[i + 1] == '-')) {
      p.HasExponent = true;
      p.ExponentChar = c;
      p.ExponentSign = ASection[i + 1] == '+';
      i += 2;
      while (i < ASection.size() && ASection[i] == '0') {
        ++p.ExponentDigits;
        ++i;
      }
      // The loop's own increment would otherwise skip the character after the exponent zeros.
      --i;
      inNumber = false;
      afterNumber = true;
      continue;
    }
    if (inNumber) {
      inNumber = false;
      afterNumber = true;
    }
    (inNumber || afterNumber ? p.Suffix : p.Prefix) += c;
  }
  return p;
}

std::string Group(const std::string& ADigits, char ASeparator) {
  std::string out;
  const int n = static_cast<int>(ADigits.size());
  for (int i = 0; i < n; ++i) {
    // Counts from the right: 1234567 gets separators where 6 and 3 digits are left, giving
    // 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out += ASeparator;
    out += ADigits[i];
  }
  return out;
}

// The digits of |AValue| rounded to ADecimals, split into integer and fraction parts.
void Digits(double AValue, int ADecimals, std::string& AInt, std::string& AFrac) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", ADecimals, std::fabs(AValue));
  std::string text = buf;
  // printf rounds half to even on the binary value; nudge exact halves away from zero.
  double scaled = std::fabs(AValue) * std::pow(10.0, ADecimals);
  if (std::fabs(scaled - std::floor(scaled) - 0.5) < 1e-9 * std::max(1.0, scaled)) {
    std::snprintf(buf, sizeof buf, "%.*f", ADecimals, (std::floor(scaled) + 1) / std::pow(10.0, ADecimals));
    text = buf;
  }
  std::size_t dot = text.find('.');
  AInt = text.substr(0, dot);
  AFrac = dot == std::string::npos ? "" : text.substr(dot + 1);
}

std::string FormatSection(const TPattern& AP, double AValue, bool AWithSign) {
  const char decimal = FormatSettings().DecimalSeparator;
  const char thousands = decimal == ',' ? '.' : ',';
  double value = AValue;
  int exponent = 0;
  if (AP.HasExponent && value != 0) {
    exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int intDigits = std::max(AP.MinInt, 1);
    // The mantissa keeps as many integer digits as the pattern has zeros, at least one: 12345 with
    // "00.0E+0" becomes 12.345 with exponent 3, shown as 12.3E+3.
    exponent -= intDigits - 1;
    value /= std::pow(10.0, exponent);
  }
  std::string intPart, frac;
  Digits(value, AP.MaxDec, intPart, frac);
  if (AP.HasExponent && intPart.size() > static_cast<std::size_t>(std::max(AP.MinInt, 1))) {
    // Rounding carried into a new digit (9.99 -> 10.0).
    value /= 10;
    ++exponent;
    Digits(value, AP.MaxDec, intPart, frac);
  }
  while (static_cast<int>(frac.size()) > AP.MinDec && !frac.empty() && frac.back() == '0') frac.pop_back();
  if (intPart == "0" && AP.MinInt == 0) intPart.clear();
  while (static_cast<int>(intPart.size()) < AP.MinInt) intPart.insert(intPart.begin(), '0');
  if (AP.Grouping) intPart = Group(intPart, thousands);
  // Judged on the rounded digits, so that -0.004 with "0.00" shows as 0.00 without a sign.
  bool zero =
      intPart.find_first_not_of("0,.") == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
  std::string out;
  if (AWithSign && AValue < 0 && !zero) out += '-';
  out += AP.Prefix;
  out += intPart;
  if (!frac.empty()) {
    out += decimal;
    out += frac;
  }
  if (AP.HasExponent) {
    out += AP.ExponentChar;
    if (exponent < 0)
      out += '-';
    else if (AP.ExponentSign)
      out += '+';
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < AP.ExponentDigits) digits.insert(digits.begin(), '0');
    out += digits;
  }
  out += AP.Suffix;
  return out;
}

}  // namespace

std::string FormatFloat(std::string_view AFormat, double AValue) {
  if (AFormat.empty()) return FloatToStr(AValue);
  std::vector<std::string_view> sections = SplitSections(AFormat);
  std::string_view section = sections[0];
  bool withSign = true;
  // A negative section of its own replaces the minus sign: -5 with "0;(0)" gives (5). An empty one
  // falls back to the first section with a "-".
  if (AValue < 0 && sections.size() >= 2 && !sections[1].empty()) {
    section = sections[1];
    withSign = false;
  }
  // This tests the value before rounding, so 0.001 still uses the first section even when that
  // shows it as 0.
  if (AValue == 0 && sections.size() >= 3 && !sections[2].empty()) section = sections[2];
  TPattern pattern = ParsePattern(section);
  return FormatSection(pattern, AValue, withSign);
}
