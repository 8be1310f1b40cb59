// Streams and their little-endian primitives. Every primitive goes through ReadBuffer/WriteBuffer,
// so a short read is always EReadError "Stream read error" and never a partial value.
#include "platform/base/Stream.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/base/Exception.h"

// ReadRaw, WriteRaw and the extended conversions copy host bytes unchanged, so the stored byte
// order is right only on such a host.
static_assert(std::endian::native == std::endian::little, "the stream primitives assume a little-endian host");

namespace {

template <class T>
T ReadRaw(TStream& AStream) {
  // Left uninitialised because ReadBuffer either fills it completely or throws before it can be
  // returned.
  T value;
  AStream.ReadBuffer(&value, sizeof value);
  return value;
}

template <class T>
void WriteRaw(TStream& AStream, T AValue) {
  // The number of bytes written follows from T, so changing an argument's type changes the stream
  // format. WriteBoolean names its type for that reason.
  AStream.WriteBuffer(&AValue, sizeof AValue);
}

}  // namespace

std::int64_t TStream::Remaining() const {
  // The position may lie past the end after a Seek, which would make the difference negative.
  std::int64_t rest = Size() - FPosition;
  return rest > 0 ? rest : 0;
}

void TStream::ReadBuffer(void* ABuffer, std::size_t ACount) {
  // A zero count skips Read altogether, so the buffer may then be null. After a short read the
  // bytes that were there have been consumed, and the position is not put back before the throw.
  if (ACount != 0 && Read(ABuffer, ACount) != ACount) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* ABuffer, std::size_t ACount) {
  if (ACount != 0 && Write(ABuffer, ACount) != ACount) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& ASource, std::int64_t ACount) {
  // A count of 0 means the whole source, which is rewound first. With another count, copying
  // begins at the source's current position.
  if (ACount == 0) {
    ASource.SetPosition(0);
    ACount = ASource.Size();
  }
  std::int64_t left = ACount;
  char buffer[65536];
  while (left > 0) {
    auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof buffer));
    // If the source ends early this throws, and the chunks already copied stay in this stream.
    ASource.ReadBuffer(buffer, n);
    WriteBuffer(buffer, n);
    left -= static_cast<std::int64_t>(n);
  }
  return ACount;
}

std::uint8_t TStream::ReadByte() { return ReadRaw<std::uint8_t>(*this); }
// Reads any non-zero byte as true, although WriteBoolean writes just 0 or 1.
bool TStream::ReadBoolean() { return ReadRaw<std::uint8_t>(*this) != 0; }
std::int8_t TStream::ReadInt8() { return ReadRaw<std::int8_t>(*this); }
std::int16_t TStream::ReadInt16() { return ReadRaw<std::int16_t>(*this); }
std::uint16_t TStream::ReadUInt16() { return ReadRaw<std::uint16_t>(*this); }
std::int32_t TStream::ReadInt32() { return ReadRaw<std::int32_t>(*this); }
std::uint32_t TStream::ReadUInt32() { return ReadRaw<std::uint32_t>(*this); }
std::int64_t TStream::ReadInt64() { return ReadRaw<std::int64_t>(*this); }
float TStream::ReadSingle() { return ReadRaw<float>(*this); }
double TStream::ReadDouble() { return ReadRaw<double>(*this); }

double TStream::ReadExtended() {
  std::uint8_t bytes[10];
  ReadBuffer(bytes, sizeof bytes);
  return ExtendedToDouble(bytes);
}

void TStream::WriteByte(std::uint8_t AValue) { WriteRaw(*this, AValue); }
void TStream::WriteBoolean(bool AValue) { WriteRaw<std::uint8_t>(*this, AValue ? 1 : 0); }
void TStream::WriteInt8(std::int8_t AValue) { WriteRaw(*this, AValue); }
void TStream::WriteInt16(std::int16_t AValue) { WriteRaw(*this, AValue); }
void TStream::WriteUInt16(std::uint16_t AValue) { WriteRaw(*this, AValue); }
void TStream::WriteInt32(std::int32_t AValue) { WriteRaw(*this, AValue); }
void TStream::WriteUInt32(std::uint32_t AValue) { WriteRaw(*this, AValue); }
void TStream::WriteInt64(std::int64_t AValue) { WriteRaw(*this, AValue); }
void TStream::WriteSingle(float AValue) { WriteRaw(*this, AValue); }
void TStream::WriteDouble(double AValue) { WriteRaw(*this, AValue); }

void TStream::WriteExtended(double AValue) {
  std::uint8_t bytes[10];
  DoubleToExtended(AValue, bytes);
  WriteBuffer(bytes, sizeof bytes);
}

std::string TStream::ReadChars(std::size_t ACount) {
  // Checked before allocating so that a forged length cannot ask for gigabytes.
  if (static_cast<std::uint64_t>(Remaining()) < ACount) throw EReadError("Stream read error");
  std::string text(ACount, '\0');
  ReadBuffer(text.data(), ACount);
  return text;
}

