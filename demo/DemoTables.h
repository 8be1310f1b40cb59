#pragma once
// The data module's tables: the "DemosDB" database, the persons table with its persistent fields
// and calculated full name, the countries table, and a data source for each. All are components of
// the data module (AOwner) with the names the main window refers to.
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

class TComponent;

struct TDemoTables {
  TDatabase* Database = nullptr;
  TTable* tblPersons = nullptr;
  TStringField* tblPersonsFullName = nullptr;
  TAutoIncField* tblPersonsID = nullptr;
  TStringField* tblPersonsFIRSTNAME = nullptr;
  TStringField* tblPersonsSECONDNAME = nullptr;
  TBooleanField* tblPersonsGENDER = nullptr;
  TStringField* tblPersonsBIRTHNAME = nullptr;
  TDateTimeField* tblPersonsDATEOFBIRTH = nullptr;
  TIntegerField* tblPersonsBIRTHCOUNTRY = nullptr;
  TStringField* tblPersonsLOCATIONOFBIRTH = nullptr;
  TMemoField* tblPersonsBIOGRAPHY = nullptr;
  TStringField* tblPersonsNICKNAME = nullptr;
  TDataSource* dsPersons = nullptr;
  TTable* tblCountries = nullptr;
  TDataSource* dsCountries = nullptr;
};

// Where the demo's tables are: the driver and the params of its database.
struct TDemoDatabaseSettings {
  std::string DriverName;
  std::vector<std::string> Params;
};

// The data folder the demo's database names ("..\..\Data", from the current directory).
inline constexpr const char* DemoDataFolder = "..\\..\\Data";
// The settings file beside a data folder: "<data folder>/../kelvora-db.conf".
std::string DatabaseSettingsFileFor(const std::string& ADataFolder);
// The settings of the data folder ADataFolder: what its settings file says when there is one,
// else the embedded table files of that folder ("STANDARD", PATH=ADataFolder).
//
// The file has one "name=value" line per setting ("#" starts a comment line): driver=postgresql,
// host=, port=, database=, user=, schema=; they become the server's HOST, PORT, DATABASE NAME,
// USER NAME and SCHEMA. A password is never kept there (libpq's password file or PGPASSWORD gives
// it): a password line, an unknown name, a line without "=", or another driver raises
// EDatabaseError naming the file and the line.
TDemoDatabaseSettings DatabaseSettingsFor(const std::string& ADataFolder);
TDemoDatabaseSettings ReadDatabaseSettings(const std::string& AFileName);

// Creates the components (owned by AOwner, in the data module's order) and, when AOpen, connects
// the database and opens both tables. The database follows DatabaseSettingsFor(DemoDataFolder), so
// a settings file beside the data folder puts the tables on a server; a settings file that cannot be
// used raises EDatabaseError before anything is created. A missing data folder or table file raises
// EDatabaseError naming it; the components then exist, closed, so views bound to the data sources
// stay empty.
TDemoTables CreateDemoTables(TComponent* AOwner, bool AOpen = true);
// The two halves of CreateDemoTables, for an owner that creates components between them: the
// database, the persons table with its fields and dsPersons; then the countries table and dsCountries.
void CreateDemoPersons(TComponent* AOwner, TDemoTables& ATables);
void CreateDemoCountries(TComponent* AOwner, TDemoTables& ATables);
// Connects the database and opens both tables (raises as above).
void OpenDemoTables(const TDemoTables& ATables);

// "FIRST SECOND (ID)": a null name counts as empty text and a null ID as 0, so the blanks and the
// parentheses are always there.
std::string FormatFullName(const TVariant& AFirstName, const TVariant& ASecondName, const TVariant& AID);
// tblPersons' calculated-fields handler (Sender: the persons table).
void PersonsCalcFields(TObject* Sender);
