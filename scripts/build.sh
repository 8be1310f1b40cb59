#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh [normal|asan|fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-normal}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
case "$kind" in
  normal) dir=build; flags=(-DMZ_WERROR=ON) ;;
  asan)   dir=build-asan; flags=(-DMZ_SANITIZE=ON -DMZ_BENCH=OFF) ;;
  fuzz)   dir=build-fuzz; flags=(-DMZ_FUZZ=ON -DMZ_TESTS=OFF -DMZ_BENCH=OFF
                                 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
if [ "$kind" = fuzz ]; then
  cmake --build "$dir" --target mz_fuzzers
else
  cmake --build "$dir"
fi
