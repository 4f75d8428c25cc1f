#!/bin/sh
# The self-update headless in real time against the stand-in program, which offers a 2 MiB
# package at 1 MiB/s to a verified player: the panel opens, the progress grows across dumps,
# and the package ends in the data folder with the stand-in's digest, ready and not installed.
# Arguments: stand-in, game, save tool, fixture folder, work folder.
set -u
backend=$1 game=$2 savetool=$3 fixtures=$4 work=$5
rm -rf "$work" && mkdir -p "$work/data" || exit 1
# A package of 2 MiB whose bytes are not all alike.
i=0
: >"$work/app.apk"
while [ $i -lt 2048 ]; do printf '%01023d\n' $i; i=$((i + 1)); done >"$work/app.apk"
printf '{"update": {"version": "1.0.1", "file": "%s", "bytesPerSecond": 1048576}}\n' "$work/app.apk" >"$work/config.json"
"$backend" --port 0 --port-file "$work/port" --settings-out "$work/B.json" --config "$work/config.json" >"$work/backend.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
i=0
while [ ! -s "$work/B.json" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
"$savetool" --encode YingsiZhengceKey 1 --data-dir "$work/data" || exit 1
"$savetool" --encode VerifyIdcard 1 --data-dir "$work/data" || exit 1
"$game" --headless --realtime --data-dir "$work/data" --settings "$work/B.json" --script "$fixtures/update.script" >"$work/game.log" 2>&1
code=$?
kill $pid; wait $pid 2>/dev/null
echo "== game (exit code $code)"; grep -v '^\[debug\]' "$work/game.log"
echo "== stand-in"; grep 'gameVersion\|download' "$work/backend.log"
# The percentages of the progress line, dump by dump.
shown=$(grep -o '"[0-9.]*% ' "$work/game.log" | tr -d '"% ' | tr '\n' ' ')
echo "== progress shown: $shown"
set -- $shown
if [ $# -eq 3 ] && awk "BEGIN { exit !($1 < $2 && $2 < $3) }"; then echo "== progress grows: $1 < $2 < $3"; fi
offered=$(sha256sum "$work/app.apk" | cut -d' ' -f1)
if [ -f "$work/data/app_update.apk" ] && [ "$(sha256sum "$work/data/app_update.apk" | cut -d' ' -f1)" = "$offered" ]; then
  echo "== the data folder holds the offered package"
fi
grep -q "update package ready: $work/data/app_update.apk (sha256 $offered), not installed by this build" "$work/game.log" &&
  echo "== the log says it is ready and not installed"
ls "$work/data" | grep -q '\.part$' && echo "== a .part file is left"
rm -rf "$work"
