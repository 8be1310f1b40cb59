#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each briefly from the seed inputs in fuzz/seeds/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${MZ_FUZZ_SECONDS:-20}
if ! command -v clang++ >/dev/null; then echo "clang++ not found: fuzzing skipped"; exit 0; fi
bash scripts/build.sh fuzz
for exe in build-fuzz/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=fuzz/seeds/${name#fuzz_}
  echo "fuzzing $name for ${seconds}s"
  if [ -d "$seeds" ]; then
    "$exe" -max_total_time="$seconds" -print_final_stats=0 "$corpus" "$seeds" 2>"build-fuzz/$name.log" \
      || { tail -n 60 "build-fuzz/$name.log"; exit 1; }
  else
    "$exe" -max_total_time="$seconds" "$corpus" 2>"build-fuzz/$name.log" \
      || { tail -n 60 "build-fuzz/$name.log"; exit 1; }
  fi
done
