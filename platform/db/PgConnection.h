#pragma once
// TPgConnection: one session with a PostgreSQL server over libpq, shared by the tables of a
// TDatabase whose driver is "POSTGRESQL". The password never passes through here: libpq takes it
// from its password file (PGPASSFILE, ~/.pgpass) or from PGPASSWORD.
//
// Every statement runs with bound parameters (Exec); its SQL text is made only of fixed words and
// quoted identifiers (QuoteIdent). A session the server dropped is opened again before the next
// statement; failures raise EDatabaseError with the server's message.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

struct TPgSettings {
  std::string Host;  // a host name or the folder of the server's socket; empty: libpq's default
  std::string Port;
  std::string DatabaseName;
  std::string UserName;
  std::string Schema;  // the schema the table names live in; empty: the server's search path
};

// One statement parameter: a value in the server's text form (Binary: raw bytes), or SQL NULL.
struct TPgParam {
  bool Null = true;
  bool Binary = false;
  unsigned Type = 0;  // the column type's oid; 0 lets the server infer it
  std::string Value;
};

// The rows of one statement.
class TPgResult {
public:
  explicit TPgResult(pg_result* AResult) : FResult(AResult) {}
  ~TPgResult();
  TPgResult(TPgResult&& AOther) noexcept : FResult(AOther.FResult) { AOther.FResult = nullptr; }
  TPgResult& operator=(TPgResult&&) = delete;
  TPgResult(const TPgResult&) = delete;
  TPgResult& operator=(const TPgResult&) = delete;

  int Rows() const;
  int Columns() const;
  bool IsNull(int ARow, int AColumn) const;
  std::string_view Text(int ARow, int AColumn) const;
  // Rows an UPDATE or DELETE touched.
  int Affected() const;

private:
  friend class TPgConnection;
  pg_result* FResult;
};

class TPgConnection {
public:
  // Connects; raises EDatabaseError "Cannot connect to the database server ..." with libpq's reason.
  explicit TPgConnection(TPgSettings ASettings);
  ~TPgConnection();
  TPgConnection(const TPgConnection&) = delete;
  TPgConnection& operator=(const TPgConnection&) = delete;

  const TPgSettings& Settings() const { return FSettings; }
  // "user@host:port/database" for messages (no password: there is none here).
  const std::string& Description() const { return FDescription; }
  // Runs one statement. On failure raises EDatabaseError "<AContext>: <server's message>", or the
  // lost-connection message when the session broke.
  TPgResult Exec(const std::string& ASql, const std::vector<TPgParam>& AParams, const std::string& AContext);
  // COPY ... FROM STDIN: CopyBegin runs the statement ASql, CopyData sends rows in COPY's text form,
  // CopyEnd finishes (AAbortReason: fails the copy on purpose) and raises (as Exec does) when the
  // server refused the data.
  void CopyBegin(const std::string& ASql, const std::string& AContext);
  void CopyData(std::string_view AData, const std::string& AContext);
  void CopyEnd(const std::string& AContext, const char* AAbortReason = nullptr);
  // Statements in one transaction: Begin, then Commit or Rollback (which never raises).
  void Begin();
  void Commit();
  void Rollback() noexcept;

  // What the catalog said about a table, kept for the session so that opening a table again asks
  // the server only for its rows: the catalog rows as texts. Forgotten when the session is opened
  // again and when a table is created through it (ForgetCatalog).
  using TCatalogRows = std::vector<std::vector<std::string>>;
  const TCatalogRows* CachedCatalog(const std::string& ATable) const;
  void StoreCatalog(const std::string& ATable, TCatalogRows ARows);
  void ForgetCatalog() { FCatalog.clear(); }

  // "name" with inner quotes doubled.
  static std::string QuoteIdent(std::string_view AName);

private:
  void Connect();
  void EnsureConnected();
  [[noreturn]] void FailConnection(const std::string& AWhat) const;
  [[noreturn]] void FailStatement(pg_result* AResult, const std::string& AContext) const;

  TPgSettings FSettings;
  std::string FDescription;
  pg_conn* FConn = nullptr;
  std::map<std::string, TCatalogRows> FCatalog;
};
