// The settings file that puts the demo's tables on a server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo/DemoTables.h"
#include "tests/demo/DemoDataFolder.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with its own temporary folder and therefore no settings file; the tests write
// one when they need it.
class DatabaseSettingsTest : public ::testing::Test {
protected:
  TDemoDataFolder FFolder;  // <temp>/Data, the current directory <temp>/demo/bin
  fs::path SettingsFile() const { return FFolder.DataDir().parent_path() / "kelvora-db.conf"; }
  // The stream is a temporary, so the text is flushed and the file closed before the call returns.
  // A second call replaces the earlier text.
  void WriteSettings(const std::string& AText) const { std::ofstream(SettingsFile()) << AText; }
  // The message ReadDatabaseSettings raises for AText.
  std::string Refusal(const std::string& AText) const {
    WriteSettings(AText);
    try {
      ReadDatabaseSettings(SettingsFile().string());
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
    // Returned when nothing was raised, so a wrongly accepted text shows up as a readable
    // difference in the comparison.
    return "(accepted)";
  }
};

TEST_F(DatabaseSettingsTest, WithoutAFileTheTablesStayInTheDataFolder) {
  // The file is looked for beside the data folder, not in it: from <temp>/demo/bin the relative
  // path leads to <temp>, where SettingsFile writes it.
  EXPECT_EQ(fs::path(DatabaseSettingsFileFor(DemoDataFolder)), fs::path("../../kelvora-db.conf"));
  const TDemoDatabaseSettings settings = DatabaseSettingsFor(DemoDataFolder);
  EXPECT_EQ(settings.DriverName, "STANDARD");
  EXPECT_EQ(settings.Params, std::vector<std::string>{std::string("PATH=") + DemoDataFolder});
  TComponent owner(nullptr);
  const TDemoTables tables = CreateDemoTables(&owner, false);
  EXPECT_EQ(tables.Database->DriverName(), "STANDARD");
  EXPECT_EQ(tables.Database->ParamValue("PATH"), DemoDataFolder);
}

TEST_F(DatabaseSettingsTest, AFileBesideTheDataFolderNamesTheServer) {
  WriteSettings(
      "# the team's server\n"
      "driver = PostgreSQL\n"
      "host=db.example.org\n"
      "port=5433\n"
      "\n"
      "database=kelvora\n"
      "user=demo\n"
      "schema=cards\r\n");
  // Names come out in capitals and in file order, with "database" and "user" becoming two-word
  // names; values keep their case. The comment, the empty line and the final carriage return leave
  // no trace, and the driver is kept out of the list.
  const std::vector<std::string> params = {"HOST=db.example.org", "PORT=5433", "DATABASE NAME=kelvora",
                                           "USER NAME=demo", "SCHEMA=cards"};
  const TDemoDatabaseSettings settings = DatabaseSettingsFor(DemoDataFolder);
  EXPECT_EQ(settings.DriverName, "POSTGRESQL");
  EXPECT_EQ(settings.Params, params);
  // The demo's database takes them; nothing is opened here, so no server is needed.
  TComponent owner(nullptr);
  const TDemoTables tables = CreateDemoTables(&owner, false);
  EXPECT_EQ(tables.Database->DriverName(), "POSTGRESQL");
  EXPECT_EQ(tables.Database->Params(), params);
  EXPECT_TRUE(tables.Database->IsServer());
}

TEST_F(DatabaseSettingsTest, APasswordOrAnUnknownLineIsRefusedNamingTheLine) {
  const std::string file = SettingsFile().string();
  struct Case {
    const char* Text;
    std::string Message;
  };
  // Lines are counted from 1, and names match whatever their case and surrounding blanks, as
  // "PassWord = x" shows. The last case gives no line number, because a driver that is named
  // nowhere belongs to no line.
  const Case cases[] = {
      {"driver=postgresql\nhost=h\npassword=secret\n",
       "The database settings never hold a password: libpq takes it from its password file (PGPASSFILE, "
       "~/.pgpass) or PGPASSWORD. File: " +
           file + ", line 3"},
      {"driver=postgresql\nPassWord = x\n",
       "The database settings never hold a password: libpq takes it from "
       "its password file (PGPASSFILE, ~/.pgpass) or PGPASSWORD. File: " +
           file + ", line 2"},
      {"driver=mysql\n", "Unknown database driver 'mysql'. File: " + file + ", line 1"},
      {"driver=postgresql\nhostname=h\n", "Unknown database setting 'hostname'. File: " + file + ", line 2"},
      {"driver=postgresql\nhost\n", "A setting needs the form name=value. File: " + file + ", line 2"},
      {"host=h\n", "The database settings name no driver. File: " + file},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.Text), c.Message) << c.Text;
  // The demo's tables are not made over a refused file.
  WriteSettings("driver=postgresql\npassword=secret\n");
  TComponent owner(nullptr);
  EXPECT_THROW(CreateDemoTables(&owner, false), EDatabaseError);
  // The refusal must leave the owner empty, with no half-made set of components in it.
  EXPECT_EQ(owner.ComponentCount(), 0);
}

}  // namespace
