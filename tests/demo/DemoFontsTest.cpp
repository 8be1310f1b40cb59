/*
 * Checks how the demo chooses its text rendering through UseDesktopText. The call turns
 * antialiasing on in both tests, and selects fonts/desktop.conf under the given folder only if
 * that file exists and FONTCONFIG_FILE is not set yet. The returned path tells which way it went:
 * the selected file, or an empty path when the environment was left alone.
 */
#include "demo/DemoFonts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/ui/Font.h"

namespace fs = std::filesystem;

namespace {

// FONTCONFIG_FILE and the antialiasing switch as the test found them come back afterwards.
class DemoFontsTest : public testing::Test {
protected:
  void SetUp() override {
    // Copied into a string, since later setenv calls may invalidate the pointer. An empty optional
    // means the variable was unset, which differs from set but empty.
    if (const char* value = getenv("FONTCONFIG_FILE")) FSaved = value;
    FAntialiasing = TextAntialiasing();
    Folder = fs::temp_directory_path() / ("mz-demo-fonts-" + std::to_string(::getpid()));
    fs::create_directories(Folder / "fonts");
  }
  void TearDown() override {
    if (FSaved)
      setenv("FONTCONFIG_FILE", FSaved->c_str(), 1);
    else
      unsetenv("FONTCONFIG_FILE");
    SetTextAntialiasing(FAntialiasing);
    fs::remove_all(Folder);
  }

  fs::path Folder;

private:
  std::optional<std::string> FSaved;
  bool FAntialiasing = false;
};

TEST_F(DemoFontsTest, TheDemosConfigurationIsSelectedUnlessTheEnvironmentNamesOne) {
  std::ofstream(Folder / "fonts" / "desktop.conf") << "<fontconfig/>";
  struct TCase {
    const char* Environment;  // null: unset
    bool Selected;
  };
  for (const TCase& c : {TCase{nullptr, true}, TCase{"/pinned/fonts.conf", false}}) {
    SCOPED_TRACE(c.Environment ? c.Environment : "unset");
    if (c.Environment)
      setenv("FONTCONFIG_FILE", c.Environment, 1);
    else
      unsetenv("FONTCONFIG_FILE");
    // Switched off in each round, so that finding it on afterwards is the work of the call.
    SetTextAntialiasing(false);
    const fs::path selected = UseDesktopText(Folder);
    EXPECT_TRUE(TextAntialiasing());
    EXPECT_EQ(selected, c.Selected ? Folder / "fonts" / "desktop.conf" : fs::path());
    EXPECT_STREQ(getenv("FONTCONFIG_FILE"), c.Selected ? selected.c_str() : c.Environment);
  }
}

TEST_F(DemoFontsTest, WithoutItsConfigurationTheDemoLeavesThePlatformsPinnedOne) {
  unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(UseDesktopText(Folder / "nowhere"), fs::path());
  EXPECT_EQ(getenv("FONTCONFIG_FILE"), nullptr);
  EXPECT_TRUE(TextAntialiasing());
}

}  // namespace
