/*
 * Chooses the bulk writer by storage: the connection of a server database when one is found under
 * the table's database name, the table file otherwise.
 */
#include "platform/db/BulkWriter.h"

#include "platform/db/Database.h"
#include "platform/db/PgBulkWriter.h"
#include "platform/db/Table.h"
#include "platform/db/TableBulkWriter.h"

std::unique_ptr<TBulkWriter> TBulkWriter::ForTable(TTable& ATable) {
  TDatabase* database = TDatabase::FindDatabase(ATable.DatabaseName());
  if (database && database->IsServer())
    return std::make_unique<TPgBulkWriter>(*database->Connection(), ATable.TableName());
  return std::make_unique<TTableBulkWriter>(ATable.TableFileName());
}
