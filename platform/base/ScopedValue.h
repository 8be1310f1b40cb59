#pragma once
// Sets a variable for the length of a scope and puts the old value back when the scope ends, on an
// exception too:
//
//   const TScopedValue<bool> updating(FUpdating, true);
//
// A re-entrancy flag, a nesting counter or a mode is restored this way; never with a try/catch that
// only resets it.
#include <utility>

template <class T>
class [[nodiscard]] TScopedValue {
public:
  // Keeps AVariable's value and leaves the variable as it is.
  explicit TScopedValue(T& AVariable) : FVariable(AVariable), FSaved(AVariable) {}
  // Keeps AVariable's value, then sets it to ANewValue (move-only values too: a std::unique_ptr).
  template <class TValue>
  TScopedValue(T& AVariable, TValue&& ANewValue)
      : FVariable(AVariable), FSaved(std::exchange(AVariable, std::forward<TValue>(ANewValue))) {}
  ~TScopedValue() { FVariable = std::move(FSaved); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

  // The value the variable gets back.
  const T& Saved() const { return FSaved; }

private:
  T& FVariable;
  T FSaved;
};
