// The controller's data stream against hand-written bytes, and its errors on foreign or corrupt
// input.
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "DataControllerFixture.h"
#include "data/mzDataControllerSearch.h"
#include "platform/base/Stream.h"

namespace {

// Little-endian byte builder, independent of the stream code under test.
struct TBytes {
  std::vector<std::uint8_t> Data;
  TBytes& Byte(std::uint8_t AValue) {
    Data.push_back(AValue);
    return *this;
  }
  // The cast to unsigned comes before the shift, so negative values split into bytes predictably:
  // 5 gives 05 00 00 00 and -1 gives four FF bytes.
  TBytes& Int(std::int32_t AValue) {
    for (int i = 0; i < 4; ++i)
      Data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(AValue) >> (8 * i)));
    return *this;
  }
  // The length goes first as a four-byte count and there is no terminator, so an empty text is
  // four zero bytes.
  TBytes& Text(const std::string& AText) {
    Int(static_cast<std::int32_t>(AText.size()));
    Data.insert(Data.end(), AText.begin(), AText.end());
    return *this;
  }
};

// Integer and String columns; record 0 = (5, "ab"), record 1 never written, record 2 = (Null, "").
TBytes ExpectedStream() {
  TBytes b;
  // The header is the signature, the item count, one type name per item and the record count.
  b.Text("DataController1").Int(2).Text("TmzIntegerValueType").Text("TmzStringValueType").Int(3);
  // The first 0 marks a record that has values; each value then has its own null flag, where 0
  // means the data follows.
  b.Byte(0).Byte(0).Int(5).Byte(0).Text("ab");
  // A single 1 stands for the whole unwritten record, with no flags per value after it.
  b.Byte(1);
  // The Null integer is its flag alone, while the empty string is flagged as present and has
  // length 0, which keeps the two apart.
  b.Byte(0).Byte(1).Byte(0).Text("");
  return b;
}

std::vector<std::uint8_t> Write(TmzCustomDataController& AController) {
  TMemoryStream stream;
  AController.WriteDataStream(stream);
  return stream.Bytes();
}

TEST(DataStreamTest, WritesTheHeaderTypesAndValuesByteForByte) {
  TDataControllerFixture F({IntegerType(), StringType()});
  // Creates the records without values. Record 1 is never set afterwards, and setting only item 1
  // of record 2 leaves its item 0 Null.
  F.Controller.SetRecordCount(3);
  F.Controller.SetValue(0, 0, 5);
  F.Controller.SetValue(0, 1, "ab");
  F.Controller.SetValue(2, 1, "");
  EXPECT_EQ(Write(F.Controller), ExpectedStream().Data);
}

TEST(DataStreamTest, ReadingReplacesTheRecordsAndRoundTrips) {
  TDataControllerFixture F({IntegerType(), StringType()});
  // Starts with more records than the stream holds and focuses the last one, so leftover records
  // or a stale focus would show.
  F.Fill({{1, "x"}, {2, "y"}, {3, "z"}, {4, "w"}});
  F.Controller.SetFocusedRowIndex(3);
  TMemoryStream stream(ExpectedStream().Data);
  F.Controller.ReadDataStream(stream);
  ASSERT_EQ(F.Controller.RecordCount(), 3);
  EXPECT_EQ(F.Controller.RowCount(), 3);
  EXPECT_EQ(F.Controller.GetValue(0, 0).AsInteger(), 5);
  EXPECT_EQ(F.Controller.GetValue(0, 1).AsString(), "ab");
  EXPECT_TRUE(F.Controller.GetValue(1, 0).IsNull());
  EXPECT_TRUE(F.Controller.GetValue(2, 0).IsNull());
  EXPECT_EQ(F.Controller.GetValue(2, 1).AsString(), "");
  EXPECT_EQ(F.Controller.FocusedRowIndex(), -1) << "the focused record 3 is gone";
  // Equal bytes also prove that record 1 came back as unwritten, not as a record filled with
  // Nulls.
  EXPECT_EQ(Write(F.Controller), ExpectedStream().Data);
}

TEST(DataStreamTest, ColumnsFollowTheFieldOrder) {
  TDataControllerFixture F({StringType(), IntegerType()});
  F.Fill({{"ab", 5}});
  TBytes b;
  b.Text("DataController1").Int(2).Text("TmzStringValueType").Text("TmzIntegerValueType").Int(1);
  b.Byte(0).Byte(0).Text("ab").Byte(0).Int(5);
  EXPECT_EQ(Write(F.Controller), b.Data);
}

