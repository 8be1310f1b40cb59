#pragma once
// The storage's compact string pool. A stored string is a 32-bit handle (0 = nil, "never assigned")
// to an entry in 64 KB chunks: a variable-length byte count (1 byte below 128) followed by the bytes.
// Entries never move while the pool lives, so views stay valid until the entry is released or the
// pool is compacted. Released entries are only counted; the owner compacts when waste grows
// (Compact rewrites the live handles it is given).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class TmzStringPool {
public:
  using THandle = std::uint32_t;
  static constexpr THandle NilHandle = 0;

  TmzStringPool();
  TmzStringPool(const TmzStringPool&) = delete;
  TmzStringPool& operator=(const TmzStringPool&) = delete;

  // Stores a copy of the bytes; the empty string gets a non-nil handle.
  THandle Add(std::string_view ABytes);
  // Marks the entry as waste (nil is ignored).
  void Release(THandle AHandle);

  std::string_view View(THandle AHandle) const {
    if (AHandle == NilHandle) return {};
    const std::uint8_t* p = FChunks[AHandle >> 16].Data.get() + (AHandle & 0xFFFF);
    std::uint32_t length = p[0];
    if (length < 0x80) return {reinterpret_cast<const char*>(p + 1), length};
    return LongView(p);
  }

  // The start of every chunk, for scans that resolve many handles without going through View
  // (an entry is at base[handle >> 16] + (handle & 0xFFFF)); valid until the pool changes.
  void ChunkBases(std::vector<const std::uint8_t*>& ABases) const {
    ABases.clear();
    for (const TChunk& chunk : FChunks) ABases.push_back(chunk.Data.get());
  }

  // Bytes held in chunks (live and waste) and bytes of released entries.
  std::size_t AllocatedBytes() const { return FAllocated; }
  std::size_t WasteBytes() const { return FWaste; }
  // Whether compacting would pay: waste above half of what is held and above 1 MB.
  bool ShouldCompact() const { return FWaste > 1024 * 1024 && FWaste * 2 > FAllocated; }
  // Rebuilds the pool from the live handles (each pointer is rewritten in place).
  void Compact(const std::vector<THandle*>& ALiveHandles);
  void Clear();

private:
  struct TChunk {
    std::unique_ptr<std::uint8_t[]> Data;
    std::uint32_t Capacity = 0;
    std::uint32_t Used = 0;
  };
  static constexpr std::uint32_t ChunkSize = 65536;

  std::string_view LongView(const std::uint8_t* AEntry) const;
  static std::uint32_t EntrySize(std::size_t ALength);

  std::vector<TChunk> FChunks;
  std::size_t FAllocated = 0;
  std::size_t FWaste = 0;
};
