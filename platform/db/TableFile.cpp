/*
 * Stores one table of records in a SQLite file and converts its column values to TVariant and
 * back. The constructor finds the table and fills FDefs and FColumns, which share one index per
 * column and drive the SQL text, BindValue and ReadColumns. Readers fetch row identities with
 * ReadRowIds, then the values of single rows with ReadRow, which can keep a forward pass open
 * between calls. Writers end that pass, work inside InTransaction, and for an insert or update
 * read the row back before the commit, so the caller receives what was stored. Prepared statements
 * live in members until the destructor, except the FIdReads, whose text contains the row condition
 * and which SetRowCondition therefore drops.
 */
#include "platform/db/TableFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"

namespace {

// Doubling an inner quote keeps it part of the name: a"b becomes "a""b". Identifiers cannot be
// bound as parameters, so names that go into SQL text pass through here.
std::string QuoteIdent(const std::string& AName) {
  std::string out = "\"";
  for (char c : AName) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char holds for bytes above 127.
std::string Upper(std::string AText) {
  for (char& c : AText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return AText;
}

// BindValue and ReadColumns both choose by these three predicates, so a kind added to one of them
// changes how it is written and read together. A kind that neither the predicates nor the boolean
// and float tests cover is handled as text.
bool IsIntegerType(TFieldType AType) {
  return AType == ftSmallint || AType == ftInteger || AType == ftWord || AType == ftAutoInc || AType == ftLargeint;
}

bool IsDateType(TFieldType AType) {
  return AType == ftDate || AType == ftTime || AType == ftDateTime || AType == ftTimeStamp;
}

bool IsBinaryType(TFieldType AType) {
  return AType == ftBlob || AType == ftGraphic || AType == ftBytes || AType == ftVarBytes ||
         AType == ftTypedBinary || AType == ftParadoxOle || AType == ftDBaseOle;
}

// Gives the variant the width of the field kind. A stored number outside that width keeps only its
// low bits: 70000 read as ftWord becomes 70000 - 65536 = 4464.
TVariant IntegerVariant(std::int64_t AValue, TFieldType AType) {
  switch (AType) {
    case ftSmallint:
      return TVariant(static_cast<std::int16_t>(AValue));
    case ftWord:
      return TVariant(static_cast<std::uint16_t>(AValue));
    case ftLargeint:
      return TVariant(static_cast<long long>(AValue));
    default:
      return TVariant(static_cast<int>(AValue));
  }
}

// Parses a run of exactly ACount digits at APos.
bool Digits(const std::string& AText, std::size_t& APos, std::size_t ACount, int& AResult) {
  // APos and AResult change only on success, so a failed call leaves the position where it was.
  // Four digits at position 0 of "2001-02-03" give 2001 and move APos to 4, onto the dash.
  if (APos + ACount > AText.size()) return false;
  int v = 0;
  for (std::size_t i = 0; i < ACount; ++i) {
    char c = AText[APos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  APos += ACount;
  AResult = v;
  return true;
}

// Accepts hh:mm, hh:mm:ss and hh:mm:ss with a fraction, and stops at the first character that fits
// none of these. The caller has to compare APos with the length to refuse trailing text. Only the
// digits are checked here: "99:99" parses, and the numbers go on to TryEncodeTime.
bool ParseTime(const std::string& AText, std::size_t& APos, int& AHour, int& AMinute, int& ASecond, int& AMilli) {
  AHour = AMinute = ASecond = AMilli = 0;
  if (!Digits(AText, APos, 2, AHour) || APos >= AText.size() || AText[APos++] != ':' ||
      !Digits(AText, APos, 2, AMinute))
    return false;
  if (APos < AText.size() && AText[APos] == ':') {
    ++APos;
    if (!Digits(AText, APos, 2, ASecond)) return false;
    if (APos < AText.size() && AText[APos] == '.') {
      ++APos;
      // Each further digit weighs a tenth of the one before: ".5" gives 500 and ".789" gives 700 +
      // 80 + 9. From the fourth digit on the scale is 0, so finer fractions are cut, not rounded.
      int scale = 100;
      while (APos < AText.size() && std::isdigit(static_cast<unsigned char>(AText[APos]))) {
        AMilli += (AText[APos++] - '0') * scale;
        scale /= 10;
      }
    }
  }
  return true;
}

}  // namespace

// --- Field kinds carried by declared column types ---------------------------------------------

TFieldDef FieldDefFromDeclaredType(const std::string& AName, const std::string& ADeclaredType, bool ANotNull) {
  TFieldDef def;
  def.Name = AName;
  def.Required = ANotNull;
  std::string type = Upper(ADeclaredType);
  // The size is the number after the parenthesis, and the kind is decided by the first word alone.
  // "VARCHAR(50)" gives VARCHAR and 50, "MEMO TEXT" gives MEMO. With neither a space nor a
  // parenthesis both searches return npos and substr takes the whole text.
  std::size_t paren = type.find('(');
  int size = 0;
  if (paren != std::string::npos) size = std::atoi(type.c_str() + paren + 1);
  std::string word = type.substr(0, std::min(paren, type.find(' ')));
  struct TMap {
    const char* Word;
    TFieldType Type;
  };
  static const TMap map[] = {
      {"VARCHAR", ftString},     {"CHAR", ftString},  {"ALPHA", ftString},      {"STRING", ftString},
      {"MEMO", ftMemo},          {"TEXT", ftMemo},    {"CLOB", ftMemo},         {"AUTOINC", ftAutoInc},
      {"INTEGER", ftInteger},    {"INT", ftInteger},  {"LONGINT", ftInteger},   {"SMALLINT", ftSmallint},
      {"SHORT", ftSmallint},     {"WORD", ftWord},    {"LARGEINT", ftLargeint}, {"BIGINT", ftLargeint},
      {"BOOLEAN", ftBoolean},    {"BOOL", ftBoolean}, {"LOGICAL", ftBoolean},   {"FLOAT", ftFloat},
      {"DOUBLE", ftFloat},       {"REAL", ftFloat},   {"NUMBER", ftFloat},      {"CURRENCY", ftCurrency},
      {"MONEY", ftCurrency},     {"DATE", ftDate},    {"TIME", ftTime},         {"DATETIME", ftDateTime},
      {"TIMESTAMP", ftDateTime}, {"BLOB", ftBlob},    {"BINARY", ftBlob},       {"GRAPHIC", ftGraphic},
  };
  // A word missing from the map leaves the kind ftUnknown, which is no error: such a column is
  // still read and bound, as text.
  def.DataType = ftUnknown;
  for (const TMap& m : map) {
    if (word == m.Word) {
      def.DataType = m.Type;
      break;
    }
  }
  // A string type with no size, or one that atoi cannot read, gets 255. For other kinds the number
  // in parentheses is dropped.
  if (def.DataType == ftString) def.Size = size > 0 ? size : 255;
  // The table numbers these; a value is never required from the user.
  if (def.DataType == ftAutoInc) def.Required = false;
  return def;
}

// The first word must be one FieldDefFromDeclaredType knows, since the declared type is where the
// field kind is kept. Some kinds share a word and come back as another: ftBCD is written as
// CURRENCY and read as ftCurrency, ftFixedChar comes back as ftString.
std::string DeclaredTypeOf(const TFieldDef& ADef) {
  std::string type;
  switch (ADef.DataType) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
      type = "VARCHAR(" + std::to_string(ADef.Size > 0 ? ADef.Size : 20) + ")";
      break;
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
      // The second word is for SQLite, which derives a column's affinity from the declared text.
      // MEMO alone would give numeric affinity and turn the text "007" into the number 7; TEXT
      // keeps it as written. INTEGER after WORD and BLOB after GRAPHIC set the affinity in the
      // same way.
      type = "MEMO TEXT";
      break;
    case ftAutoInc:
      // Returns at once because the constraint is already included; falling through would append a
      // second NOT NULL for a required field. UNIQUE also gives the column an index, through which
      // Insert's MAX finds the highest number without a scan.
      return "AUTOINC NOT NULL UNIQUE";
    case ftInteger:
      type = "INTEGER";
      break;
    case ftSmallint:
      type = "SMALLINT";
      break;
    case ftWord:
      type = "WORD INTEGER";
      break;
    case ftLargeint:
      type = "LARGEINT";
      break;
    case ftBoolean:
      type = "BOOLEAN";
      break;
    case ftFloat:
      type = "FLOAT";
      break;
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
      type = "CURRENCY";
      break;
    case ftDate:
      type = "DATE";
      break;
    case ftTime:
      type = "TIME";
      break;
    case ftDateTime:
    case ftTimeStamp:
      type = "DATETIME";
      break;
    case ftGraphic:
      type = "GRAPHIC BLOB";
      break;
    default:
      type = "BLOB";
      break;
  }
  if (ADef.Required) type += " NOT NULL";
  return type;
}

// A date and time at exactly midnight is written as the date alone, "2001-02-03", which
// TryIsoTextToDateTime reads back as the same value. One millisecond past midnight already takes
// the long form, "2001-02-03 00:00:00.001".
std::string DateTimeToIsoText(TDateTime AValue, TFieldType AType) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  DecodeDate(AValue, y, mo, d);
  DecodeTime(AValue, h, mi, s, ms);
  char buf[40];
  if (AType == ftTime) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, mi, s);
  } else if (AType == ftDate || (h == 0 && mi == 0 && s == 0 && ms == 0)) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, mo, d);
  } else {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
  }
  std::string out = buf;
  if (ms != 0 && AType != ftDate) {
    std::snprintf(buf, sizeof buf, ".%03d", ms);
    out += buf;
  }
  return out;
}

