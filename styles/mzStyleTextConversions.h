#pragma once
// Text forms of stored view settings kept as name/value pairs: a stream as "Hex:" text and back,
// and "TRUE"/"FALSE" as a boolean.
#include <string>

#include "platform/base/Exception.h"

class TStream;

class EmzHexStringConvertError : public Exception {
  using Exception::Exception;
};

// "" for a null or empty stream; otherwise "Hex:" and two upper-case digits per byte of the whole
// stream, read from position 0.
std::string StreamToHexText(TStream* AStream);
// Nothing for a null stream or a text of at most five characters. The first four characters are
// skipped unchecked, the rest read in pairs (a trailing single digit is ignored) and written at the
// stream's position in one piece. A non-hexadecimal character raises EmzHexStringConvertError
// (empty message) before anything is written.
void HexTextToStream(const std::string& AText, TStream* AStream);
// "TRUE" / "FALSE" compared after upper-casing; anything else raises EPropertyConvertError.
bool TextToBoolean(const std::string& AText);
