// Value type descriptors and their registry.
#include "data/mzValueTypes.h"

#include <algorithm>

#include "data/mzDataStreams.h"
#include "data/mzVariantUtils.h"
#include "platform/base/FormatSettings.h"

namespace {

// Compares rather than subtracts, because the difference of two 64-bit values can overflow: the
// lowest value minus 1 has no representation.
int Sign64(std::int64_t A, std::int64_t B) { return A < B ? -1 : A > B ? 1 : 0; }

}  // namespace

// The ordering rules that the CompareStoredData methods delegate to. AKind decides which accessor
// reads both operands, so A and B should already hold values of that kind. Null gets its own place
// only in the two string cases; the numeric cases go straight to the accessor, and skVariant
// leaves the matter to CompareVariants.
int CompareStoredValues(TmzStoredKind AKind, const TVariant& A, const TVariant& B) {
  switch (AKind) {
    case TmzStoredKind::skNone:
      return 0;
    case TmzStoredKind::skString:
    case TmzStoredKind::skWideString: {
      // Null stands for a string that was never assigned: before every assigned one, even "".
      if (A.IsNull() || B.IsNull()) return A.IsNull() == B.IsNull() ? 0 : A.IsNull() ? -1 : 1;
      if (AKind == TmzStoredKind::skWideString) {
        std::u16string a = A.AsWideString(), b = B.AsWideString();
        int c = a.compare(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
      }
      // A variant that already holds varString is viewed through RawString, and any other kind is
      // first converted to text. sa and sb are named locals because the views below point into
      // them and must not outlive them.
      std::string sa = A.VarType() == varString ? std::string() : A.AsString();
      std::string sb = B.VarType() == varString ? std::string() : B.AsString();
      std::string_view a = A.VarType() == varString ? A.RawString() : std::string_view(sa);
      std::string_view b = B.VarType() == varString ? B.RawString() : std::string_view(sb);
      // Bytes compare as unsigned values and a prefix sorts first: "ab" comes before "abc", and
      // UTF-8 letters beyond ASCII come after the ASCII ones.
      int c = a.compare(b);
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case TmzStoredKind::skInt16:
    case TmzStoredKind::skUInt16:
    case TmzStoredKind::skBoolean:
      // Values of these kinds span at most 16 bits, so the difference fits an int: -32768 against
      // 32767 gives -65535. The result can thus be something other than -1, 0 or 1, and callers
      // may rely on its sign only.
      return static_cast<int>(A.AsInt64() - B.AsInt64());
    case TmzStoredKind::skInt32:
    case TmzStoredKind::skInt64:
      return Sign64(A.AsInt64(), B.AsInt64());
    case TmzStoredKind::skCurrency:
      // Comparing the scaled integer counts keeps the order exact: 1.25 and 1.5 compare as 12500
      // and 15000.
      return Sign64(A.AsCurrency().Value, B.AsCurrency().Value);
    case TmzStoredKind::skDouble: {
      double a = A.AsDouble(), b = B.AsDouble();
      if (a == b) return 0;
      return a >= b ? 1 : -1;
    }
    case TmzStoredKind::skBcd:
      return BcdCompare(A.AsBcd(), B.AsBcd());
    case TmzStoredKind::skSQLTimeStamp:
      return SQLTimeStampCompare(A.AsSQLTimeStamp(), B.AsSQLTimeStamp());
    case TmzStoredKind::skVariant:
      return CompareVariants(A, B);
  }
  return 0;
}

// ---- base -----------------------------------------------------------------------------------

const TmzValueType* TmzValueType::Instance() {
  // Built on the first call and kept until the program ends, so the pointer stays the same and can
  // serve as the type's identity. The other Instance methods follow this pattern.
  static const TmzValueType instance;
  return &instance;
}

std::string TmzValueType::TypeCaptionOf(std::string AClassName) {
  std::string name = std::move(AClassName);
  // "TmzWideStringValueType" becomes "WideStringValueType" and then "WideString". The base class
  // "TmzValueType" ends up with an empty caption.
  if (name.compare(0, 3, "Tmz") == 0) name.erase(0, 3);
  std::size_t at = name.find("ValueType");
  if (at != std::string::npos) name.erase(at, 9);
  return name;
}

bool TmzValueType::AcceptsVariant(const TVariant& AValue) const {
  // The base type and Variant both report varVariant, so they accept everything without a
  // conversion test.
  if (AValue.IsNull() || VariantTypeCode() == varVariant) return true;
  return AValue.CanCastTo(VariantTypeCode());
}

TVariant TmzValueType::ConvertToStored(const TVariant&) const { return TVariant::Null(); }

std::string TmzValueType::FormatValueText(const TVariant& AValue) const {
  try {
    return VarToStr(AValue);
  } catch (const EVariantError&) {
    return {};
  }
}

int TmzValueType::CompareStoredData(const TVariant& A, const TVariant& B) const {
  return CompareStoredValues(StoredKind(), A, B);
}

void TmzValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  WriteStreamVariant(AStream, AValue);
}

TVariant TmzValueType::ReadStored(TStream& AStream) const {
  // The value may come back as another variant kind than this type's, and ConvertToStored brings
  // it in line. Null leaves earlier because ConvertToStored is not meant to receive it. FMTBcd,
  // SQLTimeStamp and Variant use this form, as they override neither WriteStored nor ReadStored.
  TVariant v = ReadStreamVariant(AStream);
  if (v.IsNull()) return v;
  return ConvertToStored(v);
}

// ---- strings --------------------------------------------------------------------------------

const TmzStringValueType* TmzStringValueType::Instance() {
  static const TmzStringValueType instance;
  return &instance;
}

TVariant TmzStringValueType::ConvertToStored(const TVariant& AValue) const {
  if (AValue.VarType() == varString) return AValue;
  return TVariant(AValue.AsString());
}

int TmzStringValueType::CompareStoredData(const TVariant& A, const TVariant& B) const {
  return CompareStoredValues(TmzStoredKind::skString, A, B);
}

void TmzStringValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  if (AValue.VarType() == varString)
    WriteStreamString(AStream, AValue.RawString());
  else
    WriteStreamString(AStream, AValue.AsString());
}

