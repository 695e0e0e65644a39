#!/usr/bin/env bash
# Builds the benchmarks in their own optimised build folder and runs them on a generated
# account under a temp FENDREL_HOME. Extra arguments go to the benchmark binary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${BENCH_BUILD_DIR:-build-bench}"
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENDREL_BENCH=ON
cmake --build "$BUILD_DIR" --target Inventory_bench
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
FENDREL_HOME="$home" QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/Inventory_bench" "$@"
