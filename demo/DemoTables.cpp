/*
 * Creates the demo's database, its persons and countries tables with their data sources, and picks
 * the driver they run on. A settings file next to the data folder selects a PostgreSQL server;
 * without it the tables are read from the data folder itself. CreateDemoTables sets up the
 * database and persons, then countries, and opens them only on request; OpenDemoTables can do that
 * later. While persons records are read, PersonsCalcFields fills the calculated full name.
 */
#include "demo/DemoTables.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/Component.h"

namespace {

// The component name joins table and field name, as in "tblPersons" + "ID" = "tblPersonsID", so
// the table must be named before its fields are added. ASize 0 keeps the size the field class
// starts with.
template <class TFieldClass>
TFieldClass* AddField(TComponent* AOwner, TTable* ATable, const char* AFieldName, int ASize = 0,
                      TFieldKind AKind = fkData) {
  auto* field = TComponent::Create<TFieldClass>(AOwner);
  field->SetName(ATable->Name() + AFieldName);
  field->SetFieldName(AFieldName);
  field->SetFieldKind(AKind);
  if (ASize > 0) field->SetSize(ASize);
  // Attached last, when the field already has its name, kind and size.
  field->SetDataSet(ATable);
  return field;
}

// Also strips a carriage return, which getline leaves at the end of lines from files with Windows
// line ends.
std::string Trimmed(const std::string& AText) {
  const std::size_t first = AText.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return AText.substr(first, AText.find_last_not_of(" \t\r") - first + 1);
}

std::string Lower(std::string AText) {
  for (char& c : AText)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return AText;
}

}  // namespace

// Resolves ".." in the text alone, without looking at the disk: "demo/Data" gives
// "demo/kelvora-db.conf", with or without a trailing separator.
std::string DatabaseSettingsFileFor(const std::string& ADataFolder) {
  const std::filesystem::path folder = NormalizeDirectorySeparators(ADataFolder);
  return (folder / ".." / "kelvora-db.conf").lexically_normal().string();
}

// Turns name=value lines into a driver name and driver parameters: "Port = 5433" becomes
// "PORT=5433". Unknown names are errors, not skipped. The code after each check relies on
// DatabaseError not returning; otherwise a null name would be used below.
TDemoDatabaseSettings ReadDatabaseSettings(const std::string& AFileName) {
  std::ifstream file(AFileName);
  if (!file) DatabaseError("Cannot read the database settings. File: " + AFileName);
  struct TName {
    const char* Key;
    const char* Param;
  };
  static const TName names[] = {{"host", "HOST"},
                                {"port", "PORT"},
                                {"database", "DATABASE NAME"},
                                {"user", "USER NAME"},
                                {"schema", "SCHEMA"}};
  TDemoDatabaseSettings settings;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    line = Trimmed(line);
    // A '#' starts a comment only at the beginning of a line; later in a line it belongs to the
    // value.
    if (line.empty() || line[0] == '#') continue;
    const std::string where = ". File: " + AFileName + ", line " + std::to_string(number);
    // The first '=' splits the line, so a value may contain more of them: "database=a=b" gives the
    // value "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) DatabaseError("A setting needs the form name=value" + where);
    const std::string key = Lower(Trimmed(line.substr(0, equals)));
    const std::string value = Trimmed(line.substr(equals + 1));
    if (key == "password")
      DatabaseError(
          "The database settings never hold a password: libpq takes it from its password file "
          "(PGPASSFILE, ~/.pgpass) or PGPASSWORD" +
          where);
    if (key == "driver") {
      if (Lower(value) != "postgresql") DatabaseError("Unknown database driver '" + value + "'" + where);
      // The driver goes into its own member and not into Params.
      settings.DriverName = "POSTGRESQL";
      continue;
    }
    const TName* name = nullptr;
    for (const TName& n : names)
      if (key == n.Key) name = &n;
    if (!name) DatabaseError("Unknown database setting '" + key + "'" + where);
    // A known name with an empty value, such as "port=", is accepted but adds no parameter. A
    // repeated name adds one parameter per line, in file order.
    if (!value.empty()) settings.Params.push_back(std::string(name->Param) + "=" + value);
  }
  // Can be checked only after the loop, since the driver may stand on any line.
  if (settings.DriverName.empty()) DatabaseError("The database settings name no driver. File: " + AFileName);
  return settings;
}

// An existing file decides: errors in it are raised and do not lead back to the local tables. If
// the existence check itself fails, that counts as no file.
TDemoDatabaseSettings DatabaseSettingsFor(const std::string& ADataFolder) {
  const std::string file = DatabaseSettingsFileFor(ADataFolder);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return ReadDatabaseSettings(file);
  return {"STANDARD", {"PATH=" + ADataFolder}};
}

