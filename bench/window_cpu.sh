#!/bin/sh
# The window's running cost: starts the game on a virtual display (Xvfb), lets it settle on
# its main screen, then reads the process's CPU time from /proc over the measured seconds,
# and its peak memory. The game's own count of frames gives the frame rate.
#
#   bench/window_cpu.sh [BINARY] [-- GAME OPTIONS...]
#   env: SETTLE (seconds before measuring, default 5), SECONDS_MEASURED (default 20)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-"$here/../build/release/src/app/wuxia-idle"}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
settle=${SETTLE:-5}
measured=${SECONDS_MEASURED:-20}

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "window_cpu: Xvfb is not installed (scripts/install-deps)" >&2
  exit 1
fi
if [ ! -x "$bin" ]; then
  echo "window_cpu: no game binary at $bin (make release)" >&2
  exit 1
fi

work=$(mktemp -d /tmp/wuxia-window-cpu.XXXXXX)
xpid=""
gpid=""
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display number and writes it to the pipe.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp -noreset 3>"$work/displayfd" >/dev/null 2>&1 &
xpid=$!
read -r display <"$work/displayfd"

# The script turns on debug lines, so the frame counts the host prints at the end are shown.
printf 'log debug\nwait 100000\n' >"$work/run.script"
DISPLAY=":$display" "$bin" --data-dir "$work/data" --script "$work/run.script" "$@" >"$work/out.txt" 2>&1 &
gpid=$!

ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$gpid/stat"; }

sleep "$settle"
if ! kill -0 "$gpid" 2>/dev/null; then
  echo "window_cpu: the game ended early:" >&2
  cat "$work/out.txt" >&2
  exit 1
fi
c0=$(cpu)
t0=$(date +%s.%N)
sleep "$measured"
c1=$(cpu)
t1=$(date +%s.%N)
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$gpid/status")
threads=$(awk '/^Threads/ { print $2 }' "/proc/$gpid/status")
kill -TERM "$gpid"
wait "$gpid" || true
gpid=""

frames=$(sed -n 's/.*Window frames: \([0-9]*\) run, \([0-9]*\) drawn, \([0-9.]*\) s.*/\1 \2 \3/p' "$work/out.txt" | tail -n 1)
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v peak="$peak" -v th="$threads" -v fr="$frames" '
BEGIN {
  wall = t1 - t0
  printf "window: %.1f %% of one core over %.1f s, peak memory %.1f MiB, %d threads\n", (c1 - c0) / hz / wall * 100, wall, peak / 1024, th
  n = split(fr, f, " ")
  if (n == 3 && f[3] > 0) printf "window: %.1f frames/s run, %.1f frames/s drawn (whole run of %.1f s)\n", f[1] / f[3], f[2] / f[3], f[3]
  else print "window: no frame counts in the game output"
}'
grep -E '^\[(error|warning)\]' "$work/out.txt" | sort | uniq -c | head -n 10 || true
