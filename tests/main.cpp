// The main of the windowed test programs: the platform (pinned fonts, toolkit, Application, Screen)
// is started once for the whole run. The toolkit keeps a reference to argc, so it is stopped before
// main returns. Test programs without a display need use GoogleTest's own main instead.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/Platform.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Offscreen unless the caller chose otherwise: listing and running the tests needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  const int result = RUN_ALL_TESTS();
  StopPlatform();
  return result;
}