std::string FormatFullName(const TVariant& AFirstName, const TVariant& ASecondName, const TVariant& AID) {
  const std::string first = VarToStr(AFirstName);
  const std::string second = VarToStr(ASecondName);
  // A record without an ID yet, such as one being inserted, shows 0. First name "A", second name
  // "B" and ID 7 give "A B (7)".
  const int id = AID.IsNull() || AID.IsEmpty() ? 0 : AID.AsInteger();
  char number[16];
  std::snprintf(number, sizeof number, "%d", id);
  return first + " " + second + " (" + number + ")";
}

// The unchecked cast requires that this handler is attached to data sets only. It finds the fields
// by name, so renaming one in CreateDemoPersons must be followed here.
void PersonsCalcFields(TObject* Sender) {
  auto* table = static_cast<TDataSet*>(Sender);
  table->FieldByName("FullName")
      ->SetAsString(FormatFullName(table->FieldByName("FIRSTNAME")->Value(),
                                   table->FieldByName("SECONDNAME")->Value(), table->FieldByName("ID")->Value()));
}

void CreateDemoPersons(TComponent* AOwner, TDemoTables& ATables) {
  TDemoTables& t = ATables;
  TDemoDatabaseSettings settings = DatabaseSettingsFor(DemoDataFolder);
  // These two parameters are meant for the local driver alone and follow its PATH; a server gets
  // just what its settings file lists.
  if (settings.DriverName == "STANDARD")
    settings.Params.insert(settings.Params.end(), {"DEFAULT DRIVER=PARADOX", "ENABLE BCD=FALSE"});
  t.Database = TComponent::Create<TDatabase>(AOwner);
  t.Database->SetName("Database");
  // Both tables refer to the database by this name, so it has to match their SetDatabaseName
  // calls.
  t.Database->SetDatabaseName("DemosDB");
  t.Database->SetDriverName(settings.DriverName);
  t.Database->SetParams(settings.Params);
  t.Database->SetSessionName("Default");

  t.tblPersons = TComponent::Create<TTable>(AOwner);
  t.tblPersons->SetName("tblPersons");
  t.tblPersons->SetDatabaseName("DemosDB");
  t.tblPersons->SetTableName("Persons.DB");
  t.tblPersons->OnCalcFields = PersonsCalcFields;
  // Calculated, not stored: its text comes from PersonsCalcFields, attached above.
  t.tblPersonsFullName = AddField<TStringField>(AOwner, t.tblPersons, "FullName", 50, fkCalculated);
  t.tblPersonsID = AddField<TAutoIncField>(AOwner, t.tblPersons, "ID");
  t.tblPersonsFIRSTNAME = AddField<TStringField>(AOwner, t.tblPersons, "FIRSTNAME", 50);
  t.tblPersonsSECONDNAME = AddField<TStringField>(AOwner, t.tblPersons, "SECONDNAME", 50);
  t.tblPersonsGENDER = AddField<TBooleanField>(AOwner, t.tblPersons, "GENDER");
  t.tblPersonsBIRTHNAME = AddField<TStringField>(AOwner, t.tblPersons, "BIRTHNAME", 50);
  t.tblPersonsDATEOFBIRTH = AddField<TDateTimeField>(AOwner, t.tblPersons, "DATEOFBIRTH");
  t.tblPersonsBIRTHCOUNTRY = AddField<TIntegerField>(AOwner, t.tblPersons, "BIRTHCOUNTRY");
  t.tblPersonsLOCATIONOFBIRTH = AddField<TStringField>(AOwner, t.tblPersons, "LOCATIONOFBIRTH", 50);
  t.tblPersonsBIOGRAPHY = AddField<TMemoField>(AOwner, t.tblPersons, "BIOGRAPHY");
  t.tblPersonsNICKNAME = AddField<TStringField>(AOwner, t.tblPersons, "NICKNAME", 50);

  t.dsPersons = TComponent::Create<TDataSource>(AOwner);
  t.dsPersons->SetName("dsPersons");
  t.dsPersons->SetDataSet(t.tblPersons);
}

void CreateDemoCountries(TComponent* AOwner, TDemoTables& ATables) {
  TDemoTables& t = ATables;
  // No persistent fields: they come from the table.
  t.tblCountries = TComponent::Create<TTable>(AOwner);
  t.tblCountries->SetName("tblCountries");
  t.tblCountries->SetDatabaseName("DemosDB");
  t.tblCountries->SetTableName("Countries.DB");

  t.dsCountries = TComponent::Create<TDataSource>(AOwner);
  t.dsCountries->SetName("dsCountries");
  t.dsCountries->SetDataSet(t.tblCountries);
}

// With AOpen false everything is created and linked but stays closed.
TDemoTables CreateDemoTables(TComponent* AOwner, bool AOpen) {
  TDemoTables t;
  CreateDemoPersons(AOwner, t);
  CreateDemoCountries(AOwner, t);
  if (AOpen) OpenDemoTables(t);
  return t;
}

// The database opens before the tables that reach their data through it.
void OpenDemoTables(const TDemoTables& ATables) {
  ATables.Database->Open();
  ATables.tblPersons->Open();
  ATables.tblCountries->Open();
}