TVariant TmzStringValueType::ReadStored(TStream& AStream) const { return TVariant(ReadStreamString(AStream)); }

const TmzWideStringValueType* TmzWideStringValueType::Instance() {
  static const TmzWideStringValueType instance;
  return &instance;
}

TVariant TmzWideStringValueType::ConvertToStored(const TVariant& AValue) const {
  if (AValue.VarType() == varOleStr) return AValue;
  return TVariant(AValue.AsWideString());
}

int TmzWideStringValueType::CompareStoredData(const TVariant& A, const TVariant& B) const {
  return CompareStoredValues(TmzStoredKind::skWideString, A, B);
}

void TmzWideStringValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  WriteStreamWideString(AStream, AValue.AsWideString());
}

TVariant TmzWideStringValueType::ReadStored(TStream& AStream) const {
  return TVariant(ReadStreamWideString(AStream));
}

// ---- fixed-size numbers ---------------------------------------------------------------------

#define MZ_INSTANCE(T)                                                   \
  const T* T::Instance() {                                               \
    static const T instance;                                             \
    return &instance;                                                    \
  }                                                                      \
  int T::CompareStoredData(const TVariant& A, const TVariant& B) const { \
    return CompareStoredValues(StoredKind(), A, B);                      \
  }

// Each line defines Instance and CompareStoredData for one class, so the class must declare both
// in the header. String and WideString have theirs above, and Object is absent because it inherits
// the comparison of Integer.
MZ_INSTANCE(TmzSmallintValueType)
MZ_INSTANCE(TmzIntegerValueType)
MZ_INSTANCE(TmzWordValueType)
MZ_INSTANCE(TmzBooleanValueType)
MZ_INSTANCE(TmzFloatValueType)
MZ_INSTANCE(TmzCurrencyValueType)
MZ_INSTANCE(TmzDateTimeValueType)
MZ_INSTANCE(TmzLargeIntValueType)
MZ_INSTANCE(TmzFMTBcdValueType)
MZ_INSTANCE(TmzSQLTimeStampValueType)
MZ_INSTANCE(TmzVariantValueType)
#undef MZ_INSTANCE

