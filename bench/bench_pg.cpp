// Reading a server table through the dataset, beside the plain libpq work it stands on. Needs the
// server of scripts/pg-start.sh (MZ_PG_HOST, MZ_PG_PORT, MZ_PG_USER, MZ_PG_DATABASE); without it
// every benchmark here reports that it was skipped.
//
//   BM_PgLoad            open the demo's persons table through a connected database, read every
//                        field of every record, close (target: at most 2x the baseline)
//   BM_BaselinePgRead    the same rows with one PQexecParams, every value copied into vectors
//   BM_PgGridFirstFrame1K / 1M
//                        open a generated persons table of 1,000 / 1,000,000 rows and show its first
//                        frame through a controller in grid mode (a window of 20 records read by key)
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/mzDBDataController.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace {

// An unset variable reads as an empty string, since a std::string must not be built from the null
// that getenv then returns. Unset and empty thus look the same to ServerGiven, which takes both as
// not given.
std::string Env(const char* AName) {
  const char* value = std::getenv(AName);
  return value ? value : "";
}

// Host, port and database must all be non-empty; the user is not checked here. This reads only the
// environment and does not connect, so a wrong address shows up later, at the first connection. On
// false the error is already set and the caller must return before its timing loop.
bool ServerGiven(benchmark::State& AState) {
  if (!Env("MZ_PG_HOST").empty() && !Env("MZ_PG_PORT").empty() && !Env("MZ_PG_DATABASE").empty()) return true;
  AState.SkipWithError("skipped: no PostgreSQL server (eval \"$(bash scripts/pg-start.sh)\" first)");
  return false;
}

// The database belongs to AOwner, so callers may drop the returned pointer. Tables reach it by the
// name "BenchServer", which must match the one they pass to their own SetDatabaseName.
TDatabase* OpenServer(TComponent* AOwner) {
  auto* database = TComponent::Create<TDatabase>(AOwner);
  database->SetDatabaseName("BenchServer");
  database->SetDriverName("POSTGRESQL");
  database->SetParams({"HOST=" + Env("MZ_PG_HOST"), "PORT=" + Env("MZ_PG_PORT"),
                       "DATABASE NAME=" + Env("MZ_PG_DATABASE"), "USER NAME=" + Env("MZ_PG_USER")});
  database->Open();
  return database;
}

// The strings are named locals because the values array holds only their c_str() pointers, which
// must stay valid until PQconnectdbParams returns. Both arrays end in a null that marks their
// length. The caller must hand the connection to PQfinish even when connecting failed.
PGconn* PlainConnection() {
  const std::string host = Env("MZ_PG_HOST"), port = Env("MZ_PG_PORT"), dbname = Env("MZ_PG_DATABASE"),
                    user = Env("MZ_PG_USER");
  const char* keys[] = {"host", "port", "dbname", "user", nullptr};
  const char* values[] = {host.c_str(), port.c_str(), dbname.c_str(), user.c_str(), nullptr};
  return PQconnectdbParams(keys, values, 0);
}

// The rows of the demo's persons table on the server (the demo's data grows now and then).
std::size_t PersonsOnServer() {
  PGconn* conn = PlainConnection();
  PGresult* result = PQexec(conn, "SELECT count(*) FROM \"Persons\"");
  // A failed connection or query gives 0, which the benchmarks report as an error after their
  // loops.
  const std::size_t count =
      PQresultStatus(result) == PGRES_TUPLES_OK ? std::strtoul(PQgetvalue(result, 0, 0), nullptr, 10) : 0;
  PQclear(result);
  PQfinish(conn);
  return count;
}

void BM_PgLoad(benchmark::State& AState) {
  if (!ServerGiven(AState)) return;
  const std::size_t persons = PersonsOnServer();
  TComponent owner(nullptr);
  // The server connection is opened ahead of the loop, so the timing covers opening, reading and
  // closing the table but not the login.
  OpenServer(&owner);
  auto* table = TComponent::Create<TTable>(&owner);
  table->SetDatabaseName("BenchServer");
  table->SetTableName("Persons.DB");
  std::size_t values = 0;
  for (auto _ : AState) {
    table->Open();
    table->DisableControls();
    for (table->First(); !table->Eof(); table->Next())
      for (int i = 0; i < table->FieldCount(); ++i) {
        TVariant value = table->Fields()[i]->Value();
        benchmark::DoNotOptimize(value);
        ++values;
      }
    table->EnableControls();
    table->Close();
  }
  // Each record must yield 10 field values: 3 iterations over 15 records have to count 450. Zero
  // persons needs its own test, because 0 values read would equal the 0 expected.
  if (persons == 0 || values != static_cast<std::size_t>(AState.iterations()) * persons * 10)
    AState.SkipWithError("not every value was read");
  AState.counters["Records"] = static_cast<double>(persons);
}
BENCHMARK(BM_PgLoad)->Unit(benchmark::kMicrosecond);

void BM_BaselinePgRead(benchmark::State& AState) {
  if (!ServerGiven(AState)) return;
  const std::size_t persons = PersonsOnServer();
  PGconn* conn = PlainConnection();
  if (PQstatus(conn) != CONNECTION_OK) {
    AState.SkipWithError(PQerrorMessage(conn));
    PQfinish(conn);
    return;
  }
  std::size_t count = 0;
  for (auto _ : AState) {
    // ID is selected twice and the copy loop starts at column 1, so 11 selected columns give 10
    // copied values, as many as BM_PgLoad expects per record. The last argument, 0, asks for the
    // values as text.
    PGresult* result =
        PQexecParams(conn,
                     "SELECT \"ID\", \"ID\", \"FIRSTNAME\", \"SECONDNAME\", \"GENDER\", \"BIRTHNAME\", "
                     "\"DATEOFBIRTH\", \"BIRTHCOUNTRY\", \"LOCATIONOFBIRTH\", \"BIOGRAPHY\", "
                     "\"NICKNAME\" FROM \"Persons\" ORDER BY \"ID\"",
                     0, nullptr, nullptr, nullptr, nullptr, 0);
    // A failed query has no tuples, so it adds nothing to count and the check after the loop
    // catches it. The copies must be made before PQclear, which frees the memory PQgetvalue points
    // into; a NULL is copied as an empty string.
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(PQntuples(result)));
    for (int r = 0; r < PQntuples(result); ++r)
      for (int c = 1; c < PQnfields(result); ++c)
        rows[static_cast<std::size_t>(r)].emplace_back(PQgetvalue(result, r, c),
                                                       static_cast<std::size_t>(PQgetlength(result, r, c)));
    count += rows.size();
    benchmark::DoNotOptimize(rows.data());
    PQclear(result);
  }
  PQfinish(conn);
  if (persons == 0 || count != static_cast<std::size_t>(AState.iterations()) * persons)
    AState.SkipWithError("not every row was read");
}
BENCHMARK(BM_BaselinePgRead)->Unit(benchmark::kMicrosecond);

