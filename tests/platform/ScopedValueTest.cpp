#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/base/ScopedValue.h"
#include "platform/ui/Font.h"

TEST(ScopedValue, PutsTheOldValueBackOnScopeExitAndOnAnException) {
  int depth = 3;
  {
    const TScopedValue<int> nested(depth, depth + 1);
    EXPECT_EQ(depth, 4);
    EXPECT_EQ(nested.Saved(), 3);
    {
      const TScopedValue<int> inner(depth, 10);
      EXPECT_EQ(depth, 10);
    }
    EXPECT_EQ(depth, 4);
  }
  EXPECT_EQ(depth, 3);

  bool busy = false;
  EXPECT_THROW(
      {
        const TScopedValue<bool> running(busy, true);
        throw std::runtime_error("body failed");
      },
      std::runtime_error);
  EXPECT_FALSE(busy);

  // A value changed meanwhile is overwritten too: the scope owns the variable until it ends.
  {
    const TScopedValue<bool> keep(busy);
    busy = true;
  }
  EXPECT_FALSE(busy);
}

TEST(ScopedValue, MovesAMoveOnlyValueInAndTheOldOneBack) {
  auto owned = std::make_unique<int>(1);
  int* original = owned.get();
  {
    const TScopedValue<std::unique_ptr<int>> replaced(owned, std::make_unique<int>(2));
    EXPECT_EQ(*owned, 2);
  }
  EXPECT_EQ(owned.get(), original);
}

TEST(ScopedValue, KeepsAFontByAssignAndPutsItBackOnAnException) {
  TFont font;
  font.SetHeight(-11);
  TFont big;
  big.SetHeight(-20);
  big.SetName("Courier");
  const std::string name = font.Name();
  try {
    const TScopedValue<TFont> measuring(font, big);
    EXPECT_EQ(font.Height(), -20);
    EXPECT_EQ(font.Name(), "Courier");
    EXPECT_EQ(measuring.Saved().Height(), -11);
    throw std::runtime_error("measure failed");
  } catch (const std::runtime_error&) {}
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Name(), name);
}
