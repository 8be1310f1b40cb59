/*
 * Checks the stream format of tagged variants, strings and the data header against exact bytes.
 * Small helpers turn a value into its bytes and bytes into a value, and a table of cases runs
 * through them in both directions. Other tests feed damaged input and expect one uniform read
 * error, while a header that is intact but does not match gives false instead of an error.
 */
#include "data/mzDataStreams.h"

#include <gtest/gtest.h>

#include "tests/data/VariantPrinter.h"

#include "platform/base/FormatSettings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Written(const TVariant& AValue) {
  TMemoryStream s;
  WriteStreamVariant(s, AValue);
  return s.Bytes();
}

// Expects the whole input to be used up, so a reader that stops early fails even when its value is
// right.
TVariant ReadBytes(const Bytes& ABytes) {
  TMemoryStream s(ABytes);
  TVariant v = ReadStreamVariant(s);
  EXPECT_EQ(s.Remaining(), 0);
  return v;
}

Bytes Cat(Bytes A, const Bytes& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

TEST(mzDataStreamsTest, TaggedVariantTagChoiceAndReadBack) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  struct Case {
    const char* Name;
    TVariant Value;
    Bytes Expected;
    // Kept apart from Value because the stream may change the kind: an Integer 100 comes back as
    // an 8-bit one, a time stamp as a date and a BCD number as text.
    TVariant ReadBack;
  };
  // Integers take the smallest signed form that holds them: 100 is tag 2 with one byte, 200 is
  // above 127 and becomes tag 3 with C8 00, and a Byte of 255 also needs 16 bits. An unsigned
  // 4294967295 exceeds a signed 32-bit integer, so it takes the 64-bit tag 19.
  const Case cases[] = {
      {"Null", TVariant::Null(), {0}, TVariant::Null()},
      {"Empty", TVariant(), {13}, TVariant()},
      {"100 fits 8 bits", TVariant(100), {2, 100}, TVariant(std::int8_t{100})},
      {"200 needs 16 bits", TVariant(200), {3, 0xC8, 0x00}, TVariant(std::int16_t{200})},
      {"-129", TVariant(std::int16_t{-129}), {3, 0x7F, 0xFF}, TVariant(std::int16_t{-129})},
      {"70000", TVariant(70000), {4, 0x70, 0x11, 0x01, 0x00}, TVariant(70000)},
      {"small Int64", TVariant(std::int64_t{5}), {2, 5}, TVariant(std::int8_t{5})},
      {"above 32 bits",
       TVariant(std::int64_t{1} << 32),
       {19, 0, 0, 0, 0, 1, 0, 0, 0},
       TVariant(std::int64_t{1} << 32)},
      {"LongWord above Integer",
       TVariant(4294967295u),
       {19, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
       TVariant(std::int64_t{4294967295})},
      {"Byte", TVariant(std::uint8_t{255}), {3, 0xFF, 0x00}, TVariant(std::int16_t{255})},
      {"True", TVariant(true), {9}, TVariant(true)},
      {"False", TVariant(false), {8}, TVariant(false)},
      {"Single", TVariant(1.0f), {15, 0, 0, 0x80, 0x3F}, TVariant(1.0f)},
      {"Double as extended", TVariant(1.0), {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, TVariant(1.0)},
      {"Currency", TVariant(TCurrency{10000}), {16, 0x10, 0x27, 0, 0, 0, 0, 0, 0}, TVariant(TCurrency{10000})},
      {"Date", TVariant::FromDate(2.0), {17, 0, 0, 0, 0, 0, 0, 0, 0x40}, TVariant::FromDate(2.0)},
      {"wide string", TVariant(u"\u00e9"), {18, 1, 0, 0, 0, 0xE9, 0}, TVariant(u"\u00e9")},
      {"short string", TVariant("ab"), {6, 2, 'a', 'b'}, TVariant("ab")},
      {"empty string", TVariant(""), {6, 0}, TVariant("")},
      {"time stamp as date",
       TVariant(TSQLTimeStamp{1900, 1, 1, 0, 0, 0, 0}),
       {17, 0, 0, 0, 0, 0, 0, 0, 0x40},
       TVariant::FromDate(2.0)},
      {"BCD as text", TVariant(StrToBcd("-1.5")), {6, 4, '-', '1', '.', '5'}, TVariant("-1.5")},
      {"array",
       TVariant::VarArrayOf({1, "a"}),
       {1, 2, 2, 2, 1, 6, 1, 'a'},
       TVariant::VarArrayOf({std::int8_t{1}, "a"})},
      {"empty array", TVariant::VarArrayCreate(4, 3), {1, 2, 0}, TVariant::VarArrayOf({})},
      {"nested array",
       TVariant::VarArrayOf({TVariant::VarArrayOf({})}),
       {1, 2, 1, 1, 2, 0},
       TVariant::VarArrayOf({TVariant::VarArrayOf({})})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Written(c.Value), c.Expected);
    // Reads the expected bytes rather than what was just written, so the same mistake in writer
    // and reader cannot cancel out.
    EXPECT_EQ(ReadBytes(c.Expected), c.ReadBack);
  }
}

TEST(mzDataStreamsTest, StringOver255BytesUsesTheLongForm) {
  const std::string text(300, 'x');
  Bytes bytes = Written(TVariant(text));
  // One tag byte and a four-byte length precede the text; 300 is 0x012C, hence 2C 01 00 00. A
  // length of 255 still fits the one-byte length of the short form with tag 6.
  ASSERT_EQ(bytes.size(), 5u + 300u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{12, 0x2C, 0x01, 0, 0}));
  EXPECT_EQ(ReadBytes(bytes), TVariant(text));
  EXPECT_EQ(Written(TVariant(std::string(255, 'y')))[0], 6);
}

TEST(mzDataStreamsTest, CorruptTaggedVariantsRaiseReadError) {
  Bytes deep;
  // Each round opens an array with one element. With <= the loop opens one array more than the
  // limit, and the Null pushed after it completes the data, so the depth is what fails and not a
  // missing byte.
  for (int i = 0; i <= mzMaxStreamVariantDepth; ++i) deep.insert(deep.end(), {1, 2, 1});
  deep.push_back(0);
  struct Case {
    const char* Name;
    Bytes Input;
  };
  const Case cases[] = {
      {"unknown tag 7", {7}},
      {"unknown tag 255", {255}},
      {"no tag", {}},
      {"truncated integer", {3, 0xC8}},
      {"truncated extended", {5, 0, 0, 0}},
      {"short string longer than the data", {6, 5, 'a'}},
      {"forged long string length", {12, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"negative long string length", {12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
      {"forged wide string length", {18, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}},
      {"array count not an integer tag", {1, 6, 1, '1'}},
      {"negative array count", {1, 2, 0xFF}},
      {"array count beyond the data", {1, 4, 0xFF, 0xFF, 0xFF, 0x7F, 0}},
      {"array element missing", {1, 2, 2, 0}},
      {"arrays nested too deep", deep},
  };
  for (const auto& c : cases) {
    TMemoryStream s(c.Input);
    try {
      (void)ReadStreamVariant(s);
      ADD_FAILURE() << c.Name;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), "Stream read error") << c.Name;
    }
  }
}

TEST(mzDataStreamsTest, UnwritableValuesRaiseWriteError) {
  TMemoryStream s;
  try {
    // Month 13 can be put into a time stamp but not turned into a date, which is the form a time
    // stamp is written in.
    WriteStreamVariant(s, TVariant(TSQLTimeStamp{2024, 13, 1, 0, 0, 0, 0}));
    ADD_FAILURE();
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error");
  }
}

TEST(mzDataStreamsTest, StreamStrings) {
  TMemoryStream s;
  WriteStreamString(s, "abc");
  WriteStreamWideString(s, u"ab");
  WriteStreamInt(s, -1);
  // The wide string's length counts characters: 2 stands before four bytes of text.
  EXPECT_EQ(s.Bytes(), (Bytes{3, 0, 0, 0, 'a', 'b', 'c', 2, 0, 0, 0, 'a', 0, 'b', 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  s.SetPosition(0);
  EXPECT_EQ(ReadStreamString(s), "abc");
  EXPECT_EQ(ReadStreamWideString(s), u"ab");
  EXPECT_EQ(ReadStreamInt(s), -1);
  TMemoryStream forged(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 'x'});
  EXPECT_THROW(ReadStreamString(forged), EReadError);
}

// ACount is written as given and not taken from ANames, so that headers whose count and names
// disagree can be built.
Bytes Header(const char* ASignature, int ACount, std::initializer_list<const char*> ANames) {
  TMemoryStream s;
  WriteStreamString(s, ASignature);
  WriteStreamInt(s, ACount);
  for (const char* name : ANames) WriteStreamString(s, name);
  return s.Bytes();
}

TEST(mzDataStreamsTest, DataStreamHeader) {
  const std::vector<TmzValueTypeClass> types = {TmzStringValueType::Instance(), TmzIntegerValueType::Instance()};
  TMemoryStream written;
  WriteDataStreamHeader(written, types);
  const Bytes expected =
      Cat(Cat(Cat(Bytes{15, 0, 0, 0}, Bytes{'D', 'a', 't', 'a', 'C', 'o', 'n', 't', 'r', 'o', 'l', 'l',
                                            'e', 'r', '1', 2,   0,   0,   0,   18,  0,   0,   0}),
              Bytes{'T', 'm', 'z', 'S', 't', 'r', 'i', 'n', 'g', 'V', 'a',
                    'l', 'u', 'e', 'T', 'y', 'p', 'e', 19,  0,   0,   0}),
          Bytes{'T', 'm', 'z', 'I', 'n', 't', 'e', 'g', 'e', 'r', 'V', 'a', 'l', 'u', 'e', 'T', 'y', 'p', 'e'});
  EXPECT_EQ(written.Bytes(), expected);

  struct Case {
    const char* Name;
    Bytes Input;
    bool Valid;
  };
  const Case cases[] = {
      {"matching", expected, true},
      {"wrong signature", Header("DataController2", 2, {"TmzStringValueType", "TmzIntegerValueType"}), false},
      {"wrong count", Header("DataController1", 3, {"TmzStringValueType", "TmzIntegerValueType"}), false},
      {"negative count", Header("DataController1", -1, {}), false},
      {"second type differs", Header("DataController1", 2, {"TmzStringValueType", "TmzFloatValueType"}), false},
  };
  for (const auto& c : cases) {
    TMemoryStream s(c.Input);
    EXPECT_EQ(ReadDataStreamHeader(s, types), c.Valid) << c.Name;
  }
  // Cuts three bytes off the last name, whose length still says 19. Running out of data raises,
  // whereas the mismatches above return false.
  TMemoryStream truncated(Bytes(expected.begin(), expected.end() - 3));
  EXPECT_THROW(ReadDataStreamHeader(truncated, types), EReadError);

  // The count is held against the bytes left, as a record takes at least one byte: 2 records with
  // 2 bytes pass, 3 with 2 bytes give -1.
  TMemoryStream counts(Bytes{2, 0, 0, 0, 1, 1});
  EXPECT_EQ(ReadDataStreamRecordCount(counts), 2);
  TMemoryStream absurd(Bytes{3, 0, 0, 0, 1, 1});
  EXPECT_EQ(ReadDataStreamRecordCount(absurd), -1);
  TMemoryStream negative(Bytes{0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(ReadDataStreamRecordCount(negative), -1);
}

}  // namespace
