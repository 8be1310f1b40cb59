/*
 * Writes many rows into a SQLite table file as one transaction. The constructor begins it, reads
 * the starting numbers and prepares one INSERT that each Append binds and runs again. FActive says
 * whether the transaction is still open: Commit or a failed write ends it, after which further
 * calls raise, and the destructor rolls back what was not committed.
 */
#include "platform/db/TableBulkWriter.h"

#include <sqlite3.h>

#include "platform/db/DBTypes.h"
#include "platform/db/TableFile.h"

namespace {
// Marks a write for the messages of what fails meanwhile.
class TWriting {
public:
  // The old value is saved and put back, so a nested guard does not clear the flag of the outer
  // one.
  explicit TWriting(bool& AFlag) : FFlag(AFlag), FSaved(AFlag) { FFlag = true; }
  ~TWriting() { FFlag = FSaved; }
  TWriting(const TWriting&) = delete;
  TWriting& operator=(const TWriting&) = delete;

private:
  bool& FFlag;
  bool FSaved;
};
}  // namespace

TTableBulkWriter::TTableBulkWriter(const std::string& APath) : FFile(std::make_unique<TTableFile>(APath)) {
  TTableFile& file = *FFile;
  const TWriting writing(file.FWriting);
  std::string columns, values;
  for (std::size_t i = 0; i < file.FColumns.size(); ++i) {
    if (i > 0) {
      columns += ", ";
      values += ", ";
    }
    columns += file.FColumns[i];
    values += "?" + std::to_string(i + 1);
  }
  // Takes the write lock at once, so no other connection can add rows between reading MAX and the
  // inserts.
  file.Exec("BEGIN IMMEDIATE");
  FActive = true;
  try {
    // The writer numbers auto-increment columns itself: one MAX per column instead of one per row.
    FNextNumbers.assign(file.FColumns.size(), 0);
    for (std::size_t i = 0; i < file.FColumns.size(); ++i) {
      if (file.FDefs[static_cast<int>(i)].DataType != ftAutoInc) continue;
      sqlite3_stmt* max = file.Prepare("SELECT COALESCE(MAX(" + file.FColumns[i] + "), 0) FROM " + file.FTable);
      const int rc = sqlite3_step(max);
      const std::int64_t largest = rc == SQLITE_ROW ? sqlite3_column_int64(max, 0) : 0;
      sqlite3_finalize(max);
      if (rc != SQLITE_ROW) file.Fail("Cannot read table");
      // A largest value of 41 gives 42, and an empty table gives 1. Columns that are not
      // auto-increment keep 0.
      FNextNumbers[i] = largest + 1;
    }
    FInsert = file.Prepare("INSERT INTO " + file.FTable + " (" + columns + ") VALUES (" + values + ")");
  } catch (...) {
    // A constructor that throws never reaches its destructor, so the transaction is ended here.
    sqlite3_exec(file.FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    FActive = false;
    throw;
  }
}

TTableBulkWriter::~TTableBulkWriter() {
  // The statement must go before FFile, a member that is destroyed after this body, closes the
  // database.
  sqlite3_finalize(FInsert);
  if (FActive) sqlite3_exec(FFile->FDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

const TFieldDefs& TTableBulkWriter::FieldDefs() const { return FFile->FieldDefs(); }

void TTableBulkWriter::CheckOpen() const {
  if (!FActive) DatabaseError("The bulk write has ended. File: " + FFile->Path());
}

void TTableBulkWriter::Append(const std::vector<TVariant>& AValues) {
  CheckOpen();
  TTableFile& file = *FFile;
  const TWriting writing(file.FWriting);
  sqlite3_reset(FInsert);
  sqlite3_clear_bindings(FInsert);
  std::vector<std::int64_t> taken;
  for (std::size_t i = 0; i < file.FColumns.size(); ++i) {
    // Columns beyond the end of AValues count as null; surplus values are ignored.
    const TVariant& value = i < AValues.size() ? AValues[i] : TVariant::Null();
    const TFieldType type = file.FDefs[static_cast<int>(i)].DataType;
    if (FNextNumbers[i] > 0 && (value.IsNull() || value.IsEmpty()))
      sqlite3_bind_int64(FInsert, static_cast<int>(i) + 1, FNextNumbers[i]);
    else
      BindTableValue(FInsert, static_cast<int>(i) + 1, value, type);
  }
  const int rc = sqlite3_step(FInsert);
  sqlite3_reset(FInsert);
  if (rc != SQLITE_DONE) {
    // The statement's failure leaves the transaction in an unknown state: end it here.
    std::string message = sqlite3_errmsg(file.FDb);
    sqlite3_exec(file.FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    FActive = false;
    DatabaseError("Cannot write record: " + message + ". File: " + file.Path());
  }
  // The next number follows the largest given so far, as max + 1 would.
  for (std::size_t i = 0; i < file.FColumns.size(); ++i) {
    if (FNextNumbers[i] == 0) continue;
    const TVariant& value = i < AValues.size() ? AValues[i] : TVariant::Null();
    const std::int64_t stored = value.IsNull() || value.IsEmpty() ? FNextNumbers[i] : value.AsInt64();
    // With 10 next, a null is stored as 10 and leads to 11, a given 20 leads to 21, and a given 4
    // leaves 10.
    if (stored >= FNextNumbers[i]) FNextNumbers[i] = stored + 1;
  }
  ++FCount;
}

void TTableBulkWriter::Commit() {
  CheckOpen();
  TTableFile& file = *FFile;
  const TWriting writing(file.FWriting);
  // A failed COMMIT can leave the transaction open, hence the explicit ROLLBACK before raising.
  if (sqlite3_exec(file.FDb, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(file.FDb);
    sqlite3_exec(file.FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    FActive = false;
    DatabaseError("Cannot write table: " + message + ". File: " + file.Path());
  }
  FActive = false;
}
