#!/usr/bin/env bash
# Installs what the project needs, checks the layering and the idioms of the sources, builds and runs
# every test: the normal build, a short fuzzing run of each parser, and the whole suite again under
# AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
python3 scripts/check_layers.py
python3 scripts/check_idioms.py
bash scripts/build.sh normal
# A throwaway PostgreSQL server for the dataset tests of the server driver, stopped and removed at
# the end whatever happens.
PG_ENV=$(bash scripts/pg-start.sh)
eval "$PG_ENV"
trap 'bash scripts/pg-stop.sh "$MZ_PG_DIR"' EXIT
ctest --test-dir build --output-on-failure -j2
bash scripts/fuzz.sh
bash scripts/build.sh asan
ctest --test-dir build-asan --output-on-failure -j2
