#pragma once
// TTable: a dataset over one table file. The file named TableName lies in the folder of the
// database named DatabaseName (a TDatabase alias, or else a folder path); it is a SQLite database
// holding one table whose declared column types carry the field kinds (see docs/datasets.md).
// Opening reads the record identities in the table's order; values are read as fields ask for them;
// posting and deleting write one record in one transaction, with every value bound as a parameter.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Set.h"
#include "platform/db/DataSet.h"

class TDatabase;
class TTableFile;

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

  // The table file's path (connecting the database when needed).
  std::string TableFileName() const;
  bool Exists() const;
  // Creates the table file from FieldDefs and IndexDefs, replacing an existing one. The table
  // must be closed.
  void CreateTable();

protected:
  void InternalOpen() override;
  void InternalReadRowIds(std::vector<std::int64_t>& ARowIds) override;
  void InternalReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) override;
  void InternalEndSequential() override;
  void InternalClose() override;
  void InternalPost(TDataRow& ARow, bool AInserting, const std::vector<bool>& AChangedColumns) override;
  void InternalDelete(std::int64_t ARowId) override;

private:
  std::string ResolveFileName(TDatabase** ADatabase) const;

  std::string FDatabaseName;
  std::string FTableName;
  std::vector<TIndexDef> FIndexDefs;
  std::unique_ptr<TTableFile> FFile;
  TDatabase* FDatabase = nullptr;  // while open through an alias
};
