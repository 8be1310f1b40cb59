// Renders a window of the demo (or any control on it) into a PNG without a display:
//   snapshot --window StylesCardViewDemoMainForm --out main.png
//   snapshot --window formAboutDemo --out about.png      (opens the about box first)
//   snapshot --window StylesCardViewDemoMainForm.lbDescrip --out banner.png
// The demo starts as usual (main window, data module) on an offscreen desktop of --screen WxH
// (default 1280x1024); the main window is shown, then the named component is drawn. "About.txt" is
// read from --exe-dir (default: beside this program, else the demo's bin folder next to it).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/AboutDemoForm.h"
#include "demo/DemoStartup.h"
#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: snapshot --window NAME[.COMPONENT...] --out FILE.png [--screen WxH] [--exe-dir DIR]\n");
  return 2;
}

// "Root.Child.Grandchild": a root by name, then owned components by name.
TComponent* FindByPath(const std::string& APath) {
  std::size_t start = 0, dot = APath.find('.');
  TComponent* current = FindGlobalComponent(APath.substr(0, dot));
  while (current && dot != std::string::npos) {
    start = dot + 1;
    dot = APath.find('.', start);
    current = current->FindComponent(APath.substr(start, dot == std::string::npos ? dot : dot - start));
  }
  return current;
}
}  // namespace

int main(int argc, char** argv) {
  std::string window, out, exeDir;
  int screenWidth = 1280, screenHeight = 1024;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--window")
      window = value;
    else if (arg == "--out")
      out = value;
    else if (arg == "--exe-dir")
      exeDir = value;
    else if (arg == "--screen") {
      if (std::sscanf(value.c_str(), "%dx%d", &screenWidth, &screenHeight) != 2) return Usage();
    } else
      return Usage();
  }
  if (window.empty() || out.empty()) return Usage();

  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  const TRect desktop = Bounds(0, 0, screenWidth, screenHeight);
  Screen->SetMonitorsForTesting({TMonitor{0, desktop, desktop, true}});
  if (exeDir.empty()) {
    const std::filesystem::path self = std::filesystem::path(Application->ExeName()).parent_path();
    exeDir = std::filesystem::exists(self / "About.txt") ? self.string() : (self / ".." / "demo" / "bin").string();
  }
  Application->SetExeName((std::filesystem::path(exeDir) / "snapshot").string());

  int result = 0;
  try {
    StartDemo();
    Application->MainForm()->Show();
    if (window.rfind("formAboutDemo", 0) == 0) OpenAboutBox();
    TComponent* target = FindByPath(window);
    auto* control = dynamic_cast<TControl*>(target);
    if (!control) throw Exception("No window or control named " + window);
    SaveControlImage(*control, out);
    std::printf("%s: %d %d %d %d -> %s\n", window.c_str(), control->Left(), control->Top(), control->Width(),
                control->Height(), out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "snapshot: %s\n", e.what());
    result = 1;
  }
  StopPlatform();
  return result;
}
