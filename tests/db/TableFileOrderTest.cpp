// Records keep the table's order (rowid) however the row identities are read: from the count and
// the ends of a table without gaps, or through an index of a table with gaps.
#include <gtest/gtest.h>

#include "tests/db/DBTestSupport.h"

namespace {

// The names of the records in dataset order.
std::string Order(TTable* ATable) {
  std::string order;
  for (ATable->First(); !ATable->Eof(); ATable->Next()) order += ATable->FieldByName("NAME")->AsString() + " ";
  return order;
}

TEST(TableFileOrder, RecordsFollowTheRowOrderWithAndWithoutGaps) {
  TTempDatabase db;
  TFieldDefs defs;
  defs.Add("NAME", ftString, 20);
  defs.Add("NOTE", ftMemo);
  // The unique index on NAME is smaller than the table, so SQLite may read the rowids through it:
  // in name order, which is not the order the rows were written.
  TTable* table =
      db.CreateTable("Names.DB", defs,
                     {{"Mia", "first"}, {"Abe", "second"}, {"Zoe", "third"}, {"Kim", "fourth"}, {"Eve", "fifth"}},
                     {TIndexDef{"ByName", "NAME", {ixUnique}}});
  table->Open();
  EXPECT_EQ(Order(table), "Mia Abe Zoe Kim Eve ");

  // A gap inside (rowids 1, 3, 4, 5), then a gap at the start too (3, 4, 5).
  ASSERT_TRUE(table->Locate("NAME", TVariant("Abe")));
  table->Delete();
  table->Close();
  table->Open();
  EXPECT_EQ(Order(table), "Mia Zoe Kim Eve ");
  table->First();
  table->Delete();
  table->Close();
  table->Open();
  EXPECT_EQ(Order(table), "Zoe Kim Eve ");
  EXPECT_EQ(table->RecordCount(), 3);
  table->Last();
  EXPECT_EQ(table->FieldByName("NOTE")->AsString(), "fifth");

  // Emptied, the table opens without records.
  while (!table->IsEmpty()) table->Delete();
  table->Close();
  table->Open();
  EXPECT_EQ(table->RecordCount(), 0);
  EXPECT_TRUE(table->Eof());
}

}  // namespace
