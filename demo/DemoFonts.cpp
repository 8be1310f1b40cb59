/*
 * Switches antialiasing on and hands fontconfig the demo's configuration through the environment.
 */
#include "demo/DemoFonts.h"

#include <stdlib.h>

#include "platform/ui/Font.h"

std::filesystem::path DesktopFontsConfig(const std::filesystem::path& AExeDir) {
  return AExeDir / "fonts" / "desktop.conf";
}

std::filesystem::path UseDesktopText(const std::filesystem::path& AExeDir) {
  SetTextAntialiasing(true);
  if (getenv("FONTCONFIG_FILE")) return {};
  const std::filesystem::path config = DesktopFontsConfig(AExeDir);
  // With an error code the check does not throw; a failure counts as a missing file.
  std::error_code error;
  if (!std::filesystem::is_regular_file(config, error)) return {};
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  return config;
}
