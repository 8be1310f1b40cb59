#pragma once
// Binary forms of the data layer, little-endian, no padding (byte tables in docs/values.md):
// stream strings, the tagged variant form (one tag byte, then a payload), and the pieces of a data
// controller's data stream, which the controller sequences:
//   write: WriteDataStreamHeader(s, types); WriteStreamInt(s, count); storage.SaveRecordToStream(i, s)...
//   read:  if (!ReadDataStreamHeader(s, types)) raise "Invalid stream format";
//          int n = ReadDataStreamRecordCount(s); if (n < 0) raise "Invalid stream format"; ...
// Readers raise EReadError "Stream read error" on short input and unknown tags; lengths and counts
// are checked against the bytes left in the stream before anything is allocated.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/mzValueTypes.h"
#include "platform/base/Stream.h"
#include "platform/base/Variant.h"

// Tags of the tagged variant form.
enum TmzStreamVariantTag : std::uint8_t {
  svtNull = 0,
  svtArray = 1,
  svtInt8 = 2,
  svtInt16 = 3,
  svtInt32 = 4,
  svtExtended = 5,
  svtShortString = 6,
  svtFalse = 8,
  svtTrue = 9,
  svtLongString = 12,
  svtEmpty = 13,
  svtSingle = 15,
  svtCurrency = 16,
  svtDate = 17,
  svtWideString = 18,
  svtInt64 = 19,
};

// Nesting limit of arrays read from a stream (deeper input raises EReadError).
inline constexpr int mzMaxStreamVariantDepth = 64;

// 32-bit length in bytes, then the bytes.
void WriteStreamString(TStream& AStream, std::string_view AText);
std::string ReadStreamString(TStream& AStream);
// 32-bit length in UTF-16 units, then 2 bytes per unit.
void WriteStreamWideString(TStream& AStream, std::u16string_view AText);
std::u16string ReadStreamWideString(TStream& AStream);
void WriteStreamInt(TStream& AStream, std::int32_t AValue);
std::int32_t ReadStreamInt(TStream& AStream);

// Raises EWriteError "Stream write error" for arrays of more than one dimension and for values
// whose string form fails.
void WriteStreamVariant(TStream& AStream, const TVariant& AValue);
TVariant ReadStreamVariant(TStream& AStream);

// The data controller stream.
inline constexpr std::string_view mzDataStreamSignature = "DataController1";
// Signature, count of types, each type's class name.
void WriteDataStreamHeader(TStream& AStream, const std::vector<TmzValueTypeClass>& ATypes);
// Reads the header; false when the signature, the count or a class name differs from AExpected.
// Short input raises EReadError.
bool ReadDataStreamHeader(TStream& AStream, const std::vector<TmzValueTypeClass>& AExpected);
// The 32-bit record count; -1 when it is negative or larger than the bytes left (each record
// takes at least one byte).
int ReadDataStreamRecordCount(TStream& AStream);