bool TryIsoTextToDateTime(const std::string& AText, TDateTime& AResult) {
  std::size_t pos = 0;
  int h = 0, mi = 0, s = 0, ms = 0;
  // A colon as the third character marks a time without a date, as a date has a digit of its year
  // there. AResult is then the time of day alone.
  if (AText.size() >= 5 && AText[2] == ':') {
    if (!ParseTime(AText, pos, h, mi, s, ms) || pos != AText.size()) return false;
    return TryEncodeTime(h, mi, s, ms, AResult);
  }
  int y = 0, mo = 0, d = 0;
  if (!Digits(AText, pos, 4, y) || pos >= AText.size() || AText[pos++] != '-' || !Digits(AText, pos, 2, mo) ||
      pos >= AText.size() || AText[pos++] != '-' || !Digits(AText, pos, 2, d))
    return false;
  TDateTime date = 0;
  if (!TryEncodeDate(y, mo, d, date)) return false;
  // The time is optional and may follow a space or a T. Anything left after it makes the whole
  // text invalid, and AResult is set only when every part has been accepted.
  if (pos < AText.size()) {
    if (AText[pos] != ' ' && AText[pos] != 'T') return false;
    ++pos;
    // For 06:00 on 1899-12-29 the date is -1 and the time 0.25, so the result is -1 - 0.25 =
    // -1.25. Adding would give -0.75, which is another day.
    TDateTime time = 0;
    if (!ParseTime(AText, pos, h, mi, s, ms) || pos != AText.size() || !TryEncodeTime(h, mi, s, ms, time))
      return false;
    // Before 1899 the date counts backwards but the time of day still forwards.
    date = date < 0 ? date - time : date + time;
  }
  AResult = date;
  return true;
}

