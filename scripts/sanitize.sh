#!/usr/bin/env bash
# Builds everything (the benchmarks too) with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan (BUILD_DIR overrides; CC and CXX choose the compiler of a new folder) and runs every
# test there. A memory error or undefined behaviour stops its program and fails the case. Leaks are
# not checked: the allocations Qt and fontconfig keep for the whole process would drown ours.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build-asan}"
CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DFENDREL_BENCH=ON -DFENDREL_SANITIZE=ON ${CMAKE_ARGS:-}" bash scripts/build.sh
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The sanitizers make the cases a few times slower; 600 s leaves the longest room.
ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error --timeout 600 -j "${CTEST_PARALLEL_LEVEL:-4}"
