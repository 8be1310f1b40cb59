/*
 * Applies the same 5000 pseudo-random edits to the bit vector and to a standard one, and compares
 * size and every bit after each step.
 */
#include "data/mzBitVector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Word-level shifting is checked against std::vector<bool> under random edits, across word
// boundaries.
TEST(mzBitVectorTest, MatchesAReferenceUnderRandomEdits) {
  TmzBitVector bits;
  std::vector<bool> reference;
  // The fixed seed makes each run identical, so a failing step number can be reproduced.
  std::uint64_t state = 12345;
  auto next = [&](std::uint64_t ABound) {
    // The multiplication wraps modulo 2^64 by design. The upper bits are used since the low bits
    // of such a generator repeat quickly. ABound must not be 0.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 33) % ABound;
  };
  for (int step = 0; step < 5000; ++step) {
    switch (next(6)) {
      case 0:
      case 1: {
        // The + 1 allows insertion at the end and keeps the bound above 0 while the vector is
        // empty.
        std::size_t pos = next(reference.size() + 1);
        // About one insert in four adds 1 to 70 bits, enough to span more than a 64-bit word.
        std::size_t count = next(4) == 0 ? 1 + next(70) : 1;
        bits.insert(pos, count);
        reference.insert(reference.begin() + static_cast<std::ptrdiff_t>(pos), count, false);
        break;
      }
      case 2:
        if (!reference.empty()) {
          std::size_t pos = next(reference.size());
          bits.erase(pos);
          reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(pos));
        }
        break;
      case 3: {
        std::size_t size = next(300);
        bits.resize(size);
        reference.resize(size, false);
        break;
      }
      // Takes the two remaining draws, 4 and 5.
      default:
        if (!reference.empty()) {
          std::size_t pos = next(reference.size());
          bool value = next(2) == 1;
          bits.Set(pos, value);
          reference[pos] = value;
        }
        break;
    }
    // Stops at the first difference; comparing bits of vectors with different sizes would read out
    // of range.
    ASSERT_EQ(bits.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i)
      ASSERT_EQ(bits[i], reference[i]) << "step " << step << " bit " << i;
  }
}

}  // namespace