// --- The file --------------------------------------------------------------------------------

std::string MissingTableMessage(const std::string& ATableName, const std::string& AWhere) {
  return "Table does not exist. Table: " + ATableName + ". " + AWhere;
}

TTableFile::TTableFile(const std::string& APath)
    : FPath(APath), FName(std::filesystem::path(APath).stem().string()) {
  std::error_code ec;
  // SQLITE_OPEN_READWRITE without the create flag never makes a file, so this test only gives a
  // missing file its own message in place of SQLite's general one.
  if (!std::filesystem::is_regular_file(APath, ec)) DatabaseError("Table does not exist. File: " + APath);
  // One thread uses a connection (everything runs on the user-interface thread): no mutexes.
  if (sqlite3_open_v2(APath.c_str(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // A failed open usually still returns a handle, which holds the message and has to be closed;
    // it is null only when memory ran out. The text is copied before the close frees it.
    std::string message = FDb ? sqlite3_errmsg(FDb) : "out of memory";
    sqlite3_close(FDb);
    FDb = nullptr;
    DatabaseError("Cannot open table: " + message + ". File: " + APath);
  }
  // A lock held by another program is waited for up to 2000 milliseconds before SQLite gives up
  // with SQLITE_BUSY.
  sqlite3_busy_timeout(FDb, 2000);
  try {
    // The table is the one named after the file (without regard to case); a file holding only
    // other tables does not hold it.
    const std::string wanted = std::filesystem::path(APath).stem().string();
    // An underscore in LIKE matches any character, so it is escaped; unescaped, a user table named
    // "sqliteXdata" would be left out with SQLite's own tables.
    sqlite3_stmt* names = Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY rowid");
    std::string table;
    int rc = 0;
    while ((rc = sqlite3_step(names)) == SQLITE_ROW) {
      std::string name = reinterpret_cast<const char*>(sqlite3_column_text(names, 0));
      if (Upper(name) == Upper(wanted)) {
        table = name;
        break;
      }
    }
    // SQLITE_ROW here means the loop stopped at a match, SQLITE_DONE that all names were read. Any
    // other code is a read failure and must not be reported as a missing table.
    const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
    sqlite3_finalize(names);
    if (!done) Fail("Cannot read table");
    if (table.empty()) DatabaseError(MissingTableMessage(wanted, "File: " + APath));
    // Until here FName was the file's stem, so that Fail had a name to show. From now on it is the
    // table's own spelling, which may differ in case.
    FName = table;
    FTable = QuoteIdent(table);

    sqlite3_stmt* info = Prepare("SELECT name, type, \"notnull\" FROM pragma_table_info(?1)");
    sqlite3_bind_text(info, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
      std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
      const unsigned char* type = sqlite3_column_text(info, 1);
      TFieldDef def = FieldDefFromDeclaredType(name, type ? reinterpret_cast<const char*>(type) : "",
                                               sqlite3_column_int(info, 2) != 0);
      // FDefs and FColumns must grow together: the code after this uses one index for a column's
      // definition, its quoted name and its value.
      FDefs.Add(def.Name, def.DataType, def.Size, def.Required);
      FColumns.push_back(QuoteIdent(name));
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) Fail("Cannot read table");
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the connection has to
    // be closed here.
    sqlite3_close(FDb);
    FDb = nullptr;
    throw;
  }
}

TTableFile::~TTableFile() {
  // Statements go before the connection, because sqlite3_close refuses to close while any is left.
  // Finalizing a null pointer does nothing, so statements never prepared need no test.
  for (auto& [key, stmt] : FUpdates) sqlite3_finalize(stmt);
  for (sqlite3_stmt* stmt : FIdReads) sqlite3_finalize(stmt);
  sqlite3_finalize(FCount);
  sqlite3_finalize(FCountBefore);
  sqlite3_finalize(FEstimate);
  sqlite3_finalize(FExists);
  sqlite3_finalize(FSelectRow);
  sqlite3_finalize(FSequential);
  sqlite3_finalize(FDelete);
  sqlite3_finalize(FInsert);
  sqlite3_close(FDb);
}

// Reads the error from the connection, so it has to be called before another SQLite call replaces
// it. A reset or finalize after a failed step keeps that step's error, which is why callers may
// clean up first.
void TTableFile::Fail(const std::string& AWhat) const {
  // The low byte is the primary code; extended codes such as SQLITE_BUSY_SNAPSHOT (517, low byte
  // 5) then also count as SQLITE_BUSY.
  const int code = sqlite3_errcode(FDb) & 0xff;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
    DatabaseError("Table '" + FName + "' could not be " + (FWriting ? "written" : "read") +
                  " because another program holds it. File: " + FPath);
  DatabaseError(AWhat + ": " + sqlite3_errmsg(FDb) + ". File: " + FPath);
}

void TTableFile::Exec(const char* ASql) {
  if (sqlite3_exec(FDb, ASql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("Cannot write table");
}

// The caller owns the statement and has to finalize it. The persistent flag tells SQLite that it
// will be kept for a long time. On failure this raises, so a result is never an error to test for.
sqlite3_stmt* TTableFile::Prepare(const std::string& ASql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(FDb, ASql.c_str(), static_cast<int>(ASql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK)
    Fail("Cannot read table");
  return stmt;
}

// IMMEDIATE takes the write lock at the start, so a file held by another program fails before any
// work is done. BEGIN stands outside the try because there is nothing to roll back when it fails.
// A failed COMMIT is rolled back like failed work, and the rollback's own result is ignored so
// that the first exception reaches the caller.
template <class F>
void TTableFile::InTransaction(F&& AWork) {
  Exec("BEGIN IMMEDIATE");
  try {
    AWork();
    Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// AFirstColumn is where the table's columns begin in the result; the row statements put the rowid
// at 0 and pass 1. SQLite types each value, not each column, so a column may hold another storage
// class than declared, and the branches go by both the field kind and the stored class.
void TTableFile::ReadColumns(sqlite3_stmt* AStmt, int AFirstColumn, std::vector<TVariant>& AValues) const {
  const int count = FDefs.Count();
  AValues.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int col = AFirstColumn + i;
    // Asked before any value is fetched, since fetching may convert the value and the reported
    // type is undefined after that.
    const int kind = sqlite3_column_type(AStmt, col);
    TVariant& value = AValues[static_cast<std::size_t>(i)];
    if (kind == SQLITE_NULL) {
      value = TVariant::Null();
      continue;
    }
    const TFieldType type = FDefs[i].DataType;
    if (IsIntegerType(type)) {
      // Text in a number, boolean or date column is parsed, and text that does not parse reads as
      // null instead of failing the whole row.
      if (kind == SQLITE_TEXT) {
        std::int64_t v = 0;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, col));
        value = TryStrToInt64(text, v) ? IntegerVariant(v, type) : TVariant::Null();
      } else {
        value = IntegerVariant(sqlite3_column_int64(AStmt, col), type);
      }
    } else if (type == ftBoolean) {
      if (kind == SQLITE_TEXT) {
        bool v = false;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, col));
        value = TryStrToBool(text, v) ? TVariant(v) : TVariant::Null();
      } else {
        value = TVariant(sqlite3_column_int64(AStmt, col) != 0);
      }
    } else if (type == ftFloat || type == ftCurrency || type == ftBCD || type == ftFMTBcd) {
      value = TVariant(sqlite3_column_double(AStmt, col));
    } else if (IsDateType(type)) {
      if (kind == SQLITE_TEXT) {
        TDateTime v = 0;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, col));
        value = TryIsoTextToDateTime(text, v) ? TVariant::FromDate(v) : TVariant::Null();
      } else {
        // A number in a date column is taken as the TDateTime value itself.
        value = TVariant::FromDate(sqlite3_column_double(AStmt, col));
      }
    } else if (IsBinaryType(type)) {
      // The pointer is fetched before the length, the order SQLite asks for, as the fetch may
      // convert the value and change its size. An empty blob gives a null pointer with length 0,
      // which is a valid empty view.
      const void* data = sqlite3_column_blob(AStmt, col);
      value = TVariant(std::string_view(static_cast<const char*>(data),
                                        static_cast<std::size_t>(sqlite3_column_bytes(AStmt, col))));
    } else {
      const unsigned char* text = sqlite3_column_text(AStmt, col);
      value = TVariant(std::string_view(reinterpret_cast<const char*>(text),
                                        static_cast<std::size_t>(sqlite3_column_bytes(AStmt, col))));
    }
  }
}

