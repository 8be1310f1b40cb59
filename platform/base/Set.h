/*
 * Stores a set of enumeration values as one 64-bit mask, so copying, comparing and combining sets
 * are plain integer operations that also work in constant expressions.
 */
#pragma once
// A small typed set over an enumeration (options, assigned values, states). Values must be below 64.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

template <class E>
class TSet {
  static_assert(std::is_enum_v<E>, "TSet holds enumeration values");

public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> AValues) {
    for (E v : AValues) Include(v);
  }
  // Takes the mask as it is, without checking that each bit belongs to a value of E; it reverses
  // Bits().
  static constexpr TSet FromBits(std::uint64_t ABits) {
    TSet s;
    s.FBits = ABits;
    return s;
  }

  constexpr bool Contains(E AValue) const { return (FBits & Bit(AValue)) != 0; }
  constexpr TSet& Include(E AValue) {
    FBits |= Bit(AValue);
    return *this;
  }
  constexpr TSet& Exclude(E AValue) {
    FBits &= ~Bit(AValue);
    return *this;
  }
  constexpr TSet& Set(E AValue, bool AOn) { return AOn ? Include(AValue) : Exclude(AValue); }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr std::uint64_t Bits() const { return FBits; }

  // Union, difference and intersection: for masks 3 and 6 they give 7, 1 and 2.
  constexpr TSet operator+(TSet AOther) const { return FromBits(FBits | AOther.FBits); }
  constexpr TSet operator-(TSet AOther) const { return FromBits(FBits & ~AOther.FBits); }
  constexpr TSet operator*(TSet AOther) const { return FromBits(FBits & AOther.FBits); }
  constexpr TSet& operator+=(TSet AOther) {
    FBits |= AOther.FBits;
    return *this;
  }
  constexpr TSet& operator-=(TSet AOther) {
    FBits &= ~AOther.FBits;
    return *this;
  }
  constexpr bool operator==(const TSet&) const = default;

private:
  // The 1 is widened before shifting so that values from 32 up work. Shifting by 64 or more would
  // be undefined.
  static constexpr std::uint64_t Bit(E AValue) { return std::uint64_t{1} << static_cast<unsigned>(AValue); }
  std::uint64_t FBits = 0;
};
