/*
 * Runs SQL over one libpq session and turns its failures into database errors. Exec makes sure the
 * session is open, sends text and parameters in one call and hands back an owning result; a bad
 * status goes to FailStatement, which raises. A COPY must run as CopyBegin, CopyData, CopyEnd with
 * no other statement between. FConn is the shared state: Connect replaces it and empties FCatalog,
 * so cached catalog rows last no longer than their session.
 */
#include "platform/db/PgConnection.h"

#include <libpq-fe.h>

#include "platform/db/DBTypes.h"

namespace {

// The first line of a libpq or server message, without the trailing newline.
std::string FirstLine(const char* AText) {
  // A null becomes an empty string, because libpq returns null for an error field the server did
  // not send.
  std::string text = AText ? AText : "";
  std::size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  return text;
}

}  // namespace

TPgResult::~TPgResult() { PQclear(FResult); }

int TPgResult::Rows() const { return PQntuples(FResult); }

int TPgResult::Columns() const { return PQnfields(FResult); }

bool TPgResult::IsNull(int ARow, int AColumn) const { return PQgetisnull(FResult, ARow, AColumn) != 0; }

// The view points into the result's own memory, so it must not outlive the TPgResult. SQL NULL
// also reads as empty text; only IsNull tells the two apart.
std::string_view TPgResult::Text(int ARow, int AColumn) const {
  return std::string_view(PQgetvalue(FResult, ARow, AColumn),
                          static_cast<std::size_t>(PQgetlength(FResult, ARow, AColumn)));
}

int TPgResult::Affected() const {
  const char* count = PQcmdTuples(FResult);
  // libpq gives the count as text, "3" after UPDATE 3, and an empty string for commands that have
  // none, which becomes 0.
  return count && *count ? std::atoi(count) : 0;
}

TPgConnection::TPgConnection(TPgSettings ASettings) : FSettings(std::move(ASettings)) {
  // User "app", no host, port "5433" and database "books" give "app@localhost:5433/books".
  FDescription = (FSettings.UserName.empty() ? std::string() : FSettings.UserName + "@") +
                 (FSettings.Host.empty() ? std::string("localhost") : FSettings.Host) +
                 (FSettings.Port.empty() ? std::string() : ":" + FSettings.Port) + "/" + FSettings.DatabaseName;
  Connect();
}

TPgConnection::~TPgConnection() { PQfinish(FConn); }

// Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b". Quoting also keeps
// its upper and lower case.
std::string TPgConnection::QuoteIdent(std::string_view AName) {
  // A statement's text ends at a zero character; no name holds one.
  if (AName.find('\0') != std::string_view::npos) DatabaseError("A name cannot hold a zero character");
  std::string out = "\"";
  for (char c : AName) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

void TPgConnection::Connect() {
  // Only the settings go to libpq, each as its own keyword: a value is never read as a connection
  // string (expand_dbname 0), and the password stays with libpq's own sources.
  std::vector<const char*> keys, values;
  auto add = [&](const char* AKey, const std::string& AValue) {
    // A setting left empty is not sent at all, so libpq's own default applies.
    if (AValue.empty()) return;
    keys.push_back(AKey);
    values.push_back(AValue.c_str());
  };
  add("host", FSettings.Host);
  add("port", FSettings.Port);
  add("dbname", FSettings.DatabaseName);
  add("user", FSettings.UserName);
  // These need names: the list stores bare pointers, which must stay valid until PQconnectdbParams
  // returns.
  const std::string timeout = "5", encoding = "UTF8", options = "-c DateStyle=ISO -c extra_float_digits=1";
  add("connect_timeout", timeout);
  add("client_encoding", encoding);
  add("options", options);
  keys.push_back(nullptr);
  values.push_back(nullptr);
  PQfinish(FConn);
  FCatalog.clear();
  FConn = PQconnectdbParams(keys.data(), values.data(), 0);
  if (!FConn || PQstatus(FConn) != CONNECTION_OK) {
    // The reason is copied first because PQfinish frees the message. The null after it keeps the
    // destructor or a later Connect from freeing the session twice.
    const std::string reason = FConn ? FirstLine(PQerrorMessage(FConn)) : "out of memory";
    PQfinish(FConn);
    FConn = nullptr;
    DatabaseError("Cannot connect to the database server: " + reason + ". Database: " + FDescription);
  }
  // The server's notices ("table does not exist, skipping") are no failures: nobody is told.
  PQsetNoticeProcessor(
      FConn, [](void*, const char*) {}, nullptr);
  if (!FSettings.Schema.empty()) {
    TPgParam path;
    path.Null = false;
    path.Value = QuoteIdent(FSettings.Schema);
    // The server parses this value as a list of identifiers, so it is quoted although it is bound.
    // The false makes it last for the session, not just a transaction. Exec finds the session open
    // here and does not call Connect again.
    Exec("SELECT pg_catalog.set_config('search_path', $1, false)", {path}, "Cannot choose the schema");
  }
}

void TPgConnection::EnsureConnected() {
  // PQstatus reads libpq's local state without asking the server, so a drop shows only once a call
  // has run into it.
  if (FConn && PQstatus(FConn) == CONNECTION_OK) return;
  Connect();
}

void TPgConnection::FailConnection(const std::string& AWhat) const {
  DatabaseError("The connection to the database server was lost (" + AWhat + "). Database: " + FDescription);
}

TPgResult TPgConnection::Exec(const std::string& ASql, const std::vector<TPgParam>& AParams,
                              const std::string& AContext) {
  EnsureConnected();
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  std::vector<Oid> types;
  for (const TPgParam& param : AParams) {
    // The arrays run in parallel and point into AParams without copying. A null pointer means SQL
    // NULL, whatever Value holds.
    values.push_back(param.Null ? nullptr : param.Value.data());
    lengths.push_back(static_cast<int>(param.Value.size()));
    formats.push_back(param.Binary ? 1 : 0);
    types.push_back(param.Type);
  }
  TPgResult result(PQexecParams(FConn, ASql.c_str(), static_cast<int>(AParams.size()), types.data(), values.data(),
                                lengths.data(), formats.data(), 0));
  PGresult* raw = result.FResult;
  const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  FailStatement(raw, AContext);
}

void TPgConnection::FailStatement(pg_result* AResult, const std::string& AContext) const {
  // A broken session is reported first, since the statement's own error would then hide the cause.
  if (PQstatus(FConn) != CONNECTION_OK) FailConnection(FirstLine(PQerrorMessage(FConn)));
  std::string message = AResult ? FirstLine(PQresultErrorField(AResult, PG_DIAG_MESSAGE_PRIMARY)) : std::string();
  if (message.empty()) message = FirstLine(PQerrorMessage(FConn));
  const char* detail = AResult ? PQresultErrorField(AResult, PG_DIAG_MESSAGE_DETAIL) : nullptr;
  if (detail && *detail) message += " (" + FirstLine(detail) + ")";
  DatabaseError(AContext + ": " + message + ". Database: " + FDescription);
}

void TPgConnection::CopyBegin(const std::string& ASql, const std::string& AContext) {
  EnsureConnected();
  TPgResult result(PQexec(FConn, ASql.c_str()));
  if (result.FResult && PQresultStatus(result.FResult) == PGRES_COPY_IN) return;
  FailStatement(result.FResult, AContext);
}

void TPgConnection::CopyData(std::string_view AData, const std::string& AContext) {
  if (AData.empty()) return;
  if (PQputCopyData(FConn, AData.data(), static_cast<int>(AData.size())) != 1) {
    // The server's reason comes with the end of the copy.
    CopyEnd(AContext);
    FailStatement(nullptr, AContext);
  }
}

void TPgConnection::CopyEnd(const std::string& AContext, const char* AAbortReason) {
  // With an abort reason the server fails the copy, so this method raises even when the abort was
  // intended.
  if (PQputCopyEnd(FConn, AAbortReason) != 1) FailStatement(nullptr, AContext);
  // One result for the copy; drain any others so that the session is ready for the next statement.
  std::unique_ptr<pg_result, void (*)(pg_result*)> failed(nullptr, PQclear);
  while (PGresult* raw = PQgetResult(FConn)) {
    // The first failure is kept, as it names the cause; the other results are freed at once.
    if (PQresultStatus(raw) != PGRES_COMMAND_OK && !failed)
      failed.reset(raw);
    else
      PQclear(raw);
  }
  if (failed) FailStatement(failed.get(), AContext);
}

// The pointer leads into the map: storing the same table again, ForgetCatalog or a reconnect
// inside Exec makes it invalid.
const TPgConnection::TCatalogRows* TPgConnection::CachedCatalog(const std::string& ATable) const {
  auto it = FCatalog.find(ATable);
  return it == FCatalog.end() ? nullptr : &it->second;
}

void TPgConnection::StoreCatalog(const std::string& ATable, TCatalogRows ARows) {
  FCatalog[ATable] = std::move(ARows);
}

void TPgConnection::Begin() { Exec("BEGIN", {}, "Cannot start a transaction"); }

void TPgConnection::Commit() { Exec("COMMIT", {}, "Cannot write table"); }

void TPgConnection::Rollback() noexcept {
  // A lost session is not reopened, because the server drops its open transaction with it.
  if (FConn && PQstatus(FConn) == CONNECTION_OK) PQclear(PQexec(FConn, "ROLLBACK"));
}