namespace {
// Marks a write for the messages of what fails meanwhile.
class TWriteScope {
public:
  // Fail looks at the flag to say "written" or "read". The old value is restored rather than
  // false, so a nested scope does not end the outer one, and leaving by an exception restores it
  // too.
  explicit TWriteScope(bool& AFlag) : FFlag(AFlag), FSaved(AFlag) { FFlag = true; }
  ~TWriteScope() { FFlag = FSaved; }
  TWriteScope(const TWriteScope&) = delete;
  TWriteScope& operator=(const TWriteScope&) = delete;

private:
  bool& FFlag;
  bool FSaved;
};

// The counterpart of ReadColumns: each kind is stored in the form that one reads back. AIndex
// counts from 1, as SQLite parameters do.
void BindValue(sqlite3_stmt* AStmt, int AIndex, const TVariant& AValue, TFieldType AType) {
  if (AValue.IsNull() || AValue.IsEmpty()) {
    sqlite3_bind_null(AStmt, AIndex);
  } else if (IsIntegerType(AType)) {
    sqlite3_bind_int64(AStmt, AIndex, AValue.AsInt64());
  } else if (AType == ftBoolean) {
    sqlite3_bind_int(AStmt, AIndex, AValue.AsBoolean() ? 1 : 0);
  } else if (AType == ftFloat || AType == ftCurrency || AType == ftBCD || AType == ftFMTBcd) {
    sqlite3_bind_double(AStmt, AIndex, AValue.AsDouble());
  } else if (IsDateType(AType)) {
    std::string text = DateTimeToIsoText(AValue.AsDate(), AType);
    // SQLITE_TRANSIENT makes SQLite copy the bytes; the local string is gone before the statement
    // is stepped.
    sqlite3_bind_text(AStmt, AIndex, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  } else if (IsBinaryType(AType)) {
    std::string bytes = AValue.AsString();
    sqlite3_bind_blob(AStmt, AIndex, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  } else {
    std::string text = AValue.AsString();
    sqlite3_bind_text(AStmt, AIndex, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}
}  // namespace

// Makes BindValue, which is local to this source, available to other sources, so that they store
// values in the same form.
void BindTableValue(sqlite3_stmt* AStmt, int AIndex, const TVariant& AValue, TFieldType AType) {
  BindValue(AStmt, AIndex, AValue, AType);
}

// ASql counts only while the slot is empty, so a slot must be given the same text every time or be
// finalized and nulled first. Clearing matters because SQLite keeps old bindings over a reset. If
// Prepare raises, the slot stays null and the next call tries again.
sqlite3_stmt* TTableFile::Cached(sqlite3_stmt*& AStmt, const std::string& ASql) {
  if (!AStmt) AStmt = Prepare(ASql);
  sqlite3_reset(AStmt);
  sqlite3_clear_bindings(AStmt);
  return AStmt;
}

void TTableFile::ReadRowIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int ACount,
                            std::vector<std::int64_t>& ARowIds) {
  // SQLite takes a negative LIMIT as no limit, so a count of -1 would read the whole table.
  // ARowIds is appended to, not cleared.
  if (ACount <= 0) return;
  // Keyset reads along the rowid: as cheap at the end of a big table as at its start.
  const char* order = ABackward ? " ORDER BY rowid DESC LIMIT ?1" : " ORDER BY rowid LIMIT ?1";
  // Without a start row, ?2 stays unbound and is null, so the test is true for every row. It gives
  // FCondition, which begins with AND, a clause to follow and keeps the numbering of the
  // parameters the same in all four forms.
  const std::string where = AFrom ? (ABackward ? " WHERE rowid < ?2" : " WHERE rowid > ?2") : " WHERE ?2 IS NULL";
  // Slot 0 reads from the first row, 1 from the last, 2 after AFrom and 3 before it.
  sqlite3_stmt*& slot = FIdReads[(AFrom ? 2 : 0) + (ABackward ? 1 : 0)];
  sqlite3_stmt* stmt = Cached(slot, "SELECT rowid FROM " + FTable + where + FCondition + order);
  sqlite3_bind_int(stmt, 1, ACount);
  if (AFrom) sqlite3_bind_int64(stmt, 2, *AFrom);
  for (std::size_t i = 0; i < FConditionValues.size(); ++i)
    sqlite3_bind_int64(stmt, static_cast<int>(i) + 3, FConditionValues[i]);
  int rc = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) ARowIds.push_back(sqlite3_column_int64(stmt, 0));
  // The reset ends the read and its lock even when the step failed.
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) Fail("Cannot read table");
}

// Counts the rows of the whole table, or those with a rowid below ABefore; the row condition is
// not applied. An aggregate always yields one row, so any code but SQLITE_ROW is a failure.
std::int64_t TTableFile::CountRows(const std::optional<std::int64_t>& ABefore) {
  sqlite3_stmt* stmt = ABefore ? Cached(FCountBefore, "SELECT count(*) FROM " + FTable + " WHERE rowid < ?1")
                               : Cached(FCount, "SELECT count(*) FROM " + FTable);
  if (ABefore) sqlite3_bind_int64(stmt, 1, *ABefore);
  const int rc = sqlite3_step(stmt);
  const std::int64_t count = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW) Fail("Cannot read table");
  return count;
}

