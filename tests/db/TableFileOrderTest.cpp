// Records keep the table's order (rowid) whatever index the row identities are read through.
#include <gtest/gtest.h>

#include "tests/db/DBTestSupport.h"

namespace {

TEST(TableFileOrder, RecordsFollowTheRowOrderNotAnIndexOrder) {
  TTempDatabase db;
  TFieldDefs defs;
  defs.Add("NAME", ftString, 20);
  defs.Add("NOTE", ftMemo);
  // The unique index on NAME is smaller than the table, so SQLite may read the rowids through it:
  // in name order, which is not the order the rows were written.
  TTable* table =
      db.CreateTable("Names.DB", defs, {{"Mia", "first"}, {"Abe", "second"}, {"Zoe", "third"}, {"Kim", "fourth"}},
                     {TIndexDef{"ByName", "NAME", {ixUnique}}});
  table->Open();
  std::string order;
  for (table->First(); !table->Eof(); table->Next()) order += table->FieldByName("NAME")->AsString() + " ";
  EXPECT_EQ(order, "Mia Abe Zoe Kim ");
  table->Last();
  EXPECT_EQ(table->FieldByName("NOTE")->AsString(), "fourth");
}

}  // namespace
