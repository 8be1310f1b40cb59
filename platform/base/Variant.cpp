// The tagged value: lifetime of the shared payloads, conversions between kinds, and the platform's
// equality and ordering. The rules are written down in docs/values.md; keep the two in step.
#include "platform/base/Variant.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "platform/base/FormatSettings.h"

// Payloads are shared and immutable while shared; the kind code of the owning variant tells which
// payload it is, so they need no virtual destructor.
struct TVariant::TPayload {
  // Starts at 1 for the variant that creates the payload, so constructors store a new payload
  // without AddRef. Copies add one, Release takes one away, and the payload is freed at 0.
  std::uint32_t RefCount = 1;
};

// Strings keep their bytes right after the header: one allocation per string.
struct TVariant::TStringPayload : TPayload {
  // Counts bytes. No terminating zero is stored, so the text must be read through View with this
  // length.
  std::uint32_t Length = 0;
  char* Data() { return reinterpret_cast<char*>(this + 1); }
  // Allocates header and text as one raw block and constructs the header in place. For "abc" the
  // block has sizeof(TStringPayload) + 3 bytes and the text starts at this + 1. The result has a
  // count of 1, which the caller owns.
  static TStringPayload* Make(std::string_view AText) {
    // Length has 32 bits, so longer text is refused here instead of being stored with a cut-off
    // length.
    if (AText.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    void* p = ::operator new(sizeof(TStringPayload) + AText.size());
    auto* s = new (p) TStringPayload();
    s->Length = static_cast<std::uint32_t>(AText.size());
    if (!AText.empty()) std::memcpy(s->Data(), AText.data(), AText.size());
    return s;
  }
  std::string_view View() { return {Data(), Length}; }
  // Mirrors Make: the block came from raw operator new, so it takes an explicit destructor call
  // and then operator delete, not a delete expression.
  static void Free(TStringPayload* AValue) {
    AValue->~TStringPayload();
    ::operator delete(AValue);
  }
};

struct TVariant::TWidePayload : TPayload {
  // Counts UTF-16 units, not bytes; the text takes twice this many bytes.
  std::uint32_t Length = 0;
  char16_t* Data() { return reinterpret_cast<char16_t*>(this + 1); }
  static TWidePayload* Make(std::u16string_view AText) {
    // The limit is halved because it is in units of two bytes, which keeps the byte size of the
    // text within 32 bits as well.
    if (AText.size() > std::numeric_limits<std::uint32_t>::max() / 2) throw std::bad_alloc();
    void* p = ::operator new(sizeof(TWidePayload) + AText.size() * sizeof(char16_t));
    auto* s = new (p) TWidePayload();
    s->Length = static_cast<std::uint32_t>(AText.size());
    if (!AText.empty()) std::memcpy(s->Data(), AText.data(), AText.size() * sizeof(char16_t));
    return s;
  }
  std::u16string_view View() { return {Data(), Length}; }
  static void Free(TWidePayload* AValue) {
    AValue->~TWidePayload();
    ::operator delete(AValue);
  }
};

struct TVariant::TArrayPayload : TPayload {
  // Index of the first element as callers see it; the slot in Elements is the caller's index minus
  // this.
  int LowBound = 0;
  std::vector<TVariant> Elements;
};

struct TVariant::TBcdPayload : TPayload {
  TBcd Value;
};

struct TVariant::TStampPayload : TPayload {
  TSQLTimeStamp Value;
};

namespace {

[[noreturn]] void RaiseCast(TVarType AFrom, TVarType ATo) {
  throw EVariantError("Could not convert variant of type (" + TVariant::VarTypeName(AFrom) + ") into type (" +
                      TVariant::VarTypeName(ATo) + ")");
}

[[noreturn]] void RaiseOverflow(TVarType AFrom, TVarType ATo) {
  throw EVariantError("Overflow while converting variant of type (" + TVariant::VarTypeName(AFrom) +
                      ") into type (" + TVariant::VarTypeName(ATo) + ")");
}

[[noreturn]] void RaiseInvalidOp() { throw EVariantError("Invalid variant operation"); }

// Round half to even, range-checked into int64.
bool RoundToInt64(double AValue, std::int64_t& AResult) {
  // NaN and the infinities have no integer value, and casting them would be undefined.
  if (!std::isfinite(AValue)) return false;
  double r = std::nearbyint(AValue);  // default rounding mode: to nearest even
  // The bounds are -2^63 and 2^63. The lower one fits int64 and is accepted, the upper one is one
  // too large, hence the different comparisons.
  if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
  AResult = static_cast<std::int64_t>(r);
  return true;
}

// Exact decimal text of a currency count with '.' as the separator (for BCD conversion).
std::string CurrencyDecimal(std::int64_t AValue) {
  bool negative = AValue < 0;
  // The magnitude is taken in unsigned arithmetic because negating the lowest int64 would
  // overflow. A count of -12500 gives 12500 here, then "1" and ".2500", trimmed to "1.25", and
  // finally "-1.25".
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(AValue) : static_cast<unsigned long long>(AValue);
  std::string text = std::to_string(magnitude / 10000);
  unsigned frac = static_cast<unsigned>(magnitude % 10000);
  if (frac != 0) {
    char buf[8];
    // Padding to four digits keeps leading zeros: 10005 gives "1" and ".0005". The trimming below
    // stops before the separator because frac is not 0.
    std::snprintf(buf, sizeof buf, ".%04u", frac);
    text += buf;
    while (text.back() == '0') text.pop_back();
  }
  return negative ? "-" + text : text;
}

}  // namespace

// ---- lifetime -------------------------------------------------------------------------------

TVariant::TVariant(const TVariant& AOther) noexcept : FType(AOther.FType), FInt(AOther.FInt) {
  if (HasPayload()) AddRef();
}

TVariant::TVariant(TVariant&& AOther) noexcept : FType(AOther.FType), FInt(AOther.FInt) {
  // Leaves the source Empty, so its destructor does not give back the reference that has just
  // moved here.
  AOther.FType = varEmpty;
  AOther.FInt = 0;
}

TVariant& TVariant::operator=(const TVariant& AOther) noexcept {
  if (this != &AOther) {
    if (AOther.HasPayload()) AOther.AddRef();
    Release();
    FType = AOther.FType;
    FInt = AOther.FInt;
  }
  return *this;
}

TVariant& TVariant::operator=(TVariant&& AOther) noexcept {
  if (this != &AOther) {
    Release();
    FType = AOther.FType;
    FInt = AOther.FInt;
    AOther.FType = varEmpty;
    AOther.FInt = 0;
  }
  return *this;
}

TVariant::~TVariant() { Release(); }

void TVariant::AddRef() const noexcept { ++FPayload->RefCount; }

void TVariant::Release() noexcept {
  if (!HasPayload()) return;
  if (--FPayload->RefCount == 0) {
    // The kind picks the concrete payload type, which must be the one it was created as, since
    // there is no virtual destructor. A new payload kind needs its own branch, or it would be
    // deleted as a time stamp in the last one.
    if (IsArray())
      delete static_cast<TArrayPayload*>(FPayload);
    else if (FType == varString)
      TStringPayload::Free(static_cast<TStringPayload*>(FPayload));
    else if (FType == varOleStr)
      TWidePayload::Free(static_cast<TWidePayload*>(FPayload));
    else if (FType == varFMTBcd)
      delete static_cast<TBcdPayload*>(FPayload);
    else
      delete static_cast<TStampPayload*>(FPayload);
  }
  // Turns the variant Empty even when others still hold the payload, so a second Release does
  // nothing.
  FType = varEmpty;
  FInt = 0;
}

// A null pointer gives an empty string variant, not Null or Empty.
TVariant::TVariant(const char* AValue) : TVariant(std::string_view(AValue ? AValue : "")) {}

TVariant::TVariant(std::string_view AValue) : FType(varString), FInt(0) {
  FPayload = TStringPayload::Make(AValue);
}

TVariant::TVariant(const char16_t* AValue)
    : TVariant(AValue ? std::u16string_view(AValue) : std::u16string_view()) {}

TVariant::TVariant(std::u16string_view AValue) : FType(varOleStr), FInt(0) {
  FPayload = TWidePayload::Make(AValue);
}

TVariant::TVariant(const TBcd& AValue) : FType(varFMTBcd), FInt(0) {
  auto* p = new TBcdPayload();
  p->Value = AValue;
  FPayload = p;
}

TVariant::TVariant(const TSQLTimeStamp& AValue) : FType(varSQLTimeStamp), FInt(0) {
  auto* p = new TStampPayload();
  p->Value = AValue;
  FPayload = p;
}

TCurrency TCurrency::FromDouble(double AValue) {
  std::int64_t count;
  double scaled = AValue * 10000.0;
  // The second test is slightly tighter than the int64 range that RoundToInt64 checks, so values
  // close to that limit raise the overflow error too.
  if (!RoundToInt64(scaled, count) || std::fabs(scaled) >= 9.2233720368547e18)
    RaiseOverflow(varDouble, varCurrency);
  return TCurrency{count};
}

// ---- arrays ---------------------------------------------------------------------------------

TVariant TVariant::VarArrayCreate(int ALow, int AHigh, TVarType AElementType) {
  // AHigh may be one below ALow, which makes an empty array: 0..-1 passes and 0..-2 raises. Both
  // bounds are widened first so that ALow - 1 cannot overflow.
  if (static_cast<std::int64_t>(AHigh) < static_cast<std::int64_t>(ALow) - 1)
    throw EVariantError("Error creating variant or safe array");
  AElementType &= varTypeMask;
  TVariant zero;
  switch (AElementType) {
    case varVariant:
    case varEmpty:
      break;
    case varNull:
      zero = Null();
      break;
    default:
      // Typed arrays are filled with 0 converted to the element kind. A kind that AsType cannot
      // produce raises here, before the payload is allocated.
      zero = TVariant(0).AsType(AElementType);
      break;
  }
  auto* p = new TArrayPayload();
  p->LowBound = ALow;
  // Both bounds are inclusive: 1..3 gives 3 - 1 + 1 = 3 elements.
  p->Elements.assign(static_cast<std::size_t>(static_cast<std::int64_t>(AHigh) - ALow + 1), zero);
  TVariant v;
  // An element kind of Empty is recorded as Variant, so such an array takes elements of mixed
  // kinds.
  v.FType = static_cast<TVarType>(varArray | (AElementType == varEmpty ? varVariant : AElementType));
  v.FPayload = p;
  return v;
}

TVariant TVariant::VarArrayOf(std::initializer_list<TVariant> AValues) {
  return VarArrayOf(std::vector<TVariant>(AValues));
}

TVariant TVariant::VarArrayOf(std::vector<TVariant> AValues) {
  // LowBound keeps its default, so these arrays are indexed from 0.
  auto* p = new TArrayPayload();
  p->Elements = std::move(AValues);
  TVariant v;
  v.FType = varArray | varVariant;
  v.FPayload = p;
  return v;
}

int TVariant::ArrayLowBound() const {
  if (!IsArray()) throw EVariantError("Variant is not an array");
  return static_cast<TArrayPayload*>(FPayload)->LowBound;
}

int TVariant::ArrayHighBound() const {
  if (!IsArray()) throw EVariantError("Variant is not an array");
  auto* p = static_cast<TArrayPayload*>(FPayload);
  // An empty array reports a high bound one below its low bound, such as -1 for low bound 0, so a
  // loop from low to high runs zero times.
  return static_cast<int>(p->LowBound + static_cast<std::int64_t>(p->Elements.size()) - 1);
}

const std::vector<TVariant>& TVariant::Elements() const {
  if (!IsArray()) throw EVariantError("Variant is not an array");
  return static_cast<TArrayPayload*>(FPayload)->Elements;
}

const TVariant& TVariant::Element(int AIndex) const {
  const auto& elements = Elements();
  // With low bound 1, index 3 is slot 2. The subtraction is done in 64 bits so that extreme
  // indexes cannot wrap into the valid range.
  std::int64_t i = static_cast<std::int64_t>(AIndex) - static_cast<TArrayPayload*>(FPayload)->LowBound;
  if (i < 0 || i >= static_cast<std::int64_t>(elements.size()))
    throw EVariantError("Variant or safe array index out of bounds");
  return elements[static_cast<std::size_t>(i)];
}

// Changes one element of this variant's array only; other variants that shared the payload keep
// the old contents. Raises for a non-array and for an index outside the bounds.
void TVariant::SetElement(int AIndex, TVariant AValue) {
  (void)Element(AIndex);  // validates
  auto* p = static_cast<TArrayPayload*>(FPayload);
  TVarType elementType = FType & varTypeMask;
  // Converting comes before the payload is touched, so a value that cannot become the element kind
  // raises and leaves the array as it was.
  if (elementType != varVariant) AValue = AValue.AsType(elementType);
  // Copy on write: with the count at 2, this variant moves to its own copy, whose count is 1, and
  // the old payload drops to 1. Without it the change would show through every variant sharing the
  // array.
  if (p->RefCount > 1) {
    auto* copy = new TArrayPayload();
    copy->LowBound = p->LowBound;
    copy->Elements = p->Elements;
    --p->RefCount;
    FPayload = p = copy;
  }
  p->Elements[static_cast<std::size_t>(static_cast<std::int64_t>(AIndex) - p->LowBound)] = std::move(AValue);
}

// ---- raw access -----------------------------------------------------------------------------

bool TVariant::IsOrdinal() const noexcept {
  switch (FType) {
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
      return true;
    default:
      return false;
  }
}

std::int64_t TVariant::RawInt() const {
  assert((IsOrdinal() || FType == varBoolean || FType == varCurrency) && "RawInt on a non-integer kind");
  return FInt;
}

double TVariant::RawDouble() const {
  assert((FType == varDouble || FType == varDate) && "RawDouble on a non-double kind");
  return FDouble;
}

float TVariant::RawSingle() const {
  assert(FType == varSingle && "RawSingle on a non-single kind");
  return FSingle;
}

std::string_view TVariant::RawString() const {
  assert(FType == varString && "RawString on a non-string kind");
  return static_cast<TStringPayload*>(FPayload)->View();
}

std::u16string_view TVariant::RawWideString() const {
  assert(FType == varOleStr && "RawWideString on a non-wide-string kind");
  return static_cast<TWidePayload*>(FPayload)->View();
}

const TBcd& TVariant::RawBcd() const {
  assert(FType == varFMTBcd && "RawBcd on a non-BCD kind");
  return static_cast<TBcdPayload*>(FPayload)->Value;
}

const TSQLTimeStamp& TVariant::RawSQLTimeStamp() const {
  assert(FType == varSQLTimeStamp && "RawSQLTimeStamp on a non-time-stamp kind");
  return static_cast<TStampPayload*>(FPayload)->Value;
}

// ---- conversions ----------------------------------------------------------------------------

void TVariant::CastError(TVarType ATarget) const { RaiseCast(FType, ATarget); }
void TVariant::OverflowError(TVarType ATarget) const { RaiseOverflow(FType, ATarget); }

std::string TVariant::VarTypeName(TVarType ACode) {
  // Names the element kind after the prefix, so an array of Integer is "Array Integer".
  if (ACode & varArray) return "Array " + VarTypeName(ACode & varTypeMask);
  switch (ACode) {
    case varEmpty:
      return "Empty";
    case varNull:
      return "Null";
    case varSmallint:
      return "Smallint";
    case varInteger:
      return "Integer";
    case varSingle:
      return "Single";
    case varDouble:
      return "Double";
    case varCurrency:
      return "Currency";
    case varDate:
      return "Date";
    case varOleStr:
      return "OleStr";
    case varBoolean:
      return "Boolean";
    case varVariant:
      return "Variant";
    case varShortInt:
      return "ShortInt";
    case varByte:
      return "Byte";
    case varWord:
      return "Word";
    case varLongWord:
      return "LongWord";
    case varInt64:
      return "Int64";
    case varString:
      return "String";
    case varFMTBcd:
      return "FMTBcd";
    case varSQLTimeStamp:
      return "SQLTimeStamp";
    default:
      return "Unknown";
  }
}

// Shared by the integer conversions. ATarget does not limit the range; it only names the wanted
// kind in errors, and narrower targets check the result themselves. Null and arrays end in the
// default branch and raise.
std::int64_t TVariant::ToInt64(TVarType ATarget) const {
  switch (FType) {
    case varEmpty:
      return 0;
    case varBoolean:
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
      return FInt;
    case varCurrency: {
      // Exact: round the count of ten-thousandths half to even.
      std::int64_t q = FInt / 10000, rem = FInt % 10000;
      // Division truncates toward zero, so rem has the sign of the value and each sign needs its
      // own test. 25000 (2.5) has the even q = 2 and stays 2; 35000 (3.5) goes from 3 to 4, and
      // -35000 from -3 to -4.
      if (rem > 5000 || (rem == 5000 && (q & 1)))
        ++q;
      else if (rem < -5000 || (rem == -5000 && (q & 1)))
        --q;
      return q;
    }
    case varSingle:
    case varDouble:
    case varDate:
    case varFMTBcd:
    case varSQLTimeStamp: {
      double d;
      // AsDouble would name Double in its error, so the failure is raised again with the target
      // the caller asked for.
      try {
        d = AsDouble();
      } catch (const EVariantError&) {
        CastError(ATarget);
      }
      std::int64_t r;
      if (!RoundToInt64(d, r)) OverflowError(ATarget);
      return r;
    }
    case varString:
    case varOleStr: {
      std::string text = AsString();
      std::int64_t i;
      // The integer reading comes first because a double holds integers exactly only up to 2^53:
      // "9007199254740993" would otherwise end in 2. Other numeric text goes through a double and
      // is rounded half to even, so 2.5 gives 2.
      if (TryStrToInt64(text, i)) return i;
      double d;
      if (!TryStrToFloat(text, d)) CastError(ATarget);
      if (!RoundToInt64(d, i)) OverflowError(ATarget);
      return i;
    }
    default:
      CastError(ATarget);
  }
}

std::int64_t TVariant::AsInt64() const { return ToInt64(varInt64); }

std::int32_t TVariant::AsInteger() const {
  std::int64_t v = ToInt64(varInteger);
  // ToInt64 has only made sure that the value fits 64 bits; the 32-bit range is checked here,
  // before the narrowing cast.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    OverflowError(varInteger);
  return static_cast<std::int32_t>(v);
}

// Numbers are true when they are not 0, and nothing is rounded first: Currency 0.0001 has the
// count 1 and is true. Null, arrays and time stamps raise.
bool TVariant::AsBoolean() const {
  switch (FType) {
    case varEmpty:
      return false;
    case varBoolean:
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
    case varCurrency:
      return FInt != 0;
    case varSingle:
      return FSingle != 0;
    case varDouble:
    case varDate:
      return FDouble != 0;
    case varFMTBcd:
      return BcdToDouble(RawBcd()) != 0;
    case varString:
    case varOleStr: {
      bool b;
      if (!TryStrToBool(AsString(), b)) CastError(varBoolean);
      return b;
    }
    default:
      CastError(varBoolean);
  }
}

double TVariant::AsDouble() const {
  switch (FType) {
    case varEmpty:
      return 0;
    case varBoolean:
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
      return static_cast<double>(FInt);
    case varCurrency:
      return static_cast<double>(FInt) / 10000.0;
    case varSingle:
      return FSingle;
    case varDouble:
    case varDate:
      return FDouble;
    case varFMTBcd:
      return BcdToDouble(RawBcd());
    case varSQLTimeStamp:
      // The fields are validated before the conversion, so an invalid time stamp raises a cast
      // error instead of yielding some number.
      if (!IsValidSQLTimeStamp(RawSQLTimeStamp())) CastError(varDouble);
      return SQLTimeStampToDateTime(RawSQLTimeStamp());
    case varString:
    case varOleStr: {
      double d;
      if (!TryStrToFloat(AsString(), d)) CastError(varDouble);
      return d;
    }
    default:
      CastError(varDouble);
  }
}

// Currency is returned as it is and integers are scaled in integer arithmetic, so both stay exact.
// The other kinds go through a double and are rounded half to even to ten-thousandths.
TCurrency TVariant::AsCurrency() const {
  switch (FType) {
    case varEmpty:
      return {};
    case varCurrency:
      return TCurrency{FInt};
    case varBoolean:
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64: {
      std::int64_t r;
      // Scaling by 10000 leaves int64 for integers beyond about 922 trillion, which is reported as
      // an overflow.
      if (__builtin_mul_overflow(FInt, std::int64_t{10000}, &r)) OverflowError(varCurrency);
      return TCurrency{r};
    }
    default: {
      double d = AsDouble();  // raises the cast error for impossible kinds
      double scaled = d * 10000.0;
      std::int64_t r;
      if (!RoundToInt64(scaled, r) || std::fabs(scaled) >= 9.2233720368547e18) OverflowError(varCurrency);
      return TCurrency{r};
    }
  }
}

// Strings are parsed as dates, not as numbers, so the same text may convert here and fail in
// AsDouble, or the other way round. Plain numbers are taken as the date value itself.
TDateTime TVariant::AsDate() const {
  switch (FType) {
    case varString:
    case varOleStr: {
      TDateTime d;
      if (!TryStrToDateTime(AsString(), d)) CastError(varDate);
      return d;
    }
    case varSQLTimeStamp:
      if (!IsValidSQLTimeStamp(RawSQLTimeStamp())) CastError(varDate);
      return SQLTimeStampToDateTime(RawSQLTimeStamp());
    case varNull:
      CastError(varDate);
    default:
      // AsDouble would refuse an array too, but its error would name Double instead of Date.
      if (IsArray()) CastError(varDate);
      return AsDouble();
  }
}

std::string TVariant::AsString() const {
  switch (FType) {
    case varEmpty:
      return {};
    case varBoolean:
      return BoolToStr(FInt != 0);
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
      return IntToStr(FInt);
    case varSingle:
      return SingleToStr(FSingle);
    case varDouble:
      return FloatToStr(FDouble);
    case varCurrency:
      return CurrToStr(FInt);
    case varDate:
      return DateTimeToStr(FDouble);
    case varString:
      return std::string(RawString());
    case varOleStr:
      return Utf16ToUtf8(RawWideString());
    case varFMTBcd:
      return BcdToStr(RawBcd());
    case varSQLTimeStamp:
      if (!IsValidSQLTimeStamp(RawSQLTimeStamp())) CastError(varString);
      return DateTimeToStr(SQLTimeStampToDateTime(RawSQLTimeStamp()));
    default:
      CastError(varString);
  }
}

std::u16string TVariant::AsWideString() const {
  if (FType == varOleStr) return std::u16string(RawWideString());
  // Every kind but OleStr goes through its UTF-8 text. The catch raises the error again so that it
  // names OleStr instead of String.
  try {
    return Utf8ToUtf16(AsString());
  } catch (const EVariantError&) {
    CastError(varOleStr);
  }
}

TBcd TVariant::AsBcd() const {
  switch (FType) {
    case varEmpty:
      return Int64ToBcd(0);
    case varFMTBcd:
      return RawBcd();
    case varBoolean:
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
      return Int64ToBcd(FInt);
    case varCurrency:
      // Goes through exact decimal text rather than a double, which could not hold all digits of a
      // large amount.
      return StrToBcd(CurrencyDecimal(FInt));
    case varSingle:
    case varDouble:
    case varDate: {
      double d = AsDouble();
      // NaN and infinity have no decimal form and count as a failed cast, while a finite value
      // that DoubleToBcd rejects is reported as an overflow below.
      if (!std::isfinite(d)) CastError(varFMTBcd);
      try {
        return DoubleToBcd(d);
      } catch (const EConvertError&) {
        OverflowError(varFMTBcd);
      }
    }
    case varString:
    case varOleStr: {
      TBcd r;
      if (!TryStrToBcd(AsString(), r)) CastError(varFMTBcd);
      return r;
    }
    default:
      CastError(varFMTBcd);
  }
}

TSQLTimeStamp TVariant::AsSQLTimeStamp() const {
  switch (FType) {
    case varSQLTimeStamp:
      return RawSQLTimeStamp();
    case varNull:
    // Booleans are refused here because AsDate would accept them as the numbers behind them.
    case varBoolean:
      CastError(varSQLTimeStamp);
    default: {
      if (IsArray()) CastError(varSQLTimeStamp);
      TDateTime d;
      // Catches the Date error of AsDate so that the message names SQLTimeStamp.
      try {
        d = AsDate();
      } catch (const EVariantError&) {
        CastError(varSQLTimeStamp);
      }
      // The lower limit is included and the upper one is not: 2958465.5 passes and 2958466
      // overflows. NaN and infinity are refused here as well, before the fields are computed.
      if (!std::isfinite(d) || d < -693593.0 || d >= 2958466.0) OverflowError(varSQLTimeStamp);
      return DateTimeToSQLTimeStamp(d);
    }
  }
}

// The order of the tests matters: arrays and Null are settled first, so the switch sees only
// scalar sources that are not Null. A value that already has the wanted kind comes back as a copy
// sharing its payload.
TVariant TVariant::AsType(TVarType ACode) const {
  if (ACode & varArray) {
    // An array converts only to exactly its own code; elements are never converted as a group.
    if (FType == ACode) return *this;
    CastError(ACode);
  }
  if (ACode == FType) return *this;
  // Stands before the Null, Empty and Variant targets, so an array is refused for those too.
  if (IsArray()) CastError(ACode);
  if (ACode == varNull) return Null();
  if (ACode == varEmpty) return TVariant();
  if (ACode == varVariant) return *this;
  // Null has passed the targets Null, Empty and Variant by now; any other target raises instead of
  // giving 0 or an empty string.
  if (FType == varNull) CastError(ACode);
  // Converts with rounding first and checks the range of the target afterwards: Double 255.4 fits
  // Byte as 255, while 255.5 rounds to 256 and overflows.
  auto ranged = [&](std::int64_t ALow, std::int64_t AHigh) {
    std::int64_t v = ToInt64(ACode);
    if (v < ALow || v > AHigh) OverflowError(ACode);
    return v;
  };
  switch (ACode) {
    case varShortInt:
      return TVariant(static_cast<std::int8_t>(ranged(-128, 127)));
    case varByte:
      return TVariant(static_cast<std::uint8_t>(ranged(0, 255)));
    case varSmallint:
      return TVariant(static_cast<std::int16_t>(ranged(-32768, 32767)));
    case varWord:
      return TVariant(static_cast<std::uint16_t>(ranged(0, 65535)));
    case varInteger:
      return TVariant(static_cast<int>(ranged(-2147483648LL, 2147483647LL)));
    case varLongWord:
      return TVariant(static_cast<unsigned>(ranged(0, 4294967295LL)));
    case varInt64:
      return TVariant(static_cast<long long>(
          ranged(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max())));
    case varSingle: {
      double d = AsDouble();
      // Only finite values can overflow; NaN and infinity exist in Single too and pass through.
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) OverflowError(ACode);
      return TVariant(static_cast<float>(d));
    }
    case varDouble:
      return TVariant(AsDouble());
    case varCurrency:
      return TVariant(AsCurrency());
    case varDate:
      return FromDate(AsDate());
    case varBoolean:
      return TVariant(AsBoolean());
    case varString:
      return TVariant(AsString());
    case varOleStr:
      return TVariant(AsWideString());
    case varFMTBcd:
      return TVariant(AsBcd());
    case varSQLTimeStamp:
      return TVariant(AsSQLTimeStamp());
    default:
      throw EVariantError("Invalid variant type conversion");
  }
}

