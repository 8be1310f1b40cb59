#pragma once
// TTableBulkWriter: appends many records to a table file in one transaction through one prepared
// insert, for generating large tables (a million records take seconds, where a post per record
// would take minutes). Values are bound as parameters, in the table's column order. Nothing is
// visible to other connections until Commit; a writer destroyed before Commit rolls everything back.
//
//   TTableBulkWriter writer(table->TableFileName());   // the table must exist (CreateTable)
//   for (...) writer.Append(values);                   // null auto-increment values are numbered
//   writer.Commit();
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/db/Field.h"

class TTableFile;
struct sqlite3_stmt;

class TTableBulkWriter {
public:
  // Opens the table file APath and starts the transaction; raises EDatabaseError as opening a
  // table does, or when another program holds the file.
  explicit TTableBulkWriter(const std::string& APath);
  ~TTableBulkWriter();
  TTableBulkWriter(const TTableBulkWriter&) = delete;
  TTableBulkWriter& operator=(const TTableBulkWriter&) = delete;

  // The table's columns, in the order Append takes their values.
  const TFieldDefs& FieldDefs() const;
  // Appends one record: AValues[i] for column i (missing trailing values are null). A null
  // auto-increment value gets the next number after the largest in the table. A refused record
  // raises EDatabaseError; the writer then only rolls back.
  void Append(const std::vector<TVariant>& AValues);
  // Makes the appended records permanent. Raises EDatabaseError (and rolls back) when refused.
  void Commit();
  // Records appended so far.
  std::int64_t Count() const { return FCount; }

private:
  void CheckOpen() const;

  std::unique_ptr<TTableFile> FFile;
  sqlite3_stmt* FInsert = nullptr;
  std::vector<std::int64_t> FNextNumbers;  // per column: the next auto-increment number, 0 if none
  std::int64_t FCount = 0;
  bool FActive = false;  // the transaction is open
};
