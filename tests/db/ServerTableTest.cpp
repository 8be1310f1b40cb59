// What only tables on a PostgreSQL server meet: other users, logins, sessions, names the server
// must take verbatim. Skipped when no test server was started.
#include <gtest/gtest.h>

#include <functional>

#include "data/mzDBDataController.h"
#include "platform/base/FormatSettings.h"
#include "tests/db/DBTestSupport.h"

namespace {

// The fixture gives a test the persons table on the server plus the means to reach the same schema
// over further connections. Databases, tables, fields and sources made here belong to FDb.Owner(),
// so no test deletes them itself.
class ServerTableTest : public ::testing::Test {
protected:
  // The skip returns from SetUp at once, before the persons table is created, and googletest then
  // leaves out the test body.
  void SetUp() override {
    if (!FServer.Available()) GTEST_SKIP() << NoServerMessage;
    FDb.CreatePersons();
  }

  // A second user: a database of its own on the same schema, and the persons table through it.
  TTable* OtherUser() {
    // The table finds its connection by database name, so both calls below must use the same
    // "OtherUserDB". Passing FDb.Schema() makes this connection see the very rows FDb works on.
    auto* database = new TDatabase(FDb.Owner());
    database->SetDatabaseName("OtherUserDB");
    database->SetDriverName("POSTGRESQL");
    database->SetParams(FServer.Params(FDb.Schema()));
    auto* table = new TTable(FDb.Owner());
    table->SetDatabaseName("OtherUserDB");
    table->SetTableName("Persons.DB");
    table->Open();
    return table;
  }
  // Turns a failure into text that can be compared. Work that succeeds gives "no error", so a
  // missing refusal shows up as a readable mismatch; an exception of another type passes through
  // and fails the test.
  std::string Message(const std::function<void()>& AWork) {
    try {
      AWork();
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
    return "no error";
  }
  // Opens a connection that is expected to fail and returns its message. The counter gives the
  // probes the names Probe1, Probe2 and so on, so that several can exist side by side under one
  // owner.
  std::string ConnectError(std::vector<std::string> AParams) {
    auto* database = new TDatabase(FDb.Owner());
    database->SetDatabaseName("Probe" + std::to_string(++FProbes));
    database->SetDriverName("POSTGRESQL");
    database->SetParams(std::move(AParams));
    std::string message = Message([&] { database->Open(); });
    EXPECT_FALSE(database->Connected());
    return message;
  }

  // Members are built in this order and destroyed in reverse, so the invariant formats are in
  // force before the temporary database is made and until it is gone.
  TFormatSettingsGuard FFormat{TFormatSettings::Invariant()};
  TTestServer FServer = TTestServer::FromEnvironment();
  TTempDatabase FDb{TDriverKind::PostgreSQL};
  int FProbes = 0;
};

// Both tables stand on Anna's record throughout. The steps refuse a post, repeat it, cancel after
// a refusal, and finally post to a deleted record; each step starts from the stored state the one
// before it left.
TEST_F(ServerTableTest, AnEditOfARecordAnotherUserChangedIsRefusedAndKept) {
  TTable* mine = FDb.Table("Persons.DB");
  mine->Open();
  TTable* theirs = OtherUser();
  mine->Edit();
  mine->FieldByName("FIRSTNAME")->SetAsString("Annika");
  theirs->Edit();
  // The other user changes a different field from mine, so the refusal below is about the record
  // as a whole and not about two values for one field.
  theirs->FieldByName("NICKNAME")->SetAsString("Nan");
  theirs->Post();

  EXPECT_EQ(Message([&] { mine->Post(); }), "Record changed by another user");
  EXPECT_EQ(mine->State(), dsEdit);
  EXPECT_EQ(mine->FieldByName("FIRSTNAME")->AsString(), "Annika");
  // Reading the record again through the other connection shows that the refused post wrote
  // nothing.
  theirs->Refresh();
  EXPECT_EQ(theirs->FieldByName("FIRSTNAME")->AsString(), "Anna");
  // Posting the same edit again, now that the user has been told, writes it; only the changed
  // field is written, so the other user's change stays.
  mine->Post();
  EXPECT_EQ(mine->FieldByName("FIRSTNAME")->AsString(), "Annika");
  EXPECT_EQ(mine->FieldByName("NICKNAME")->AsString(), "Nan");

  // Cancelling instead shows what the record holds now.
  mine->Edit();
  mine->FieldByName("FIRSTNAME")->SetAsString("Ann");
  // My second post has changed the record since this table last read it. Without the refresh, this
  // user's own post would be the one refused.
  theirs->Refresh();
  theirs->Edit();
  theirs->FieldByName("FIRSTNAME")->SetAsString("Anja");
  theirs->Post();
  EXPECT_EQ(Message([&] { mine->Post(); }), "Record changed by another user");
  // The refused value "Ann" and the earlier "Annika" are both out of date by now, so Cancel has to
  // read the record from the server again to arrive at "Anja".
  mine->Cancel();
  EXPECT_EQ(mine->FieldByName("FIRSTNAME")->AsString(), "Anja");

  // A record the other user deleted cannot be written either.
  mine->Edit();
  mine->FieldByName("FIRSTNAME")->SetAsString("Gone");
  theirs->Delete();
  // rfind(text, 0) looks at position 0 only, so a result of 0 means "starts with". The rest of the
  // message is left open.
  EXPECT_EQ(Message([&] { mine->Post(); }).rfind("Record not found", 0), 0u);
  EXPECT_EQ(mine->State(), dsEdit);
}

// The probes differ in one respect at a time, so a message can be traced to its cause: the port,
// the user, the database name or the password.
TEST_F(ServerTableTest, ConnectingFailsClearlyWithoutTakingAPassword) {
  // No server on the port, a user the server refuses, a database it lacks.
  const std::string noServer = ConnectError({"HOST=127.0.0.1", "PORT=1", "DATABASE NAME=" + FServer.Database});
  EXPECT_EQ(noServer.rfind("Cannot connect to the database server: ", 0), 0u) << noServer;
  const std::string refused = ConnectError(
      {"HOST=127.0.0.1", "PORT=" + FServer.Port, "DATABASE NAME=" + FServer.Database, "USER NAME=nobody_here"});
  EXPECT_EQ(refused.rfind("Cannot connect to the database server: ", 0), 0u) << refused;
  // The common prefix alone would hide the reason, so the message must also carry the detail that
  // names the refused user.
  EXPECT_NE(refused.find("nobody_here"), std::string::npos) << refused;
  std::vector<std::string> otherDatabase = {"HOST=" + FServer.Host, "PORT=" + FServer.Port,
                                            "DATABASE NAME=no_such_database", "USER NAME=" + FServer.User};
  const std::string noDatabase = ConnectError(otherDatabase);
  EXPECT_NE(noDatabase.find("no_such_database"), std::string::npos) << noDatabase;
  // A password in the parameters is refused before anything is sent.
  std::vector<std::string> withPassword = FServer.Params();
  withPassword.push_back("PASSWORD=secret");
  const std::string password = ConnectError(withPassword);
  // The message has to point to PGPASSFILE, the variable through which PostgreSQL's client library
  // finds a password file, and it must not repeat the password it was given.
  EXPECT_NE(password.find("PGPASSFILE"), std::string::npos) << password;
  EXPECT_EQ(password.find("secret"), std::string::npos) << password;

  // A table opened over a database that cannot connect fails the same way and stays closed.
  auto* database = new TDatabase(FDb.Owner());
  database->SetDatabaseName("DownDB");
  database->SetDriverName("POSTGRESQL");
  database->SetParams({"HOST=127.0.0.1", "PORT=1", "DATABASE NAME=x"});
  // FDb.Table hands out a table bound to the working test database; it is moved to DownDB before
  // the first Open, so Open is what triggers the failing connection.
  TTable* table = FDb.Table("Persons.DB");
  table->SetDatabaseName("DownDB");
  EXPECT_EQ(Message([&] { table->Open(); }).rfind("Cannot connect to the database server: ", 0), 0u);
  EXPECT_FALSE(table->Active());
}

TEST_F(ServerTableTest, AMissingTableOrColumnSaysWhatIsMissing) {
  TTable* nowhere = FDb.Table("Nowhere.DB");
  const std::string missing = Message([&] { nowhere->Open(); });
  // The message gives the table name without its ".DB" ending: "Nowhere.DB" is reported as
  // "Nowhere".
  EXPECT_EQ(missing.rfind("Table does not exist. Table: Nowhere. Database: ", 0), 0u) << missing;
  TTable* table = FDb.Table("Persons.DB");
  // A persistent field must find its column when the table opens. The persons table has no MISSING
  // column, so Open fails although the table itself exists.
  auto* field = new TStringField(FDb.Owner());
  field->SetFieldName("MISSING");
  field->SetDataSet(table);
  EXPECT_EQ(Message([&] { table->Open(); }), "Field 'MISSING' not found");
  EXPECT_FALSE(table->Active());
}

TEST_F(ServerTableTest, NamesWithQuotesAndSemicolonsAreTakenVerbatim) {
  // The inner double quote would end a quoted SQL identifier if it were not escaped, and the rest
  // would then run as a statement of its own.
  const std::string tableName = "Odd\"; DROP TABLE \"Persons\"; --";
  // (Field names lists are separated by semicolons, so a field name holds none.)
  const std::string fieldName = "it's \"odd\" -- DROP TABLE Persons";
  TFieldDefs defs;
  defs.Add("ID", ftAutoInc);
  defs.Add(fieldName, ftString, 60);
  // The null ID leaves the numbering to the table. The text value begins with a single quote,
  // which would end an SQL string literal in the same way.
  FDb.CreateTable(tableName + ".DB", defs, {{TVariant::Null(), TVariant("'; DROP TABLE \"Persons\"; --")}});
  TTable* odd = FDb.Table(tableName + ".DB");
  odd->Open();
  EXPECT_EQ(odd->FieldByName(fieldName)->AsString(), "'; DROP TABLE \"Persons\"; --");
  // Locate is given both the odd field name and the odd value, so the two are also tried in a
  // search and not just in reading.
  EXPECT_TRUE(odd->Locate(fieldName, TVariant("'; DROP TABLE \"Persons\"; --")));
  // The persons are still there.
  TTable* persons = FDb.Table("Persons.DB");
  persons->Open();
  // The count is still the three records from SetUp, which it could not be if any of the names or
  // values above had been run as SQL.
  EXPECT_EQ(persons->RecordCount(), 3);
  // A text the server cannot hold whole is refused, not cut short.
  odd->Edit();
  // The length is given because a string built from the bare literal would stop at the zero: 6
  // characters of "before", the zero and 5 of "after" make 12.
  odd->FieldByName(fieldName)->SetAsString(std::string("before\0after", 12));
  EXPECT_NE(Message([&] { odd->Post(); }).find("cannot hold a zero character"), std::string::npos);
  EXPECT_EQ(odd->State(), dsEdit);
}

TEST_F(ServerTableTest, APostTheServerRefusesKeepsTheEditWithTheServersMessage) {
  TFieldDefs defs;
  defs.Add("ID", ftAutoInc);
  defs.Add("CODE", ftString, 10);
  // The unique index on CODE is what the server enforces. Two records are enough: changing the
  // second from "B" to "A" collides with the first.
  TTable* codes = FDb.CreateTable("Codes.DB", defs, {{TVariant::Null(), "A"}, {TVariant::Null(), "B"}},
                                  {{"ByCode", "CODE", {ixUnique}}});
  codes->Open();
  codes->Next();
  codes->Edit();
  codes->FieldByName("CODE")->SetAsString("A");
  const std::string message = Message([&] { codes->Post(); });
  // This wording is PostgreSQL's own, so finding it shows that the server's reason reaches the
  // caller.
  EXPECT_NE(message.find("duplicate key value violates unique constraint"), std::string::npos) << message;
  EXPECT_EQ(codes->State(), dsEdit);
  EXPECT_EQ(codes->FieldByName("CODE")->AsString(), "A");
  // The session goes on: the corrected edit posts.
  codes->FieldByName("CODE")->SetAsString("C");
  codes->Post();
  EXPECT_EQ(codes->FieldByName("CODE")->AsString(), "C");
}

TEST_F(ServerTableTest, TheDemosTablesLoadedOnTheServerReadAsTheirFieldKinds) {
  auto* database = new TDatabase(FDb.Owner());
  database->SetDatabaseName("DemoServerDB");
  database->SetDriverName("POSTGRESQL");
  // Params() is called without a schema here, so this connection does not look at the test's own
  // schema. The count of 35 below tells the demo's persons from the three that SetUp created.
  database->SetParams(FServer.Params());
  TTable* persons = FDb.Table("Persons.DB");
  persons->SetDatabaseName("DemoServerDB");
  persons->Open();
  EXPECT_EQ(persons->RecordCount(), 35);  // the persons of Data/persons.csv
  EXPECT_EQ(persons->FieldByName("ID")->DataType(), ftAutoInc);
  EXPECT_EQ(persons->FieldByName("FIRSTNAME")->Size(), 50);
  EXPECT_EQ(persons->FieldByName("GENDER")->DataType(), ftBoolean);
  EXPECT_EQ(persons->FieldByName("DATEOFBIRTH")->DataType(), ftDateTime);
  EXPECT_EQ(persons->FieldByName("BIOGRAPHY")->DataType(), ftMemo);
  EXPECT_EQ(persons->FieldByName("FIRSTNAME")->AsString(), "Helga");
  // The name holds a letter outside ASCII, so the comparison also covers the text encoding on the
  // way from the server.
  EXPECT_EQ(persons->FieldByName("LOCATIONOFBIRTH")->AsString(), "Tromsø");
  EXPECT_EQ(persons->FieldByName("DATEOFBIRTH")->AsDateTime(), EncodeDate(1958, 4, 17));
  EXPECT_EQ(persons->FieldByName("BIRTHCOUNTRY")->AsInteger(), 578);
  TTable* countries = FDb.Table("Countries.DB");
  countries->SetDatabaseName("DemoServerDB");
  countries->Open();
  // 578 is the BIRTHCOUNTRY read from the first person above, so the lookup also shows that the
  // two demo tables fit together.
  EXPECT_EQ(countries->Lookup("ID", 578, "NAME"), TVariant("Norway"));
}

TEST_F(ServerTableTest, GridModeReadsItsWindowByKeyWhereverItLies) {
  // Keys with gaps (3, 6, 9, ... 300), more rows than one window read ahead holds.
  TFieldDefs defs;
  defs.Add("ID", ftAutoInc);
  defs.Add("CODE", ftString, 10);
  std::vector<std::vector<TVariant>> rows;
  // The table numbers the records 1 to 300 in this order, so the code "K" plus a number names the
  // record's ID, and the windows below can be checked by their codes.
  for (int i = 1; i <= 300; ++i) rows.push_back({TVariant::Null(), TVariant("K" + std::to_string(i))});
  TTable* table = FDb.CreateTable("Keys.DB", defs, rows);
  table->Open();
  // Delete leaves the cursor on the record that follows, so Next is called just for records that
  // are kept. Calling it after a delete as well would pass over a record unchecked.
  while (!table->Eof()) {
    if (table->FieldByName("ID")->AsInteger() % 3 != 0)
      table->Delete();
    else
      table->Next();
  }
  ASSERT_EQ(table->RecordCount(), 100);
  table->First();
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(table);
  std::unique_ptr<TmzDBDataController> controller = MakeObject<TmzDBDataController>();
  TObject item;
  controller->CreateItemField(&item);
  controller->ChangeFieldName(0, "CODE");
  // The window size and grid mode are set before the data source, so the first load already reads
  // a window of five and not the whole table.
  controller->DataModeController().SetGridModeBufferCount(5);
  controller->DataModeController().SetGridMode(true);
  controller->SetDataSource(source);
  auto window = [&] {
    std::vector<std::string> codes;
    for (int i = 0; i < controller->RecordCount(); ++i) codes.push_back(VarToStr(controller->GetValue(i, 0)));
    return codes;
  };
  ASSERT_TRUE(controller->IsGridMode());
  EXPECT_EQ(window(), (std::vector<std::string>{"K3", "K6", "K9", "K12", "K15"}));
  // From record 1 a move by 80 reaches record 81, whose key is 3 * 81 = 243. The window moves just
  // far enough to hold it as its last row: records 77 to 81, keys 231 to 243.
  table->MoveBy(80);
  EXPECT_EQ(table->FieldByName("ID")->AsInteger(), 243);
  EXPECT_EQ(window(), (std::vector<std::string>{"K231", "K234", "K237", "K240", "K243"}));
  table->Last();
  EXPECT_EQ(window(), (std::vector<std::string>{"K288", "K291", "K294", "K297", "K300"}));
  // The source belongs to FDb and outlives the local item and controller, so the link is cut
  // before those two go out of scope.
  controller->SetDataSource(nullptr);
}

}  // namespace
