#pragma once
// TPgBulkWriter: appends many records to a table on a PostgreSQL server in one transaction through
// COPY ... FROM STDIN, for generating large tables (a post per record costs a round trip each).
// Values go in COPY's text form, never into SQL text. Nothing is visible to other sessions until
// Commit; a writer destroyed before Commit rolls everything back.
//
//   TPgBulkWriter writer(*database->Connection(), "Persons.DB");  // the table must exist
//   for (...) writer.Append(values);                             // null auto-increment values are numbered
//   writer.Commit();
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/BulkWriter.h"

class TPgConnection;
class TPgTable;

class TPgBulkWriter final : public TBulkWriter {
public:
  // Opens the server table ATableName (as TTable names it) and starts the transaction and the copy;
  // raises EDatabaseError as opening the table does.
  TPgBulkWriter(TPgConnection& AConnection, const std::string& ATableName);
  ~TPgBulkWriter() override;
  TPgBulkWriter(const TPgBulkWriter&) = delete;
  TPgBulkWriter& operator=(const TPgBulkWriter&) = delete;

  const TFieldDefs& FieldDefs() const override;
  void Append(const std::vector<TVariant>& AValues) override;
  // Also moves the auto-increment numbering past the appended records.
  void Commit() override;
  std::int64_t Count() const override { return FCount; }

private:
  void CheckOpen() const;
  void Flush();
  void Abort() noexcept;

  TPgConnection& FConnection;
  std::unique_ptr<TPgTable> FTable;
  std::vector<std::int64_t> FNextNumbers;  // per column: the next auto-increment number, 0 if none
  std::string FBuffer;                     // rows not sent yet
  std::int64_t FCount = 0;
  bool FActive = false;   // the transaction is open
  bool FCopying = false;  // the copy is under way
};
