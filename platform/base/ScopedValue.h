#pragma once
// Sets a variable for the length of a scope and puts the old value back when the scope ends, on an
// exception too:
//
//   const TScopedValue<bool> updating(FUpdating, true);
//   const TScopedValue<TFont> font(canvas.Font(), *AFont);
//
// A re-entrancy flag, a nesting counter, a mode or a font is restored this way; never with a
// try/catch that only resets it, nor by hand.
#include <type_traits>
#include <utility>

#include "platform/base/Object.h"

// How TScopedValue keeps the old value: a value is copied or moved out of the variable and back.
template <class T, bool = std::is_base_of_v<TPersistent, T>>
struct TScopedValueStore {
  T Value;
  explicit TScopedValueStore(T& AVariable) : Value(AVariable) {}
  template <class TValue>
  TScopedValueStore(T& AVariable, TValue&& ANewValue)
      : Value(std::exchange(AVariable, std::forward<TValue>(ANewValue))) {}
  void PutBack(T& AVariable) { AVariable = std::move(Value); }
};

// A persistent object (a TFont) cannot be copied: it is kept and put back with Assign.
template <class T>
struct TScopedValueStore<T, true> {
  T Value;
  explicit TScopedValueStore(T& AVariable) { Value.Assign(AVariable); }
  TScopedValueStore(T& AVariable, const TPersistent& ANewValue) {
    Value.Assign(AVariable);
    AVariable.Assign(ANewValue);
  }
  void PutBack(T& AVariable) { AVariable.Assign(Value); }
};

template <class T>
class [[nodiscard]] TScopedValue {
public:
  // Keeps AVariable's value and leaves the variable as it is.
  explicit TScopedValue(T& AVariable) : FVariable(AVariable), FStore(AVariable) {}
  // Keeps AVariable's value, then sets it to ANewValue (move-only values too: a std::unique_ptr).
  template <class TValue>
  TScopedValue(T& AVariable, TValue&& ANewValue)
      : FVariable(AVariable), FStore(AVariable, std::forward<TValue>(ANewValue)) {}
  ~TScopedValue() { FStore.PutBack(FVariable); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

  // The value the variable gets back.
  const T& Saved() const { return FStore.Value; }

private:
  T& FVariable;
  TScopedValueStore<T> FStore;
};
