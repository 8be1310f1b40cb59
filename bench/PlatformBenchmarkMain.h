#pragma once
// The main of the benchmark programs that paint or make windows: the platform runs offscreen, around
// the benchmarks. ABeforeStop frees what the benchmarks kept (windows, controls) while the platform
// still runs.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/ui/Platform.h"

inline int RunPlatformBenchmarks(int argc, char** argv, void (*ABeforeStop)() = nullptr) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  StartPlatform(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (ABeforeStop) ABeforeStop();
  StopPlatform();
  return 0;
}