// The span of rowids is the row count when there are no gaps and more than that otherwise: rowids
// 5 to 14 give 14 - 5 + 1 = 10, however many of them exist. An empty table gives a null, read as
// 0. A failed step returns -1 instead of raising.
std::int64_t TTableFile::EstimateRows() {
  // Each subquery is one step down the rowid tree.
  sqlite3_stmt* stmt = Cached(
      FEstimate, "SELECT (SELECT max(rowid) FROM " + FTable + ") - (SELECT min(rowid) FROM " + FTable + ") + 1");
  const int rc = sqlite3_step(stmt);
  const std::int64_t span = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
  sqlite3_reset(stmt);
  return span;
}

void TTableFile::SetRowCondition(const TRowCondition* ACondition) {
  // The old condition is in the text of these statements, and Cached would go on using them. They
  // are prepared again at the next ReadRowIds.
  for (sqlite3_stmt*& stmt : FIdReads) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  FCondition.clear();
  FConditionValues.clear();
  if (!ACondition) return;
  // The lambdas build SQL for one column index; at() raises on an index the table lacks.
  // RowConditionSql is also given FConditionValues, whose entries ReadRowIds binds from ?3 on,
  // entry 0 to ?3.
  TRowConditionDialect dialect;
  // Read as the dataset reads integer columns: a real number cut to an integer; a text another
  // program left there counts as null.
  dialect.Value = [this](int AColumn) {
    return "CAST(" + FColumns.at(static_cast<std::size_t>(AColumn)) + " AS INTEGER)";
  };
  dialect.IsNull = [this](int AColumn) {
    return "typeof(" + FColumns.at(static_cast<std::size_t>(AColumn)) + ") NOT IN ('integer', 'real')";
  };
  dialect.IsNotNull = [this](int AColumn) {
    return FColumns.at(static_cast<std::size_t>(AColumn)) + " IS NOT NULL";
  };
  // ?1 and ?2 are the limit and the key.
  dialect.Placeholder = [](std::size_t AIndex) { return "?" + std::to_string(AIndex + 3); };
  FCondition = " AND " + RowConditionSql(*ACondition, dialect, FConditionValues);
}

