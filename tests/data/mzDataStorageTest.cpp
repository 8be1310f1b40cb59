/*
 * Drives a record storage through its public calls: a test adds columns as value definitions,
 * appends records, stores variants and reads them back by record index and definition. Main
 * records count up from 0 and internal ones down from -1 in the same storage. The base fixture
 * supplies an empty storage under fixed format settings, and the derived one adds three columns
 * and record IDs for tests that save records to a memory stream and compare or reload the bytes.
 * Columns come before the values put into them.
 */
#include "data/mzDataStorage.h"

#include <gtest/gtest.h>

#include "tests/data/VariantPrinter.h"

#include <algorithm>
#include <numeric>

#include "platform/base/FormatSettings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class mzDataStorageTest : public ::testing::Test {
protected:
  // Declared before FStorage, so it is built first and destroyed last, and the invariant settings
  // cover the storage's whole life. Texts such as "True" then do not depend on the machine's
  // locale.
  TFormatSettingsGuard FPin{TFormatSettings::Invariant()};
  TmzDataStorage FStorage;

  // Passes true for the stored flag, so the column stays even when SetOmitUnstoredValues is on.
  // AHoldsText gives the column a slot for a display text beside its value.
  TmzValueDef* Add(TmzValueTypeClass AType, bool AHoldsText = false) {
    return FStorage.ValueDefs().AddDef(AType, true, nullptr, AHoldsText);
  }
  // Returns record indexes in value order, not ranks: the numbers 2147483647, 1, Null and the
  // smallest int give {2, 3, 1, 0}. Internal records are left out.
  std::vector<int> SortedBy(TmzValueDef* ADef) {
    std::vector<int> order(static_cast<std::size_t>(FStorage.RecordCount()));
    std::iota(order.begin(), order.end(), 0);
    // The sort needs a strict order, hence < 0 and not <= 0. Being stable, it leaves records with
    // equal values in index order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return FStorage.CompareRecordValues(a, b, ADef) < 0; });
    return order;
  }
};

TEST_F(mzDataStorageTest, NeverWrittenRecordsAreNullWithoutBuffer) {
  TmzValueDef* id = Add(TmzIntegerValueType::Instance());
  int r = FStorage.AddRecord();
  EXPECT_FALSE(FStorage.HasBuffer(r));
  EXPECT_TRUE(FStorage.RecordValue(r, id).IsNull());
  EXPECT_EQ(FStorage.RecordText(r, id), "");
  FStorage.StoreValue(r, id, "42");
  EXPECT_TRUE(FStorage.HasBuffer(r));
  EXPECT_EQ(FStorage.RecordValue(r, id), TVariant(42));
  EXPECT_EQ(FStorage.RecordText(r, id), "42");
  FStorage.StoreValue(r, id, TVariant::Null());
  EXPECT_TRUE(FStorage.RecordValue(r, id).IsNull());
  // Storing Null clears the value but keeps the buffer, so HasBuffer being true does not mean that
  // the record holds a value.
  EXPECT_TRUE(FStorage.HasBuffer(r));
  try {
    FStorage.RecordValue(1, id);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (1)");
  }
  EXPECT_THROW(FStorage.RecordValue(-1, id), EListError);
  EXPECT_THROW(FStorage.InsertRecordAt(2), EListError);
}

TEST_F(mzDataStorageTest, FailedConversionKeepsThePreviousValue) {
  TmzValueDef* id = Add(TmzIntegerValueType::Instance());
  FStorage.AddRecord();
  FStorage.AddRecord();
  FStorage.StoreValue(0, id, 5);
  // Conversion has to succeed before the stored value is touched: record 0 keeps its 5, and record
  // 1, which had no value, must stay Null rather than read as 0.
  EXPECT_THROW(FStorage.StoreValue(0, id, "abc"), EVariantError);
  EXPECT_EQ(FStorage.RecordValue(0, id), TVariant(5));
  EXPECT_THROW(FStorage.StoreValue(1, id, "abc"), EVariantError);
  EXPECT_TRUE(FStorage.RecordValue(1, id).IsNull());
}

