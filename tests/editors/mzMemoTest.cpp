/*
 * Checks that memo properties turn line breaks of any style into line feeds, and which editing
 * operations they support.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editors/mzMemo.h"

TEST(MemoProperties, TheTextKeepsItsLineBreaksAsLineFeeds) {
  const auto properties = MakeObject<TmzMemoProperties>(nullptr);
  // A pair of CR and LF counts as one break, as does either character alone, so "\r\n\r\n" gives
  // two line feeds, not four. A trailing break is kept.
  const std::vector<std::pair<TVariant, std::u16string>> cases = {
      {TVariant("Born in Oslo.\r\nMoved to Bergen.\r\n"), u"Born in Oslo.\nMoved to Bergen.\n"},
      {TVariant("a\rb\nc\r\n\r\nd"), u"a\nb\nc\n\nd"},
      {TVariant("one line"), u"one line"},
      {TVariant::Null(), u""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(properties->DisplayTextOfValue(value, false), text);
}

TEST(MemoProperties, MeasuresItsHeightAndEdits) {
  const TmzEditSupportedOperations operations = MakeObject<TmzMemoProperties>(nullptr)->SupportedOperations();
  EXPECT_TRUE(operations.Contains(esoSupportsAutoHeight));
  EXPECT_TRUE(operations.Contains(esoSupportsEditing));
  EXPECT_FALSE(operations.Contains(esoSupportsHotTrack));
}
