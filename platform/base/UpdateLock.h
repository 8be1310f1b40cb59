#pragma once
// The one way to hold an update lock (data controllers, styles, editor properties, the grid):
//
//   UpdateLocked(AController, [&] { ...changes... });
//
// BeginUpdate runs first, the body next, EndUpdate last; the work collected while locked runs once,
// when the outermost lock ends. A failure inside the body closes the lock all the same with
// EndUpdate, so the changes made before the failure are recalculated and reported and listeners
// see the state as it now is; if that EndUpdate fails too, its exception is dropped and the body's
// exception is the one that propagates. A failure of EndUpdate after a body that succeeded
// propagates as it is.
//
// Classes whose lock operations have other names pass them: UpdateLocked(c, body, &T::BeginUpdating,
// &T::EndUpdating).
#include <utility>

template <class T, class TBody, class TBegin, class TEnd>
void UpdateLocked(T& AObject, TBody&& ABody, TBegin ABegin, TEnd AEnd) {
  (AObject.*ABegin)();
  try {
    std::forward<TBody>(ABody)();
  } catch (...) {
    try {
      (AObject.*AEnd)();
    } catch (...) {}
    throw;
  }
  (AObject.*AEnd)();
}

template <class T, class TBody>
void UpdateLocked(T& AObject, TBody&& ABody) {
  // Called by name, so lock operations with default arguments (EndUpdate(bool = true)) fit too.
  struct TByName {
    T& Object;
    void Begin() { Object.BeginUpdate(); }
    void End() { Object.EndUpdate(); }
  } byName{AObject};
  UpdateLocked(byName, std::forward<TBody>(ABody), &TByName::Begin, &TByName::End);
}
