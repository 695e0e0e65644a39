#!/usr/bin/env bash
# Builds everything and runs every test under CTest; the reference server's tests run again on
# PostgreSQL (a throwaway cluster each) where its server programs are installed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/check-layers.sh
bash scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --no-tests=error -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
if compgen -G "/usr/lib/postgresql/*/bin/initdb" > /dev/null; then
  FENDREL_SERVER_ENGINE=postgresql ctest --test-dir "${BUILD_DIR:-build}" -L server --output-on-failure --no-tests=error -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
fi
