#pragma once
// A pointer that reads null once its object is destroyed: a TDestructionGuard that is kept.
//
//   TWeakRef<TControl> FCapture;
//   FCapture = control;                 // starts watching
//   if (TControl* c = FCapture.Get())   // null after ~TObject of the control
//
// For a reference that is held beyond one call; within one call a TDestructionGuard is enough.
#include <memory>

#include "platform/base/Object.h"

template <class T>
class TWeakRef {
public:
  TWeakRef() = default;
  TWeakRef(T* AObject) { Reset(AObject); }  // implicit, like the plain pointer it stands for
  TWeakRef(const TWeakRef& AOther) { Reset(AOther.Get()); }
  TWeakRef& operator=(const TWeakRef& AOther) {
    if (this != &AOther) Reset(AOther.Get());
    return *this;
  }
  TWeakRef& operator=(T* AObject) {
    Reset(AObject);
    return *this;
  }

  // The object, or null when none was set or it was destroyed.
  T* Get() const { return FGuard && FGuard->Alive() ? FObject : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset(T* AObject = nullptr) {
    FObject = AObject;
    FGuard = AObject ? std::make_unique<TDestructionGuard>(AObject) : nullptr;
  }

private:
  T* FObject = nullptr;
  std::unique_ptr<TDestructionGuard> FGuard;
};
