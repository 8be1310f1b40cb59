#pragma once
// TVariant: the tagged value in which record values, filter values and editor values travel.
//
// Usage: construct from a C++ value, the kind follows the type (TVariant(42) is Integer,
// TVariant(std::int64_t{1}) Int64, TVariant(std::string("a")) String, TVariant(u"a") OleStr);
// use the named makers for kinds without a C++ type of their own (TVariant::Null(),
// TVariant::FromDate(d), TVariant::FromCurrency(c)) and VarArrayOf / VarArrayCreate for arrays.
// Read the kind with VarType(); convert with AsInteger() / AsDouble() / AsString() / ..., which raise
// EVariantError when the value cannot be converted. The platform's equality and ordering are the free
// functions VarEquals and VarCompareValue (they raise EVariantError for incomparable kinds); the data
// layer's CompareVariants builds its rules on them. operator== is structural identity (same kind,
// same value), meant for tests and containers, not the platform equality.
//
// Scalars live inline (16 bytes, no allocation). Strings, arrays and the BCD and SQL time stamp
// kinds share an immutable reference-counted payload, so copying any variant is cheap; SetElement
// copies an array payload first when it is shared. Not thread-safe (nothing here is).
// The conversion rules are written down in docs/values.md.
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Bcd.h"
#include "platform/base/DateUtils.h"
#include "platform/base/Exception.h"

using TVarType = std::uint16_t;

inline constexpr TVarType varEmpty = 0x0000;
inline constexpr TVarType varNull = 0x0001;
inline constexpr TVarType varSmallint = 0x0002;
inline constexpr TVarType varInteger = 0x0003;
inline constexpr TVarType varSingle = 0x0004;
inline constexpr TVarType varDouble = 0x0005;
inline constexpr TVarType varCurrency = 0x0006;
inline constexpr TVarType varDate = 0x0007;
inline constexpr TVarType varOleStr = 0x0008;
inline constexpr TVarType varBoolean = 0x000B;
inline constexpr TVarType varVariant = 0x000C;
inline constexpr TVarType varShortInt = 0x0010;
inline constexpr TVarType varByte = 0x0011;
inline constexpr TVarType varWord = 0x0012;
inline constexpr TVarType varLongWord = 0x0013;
inline constexpr TVarType varInt64 = 0x0014;
inline constexpr TVarType varString = 0x0100;
// The two custom kinds (BCD and SQL time stamp); their codes are ours.
inline constexpr TVarType varFMTBcd = 0x0110;
inline constexpr TVarType varSQLTimeStamp = 0x0111;
inline constexpr TVarType varTypeMask = 0x0FFF;
inline constexpr TVarType varArray = 0x2000;

// Count of ten-thousandths (4 fixed decimals), the Currency kind's value.
struct TCurrency {
  std::int64_t Value = 0;
  constexpr auto operator<=>(const TCurrency&) const = default;
  static TCurrency FromDouble(double AValue);  // rounds half to even; EVariantError on overflow
  double ToDouble() const { return static_cast<double>(Value) / 10000.0; }
};

// Result of the platform ordering.
enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

class TVariant {
public:
  TVariant() noexcept : FType(varEmpty), FInt(0) {}
  TVariant(const TVariant& AOther) noexcept;
  TVariant(TVariant&& AOther) noexcept;
  TVariant& operator=(const TVariant& AOther) noexcept;
  TVariant& operator=(TVariant&& AOther) noexcept;
  ~TVariant();

  // Kinds chosen by the C++ type.
  TVariant(bool AValue) noexcept : FType(varBoolean), FInt(AValue ? 1 : 0) {}
  TVariant(std::int8_t AValue) noexcept : FType(varShortInt), FInt(AValue) {}
  TVariant(std::uint8_t AValue) noexcept : FType(varByte), FInt(AValue) {}
  TVariant(std::int16_t AValue) noexcept : FType(varSmallint), FInt(AValue) {}
  TVariant(std::uint16_t AValue) noexcept : FType(varWord), FInt(AValue) {}
  TVariant(int AValue) noexcept : FType(varInteger), FInt(AValue) {}
  TVariant(unsigned AValue) noexcept : FType(varLongWord), FInt(AValue) {}
  TVariant(long AValue) noexcept : FType(varInt64), FInt(AValue) {}
  TVariant(long long AValue) noexcept : FType(varInt64), FInt(AValue) {}
  TVariant(float AValue) noexcept : FType(varSingle), FSingle(AValue) {}
  TVariant(double AValue) noexcept : FType(varDouble), FDouble(AValue) {}
  TVariant(TCurrency AValue) noexcept : FType(varCurrency), FInt(AValue.Value) {}
  TVariant(const char* AValue);
  TVariant(std::string_view AValue);
  TVariant(const std::string& AValue) : TVariant(std::string_view(AValue)) {}
  TVariant(const char16_t* AValue);
  TVariant(std::u16string_view AValue);
  TVariant(const std::u16string& AValue) : TVariant(std::u16string_view(AValue)) {}
  TVariant(const TBcd& AValue);
  TVariant(const TSQLTimeStamp& AValue);

  static TVariant Null() noexcept {
    TVariant v;
    v.FType = varNull;
    return v;
  }
  static TVariant FromDate(TDateTime AValue) noexcept {
    TVariant v;
    v.FType = varDate;
    v.FDouble = AValue;
    return v;
  }
  static TVariant FromCurrency(TCurrency AValue) noexcept { return TVariant(AValue); }
  static TVariant FromCurrencyDouble(double AValue) { return TVariant(TCurrency::FromDouble(AValue)); }

