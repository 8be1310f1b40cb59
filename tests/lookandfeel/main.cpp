// The look-and-feel tests need the toolkit application (its style is the visual style). The toolkit keeps
// a reference to argc, so it is stopped before main returns.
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
