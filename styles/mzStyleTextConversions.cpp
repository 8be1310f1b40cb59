/*
 * Converts streams to prefixed hexadecimal text and back, and parses boolean words, reporting
 * malformed input by exception.
 */
#include "styles/mzStyleTextConversions.h"

#include <vector>

#include "platform/base/FormatSettings.h"
#include "platform/base/Stream.h"

namespace {
int HexDigit(char AChar) {
  if (AChar >= '0' && AChar <= '9') return AChar - '0';
  if (AChar >= 'A' && AChar <= 'F') return AChar - 'A' + 10;
  if (AChar >= 'a' && AChar <= 'f') return AChar - 'a' + 10;
  throw EmzHexStringConvertError("");
}
}  // namespace

std::string StreamToHexText(TStream* AStream) {
  if (!AStream || AStream->Size() == 0) return {};
  static const char digits[] = "0123456789ABCDEF";
  std::vector<std::uint8_t> bytes(size_t(AStream->Size()));
  AStream->SetPosition(0);
  AStream->ReadBuffer(bytes.data(), bytes.size());
  std::string text = "Hex:";
  text.reserve(4 + bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    // High half first: the byte 47 (0x2F) becomes "2F".
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

void HexTextToStream(const std::string& AText, TStream* AStream) {
  // Five characters are the prefix and one digit, which is not yet a whole byte.
  if (!AStream || AText.size() <= 5) return;
  std::vector<std::uint8_t> bytes;
  bytes.reserve((AText.size() - 4) / 2);
  // For "Hex:0A1" the pair at 4 gives 10; at 6 the check 7 < 7 fails and the lone 1 is dropped.
  for (size_t i = 4; i + 1 < AText.size(); i += 2)
    bytes.push_back(std::uint8_t(HexDigit(AText[i]) << 4 | HexDigit(AText[i + 1])));
  AStream->WriteBuffer(bytes.data(), bytes.size());
}

bool TextToBoolean(const std::string& AText) {
  const std::string upper = AnsiUpperCase(AText);
  // The whole text must match, so surrounding spaces raise the exception.
  if (upper == "TRUE") return true;
  if (upper == "FALSE") return false;
  throw EPropertyConvertError("");
}