struct TCorruptCase {
  const char* Name;
  std::function<TBytes()> Bytes;
  const char* Message;
};

class CorruptDataStreamTest : public ::testing::TestWithParam<TCorruptCase> {};

// Catches by hand because the message is compared too. Both original records must survive in each
// case, so a rejected header may not cost the user existing data.
TEST_P(CorruptDataStreamTest, RaisesAndLeavesTheRecordsWhenTheHeaderIsWrong) {
  TDataControllerFixture F({IntegerType(), StringType()});
  F.Fill({{1, "x"}, {2, "y"}});
  TMemoryStream stream(GetParam().Bytes().Data);
  try {
    F.Controller.ReadDataStream(stream);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), GetParam().Message);
  }
  EXPECT_EQ(F.Controller.RecordCount(), 2);
  EXPECT_EQ(F.Controller.GetValue(1, 1).AsString(), "y");
}

// The count is taken from the list, so a case with a wrong item count just passes fewer names. The
// caller appends the record count.
TBytes Header(const std::string& ASignature, std::vector<std::string> ATypes) {
  TBytes b;
  b.Text(ASignature).Int(static_cast<std::int32_t>(ATypes.size()));
  for (const std::string& type : ATypes) b.Text(type);
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CorruptDataStreamTest,
    ::testing::Values(
        TCorruptCase{"Signature",
                     [] {
                       return Header("DataController2", {"TmzIntegerValueType", "TmzStringValueType"}).Int(0);
                     },
                     "Invalid stream format"},
        TCorruptCase{"TypeCount", [] { return Header("DataController1", {"TmzIntegerValueType"}).Int(0); },
                     "Invalid stream format"},
        TCorruptCase{"SecondType",
                     [] {
                       return Header("DataController1", {"TmzIntegerValueType", "TmzFloatValueType"}).Int(0);
                     },
                     "Invalid stream format"},
        TCorruptCase{"NegativeRecordCount",
                     [] {
                       return Header("DataController1", {"TmzIntegerValueType", "TmzStringValueType"}).Int(-1);
                     },
                     "Invalid stream format"},
        TCorruptCase{"ForgedRecordCount",
                     [] {
                       // Two billion records are announced but one byte follows. A record takes at
                       // least one byte, so the count is impossible and is reported as a format
                       // error, not a read error.
                       return Header("DataController1", {"TmzIntegerValueType", "TmzStringValueType"})
                           .Int(0x7FFFFFFF)
                           .Byte(1);
                     },
                     "Invalid stream format"},
        TCorruptCase{"TruncatedHeader",
                     [] {
                       TBytes b;
                       // The length promises the 15 bytes of the signature but only one is there,
                       // so reading stops before any comparison can fail.
                       b.Int(15).Data.push_back('D');
                       return b;
                     },
                     "Stream read error"}),
    [](const ::testing::TestParamInfo<TCorruptCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(DataStreamTest, TruncatedRecordsRaiseTheReadErrorWithoutCrashing) {
  std::vector<std::uint8_t> bytes = ExpectedStream().Data;
  // Removes 1 to 13 of the 21 record bytes: first record 2 (7 bytes), then record 1 (1 byte), then
  // record 0 back into the length of "ab". The header stays whole, so each failure happens among
  // the records.
  for (size_t cut = bytes.size() - 1; cut > bytes.size() - 14; --cut) {
    TDataControllerFixture F({IntegerType(), StringType()});
    TMemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    try {
      F.Controller.ReadDataStream(stream);
      ADD_FAILURE() << "no exception at " << cut;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), "Stream read error");
    }
    // The exception must not leave the controller locked, whatever the cut.
    EXPECT_EQ(F.Controller.LockCount(), 0);
    EXPECT_LE(F.Controller.RowCount(), 3);
  }
}

TEST(DataStreamTest, ProviderModeRefusesToRead) {
  TDataControllerFixture F({IntegerType()});
  TmzCustomDataSource source;
  F.Controller.Provider().SetCustomDataSource(&source);
  // This header has two items and the controller one, so getting the provider error shows that the
  // mode is tested before the header.
  TMemoryStream stream(ExpectedStream().Data);
  try {
    F.Controller.ReadDataStream(stream);
    FAIL() << "no exception";
  } catch (const EmzInvalidDataControllerOperation& e) {
    EXPECT_EQ(e.Message(), "This operation is not supported in provider mode");
  }
  // The source is declared after the fixture and dies first, so it is detached before the
  // controller could be left with a dangling pointer.
  F.Controller.Provider().SetCustomDataSource(nullptr);
}

}  // namespace
