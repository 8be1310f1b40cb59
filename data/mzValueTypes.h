#pragma once
// Value types: stateless descriptors of a column's kind (String, Integer, DateTime, ...). Each class
// has one immutable instance reached through Instance(); that pointer is the "class reference" the
// data layer passes around (const TmzValueType*), so compare types by pointer or with dynamic_cast.
//
// A value type says how its values are kept (StoredKind, used by the storage's column layout), how a
// variant becomes a stored value (ConvertToStored, raising the platform's conversion errors), how two
// stored values order (CompareStoredData), the default display text (FormatValueText) and the stored
// stream form (WriteStored / ReadStored). ValueTypeRegistry() lists the registered classes in their
// registration order and finds one by caption ("String", "Integer", ...) or by class name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Stream.h"
#include "platform/base/Variant.h"

// How a column keeps a value in memory (our layout; the stored byte counts are StoredSize()).
enum class TmzStoredKind : std::uint8_t {
  skNone,          // nothing: every value reads as Null (the abstract base type)
  skString,        // UTF-8 text in the storage's string pool; nil until assigned
  skWideString,    // UTF-16 text in the string pool; nil until assigned
  skInt16,         // SmallInt
  skUInt16,        // Word
  skInt32,         // Integer, Object
  skBoolean,       // 0 or 1
  skDouble,        // Float, DateTime (days since 30 December 1899)
  skCurrency,      // count of ten-thousandths
  skInt64,         // LargeInt
  skBcd,           // TBcd
  skSQLTimeStamp,  // TSQLTimeStamp
  skVariant,       // a heap variant; nil until assigned
};

class TmzValueType {
public:
  virtual ~TmzValueType() = default;
  TmzValueType(const TmzValueType&) = delete;
  TmzValueType& operator=(const TmzValueType&) = delete;

  static const TmzValueType* Instance();

  // The name of the descriptor's class ("TmzStringValueType").
  std::string ClassName() const { return TObject::ClassNameOf(typeid(*this)); }
  // The class name without a leading "Tmz" and without its first "ValueType": "String", "Integer".
  std::string TypeCaption() const { return TypeCaptionOf(ClassName()); }
  static std::string TypeCaptionOf(std::string AClassName);
  // The variant kind of the type's values (Variant for the base and the Variant type).
  virtual TVarType VariantTypeCode() const { return varVariant; }
  // Bytes a value takes in the stored record layout (String 4, Float 8, FMTBcd 34, ...).
  virtual int StoredSize() const { return 0; }
  virtual TmzStoredKind StoredKind() const { return TmzStoredKind::skNone; }
  virtual bool IsTextType() const { return false; }
  // True for Null and for the Variant kind; otherwise whether the value converts to the kind.
  bool AcceptsVariant(const TVariant& AValue) const;

  // The variant as this type stores it: a variant of VariantTypeCode() (String for string types).
  // Raises EVariantError when AValue cannot be converted. Null is not passed here.
  virtual TVariant ConvertToStored(const TVariant& AValue) const;
  // Default display text of a stored value; "" for Null and where the conversion fails.
  virtual std::string FormatValueText(const TVariant& AValue) const;
  // Order of two stored (non-Null) values, negative / 0 / positive. Null stands for a nil string or
  // variant here (never assigned), which sorts before every assigned value.
  virtual int CompareStoredData(const TVariant& A, const TVariant& B) const;

  // The stored stream form of a non-Null value (base: the tagged variant form).
  virtual void WriteStored(TStream& AStream, const TVariant& AValue) const;
  virtual TVariant ReadStored(TStream& AStream) const;
  // False for types whose values are not written at all (Object).
  virtual bool StreamsValue() const { return true; }

protected:
  TmzValueType() = default;
};

using TmzValueTypeClass = const TmzValueType*;

