// The tagged variant form and the stream strings. Readers distrust every length and count: both
// are checked against what the stream still holds before anything is allocated.
#include "data/mzDataStreams.h"

#include <cmath>
#include <limits>

#include "platform/base/Exception.h"

namespace {

// Being [[noreturn]] lets ReadVariant end its default branches here without returning a value or
// assigning the element count.
[[noreturn]] void ReadError() { throw EReadError("Stream read error"); }
[[noreturn]] void WriteError() { throw EWriteError("Stream write error"); }

// The tag follows the value's size, not its original type: 127 takes svtInt8, 128 takes svtInt16
// and 40000 takes svtInt32. Array counts go through here too, so ReadVariant must accept all four
// tags in front of a count.
void WriteTaggedInteger(TStream& AStream, std::int64_t AValue) {
  if (AValue >= -128 && AValue <= 127) {
    AStream.WriteByte(svtInt8);
    AStream.WriteInt8(static_cast<std::int8_t>(AValue));
  } else if (AValue >= -32768 && AValue <= 32767) {
    AStream.WriteByte(svtInt16);
    AStream.WriteInt16(static_cast<std::int16_t>(AValue));
  } else if (AValue >= std::numeric_limits<std::int32_t>::min() &&
             AValue <= std::numeric_limits<std::int32_t>::max()) {
    AStream.WriteByte(svtInt32);
    AStream.WriteInt32(static_cast<std::int32_t>(AValue));
  } else {
    AStream.WriteByte(svtInt64);
    AStream.WriteInt64(AValue);
  }
}

// The short form stores its length in one byte, so 255 bytes is its limit and a text of 256 bytes
// switches to the four-byte length. Lengths count bytes, not characters.
void WriteTaggedString(TStream& AStream, std::string_view AText) {
  if (AText.size() <= 255) {
    AStream.WriteByte(svtShortString);
    AStream.WriteByte(static_cast<std::uint8_t>(AText.size()));
  } else {
    // Checked before the tag goes out, so an oversized text leaves no partial string behind.
    if (AText.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) WriteError();
    AStream.WriteByte(svtLongString);
    AStream.WriteInt32(static_cast<std::int32_t>(AText.size()));
  }
  AStream.WriteChars(AText);
}

// ADepth is the number of arrays enclosing this value. Scalars ignore it; only a further array is
// refused once the limit is reached, which bounds the recursion on nested input.
TVariant ReadVariant(TStream& AStream, int ADepth) {
  std::uint8_t tag = AStream.ReadByte();
  switch (tag) {
    case svtNull:
      return TVariant::Null();
    case svtArray: {
      if (ADepth >= mzMaxStreamVariantDepth) ReadError();
      std::int64_t count;
      // The count is itself a tagged integer as WriteTaggedInteger leaves it: 3 elements arrive as
      // svtInt8 and 3, 200 elements as svtInt16 and 200.
      switch (AStream.ReadByte()) {
        case svtInt8:
          count = AStream.ReadInt8();
          break;
        case svtInt16:
          count = AStream.ReadInt16();
          break;
        case svtInt32:
          count = AStream.ReadInt32();
          break;
        case svtInt64:
          count = AStream.ReadInt64();
          break;
        default:
          ReadError();
      }
      // Every element takes at least its tag byte.
      if (count < 0 || count > AStream.Remaining() || count > std::numeric_limits<std::int32_t>::max())
        ReadError();
      std::vector<TVariant> elements;
      elements.reserve(static_cast<std::size_t>(count));
      // Each element carries its own tag, so one array may mix kinds. An error in any element
      // discards the whole array.
      for (std::int64_t i = 0; i < count; ++i) elements.push_back(ReadVariant(AStream, ADepth + 1));
      return TVariant::VarArrayOf(std::move(elements));
    }
    case svtInt8:
      return TVariant(AStream.ReadInt8());
    case svtInt16:
      return TVariant(AStream.ReadInt16());
    case svtInt32:
      return TVariant(static_cast<int>(AStream.ReadInt32()));
    case svtExtended:
      return TVariant(AStream.ReadExtended());
    case svtShortString: {
      std::uint8_t length = AStream.ReadByte();
      return TVariant(AStream.ReadChars(length));
    }
    case svtFalse:
      return TVariant(false);
    case svtTrue:
      return TVariant(true);
    case svtLongString: {
      std::int32_t length = AStream.ReadInt32();
      if (length < 0) ReadError();
      return TVariant(AStream.ReadChars(static_cast<std::size_t>(length)));
    }
    case svtEmpty:
      return TVariant();
    case svtSingle:
      return TVariant(AStream.ReadSingle());
    case svtCurrency:
      // The integer is the raw count of ten-thousandths, so 1.5 travels as 15000 and no rounding
      // occurs.
      return TVariant(TCurrency{AStream.ReadInt64()});
    case svtDate:
      return TVariant::FromDate(AStream.ReadDouble());
    case svtWideString:
      return TVariant(ReadStreamWideString(AStream));
    case svtInt64:
      return TVariant(static_cast<long long>(AStream.ReadInt64()));
    // An unknown tag gives no payload size, so there is no way to skip it and find the next value.
    default:
      ReadError();
  }
}

}  // namespace

// The untagged form has a four-byte length at every size, unlike WriteTaggedString; "abc" gets the
// length 3 and then its bytes.
void WriteStreamString(TStream& AStream, std::string_view AText) {
  if (AText.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) WriteError();
  AStream.WriteInt32(static_cast<std::int32_t>(AText.size()));
  AStream.WriteChars(AText);
}

