#!/bin/sh
# The game headless against the stand-in program seeded with three named players: consent
# planted, one level passed (the world upload), then the world board read and printed.
# Arguments: stand-in, game, save tool, fixture folder, work folder.
set -u
backend=$1 game=$2 savetool=$3 fixtures=$4 work=$5
android=0f1e2d3c4b5a6978
rm -rf "$work" && mkdir -p "$work/data" || exit 1
"$backend" --port 0 --port-file "$work/port" --config "$fixtures/config.json" --state "$work/state.json" >"$work/backend.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
i=0
while [ ! -s "$work/port" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
port=$(cat "$work/port")
base="http://127.0.0.1:$port"
printf '{"web": {"gameApiBase": "%s", "miniGameBase": "%s"}, "device": {"androidId": "%s"}}\n' "$base" "$base" "$android" >"$work/settings.json"
"$savetool" --encode YingsiZhengceKey 1 --data-dir "$work/data" || exit 1
"$game" --headless --data-dir "$work/data" --settings "$work/settings.json" --script "$fixtures/world.script" >"$work/game.log" 2>&1
code=$?
kill $pid; wait $pid 2>/dev/null
echo "== game (exit code $code)"; grep "PlayerRank.LoadWorldRankData" "$work/game.log"
echo "== stand-in"; grep "ranking-list" "$work/backend.log"
echo "== stored"
tr -d ' \n' <"$work/state.json" | grep -o "\"userId\":\"$android\",\"name\":\"\",\"avatar\":\"\",\"score\":[0-9]*" && echo "held under the Android id"
rm -rf "$work"
