/*
 * Checks the bytes that typed stream writes produce, the values that typed reads return, and how
 * streams seek, grow and fail. Reads and writes share one position, so the tests rewind or reopen
 * before reading and then read in the order of writing. Ten-byte extended floats get their own
 * tests, because converting them to a double has to round. The bulk of the tests use memory
 * streams; the last one repeats a round trip through a temporary file.
 */
#include "platform/base/Stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/base/Exception.h"

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(StreamTest, PrimitivesAreLittleEndian) {
  TMemoryStream s;
  s.WriteInt16(-2);
  s.WriteUInt16(0x1234);
  s.WriteInt32(0x01020304);
  s.WriteInt64(-2);
  s.WriteSingle(1.0f);
  s.WriteDouble(1.0);
  s.WriteBoolean(true);
  s.WriteChars("ab");
  s.WriteWideChars(u"\u00e9");
  // The bytes follow in the order of the writes, lowest byte first: -2 as 16 bits is FE FF.
  // Neither character write stores a length or a terminator, so a reader must know the count.
  const Bytes expected = {0xFE, 0xFF, 0x34, 0x12, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF,
                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0,    0,
                          0,    0,    0,    0,    0xF0, 0x3F, 0x01, 'a',  'b',  0xE9, 0x00};
  EXPECT_EQ(s.Bytes(), expected);

  s.SetPosition(0);
  EXPECT_EQ(s.ReadInt16(), -2);
  EXPECT_EQ(s.ReadUInt16(), 0x1234);
  EXPECT_EQ(s.ReadInt32(), 0x01020304);
  EXPECT_EQ(s.ReadInt64(), -2);
  EXPECT_EQ(s.ReadSingle(), 1.0f);
  EXPECT_EQ(s.ReadDouble(), 1.0);
  EXPECT_TRUE(s.ReadBoolean());
  EXPECT_EQ(s.ReadChars(2), "ab");
  EXPECT_EQ(s.ReadWideChars(1), u"\u00e9");
  // Nothing left over shows that the reads together took exactly as many bytes as the writes made.
  EXPECT_EQ(s.Remaining(), 0);
}

