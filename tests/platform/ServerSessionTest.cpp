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

TEST(ServerSessionTest, ASessionLostMidEditKeepsTheEditAndTheNextPostReconnects) {
  const std::string host = Env("MZ_PG_HOST"), port = Env("MZ_PG_PORT"), user = Env("MZ_PG_USER"),
                    dbname = Env("MZ_PG_DATABASE");
  if (host.empty() || port.empty() || dbname.empty()) GTEST_SKIP() << "no PostgreSQL server was started";
  // A table name no other test uses: the session to cut is the one whose last statement named it.
  const std::string name = "Lost" + std::to_string(getpid());
  TComponent owner(nullptr);
  auto* database = new TDatabase(&owner);
  database->SetDatabaseName("SessionDB");
  database->SetDriverName("POSTGRESQL");
  database->SetParams(
      {"HOST=" + host, "PORT=" + port, "DATABASE NAME=" + dbname, "USER NAME=" + user, "SCHEMA=session_" + name});
  auto* table = new TTable(&owner);
  table->SetDatabaseName("SessionDB");
  table->SetTableName(name);
  table->FieldDefs().Add("ID", ftAutoInc);
  table->FieldDefs().Add("NAME", ftString, 20);
  table->CreateTable();
  table->Open();
  table->Append();
  table->FieldByName("NAME")->SetAsString("before");
  table->Post();
  table->Edit();
  table->FieldByName("NAME")->SetAsString("typed");

  const char* keys[] = {"host", "port", "dbname", "user", nullptr};
  const char* values[] = {host.c_str(), port.c_str(), dbname.c_str(), user.c_str(), nullptr};
  PGconn* admin = PQconnectdbParams(keys, values, 0);
  ASSERT_EQ(PQstatus(admin), CONNECTION_OK) << PQerrorMessage(admin);
  const std::string pattern = "%\"" + name + "\"%";
  const char* params[] = {pattern.c_str()};
  PGresult* cut = PQexecParams(admin,
                               "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                               "WHERE pid <> pg_backend_pid() AND query LIKE $1",
                               1, nullptr, params, nullptr, nullptr, 0);
  ASSERT_EQ(PQresultStatus(cut), PGRES_TUPLES_OK) << PQerrorMessage(admin);
  ASSERT_EQ(PQntuples(cut), 1);
  PQclear(cut);
  PQfinish(admin);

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

}  // namespace
