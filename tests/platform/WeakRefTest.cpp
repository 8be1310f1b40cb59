#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Component.h"
#include "platform/base/WeakRef.h"

TEST(WeakRef, ReadsNullOnceItsObjectIsDestroyedAndFollowsReassignment) {
  auto first = MakeObject<TComponent>(nullptr);
  auto second = MakeObject<TComponent>(nullptr);
  TWeakRef<TComponent> ref;
  EXPECT_EQ(ref.Get(), nullptr);
  ref = first.get();
  TWeakRef<TComponent> copy = ref;
  EXPECT_EQ(ref.Get(), first.get());
  EXPECT_TRUE(copy);

  first.reset();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(copy);

  ref = second.get();
  copy = ref;
  ref.Reset();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(copy.Get(), second.get());
  second.reset();
  EXPECT_EQ(copy.Get(), nullptr);
}
