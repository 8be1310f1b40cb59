#pragma once
// The end of constructing a stored root (form or data module), shared by both kinds.
#include <exception>
#include <functional>

// Runs AEndLoading, then ADoCreate even when loading failed (OnCreate still runs on a root whose
// loading raised), then raises the loading error.
inline void EndLoadingThenCreate(const std::function<void()>& AEndLoading,
                                 const std::function<void()>& ADoCreate) {
  std::exception_ptr error;
  try {
    AEndLoading();
  } catch (...) {
    error = std::current_exception();
  }
  ADoCreate();
  if (error) std::rethrow_exception(error);
}
