#pragma once
// Thin reader and writer over a stream for 4-byte integers and stream strings (32-bit byte count,
// then the bytes). The filer refers to the stream; the caller owns it and keeps it alive.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Stream.h"

class TmzFiler {
public:
  explicit TmzFiler(TStream& AStream) : FStream(&AStream) {}
  TStream& Stream() const { return *FStream; }

protected:
  TStream* FStream;
};

class TmzReader : public TmzFiler {
public:
  using TmzFiler::TmzFiler;
  std::int32_t ReadInt();
  // EReadError "Stream read error" on short input or a negative or oversized length.
  std::string ReadText();
};

class TmzWriter : public TmzFiler {
public:
  using TmzFiler::TmzFiler;
  void WriteInt(std::int32_t AValue);
  void WriteText(std::string_view AText);
};
