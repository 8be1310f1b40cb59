#pragma once
// One table file on disk: a SQLite database holding one table. The only place that talks to SQLite.
// Statements are prepared once and reused; SQL text is made only from the table's own identifiers
// (quoted), and every value is bound as a parameter. Writes run in one transaction each, so a
// refused write leaves the file as it was.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/SqlDriver.h"

struct sqlite3;
struct sqlite3_stmt;
struct TIndexDef;

class TTableFile : public TSqlDriver {
public:
  // Opens an existing file and the table named like it (without the extension); raises
  // EDatabaseError "Table does not exist. File: <path>" when the file is missing, the
  // MissingTableMessage when it does not hold that table, and an EDatabaseError naming the file
  // when it cannot be read. A table another program holds locked fails to be read or written with
  // a message naming the table.
  explicit TTableFile(const std::string& APath);
  ~TTableFile() override;
  TTableFile(const TTableFile&) = delete;
  TTableFile& operator=(const TTableFile&) = delete;

  const std::string& Path() const { return FPath; }
  // The columns as field definitions, in table order.
  const TFieldDefs& FieldDefs() const override { return FDefs; }
  void ReadRowIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int ACount,
                  std::vector<std::int64_t>& ARowIds) override;
  std::int64_t CountRows(const std::optional<std::int64_t>& ABefore) override;
  std::int64_t EstimateRows() override;
  bool RowExists(std::int64_t ARowId) override;
  void SetRowCondition(const TRowCondition* ACondition) override;
  // A sequential pass over the table stays open (holding a read lock) until EndSequential.
  void ReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) override;
  void EndSequential() override;
  // The file has one user at a time: the original values are not checked.
  void Update(TDataRow& ARow, const std::vector<bool>& AChangedColumns, std::vector<TVariant>& AOriginal) override;
  // Auto-increment columns left null are numbered max + 1.
  void Insert(TDataRow& ARow) override;
  void Delete(std::int64_t ARowId) override;

  // Creates a new file holding one table named ATableName; an existing file is replaced.
  static void Create(const std::string& APath, const std::string& ATableName, const TFieldDefs& ADefs,
                     const std::vector<TIndexDef>& AIndexDefs);

private:
  // Shares the connection, the quoted names and the failure messages.
  friend class TTableBulkWriter;
  [[noreturn]] void Fail(const std::string& AWhat) const;
  void Exec(const char* ASql);
  sqlite3_stmt* Prepare(const std::string& ASql);
  // AStmt prepared from ASql on first use, reset and unbound.
  sqlite3_stmt* Cached(sqlite3_stmt*& AStmt, const std::string& ASql);
  void ReadColumns(sqlite3_stmt* AStmt, int AFirstColumn, std::vector<TVariant>& AValues) const;
  void ReadBack(TDataRow& ARow);
  template <class F>
  void InTransaction(F&& AWork);

  sqlite3* FDb = nullptr;
  std::string FPath;
  std::string FName;                  // the table's name
  bool FWriting = false;              // a write is under way
  std::string FTable;                 // quoted
  std::vector<std::string> FColumns;  // quoted
  TFieldDefs FDefs;
  // Row identities from the first / the last row, after / before one.
  sqlite3_stmt* FIdReads[4] = {nullptr, nullptr, nullptr, nullptr};
  std::string FCondition;  // " AND (...)" of the row condition, or empty
  std::vector<std::int64_t> FConditionValues;
  sqlite3_stmt* FCount = nullptr;
  sqlite3_stmt* FCountBefore = nullptr;
  sqlite3_stmt* FEstimate = nullptr;
  sqlite3_stmt* FExists = nullptr;
  sqlite3_stmt* FSelectRow = nullptr;
  sqlite3_stmt* FSequential = nullptr;  // rows from a rowid on, ascending
  bool FSequentialActive = false;       // positioned on FSequentialRowId
  std::int64_t FSequentialRowId = 0;
  sqlite3_stmt* FDelete = nullptr;
  std::map<std::vector<bool>, sqlite3_stmt*> FUpdates;
  sqlite3_stmt* FInsert = nullptr;
};

// Binds AValue to parameter AIndex as a column of kind AType is stored (null as NULL).
void BindTableValue(sqlite3_stmt* AStmt, int AIndex, const TVariant& AValue, TFieldType AType);
// "Table does not exist. Table: <name>. <where>" ("File: <path>", "Database: <server>"): a table
// the file or the server lacks.
std::string MissingTableMessage(const std::string& ATableName, const std::string& AWhere);
// The field definition a declared column type stands for ("VARCHAR(50)" -> string of 50).
TFieldDef FieldDefFromDeclaredType(const std::string& AName, const std::string& ADeclaredType, bool ANotNull);
// The declared type CreateTable writes for a definition.
std::string DeclaredTypeOf(const TFieldDef& ADef);
// Text forms of dates in table files: "2001-02-03", "2001-02-03 04:05:06[.789]", "04:05:06".
std::string DateTimeToIsoText(TDateTime AValue, TFieldType AType);
bool TryIsoTextToDateTime(const std::string& AText, TDateTime& AResult);
