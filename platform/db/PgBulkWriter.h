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

#include "platform/base/Variant.h"
#include "platform/db/Field.h"

class TPgConnection;
class TPgTable;

class TPgBulkWriter {
public:
  // Opens the server table ATableName (as TTable names it) and starts the transaction and the copy;
  // raises EDatabaseError as opening the table does.
  TPgBulkWriter(TPgConnection& AConnection, const std::string& ATableName);
  ~TPgBulkWriter();
  TPgBulkWriter(const TPgBulkWriter&) = delete;
  TPgBulkWriter& operator=(const TPgBulkWriter&) = delete;

  // The table's columns, in the order Append takes their values.
  const TFieldDefs& FieldDefs() const;
  // Appends one record: AValues[i] for column i (missing trailing values are null). A null
  // auto-increment value gets the next number after the largest in the table. The server checks the
  // records as they arrive: a refused one raises here or at the latest in Commit, and nothing is
  // written.
  void Append(const std::vector<TVariant>& AValues);
  // Makes the appended records permanent and moves the auto-increment numbering past them.
  void Commit();
  std::int64_t Count() const { return FCount; }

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
