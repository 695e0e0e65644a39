#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the app need; does nothing when all are present.
set -euo pipefail

# Clang's sanitizer runtimes (libclang-rt-dev) and llvm-symbolizer (llvm) are only recommended by
# clang, so they are named for scripts/sanitize.sh with CC=clang.
PACKAGES=(
  build-essential clang libclang-rt-dev llvm cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-pdf-dev qt6-positioning-dev qt6-translations-l10n
  libsqlite3-dev libssl-dev libboost-dev libxlsxwriter-dev liborcus-dev libminizip-dev
  libzint-dev libcpp-httplib-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpq-dev postgresql
  xvfb xauth fonts-noto-core fonts-noto-color-emoji unicode-data poppler-utils zbar-tools
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
