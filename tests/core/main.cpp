// The core tests paint text, which needs the toolkit application (fonts) running.
#include <gtest/gtest.h>

#include "platform/ui/Platform.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  StartPlatform(argc, argv);
  return RUN_ALL_TESTS();
}