// Runs the whole conversion and drops the result, so the answer depends on the value and not just
// on the kinds: Integer 200 can become Byte, 300 cannot. It costs as much as the conversion
// itself.
bool TVariant::CanCastTo(TVarType ACode) const {
  try {
    (void)AsType(ACode);
    return true;
  } catch (const EVariantError&) {
    return false;
  } catch (const EConvertError&) {
    return false;
  }
}

// Strict equality: the kinds must match, so Integer 1 differs from Double 1.0, where VarEquals
// finds them equal. It does not raise for unlike kinds. A NaN is unequal even to itself.
bool TVariant::operator==(const TVariant& AOther) const {
  if (FType != AOther.FType) return false;
  // Elements are compared by this same strict rule, and arrays with equal elements but different
  // low bounds differ.
  if (IsArray()) return Elements() == AOther.Elements() && ArrayLowBound() == AOther.ArrayLowBound();
  switch (FType) {
    case varEmpty:
    case varNull:
      return true;
    case varSingle:
      return FSingle == AOther.FSingle;
    case varDouble:
    case varDate:
      return FDouble == AOther.FDouble;
    case varString:
      return RawString() == AOther.RawString();
    case varOleStr:
      return RawWideString() == AOther.RawWideString();
    case varFMTBcd:
      return RawBcd() == AOther.RawBcd();
    case varSQLTimeStamp:
      return RawSQLTimeStamp() == AOther.RawSQLTimeStamp();
    default:
      // The integer kinds, Boolean and Currency all keep their value in FInt.
      return FInt == AOther.FInt;
  }
}

