#pragma once
// TBcd: the packed decimal of the BCD value kind (precision byte, sign-and-places byte, 32 bytes of
// packed digits, two digits per byte, high nibble first). Values are normalised by the helpers here:
// StrToBcd / DoubleToBcd build one, BcdToStr / BcdToDouble read one, BcdCompare orders two.
// Conversion failures raise EConvertError.
#include <cstdint>
#include <string>
#include <string_view>

struct TBcd {
  std::uint8_t Precision = 0;          // number of digits held, 0..64
  std::uint8_t SignSpecialPlaces = 0;  // bit 7: negative; bits 0..5: digits after the point
  std::uint8_t Fraction[32] = {};      // packed digits, most significant first

  bool operator==(const TBcd&) const = default;  // byte identity, not numeric equality
};
static_assert(sizeof(TBcd) == 34);

// Parses an optional sign, digits, an optional decimal separator ('.' or the format settings'
// separator) and digits. Raises EConvertError ("'x' is not a valid BCD value") otherwise.
TBcd StrToBcd(std::string_view AText);
bool TryStrToBcd(std::string_view AText, TBcd& AResult);
// General format, no precision or digit limit: no exponent, trailing fractional zeros dropped.
std::string BcdToStr(const TBcd& AValue);
TBcd DoubleToBcd(double AValue);  // through the shortest round-trip decimal text
double BcdToDouble(const TBcd& AValue);
TBcd Int64ToBcd(std::int64_t AValue);
// -1, 0, 1 by numeric value (1.50 equals 1.5; -0 equals 0).
int BcdCompare(const TBcd& A, const TBcd& B);
bool BcdIsNegative(const TBcd& AValue);
