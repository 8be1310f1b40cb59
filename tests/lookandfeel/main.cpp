// The look-and-feel tests need the toolkit application (its style is the visual style). The toolkit keeps
// a reference to argc, so it is stopped before main returns.
#include <gtest/gtest.h>

#include "platform/ui/Platform.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  StartPlatform(argc, argv);
  const int result = RUN_ALL_TESTS();
  StopPlatform();
  return result;
}
