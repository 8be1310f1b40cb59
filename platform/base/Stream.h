#pragma once
// Byte streams: TStream with a position and a size, TMemoryStream over a growable buffer and
// TFileStream over a file. Read/Write move up to the given count and return what they moved;
// ReadBuffer/WriteBuffer insist on the exact count and raise EReadError "Stream read error" /
// EWriteError "Stream write error". The little-endian primitives (ReadInt32, WriteDouble, the 10-byte
// extended float, ...) are built on them, so a short read anywhere raises EReadError.
// Remaining() is what a reader may still expect; parsers check forged lengths against it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
  virtual ~TStream() = default;

  virtual std::size_t Read(void* ABuffer, std::size_t ACount) = 0;
  virtual std::size_t Write(const void* ABuffer, std::size_t ACount) = 0;
  // Returns the new position; EStreamError "Invalid stream position" below 0.
  virtual std::int64_t Seek(std::int64_t AOffset, TSeekOrigin AOrigin) = 0;
  virtual std::int64_t Size() const = 0;
  virtual void SetSize(std::int64_t ASize) = 0;

  std::int64_t Position() const { return FPosition; }
  void SetPosition(std::int64_t APosition) { Seek(APosition, TSeekOrigin::soBeginning); }
  // Bytes between the position and the end (0 when past the end).
  std::int64_t Remaining() const;

  void ReadBuffer(void* ABuffer, std::size_t ACount);
  void WriteBuffer(const void* ABuffer, std::size_t ACount);
  // Copies ACount bytes (all from position 0 when ACount is 0) from ASource; returns the count.
  std::int64_t CopyFrom(TStream& ASource, std::int64_t ACount);

  // Little-endian primitives.
  std::uint8_t ReadByte();
  bool ReadBoolean();  // any non-zero byte is true
  std::int8_t ReadInt8();
  std::int16_t ReadInt16();
  std::uint16_t ReadUInt16();
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::int64_t ReadInt64();
  float ReadSingle();
  double ReadDouble();
  double ReadExtended();  // 10-byte x87 extended, rounded to double
  void WriteByte(std::uint8_t AValue);
  void WriteBoolean(bool AValue);  // 0 or 1
  void WriteInt8(std::int8_t AValue);
  void WriteInt16(std::int16_t AValue);
  void WriteUInt16(std::uint16_t AValue);
  void WriteInt32(std::int32_t AValue);
  void WriteUInt32(std::uint32_t AValue);
  void WriteInt64(std::int64_t AValue);
  void WriteSingle(float AValue);
  void WriteDouble(double AValue);
  void WriteExtended(double AValue);

  // Reads ACount bytes as a string; EReadError when fewer remain (checked before allocating).
  std::string ReadChars(std::size_t ACount);
  std::u16string ReadWideChars(std::size_t ACount);  // ACount UTF-16 units
  void WriteChars(std::string_view AText);
  void WriteWideChars(std::u16string_view AText);

protected:
  std::int64_t FPosition = 0;
};

class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> AData) : FData(std::move(AData)) {}
  TMemoryStream(const void* AData, std::size_t ACount);

  std::size_t Read(void* ABuffer, std::size_t ACount) override;
  std::size_t Write(const void* ABuffer, std::size_t ACount) override;
  std::int64_t Seek(std::int64_t AOffset, TSeekOrigin AOrigin) override;
  std::int64_t Size() const override { return static_cast<std::int64_t>(FData.size()); }
  void SetSize(std::int64_t ASize) override;

  const std::vector<std::uint8_t>& Bytes() const { return FData; }
  const std::uint8_t* Memory() const { return FData.data(); }
  void Clear() {
    FData.clear();
    FPosition = 0;
  }

private:
  std::vector<std::uint8_t> FData;
};

enum class TFileMode { fmOpenRead, fmOpenReadWrite, fmCreate };

class TFileStream : public TStream {
public:
  // EFOpenError "Cannot open file "<name>"" / "Cannot create file "<name>"".
  TFileStream(const std::string& AFileName, TFileMode AMode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::size_t Read(void* ABuffer, std::size_t ACount) override;
  std::size_t Write(const void* ABuffer, std::size_t ACount) override;
  std::int64_t Seek(std::int64_t AOffset, TSeekOrigin AOrigin) override;
  std::int64_t Size() const override;
  void SetSize(std::int64_t ASize) override;
  const std::string& FileName() const { return FFileName; }

private:
  std::string FFileName;
  std::FILE* FFile = nullptr;
};

// The 10-byte x87 extended form of a double (exact) and back (rounded to nearest even; overflow
// gives infinity, invalid encodings NaN).
void DoubleToExtended(double AValue, std::uint8_t AOut[10]);
double ExtendedToDouble(const std::uint8_t AIn[10]);
