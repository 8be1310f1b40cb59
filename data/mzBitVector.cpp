#include "data/mzBitVector.h"

void TmzBitVector::resize(std::size_t ACount) {
  if (ACount < FSize) {
    // Clear the bits beyond the new end so that growing again yields zeros.
    for (std::size_t i = ACount; i < FSize && (i & 63) != 0; ++i) Set(i, false);
    FWords.resize((ACount + 63) / 64);
  } else {
    FWords.resize((ACount + 63) / 64, 0);
  }
  FSize = ACount;
}

void TmzBitVector::insert(std::size_t APosition, std::size_t ACount) {
  std::size_t oldSize = FSize;
  resize(FSize + ACount);
  if (APosition == oldSize) return;
  if (ACount == 1) {
    // Shift the bits from APosition up by one, a word at a time.
    std::size_t w = APosition >> 6, b = APosition & 63;
    for (std::size_t i = FWords.size() - 1; i > w; --i) FWords[i] = (FWords[i] << 1) | (FWords[i - 1] >> 63);
    std::uint64_t word = FWords[w];
    std::uint64_t lowMask = b == 0 ? 0 : (~std::uint64_t{0} >> (64 - b));
    FWords[w] = (word & lowMask) | ((word & ~lowMask) << 1);
    return;
  }
  for (std::size_t i = oldSize; i-- > APosition;) Set(i + ACount, (*this)[i]);
  for (std::size_t i = APosition; i < APosition + ACount; ++i) Set(i, false);
}

void TmzBitVector::erase(std::size_t APosition) {
  // Shift the bits above APosition down by one, a word at a time.
  std::size_t w = APosition >> 6, b = APosition & 63;
  std::uint64_t word = FWords[w];
  std::uint64_t lowMask = b == 0 ? 0 : (~std::uint64_t{0} >> (64 - b));
  std::uint64_t high = b == 63 ? 0 : (word >> (b + 1)) << b;
  FWords[w] = (word & lowMask) | high;
  for (std::size_t i = w; i + 1 < FWords.size(); ++i) {
    FWords[i] |= (FWords[i + 1] & 1) << 63;
    FWords[i + 1] >>= 1;
  }
  resize(FSize - 1);
}