const TmzObjectValueType* TmzObjectValueType::Instance() {
  static const TmzObjectValueType instance;
  return &instance;
}

// Integer kinds are range-checked: a value that does not fit raises the overflow error instead of
// being truncated.
TVariant TmzSmallintValueType::ConvertToStored(const TVariant& AValue) const { return AValue.AsType(varSmallint); }
void TmzSmallintValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  // The cast does not check the range: 40000 would be written as -25536. The check belongs to
  // ConvertToStored, so AValue should have passed through it first. The same holds for Word below.
  AStream.WriteInt16(static_cast<std::int16_t>(AValue.AsInt64()));
}
TVariant TmzSmallintValueType::ReadStored(TStream& AStream) const { return TVariant(AStream.ReadInt16()); }

TVariant TmzIntegerValueType::ConvertToStored(const TVariant& AValue) const {
  return TVariant(AValue.AsInteger());
}
void TmzIntegerValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  AStream.WriteInt32(AValue.AsInteger());
}
TVariant TmzIntegerValueType::ReadStored(TStream& AStream) const { return TVariant(AStream.ReadInt32()); }

TVariant TmzWordValueType::ConvertToStored(const TVariant& AValue) const { return AValue.AsType(varWord); }
void TmzWordValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  AStream.WriteUInt16(static_cast<std::uint16_t>(AValue.AsInt64()));
}
TVariant TmzWordValueType::ReadStored(TStream& AStream) const { return TVariant(AStream.ReadUInt16()); }

TVariant TmzBooleanValueType::ConvertToStored(const TVariant& AValue) const {
  return TVariant(AValue.AsBoolean());
}
std::string TmzBooleanValueType::FormatValueText(const TVariant& AValue) const {
  if (AValue.IsNull()) return {};
  try {
    return BoolToStr(AValue.AsBoolean());
  } catch (const EVariantError&) {
    return {};
  }
}
void TmzBooleanValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  AStream.WriteBoolean(AValue.AsBoolean());
}
TVariant TmzBooleanValueType::ReadStored(TStream& AStream) const { return TVariant(AStream.ReadBoolean()); }

TVariant TmzFloatValueType::ConvertToStored(const TVariant& AValue) const { return TVariant(AValue.AsDouble()); }
void TmzFloatValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  // Float and DateTime share skDouble in memory but not in the stream: this one uses the extended
  // form and DateTime the plain double, so neither can read what the other wrote.
  AStream.WriteExtended(AValue.AsDouble());
}
TVariant TmzFloatValueType::ReadStored(TStream& AStream) const { return TVariant(AStream.ReadExtended()); }

TVariant TmzCurrencyValueType::ConvertToStored(const TVariant& AValue) const {
  return TVariant(AValue.AsCurrency());
}
void TmzCurrencyValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  // Writes the scaled count and not a decimal, so 12.34 travels as 123400 and ReadStored rebuilds
  // it without rounding.
  AStream.WriteInt64(AValue.AsCurrency().Value);
}
TVariant TmzCurrencyValueType::ReadStored(TStream& AStream) const {
  return TVariant(TCurrency{AStream.ReadInt64()});
}