bool TTableFile::RowExists(std::int64_t ARowId) {
  sqlite3_stmt* stmt = Cached(FExists, "SELECT 1 FROM " + FTable + " WHERE rowid = ?1");
  sqlite3_bind_int64(stmt, 1, ARowId);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("Cannot read table");
  return rc == SQLITE_ROW;
}

// The statement stays prepared for the next pass; only its position and lock are given up.
// FSequentialRowId means nothing while FSequentialActive is false.
void TTableFile::EndSequential() {
  if (FSequential) sqlite3_reset(FSequential);
  FSequentialActive = false;
}

void TTableFile::ReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) {
  // With the pass on row 10, a request for 13 steps through 11 and 12 if they exist; a request for
  // row 500 gives up after 16 steps and seeks. A request for an earlier row seeks at once, and one
  // for the current row takes no step.
  if (ASequential) {
    // Step on when the row lies a little ahead of the open pass; start a new pass otherwise.
    for (int skip = 0; FSequentialActive && FSequentialRowId < ARowId && skip < 16; ++skip) {
      const int rc = sqlite3_step(FSequential);
      if (rc != SQLITE_ROW) {
        EndSequential();
        if (rc != SQLITE_DONE) Fail("Cannot read table");
      } else {
        FSequentialRowId = sqlite3_column_int64(FSequential, 0);
      }
    }
    if (!FSequentialActive || FSequentialRowId != ARowId) {
      if (!FSequential) {
        std::string sql = "SELECT rowid";
        for (const std::string& column : FColumns) sql += ", " + column;
        sql += " FROM " + FTable + " WHERE rowid >= ?1 ORDER BY rowid";
        FSequential = Prepare(sql);
      }
      // A statement that is still running refuses new bindings, so it is reset before the start
      // row is bound.
      EndSequential();
      sqlite3_bind_int64(FSequential, 1, ARowId);
      const int rc = sqlite3_step(FSequential);
      if (rc == SQLITE_ROW) {
        FSequentialActive = true;
        // Because the pass starts at rowid >= ARowId, it may land past a row that no longer
        // exists. It then stays open there for later requests, and the missing row is left to the
        // single read below.
        FSequentialRowId = sqlite3_column_int64(FSequential, 0);
      } else {
        EndSequential();
        if (rc != SQLITE_DONE) Fail("Cannot read table");
      }
    }
    if (FSequentialActive && FSequentialRowId == ARowId) {
      ReadColumns(FSequential, 1, AValues);
      return;
    }
  } else {
    // A single read ends the pass, so the read lock is not held while the caller jumps about.
    EndSequential();
  }
  if (!FSelectRow) {
    std::string sql = "SELECT rowid";
    for (const std::string& column : FColumns) sql += ", " + column;
    sql += " FROM " + FTable + " WHERE rowid = ?1";
    FSelectRow = Prepare(sql);
  }
  sqlite3_reset(FSelectRow);
  sqlite3_bind_int64(FSelectRow, 1, ARowId);
  const int rc = sqlite3_step(FSelectRow);
  if (rc == SQLITE_ROW) {
    ReadColumns(FSelectRow, 1, AValues);
  } else {
    // A row that is gone reads as nulls in every column, with no exception; ReadBack is the one
    // that raises for it.
    AValues.assign(static_cast<std::size_t>(FDefs.Count()), TVariant::Null());
  }
  sqlite3_reset(FSelectRow);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("Cannot read table");
}

