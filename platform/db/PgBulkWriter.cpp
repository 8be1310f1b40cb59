#include "platform/db/PgBulkWriter.h"

#include "platform/db/DBTypes.h"
#include "platform/db/PgConnection.h"
#include "platform/db/PgTable.h"

namespace {

// Rows are sent in chunks of about this size.
constexpr std::size_t ChunkSize = 256 * 1024;

const char* const WriteContext = "Cannot write records to table";

// A value in COPY's text format: backslash, tab, newline and carriage return escaped.
void AppendCopyText(std::string& AOut, std::string_view AText) {
  for (char c : AText) {
    switch (c) {
      case '\\':
        AOut += "\\\\";
        break;
      case '\t':
        AOut += "\\t";
        break;
      case '\n':
        AOut += "\\n";
        break;
      case '\r':
        AOut += "\\r";
        break;
      default:
        AOut += c;
    }
  }
}

// Raw bytes as the server's hex form of bytea ("\x4142"), escaped for COPY.
void AppendCopyBytes(std::string& AOut, std::string_view ABytes) {
  static const char digits[] = "0123456789abcdef";
  AOut += "\\\\x";
  for (unsigned char c : ABytes) {
    AOut += digits[c >> 4];
    AOut += digits[c & 15];
  }
}

}  // namespace

TPgBulkWriter::TPgBulkWriter(TPgConnection& AConnection, const std::string& ATableName)
    : FConnection(AConnection), FTable(std::make_unique<TPgTable>(AConnection, ATableName)) {
  const TPgTable& table = *FTable;
  std::string columns;
  for (std::size_t i = 0; i < table.FColumns.size(); ++i) {
    if (i > 0) columns += ", ";
    columns += table.FColumns[i].Quoted;
  }
  FConnection.Begin();
  FActive = true;
  try {
    // The writer numbers auto-increment columns itself (one MAX per column) and moves their
    // sequences on at Commit, so that later inserts number after these records.
    FNextNumbers.assign(table.FColumns.size(), 0);
    for (std::size_t i = 0; i < table.FColumns.size(); ++i) {
      if (table.FDefs[static_cast<int>(i)].DataType != ftAutoInc) continue;
      TPgResult max =
          FConnection.Exec("SELECT COALESCE(MAX(" + table.FColumns[i].Quoted + "), 0)::int8 FROM " + table.FTable,
                           {}, table.Context("Cannot read table"));
      std::int64_t largest = 0;
      if (max.Rows() > 0) largest = std::stoll(std::string(max.Text(0, 0)));
      FNextNumbers[i] = largest + 1;
    }
    FConnection.CopyBegin("COPY " + table.FTable + " (" + columns + ") FROM STDIN", table.Context(WriteContext));
    FCopying = true;
  } catch (...) {
    Abort();
    throw;
  }
}

TPgBulkWriter::~TPgBulkWriter() { Abort(); }

void TPgBulkWriter::Abort() noexcept {
  if (FCopying) {
    FCopying = false;
    try {
      FConnection.CopyEnd(FTable->Context(WriteContext), "the bulk write was abandoned");
    } catch (...) {}
  }
  if (FActive) FConnection.Rollback();
  FActive = false;
}

const TFieldDefs& TPgBulkWriter::FieldDefs() const { return FTable->FieldDefs(); }

void TPgBulkWriter::CheckOpen() const {
  if (!FActive) DatabaseError("The bulk write has ended. Table: " + FTable->FName);
}

void TPgBulkWriter::Append(const std::vector<TVariant>& AValues) {
  CheckOpen();
  const TPgTable& table = *FTable;
  const std::size_t rowStart = FBuffer.size();
  try {
    for (std::size_t i = 0; i < table.FColumns.size(); ++i) {
      if (i > 0) FBuffer += '\t';
      TVariant value = i < AValues.size() ? AValues[i] : TVariant::Null();
      const bool blank = value.IsNull() || value.IsEmpty();
      if (FNextNumbers[i] > 0) {
        if (blank) value = TVariant(static_cast<long long>(FNextNumbers[i]));
        // The next number follows the largest given so far, as max + 1 would.
        const std::int64_t stored = value.AsInt64();
        if (stored >= FNextNumbers[i]) FNextNumbers[i] = stored + 1;
      }
      const TPgParam param = table.Param(i, value);
      if (param.Null)
        FBuffer += "\\N";
      else if (param.Binary)
        AppendCopyBytes(FBuffer, param.Value);
      else
        AppendCopyText(FBuffer, param.Value);
    }
  } catch (...) {
    // A value the table cannot hold: this record is left out, the write goes on.
    FBuffer.resize(rowStart);
    throw;
  }
  FBuffer += '\n';
  ++FCount;
  if (FBuffer.size() >= ChunkSize) Flush();
}

void TPgBulkWriter::Flush() {
  try {
    FConnection.CopyData(FBuffer, FTable->Context(WriteContext));
  } catch (...) {
    FCopying = false;
    Abort();
    throw;
  }
  FBuffer.clear();
}

void TPgBulkWriter::Commit() {
  CheckOpen();
  Flush();
  try {
    FCopying = false;
    FConnection.CopyEnd(FTable->Context(WriteContext));
    const TPgTable& table = *FTable;
    for (std::size_t i = 0; i < table.FColumns.size(); ++i) {
      if (FNextNumbers[i] <= 1) continue;
      TPgParam name, column, last;
      name.Null = column.Null = last.Null = false;
      name.Value = table.FTable;
      column.Value = table.FDefs[static_cast<int>(i)].Name;
      last.Value = std::to_string(FNextNumbers[i] - 1);
      // A column without a sequence (a plain integer key) has nothing to move on.
      FConnection.Exec(
          "SELECT pg_catalog.setval(s, $3::int8) FROM pg_catalog.pg_get_serial_sequence($1, $2) AS s WHERE s IS "
          "NOT NULL",
          {name, column, last}, table.Context(WriteContext));
    }
    FConnection.Commit();
  } catch (...) {
    Abort();
    throw;
  }
  FActive = false;
}
