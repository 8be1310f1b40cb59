// Windowed tests: the platform (pinned fonts, toolkit, Application, Screen) is started once for
// the whole run.
#include <gtest/gtest.h>

#include "platform/ui/Platform.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  StartPlatform(argc, argv);
  const int result = RUN_ALL_TESTS();
  StopPlatform();
  return result;
}
