#!/bin/sh
# The game headless against the stand-in program: the stand-in's clock reaches the game.
# Arguments: stand-in, game, save tool, fixture folder, work folder.
set -u
backend=$1 game=$2 savetool=$3 fixtures=$4 work=$5
rm -rf "$work" && mkdir -p "$work/data" || exit 1
"$backend" --port 0 --port-file "$work/port" --settings-out "$work/B.json" --config "$fixtures/config.json" >"$work/backend.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
i=0
while [ ! -s "$work/B.json" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
"$game" --headless --data-dir "$work/data" --settings "$work/B.json" --script "$fixtures/server-time.script" >"$work/game.log" 2>&1
code=$?
kill $pid; wait $pid 2>/dev/null
echo "== game (exit code $code)"; cat "$work/game.log"
echo "== stand-in"; cat "$work/backend.log"
echo "== LoginTime"; "$savetool" --decode "$work/data/bassDataTest2LoginTime"
