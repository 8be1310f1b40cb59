/*
 * Checks the value-type descriptors, shared objects that each tell how one kind of value is named,
 * accepted, converted, shown, compared and streamed. The tests reach them through the registry or
 * through Instance(), often by running a table of cases through one method. A value passes
 * AcceptsVariant or ConvertToStored on its way in, and WriteStored and ReadStored on its way to a
 * stream and back. The tests that parse or print dates pin the invariant format settings first,
 * since the expected results depend on them.
 */
#include "data/mzValueTypes.h"

#include <gtest/gtest.h>

#include "tests/data/VariantPrinter.h"

#include <cmath>

#include "platform/base/FormatSettings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Registration order is part of the check, since Items(i) must match captions[i]. Each lookup has
// to return the very pointer that Items(i) holds, so no two types may share a caption or a class
// name.
TEST(mzValueTypesTest, RegistryHoldsTheFourteenTypesWithComputedCaptions) {
  const char* captions[] = {"String",   "WideString", "Smallint", "Integer", "Word",         "Boolean", "Float",
                            "Currency", "DateTime",   "LargeInt", "FMTBcd",  "SQLTimeStamp", "Variant", "Object"};
  TmzValueTypeClassList& registry = ValueTypeRegistry();
  ASSERT_EQ(registry.Count(), 14);
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(registry.Items(i)->TypeCaption(), captions[i]);
    EXPECT_EQ(registry.FindByCaption(captions[i]), registry.Items(i));
    EXPECT_EQ(registry.FindByClassName(registry.Items(i)->ClassName()), registry.Items(i));
  }
  // Caption lookup respects case, and an empty caption finds nothing even though the base type,
  // checked last, has an empty caption.
  EXPECT_EQ(registry.FindByCaption("string"), nullptr);
  EXPECT_EQ(registry.FindByCaption(""), nullptr);
  // Registering a type twice adds no second entry. The registry is shared, and the next test
  // expects the same fourteen.
  registry.RegisterType(TmzStringValueType::Instance());
  EXPECT_EQ(registry.Count(), 14);
  EXPECT_EQ(TmzValueType::Instance()->TypeCaption(), "");
}

// The order matches the caption list above, so a new type needs an entry at the same index in both
// lists and a higher count in both tests.
TEST(mzValueTypesTest, EveryRegisteredTypeAnswersItsOwnClassName) {
  const char* names[] = {"TmzStringValueType",   "TmzWideStringValueType", "TmzSmallintValueType",
                         "TmzIntegerValueType",  "TmzWordValueType",       "TmzBooleanValueType",
                         "TmzFloatValueType",    "TmzCurrencyValueType",   "TmzDateTimeValueType",
                         "TmzLargeIntValueType", "TmzFMTBcdValueType",     "TmzSQLTimeStampValueType",
                         "TmzVariantValueType",  "TmzObjectValueType"};
  TmzValueTypeClassList& registry = ValueTypeRegistry();
  ASSERT_EQ(registry.Count(), 14);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(registry.Items(i)->ClassName(), names[i]);
}