std::string VarToStr(const TVariant& AValue) {
  // Null gives an empty string here, whereas AsString raises for it.
  if (AValue.IsNull() || AValue.IsEmpty()) return {};
  return AValue.AsString();
}

// ---- equality and ordering ------------------------------------------------------------------

namespace {

// Needs only == and < of T. When none of the three tests holds, as with a NaN on either side, the
// values are unordered and the result is vrNotEqual rather than a false order.
template <class T>
TVariantRelationship Order(const T& A, const T& B) {
  if (A == B) return vrEqual;
  if (A < B) return vrLessThan;
  if (B < A) return vrGreaterThan;
  return vrNotEqual;  // NaN
}

TVariantRelationship FromInt(int ACompare) {
  return ACompare < 0 ? vrLessThan : ACompare > 0 ? vrGreaterThan : vrEqual;
}

// Gives the result for swapped operands; vrEqual and vrNotEqual are the same both ways.
TVariantRelationship Reverse(TVariantRelationship R) {
  return R == vrLessThan ? vrGreaterThan : R == vrGreaterThan ? vrLessThan : R;
}

// Numeric class of a kind for the ordering.
enum class TClass { Ordinal, Boolean, Float, Currency, Bcd, Date, String, Other };

// Null, Empty and array codes come out as Other, so callers must settle those before they use the
// class.
TClass ClassOf(TVarType ACode) {
  switch (ACode) {
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
      return TClass::Ordinal;
    case varBoolean:
      return TClass::Boolean;
    case varSingle:
    case varDouble:
      return TClass::Float;
    case varCurrency:
      return TClass::Currency;
    case varFMTBcd:
      return TClass::Bcd;
    case varDate:
    case varSQLTimeStamp:
      return TClass::Date;
    case varString:
    case varOleStr:
      return TClass::String;
    default:
      return TClass::Other;
  }
}

int CompareOrdinalStrings(const TVariant& A, const TVariant& B) {
  if (A.VarType() == varOleStr && B.VarType() == varOleStr) {
    auto c = A.RawWideString().compare(B.RawWideString());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  // UTF-8 byte order is code point order.
  std::string sa = A.VarType() == varString ? std::string() : A.AsString();
  // Only a non-varString operand is converted, into a local string that must outlive the view on
  // it; a varString is viewed in its payload without a copy.
  std::string sb = B.VarType() == varString ? std::string() : B.AsString();
  std::string_view va = A.VarType() == varString ? A.RawString() : std::string_view(sa);
  std::string_view vb = B.VarType() == varString ? B.RawString() : std::string_view(sb);
  auto c = va.compare(vb);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A is a string, B is not: convert A to B's class.
TVariantRelationship CompareStringWith(const TVariant& A, const TVariant& B) {
  switch (ClassOf(B.VarType())) {
    case TClass::Boolean:
      return Order(A.AsBoolean(), B.AsBoolean());
    case TClass::Date:
      return Order(A.AsDate(), B.AsDate());
    case TClass::Bcd:
      return FromInt(BcdCompare(A.AsBcd(), B.RawBcd()));
    case TClass::Currency:
      // Both sides are counts of ten-thousandths: "1.25" becomes 12500 and is compared with the
      // raw count of B.
      return Order(A.AsCurrency().Value, B.RawInt());
    case TClass::Ordinal: {
      std::int64_t i;
      // Text holding an integer is compared in int64, so large values keep all their digits; other
      // text is compared as a double. "10" is greater than 9 here, though as text it would sort
      // first. Text that is no number raises.
      if (TryStrToInt64(A.AsString(), i)) return Order(i, B.RawInt());
      return Order(A.AsDouble(), B.AsDouble());
    }
    case TClass::Float:
      return Order(A.AsDouble(), B.AsDouble());
    default:
      RaiseInvalidOp();
  }
}

TVariantRelationship CompareScalars(const TVariant& A, const TVariant& B) {
  TVarType ta = A.VarType(), tb = B.VarType();
  // Null sorts below everything and equals only Null. It must be tested before Empty, which sorts
  // below all remaining kinds, so the order is Null, Empty, then values.
  if (ta == varNull || tb == varNull) return ta == tb ? vrEqual : ta == varNull ? vrLessThan : vrGreaterThan;
  if (ta == varEmpty || tb == varEmpty) return ta == tb ? vrEqual : ta == varEmpty ? vrLessThan : vrGreaterThan;
  TClass ca = ClassOf(ta), cb = ClassOf(tb);
  if (ca == TClass::Other || cb == TClass::Other) RaiseInvalidOp();
  if (ca == TClass::String && cb == TClass::String) return FromInt(CompareOrdinalStrings(A, B));
  if (ca == TClass::String) return CompareStringWith(A, B);
  // CompareStringWith wants the string first, so the operands are swapped and the result is turned
  // round.
  if (cb == TClass::String) return Reverse(CompareStringWith(B, A));
  // Booleans count as 0 and 1 against numbers.
  if (ca == TClass::Boolean) ca = TClass::Ordinal;
  // Only the class changes. The integer branches below read the Boolean through RawInt, which
  // accepts that kind.
  if (cb == TClass::Boolean) cb = TClass::Ordinal;
  if (ca == TClass::Ordinal && cb == TClass::Ordinal) return Order(A.RawInt(), B.RawInt());
  if (ca == TClass::Currency && cb == TClass::Currency) return Order(A.RawInt(), B.RawInt());
  if ((ca == TClass::Currency && cb == TClass::Ordinal) || (ca == TClass::Ordinal && cb == TClass::Currency)) {
    // The ordinal is scaled to ten-thousandths in 128 bits, since a large int64 times 10000 would
    // overflow 64. Integer 2 against Currency 1.5 compares 20000 with 15000, with no rounding.
    __int128 a = ca == TClass::Currency ? A.RawInt() : static_cast<__int128>(A.RawInt()) * 10000;
    __int128 b = cb == TClass::Currency ? B.RawInt() : static_cast<__int128>(B.RawInt()) * 10000;
    return Order(a, b);
  }
  if (ta == varSQLTimeStamp && tb == varSQLTimeStamp)
    return FromInt(SQLTimeStampCompare(A.RawSQLTimeStamp(), B.RawSQLTimeStamp()));
  // BCD against BCD, integers or Currency is decided in BCD, because going through a double could
  // make nearby values look equal.
  if (ca == TClass::Bcd && (cb == TClass::Bcd || cb == TClass::Ordinal || cb == TClass::Currency))
    return FromInt(BcdCompare(A.RawBcd(), B.AsBcd()));
  if (cb == TClass::Bcd && (ca == TClass::Ordinal || ca == TClass::Currency))
    return FromInt(BcdCompare(A.AsBcd(), B.RawBcd()));
  // The pairs left over, such as a Float with any number or a Date with a number, are compared as
  // doubles. A NaN gives vrNotEqual.
  return Order(A.AsDouble(), B.AsDouble());
}

}  // namespace

// Equality by value across kinds: Integer 1 equals Double 1.0, and Null equals Null. Arrays are
// equal when their elements are, pair by pair and nested arrays included; low bounds do not count.
bool VarEquals(const TVariant& A, const TVariant& B) {
  if (A.IsArray() || B.IsArray()) {
    // An array against a scalar is an error, not simply unequal; this also applies to nested
    // elements.
    if (!A.IsArray() || !B.IsArray()) RaiseInvalidOp();
    const auto& ea = A.Elements();
    const auto& eb = B.Elements();
    if (ea.size() != eb.size()) return false;
    // Stops at the first unequal pair, so a later pair that cannot be compared raises only if all
    // pairs before it are equal.
    for (std::size_t i = 0; i < ea.size(); ++i)
      if (!VarEquals(ea[i], eb[i])) return false;
    return true;
  }
  return CompareScalars(A, B) == vrEqual;
}

TVariantRelationship VarCompareValue(const TVariant& A, const TVariant& B) {
  // Arrays have no order, so even two equal arrays raise here; VarEquals is the one that handles
  // them.
  if (A.IsArray() || B.IsArray()) RaiseInvalidOp();
  // Fast paths for the common same-kind cases.
  TVarType ta = A.VarType();
  if (ta == B.VarType()) {
    // Each case gives the same result as CompareScalars would and only skips its class tests.
    // Kinds not listed fall through to it.
    switch (ta) {
      case varInteger:
      case varInt64:
        return Order(A.RawInt(), B.RawInt());
      case varDouble:
      case varDate:
        return Order(A.RawDouble(), B.RawDouble());
      case varString: {
        auto c = A.RawString().compare(B.RawString());
        return c < 0 ? vrLessThan : c > 0 ? vrGreaterThan : vrEqual;
      }
      default:
        break;
    }
  }
  return CompareScalars(A, B);
}