// A generated persons table "BenchPersons<rows>" (made once; the test server is thrown away).
bool GenerateTable(benchmark::State& AState, int ARows, std::string& AName) {
  AName = "BenchPersons" + std::to_string(ARows);
  PGconn* conn = PlainConnection();
  const std::string quoted = "\"" + AName + "\"";
  // Every column is computed from n, so the contents are repeatable: n = 1000 gives "Second 23"
  // (1000 % 977), a true GENDER and country 114 (4 + 1000 % 890). Both statements go through one
  // PQexec and so form one transaction: if adding the key fails, no table without a key stays
  // behind for a later call to find.
  const std::string create =
      "CREATE TABLE " + quoted +
      " AS SELECT n AS \"ID\", 'First ' || n AS \"FIRSTNAME\", 'Second ' || (n % 977) AS \"SECONDNAME\", "
      "n % 2 = 0 AS \"GENDER\", 'Born ' || n AS \"BIRTHNAME\", timestamp '1940-01-01' + (n % 20000) * interval "
      "'1 day' AS \"DATEOFBIRTH\", 4 + n % 890 AS \"BIRTHCOUNTRY\", 'Town ' || (n % 1000) AS "
      "\"LOCATIONOFBIRTH\", 'Person ' || n || ' grew up by the sea.' AS \"BIOGRAPHY\", 'Nick' AS \"NICKNAME\" "
      "FROM generate_series(1, " +
      std::to_string(ARows) + ") AS n; ALTER TABLE " + quoted + " ADD PRIMARY KEY (\"ID\")";
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (!ok) AState.SkipWithError(PQerrorMessage(conn));
  // The first failure clears ok, and each later call then returns at once, so the steps need no
  // checks between them. The result is the first value of a query; a command, a NULL and a failure
  // all give an empty string.
  auto run = [&](const std::string& ASql, ExecStatusType AWanted) {
    if (!ok) return std::string();
    PGresult* result = PQexec(conn, ASql.c_str());
    ok = PQresultStatus(result) == AWanted;
    if (!ok) AState.SkipWithError(PQresultErrorMessage(result));
    std::string first =
        ok && AWanted == PGRES_TUPLES_OK && !PQgetisnull(result, 0, 0) ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    return first;
  };
  // to_regclass gives NULL for an unknown table, and the inner double quotes keep the mixed case
  // of the name. A failed lookup also comes back empty, but ok is then false and the two runs
  // below do nothing.
  if (run("SELECT to_regclass('" + quoted + "')::text", PGRES_TUPLES_OK).empty()) {
    run(create, PGRES_COMMAND_OK);
    // VACUUM cannot run inside a transaction, so it needs a PQexec of its own.
    run("VACUUM ANALYZE " + quoted, PGRES_COMMAND_OK);
  }
  PQfinish(conn);
  return ok;
}

