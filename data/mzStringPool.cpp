/*
 * Appends length-prefixed strings to the last chunk and hands out handles made of a chunk index
 * and an offset. Release only adds to a waste count, so space comes back through Compact or Clear.
 * Compact adds the live strings again to an emptied pool and rewrites the handles it was given; a
 * handle left out of that list is stale afterwards.
 */
#include "data/mzStringPool.h"

#include <limits>
#include <new>

#include "platform/base/Exception.h"

namespace {

std::uint32_t VarintSize(std::size_t ALength) {
  std::uint32_t n = 1;
  while (ALength >= 0x80) {
    ALength >>= 7;
    ++n;
  }
  return n;
}

}  // namespace

TmzStringPool::TmzStringPool() { Clear(); }

std::uint32_t TmzStringPool::EntrySize(std::size_t ALength) {
  return VarintSize(ALength) + static_cast<std::uint32_t>(ALength);
}

void TmzStringPool::Clear() {
  FChunks.clear();
  FAllocated = 0;
  FWaste = 0;
}

TmzStringPool::THandle TmzStringPool::Add(std::string_view ABytes) {
  // Keeps the 32-bit entry size from wrapping: the length prefix takes at most 5 bytes and chunk 0
  // reserves one more, within the 8 spared here.
  if (ABytes.size() > std::numeric_limits<std::uint32_t>::max() - 8) throw std::bad_alloc();
  std::uint32_t size = EntrySize(ABytes.size());
  TChunk* chunk = FChunks.empty() ? nullptr : &FChunks.back();
  if (!chunk || chunk->Capacity - chunk->Used < size) {
    // Handles hold 16 bits of chunk index and 16 bits of offset; an entry larger than a chunk gets
    // a chunk of its own (offset 0).
    if (FChunks.size() >= 65536) throw Exception("String storage is full");
    TChunk fresh;
    // Chunk 0 starts with one reserved byte so that no entry gets the nil handle.
    fresh.Used = FChunks.empty() ? 1 : 0;
    fresh.Capacity = size + fresh.Used > ChunkSize ? size + fresh.Used : ChunkSize;
    fresh.Data = std::make_unique_for_overwrite<std::uint8_t[]>(fresh.Capacity);
    FAllocated += fresh.Capacity;
    FChunks.push_back(std::move(fresh));
    chunk = &FChunks.back();
  }
  std::uint32_t offset = chunk->Used;
  std::uint8_t* p = chunk->Data.get() + offset;
  std::size_t length = ABytes.size();
  // Seven bits go out per byte, lowest first, with the top bit meaning that more follow: length
  // 300 is stored as 0xAC 0x02.
  while (length >= 0x80) {
    *p++ = static_cast<std::uint8_t>(length | 0x80);
    length >>= 7;
  }
  *p++ = static_cast<std::uint8_t>(length);
  if (!ABytes.empty()) std::memcpy(p, ABytes.data(), ABytes.size());
  chunk->Used += size;
  // Chunk 2 with offset 5 gives 0x20005. An oversized chunk is filled exactly, so no later entry
  // starts in it at an offset beyond 16 bits.
  return static_cast<THandle>((FChunks.size() - 1) << 16 | offset);
}

void TmzStringPool::Release(THandle AHandle) {
  if (AHandle == NilHandle) return;
  FWaste += EntrySize(View(AHandle).size());
}

std::string_view TmzStringPool::LongView(const std::uint8_t* AEntry) const {
  std::size_t length = 0;
  int shift = 0;
  const std::uint8_t* p = AEntry;
  while (*p & 0x80) {
    length |= static_cast<std::size_t>(*p & 0x7F) << shift;
    shift += 7;
    ++p;
  }
  length |= static_cast<std::size_t>(*p) << shift;
  return {reinterpret_cast<const char*>(p + 1), length};
}

void TmzStringPool::Compact(const std::vector<THandle*>& ALiveHandles) {
  std::vector<TChunk> old = std::move(FChunks);
  // The old handles are captured before any is rewritten, so a pointer listed twice never has its
  // new handle looked up in the old chunks.
  std::vector<THandle> oldHandles;
  oldHandles.reserve(ALiveHandles.size());
  for (THandle* h : ALiveHandles) oldHandles.push_back(*h);
  // Views into the old chunks stay valid while they are copied.
  auto viewOld = [&](THandle AHandle) {
    const std::uint8_t* p = old[AHandle >> 16].Data.get() + (AHandle & 0xFFFF);
    if (p[0] < 0x80) return std::string_view(reinterpret_cast<const char*>(p + 1), p[0]);
    return LongView(p);
  };
  Clear();
  for (std::size_t i = 0; i < ALiveHandles.size(); ++i)
    if (oldHandles[i] != NilHandle) *ALiveHandles[i] = Add(viewOld(oldHandles[i]));
}
