/*
 * Keeps a process-wide list of databases, found by alias, and switches each one between
 * disconnected and connected. Connecting reads the parameters and either creates a server session
 * or resolves and checks a folder; alias, driver and parameters cannot change until it
 * disconnects. Datasets register through AddDataSet, and disconnecting closes them before the
 * folder and session are dropped.
 */
#include "platform/db/Database.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/db/DataSet.h"
#include "platform/db/PgConnection.h"

namespace {

bool SameText(const std::string& A, const std::string& B) {
  // Comparing sizes first keeps std::equal from reading past the end of B.
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<TDatabase*>& Databases() {
  // Built on the first call, so a database constructed during static initialization still finds a
  // usable list.
  static std::vector<TDatabase*> list;
  return list;
}

}  // namespace

std::string NormalizeDirectorySeparators(std::string APath) {
  std::replace(APath.begin(), APath.end(), '\\', '/');
  return APath;
}

TDatabase::TDatabase(TComponent* AOwner) : TComponent(AOwner) { Databases().push_back(this); }

TDatabase::~TDatabase() {
  Close();
  auto& list = Databases();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TDatabase* TDatabase::FindDatabase(const std::string& AName) {
  // An empty name matches nothing, so several databases may stay unnamed at once.
  if (AName.empty()) return nullptr;
  for (TDatabase* database : Databases())
    if (SameText(database->FDatabaseName, AName)) return database;
  return nullptr;
}

void TDatabase::SetDatabaseName(const std::string& AValue) {
  if (AValue == FDatabaseName) return;
  if (FConnected) DatabaseError("Cannot perform this operation on a connected database", this);
  TDatabase* other = FindDatabase(AValue);
  // The lookup ignores case, so changing "Main" to "MAIN" finds this same object and must be let
  // through.
  if (other && other != this) DatabaseError("Duplicate database name '" + AValue + "'", this);
  FDatabaseName = AValue;
}

void TDatabase::SetDriverName(const std::string& AValue) {
  if (AValue == FDriverName) return;
  if (FConnected) DatabaseError("Cannot perform this operation on a connected database", this);
  FDriverName = AValue;
}

void TDatabase::SetParams(std::vector<std::string> AValue) {
  if (FConnected) DatabaseError("Cannot perform this operation on a connected database", this);
  FParams = std::move(AValue);
}

std::string TDatabase::ParamValue(const std::string& AName) const {
  for (const std::string& line : FParams) {
    // Splits at the first '=', so "PATH=a=b" gives "a=b". Names are not trimmed, and the first
    // matching line wins.
    std::size_t eq = line.find('=');
    if (eq != std::string::npos && SameText(line.substr(0, eq), AName)) return line.substr(eq + 1);
  }
  return {};
}

void TDatabase::SetConnected(bool AValue) {
  if (IsLoading() && AValue) {
    // Connected when its owner has finished loading: tables opening first connect it themselves.
    FStreamedConnected = true;
    return;
  }
  if (AValue == FConnected) return;
  if (AValue) {
    if (IsServer()) {
      if (!ParamValue("PASSWORD").empty())
        DatabaseError(
            "A password is not taken from the parameters: use the password file (PGPASSFILE) or PGPASSWORD", this);
      TPgSettings settings;
      settings.Host = ParamValue("HOST");
      settings.Port = ParamValue("PORT");
      settings.DatabaseName = ParamValue("DATABASE NAME");
      settings.UserName = ParamValue("USER NAME");
      settings.Schema = ParamValue("SCHEMA");
      // FConnected is set only after this succeeds, so an exception here leaves the database
      // disconnected.
      FConnection = std::make_unique<TPgConnection>(std::move(settings));
      FConnected = true;
      return;
    }
    if (!FDriverName.empty() && !SameText(FDriverName, "STANDARD"))
      DatabaseError("Unknown driver: " + FDriverName, this);
    std::filesystem::path path = NormalizeDirectorySeparators(ParamValue("PATH"));
    if (path.empty()) path = ".";
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    std::string text = absolute.string();
    // Normalizing keeps a trailing slash: "/data/x/" becomes "/data/x", while the root "/" stays
    // whole.
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    // ec is tested first because is_directory overwrites the error left by absolute().
    if (ec || !std::filesystem::is_directory(absolute, ec))
      DatabaseError("Directory does not exist. Path: " + text, this);
    FDirectory = text;
    FConnected = true;
  } else {
    // Close the tables first; each removes itself from the list as it closes.
    std::vector<TDataSet*> open = FDataSets;
    // Walks a copy, last registered first, because RemoveDataSet erases from FDataSets and would
    // invalidate its iterators.
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->Close();
    FDataSets.clear();
    FConnected = false;
    FDirectory.clear();
    FConnection.reset();
  }
}

bool TDatabase::IsServer() const { return SameText(FDriverName, "POSTGRESQL"); }

void TDatabase::Loaded() {
  TComponent::Loaded();
  if (FStreamedConnected) {
    // Cleared before connecting, so a failed attempt leaves no request pending. If a table has
    // already connected the database, the call below returns at once.
    FStreamedConnected = false;
    SetConnected(true);
  }
}

void TDatabase::AddDataSet(TDataSet* ADataSet) { FDataSets.push_back(ADataSet); }

void TDatabase::RemoveDataSet(TDataSet* ADataSet) {
  FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), ADataSet), FDataSets.end());
}