std::u16string TStream::ReadWideChars(std::size_t ACount) {
  // Dividing the remaining bytes avoids computing ACount * 2 before the check, where a huge count
  // could wrap around and pass. The count is in UTF-16 units, so 5 remaining bytes allow 2.
  if (static_cast<std::uint64_t>(Remaining()) / 2 < ACount) throw EReadError("Stream read error");
  std::u16string text(ACount, u'\0');
  ReadBuffer(text.data(), ACount * 2);
  return text;
}

void TStream::WriteChars(std::string_view AText) { WriteBuffer(AText.data(), AText.size()); }

void TStream::WriteWideChars(std::u16string_view AText) {
  WriteBuffer(AText.data(), AText.size() * sizeof(char16_t));
}

// ---- memory stream --------------------------------------------------------------------------

TMemoryStream::TMemoryStream(const void* AData, std::size_t ACount)
    : FData(static_cast<const std::uint8_t*>(AData), static_cast<const std::uint8_t*>(AData) + ACount) {}

std::size_t TMemoryStream::Read(void* ABuffer, std::size_t ACount) {
  std::int64_t available = Size() - FPosition;
  // Also covers a position past the end, where the negative difference would turn into a huge
  // unsigned count.
  if (available <= 0) return 0;
  std::size_t n = std::min<std::size_t>(ACount, static_cast<std::size_t>(available));
  std::memcpy(ABuffer, FData.data() + FPosition, n);
  FPosition += static_cast<std::int64_t>(n);
  return n;
}

std::size_t TMemoryStream::Write(const void* ABuffer, std::size_t ACount) {
  // Without this exit an empty write at a position past the end would enlarge the stream.
  if (ACount == 0) return 0;
  std::size_t end = static_cast<std::size_t>(FPosition) + ACount;
  // Writing past the end fills the gap with zeros: with 4 bytes held and the position at 10,
  // writing 2 bytes gives size 12 and zeros in 4..9. A write inside the data overwrites it and
  // keeps the tail.
  if (end > FData.size()) FData.resize(end);
  std::memcpy(FData.data() + FPosition, ABuffer, ACount);
  FPosition = static_cast<std::int64_t>(end);
  return ACount;
}

std::int64_t TMemoryStream::Seek(std::int64_t AOffset, TSeekOrigin AOrigin) {
  std::int64_t base = AOrigin == TSeekOrigin::soBeginning ? 0
                      : AOrigin == TSeekOrigin::soCurrent ? FPosition
                                                          : Size();
  std::int64_t target = base + AOffset;
  // Only a negative target is refused. A target past the end is allowed and does not change the
  // size until something is written there.
  if (target < 0) throw EStreamError("Invalid stream position");
  FPosition = target;
  return FPosition;
}

void TMemoryStream::SetSize(std::int64_t ASize) {
  if (ASize < 0) throw EStreamError("Invalid stream size");
  // Growing appends zero bytes and leaves the position alone; shrinking pulls a position beyond
  // the new end back to it.
  FData.resize(static_cast<std::size_t>(ASize));
  if (FPosition > ASize) FPosition = ASize;
}

// ---- file stream ----------------------------------------------------------------------------

TFileStream::TFileStream(const std::string& AFileName, TFileMode AMode) : FFileName(AFileName) {
  // The two open modes need an existing file. Creating also empties a file that already exists.
  const char* mode = AMode == TFileMode::fmOpenRead ? "rb" : AMode == TFileMode::fmOpenReadWrite ? "r+b" : "w+b";
  FFile = std::fopen(AFileName.c_str(), mode);
  if (!FFile) {
    if (AMode == TFileMode::fmCreate) throw EFOpenError("Cannot create file \"" + AFileName + "\"");
    throw EFOpenError("Cannot open file \"" + AFileName + "\"");
  }
}

TFileStream::~TFileStream() {
  if (FFile) std::fclose(FFile);
}

std::size_t TFileStream::Read(void* ABuffer, std::size_t ACount) {
  std::size_t n = std::fread(ABuffer, 1, ACount, FFile);
  // FPosition mirrors the C file's offset. It has to advance by the count really transferred,
  // since Seek and Remaining calculate from it.
  FPosition += static_cast<std::int64_t>(n);
  return n;
}

std::size_t TFileStream::Write(const void* ABuffer, std::size_t ACount) {
  std::size_t n = std::fwrite(ABuffer, 1, ACount, FFile);
  FPosition += static_cast<std::int64_t>(n);
  return n;
}

std::int64_t TFileStream::Seek(std::int64_t AOffset, TSeekOrigin AOrigin) {
  std::int64_t base = AOrigin == TSeekOrigin::soBeginning ? 0
                      : AOrigin == TSeekOrigin::soCurrent ? FPosition
                                                          : Size();
  std::int64_t target = base + AOffset;
  // FPosition is updated after the seek has succeeded, so a failed call leaves it as it was.
  if (target < 0 || fseeko(FFile, target, SEEK_SET) != 0) throw EStreamError("Invalid stream position");
  FPosition = target;
  return FPosition;
}

std::int64_t TFileStream::Size() const {
  // The size is found by seeking to the end and back, so a const call still moves the file offset
  // for a moment. Remaining() and seeks from the end pay for this each time.
  std::fflush(FFile);
  off_t current = ftello(FFile);
  fseeko(FFile, 0, SEEK_END);
  off_t size = ftello(FFile);
  fseeko(FFile, current, SEEK_SET);
  return size;
}

