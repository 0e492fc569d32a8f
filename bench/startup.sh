#!/usr/bin/env bash
# Start-up of the client against the smallest Qt Widgets program (a label in a 600 x 600
# window): the time from exec to the first window being mapped on an X display and to its first
# drawing, the peak resident memory by then, the processor time used until the map (steady
# when the machine is busy) and the memory settled 3 s after exec (when the work put off until
# after the first frame is done), over several runs alternating the two programs; medians, and
# the client's ratios to the minimal program (goal: at most 1.3 x the time to the map, 1.5 x the
# memory at the first drawing and settled; the first drawing is shown beside them).
#
#   bench/startup.sh [BUILD_DIR] [RUNS]        (defaults: build, 11)
#   CLIENT=/path/to/pokerclient bench/startup.sh    measures another client build
#
# Needs: xvfb (xvfb-run) and dbus (dbus-run-session), both in scripts/install-deps.sh, and the
# probe bench/startup_probe, built with the project when libxcb's headers are present (Debian:
# libxcb1-dev, which Qt's development packages pull in). The probe watches the X server itself,
# so xdotool is not needed. Build first:
#   cmake --build BUILD_DIR --target pokerclient startup_minimal startup_probe
#
# The X server runs with -noreset: it would otherwise reset when its last client leaves, and a
# launch landing on the reset fails. Each run gets its own X server screen with a black root (the probe's "drawn" is the first
# pixel that is not black) and a session bus, as on a desktop (without one, the first program
# to touch D-Bus would start a bus for the display and pay for it). The client runs with a
# settings file and room folder of its own, made by one unmeasured start before the runs, so
# every measured run is a later launch, not a first one. The machine should be otherwise idle:
# the figures move with its load.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-11}
probe=$build/bench/startup_probe
client=${CLIENT:-$build/pokerclient}
minimal=$build/bench/startup_minimal
for f in "$probe" "$client" "$minimal"; do
  [ -x "$f" ] || { echo "missing $f: build it first" >&2; exit 1; }
done

if [ -z "${STARTUP_IN_XVFB:-}" ]; then
  exec env STARTUP_IN_XVFB=1 CLIENT="$client" xvfb-run -a -s "-screen 0 1920x1080x24 -br -noreset" \
    dbus-run-session -- "$0" "$build" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
export POKER_SETTINGS_FILE=$work/settings.ini POKER_ROOM_DIR=$work/room
unset QT_QPA_PLATFORM

# A launch that fails stops the bench and says why (its log would go with the work folder).
launch() { # launch PROGRAM OUT NAME
  if ! "$probe" "$1" >>"$2" 2>>"$work/log"; then
    echo "startup: the $3's launch ${i:-0} failed; its log:" >&2
    cat "$work/log" >&2
    exit 1
  fi
}

# One unmeasured start of each: the client's settings and room data are written, caches warm up.
launch "$client" /dev/null client
launch "$minimal" /dev/null "minimal program"

: >"$work/client"
: >"$work/minimal"
for ((i = 1; i <= runs; i++)); do
  launch "$client" "$work/client" client
  launch "$minimal" "$work/minimal" "minimal program"
done

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
column() { cut -d' ' -f"$2" "$work/$1" | median; }
printf '%-9s %10s %14s %16s %16s %16s\n' "" "mapped (ms)" "drawn (ms)" "peak RSS (KiB)" "CPU to map (ms)" "settled (KiB)"
for p in minimal client; do
  printf '%-9s %10s %14s %16s %16s %16s\n' "$p" "$(column $p 1)" "$(column $p 2)" "$(column $p 3)" "$(column $p 4)" "$(column $p 5)"
done
# The ratio of the medians, and the median of the ratios of each run's pair (steadier when the
# machine's load changes during the runs).
paired=$(paste -d' ' "$work/client" "$work/minimal" | awk '{print $2 / $7}' | median)
awk -v cp="$(column client 1)" -v mp="$(column minimal 1)" -v ct="$(column client 2)" -v mt="$(column minimal 2)" \
  -v cm="$(column client 3)" -v mm="$(column minimal 3)" -v cc="$(column client 4)" -v mc="$(column minimal 4)" \
  -v cs="$(column client 5)" -v ms="$(column minimal 5)" \
  -v paired="$paired" 'BEGIN { printf "ratio     %10.2f %14.2f %16.2f %16.2f %16.2f   (drawn pairs: %.2f; goal: mapped 1.30, memory 1.50)\n", cp / mp, ct / mt, cm / mm, cc / mc, cs / ms, paired }'
echo "runs: $runs each, alternating; medians"
if [ -n "${STARTUP_VERBOSE:-}" ]; then
  echo "client (mapped drawn rss cpu settled) | minimal (mapped drawn rss cpu settled):"
  paste -d'|' "$work/client" "$work/minimal"
fi
grep -v 'XDG_RUNTIME_DIR\|fd limit\|GNOME_KEYRING\|Activating service\|Successfully activated' "$work/log" >&2 || true
