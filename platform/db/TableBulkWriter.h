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

#include "platform/db/BulkWriter.h"

class TTableFile;
struct sqlite3_stmt;

class TTableBulkWriter final : public TBulkWriter {
public:
  // Opens the table file APath and starts the transaction; raises EDatabaseError as opening a
  // table does, or when another program holds the file.
  explicit TTableBulkWriter(const std::string& APath);
  ~TTableBulkWriter() override;
  TTableBulkWriter(const TTableBulkWriter&) = delete;
  TTableBulkWriter& operator=(const TTableBulkWriter&) = delete;

  const TFieldDefs& FieldDefs() const override;
  void Append(const std::vector<TVariant>& AValues) override;
  void Commit() override;
  std::int64_t Count() const override { return FCount; }

private:
  void CheckOpen() const;

  std::unique_ptr<TTableFile> FFile;
  sqlite3_stmt* FInsert = nullptr;
  std::vector<std::int64_t> FNextNumbers;  // per column: the next auto-increment number, 0 if none
  std::int64_t FCount = 0;
  bool FActive = false;  // the transaction is open
};
