// Loading a table through the dataset into a data controller, and posting one edited field,
// each beside the plain SQLite work it stands on.
//
//   BM_DatasetLoad          open a 1,000,000-row persons table and load it into a controller
//   BM_BaselineSqliteRead   sqlite3_step over the same rows into vectors
//   BM_DatasetPostEdit1K    a controller bound to a 1,000-row table posts one edited field
//   BM_DatasetPostEdit1M    the same on the 1,000,000-row table: one post costs the same (ratio <= 1.2)
//   BM_BaselineSqliteUpdate the same change with one prepared UPDATE
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/mzDBDataController.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace {

namespace fs = std::filesystem;

// Each benchmark builds its input before its timed loop, so generation is never measured. A
// temporary SQLite file of generated persons is the shared state: the dataset side reaches it by
// folder and table name, the baselines by full path. On the dataset side a controller gets one
// item field per column in this array, is attached to a data source while the table is closed, and
// holds the records once the table opens. Edits then go through the controller's focused row.
// Position in this array is the item index, so FIRSTNAME is 1 and NICKNAME 9.
const char* const kColumns[] = {"ID",          "FIRSTNAME",    "SECONDNAME",      "GENDER",    "BIRTHNAME",
                                "DATEOFBIRTH", "BIRTHCOUNTRY", "LOCATIONOFBIRTH", "BIOGRAPHY", "NICKNAME"};

// SQLite has three codes that are not errors: OK from ordinary calls, DONE and ROW from a step.
// Everything else throws with the connection's own message, so ADb must still be open here.
void Check(int ARc, sqlite3* ADb, const char* AWhat) {
  if (ARc != SQLITE_OK && ARc != SQLITE_DONE && ARc != SQLITE_ROW)
    throw std::runtime_error(std::string(AWhat) + ": " + sqlite3_errmsg(ADb));
}

// A folder with Persons.DB of ARows generated persons (same declared types as the demo's table).
class TGeneratedTable {
public:
  explicit TGeneratedTable(int ARows) {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // and not a literal.
    std::string pattern = (fs::temp_directory_path() / "mz-bench-XXXXXX").string();
    FDir = mkdtemp(pattern.data());
    sqlite3* db = nullptr;
    Check(sqlite3_open(Path().c_str(), &db), db, "open");
    // The closing BEGIN puts every insert into one transaction, ended by the COMMIT below; without
    // it each row would be committed to disk on its own. ID is not an INTEGER PRIMARY KEY, so
    // rowid stays a separate key, though both count up from 1 here.
    Check(sqlite3_exec(db,
                       "CREATE TABLE \"Persons\" (\"ID\" AUTOINC NOT NULL UNIQUE, \"FIRSTNAME\" VARCHAR(50), "
                       "\"SECONDNAME\" VARCHAR(50), \"GENDER\" BOOLEAN, \"BIRTHNAME\" VARCHAR(50), "
                       "\"DATEOFBIRTH\" DATETIME, \"BIRTHCOUNTRY\" INTEGER, \"LOCATIONOFBIRTH\" VARCHAR(50), "
                       "\"BIOGRAPHY\" MEMO TEXT, \"NICKNAME\" VARCHAR(50)); BEGIN;",
                       nullptr, nullptr, nullptr),
          db, "create");
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO \"Persons\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)", -1,
                             &insert, nullptr),
          db, "prepare");
    const char* first[] = {"Anna", "Björn", "Chiara", "Dmitri", "Eleni", "Farid", "Greta", "Hugo"};
    const char* second[] = {"Berg", "", "Rossi", "Novák", "Lindqvist", "O'Rourke", "Ferraz", "Salo"};
    // Values depend only on i, so each run generates the same table. Row 1 gets first name
    // "Björn1", an empty second name and birth name "Eleni Ferraz".
    for (int i = 1; i <= ARows; ++i) {
      const std::string firstName = std::string(first[i % 8]) + std::to_string(i % 97);
      const std::string birthName = std::string(first[(i + 3) % 8]) + " " + second[(i + 5) % 8];
      // The month stays within 01 to 09 and the day within 10 to 19, so each date is valid without
      // padding logic: i = 1 gives 1941-02-11.
      const std::string born =
          std::to_string(1940 + i % 60) + "-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
      const std::string place = "Town " + std::to_string(i % 1000);
      const std::string biography =
          "Person " + std::to_string(i) +
          " grew up by the sea and later moved inland.\nLikes maps, boats and long walks.";
      sqlite3_bind_int(insert, 1, i);
      // TRANSIENT makes SQLite copy the text, since these strings die at the end of the pass; the
      // name arrays outlive the statement, so their entries can be bound as STATIC.
      sqlite3_bind_text(insert, 2, firstName.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, second[i % 8], -1, SQLITE_STATIC);
      sqlite3_bind_int(insert, 4, i % 2);
      sqlite3_bind_text(insert, 5, birthName.c_str(), -1, SQLITE_TRANSIENT);
      // NULLs fall at different strides (17 for the date, 13 for the country, 3 for the nickname),
      // so rows mix present and missing values. Both branches bind, because a reset keeps old
      // bindings and a skipped one would repeat the previous row's value.
      if (i % 17 == 0)
        sqlite3_bind_null(insert, 6);
      else
        sqlite3_bind_text(insert, 6, born.c_str(), -1, SQLITE_TRANSIENT);
      if (i % 13 == 0)
        sqlite3_bind_null(insert, 7);
      else
        sqlite3_bind_int(insert, 7, 4 + i % 890);
      sqlite3_bind_text(insert, 8, place.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 9, biography.c_str(), -1, SQLITE_TRANSIENT);
      if (i % 3 == 0)
        sqlite3_bind_null(insert, 10);
      else
        sqlite3_bind_text(insert, 10, first[(i + 1) % 8], -1, SQLITE_STATIC);
      Check(sqlite3_step(insert), db, "insert");
      sqlite3_reset(insert);
    }
    // The statement must be finalized first, as sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
  }
  ~TGeneratedTable() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    fs::remove_all(FDir, ec);
  }
  std::string Dir() const { return FDir.string(); }
  std::string Path() const { return (FDir / "Persons.DB").string(); }

