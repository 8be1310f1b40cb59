#pragma once
// How the running demo draws text: as the desktop does, antialiased and with every installed font
// as a fallback, so names in any script typed into a card show as they are stored. The forms ask
// for classic family names that Linux does not have; the demo's own font configuration
// ("fonts/desktop.conf" beside the executable) adds only their substitutions to the desktop's.
//
// Programs and tests that compare pixels pin their fonts instead (FONTCONFIG_FILE set to the
// project's fonts.conf, antialiasing off, as the platform does by default); a FONTCONFIG_FILE that
// is already set is kept.
#include <filesystem>

// Where the demo's font configuration lies for an executable in AExeDir.
std::filesystem::path DesktopFontsConfig(const std::filesystem::path& AExeDir);

// Call before StartPlatform: turns text antialiasing on and selects DesktopFontsConfig(AExeDir)
// unless FONTCONFIG_FILE is set or the file is missing. Returns the configuration selected, or
// empty when the environment's (or the platform's pinned one) stays.
std::filesystem::path UseDesktopText(const std::filesystem::path& AExeDir);
