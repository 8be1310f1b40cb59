/*
 * Formats numbers by picture strings and compares the exact text, covering digit placeholders,
 * grouping, quoted literals, exponents and the separate sections for positive, negative and zero
 * values.
 */
#include "platform/db/NumberFormat.h"

#include <gtest/gtest.h>

#include "platform/base/FormatSettings.h"

namespace {

TEST(NumberFormatTest, PatternsPlaceDigitsSeparatorsAndSections) {
  // Pins the point and comma that the expected texts contain.
  TFormatSettingsGuard format(TFormatSettings::Invariant());
  struct TCase {
    const char* Format;
    double Value;
    const char* Expected;
  };
  // The double nearest 2.005 lies slightly below it, so rounding the binary value would give 2.00
  // instead of 2.01.
  const TCase cases[] = {
      {"0.00", 3.14159, "3.14"},
      {"0.00", 2.005, "2.01"},  // half away from zero on the decimal value
      {"0.0", -0.25, "-0.3"},
      {"#.##", 0.5, ".5"},
      {"#,##0", 1234567.8, "1,234,568"},
      {"#,##0.00", -1234.5, "-1,234.50"},
      {"000", 7, "007"},
      {"0.00;(0.00)", -1.5, "(1.50)"},
      {"0.00;(0.00);'zero'", 0, "zero"},
      {"0;;", 0, "0"},  // empty sections fall back to the first
      {"'$'#,##0.00' net'", 1000, "$1,000.00 net"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.0e-0", 0.000123, "1.2e-4"},
      {"0", -0.4, "0"},  // no "-0"
      {"", 2.5, "2.5"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FormatFloat(c.Format, c.Value), c.Expected) << c.Format << " " << c.Value;
}

}  // namespace
