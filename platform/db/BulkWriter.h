#pragma once
// TBulkWriter: appends many records to an existing table in one transaction, on whichever storage
// the table's database uses (a table file or a server table). Nothing is visible to others until
// Commit; a writer destroyed before Commit rolls everything back.
//
//   std::unique_ptr<TBulkWriter> writer = TBulkWriter::ForTable(table);  // table created, closed
//   for (...) writer->Append(values);  // null auto-increment values are numbered
//   writer->Commit();
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/db/Field.h"

class TTable;

class TBulkWriter {
public:
  virtual ~TBulkWriter() = default;

  // The writer for ATable's storage: its server table when its database is a server, else its
  // table file. Raises EDatabaseError as opening the table does.
  static std::unique_ptr<TBulkWriter> ForTable(TTable& ATable);

  // The table's columns, in the order Append takes their values.
  virtual const TFieldDefs& FieldDefs() const = 0;
  // Appends one record: AValues[i] for column i (missing trailing values are null). A null
  // auto-increment value gets the next number after the largest in the table. A refused record
  // raises EDatabaseError here or at the latest in Commit, and nothing is written.
  virtual void Append(const std::vector<TVariant>& AValues) = 0;
  // Makes the appended records permanent.
  virtual void Commit() = 0;
  // Records appended so far.
  virtual std::int64_t Count() const = 0;
};
