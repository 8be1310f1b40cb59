/*
 * Connects a dataset to the storage that holds its table. InternalOpen picks a server or file
 * driver from the database name, and the other Internal methods pass their work to that driver, so
 * they need an open table. FDatabase is set only when the name is a known database, which then has
 * this dataset registered until InternalClose. Exists and CreateTable make the same choice without
 * using FDriver.
 */
#include "platform/db/Table.h"

#include <filesystem>

#include "platform/db/Database.h"
#include "platform/db/PgConnection.h"
#include "platform/db/PgTable.h"
#include "platform/db/TableFile.h"

TTable::TTable(TComponent* AOwner) : TDataSet(AOwner) {}

TTable::~TTable() {
  // Close while this part still exists; the base only drops what is left.
  Close();
}

void TTable::SetDatabaseName(const std::string& AValue) {
  // Setting the same name again is accepted even while the table is open; only a real change needs
  // it closed.
  if (AValue == FDatabaseName) return;
  CheckInactive();
  FDatabaseName = AValue;
}

void TTable::SetTableName(const std::string& AValue) {
  if (AValue == FTableName) return;
  CheckInactive();
  FTableName = AValue;
}

std::string TTable::ResolveFileName(TDatabase** ADatabase) const {
  namespace fs = std::filesystem;
  fs::path directory;
  TDatabase* database = TDatabase::FindDatabase(FDatabaseName);
  if (database) {
    if (!database->Connected()) database->Open();
    directory = database->Directory();
  } else if (FDatabaseName.empty()) {
    directory = fs::current_path();
  } else {
    // Not an alias: a folder given directly.
    std::error_code ec;
    directory = fs::absolute(NormalizeDirectorySeparators(FDatabaseName), ec);
    if (ec || !fs::is_directory(directory, ec)) DatabaseError("Unknown database: " + FDatabaseName, this);
  }
  if (FTableName.empty()) DatabaseError("Missing TableName property", this);
  // The caller gets null here when the name was a plain folder or empty, and so has no database to
  // register with.
  if (ADatabase) *ADatabase = database;
  // The path is tidied as text, without looking at the disk: folder "/data/x" with table "../a.db"
  // gives "/data/a.db".
  return (directory / NormalizeDirectorySeparators(FTableName)).lexically_normal().string();
}

TDatabase* TTable::ServerDatabase() const {
  TDatabase* database = TDatabase::FindDatabase(FDatabaseName);
  if (!database || !database->IsServer()) return nullptr;
  if (FTableName.empty()) DatabaseError("Missing TableName property", this);
  if (!database->Connected()) database->Open();
  return database;
}

std::string TTable::TableFileName() const {
  if (ServerDatabase()) return TPgTable::ServerTableName(FTableName);
  return ResolveFileName(nullptr);
}

bool TTable::Exists() const {
  if (TDatabase* database = ServerDatabase()) {
    try {
      // Building the driver is the test: its constructor raises when the table is missing, and
      // also when it has no integer key, so both answer false. A failure to open the database
      // happens before the try and still reaches the caller.
      TPgTable table(*database->Connection(), FTableName);
      return true;
    } catch (const EDatabaseError&) {
      return false;
    }
  }
  std::error_code ec;
  return std::filesystem::is_regular_file(TableFileName(), ec);
}

void TTable::CreateTable() {
  CheckInactive();
  if (TDatabase* database = ServerDatabase()) {
    TPgTable::Create(*database->Connection(), FTableName, FieldDefs(), FIndexDefs);
    return;
  }
  const std::string path = TableFileName();
  // The table inside the file is named after the file without folder and extension:
  // "/data/Persons.DB" gives "Persons".
  TTableFile::Create(path, std::filesystem::path(path).stem().string(), FieldDefs(), FIndexDefs);
}

void TTable::InternalOpen() {
  TDatabase* database = ServerDatabase();
  std::unique_ptr<TSqlDriver> driver;
  if (database)
    driver = std::make_unique<TPgTable>(*database->Connection(), FTableName);
  else
    driver = std::make_unique<TTableFile>(ResolveFileName(&database));
  // The driver stays local until the definitions are copied, so an exception up to here leaves
  // FDriver and FDatabase untouched.
  FieldDefs() = driver->FieldDefs();
  FDriver = std::move(driver);
  FDatabase = database;
  if (FDatabase) FDatabase->AddDataSet(this);
}

void TTable::InternalReadRowIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int ACount,
                                std::vector<std::int64_t>& ARowIds) {
  FDriver->ReadRowIds(AFrom, ABackward, ACount, ARowIds);
}

std::int64_t TTable::InternalCountRows(const std::optional<std::int64_t>& ABefore) {
  return FDriver->CountRows(ABefore);
}

bool TTable::InternalRowExists(std::int64_t ARowId) { return FDriver->RowExists(ARowId); }

std::int64_t TTable::InternalEstimateRows() { return FDriver->EstimateRows(); }

void TTable::InternalSetRowCondition(const TRowCondition* ACondition) { FDriver->SetRowCondition(ACondition); }

void TTable::InternalReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) {
  FDriver->ReadRow(ARowId, AValues, ASequential);
}

void TTable::InternalEndSequential() {
  if (FDriver) FDriver->EndSequential();
}

void TTable::InternalClose() {
  // The driver goes first, because a server driver holds a reference to the database's connection.
  FDriver.reset();
  if (FDatabase) FDatabase->RemoveDataSet(this);
  FDatabase = nullptr;
}

void TTable::InternalPost(TDataRow& ARow, bool AInserting, const std::vector<bool>& AChangedColumns,
                          std::vector<TVariant>& AOriginal) {
  // An insert has no earlier values to compare, so only Update gets AOriginal, where it puts the
  // stored values if it refuses the write.
  if (AInserting)
    FDriver->Insert(ARow);
  else
    FDriver->Update(ARow, AChangedColumns, AOriginal);
}

void TTable::InternalDelete(std::int64_t ARowId) { FDriver->Delete(ARowId); }