// Runs inside the writer's transaction, where the connection sees its own uncommitted row. Raising
// here therefore undoes the write. It shares FSelectRow with ReadRow, and whichever comes first
// prepares it.
void TTableFile::ReadBack(TDataRow& ARow) {
  if (!FSelectRow) {
    std::string sql = "SELECT rowid";
    for (const std::string& column : FColumns) sql += ", " + column;
    sql += " FROM " + FTable + " WHERE rowid = ?1";
    FSelectRow = Prepare(sql);
  }
  sqlite3_reset(FSelectRow);
  sqlite3_bind_int64(FSelectRow, 1, ARow.RowId);
  int rc = sqlite3_step(FSelectRow);
  if (rc == SQLITE_ROW) {
    TDataRow stored;
    stored.RowId = ARow.RowId;
    // The values have to be taken before the reset, which invalidates the column pointers.
    ReadColumns(FSelectRow, 1, stored.Values);
    sqlite3_reset(FSelectRow);
    ARow = std::move(stored);
    return;
  }
  sqlite3_reset(FSelectRow);
  if (rc == SQLITE_DONE) DatabaseError(std::string(SRecordNotFound) + ". File: " + FPath);
  Fail("Cannot read table");
}

void TTableFile::Update(TDataRow& ARow, const std::vector<bool>& AChangedColumns, std::vector<TVariant>&) {
  const TWriteScope writing(FWriting);
  std::vector<bool> changed = AChangedColumns;
  // A shorter list counts the remaining columns as unchanged. With no column changed the call
  // returns without touching the file or checking that the row exists.
  changed.resize(FColumns.size(), false);
  if (std::find(changed.begin(), changed.end(), true) == changed.end()) return;
  // One statement is kept for each pattern of changed columns. For columns A, B and C with A and C
  // changed the text is SET "A" = ?1, "C" = ?2 WHERE rowid = ?3. The map entry exists before
  // Prepare runs; if that raises, it stays null and the next update tries again.
  sqlite3_stmt*& stmt = FUpdates[changed];
  if (!stmt) {
    std::string sql = "UPDATE " + FTable + " SET ";
    int param = 1;
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
      if (!changed[i]) continue;
      if (param > 1) sql += ", ";
      sql += FColumns[i] + " = ?" + std::to_string(param++);
    }
    sql += " WHERE rowid = ?" + std::to_string(param);
    stmt = Prepare(sql);
  }
  // The work is done on a copy, so ARow keeps the caller's values when anything fails, the commit
  // included.
  TDataRow stored = ARow;
  // An open pass would keep its read lock beyond the commit, and whether it showed the changed row
  // would be undefined.
  EndSequential();
  InTransaction([&] {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    int param = 1;
    for (std::size_t i = 0; i < FColumns.size(); ++i)
      if (changed[i]) BindValue(stmt, param++, ARow.Values[i], FDefs[static_cast<int>(i)].DataType);
    sqlite3_bind_int64(stmt, param, ARow.RowId);
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) Fail("Cannot write record");
    // Success without a changed row means the rowid is gone; raising rolls back and tells the
    // caller.
    if (sqlite3_changes(FDb) == 0) DatabaseError(std::string(SRecordNotFound) + ". File: " + FPath);
    ReadBack(stored);
  });
  ARow = std::move(stored);
}

