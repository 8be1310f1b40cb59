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
ctest --test-dir build --output-on-failure -j2
bash scripts/fuzz.sh
bash scripts/build.sh asan
ctest --test-dir build-asan --output-on-failure -j2