TEST_F(mzDataStorageTest, RecordCountClampsAndAppendsEmptyRecords) {
  TmzValueDef* id = Add(TmzIntegerValueType::Instance());
  FStorage.SetRecordCount(-5);
  EXPECT_EQ(FStorage.RecordCount(), 0);
  FStorage.SetRecordCount(3);
  EXPECT_EQ(FStorage.RecordCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(FStorage.HasBuffer(i));
  FStorage.StoreValue(0, id, 10);
  FStorage.StoreValue(2, id, 12);
  // Shrinking drops records 1 and 2 together with the stored 12. Growing back to 3 must give new
  // empty records, so the old 12 may not show up again at index 2.
  FStorage.SetRecordCount(1);
  FStorage.SetRecordCount(3);
  EXPECT_EQ(FStorage.RecordValue(0, id), TVariant(10));
  EXPECT_TRUE(FStorage.RecordValue(2, id).IsNull());
  EXPECT_FALSE(FStorage.HasBuffer(2));
}

TEST_F(mzDataStorageTest, RecordIDsAreAssignedAndReset) {
  Add(TmzStringValueType::Instance());
  FStorage.SetRecordIDsEnabled(true);
  FStorage.AddRecord();
  FStorage.AddRecord();
  // IDs follow the order of creation, not the position: the record inserted at the front is the
  // third one made, so the indexes 0, 1, 2 read 3, 1, 2.
  FStorage.InsertRecordAt(0);
  EXPECT_EQ(FStorage.RecordID(0), 3);
  EXPECT_EQ(FStorage.RecordID(1), 1);
  EXPECT_EQ(FStorage.RecordID(2), 2);
  EXPECT_TRUE(FStorage.HasBuffer(1));  // the ID gave it a buffer
  FStorage.SetRecordCount(5);
  EXPECT_EQ(FStorage.RecordID(4), 5);
  // Setting an ID by hand leaves the counter alone. Five IDs have been handed out, so the five
  // fresh ones after DropRecords run from 6 to 10 and not from 78.
  FStorage.AssignRecordID(0, 77);
  EXPECT_EQ(FStorage.RecordID(0), 77);
  // Dropping buffers but keeping the slots gives every record a fresh ID.
  FStorage.DropRecords(false);
  EXPECT_EQ(FStorage.RecordID(0), 6);
  EXPECT_EQ(FStorage.RecordID(4), 10);
  while (FStorage.RecordCount() > 0) FStorage.RemoveRecord(0);
  // Removing the last record starts the counter again, so the next record gets ID 1 and not 11.
  EXPECT_EQ(FStorage.NextRecordID(), 1);
  FStorage.AddRecord();
  EXPECT_EQ(FStorage.RecordID(0), 1);
  // Without IDs, records appended by RecordCount stay without a buffer.
  FStorage.SetRecordIDsEnabled(false);
  FStorage.SetRecordCount(3);
  EXPECT_FALSE(FStorage.HasBuffer(2));
  EXPECT_EQ(FStorage.RecordID(2), 0);
}

TEST_F(mzDataStorageTest, InternalRecordsUseShadowsAndReuseFreeSlots) {
  TmzValueDef* name = Add(TmzStringValueType::Instance());
  FStorage.AddRecord();
  FStorage.StoreValue(0, name, "main");
  EXPECT_EQ(FStorage.NewInternalRecord(), -1);
  EXPECT_EQ(FStorage.NewInternalRecord(), -2);
  FStorage.StoreValue(-2, name, "scratch");  // the main definition maps to its shadow
  EXPECT_EQ(FStorage.RecordValue(-2, name), TVariant("scratch"));
  TmzValueDef* shadow = FStorage.InternalValueDefs().FindShadow(name);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(FStorage.RecordValue(-2, shadow), TVariant("scratch"));
  EXPECT_EQ(FStorage.RecordValue(0, name), TVariant("main"));
  // A shadow cannot be mapped onto a main record: reads Null, stores nothing.
  EXPECT_TRUE(FStorage.RecordValue(0, shadow).IsNull());
  FStorage.StoreValue(0, shadow, "ignored");
  EXPECT_EQ(FStorage.RecordValue(0, name), TVariant("main"));

  // Removing an internal record frees its slot without moving the others, so the count stays 2 and
  // -2 still means the same record. The next request takes the free -1, and the one after that
  // grows the range to -3.
  FStorage.RemoveRecord(-1);
  EXPECT_EQ(FStorage.InternalRecordCount(), 2);
  EXPECT_EQ(FStorage.NewInternalRecord(), -1);
  EXPECT_EQ(FStorage.NewInternalRecord(), -3);

  int cleared = 0;
  FStorage.OnInternalRecordsCleared = [&](TmzDataStorage* AStorage) {
    EXPECT_EQ(AStorage, &FStorage);
    ++cleared;
  };
  // With true, the main records go but the three internal slots stay, so the callback must not
  // run. With false, the internal records go as well and the callback runs once.
  FStorage.ResetStorage(true);
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(FStorage.InternalRecordCount(), 3);
  EXPECT_EQ(FStorage.RecordCount(), 0);
  FStorage.ResetStorage(false);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(FStorage.InternalRecordCount(), 0);
  EXPECT_THROW(FStorage.RemoveRecord(-1), EListError);
}

TEST_F(mzDataStorageTest, ColumnsOrderNullFirstThenByType) {
  TmzValueDef* text = Add(TmzStringValueType::Instance());
  TmzValueDef* number = Add(TmzIntegerValueType::Instance());
  const TVariant texts[] = {"a", TVariant::Null(), "B", ""};
  // The smallest int is written as a subtraction because 2147483648 does not fit an int. Together
  // with the largest int it also catches a comparison done by subtracting, which would overflow.
  const TVariant numbers[] = {2147483647, 1, TVariant::Null(), -2147483647 - 1};
  for (int i = 0; i < 4; ++i) {
    FStorage.AddRecord();
    FStorage.StoreValue(i, text, texts[i]);
    FStorage.StoreValue(i, number, numbers[i]);
  }
  // Null, then the assigned empty string, then ordinal order ("B" before "a").
  EXPECT_EQ(SortedBy(text), (std::vector<int>{1, 3, 2, 0}));
  EXPECT_EQ(SortedBy(number), (std::vector<int>{2, 3, 1, 0}));
  // The typed view answers the same order and reads the values in place.
  TmzColumnView view = FStorage.ColumnView(number);
  ASSERT_TRUE(view.IsValid());
  EXPECT_EQ(view.Kind(), TmzStoredKind::skInt32);
  EXPECT_EQ(view.Int32Data()[3], -2147483647 - 1);
  EXPECT_TRUE(view.IsNull(2));
  // Bit i is set when record i has a value. Records 0, 1 and 3 do and record 2 is Null, which
  // gives 1 + 2 + 8 = 0b1011.
  EXPECT_EQ(view.ValueBits()[0], 0b1011u);
  EXPECT_EQ(view.NullCount(), 1);
  TmzColumnView strings = FStorage.ColumnView(text);
  EXPECT_EQ(strings.String(2), "B");
  EXPECT_TRUE(strings.IsNil(1));
  EXPECT_FALSE(strings.IsNil(3));
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(view.Compare(a, b), FStorage.CompareRecordValues(a, b, number));
      EXPECT_EQ(strings.Compare(a, b), FStorage.CompareRecordValues(a, b, text));
    }
  // A shadow describes internal records, and the view reads main ones, so there is no column to
  // show and the view comes back invalid.
  EXPECT_FALSE(FStorage.ColumnView(FStorage.InternalValueDefs().FindShadow(text)).IsValid());
}