private:
  fs::path FDir;
};

TGeneratedTable& MillionRows() {
  // Built on first call and kept until exit, so the benchmarks using it share one file. Posted
  // edits change a nickname but never the row count the loads check.
  static TGeneratedTable table(1000000);
  return table;
}

TGeneratedTable& SmallTable() {
  static TGeneratedTable table(1000);
  return table;
}

void BM_DatasetLoad(benchmark::State& AState) {
  TGeneratedTable& data = MillionRows();
  for (auto _ : AState) {
    TComponent owner(nullptr);
    auto* table = TComponent::Create<TTable>(&owner);
    table->SetDatabaseName(data.Dir());
    table->SetTableName("Persons.DB");
    auto* source = TComponent::Create<TDataSource>(&owner);
    source->SetDataSet(table);
    std::unique_ptr<TmzDBDataController> controllerObject = MakeObject<TmzDBDataController>();
    TmzDBDataController& controller = *controllerObject;
    std::vector<std::unique_ptr<TObject>> items;
    for (const char* column : kColumns) {
      items.push_back(MakeObject<TObject>());
      controller.CreateItemField(items.back().get());
      // The field just created is the last one, hence ItemCount() - 1.
      controller.ChangeFieldName(controller.ItemCount() - 1, column);
    }
    // Attached before Open, so that opening the table is what fills the controller; the record
    // count is checked right after.
    controller.SetDataSource(source);
    table->Open();
    if (controller.RecordCount() != 1000000) AState.SkipWithError("not every record was loaded");
    benchmark::DoNotOptimize(controller.GetValue(999999, 1));
    AState.PauseTiming();  // freeing a million records is not loading them
    controller.SetDataSource(nullptr);
    table->Close();
    AState.ResumeTiming();
  }
  AState.SetItemsProcessed(AState.iterations() * 1000000);
}
BENCHMARK(BM_DatasetLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Numbers carry a flag to tell NULL from 0, while a NULL text becomes an empty string.
struct TPlainRow {
  std::int64_t Id = 0;
  std::string First, Second;
  bool HasGender = false;
  int Gender = 0;
  std::string BirthName, Born;
  bool HasCountry = false;
  std::int64_t Country = 0;
  std::string Location, Biography, Nickname;
};

std::string Text(sqlite3_stmt* AStmt, int ACol) {
  // The text is fetched before its byte count, so the count matches the UTF-8 form, and it is
  // copied because the pointer lasts only until the next step.
  const unsigned char* text = sqlite3_column_text(AStmt, ACol);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(AStmt, ACol)))
              : std::string();
}

