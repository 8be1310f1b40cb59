/*
 * Binds a dataset to one table file on disk. ResolveFileName turns the database and table names
 * into a path, InternalOpen builds a TTableFile on it and takes over its field definitions, and
 * the row methods hand their work to that object until InternalClose destroys it. FFile therefore
 * exists only while the table is open.
 */
#include "platform/db/Table.h"

#include <filesystem>

#include "platform/db/Database.h"
#include "platform/db/TableFile.h"

TTable::TTable(TComponent* AOwner) : TDataSet(AOwner) {}

TTable::~TTable() {
  // Close while this part still exists; the base only drops what is left.
  Close();
}

void TTable::SetDatabaseName(const std::string& AValue) {
  // Setting the same name again is allowed even while the table is open.
  if (AValue == FDatabaseName) return;
  CheckInactive();
  FDatabaseName = AValue;
}

void TTable::SetTableName(const std::string& AValue) {
  if (AValue == FTableName) return;
  CheckInactive();
  FTableName = AValue;
}

// An alias wins over a folder of the same name, and an empty name means the current folder.
// Although const, this can open the database.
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
  if (ADatabase) *ADatabase = database;
  // An absolute TableName replaces the folder, as the path operator "/" does.
  return (directory / NormalizeDirectorySeparators(FTableName)).lexically_normal().string();
}

std::string TTable::TableFileName() const { return ResolveFileName(nullptr); }

bool TTable::Exists() const {
  std::error_code ec;
  return std::filesystem::is_regular_file(TableFileName(), ec);
}

void TTable::CreateTable() {
  CheckInactive();
  const std::string path = TableFileName();
  TTableFile::Create(path, std::filesystem::path(path).stem().string(), FieldDefs(), FIndexDefs);
}

void TTable::InternalOpen() {
  TDatabase* database = nullptr;
  const std::string path = ResolveFileName(&database);
  auto file = std::make_unique<TTableFile>(path);
  FieldDefs() = file->FieldDefs();
  // Stored only after the file has opened and its fields are copied, so a failure leaves no
  // half-open table.
  FFile = std::move(file);
  FDatabase = database;
  if (FDatabase) FDatabase->AddDataSet(this);
}

void TTable::InternalReadRowIds(std::vector<std::int64_t>& ARowIds) { FFile->ReadRowIds(ARowIds); }

void TTable::InternalReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) {
  FFile->ReadRow(ARowId, AValues, ASequential);
}

void TTable::InternalEndSequential() {
  if (FFile) FFile->EndSequential();
}

void TTable::InternalClose() {
  FFile.reset();
  // FDatabase is null when the folder was given directly; then nothing was registered.
  if (FDatabase) FDatabase->RemoveDataSet(this);
  FDatabase = nullptr;
}

void TTable::InternalPost(TDataRow& ARow, bool AInserting, const std::vector<bool>& AChangedColumns) {
  if (AInserting)
    FFile->Insert(ARow);
  else
    FFile->Update(ARow, AChangedColumns);
}

void TTable::InternalDelete(std::int64_t ARowId) { FFile->Delete(ARowId); }