TEST(StreamTest, ExtendedFloatBytes) {
  struct Case {
    double Value;
    Bytes Extended;
  };
  // Eight mantissa bytes come first, then two bytes of sign and exponent with a bias of 16383. The
  // leading 1 is stored, hence the 0x80 in 1.0. The smallest subnormal is 2^-1074, and 16383 -
  // 1074 = 15309 = 0x3BCD, a normal exponent here.
  const Case cases[] = {
      {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {0.1, {0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
      {std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
      // The smallest subnormal double is a normal extended.
      {std::numeric_limits<double>::denorm_min(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}},
      {std::numeric_limits<double>::max(), {0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}},
  };
  for (const auto& c : cases) {
    TMemoryStream s;
    s.WriteExtended(c.Value);
    EXPECT_EQ(s.Bytes(), c.Extended) << c.Value;
    s.SetPosition(0);
    double back = s.ReadExtended();
    EXPECT_EQ(back, c.Value);
    // 0.0 and -0.0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(back), std::signbit(c.Value));
  }
}

TEST(StreamTest, ExtendedReadsRoundToNearestEven) {
  struct Case {
    std::uint64_t Mantissa;
    std::uint16_t Exponent;
    double Expected;
  };
  // A double keeps 53 of the 64 mantissa bits, so the low 11 are rounded off. Half of the last
  // kept bit is 0x400: exactly that is a tie and goes to the even neighbour, and 0x401 goes up.
  const Case cases[] = {
      {0xFFFFFFFFFFFFFFFFULL, 0x3FFF, 2.0},                                      // just below 2 rounds up
      {0x8000000000000400ULL, 0x3FFF, 1.0},                                      // 1 + 2^-53: tie, to even
      {0x8000000000000C00ULL, 0x3FFF, 1.0 + std::ldexp(1.0, -51)},               // 1 + 3 * 2^-53: tie, up to even
      {0x8000000000000401ULL, 0x3FFF, 1.0 + std::ldexp(1.0, -52)},               // above the tie
      {0x8000000000000000ULL, 0x7FFE, std::numeric_limits<double>::infinity()},  // too large
      {0x8000000000000000ULL, 0x0001, 0.0},                                      // far below the subnormals
  };
  for (const auto& c : cases) {
    std::uint8_t bytes[10];
    // Copies the integers in the host's byte order, so these cases match the stream layout on a
    // little-endian host.
    std::memcpy(bytes, &c.Mantissa, 8);
    std::memcpy(bytes + 8, &c.Exponent, 2);
    EXPECT_EQ(ExtendedToDouble(bytes), c.Expected) << std::hex << c.Mantissa;
  }
  // An unnormal (integer bit clear, exponent non-zero) is an invalid operand: NaN.
  std::uint8_t unnormal[10] = {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F};
  // NaN differs from itself, so it is tested with isnan instead of a comparison.
  EXPECT_TRUE(std::isnan(ExtendedToDouble(unnormal)));
  std::uint8_t nan[10];
  DoubleToExtended(std::numeric_limits<double>::quiet_NaN(), nan);
  EXPECT_TRUE(std::isnan(ExtendedToDouble(nan)));
}

TEST(StreamTest, ShortReadsRaiseReadError) {
  const Bytes three = {1, 2, 3};
  struct Case {
    const char* Name;
    std::function<void(TStream&)> Read;
  };
  // Three bytes are too few for each of these reads. The counts of 2^40 must end in the same read
  // error; reserving memory for them before checking what remains could fail in another way.
  const Case cases[] = {
      {"int32", [](TStream& s) { s.ReadInt32(); }},
      {"extended", [](TStream& s) { s.ReadExtended(); }},
      {"chars", [](TStream& s) { s.ReadChars(4); }},
      {"forged char count", [](TStream& s) { s.ReadChars(std::size_t{1} << 40); }},
      {"forged wide count", [](TStream& s) { s.ReadWideChars(std::size_t{1} << 40); }},
  };
  for (const auto& c : cases) {
    // A new stream for each case, so a failed read cannot shift the starting point of the next.
    TMemoryStream s(three);
    try {
      c.Read(s);
      ADD_FAILURE() << c.Name;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), "Stream read error") << c.Name;
    }
  }
}

TEST(StreamTest, MemoryStreamSeeksAndGrows) {
  TMemoryStream s;
  // Seeking past the end is allowed and does not grow the stream by itself; the write that follows
  // fills the gap with zeros.
  s.Seek(3, TSeekOrigin::soBeginning);
  s.WriteByte(7);
  EXPECT_EQ(s.Bytes(), (Bytes{0, 0, 0, 7}));
  // The size is 4, so two back from the end is 2, and one further from there is 3.
  EXPECT_EQ(s.Seek(-2, TSeekOrigin::soEnd), 2);
  EXPECT_EQ(s.Seek(1, TSeekOrigin::soCurrent), 3);
  EXPECT_THROW(s.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
  // Shrinking pulls the position back from 3 to the new end.
  s.SetSize(2);
  EXPECT_EQ(s.Position(), 2);
  EXPECT_EQ(s.Remaining(), 0);
  s.Seek(10, TSeekOrigin::soBeginning);
  // The position is 10 and the size 2, yet the remainder is 0 and not -8.
  EXPECT_EQ(s.Remaining(), 0);
  std::uint8_t byte;
  // The raw Read reports how many bytes it got, here none, whereas the typed reads raise an error.
  EXPECT_EQ(s.Read(&byte, 1), 0u);
}

TEST(StreamTest, FileStreamRoundTripAndOpenErrors) {
  // The process id keeps test runs at the same time from using one another's file.
  auto path = std::filesystem::temp_directory_path() / ("mz_stream_test_" + std::to_string(::getpid()));
  {
    // The scope ends the writer before the file is opened again for reading.
    TFileStream f(path.string(), TFileMode::fmCreate);
    f.WriteInt32(42);
    f.WriteExtended(0.1);
    // Four bytes for the integer and ten for the extended float.
    EXPECT_EQ(f.Size(), 14);
  }
  {
    TFileStream f(path.string(), TFileMode::fmOpenRead);
    EXPECT_EQ(f.ReadInt32(), 42);
    EXPECT_EQ(f.ReadExtended(), 0.1);
    EXPECT_THROW(f.ReadByte(), EReadError);
  }
  // Runs after the reader is gone, and leaves the next open without a file to find.
  std::filesystem::remove(path);
  try {
    TFileStream f(path.string(), TFileMode::fmOpenRead);
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + path.string() + "\"");
  }
}

}  // namespace
