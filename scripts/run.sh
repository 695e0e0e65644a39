#!/usr/bin/env bash
# Builds the application and starts it; under xvfb-run when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh fendrel
APP="${BUILD_DIR:-build}/fendrel"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$APP" "$@"
fi
exec "$APP" "$@"
