#!/usr/bin/env bash
# Runs a command in a private D-Bus session with an unlocked keyring, in a throwaway HOME,
# so that credential tests talk to a real secret service and touch nothing of the user's.
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/home" "$tmp/run"
  chmod 700 "$tmp/run"
  HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/home/.local/share" \
    timeout 120 dbus-run-session -- "$0" --inside "$@"
  exit $?
fi
shift
# A throwaway password creates and unlocks the login keyring; naming it the default keyring
# spares the secret service from prompting for a new one.
mkdir -p "$XDG_DATA_HOME/keyrings"
echo -n login > "$XDG_DATA_HOME/keyrings/default"
echo -n "throwaway" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
exec "$@"
