#!/usr/bin/env bash
# Memory of the real client with one table window and with twelve, on an X display: a demo player
# logs in to the local room and opens ring tables from the lobby with double clicks, as a player
# would; the client's resident memory (VmRSS) is read once each opening has settled. Prints, per
# run, the memory with the lobby alone, with one table and with twelve, and the memory each extra
# table window takes ((twelve - one) / 11); then the medians over the runs.
# Goals: at most 4 MB per extra window, twelve tables below 132 MB.
#
#   bench/client_memory.sh [BUILD_DIR] [RUNS]        (defaults: build, 3)
#   CLIENT=/path/to/pokerclient bench/client_memory.sh    measures another client build
#   SETTLE=5 (seconds to wait after each opening), DISPLAY_NUMBER=93 (the X display to start),
#   SHOT=/tmp/x.png (a picture of the screen when a run fails to open its twelve tables)
#
# Needs: Xvfb (scripts/install-deps.sh) and xdotool (apt-get install xdotool). Each run starts its
# own X server (with -noreset, so a launch never lands on a reset) and its own client with empty
# settings, room folder and configuration, so nothing of the player's own is read or written. The
# tables play while they are measured (the room's computer players sit at them), as they would for
# a player. The machine should be otherwise idle.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-3}
client=${CLIENT:-$build/pokerclient}
settle=${SETTLE:-5}
display_number=${DISPLAY_NUMBER:-93}
[ -x "$client" ] || { echo "missing $client: build it first" >&2; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "client_memory: $tool is needed" >&2; exit 1; }
done
while [ -e "/tmp/.X$display_number-lock" ]; do display_number=$((display_number + 1)); done
export DISPLAY=:$display_number
unset QT_QPA_PLATFORM

work=$(mktemp -d)
xvfb_pid= client_pid=
cleanup() {
  [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1920x1080x24 -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$client_pid/status"; }
# The visible windows whose title reads like a table's ("Harbor – Texas Hold'em").
table_windows() { xdotool search --onlyvisible --name ' – ' 2>/dev/null | wc -l; }
has_tables() { [ "$(table_windows)" -ge "$1" ]; }
wait_for() { # wait_for SECONDS COMMAND...: until the command succeeds
  local until=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.2
  done
}
lobby_shown() { lobby=$(xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do
  xdotool getwindowgeometry "$w" | grep -q 'Geometry: 1024x800' && echo "$w"; done | head -1); [ -n "$lobby" ]; }

# The lobby's ring table rows, in its own coordinates: the eight shown at the top of the list,
# then the last five once it is scrolled to its end (leaving out the private table among them).
top_rows=(353 403 453 504 554 604 654 704)
end_rows=(504 554 654 704)
row_x=552

one_run() { # one_run N: prints "lobby one twelve" in KiB
  local home=$work/run$1
  mkdir -p "$home/home" "$home/config" "$home/data" "$home/cache"
  HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    POKER_SETTINGS_FILE=$home/settings.ini POKER_ROOM_DIR=$home/room "$client" >"$home/log" 2>&1 &
  client_pid=$!
  wait_for 20 xdotool search --onlyvisible --name '.' >/dev/null || { echo "client_memory: no login window" >&2; exit 1; }
  sleep 1
  xdotool type --delay 10 alice
  xdotool key Tab
  xdotool type --delay 10 river-alice-21
  xdotool key Return
  wait_for 20 lobby_shown || { echo "client_memory: the lobby did not show" >&2; exit 1; }
  sleep "$settle"
  local lobby_rss one twelve opened=0 want
  lobby_rss=$(rss)
  open_row() { # open_row Y: double clicks the row, waits for the window and for it to settle
    want=$((opened + 1))
    xdotool windowraise "$lobby"
    xdotool mousemove --window "$lobby" "$row_x" "$1" click --repeat 2 --delay 80 1
    if wait_for 10 has_tables "$want"; then
      opened=$want
      sleep "$settle"
    fi
  }
  xdotool mousemove --window "$lobby" "$row_x" 500 click --repeat 10 4
  for y in "${top_rows[@]}"; do
    open_row "$y"
    [ "$opened" -eq 1 ] && [ -z "${one:-}" ] && one=$(rss)
    [ "$opened" -ge 12 ] && break
  done
  xdotool windowraise "$lobby"
  xdotool mousemove --window "$lobby" "$row_x" 500 click --repeat 10 5
  for y in "${end_rows[@]}"; do
    [ "$opened" -ge 12 ] && break
    open_row "$y"
  done
  if [ "$opened" -ne 12 ]; then
    echo "client_memory: run $1 opened $opened tables, not 12" >&2
    [ -n "${SHOT:-}" ] && import -window root "$SHOT"
    exit 1
  fi
  twelve=$(rss)
  kill "$client_pid"
  wait "$client_pid" 2>/dev/null || true
  client_pid=
  echo "$lobby_rss $one $twelve"
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
: >"$work/runs"
printf '%-6s %12s %12s %12s %16s\n' run "lobby (MB)" "1 table" "12 tables" "per extra (MB)"
for ((i = 1; i <= runs; i++)); do
  one_run "$i" >>"$work/runs"
  tail -1 "$work/runs" | awk -v i="$i" '{printf "%-6s %12.1f %12.1f %12.1f %16.2f\n", i, $1 / 1024, $2 / 1024, $3 / 1024, ($3 - $2) / 11 / 1024}'
done
awk '{print $1}' "$work/runs" | median >"$work/m1"
awk '{print $2}' "$work/runs" | median >"$work/m2"
awk '{print $3}' "$work/runs" | median >"$work/m3"
awk '{print ($3 - $2) / 11}' "$work/runs" | median >"$work/m4"
printf '%-6s %12.1f %12.1f %12.1f %16.2f   (goals: 12 tables below 132 MB, 4 MB per extra window)\n' median \
  "$(awk '{print $1 / 1024}' "$work/m1")" "$(awk '{print $1 / 1024}' "$work/m2")" \
  "$(awk '{print $1 / 1024}' "$work/m3")" "$(awk '{print $1 / 1024}' "$work/m4")"
