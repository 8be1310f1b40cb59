// Reads a tagged variant and a record stream from arbitrary bytes. Corrupt input must end in one of
// our exceptions; anything else (a crash, a sanitizer report, another exception) is a finding.
// A variant that was read must also write and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/mzDataStorage.h"
#include "data/mzDataStreams.h"
#include "data/mzValueTypes.h"
#include "platform/base/Exception.h"
#include "platform/base/Stream.h"

namespace {

void CheckVariant(const std::uint8_t* AData, std::size_t ASize) {
  TMemoryStream in(AData, ASize);
  TVariant value;
  try {
    value = ReadStreamVariant(in);
  } catch (const Exception&) {
    return;
  }
  TMemoryStream once;
  WriteStreamVariant(once, value);
  once.SetPosition(0);
  TVariant again = ReadStreamVariant(once);
  TMemoryStream twice;
  WriteStreamVariant(twice, again);
  if (once.Bytes() != twice.Bytes()) std::abort();
}

void CheckRecordStream(const std::uint8_t* AData, std::size_t ASize) {
  TmzDataStorage storage;
  TmzValueDefs& defs = storage.ValueDefs();
  for (TmzValueTypeClass type : {static_cast<TmzValueTypeClass>(TmzIntegerValueType::Instance()),
                                 static_cast<TmzValueTypeClass>(TmzStringValueType::Instance()),
                                 static_cast<TmzValueTypeClass>(TmzFloatValueType::Instance()),
                                 static_cast<TmzValueTypeClass>(TmzVariantValueType::Instance()),
                                 static_cast<TmzValueTypeClass>(TmzWideStringValueType::Instance()),
                                 static_cast<TmzValueTypeClass>(TmzFMTBcdValueType::Instance()),
                                 static_cast<TmzValueTypeClass>(TmzSQLTimeStampValueType::Instance())})
    defs.AddDef(type, true, nullptr, type == TmzStringValueType::Instance());
  storage.SetRecordIDsEnabled(true);
  TMemoryStream in(AData, ASize);
  try {
    // A small data stream: header, count, records.
    std::vector<TmzValueTypeClass> types;
    for (int i = 0; i < defs.DefCount(); ++i) types.push_back(defs.DefAt(i)->TypeClass());
    if (ASize > 0 && AData[0] == 0x0F) {
      if (!ReadDataStreamHeader(in, types)) return;
      int count = ReadDataStreamRecordCount(in);
      if (count < 0) return;
      storage.SetRecordCount(count);
      for (int i = 0; i < count; ++i) storage.LoadRecordFromStream(i, in);
    } else {
      storage.AddRecord();
      while (in.Remaining() > 0) storage.LoadRecordFromStream(0, in);
    }
  } catch (const Exception&) {}
  // Whatever was loaded must be readable and writable again.
  TMemoryStream out;
  for (int i = 0; i < storage.RecordCount(); ++i) {
    for (int d = 0; d < defs.DefCount(); ++d) {
      (void)storage.RecordValue(i, defs.DefAt(d));
      (void)storage.RecordText(i, defs.DefAt(d));
    }
    try {
      storage.SaveRecordToStream(i, out);
    } catch (const EWriteError&) {
      // A loaded time stamp can be invalid (month 13 read as a date is impossible, but a
      // variant column may hold any value); writing it reports a write error.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  CheckVariant(AData, ASize);
  CheckRecordStream(AData, ASize);
  return 0;
}
