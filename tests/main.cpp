// The main of the windowed test programs: the platform (pinned fonts, toolkit, Application, Screen)
// is started once for the whole run. The toolkit keeps a reference to argc, so it is stopped before
// main returns. Test programs without a display need use GoogleTest's own main instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/ui/Platform.h"

namespace {

// CTest runs every test in a process of its own, several at once: tests that write a picture or a
// file under testing::TempDir() and read it back must not meet another process's file of the same
// name, so each process gets a folder of its own (removed at the end).
std::filesystem::path MakeProcessTempDir() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "mz-test-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) return {};
  setenv("TEST_TMPDIR", pattern.c_str(), 1);
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path tempDir = MakeProcessTempDir();
  testing::InitGoogleTest(&argc, argv);
  // Offscreen unless the caller chose otherwise: listing and running the tests needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  const int result = RUN_ALL_TESTS();
  StopPlatform();
  std::error_code ec;
  if (!tempDir.empty()) std::filesystem::remove_all(tempDir, ec);
  return result;
}
