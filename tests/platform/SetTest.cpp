/*
 * Tests set membership and operators on an enumeration, and the error raised when persistent
 * objects cannot be assigned.
 */
#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/base/Object.h"
#include "platform/base/Set.h"

namespace {
// The gap puts coC beyond the bits of a 32-bit mask.
enum TColorOpt { coA, coB, coC = 40 };

TEST(TSet, IncludeExcludeAndOperators) {
  TSet<TColorOpt> s{coA, coC};
  EXPECT_TRUE(s.Contains(coA));
  EXPECT_FALSE(s.Contains(coB));
  EXPECT_TRUE(s.Contains(coC));
  // Exclude must return the set itself, not a copy, for coB to land in s.
  s.Exclude(coA).Include(coB);
  EXPECT_EQ(s, (TSet<TColorOpt>{coB, coC}));
  EXPECT_EQ(s * TSet<TColorOpt>{coC}, TSet<TColorOpt>{coC});
  EXPECT_EQ(s - TSet<TColorOpt>{coC}, TSet<TColorOpt>{coB});
  EXPECT_TRUE((s - s).Empty());
}

TEST(TPersistent, AssignBetweenUnrelatedClassesNamesBoth) {
  TPersistent a, b;
  try {
    a.Assign(b);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TPersistent to a TPersistent");
  }
}
}  // namespace
