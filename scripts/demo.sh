#!/usr/bin/env bash
# Installs what the project needs, builds it and starts the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh normal
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set), so the demo's window cannot be shown." >&2
  echo "Run it in a virtual X server instead:  xvfb-run -a -s '-screen 0 1280x1024x24' bash scripts/demo.sh" >&2
  exit 2
fi
# The demo opens its tables at ../../Data relative to its working folder: build/Data.
cd build/demo/bin
exec ./StylesCardViewDemo