// The caption is cut in two steps: a leading Tmz goes, then the first ValueType in what is left.
// TmzValueTypeValueType becomes ValueTypeValueType and then ValueType. The prefix must match in
// case and stand at the start, so TMZFooValueType gives TMZFoo and XTmzValueType gives XTmz.
TEST(mzValueTypesTest, CaptionDropsTmzPrefixAndFirstValueType) {
  struct Case {
    const char* ClassName;
    const char* Caption;
  };
  const Case cases[] = {
      {"TmzFooValueType", "Foo"},
      {"TmzValueTypeValueType", "ValueType"},
      {"TMZFooValueType", "TMZFoo"},
      {"XTmzValueType", "XTmz"},
      {"Tmz", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TmzValueType::TypeCaptionOf(c.ClassName), c.Caption) << c.ClassName;
}

// StoredSize is not the number of bytes streamed: the float type answers 8 here but writes ten
// bytes in StoredStreamForms, and the text types answer 4 whatever the length of the text.
TEST(mzValueTypesTest, DescriptorsDescribeTheirKinds) {
  struct Case {
    TmzValueTypeClass Type;
    TVarType Code;
    int Size;
    bool Text;
  };
  const Case cases[] = {
      {TmzStringValueType::Instance(), varString, 4, true},
      {TmzWideStringValueType::Instance(), varOleStr, 4, true},
      {TmzSmallintValueType::Instance(), varSmallint, 2, false},
      {TmzIntegerValueType::Instance(), varInteger, 4, false},
      {TmzWordValueType::Instance(), varWord, 2, false},
      {TmzBooleanValueType::Instance(), varBoolean, 1, false},
      {TmzFloatValueType::Instance(), varDouble, 8, false},
      {TmzCurrencyValueType::Instance(), varCurrency, 8, false},
      {TmzDateTimeValueType::Instance(), varDate, 8, false},
      {TmzLargeIntValueType::Instance(), varInt64, 8, false},
      {TmzFMTBcdValueType::Instance(), varFMTBcd, 34, false},
      {TmzSQLTimeStampValueType::Instance(), varSQLTimeStamp, 16, false},
      {TmzVariantValueType::Instance(), varVariant, 4, false},
      {TmzObjectValueType::Instance(), varInteger, 4, false},
      {TmzValueType::Instance(), varVariant, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Type->VariantTypeCode(), c.Code) << c.Type->ClassName();
    EXPECT_EQ(c.Type->StoredSize(), c.Size) << c.Type->ClassName();
    EXPECT_EQ(c.Type->IsTextType(), c.Text) << c.Type->ClassName();
  }
  // Wide string derives from string and object from integer, so a cast to the parent class also
  // matches the child. Code that must tell them apart has to test for the child first.
  EXPECT_NE(dynamic_cast<const TmzStringValueType*>(TmzWideStringValueType::Instance()), nullptr);
  EXPECT_NE(dynamic_cast<const TmzIntegerValueType*>(TmzObjectValueType::Instance()), nullptr);
}

// Accepting means that the value can be converted, not that it already has the type: the text 12
// passes as an integer, abc does not. Null passes too, while 40000 fails because a Smallint ends
// at 32767.
TEST(mzValueTypesTest, AcceptsVariantWhenTheValueConverts) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  struct Case {
    TmzValueTypeClass Type;
    TVariant Value;
    bool Accepted;
  };
  const Case cases[] = {
      {TmzIntegerValueType::Instance(), TVariant("12"), true},
      {TmzIntegerValueType::Instance(), TVariant("abc"), false},
      {TmzIntegerValueType::Instance(), TVariant::Null(), true},
      {TmzSmallintValueType::Instance(), TVariant(40000), false},
      {TmzBooleanValueType::Instance(), TVariant("True"), true},
      {TmzDateTimeValueType::Instance(), TVariant("3/5/2024"), true},
      {TmzDateTimeValueType::Instance(), TVariant("x"), false},
      {TmzStringValueType::Instance(), TVariant::VarArrayOf({1}), false},
      {TmzVariantValueType::Instance(), TVariant::VarArrayOf({1}), true},
      {TmzValueType::Instance(), TVariant("anything"), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Type->AcceptsVariant(c.Value), c.Accepted) << c.Type->ClassName() << " " << VarToStr(c.Value);
}

TEST(mzValueTypesTest, DefaultDisplayTexts) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  EXPECT_EQ(TmzBooleanValueType::Instance()->FormatValueText(TVariant(true)), "True");
  EXPECT_EQ(TmzDateTimeValueType::Instance()->FormatValueText(TVariant::FromDate(EncodeDate(2024, 3, 5))),
            "3/5/2024");
  EXPECT_EQ(TmzFloatValueType::Instance()->FormatValueText(TVariant(1.5)), "1.5");
  EXPECT_EQ(TmzFMTBcdValueType::Instance()->FormatValueText(TVariant(StrToBcd("12.50"))), "12.5");
  EXPECT_EQ(TmzVariantValueType::Instance()->FormatValueText(TVariant::VarArrayOf({1})), "");
  EXPECT_EQ(TmzIntegerValueType::Instance()->FormatValueText(TVariant::Null()), "");
}

// A caller may rely only on the sign of the result, not on a fixed -1, 0 or 1: the Smallint case
// answers 5 - 2 = 3.
TEST(mzValueTypesTest, ComparesStoredValuesByTypeRules) {
  const auto* str = TmzStringValueType::Instance();
  // A never-assigned string (Null here) sorts before the empty string; strings are ordinal.
  EXPECT_LT(str->CompareStoredData(TVariant::Null(), TVariant("")), 0);
  EXPECT_LT(str->CompareStoredData(TVariant("B"), TVariant("a")), 0);
  EXPECT_EQ(str->CompareStoredData(TVariant::Null(), TVariant::Null()), 0);
  const auto* integer = TmzIntegerValueType::Instance();
  // The integer type cannot answer the difference as Smallint does. Here it would be -4294967295,
  // which wraps to 1 in 32 bits and would put the lowest value last.
  EXPECT_LT(integer->CompareStoredData(TVariant(-2147483647 - 1), TVariant(2147483647)), 0);
  // Small types answer the difference.
  EXPECT_EQ(
      TmzSmallintValueType::Instance()->CompareStoredData(TVariant(std::int16_t{5}), TVariant(std::int16_t{2})),
      3);
  EXPECT_LT(TmzBooleanValueType::Instance()->CompareStoredData(TVariant(false), TVariant(true)), 0);
  // Float: 1 when the first is greater or equal, so an unordered NaN pair answers -1.
  EXPECT_EQ(TmzFloatValueType::Instance()->CompareStoredData(TVariant(1.0), TVariant(std::nan(""))), -1);
  EXPECT_EQ(TmzFloatValueType::Instance()->CompareStoredData(TVariant(2.0), TVariant(1.0)), 1);
  EXPECT_GT(TmzSQLTimeStampValueType::Instance()->CompareStoredData(
                TVariant(TSQLTimeStamp{2024, 1, 1, 0, 0, 0, 2}), TVariant(TSQLTimeStamp{2024, 1, 1, 0, 0, 0, 1})),
            0);
  EXPECT_EQ(
      TmzFMTBcdValueType::Instance()->CompareStoredData(TVariant(StrToBcd("1.5")), TVariant(StrToBcd("1.50"))), 0);
}

