// A table another program holds locked: reading it or posting to it fails with a message naming the
// table, and a refused post keeps the user's edit.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/Component.h"
#include "platform/db/DataSet.h"
#include "platform/db/Table.h"

namespace {

namespace fs = std::filesystem;

class TableLockTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mz-lock-XXXXXX").string();
    FDir = mkdtemp(pattern.data());
    FTable = new TTable(&FOwner);
    FTable->SetDatabaseName(FDir.string());
    FTable->SetTableName("Persons.DB");
    FTable->FieldDefs().Add("ID", ftAutoInc);
    FTable->FieldDefs().Add("NAME", ftString, 20);
    FTable->CreateTable();
    FTable->Open();
    FTable->Append();
    FTable->FieldByName("NAME")->SetAsString("Anna");
    FTable->Post();
  }
  void TearDown() override {
    Unlock();
    FTable->Close();
    std::error_code ec;
    fs::remove_all(FDir, ec);
  }

  // Another program's connection takes the file's exclusive lock.
  void Lock() {
    ASSERT_EQ(sqlite3_open((FDir / "Persons.DB").string().c_str(), &FOther), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(FOther, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Unlock() {
    if (!FOther) return;
    sqlite3_exec(FOther, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(FOther);
    FOther = nullptr;
  }
  std::string Expected(const char* AWhat) const {
    return std::string("Table 'Persons' could not be ") + AWhat +
           " because another program holds it. File: " + (FDir / "Persons.DB").string();
  }
  std::string PostError() {
    try {
      FTable->Post();
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
    return "posted";
  }

  fs::path FDir;
  TComponent FOwner{nullptr};
  TTable* FTable = nullptr;
  sqlite3* FOther = nullptr;
};

TEST_F(TableLockTest, APostMeetingALockNamesTheTableAndKeepsTheEdit) {
  TField* name = FTable->FieldByName("NAME");
  // Twice: the second post of the same columns reuses its prepared statement.
  for (const char* value : {"Bo", "Cleo"}) {
    SCOPED_TRACE(value);
    FTable->Edit();
    name->SetAsString(value);
    Lock();
    EXPECT_EQ(PostError(), Expected("written"));
    EXPECT_EQ(FTable->State(), dsEdit);
    EXPECT_EQ(name->AsString(), value);
    Unlock();
    FTable->Post();
    EXPECT_EQ(FTable->State(), dsBrowse);
    EXPECT_EQ(name->AsString(), value);
  }

  // Opening the table while it is held fails the same way, as a read.
  Lock();
  TTable* other = new TTable(&FOwner);
  other->SetDatabaseName(FDir.string());
  other->SetTableName("Persons.DB");
  try {
    other->Open();
    FAIL() << "opened a locked table";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), Expected("read"));
  }
}

}  // namespace