void TTableFile::Insert(TDataRow& ARow) {
  const TWriteScope writing(FWriting);
  if (!FInsert) {
    // Auto-increment columns take the given value, or the next number when it is null.
    std::string columns, values;
    // Parameter i + 1 belongs to column i. As each column is named in the statement, a missing
    // value is stored as null and not as a default declared for the column.
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
      if (i > 0) {
        columns += ", ";
        values += ", ";
      }
      const std::string param = "?" + std::to_string(i + 1);
      columns += FColumns[i];
      // Given null, the number comes from the table: 1 when it is empty, 42 when the highest is
      // 41. The write lock is already held, so no other connection can take the same number in
      // between.
      if (FDefs[static_cast<int>(i)].DataType == ftAutoInc)
        values +=
            "COALESCE(" + param + ", (SELECT COALESCE(MAX(" + FColumns[i] + "), 0) + 1 FROM " + FTable + "))";
      else
        values += param;
    }
    FInsert = Prepare("INSERT INTO " + FTable + " (" + columns + ") VALUES (" + values + ")");
  }
  TDataRow stored;
  EndSequential();
  InTransaction([&] {
    sqlite3_reset(FInsert);
    sqlite3_clear_bindings(FInsert);
    for (std::size_t i = 0; i < FColumns.size(); ++i)
      BindValue(FInsert, static_cast<int>(i) + 1, i < ARow.Values.size() ? ARow.Values[i] : TVariant::Null(),
                FDefs[static_cast<int>(i)].DataType);
    int rc = sqlite3_step(FInsert);
    sqlite3_reset(FInsert);
    if (rc != SQLITE_DONE) Fail("Cannot write record");
    // Has to be read before another insert on this connection changes it; ReadBack uses it to
    // fetch the numbers the table assigned.
    stored.RowId = sqlite3_last_insert_rowid(FDb);
    ReadBack(stored);
  });
  ARow = std::move(stored);
}

// A rowid without a row deletes nothing and raises nothing, unlike in Update.
void TTableFile::Delete(std::int64_t ARowId) {
  const TWriteScope writing(FWriting);
  if (!FDelete) FDelete = Prepare("DELETE FROM " + FTable + " WHERE rowid = ?1");
  EndSequential();
  InTransaction([&] {
    sqlite3_reset(FDelete);
    sqlite3_bind_int64(FDelete, 1, ARowId);
    int rc = sqlite3_step(FDelete);
    sqlite3_reset(FDelete);
    if (rc != SQLITE_DONE) Fail("Cannot delete record");
  });
}

void TTableFile::Create(const std::string& APath, const std::string& ATableName, const TFieldDefs& ADefs,
                        const std::vector<TIndexDef>& AIndexDefs) {
  // Checked before the old file is removed, so an empty definition costs nothing.
  if (ADefs.Count() == 0) DatabaseError("Cannot create a table without fields. File: " + APath);
  std::error_code ec;
  // Removing a file that does not exist is not an error and leaves ec clear.
  std::filesystem::remove(APath, ec);
  if (ec) DatabaseError("Cannot replace the table: " + ec.message() + ". File: " + APath);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(APath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    DatabaseError("Cannot create table: " + message + ". File: " + APath);
  }
  // The table and its indexes are made by one text in one transaction. The first failing statement
  // stops sqlite3_exec, and the file is then deleted, so no half-made table stays behind.
  std::string sql = "BEGIN; CREATE TABLE " + QuoteIdent(ATableName) + " (";
  for (int i = 0; i < ADefs.Count(); ++i) {
    if (i > 0) sql += ", ";
    sql += QuoteIdent(ADefs[i].Name) + " " + DeclaredTypeOf(ADefs[i]);
  }
  sql += ");";
  int n = 0;
  for (const TIndexDef& index : AIndexDefs) {
    std::string columns;
    for (const std::string& name : SplitFieldNames(index.Fields)) {
      if (ADefs.IndexOf(name) < 0) {
        // The connection is closed before the file is removed, as some platforms do not delete an
        // open file.
        sqlite3_close(db);
        std::filesystem::remove(APath, ec);
        DatabaseError("Field '" + name + "' not found");
      }
      if (!columns.empty()) columns += ", ";
      columns += QuoteIdent(name);
    }
    // A primary index becomes a plain unique index; the table itself gets no PRIMARY KEY clause,
    // so its rowid stays separate from the user's columns.
    const bool unique = index.Options.Contains(ixUnique) || index.Options.Contains(ixPrimary);
    // SQLite keeps index names unique across the whole database, so the table name goes in front.
    // An unnamed index takes its position in the list: the second one of table Orders is
    // "Orders_1".
    sql += std::string(unique ? " CREATE UNIQUE INDEX " : " CREATE INDEX ") +
           QuoteIdent(ATableName + "_" + (index.Name.empty() ? std::to_string(n) : index.Name)) + " ON " +
           QuoteIdent(ATableName) + " (" + columns + ");";
    ++n;
  }
  sql += " COMMIT;";
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // sqlite3_exec allocates the message, so it is copied and then released with sqlite3_free.
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_close(db);
    std::filesystem::remove(APath, ec);
    DatabaseError("Cannot create table: " + message + ". File: " + APath);
  }
  sqlite3_close(db);
}
