// The demo program: text drawn as the desktop draws it, then the platform (fonts, toolkit,
// application object), the main window and then the data module; the message loop runs until the
// main window closes, then everything shuts down.
#include <filesystem>
#include <system_error>

#include "demo/DemoFonts.h"
#include "demo/DemoStartup.h"
#include "platform/ui/Application.h"
#include "platform/ui/Platform.h"

int main(int argc, char** argv) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error && argc > 0) exe = std::filesystem::absolute(argv[0], error);
  UseDesktopText(exe.parent_path());
  StartPlatform(argc, argv);
  StartDemo();
  Application->Run();
  StopPlatform();
  return 0;
}
