#pragma once
// Temporary databases for the dataset tests: each fixture makes its own, with an alias "TestDB"
// naming it, and removes it afterwards. With the SQLite driver it is a folder of table files; with
// the PostgreSQL driver a schema of its own on the server that scripts/pg-start.sh started (named
// by MZ_PG_HOST, MZ_PG_PORT, MZ_PG_USER and MZ_PG_DATABASE; without them the server tests skip).
// Tables are created and filled through the dataset classes themselves.
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/Component.h"
#include "platform/base/DateUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

enum class TDriverKind { SQLite, PostgreSQL };

inline void PrintTo(TDriverKind AKind, std::ostream* AStream) {
  *AStream << (AKind == TDriverKind::SQLite ? "SQLite" : "PostgreSQL");
}

// The test server's settings from the environment; empty when no server was started.
struct TTestServer {
  std::string Host, Port, User, Database;
  static TTestServer FromEnvironment() {
    auto get = [](const char* AName) {
      const char* value = std::getenv(AName);
      return std::string(value ? value : "");
    };
    return {get("MZ_PG_HOST"), get("MZ_PG_PORT"), get("MZ_PG_USER"), get("MZ_PG_DATABASE")};
  }
  bool Available() const { return !Host.empty() && !Port.empty() && !Database.empty(); }
  // The Params of a database on this server.
  std::vector<std::string> Params(const std::string& ASchema = {}) const {
    std::vector<std::string> params = {"HOST=" + Host, "PORT=" + Port, "DATABASE NAME=" + Database,
                                       "USER NAME=" + User};
    if (!ASchema.empty()) params.push_back("SCHEMA=" + ASchema);
    return params;
  }
};

inline constexpr const char* NoServerMessage =
    "no PostgreSQL server was started (run scripts/test.sh, or eval \"$(bash scripts/pg-start.sh)\" first)";

class TTempDatabase {
public:
  explicit TTempDatabase(TDriverKind AKind = TDriverKind::SQLite) : FKind(AKind) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-db-XXXXXX").string();
    FDir = mkdtemp(pattern.data());
    FOwner = MakeObject<TComponent>(nullptr);
    FDatabase = new TDatabase(FOwner.get());
    FDatabase->SetDatabaseName("TestDB");
    if (AKind == TDriverKind::SQLite) {
      FDatabase->SetParams({"PATH=" + FDir.string()});
    } else {
      // A schema of its own: the tests of several processes share the server.
      static std::atomic<int> counter{0};
      FSchema = "t" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" +
                FDir.filename().string().substr(6);
      FDatabase->SetDriverName("POSTGRESQL");
      FDatabase->SetParams(TTestServer::FromEnvironment().Params(FSchema));
    }
  }
  ~TTempDatabase() {
    FOwner.reset();
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  TTempDatabase(const TTempDatabase&) = delete;
  TTempDatabase& operator=(const TTempDatabase&) = delete;

  TDriverKind Kind() const { return FKind; }
  // Whether the database can be used (a server driver needs the test server).
  bool Available() const { return FKind == TDriverKind::SQLite || TTestServer::FromEnvironment().Available(); }
  const std::string& Schema() const { return FSchema; }
  const std::filesystem::path& Dir() const { return FDir; }
  TComponent* Owner() const { return FOwner.get(); }
  TDatabase* Database() const { return FDatabase; }

  // A closed table of the alias (owned by the fixture).
  TTable* Table(const std::string& AFileName) const {
    auto* table = new TTable(FOwner.get());
    table->SetDatabaseName("TestDB");
    table->SetTableName(AFileName);
    return table;
  }

  // Creates AFileName with the columns and rows given (values by column; Null for none) and returns
  // it closed.
  TTable* CreateTable(const std::string& AFileName, const TFieldDefs& ADefs,
                      const std::vector<std::vector<TVariant>>& ARows,
                      const std::vector<TIndexDef>& AIndexes = {}) const {
    TTable* table = Table(AFileName);
    table->FieldDefs() = ADefs;
    table->IndexDefs() = AIndexes;
    table->CreateTable();
    table->Open();
    for (const auto& row : ARows) {
      table->Append();
      for (std::size_t i = 0; i < row.size(); ++i)
        if (!row[i].IsNull() && table->Fields()[static_cast<int>(i)]->CanModify())
          table->Fields()[static_cast<int>(i)]->SetValue(row[i]);
      table->Post();
    }
    table->Close();
    return table;
  }

  // The demo's persons columns with three persons: Anna Berg (ID 1), Björn with an empty second
  // name (ID 2, no date, no country), Chiara Rossi (ID 3).
  static TFieldDefs PersonDefs() {
    TFieldDefs defs;
    defs.Add("ID", ftAutoInc);
    defs.Add("FIRSTNAME", ftString, 50);
    defs.Add("SECONDNAME", ftString, 50);
    defs.Add("GENDER", ftBoolean);
    defs.Add("BIRTHNAME", ftString, 50);
    defs.Add("DATEOFBIRTH", ftDateTime);
    defs.Add("BIRTHCOUNTRY", ftInteger);
    defs.Add("LOCATIONOFBIRTH", ftString, 50);
    defs.Add("BIOGRAPHY", ftMemo);
    defs.Add("NICKNAME", ftString, 50);
    return defs;
  }
  TTable* CreatePersons() const {
    const TVariant null = TVariant::Null();
    return CreateTable("Persons.DB", PersonDefs(),
                       {{null, "Anna", "Berg", false, "Anna Lind", TVariant::FromDate(EncodeDate(1970, 5, 17)),
                         752, "Umeå", "Line one\nLine two", "Ann"},
                        {null, "Björn", "", true, null, null, null, null, null, null},
                        {null, "Chiara", "Rossi", false, "Chiara Rossi",
                         TVariant::FromDate(EncodeDateTime(1985, 1, 2, 13, 45, 10)), 380, "Trieste", null, null}});
  }

private:
  TDriverKind FKind;
  std::string FSchema;
  std::filesystem::path FDir;
  std::unique_ptr<TComponent> FOwner;
  TDatabase* FDatabase = nullptr;
};

// Records what a link is told, as short strings: "active 1", "scroll 2", "changed", "editing 1",
// "record NAME" (or "record -"), "layout", "update", "disabled 0".
class TRecordingLink : public TDataLink {
public:
  std::vector<std::string> Events;
  // The dataset's state seen at the last "changed".
  TDataSetState StateAtChange = dsInactive;

  void DataEvent(TDataEvent AEvent, std::intptr_t AInfo) override {
    if (AEvent == deDisabledStateChange) Events.push_back("disabled " + std::to_string(AInfo));
    TDataLink::DataEvent(AEvent, AInfo);
  }

protected:
  void ActiveChanged() override { Events.push_back(std::string("active ") + (Active() ? "1" : "0")); }
  void DataSetChanged() override {
    Events.push_back("changed");
    StateAtChange = DataSet() ? DataSet()->State() : dsInactive;
  }
  void DataSetScrolled(int ADistance) override { Events.push_back("scroll " + std::to_string(ADistance)); }
  void EditingChanged() override { Events.push_back(std::string("editing ") + (Editing() ? "1" : "0")); }
  void RecordChanged(TField* AField) override {
    Events.push_back("record " + (AField ? AField->FieldName() : std::string("-")));
  }
  void LayoutChanged() override { Events.push_back("layout"); }
  void UpdateData() override { Events.push_back("update"); }
};