TEST_F(mzDataStorageTest, ComparesAcrossMainAndInternalRecords) {
  TmzValueDef* number = Add(TmzFloatValueType::Instance());
  FStorage.AddRecord();
  FStorage.StoreValue(0, number, 2.5);
  // An internal record can serve as a search key: fill it with the wanted value and compare main
  // records against it, passing the definition of the main column.
  int key = FStorage.NewInternalRecord();
  EXPECT_EQ(FStorage.CompareRecordValues(0, key, number), 1);  // Null key sorts first
  FStorage.StoreValue(key, number, 2.5);
  EXPECT_EQ(FStorage.CompareRecordValues(0, key, number), 0);
  FStorage.StoreValue(key, number, 3);
  EXPECT_EQ(FStorage.CompareRecordValues(0, key, number), -1);
}

TEST_F(mzDataStorageTest, AddingAColumnKeepsValuesAndAddsNull) {
  TmzValueDef* first = Add(TmzIntegerValueType::Instance());
  FStorage.AddRecord();
  FStorage.AddRecord();
  FStorage.StoreValue(0, first, 1);
  FStorage.StoreValue(1, first, 2);
  int internal = FStorage.NewInternalRecord();
  FStorage.StoreValue(internal, first, 3);
  // A column added after values exist affects main and internal records alike. The old values must
  // come through, and the new column must read Null in both kinds.
  TmzValueDef* second = Add(TmzStringValueType::Instance());
  for (int r : {0, 1, internal}) EXPECT_TRUE(FStorage.RecordValue(r, second).IsNull()) << r;
  EXPECT_EQ(FStorage.RecordValue(1, first), TVariant(2));
  EXPECT_EQ(FStorage.RecordValue(internal, first), TVariant(3));
  EXPECT_EQ(FStorage.InternalValueDefs().DefCount(), 2);
  FStorage.StoreValue(internal, second, "x");
  EXPECT_EQ(FStorage.RecordValue(internal, second), TVariant("x"));
}

