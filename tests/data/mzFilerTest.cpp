/*
 * Writes an integer and a text through a writer, checks the bytes, reads both back and expects a
 * read error once the stream is used up.
 */
#include "data/mzFiler.h"

#include <gtest/gtest.h>

#include "platform/base/Exception.h"

namespace {

TEST(mzFilerTest, WritesAndReadsIntegersAndTexts) {
  TMemoryStream s;
  TmzWriter writer(s);
  writer.WriteInt(-2);
  writer.WriteText("hi");
  EXPECT_EQ(s.Bytes(), (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'h', 'i'}));
  s.SetPosition(0);
  TmzReader reader(s);
  EXPECT_EQ(reader.ReadInt(), -2);
  EXPECT_EQ(reader.ReadText(), "hi");
  EXPECT_THROW(reader.ReadInt(), EReadError);
}

}  // namespace