void TFileStream::SetSize(std::int64_t ASize) {
  // ftruncate works on the descriptor beneath the C buffer. Pending bytes must go out first, or a
  // later flush could write them past the new end.
  std::fflush(FFile);
  if (ASize < 0 || ftruncate(fileno(FFile), ASize) != 0) throw EStreamError("Invalid stream size");
  if (FPosition > ASize) Seek(ASize, TSeekOrigin::soBeginning);
}

// ---- extended floats ------------------------------------------------------------------------
// Layout: 64-bit significand with an explicit integer bit (bytes 0..7), then 15-bit exponent
// (bias 16383) and the sign in bytes 8..9.

void DoubleToExtended(double AValue, std::uint8_t AOut[10]) {
  // A double holds the sign in bit 63, 11 exponent bits with bias 1023, and 52 fraction bits whose
  // leading 1 is implied.
  std::uint64_t bits = std::bit_cast<std::uint64_t>(AValue);
  bool negative = (bits >> 63) != 0;
  int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFULL;
  std::uint64_t mantissa = 0;
  int extExponent = 0;
  if (exponent == 0x7FF) {  // infinity or NaN
    extExponent = 0x7FFF;
    // The shift by 11 puts the fraction right below the explicit integer bit. Infinity keeps a
    // zero fraction and NaN a non-zero one, which is how the reader tells them apart.
    mantissa = 0x8000000000000000ULL | (fraction << 11);
  } else if (exponent == 0) {
    if (fraction != 0) {                            // subnormal double: normal in extended
      // For the smallest subnormal, 2^-1074, the fraction is 1 with 63 leading zeros, so shift is
      // 52. The mantissa becomes 2^63 and the exponent 1 - 1023 - 52 + 16383 = 15309, which is
      // -1074 without the bias.
      int shift = std::countl_zero(fraction) - 11;  // bring the top bit to bit 52
      mantissa = (fraction << (shift + 11));
      extExponent = 1 - 1023 - shift + 16383;
    }
  } else {
    // Swaps one bias for the other: 1.0 has exponent 1023 and gets 16383, with just the integer
    // bit set in the mantissa.
    extExponent = exponent - 1023 + 16383;
    mantissa = 0x8000000000000000ULL | (fraction << 11);
  }
  std::memcpy(AOut, &mantissa, 8);
  // The sign is added for zero too, so -0.0 survives the round trip.
  std::uint16_t top = static_cast<std::uint16_t>(extExponent | (negative ? 0x8000 : 0));
  std::memcpy(AOut + 8, &top, 2);
}

double ExtendedToDouble(const std::uint8_t AIn[10]) {
  std::uint64_t mantissa;
  std::uint16_t top;
  std::memcpy(&mantissa, AIn, 8);
  std::memcpy(&top, AIn + 8, 2);
  bool negative = (top & 0x8000) != 0;
  int exponent = top & 0x7FFF;
  double sign = negative ? -1.0 : 1.0;
  if (exponent == 0x7FFF) {
    // The integer bit is masked out, so infinity is recognised whether or not that bit is set.
    if ((mantissa & 0x7FFFFFFFFFFFFFFFULL) == 0) return sign * std::numeric_limits<double>::infinity();
    return std::numeric_limits<double>::quiet_NaN();
  }
  // Zero must leave here: it has no top set bit for the rounding below to start from.
  if (mantissa == 0) return negative ? -0.0 : 0.0;
  // Unnormals (integer bit clear with a non-zero exponent) are invalid operands to the x87.
  if (exponent != 0 && (mantissa >> 63) == 0) return std::numeric_limits<double>::quiet_NaN();
  // value = mantissa * 2^(exponent - 16383 - 63); denormal extended uses exponent 1.
  int e = (exponent == 0 ? 1 : exponent) - 16383 - 63;
  // Round the 64-bit significand to 53 bits (nearest even) by hand so that ldexp is exact.
  int lead = 63 - std::countl_zero(mantissa);  // index of the top set bit
  // The number of low bits that do not fit into 53. A normal value has lead 63 and drops 11; when
  // drop is zero or less the mantissa already fits exactly.
  int drop = lead - 52;
  if (drop > 0) {
    std::uint64_t kept = mantissa >> drop;
    std::uint64_t rest = mantissa & ((std::uint64_t{1} << drop) - 1);
    std::uint64_t half = std::uint64_t{1} << (drop - 1);
    // Rounds up above the halfway point, and on an exact tie only when kept is odd. A carry up to
    // 2^53 is harmless because a double holds that value exactly.
    if (rest > half || (rest == half && (kept & 1))) ++kept;
    mantissa = kept;
    // Makes up for the right shift. For 1.0, e goes from -63 to -52 while the mantissa goes from
    // 2^63 to 2^52, so the product stays 1.
    e += drop;
  }
  // ldexp rounds once more for results in the double subnormal range (a rare double rounding).
  return sign * std::ldexp(static_cast<double>(mantissa), e);
}