TEST_F(mzDataStorageTest, RemovingTheOnlyHeldColumnFreesEveryBuffer) {
  TmzValueDef* a = Add(TmzIntegerValueType::Instance());
  TmzValueDef* b = Add(TmzStringValueType::Instance());
  FStorage.SetRecordIDsEnabled(true);
  FStorage.AddRecord();
  FStorage.StoreValue(0, a, 1);
  FStorage.StoreValue(0, b, "x");
  FStorage.ValueDefs().RemoveDef(a);
  EXPECT_EQ(FStorage.RecordValue(0, b), TVariant("x"));
  EXPECT_EQ(FStorage.InternalValueDefs().DefCount(), 1);
  FStorage.ValueDefs().RemoveDef(b);
  // Without columns a record has no buffer, even with IDs enabled, and the ID goes with it. A
  // column added later does not bring it back, so RecordID reads 0 at the end.
  EXPECT_FALSE(FStorage.HasBuffer(0));
  EXPECT_EQ(FStorage.InternalValueDefs().DefCount(), 0);
  TmzValueDef* c = Add(TmzIntegerValueType::Instance());
  EXPECT_TRUE(FStorage.RecordValue(0, c).IsNull());
  EXPECT_EQ(FStorage.RecordID(0), 0);
}

TEST_F(mzDataStorageTest, TextSlotsKeepDisplayTexts) {
  TmzValueDef* withText = Add(TmzBooleanValueType::Instance(), true);
  TmzValueDef* plain = Add(TmzBooleanValueType::Instance());
  FStorage.AddRecord();
  FStorage.StoreValue(0, withText, true);
  FStorage.StoreValue(0, plain, true);
  // A column with a text slot shows what is in the slot, with no fallback to the type's default
  // text. A column without one derives its text from the value and drops what StoreText passes.
  EXPECT_EQ(FStorage.RecordText(0, withText), "");   // no text stored yet
  EXPECT_EQ(FStorage.RecordText(0, plain), "True");  // the type's default text
  FStorage.StoreText(0, withText, "Yes");
  FStorage.StoreText(0, plain, "ignored");
  EXPECT_EQ(FStorage.RecordText(0, withText), "Yes");
  EXPECT_EQ(FStorage.RecordText(0, plain), "True");
  FStorage.StoreValue(0, withText, TVariant::Null());
  EXPECT_EQ(FStorage.RecordText(0, withText), "Yes");  // also for Null values
  int internal = FStorage.NewInternalRecord();
  FStorage.StoreText(internal, withText, "Scratch");
  EXPECT_EQ(FStorage.RecordText(internal, withText), "Scratch");
}

