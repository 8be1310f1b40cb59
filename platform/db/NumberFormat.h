#pragma once
// Number texts from format patterns, as numeric fields show them with a display or edit format.
// A pattern has up to three sections separated by ";" (positive; negative; zero). In a section "0"
// is a digit that is always written, "#" a digit written only when significant, the first "." the
// decimal separator, any "," in the integer part turns on thousands grouping, "E+0" / "E-0" (also
// "e") an exponent with at least that many digits; text in quotes and other characters are copied.
// A negative value shown with the first section gets a leading "-". Values are rounded half away
// from zero to the decimals the pattern shows.
#include <string>
#include <string_view>

// An empty pattern gives FloatToStr(AValue).
std::string FormatFloat(std::string_view AFormat, double AValue);