// Numbers go out low byte first, so the Smallint -2 becomes FE FF. Strings start with a four-byte
// count of characters, not bytes: the wide "ab" has count 2 followed by four bytes.
TEST(mzValueTypesTest, StoredStreamForms) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  struct Case {
    TmzValueTypeClass Type;
    TVariant Value;
    Bytes Expected;
  };
  const Case cases[] = {
      {TmzStringValueType::Instance(), TVariant("ab"), {2, 0, 0, 0, 'a', 'b'}},
      {TmzWideStringValueType::Instance(), TVariant(u"ab"), {2, 0, 0, 0, 'a', 0, 'b', 0}},
      {TmzSmallintValueType::Instance(), TVariant(std::int16_t{-2}), {0xFE, 0xFF}},
      {TmzIntegerValueType::Instance(), TVariant(1), {1, 0, 0, 0}},
      {TmzWordValueType::Instance(), TVariant(std::uint16_t{65535}), {0xFF, 0xFF}},
      {TmzBooleanValueType::Instance(), TVariant(true), {1}},
      {TmzFloatValueType::Instance(), TVariant(1.0), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {TmzCurrencyValueType::Instance(), TVariant(TCurrency{15000}), {0x98, 0x3A, 0, 0, 0, 0, 0, 0}},
      {TmzDateTimeValueType::Instance(), TVariant::FromDate(1.5), {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
      {TmzLargeIntValueType::Instance(), TVariant(std::int64_t{-1}), Bytes(8, 0xFF)},
      // BCD travels as text, the time stamp as a date, a variant in the tagged form.
      {TmzFMTBcdValueType::Instance(), TVariant(StrToBcd("12.5")), {6, 4, '1', '2', '.', '5'}},
      {TmzSQLTimeStampValueType::Instance(),
       TVariant(TSQLTimeStamp{1899, 12, 31, 12, 0, 0, 0}),
       {17, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
      {TmzVariantValueType::Instance(), TVariant("x"), {6, 1, 'x'}},
      {TmzObjectValueType::Instance(), TVariant(5), {}},
  };
  for (const auto& c : cases) {
    TMemoryStream s;
    c.Type->WriteStored(s, c.Value);
    EXPECT_EQ(s.Bytes(), c.Expected) << c.Type->ClassName();
    if (!c.Type->StreamsValue()) continue;
    // Writing leaves the position at the end, so rewind before reading. The check that nothing
    // remains catches a reader that takes fewer bytes than the writer put out.
    s.SetPosition(0);
    EXPECT_EQ(c.Type->ReadStored(s), c.Value) << c.Type->ClassName();
    EXPECT_EQ(s.Remaining(), 0);
  }
}

// Where AcceptsVariant answers false, as for abc, conversion raises. 70000 lies above the Smallint
// range and -1 below the Word range, which starts at 0.
TEST(mzValueTypesTest, ConvertToStoredRaisesForValuesThatDoNotFit) {
  EXPECT_THROW(TmzIntegerValueType::Instance()->ConvertToStored(TVariant("abc")), EVariantError);
  EXPECT_THROW(TmzSmallintValueType::Instance()->ConvertToStored(TVariant(70000)), EVariantError);
  EXPECT_THROW(TmzWordValueType::Instance()->ConvertToStored(TVariant(-1)), EVariantError);
  EXPECT_EQ(TmzStringValueType::Instance()->ConvertToStored(TVariant(12)), TVariant("12"));
  EXPECT_EQ(TmzLargeIntValueType::Instance()->ConvertToStored(TVariant("9000000000")),
            TVariant(std::int64_t{9000000000}));
  // The base type accepts a value but converts it to Null.
  EXPECT_TRUE(TmzValueType::Instance()->ConvertToStored(TVariant(1)).IsNull());
}

}  // namespace
