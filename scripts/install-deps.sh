#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run the demo and run all tests.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  g++ cmake ninja-build pkg-config ccache qt6-base-dev libsqlite3-dev sqlite3 libpq-dev postgresql \
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick libxcb-cursor0 \
  fontconfig fonts-liberation2 clang libclang-rt-14-dev python3 \
  at-spi2-core dbus-x11 python3-pyatspi \
  fonts-dejavu-core fonts-wqy-microhei >/dev/null