std::string ReadStreamString(TStream& AStream) {
  std::int32_t length = AStream.ReadInt32();
  // Must precede the cast: -1 as size_t would become the largest possible length.
  if (length < 0) ReadError();
  return AStream.ReadChars(static_cast<std::size_t>(length));
}

// The length counts UTF-16 units, not bytes or characters, so a surrogate pair adds 2.
// ReadStreamWideString passes the same unit count on.
void WriteStreamWideString(TStream& AStream, std::u16string_view AText) {
  if (AText.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) WriteError();
  AStream.WriteInt32(static_cast<std::int32_t>(AText.size()));
  AStream.WriteWideChars(AText);
}

std::u16string ReadStreamWideString(TStream& AStream) {
  std::int32_t length = AStream.ReadInt32();
  if (length < 0) ReadError();
  return AStream.ReadWideChars(static_cast<std::size_t>(length));
}

void WriteStreamInt(TStream& AStream, std::int32_t AValue) { AStream.WriteInt32(AValue); }
std::int32_t ReadStreamInt(TStream& AStream) { return AStream.ReadInt32(); }

void WriteStreamVariant(TStream& AStream, const TVariant& AValue) {
  if (AValue.IsArray()) {
    // The format has room for a single count, so arrays with more dimensions are refused before
    // their tag is written.
    if (AValue.ArrayDimCount() != 1) WriteError();
    const auto& elements = AValue.Elements();
    AStream.WriteByte(svtArray);
    WriteTaggedInteger(AStream, static_cast<std::int64_t>(elements.size()));
    // If an element cannot be written, the array tag, the count and the earlier elements are
    // already in the stream.
    for (const TVariant& element : elements) WriteStreamVariant(AStream, element);
    return;
  }
  switch (AValue.VarType()) {
    case varEmpty:
      AStream.WriteByte(svtEmpty);
      return;
    case varNull:
      AStream.WriteByte(svtNull);
      return;
    // These kinds share one path, so the exact integer type is lost: a varInt64 holding 5 reads
    // back from svtInt8, while a varLongWord of 4000000000 exceeds the 32-bit signed range and
    // takes svtInt64.
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
      WriteTaggedInteger(AStream, AValue.RawInt());
      return;
    case varSingle:
      AStream.WriteByte(svtSingle);
      AStream.WriteSingle(AValue.RawSingle());
      return;
    case varDouble:
      AStream.WriteByte(svtExtended);
      AStream.WriteExtended(AValue.RawDouble());
      return;
    case varCurrency:
      AStream.WriteByte(svtCurrency);
      AStream.WriteInt64(AValue.RawInt());
      return;
    case varDate:
      AStream.WriteByte(svtDate);
      AStream.WriteDouble(AValue.RawDouble());
      return;
    case varOleStr:
      AStream.WriteByte(svtWideString);
      WriteStreamWideString(AStream, AValue.RawWideString());
      return;
    case varBoolean:
      // The tag alone carries the value; no payload follows.
      AStream.WriteByte(AValue.RawInt() ? svtTrue : svtFalse);
      return;
    case varString:
      WriteTaggedString(AStream, AValue.RawString());
      return;
    // Timestamps are stored as dates and read back as such. Converting before the tag is written
    // keeps a failed conversion from leaving a tag without its payload, and callers see
    // EWriteError instead of the variant error.
    case varSQLTimeStamp: {
      double date;
      try {
        date = AValue.AsDate();
      } catch (const EVariantError&) {
        WriteError();
      }
      AStream.WriteByte(svtDate);
      AStream.WriteDouble(date);
      return;
    }
    // Kinds without a tag of their own are stored as text, so they read back as strings.
    default: {
      std::string text;
      try {
        text = AValue.AsString();
      } catch (const EVariantError&) {
        WriteError();
      }
      WriteTaggedString(AStream, text);
      return;
    }
  }
}

TVariant ReadStreamVariant(TStream& AStream) { return ReadVariant(AStream, 0); }

// ReadDataStreamHeader consumes these parts in the same order: signature, type count, then one
// class name per type.
void WriteDataStreamHeader(TStream& AStream, const std::vector<TmzValueTypeClass>& ATypes) {
  WriteStreamString(AStream, mzDataStreamSignature);
  WriteStreamInt(AStream, static_cast<std::int32_t>(ATypes.size()));
  for (TmzValueTypeClass type : ATypes) WriteStreamString(AStream, type->ClassName());
}

// A mismatch returns false at the first difference, leaving the stream just past the part that
// differed, while a corrupt string length raises EReadError. Types are compared by position, so
// the same types in another order do not match.
bool ReadDataStreamHeader(TStream& AStream, const std::vector<TmzValueTypeClass>& AExpected) {
  if (ReadStreamString(AStream) != mzDataStreamSignature) return false;
  std::int32_t count = ReadStreamInt(AStream);
  if (count < 0 || static_cast<std::size_t>(count) != AExpected.size()) return false;
  for (TmzValueTypeClass type : AExpected)
    if (ReadStreamString(AStream) != type->ClassName()) return false;
  return true;
}

int ReadDataStreamRecordCount(TStream& AStream) {
  std::int32_t count = ReadStreamInt(AStream);
  // A count larger than the number of bytes left is rejected: 10 records with 6 bytes remaining
  // gives -1. Zero is valid even at the end of the stream.
  if (count < 0 || count > AStream.Remaining()) return -1;
  return count;
}
