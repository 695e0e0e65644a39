#!/usr/bin/env bash
# Installs what is missing, configures (once, or again when CMAKE_ARGS are given) and builds the
# given targets (all when none). CC and CXX choose the compiler of a new build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ] || [ -n "${CMAKE_ARGS:-}" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja ${CMAKE_ARGS:-}
fi
cmake --build "$BUILD_DIR" ${1:+--target "$@"}
