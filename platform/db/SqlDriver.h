#pragma once
// TSqlDriver: one open table as a storage driver sees it, whatever keeps it (a SQLite table file, a
// table on a PostgreSQL server). TTable talks to its table only through this interface.
//
// Records are named by an integer identity, ascending in the table's order (the SQLite rowid, the
// server table's integer key); bookmarks carry it. Every write is one transaction that leaves the
// table as it was when refused, and hands back the stored record.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/RowCondition.h"

class TSqlDriver {
public:
  virtual ~TSqlDriver() = default;

  // The columns as field definitions, in table order.
  virtual const TFieldDefs& FieldDefs() const = 0;
  // Appends up to ACount row identities: those after AFrom ascending (from the first row when AFrom is
  // null) or, ABackward, those before AFrom descending (from the last row). A keyset read by the
  // identity's index, never an offset scan, so a window costs the same wherever it lies.
  virtual void ReadRowIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int ACount,
                          std::vector<std::int64_t>& ARowIds) = 0;
  // The number of rows (those before ABefore when given).
  virtual std::int64_t CountRows(const std::optional<std::int64_t>& ABefore) = 0;
  virtual bool RowExists(std::int64_t ARowId) = 0;
  // A guess at the number of rows that costs no scan (the span of the row identities, which counts
  // deleted ones too and ignores the row condition); -1 when the driver has none.
  virtual std::int64_t EstimateRows() { return -1; }
  // ReadRowIds reads only rows that meet ACondition (null: all rows).
  virtual void SetRowCondition(const TRowCondition* ACondition) = 0;
  // The values of row ARowId (all Null when it is gone). ASequential: more reads in ascending order
  // follow, so the driver may read ahead until EndSequential.
  virtual void ReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) = 0;
  virtual void EndSequential() = 0;
  // Writes the changed columns of ARow; then ARow holds the stored values. AOriginal holds the
  // values the edit started from: a driver that finds the stored record changed since refuses the
  // write and puts the values it now holds there.
  virtual void Update(TDataRow& ARow, const std::vector<bool>& AChangedColumns,
                      std::vector<TVariant>& AOriginal) = 0;
  // Inserts ARow (auto-increment columns left null are numbered by the table); then ARow holds the
  // stored row with its identity.
  virtual void Insert(TDataRow& ARow) = 0;
  virtual void Delete(std::int64_t ARowId) = 0;
};
