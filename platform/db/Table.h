#pragma once
// TTable: a dataset over one table. The database named DatabaseName (a TDatabase alias, or else a
// folder path) says where it is: with the STANDARD driver TableName names a file of the database's
// folder, a SQLite database holding one table whose declared column types carry the field kinds
// (see docs/datasets.md); with the POSTGRESQL driver it names a table on the server (its extension
// dropped: "Persons.DB" is the table "Persons"). Opening reads the identities of the first records;
// the others are read by key as the cursor gets near them; values are read as fields ask for them; posting and
// deleting write one record in one transaction, with every value bound as a parameter.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Set.h"
#include "platform/db/DataSet.h"

class TDatabase;
class TSqlDriver;

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive };
using TIndexOptions = TSet<TIndexOption>;

// An index CreateTable makes: Fields is a semicolon-separated list; ixUnique (or ixPrimary) makes
// the table refuse duplicates.
struct TIndexDef {
  std::string Name;
  std::string Fields;
  TIndexOptions Options;
};

class TTable : public TDataSet {
public:
  explicit TTable(TComponent* AOwner);
  ~TTable() override;

  const std::string& DatabaseName() const { return FDatabaseName; }
  // Raises SDataSetOpen while open.
  void SetDatabaseName(const std::string& AValue);
  const std::string& TableName() const { return FTableName; }
  void SetTableName(const std::string& AValue);
  std::vector<TIndexDef>& IndexDefs() { return FIndexDefs; }

  // The table file's path (connecting the database when needed); for a server table, its name.
  std::string TableFileName() const;
  bool Exists() const;
  // Creates the table from FieldDefs and IndexDefs, replacing an existing one. The table must be
  // closed.
  void CreateTable();

protected:
  void InternalOpen() override;
  void InternalReadRowIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int ACount,
                          std::vector<std::int64_t>& ARowIds) override;
  std::int64_t InternalCountRows(const std::optional<std::int64_t>& ABefore) override;
  bool InternalRowExists(std::int64_t ARowId) override;
  std::int64_t InternalEstimateRows() override;
  void InternalSetRowCondition(const TRowCondition* ACondition) override;
  void InternalReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) override;
  void InternalEndSequential() override;
  void InternalClose() override;
  void InternalPost(TDataRow& ARow, bool AInserting, const std::vector<bool>& AChangedColumns,
                    std::vector<TVariant>& AOriginal) override;
  void InternalDelete(std::int64_t ARowId) override;

private:
  std::string ResolveFileName(TDatabase** ADatabase) const;
  // The server database of DatabaseName (connected), or null for table files.
  TDatabase* ServerDatabase() const;

  std::string FDatabaseName;
  std::string FTableName;
  std::vector<TIndexDef> FIndexDefs;
  std::unique_ptr<TSqlDriver> FDriver;
  TDatabase* FDatabase = nullptr;  // while open through an alias
};
