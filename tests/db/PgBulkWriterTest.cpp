// Bulk writes to a server table through COPY: values of every kind arrive verbatim, auto-increment
// numbering continues after them, and nothing stays of a write that was not committed or was
// refused. Skipped when no test server was started.
#include "platform/db/PgBulkWriter.h"

#include <gtest/gtest.h>

#include "platform/base/FormatSettings.h"
#include "tests/db/DBTestSupport.h"

namespace {

class PgBulkWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!TTestServer::FromEnvironment().Available()) GTEST_SKIP() << NoServerMessage;
    TFieldDefs defs;
    defs.Add("ID", ftAutoInc);
    defs.Add("NAME", ftString, 40, true);
    defs.Add("NOTE", ftMemo);
    defs.Add("DATA", ftBlob);
    defs.Add("BORN", ftDateTime);
    defs.Add("FLAG", ftBoolean);
    FTable = FDb.CreateTable("Bulk.DB", defs, {{TVariant::Null(), "Existing"}});
  }
  TPgConnection& Connection() {
    if (!FDb.Database()->Connected()) FDb.Database()->Open();
    return *FDb.Database()->Connection();
  }
  // "ID NAME" of every record, in table order.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    FTable->Open();
    for (FTable->First(); !FTable->Eof(); FTable->Next())
      rows.push_back(FTable->FieldByName("ID")->AsString() + " " + FTable->FieldByName("NAME")->AsString());
    FTable->Close();
    return rows;
  }

  TFormatSettingsGuard FFormat{TFormatSettings::Invariant()};
  TTempDatabase FDb{TDriverKind::PostgreSQL};
  TTable* FTable = nullptr;
};

TEST_F(PgBulkWriterTest, ValuesArriveVerbatimAndNumberingGoesOnAfterThem) {
  const std::string tricky = "O'Brien; DROP TABLE \"Bulk\"; --\ttab\\back\nline\r\\N";
  const std::string bytes("\0\\x\t\n\xff", 6);
  {
    TPgBulkWriter writer(Connection(), "Bulk.DB");
    ASSERT_EQ(writer.FieldDefs().Count(), 6);
    writer.Append(
        {TVariant::Null(), "Dora", tricky, bytes, TVariant::FromDate(EncodeDateTime(1990, 3, 4, 5, 6, 7)), true});
    writer.Append({10, "Emil"});  // a given number moves the numbering on; the rest is null
    writer.Append({TVariant::Null(), "Frida"});
    EXPECT_EQ(writer.Count(), 3);
    writer.Commit();
  }
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Existing", "2 Dora", "10 Emil", "11 Frida"}));
  FTable->Open();
  ASSERT_TRUE(FTable->Locate("NAME", "Dora"));
  EXPECT_EQ(FTable->FieldByName("NOTE")->AsString(), tricky);
  EXPECT_EQ(FTable->FieldByName("DATA")->AsString(), bytes);
  EXPECT_EQ(FTable->FieldByName("BORN")->AsDateTime(), EncodeDateTime(1990, 3, 4, 5, 6, 7));
  EXPECT_TRUE(FTable->FieldByName("FLAG")->AsBoolean());
  ASSERT_TRUE(FTable->Locate("NAME", "Emil"));
  EXPECT_TRUE(FTable->FieldByName("NOTE")->IsNull());
  EXPECT_TRUE(FTable->FieldByName("FLAG")->IsNull());
  // The table's own numbering continues after the written records.
  FTable->Append();
  FTable->FieldByName("NAME")->SetAsString("Gustav");
  FTable->Post();
  EXPECT_EQ(FTable->FieldByName("ID")->AsInteger(), 12);
  FTable->Close();
}

TEST_F(PgBulkWriterTest, NothingStaysWithoutCommitOrAfterARefusedRecord) {
  {
    TPgBulkWriter writer(Connection(), "Bulk.DB");
    writer.Append({TVariant::Null(), "Gone"});
  }
  EXPECT_EQ(Rows(), std::vector<std::string>{"1 Existing"});

  {
    TPgBulkWriter writer(Connection(), "Bulk.DB");
    writer.Append({TVariant::Null(), "Kept back"});
    // A zero character cannot be a server text: that record is refused alone.
    EXPECT_THROW(writer.Append({TVariant::Null(), std::string("a\0b", 3)}), EDatabaseError);
    writer.Append({TVariant::Null(), TVariant::Null()});  // NAME is required: the server refuses
    try {
      writer.Commit();
      FAIL() << "a record without NAME was written";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find("NAME"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(writer.Append({TVariant::Null(), "Late"}), EDatabaseError);
  }
  EXPECT_EQ(Rows(), std::vector<std::string>{"1 Existing"});
  EXPECT_THROW(TPgBulkWriter(Connection(), "Missing.DB"), EDatabaseError);
}

}  // namespace
