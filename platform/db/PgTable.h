#pragma once
// TPgTable: a table on a PostgreSQL server as a TSqlDriver. The table named like the TTable's
// TableName without its extension ("Persons.DB" -> "Persons") is looked up in the connection's
// schema; its columns become field definitions by their types, and its integer key (the primary
// key, else a unique integer column) names the records, ascending. A column with a sequence or
// identity default is an auto-increment field.
//
// Reads in table order fetch a window of rows by key (WHERE key >= $1 ORDER BY key LIMIT n), never
// by offset, so a window costs the same wherever it lies in the table. An update writes the changed
// columns only when the stored record still holds the values the edit started from; otherwise it
// raises "Record changed by another user" and hands back what the record holds now.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/SqlDriver.h"

class TPgConnection;
struct TPgParam;
class TPgResult;
struct TIndexDef;

class TPgTable : public TSqlDriver {
public:
  // Raises the missing-table message when the server has no such table, and an EDatabaseError
  // naming the table when it has no integer key.
  TPgTable(TPgConnection& AConnection, const std::string& ATableName);

  const TFieldDefs& FieldDefs() const override { return FDefs; }
  void ReadRowIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int ACount,
                  std::vector<std::int64_t>& ARowIds) override;
  std::int64_t CountRows(const std::optional<std::int64_t>& ABefore) override;
  std::int64_t EstimateRows() override;
  bool RowExists(std::int64_t ARowId) override;
  void SetRowCondition(const TRowCondition* ACondition) override;
  void ReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) override;
  void EndSequential() override;
  void Update(TDataRow& ARow, const std::vector<bool>& AChangedColumns, std::vector<TVariant>& AOriginal) override;
  void Insert(TDataRow& ARow) override;
  void Delete(std::int64_t ARowId) override;

  // The server table a TableName stands for: the name without its extension.
  static std::string ServerTableName(const std::string& ATableName);
  // Creates the table from the definitions (replacing an existing one); without an auto-increment
  // field it gets a hidden integer key of its own.
  static void Create(TPgConnection& AConnection, const std::string& ATableName, const TFieldDefs& ADefs,
                     const std::vector<TIndexDef>& AIndexDefs);

  // Rows one read in table order fetches.
  static constexpr int WindowSize = 64;

private:
  // Shares the columns, the quoted names and the value forms.
  friend class TPgBulkWriter;
  struct TColumn {
    std::string Quoted;
    unsigned Type = 0;  // oid
  };
  void ReadValues(const TPgResult& AResult, int ARow, int AFirstColumn, std::vector<TVariant>& AValues) const;
  TPgParam Param(std::size_t AColumn, const TVariant& AValue) const;
  void ReadStored(const TPgResult& AResult, TDataRow& ARow) const;
  std::string Context(const char* AWhat) const;

  TPgConnection& FConnection;
  std::string FName;
  std::string FTable;  // quoted
  std::vector<TColumn> FColumns;
  TFieldDefs FDefs;
  std::string FKey;  // quoted
  unsigned FKeyType = 0;
  std::string FSelectList;  // key, then the columns
  std::optional<TRowCondition> FCondition;
  // The window read ahead in table order.
  std::vector<std::int64_t> FWindowIds;
  std::vector<std::vector<TVariant>> FWindowValues;
};

// The name of the hidden key Create gives a table without an auto-increment field.
inline constexpr const char* PgHiddenKeyName = "mz$rowid";
