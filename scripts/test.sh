#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test: the normal build, a short fuzzing
# run of each parser, and the whole suite again under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh normal
ctest --test-dir build --output-on-failure -j2
bash scripts/fuzz.sh
bash scripts/build.sh asan
ctest --test-dir build-asan --output-on-failure -j2