TEST_F(mzDataStorageTest, OmittedUnstoredValuesTakeNoColumn) {
  TmzValueDef* kept = FStorage.ValueDefs().AddDef(TmzIntegerValueType::Instance(), true, nullptr, false);
  // Called directly because Add would mark the column as stored. The text slot lets the test see
  // both value and text go.
  TmzValueDef* omitted = FStorage.ValueDefs().AddDef(TmzIntegerValueType::Instance(), false, nullptr, true);
  FStorage.AddRecord();
  FStorage.StoreValue(0, omitted, 5);
  EXPECT_EQ(FStorage.RecordValue(0, omitted), TVariant(5));
  // Turning the option on removes the column from the main records at once: the 5 stored above is
  // lost, and storing 6 later has no effect and raises nothing.
  FStorage.SetOmitUnstoredValues(true);
  EXPECT_FALSE(omitted->HoldsValue());
  EXPECT_FALSE(omitted->HoldsText());
  EXPECT_EQ(FStorage.ValueDefs().StoredDefCount(), 1);
  EXPECT_TRUE(FStorage.RecordValue(0, omitted).IsNull());
  FStorage.StoreValue(0, omitted, 6);
  FStorage.StoreValue(0, kept, 7);
  EXPECT_TRUE(FStorage.RecordValue(0, omitted).IsNull());
  EXPECT_EQ(FStorage.RecordValue(0, kept), TVariant(7));
  // Internal records keep every column.
  int internal = FStorage.NewInternalRecord();
  FStorage.StoreValue(internal, omitted, 8);
  EXPECT_EQ(FStorage.RecordValue(internal, omitted), TVariant(8));
}

TEST_F(mzDataStorageTest, FillRecordStoresWhatTheReaderSupplies) {
  TmzValueDef* a = Add(TmzIntegerValueType::Instance(), true);
  TmzValueDef* b = Add(TmzStringValueType::Instance());
  // Supplies 7 and "seven" for whichever definition is asked, so SkipsDef alone decides what
  // FillRecord leaves untouched. Skip must be set before use.
  struct TReader : TmzValueDefReader {
    TmzValueDef* Skip;
    TVariant ReaderValue(TmzValueDef*) override { return 7; }
    std::string ReaderText(TmzValueDef*) override { return "seven"; }
    bool SkipsDef(TmzValueDef* ADef) override { return ADef == Skip; }
  } reader;
  reader.Skip = b;
  FStorage.AddRecord();
  FStorage.StoreValue(0, b, "kept");
  FStorage.FillRecord(0, reader);
  EXPECT_EQ(FStorage.RecordValue(0, a), TVariant(7));
  EXPECT_EQ(FStorage.RecordText(0, a), "seven");
  EXPECT_EQ(FStorage.RecordValue(0, b), TVariant("kept"));
  std::vector<TmzValueDef*> seen;
  FStorage.ForEachDef(0, [&](TmzValueDef* ADef) { seen.push_back(ADef); });
  EXPECT_EQ(seen, (std::vector<TmzValueDef*>{a, b}));
}

// A storage with IDs and the columns Integer, String with a text slot, and Boolean not streamed.
class mzRecordStreamTest : public mzDataStorageTest {
protected:
  // The order of the Add calls is the order in the stream. The flag column still holds values in
  // memory but adds no bytes to it.
  void SetUp() override {
    FNumber = Add(TmzIntegerValueType::Instance());
    FName = Add(TmzStringValueType::Instance(), true);
    FFlag = Add(TmzBooleanValueType::Instance());
    FFlag->SetStreamed(false);
    FStorage.SetRecordIDsEnabled(true);
  }
  TmzValueDef* FNumber = nullptr;
  TmzValueDef* FName = nullptr;
  TmzValueDef* FFlag = nullptr;
};

