/*
 * Tests the table of resource texts: a registered default, an override that hides it until reset,
 * and the fallbacks for unregistered texts.
 */
#include <gtest/gtest.h>

#include "platform/base/ResourceText.h"

namespace {
const TResourceString sTestFilterEmpty{"sTestFilterEmpty", "<empty>"};

TEST(ResourceText, OverrideReplacesTheDefaultUntilReset) {
  RegisterResourceTexts({sTestFilterEmpty});
  EXPECT_EQ(GetResourceText(sTestFilterEmpty), "<empty>");
  // Lookup by identifier alone must agree with lookup by the resource string.
  EXPECT_EQ(GetResourceText(std::string("sTestFilterEmpty")), "<empty>");
  SetResourceText("sTestFilterEmpty", "<leer>");
  EXPECT_EQ(GetResourceText(sTestFilterEmpty), "<leer>");
  EXPECT_EQ(GetResourceText(std::string("sTestFilterEmpty")), "<leer>");
  RegisterResourceTexts({sTestFilterEmpty});  // registering again keeps the override
  EXPECT_EQ(GetResourceText(sTestFilterEmpty), "<leer>");
  ResetResourceText("sTestFilterEmpty");
  EXPECT_EQ(GetResourceText(sTestFilterEmpty), "<empty>");
}

TEST(ResourceText, UnknownIdentifiersReadAsThemselves) {
  EXPECT_EQ(GetResourceText(std::string("sNoSuchText")), "sNoSuchText");
  const TResourceString unregistered{"sUnregistered", "fallback"};
  // A resource string carries its own default, so it needs no registration; a bare identifier has
  // only itself.
  EXPECT_EQ(GetResourceText(unregistered), "fallback");
}
}  // namespace
