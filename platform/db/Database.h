#pragma once
// TDatabase: a named connection to a folder of table files. Tables name it by DatabaseName (the
// alias); the "STANDARD" driver keeps each table in a file of that folder, given by the PATH
// parameter (relative paths count from the current directory when connecting; "\" works as "/").
// Connecting checks that the folder exists; disconnecting closes the tables opened through it.
#include <string>
#include <vector>

#include "platform/base/Component.h"
#include "platform/db/DBTypes.h"

class TDataSet;

class TDatabase : public TComponent {
public:
  explicit TDatabase(TComponent* AOwner);
  ~TDatabase() override;

  // The alias tables refer to; unique among the databases of the process.
  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& AValue);
  // "STANDARD" (the default) or empty; anything else fails on connecting.
  const std::string& DriverName() const { return FDriverName; }
  void SetDriverName(const std::string& AValue);
  // "NAME=VALUE" lines; PATH names the folder. Others are kept and ignored.
  const std::vector<std::string>& Params() const { return FParams; }
  void SetParams(std::vector<std::string> AValue);
  // The value of NAME (compared without regard to case), empty when absent.
  std::string ParamValue(const std::string& AName) const;
  const std::string& SessionName() const { return FSessionName; }
  void SetSessionName(const std::string& AValue) { FSessionName = AValue; }

  bool Connected() const { return FConnected; }
  // Raises EDatabaseError naming the folder when it does not exist.
  void SetConnected(bool AValue);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }
  // The absolute folder of the table files while connected.
  const std::string& Directory() const { return FDirectory; }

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
  std::vector<TDataSet*> FDataSets;  // open tables using the connection (not owned)
};

// "..\..\Data" -> "../../Data".
std::string NormalizeDirectorySeparators(std::string APath);