void BM_BaselineSqliteRead(benchmark::State& AState) {
  TGeneratedTable& data = MillionRows();
  for (auto _ : AState) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(data.Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Column 0 is the rowid, which is not stored, so the reads below start at 1.
    sqlite3_prepare_v2(
        db,
        "SELECT rowid, \"ID\", \"FIRSTNAME\", \"SECONDNAME\", \"GENDER\", \"BIRTHNAME\", \"DATEOFBIRTH\", "
        "\"BIRTHCOUNTRY\", \"LOCATIONOFBIRTH\", \"BIOGRAPHY\", \"NICKNAME\" FROM \"Persons\" ORDER BY rowid",
        -1, &stmt, nullptr);
    std::vector<TPlainRow> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      TPlainRow& row = rows.emplace_back();
      row.Id = sqlite3_column_int64(stmt, 1);
      row.First = Text(stmt, 2);
      row.Second = Text(stmt, 3);
      // The type is asked before the value is read, since a conversion can make it undefined.
      row.HasGender = sqlite3_column_type(stmt, 4) != SQLITE_NULL;
      row.Gender = sqlite3_column_int(stmt, 4);
      row.BirthName = Text(stmt, 5);
      row.Born = Text(stmt, 6);
      row.HasCountry = sqlite3_column_type(stmt, 7) != SQLITE_NULL;
      row.Country = sqlite3_column_int64(stmt, 7);
      row.Location = Text(stmt, 8);
      row.Biography = Text(stmt, 9);
      row.Nickname = Text(stmt, 10);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (rows.size() != 1000000) AState.SkipWithError("not every row was read");
    benchmark::DoNotOptimize(rows.data());
    AState.PauseTiming();
    // The rows' strings are freed with the clock stopped, as in the dataset load.
    rows = {};
    AState.ResumeTiming();
  }
  AState.SetItemsProcessed(AState.iterations() * 1000000);
}
BENCHMARK(BM_BaselineSqliteRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// One edit posted the way the card view posts it: a controller bound to the table (all records
// loaded, as the demo does) stores the value and posts, which goes through the dataset to the file.
// One post must cost the same on a big table as on a small one.
void PostEdits(benchmark::State& AState, TGeneratedTable& AData) {
  TComponent owner(nullptr);
  auto* table = TComponent::Create<TTable>(&owner);
  table->SetDatabaseName(AData.Dir());
  table->SetTableName("Persons.DB");
  auto* source = TComponent::Create<TDataSource>(&owner);
  source->SetDataSet(table);
  std::unique_ptr<TmzDBDataController> controller = MakeObject<TmzDBDataController>();
  std::vector<std::unique_ptr<TObject>> items;
  for (const char* column : kColumns) {
    items.push_back(MakeObject<TObject>());
    controller->CreateItemField(items.back().get());
    controller->ChangeFieldName(controller->ItemCount() - 1, column);
  }
  const int nickname = controller->ItemCount() - 1;
  controller->SetDataSource(source);
  table->Open();
  // Index 500 exists in both table sizes, so both runs edit the same position.
  controller->SetFocusedRowIndex(500);
  int n = 0;
  for (auto _ : AState) {
    // The counter makes each value differ from the one before, so no pass posts an unchanged
    // field; its final value also names the text expected after the loop.
    const std::string value = "Nick " + std::to_string(++n);
    if (!controller->StoreEditingValue(nickname, TVariant(value))) AState.SkipWithError("the edit did not start");
    controller->PostEditing();
  }
  if (table->FieldByName("NICKNAME")->AsString() != "Nick " + std::to_string(n))
    AState.SkipWithError("the last edit did not reach the table");
  controller->SetDataSource(nullptr);
}

void BM_DatasetPostEdit1K(benchmark::State& AState) { PostEdits(AState, SmallTable()); }
BENCHMARK(BM_DatasetPostEdit1K)->Unit(benchmark::kMicrosecond);

void BM_DatasetPostEdit1M(benchmark::State& AState) { PostEdits(AState, MillionRows()); }
BENCHMARK(BM_DatasetPostEdit1M)->Unit(benchmark::kMicrosecond);

void BM_BaselineSqliteUpdate(benchmark::State& AState) {
  TGeneratedTable& data = SmallTable();
  sqlite3* db = nullptr;
  sqlite3_open_v2(data.Path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db, "UPDATE \"Persons\" SET \"NICKNAME\" = ?1 WHERE rowid = ?2", -1, &update, nullptr);
  int n = 0;
  for (auto _ : AState) {
    const std::string value = "Nick " + std::to_string(++n);
    sqlite3_bind_text(update, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    // Rowid 501 is the 501st generated person, counted from 1, where the controller's row index
    // counts from 0.
    sqlite3_bind_int64(update, 2, 501);
    // With no explicit transaction, each step commits its own update, so a pass includes the
    // commit.
    if (sqlite3_step(update) != SQLITE_DONE) AState.SkipWithError(sqlite3_errmsg(db));
    // A stepped statement must be reset before the next pass can bind to it again.
    sqlite3_reset(update);
  }
  sqlite3_finalize(update);
  sqlite3_close(db);
}
BENCHMARK(BM_BaselineSqliteUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