void GridFirstFrame(benchmark::State& AState, int ARows) {
  if (!ServerGiven(AState)) return;
  std::string name;
  if (!GenerateTable(AState, ARows, name)) return;
  TComponent owner(nullptr);
  OpenServer(&owner);
  auto* table = TComponent::Create<TTable>(&owner);
  table->SetDatabaseName("BenchServer");
  table->SetTableName(name);
  auto* source = TComponent::Create<TDataSource>(&owner);
  source->SetDataSet(table);
  std::unique_ptr<TmzDBDataController> controller = MakeObject<TmzDBDataController>();
  std::vector<std::unique_ptr<TObject>> items;
  for (const char* column : {"ID", "FIRSTNAME", "SECONDNAME", "BIOGRAPHY"}) {
    items.push_back(MakeObject<TObject>());
    controller->CreateItemField(items.back().get());
    // The field just created is the last one, hence ItemCount() - 1.
    controller->ChangeFieldName(controller->ItemCount() - 1, column);
  }
  controller->DataModeController().SetGridModeBufferCount(20);
  controller->DataModeController().SetGridMode(true);
  // The source is attached after the items and grid mode are set and while the table is still
  // closed, so the first Open already meets a fully configured controller.
  controller->SetDataSource(source);
  for (auto _ : AState) {
    table->Open();
    if (controller->RecordCount() != 20) {
      AState.SkipWithError(
          ("the first frame holds " + std::to_string(controller->RecordCount()) + " records").c_str());
      // SkipWithError does not leave a range-based loop by itself.
      break;
    }
    // Record 19 is the last of the 20 in the window and item 1 is FIRSTNAME.
    benchmark::DoNotOptimize(controller->GetValue(19, 1));
    table->Close();
  }
  controller->SetDataSource(nullptr);
}

void BM_PgGridFirstFrame1K(benchmark::State& AState) { GridFirstFrame(AState, 1000); }
BENCHMARK(BM_PgGridFirstFrame1K)->Unit(benchmark::kMillisecond);

void BM_PgGridFirstFrame1M(benchmark::State& AState) { GridFirstFrame(AState, 1000000); }
BENCHMARK(BM_PgGridFirstFrame1M)->Unit(benchmark::kMillisecond);

}  // namespace