TVariant TmzDateTimeValueType::ConvertToStored(const TVariant& AValue) const {
  // FromDate marks the value as a date; building it from the bare double, as Float does, would
  // lose the kind that VariantTypeCode promises.
  return TVariant::FromDate(AValue.AsDate());
}
std::string TmzDateTimeValueType::FormatValueText(const TVariant& AValue) const {
  if (AValue.IsNull()) return {};
  try {
    return VarToStr(AValue);
  } catch (const EVariantError&) {
    // When the variant's own text conversion fails, the day number is formatted directly, where
    // Boolean and FMTBcd would give empty text.
    return DateTimeToStr(AValue.AsDouble());
  }
}
void TmzDateTimeValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  AStream.WriteDouble(AValue.AsDate());
}
TVariant TmzDateTimeValueType::ReadStored(TStream& AStream) const {
  return TVariant::FromDate(AStream.ReadDouble());
}

TVariant TmzLargeIntValueType::ConvertToStored(const TVariant& AValue) const {
  // std::int64_t is long on some platforms and long long on others; the cast picks the same
  // constructor on both.
  return TVariant(static_cast<long long>(AValue.AsInt64()));
}
void TmzLargeIntValueType::WriteStored(TStream& AStream, const TVariant& AValue) const {
  AStream.WriteInt64(AValue.AsInt64());
}
TVariant TmzLargeIntValueType::ReadStored(TStream& AStream) const {
  return TVariant(static_cast<long long>(AStream.ReadInt64()));
}

TVariant TmzFMTBcdValueType::ConvertToStored(const TVariant& AValue) const { return TVariant(AValue.AsBcd()); }
std::string TmzFMTBcdValueType::FormatValueText(const TVariant& AValue) const {
  if (AValue.IsNull()) return {};
  try {
    return BcdToStr(AValue.AsBcd());
  } catch (const EVariantError&) {
    return {};
  }
}

TVariant TmzSQLTimeStampValueType::ConvertToStored(const TVariant& AValue) const {
  return TVariant(AValue.AsSQLTimeStamp());
}

// ---- registry -------------------------------------------------------------------------------

void TmzValueTypeClassList::RegisterType(TmzValueTypeClass AType) {
  // Null and repeated classes are dropped silently, so a class appears once and keeps the place of
  // its first registration.
  if (AType && std::find(FItems.begin(), FItems.end(), AType) == FItems.end()) FItems.push_back(AType);
}

void TmzValueTypeClassList::UnregisterType(TmzValueTypeClass AType) {
  // The later entries move down in order, and a class that is not listed changes nothing. The
  // descriptor itself lives on, since the list holds plain pointers.
  FItems.erase(std::remove(FItems.begin(), FItems.end(), AType), FItems.end());
}

TmzValueTypeClass TmzValueTypeClassList::FindByCaption(std::string_view ACaption) const {
  for (TmzValueTypeClass t : FItems)
    if (t->TypeCaption() == ACaption) return t;
  return nullptr;
}

TmzValueTypeClass TmzValueTypeClassList::FindByClassName(std::string_view AClassName) const {
  for (TmzValueTypeClass t : FItems)
    if (t->ClassName() == AClassName) return t;
  return nullptr;
}

TmzValueTypeClassList& ValueTypeRegistry() {
  // The lambda runs once, on the first call, and fetches the descriptors through their Instance
  // methods, so the registry does not depend on the order in which globals of different source
  // files are initialised. Later registrations act on this same list and take no lock.
  static TmzValueTypeClassList registry = [] {
    TmzValueTypeClassList list;
    for (TmzValueTypeClass t : std::initializer_list<TmzValueTypeClass>{
             TmzStringValueType::Instance(), TmzWideStringValueType::Instance(), TmzSmallintValueType::Instance(),
             TmzIntegerValueType::Instance(), TmzWordValueType::Instance(), TmzBooleanValueType::Instance(),
             TmzFloatValueType::Instance(), TmzCurrencyValueType::Instance(), TmzDateTimeValueType::Instance(),
             TmzLargeIntValueType::Instance(), TmzFMTBcdValueType::Instance(),
             TmzSQLTimeStampValueType::Instance(), TmzVariantValueType::Instance(),
             TmzObjectValueType::Instance()})
      list.RegisterType(t);
    return list;
  }();
  return registry;
}
