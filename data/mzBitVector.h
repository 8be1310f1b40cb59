#pragma once
// A growable vector of bits (the storage's per-column "has a value" flags): one bit per record,
// new bits are 0. Insert and Erase shift the bits above the position.
#include <cstddef>
#include <cstdint>
#include <vector>

class TmzBitVector {
public:
  std::size_t size() const { return FSize; }
  bool operator[](std::size_t AIndex) const { return (FWords[AIndex >> 6] >> (AIndex & 63)) & 1; }
  void Set(std::size_t AIndex, bool AValue) {
    std::uint64_t mask = std::uint64_t{1} << (AIndex & 63);
    if (AValue)
      FWords[AIndex >> 6] |= mask;
    else
      FWords[AIndex >> 6] &= ~mask;
  }
  const std::uint64_t* Words() const { return FWords.data(); }

  void assign(std::size_t ACount) {
    FWords.assign((ACount + 63) / 64, 0);
    FSize = ACount;
  }
  void resize(std::size_t ACount);
  // Inserts ACount zero bits at APosition.
  void insert(std::size_t APosition, std::size_t ACount);
  void erase(std::size_t APosition);
  void clear() {
    FWords.clear();
    FSize = 0;
  }
  void shrink_to_fit() { FWords.shrink_to_fit(); }
  std::size_t CapacityBytes() const { return FWords.capacity() * sizeof(std::uint64_t); }

private:
  std::vector<std::uint64_t> FWords;
  std::size_t FSize = 0;
};
