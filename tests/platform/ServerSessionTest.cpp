// A server session that goes away in the middle of an edit: the post fails clearly, the typed edit
// stays, and the next post opens a new session. Skipped when no test server was started.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/base/Component.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace {

std::string Env(const char* AName) {
  const char* value = std::getenv(AName);
  return value ? value : "";
}

// Runs ASql over a connection of its own (another program); answers the rows it returned.
int OtherProgram(const std::string& ASql, const std::string& AParam) {
  const std::string host = Env("MZ_PG_HOST"), port = Env("MZ_PG_PORT"), user = Env("MZ_PG_USER"),
                    dbname = Env("MZ_PG_DATABASE");
  const char* keys[] = {"host", "port", "dbname", "user", nullptr};
  const char* values[] = {host.c_str(), port.c_str(), dbname.c_str(), user.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 0);
  EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
  const char* params[] = {AParam.c_str()};
  PGresult* result = PQexecParams(conn, ASql.c_str(), 1, nullptr, params, nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(result);
  EXPECT_TRUE(status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) << PQerrorMessage(conn);
  const int rows = status == PGRES_TUPLES_OK ? PQntuples(result) : std::atoi(PQcmdTuples(result));
  PQclear(result);
  PQfinish(conn);
  return rows;
}

bool ServerGiven() {
  return !Env("MZ_PG_HOST").empty() && !Env("MZ_PG_PORT").empty() && !Env("MZ_PG_DATABASE").empty();
}

// A connected server database using the schema ASchema, and a new table in it.
TTable* ServerTable(TComponent* AOwner, const std::string& ASchema, const std::string& AName) {
  auto* database = new TDatabase(AOwner);
  database->SetDatabaseName("SessionDB");
  database->SetDriverName("POSTGRESQL");
  database->SetParams({"HOST=" + Env("MZ_PG_HOST"), "PORT=" + Env("MZ_PG_PORT"),
                       "DATABASE NAME=" + Env("MZ_PG_DATABASE"), "USER NAME=" + Env("MZ_PG_USER"),
                       "SCHEMA=" + ASchema});
  auto* table = new TTable(AOwner);
  table->SetDatabaseName("SessionDB");
  table->SetTableName(AName);
  table->FieldDefs().Add("ID", ftAutoInc);
  table->FieldDefs().Add("NAME", ftString, 20);
  table->FieldDefs().Add("SEEN", ftDateTime);
  table->CreateTable();
  table->Open();
  table->Append();
  table->FieldByName("NAME")->SetAsString("before");
  table->Post();
  return table;
}

TEST(ServerSessionTest, ASessionLostMidEditKeepsTheEditAndTheNextPostReconnects) {
  if (!ServerGiven()) GTEST_SKIP() << "no PostgreSQL server was started";
  // A table name no other test uses: the session to cut is the one whose last statement named it.
  const std::string name = "Lost" + std::to_string(getpid());
  TComponent owner(nullptr);
  TTable* table = ServerTable(&owner, "session_" + name, name);
  table->Edit();
  table->FieldByName("NAME")->SetAsString("typed");
  ASSERT_EQ(OtherProgram("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                         "WHERE pid <> pg_backend_pid() AND query LIKE $1",
                         "%\"" + name + "\"%"),
            1);

  try {
    table->Post();
    FAIL() << "posted over a lost session";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message().rfind("The connection to the database server was lost", 0), 0u) << e.Message();
  }
  EXPECT_EQ(table->State(), dsEdit);
  EXPECT_EQ(table->FieldByName("NAME")->AsString(), "typed");
  table->Post();
  table->Close();
  table->Open();
  EXPECT_EQ(table->FieldByName("NAME")->AsString(), "typed");
}

TEST(ServerSessionTest, MicrosecondsAnotherProgramStoredAreNoChangeByAnotherUser) {
  if (!ServerGiven()) GTEST_SKIP() << "no PostgreSQL server was started";
  const std::string name = "Micro" + std::to_string(getpid());
  const std::string schema = "session_" + name;
  TComponent owner(nullptr);
  TTable* table = ServerTable(&owner, schema, name);
  ASSERT_EQ(OtherProgram("UPDATE \"" + schema + "\".\"" + name + "\" SET \"SEEN\" = $1::timestamp",
                         "2001-02-03 04:05:06.123456"),
            1);
  table->Refresh();
  table->Edit();
  table->FieldByName("NAME")->SetAsString("after");
  table->Post();
  EXPECT_EQ(table->FieldByName("NAME")->AsString(), "after");
}

}  // namespace
