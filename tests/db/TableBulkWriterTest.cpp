/*
 * Checks the writer that appends many records to a table file in one go. A writer is opened on the
 * file name, takes records through Append and makes them visible to others with Commit; without a
 * commit, or after one refused record, the table stays as it was. The tests then read the table
 * through an ordinary TTable, which shows what is stored and not what the writer believes it
 * wrote.
 */
#include "platform/db/TableBulkWriter.h"

#include <gtest/gtest.h>

#include "tests/db/DBTestSupport.h"

namespace {

class TableBulkWriterTest : public ::testing::Test {
protected:
  TTempDatabase FDb;
  // This initializer uses FDb, so FDb must stay declared before it.
  TTable* FPersons = FDb.CreatePersons();

  // Values are matched to fields by position, beginning with ID. Seven are given for a table of
  // ten fields, which leaves the last three to become null.
  std::vector<TVariant> Person(const TVariant& AID, const char* AFirstName) {
    return {AID, AFirstName, "Bulk", true, TVariant::Null(), TVariant::FromDate(EncodeDate(1990, 3, 4)), 250};
  }
  // "ID FIRSTNAME" of every record, in table order.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    FPersons->Open();
    for (FPersons->First(); !FPersons->Eof(); FPersons->Next())
      rows.push_back(FPersons->FieldByName("ID")->AsString() + " " +
                     FPersons->FieldByName("FIRSTNAME")->AsString());
    FPersons->Close();
    return rows;
  }
};

TEST_F(TableBulkWriterTest, AppendedRecordsFollowTheTableAndAreNumberedAfterTheLargestId) {
  {
    TTableBulkWriter writer(FPersons->TableFileName());
    ASSERT_EQ(writer.FieldDefs().Count(), 10);
    writer.Append(Person(TVariant::Null(), "Dora"));
    writer.Append(Person(10, "Emil"));  // a given number moves the numbering on
    writer.Append(Person(TVariant::Null(), "Frida"));
    EXPECT_EQ(writer.Count(), 3);
    writer.Commit();
  }
  // The largest stored ID is 3, so Dora gets 4. Emil brings his own 10, and Frida gets 10 + 1 =
  // 11; the numbers 5 to 9 stay unused.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Anna", "2 Björn", "3 Chiara", "4 Dora", "10 Emil", "11 Frida"}));
  FPersons->Open();
  FPersons->Last();
  EXPECT_EQ(FPersons->FieldByName("DATEOFBIRTH")->AsDateTime(), EncodeDate(1990, 3, 4));
  EXPECT_TRUE(FPersons->FieldByName("GENDER")->AsBoolean());
  EXPECT_EQ(FPersons->FieldByName("BIRTHCOUNTRY")->AsInteger(), 250);
  EXPECT_TRUE(FPersons->FieldByName("BIOGRAPHY")->IsNull());  // values left out are null
}

TEST_F(TableBulkWriterTest, NothingStaysWithoutCommitOrAfterARefusedRecord) {
  {
    // This writer is destroyed at the end of the block without a commit, which has to discard
    // Dora.
    TTableBulkWriter writer(FPersons->TableFileName());
    writer.Append(Person(TVariant::Null(), "Dora"));
  }
  EXPECT_EQ(Rows().size(), 3u);

  TTableBulkWriter writer(FPersons->TableFileName());
  writer.Append(Person(TVariant::Null(), "Dora"));
  // ID is unique: the table refuses a second 2, and the whole write ends.
  EXPECT_THROW(writer.Append(Person(2, "Twin")), EDatabaseError);
  // This record would be acceptable by itself. It is refused because the failure before it ended
  // the write, so a caller cannot carry on and commit a part of the records.
  EXPECT_THROW(writer.Append(Person(TVariant::Null(), "Late")), EDatabaseError);
  EXPECT_THROW(writer.Commit(), EDatabaseError);
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(TableBulkWriterTest, AMissingFileIsReportedAsAMissingTable) {
  const std::string path = (FDb.Dir() / "Nobody.DB").string();
  try {
    TTableBulkWriter writer(path);
    // Reached when the constructor does not throw. FAIL records the failure and returns, so the
    // handler below is left to the expected exception.
    FAIL() << "opened a missing file";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Table does not exist. File: " + path);
  }
}

TEST_F(TableBulkWriterTest, OthersReadTheTableUnchangedUntilTheCommit) {
  TTableBulkWriter writer(FPersons->TableFileName());
  writer.Append(Person(TVariant::Null(), "Dora"));
  // The writer is still open with one record pending while a second reader goes through the table:
  // it is neither blocked nor shown the new record.
  EXPECT_EQ(Rows().size(), 3u);
  writer.Commit();
  EXPECT_EQ(Rows().size(), 4u);
}

}  // namespace
