#!/usr/bin/env bash
# Builds the application and the reference server and starts the application (under
# xvfb-run when there is no display). Unless FENDREL_SERVER names a server, the reference
# server is started first on 127.0.0.1 with its data in <root>/Fendrel/server/, where root
# is FENDREL_HOME, else ${XDG_DATA_HOME:-~/.local/share}; it is stopped when the app ends. It runs
# its SMS demo: the texts and verification codes it would send are in that folder's sms-outbox.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh fendrel fendrel_server
BUILD="${BUILD_DIR:-build}"
APP="$BUILD/fendrel"

run_app() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    xvfb-run -a "$APP" "$@"
  else
    "$APP" "$@"
  fi
}

if [ -n "${FENDREL_SERVER:-}" ]; then
  run_app "$@"
  exit
fi

root="${FENDREL_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}}"
data="$root/Fendrel/server"
log="$data/server.log"
mkdir -p "$data"
if ! flock -n "$data/lock" true; then
  echo "Another reference server uses $data; stop it first." >&2
  exit 1
fi
# Left by a server that did not end cleanly: it must not be taken for the new one's.
rm -f "$data/port"

"$BUILD/server/fendrel_server" --data "$data" --sms-demo >>"$log" 2>&1 &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}
trap stop_server EXIT

for _ in $(seq 100); do
  [ -s "$data/port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if ! [ -s "$data/port" ] || ! kill -0 "$server_pid" 2>/dev/null; then
  echo "The reference server did not start; the end of $log:" >&2
  tail -n 20 "$log" >&2
  exit 1
fi

FENDREL_SERVER="http://127.0.0.1:$(cat "$data/port")" run_app "$@"
