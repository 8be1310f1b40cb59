#pragma once
// TDatabase: a named connection. Tables name it by DatabaseName (the alias). The "STANDARD" driver
// keeps each table in a file of a folder, given by the PATH parameter (relative paths count from the
// current directory when connecting; "\" works as "/"); connecting checks that the folder exists.
// The "POSTGRESQL" driver keeps the tables on a PostgreSQL server, given by the parameters HOST (a
// host name or a socket folder), PORT, DATABASE NAME, USER NAME and SCHEMA; connecting opens a
// session. A password is never a parameter: libpq reads it from its password file (PGPASSFILE,
// ~/.pgpass) or PGPASSWORD, and a PASSWORD parameter is refused. Disconnecting closes the tables
// opened through the database.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Component.h"
#include "platform/db/DBTypes.h"

class TDataSet;
class TPgConnection;

class TDatabase : public TComponent {
public:
  explicit TDatabase(TComponent* AOwner);
  ~TDatabase() override;

  // The alias tables refer to; unique among the databases of the process.
  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& AValue);
  // "STANDARD" (the default) or empty, or "POSTGRESQL"; anything else fails on connecting.
  const std::string& DriverName() const { return FDriverName; }
  void SetDriverName(const std::string& AValue);
  // "NAME=VALUE" lines: PATH names the folder, HOST ... SCHEMA the server. Others are kept and
  // ignored.
  const std::vector<std::string>& Params() const { return FParams; }
  void SetParams(std::vector<std::string> AValue);
  // The value of NAME (compared without regard to case), empty when absent.
  std::string ParamValue(const std::string& AName) const;
  const std::string& SessionName() const { return FSessionName; }
  void SetSessionName(const std::string& AValue) { FSessionName = AValue; }

  bool Connected() const { return FConnected; }
  // Raises EDatabaseError naming the folder when it does not exist, or the server when it cannot be
  // reached or refuses the login.
  void SetConnected(bool AValue);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }
  // The absolute folder of the table files while connected (STANDARD).
  const std::string& Directory() const { return FDirectory; }
  // Whether the tables are on a server (POSTGRESQL).
  bool IsServer() const;
  // The server session while connected to a server, else null (owned by the database).
  TPgConnection* Connection() const { return FConnection.get(); }

  // The database with this alias (without regard to case), or null.
  static TDatabase* FindDatabase(const std::string& AName);

protected:
  void Loaded() override;

private:
  friend class TTable;
  void AddDataSet(TDataSet* ADataSet);
  void RemoveDataSet(TDataSet* ADataSet);

  std::string FDatabaseName;
  std::string FDriverName = "STANDARD";
  std::vector<std::string> FParams;
  std::string FSessionName = "Default";
  bool FConnected = false;
  bool FStreamedConnected = false;
  std::string FDirectory;
  std::unique_ptr<TPgConnection> FConnection;
  std::vector<TDataSet*> FDataSets;  // open tables using the connection (not owned)
};

// "..\..\Data" -> "../../Data".
std::string NormalizeDirectorySeparators(std::string APath);