  // One-dimensional array of the bounds ALow..AHigh whose elements are Empty (or zero / empty
  // string of AElementType). Raises EVariantError when AHigh < ALow - 1.
  static TVariant VarArrayCreate(int ALow, int AHigh, TVarType AElementType = varVariant);
  // Array of Variant elements with bounds 0..n-1.
  static TVariant VarArrayOf(std::initializer_list<TVariant> AValues);
  static TVariant VarArrayOf(std::vector<TVariant> AValues);

  TVarType VarType() const noexcept { return FType; }
  bool IsEmpty() const noexcept { return FType == varEmpty; }
  bool IsNull() const noexcept { return FType == varNull; }
  bool IsArray() const noexcept { return (FType & varArray) != 0; }
  // String or OleStr.
  bool IsString() const noexcept { return FType == varString || FType == varOleStr; }
  // ShortInt, Byte, SmallInt, Word, Integer, LongWord, Int64 (Boolean is not ordinal here).
  bool IsOrdinal() const noexcept;
  // Single, Double, Currency.
  bool IsFloat() const noexcept { return FType == varSingle || FType == varDouble || FType == varCurrency; }
  // Ordinal or float kinds (not Boolean, Date or BCD).
  bool IsNumeric() const noexcept { return IsOrdinal() || IsFloat(); }

  // Conversions; EVariantError "Could not convert variant of type (X) into type (Y)" when the kind
  // cannot be converted, "Overflow while converting variant of type (X) into type (Y)" when the
  // value does not fit.
  std::int32_t AsInteger() const;
  std::int64_t AsInt64() const;
  bool AsBoolean() const;
  double AsDouble() const;
  TCurrency AsCurrency() const;
  TDateTime AsDate() const;
  std::string AsString() const;
  std::u16string AsWideString() const;
  TBcd AsBcd() const;
  TSQLTimeStamp AsSQLTimeStamp() const;
  // The value converted to the kind ACode (VarAsType); arrays only convert to their own kind.
  TVariant AsType(TVarType ACode) const;
  // Whether AsType(ACode) would succeed (conversion errors swallowed).
  bool CanCastTo(TVarType ACode) const;

  // Raw access without conversion; the kind must match (asserted).
  std::int64_t RawInt() const;                // ordinal kinds, Boolean (0/1), Currency count
  double RawDouble() const;                   // Double, Date
  float RawSingle() const;                    // Single
  std::string_view RawString() const;         // String
  std::u16string_view RawWideString() const;  // OleStr
  const TBcd& RawBcd() const;
  const TSQLTimeStamp& RawSQLTimeStamp() const;

  // Arrays. ArrayDimCount is 0 for non-arrays and 1 for arrays. Element indexes are bound indexes
  // (ArrayLowBound..ArrayHighBound); out of range raises EVariantError
  // "Variant or safe array index out of bounds".
  int ArrayDimCount() const noexcept { return IsArray() ? 1 : 0; }
  int ArrayLowBound() const;
  int ArrayHighBound() const;
  int ArrayCount() const { return ArrayHighBound() - ArrayLowBound() + 1; }
  const TVariant& Element(int AIndex) const;
  void SetElement(int AIndex, TVariant AValue);
  const std::vector<TVariant>& Elements() const;

  // Structural identity: same kind and same value (doubles compared bitwise-equal by ==).
  bool operator==(const TVariant& AOther) const;

  // Kind name used in messages: "Integer", "String", "Array Variant", ...
  static std::string VarTypeName(TVarType ACode);

private:
  struct TPayload;
  struct TStringPayload;
  struct TWidePayload;
  struct TArrayPayload;
  struct TBcdPayload;
  struct TStampPayload;

  bool HasPayload() const noexcept {
    return (FType & varArray) != 0 || FType == varString || FType == varOleStr || FType == varFMTBcd ||
           FType == varSQLTimeStamp;
  }
  void Release() noexcept;
  void AddRef() const noexcept;
  // The value as a 64-bit integer; errors name ATarget.
  std::int64_t ToInt64(TVarType ATarget) const;
  [[noreturn]] void CastError(TVarType ATarget) const;
  [[noreturn]] void OverflowError(TVarType ATarget) const;

  TVarType FType;
  union {
    std::int64_t FInt;
    double FDouble;
    float FSingle;
    TPayload* FPayload;
  };
};
static_assert(sizeof(TVariant) == 16);

// The text of a variant for display: an empty string for Null and Empty, AsString() otherwise.
std::string VarToStr(const TVariant& AValue);
// VarType() without the array flag.
inline TVarType VarTypeOf(const TVariant& AValue) { return AValue.VarType() & varTypeMask; }

// The platform equality: Null equals only Null; Empty equals only Empty; numbers compare by value
// across kinds; strings ordinally; a string against a number, date or Boolean is converted to that
// kind first. Raises EVariantError when the kinds cannot be compared or a conversion fails.
bool VarEquals(const TVariant& A, const TVariant& B);
// The platform ordering: Null < Empty < everything else; otherwise by value as for VarEquals.
// vrNotEqual for unordered values (NaN). Raises EVariantError like VarEquals; arrays only compare
// for equality (ordering two arrays raises).
TVariantRelationship VarCompareValue(const TVariant& A, const TVariant& B);
