// The demo program: start the platform (fonts, toolkit, application object), create the main window
// and then the data module, run the message loop until the main window closes, shut down.
#include "demo/DemoStartup.h"
#include "platform/ui/Application.h"
#include "platform/ui/Platform.h"

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  StartDemo();
  Application->Run();
  StopPlatform();
  return 0;
}