TEST_F(mzRecordStreamTest, RecordBytes) {
  FStorage.AddRecord();
  FStorage.AddRecord();
  FStorage.StoreValue(0, FNumber, 7);
  FStorage.StoreValue(0, FName, "ab");
  FStorage.StoreText(0, FName, "T");
  FStorage.StoreValue(0, FFlag, true);
  TMemoryStream s;
  FStorage.SaveRecordToStream(0, s);
  FStorage.SaveRecordToStream(1, s);
  // A record is a nil flag, its ID, then for each streamed column a Null flag, the value unless
  // Null, and the display text where there is a slot. Numbers take four bytes, low byte first. The
  // first record comes to 1 + 4 + 5 + 12 = 22 bytes, the second to 1 + 4 + 1 + 5 = 11; the flag
  // column's true appears nowhere.
  const Bytes expected = {
      0,                                         // has a buffer
      1, 0, 0, 0,                                // ID
      0, 7, 0, 0, 0,                             // Integer: not Null, value
      0, 2, 0, 0, 0, 'a', 'b', 1, 0, 0, 0, 'T',  // String: not Null, value, display text
      0,                                         // the second record has a buffer (its ID)
      2, 0, 0, 0,                                // ID
      1,                                         // Integer Null
      1, 0, 0, 0, 0,                             // String Null, empty display text
  };
  EXPECT_EQ(s.Bytes(), expected);

  TmzDataStorage withoutIDs;
  withoutIDs.ValueDefs().AddDef(TmzIntegerValueType::Instance(), true, nullptr, false);
  withoutIDs.AddRecord();
  TMemoryStream n;
  withoutIDs.SaveRecordToStream(0, n);
  EXPECT_EQ(n.Bytes(), (Bytes{1}));  // a record without buffer is one true byte
}

TEST_F(mzRecordStreamTest, LoadRestoresValuesAndMovesTheNextID) {
  FStorage.AddRecord();
  FStorage.StoreValue(0, FNumber, -3);
  FStorage.StoreValue(0, FName, "");
  FStorage.StoreText(0, FName, "empty");
  // An ID well above the counter, so that loading it has to move the counter. Two added records
  // put the next ID at 3; after the load it is 42, so new records cannot repeat 41.
  FStorage.AssignRecordID(0, 41);
  TMemoryStream s;
  FStorage.SaveRecordToStream(0, s);
  FStorage.AddRecord();
  FStorage.StoreValue(1, FNumber, 99);
  s.SetPosition(0);
  FStorage.LoadRecordFromStream(1, s);
  EXPECT_EQ(FStorage.RecordValue(1, FNumber), TVariant(-3));
  EXPECT_EQ(FStorage.RecordValue(1, FName), TVariant(""));
  EXPECT_FALSE(FStorage.ColumnView(FName).IsNil(1));
  EXPECT_EQ(FStorage.RecordText(1, FName), "empty");
  EXPECT_EQ(FStorage.RecordID(1), 41);
  EXPECT_EQ(FStorage.NextRecordID(), 42);
  // A nil record in the stream frees the buffer.
  TMemoryStream nil(Bytes{1});
  FStorage.LoadRecordFromStream(1, nil);
  EXPECT_FALSE(FStorage.HasBuffer(1));
  EXPECT_TRUE(FStorage.RecordValue(1, FNumber).IsNull());
}

TEST_F(mzRecordStreamTest, TruncatedRecordRaisesAndKeepsWhatWasRead) {
  FStorage.AddRecord();
  // Has a buffer, ID 5, Integer 9, then a string that announces 3 bytes where just one follows.
  const Bytes truncated = {0, 5, 0, 0, 0, 0, 9, 0, 0, 0, 0, 3, 0, 0, 0, 'a'};
  TMemoryStream s(truncated);
  try {
    FStorage.LoadRecordFromStream(0, s);
    ADD_FAILURE();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Stream read error");
  }
  // What was read before the error stays in the record; nothing is rolled back.
  EXPECT_EQ(FStorage.RecordValue(0, FNumber), TVariant(9));
  EXPECT_EQ(FStorage.RecordID(0), 5);
}