class TmzStringValueType : public TmzValueType {
public:
  static const TmzStringValueType* Instance();
  TVarType VariantTypeCode() const override { return varString; }
  int StoredSize() const override { return 4; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skString; }
  bool IsTextType() const override { return true; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

protected:
  TmzStringValueType() = default;
};

class TmzWideStringValueType : public TmzStringValueType {
public:
  static const TmzWideStringValueType* Instance();
  TVarType VariantTypeCode() const override { return varOleStr; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skWideString; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

private:
  TmzWideStringValueType() = default;
};

class TmzSmallintValueType : public TmzValueType {
public:
  static const TmzSmallintValueType* Instance();
  TVarType VariantTypeCode() const override { return varSmallint; }
  int StoredSize() const override { return 2; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skInt16; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

private:
  TmzSmallintValueType() = default;
};

class TmzIntegerValueType : public TmzValueType {
public:
  static const TmzIntegerValueType* Instance();
  TVarType VariantTypeCode() const override { return varInteger; }
  int StoredSize() const override { return 4; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skInt32; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

protected:
  TmzIntegerValueType() = default;
};

class TmzWordValueType : public TmzValueType {
public:
  static const TmzWordValueType* Instance();
  TVarType VariantTypeCode() const override { return varWord; }
  int StoredSize() const override { return 2; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skUInt16; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

private:
  TmzWordValueType() = default;
};

class TmzBooleanValueType : public TmzValueType {
public:
  static const TmzBooleanValueType* Instance();
  TVarType VariantTypeCode() const override { return varBoolean; }
  int StoredSize() const override { return 1; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skBoolean; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  std::string FormatValueText(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

private:
  TmzBooleanValueType() = default;
};

class TmzFloatValueType : public TmzValueType {
public:
  static const TmzFloatValueType* Instance();
  TVarType VariantTypeCode() const override { return varDouble; }
  int StoredSize() const override { return 8; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skDouble; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

private:
  TmzFloatValueType() = default;
};

class TmzCurrencyValueType : public TmzValueType {
public:
  static const TmzCurrencyValueType* Instance();
  TVarType VariantTypeCode() const override { return varCurrency; }
  int StoredSize() const override { return 8; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skCurrency; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

private:
  TmzCurrencyValueType() = default;
};

class TmzDateTimeValueType : public TmzValueType {
public:
  static const TmzDateTimeValueType* Instance();
  TVarType VariantTypeCode() const override { return varDate; }
  int StoredSize() const override { return 8; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skDouble; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  std::string FormatValueText(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

private:
  TmzDateTimeValueType() = default;
};

class TmzLargeIntValueType : public TmzValueType {
public:
  static const TmzLargeIntValueType* Instance();
  TVarType VariantTypeCode() const override { return varInt64; }
  int StoredSize() const override { return 8; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skInt64; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;
  void WriteStored(TStream& AStream, const TVariant& AValue) const override;
  TVariant ReadStored(TStream& AStream) const override;

private:
  TmzLargeIntValueType() = default;
};

class TmzFMTBcdValueType : public TmzValueType {
public:
  static const TmzFMTBcdValueType* Instance();
  TVarType VariantTypeCode() const override { return varFMTBcd; }
  int StoredSize() const override { return 34; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skBcd; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  std::string FormatValueText(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;

private:
  TmzFMTBcdValueType() = default;
};

class TmzSQLTimeStampValueType : public TmzValueType {
public:
  static const TmzSQLTimeStampValueType* Instance();
  TVarType VariantTypeCode() const override { return varSQLTimeStamp; }
  int StoredSize() const override { return 16; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skSQLTimeStamp; }
  TVariant ConvertToStored(const TVariant& AValue) const override;
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;

private:
  TmzSQLTimeStampValueType() = default;
};

class TmzVariantValueType : public TmzValueType {
public:
  static const TmzVariantValueType* Instance();
  int StoredSize() const override { return 4; }
  TmzStoredKind StoredKind() const override { return TmzStoredKind::skVariant; }
  TVariant ConvertToStored(const TVariant& AValue) const override { return AValue; }
  int CompareStoredData(const TVariant& A, const TVariant& B) const override;

private:
  TmzVariantValueType() = default;
};

// Keeps an integer reference. Objects cannot be owned through a 32-bit integer here, so the column
// is an Integer column that is not streamed.
class TmzObjectValueType : public TmzIntegerValueType {
public:
  static const TmzObjectValueType* Instance();
  void WriteStored(TStream&, const TVariant&) const override {}
  TVariant ReadStored(TStream&) const override { return TVariant::Null(); }
  bool StreamsValue() const override { return false; }

private:
  TmzObjectValueType() = default;
};

// Process-wide list of value type classes, in registration order.
class TmzValueTypeClassList {
public:
  // Ignores a class already present.
  void RegisterType(TmzValueTypeClass AType);
  void UnregisterType(TmzValueTypeClass AType);
  int Count() const { return static_cast<int>(FItems.size()); }
  TmzValueTypeClass Items(int AIndex) const { return FItems.at(static_cast<std::size_t>(AIndex)); }
  // First class whose TypeCaption equals ACaption exactly (case-sensitive); null when none.
  TmzValueTypeClass FindByCaption(std::string_view ACaption) const;
  // The class with this ClassName ("TmzStringValueType"); null when none.
  TmzValueTypeClass FindByClassName(std::string_view AClassName) const;

private:
  std::vector<TmzValueTypeClass> FItems;
};

// The single registry, created on first use with the fourteen classes registered in the order
// String, WideString, Smallint, Integer, Word, Boolean, Float, Currency, DateTime, LargeInt, FMTBcd,
// SQLTimeStamp, Variant, Object.
TmzValueTypeClassList& ValueTypeRegistry();

// The order of two stored values of one kind (the storage's typed comparisons use the same rules).
int CompareStoredValues(TmzStoredKind AKind, const TVariant& A, const TVariant& B);
