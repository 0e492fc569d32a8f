#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client on the local room.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target pokerclient
client="${BUILD_DIR:-$root/build}/pokerclient"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the client in a virtual X display (xvfb-run)."
  echo "To see it, run this script from a desktop session instead."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$client" "$@"
fi
exec "$client" "$@"