TEST_F(mzRecordStreamTest, StreamingOrderDecidesTheColumnOrder) {
  FStorage.AddRecord();
  FStorage.StoreValue(0, FNumber, 1);
  FStorage.StoreValue(0, FName, "z");
  // Acts as a strict less-than that puts FName first. Without the second test it would claim that
  // FName comes before itself, which is not a valid order.
  FStorage.StartStreaming([&](const TmzValueDef* A, const TmzValueDef* B) { return A == FName && B != FName; });
  EXPECT_EQ(FStorage.ValueDefs().DefAt(0), FName);
  TMemoryStream s;
  FStorage.SaveRecordToStream(0, s);
  FStorage.FinishStreaming();
  EXPECT_EQ(FStorage.ValueDefs().DefAt(0), FNumber);
  const Bytes expected = {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 'z', 0, 0, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(s.Bytes(), expected);
}

TEST_F(mzDataStorageTest, EveryStoredKindRoundTrips) {
  struct Case {
    TmzValueTypeClass Type;
    TVariant Value;
  };
  const Case cases[] = {
      {TmzWideStringValueType::Instance(), TVariant(u"w\u00e9")},
      {TmzSmallintValueType::Instance(), TVariant(std::int16_t{-5})},
      {TmzWordValueType::Instance(), TVariant(std::uint16_t{65535})},
      {TmzCurrencyValueType::Instance(), TVariant(TCurrency{-12345})},
      {TmzDateTimeValueType::Instance(), TVariant::FromDate(45357.5)},
      {TmzLargeIntValueType::Instance(), TVariant(std::int64_t{1} << 50)},
      {TmzFMTBcdValueType::Instance(), TVariant(StrToBcd("-123.456"))},
      {TmzSQLTimeStampValueType::Instance(), TVariant(TSQLTimeStamp{2024, 3, 5, 1, 2, 3, 4})},
      {TmzVariantValueType::Instance(), TVariant::VarArrayOf({1, "two"})},
      {TmzObjectValueType::Instance(), TVariant(12)},
  };
  std::vector<TmzValueDef*> defs;
  for (const auto& c : cases) defs.push_back(Add(c.Type));
  FStorage.AddRecord();
  FStorage.AddRecord();
  for (std::size_t i = 0; i < defs.size(); ++i) FStorage.StoreValue(0, defs[i], cases[i].Value);
  TMemoryStream s;
  FStorage.SaveRecordToStream(0, s);
  s.SetPosition(0);
  FStorage.LoadRecordFromStream(1, s);
  // Nothing may be left over: a type that reads fewer bytes than it wrote would shift the columns
  // after it.
  EXPECT_EQ(s.Remaining(), 0);
  for (std::size_t i = 0; i < defs.size(); ++i) {
    SCOPED_TRACE(cases[i].Type->ClassName());
    EXPECT_EQ(FStorage.RecordValue(0, defs[i]), cases[i].Value);
    if (cases[i].Type != TmzObjectValueType::Instance()) {
      // Read back through the stored form: equal by value (the array's elements come back in
      // the tagged form's smallest integer kind).
      EXPECT_TRUE(VarEquals(FStorage.RecordValue(1, defs[i]), cases[i].Value));
      EXPECT_EQ(FStorage.CompareRecordValues(0, 1, defs[i]), 0);
    }
  }
}

TEST_F(mzDataStorageTest, OverwrittenStringsAreCompactedAndStayCorrect) {
  TmzValueDef* name = Add(TmzStringValueType::Instance(), true);
  // 300 records with strings of 501 to 503 bytes are about 150 KB, and 20 rounds write some 3 MB.
  // The limit below is about 2.5 MB, so the pool has to reuse the space of overwritten strings to
  // stay under it.
  const int records = 300;
  FStorage.SetRecordCount(records);
  for (int round = 0; round < 20; ++round)
    for (int r = 0; r < records; ++r) {
      // The letter shifts with record and round, so a mix-up of either shows: record 10 in round
      // 19 gives 29 % 26 = 3, hence 500 times 'd' and then 10.
      FStorage.StoreValue(r, name,
                          std::string(500, static_cast<char>('a' + (r + round) % 26)) + std::to_string(r));
      FStorage.StoreText(r, name, "t" + std::to_string(round * records + r));
    }
  EXPECT_LT(FStorage.StringPool().AllocatedBytes(), 2u * 1024 * 1024 + 400u * 1024);
  for (int r = 0; r < records; ++r) {
    EXPECT_EQ(FStorage.RecordValue(r, name),
              TVariant(std::string(500, static_cast<char>('a' + (r + 19) % 26)) + std::to_string(r)));
    EXPECT_EQ(FStorage.RecordText(r, name), "t" + std::to_string(19 * records + r));
  }
}

}  // namespace
