/*
 * Tests the conversions between style data and text: bytes to and from hex text with a
 * four-character prefix, and booleans to and from words.
 */
#include <gtest/gtest.h>

#include "platform/base/Stream.h"
#include "styles/mzStyleTextConversions.h"

TEST(StyleTextConversions, HexTextRoundTripsAndReadsPairsAfterAnyFourCharacters) {
  TMemoryStream stream;
  const std::uint8_t bytes[] = {0x00, 0x41, 0xFF, 0x7E};
  stream.WriteBuffer(bytes, sizeof bytes);
  EXPECT_EQ(StreamToHexText(&stream), "Hex:0041FF7E");
  EXPECT_EQ(StreamToHexText(nullptr), "");
  TMemoryStream empty;
  EXPECT_EQ(StreamToHexText(&empty), "");

  struct TCase {
    const char* Text;
    std::vector<std::uint8_t> Bytes;
  };
  // Reading skips four characters unseen, then takes whole pairs: in Hex:414 the last 4 has no
  // partner and is dropped.
  for (const TCase& c : {TCase{"Hex:41", {0x41}}, TCase{"Hex:4", {}}, TCase{"Hex:414", {0x41}},
                         TCase{"XXXXab0F", {0xAB, 0x0F}}, TCase{"", {}}}) {
    TMemoryStream out;
    HexTextToStream(c.Text, &out);
    std::vector<std::uint8_t> written(size_t(out.Size()));
    // Writing left the position at the end, so reading has to start over.
    out.SetPosition(0);
    if (!written.empty()) out.ReadBuffer(written.data(), written.size());
    EXPECT_EQ(written, c.Bytes) << c.Text;
  }
}

TEST(StyleTextConversions, ANonHexDigitRaisesBeforeAnythingIsWritten) {
  TMemoryStream out;
  // The valid pair 41 comes before the G, yet the stream stays empty: the text is checked before
  // the first write.
  EXPECT_THROW(HexTextToStream("Hex:41G2", &out), EmzHexStringConvertError);
  EXPECT_EQ(out.Size(), 0);
}

TEST(StyleTextConversions, BooleansAreTrueOrFalseInAnyCase) {
  EXPECT_TRUE(TextToBoolean("true"));
  EXPECT_FALSE(TextToBoolean("False"));
  EXPECT_THROW(TextToBoolean("yes"), EPropertyConvertError);
  EXPECT_THROW(TextToBoolean(""), EPropertyConvertError);
}
