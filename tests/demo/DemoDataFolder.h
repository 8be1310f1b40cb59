#pragma once
// A copy of the tables the build generates (<build>/Data) at <temp>/Data, with the current directory
// at <temp>/demo/bin so that the data module's "..\..\Data" resolves there as it does for the demo.
// The previous current directory comes back and the copy goes away with the object.
#include <stdlib.h>

#include <filesystem>
#include <string>

class TDemoDataFolder {
public:
  TDemoDataFolder() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "mz-demo-data-XXXXXX").string();
    FRoot = mkdtemp(pattern.data());
    fs::create_directories(FRoot / "Data");
    fs::create_directories(FRoot / "demo" / "bin");
    for (const char* name : {"Persons.DB", "Countries.DB"})
      if (fs::exists(BuiltDataDir() / name)) fs::copy_file(BuiltDataDir() / name, FRoot / "Data" / name);
    FSavedDir = fs::current_path();
    fs::current_path(FRoot / "demo" / "bin");
  }
  ~TDemoDataFolder() {
    std::error_code ec;
    std::filesystem::current_path(FSavedDir, ec);
    std::filesystem::remove_all(FRoot, ec);
  }
  TDemoDataFolder(const TDemoDataFolder&) = delete;
  TDemoDataFolder& operator=(const TDemoDataFolder&) = delete;

  // Where the build puts the tables: <build>/Data, next to <build>/tests where the test program lives.
  static std::filesystem::path BuiltDataDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Data";
  }
  static bool TablesBuilt() { return std::filesystem::exists(BuiltDataDir() / "Persons.DB"); }

  // <temp>/Data.
  std::filesystem::path DataDir() const { return FRoot / "Data"; }

private:
  std::filesystem::path FRoot;
  std::filesystem::path FSavedDir;
};
