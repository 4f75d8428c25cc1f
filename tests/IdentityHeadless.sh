#!/bin/sh
# The game headless against the stand-in program, twice on one data folder: a pause sends the
# duration event, the installation id is the same in the preferences and in "uuid.dat", and the
# installation time stays that of the first run.
# Arguments: stand-in, game, fixture folder, work folder.
set -u
backend=$1 game=$2 fixtures=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data" || exit 1
"$backend" --port 0 --port-file "$work/port" --settings-out "$work/B.json" --config "$fixtures/config.json" >"$work/backend.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
i=0
while [ ! -s "$work/B.json" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
pref() { tr -d '\n' <"$work/data/prefs.json" | sed -n "s/.*\"$1\": *\"\([^\"]*\)\".*/\1/p"; }
run() {
  "$game" --headless --data-dir "$work/data" --settings "$work/B.json" --script "$fixtures/pause.script" >"$work/game$1.log" 2>&1
  echo "== game run $1 (exit code $?)"; cat "$work/game$1.log"
}
run 1
first=$(pref InstallTime)
# A second later, so a new installation time would differ.
sleep 1.1
run 2
kill $pid; wait $pid 2>/dev/null
echo "== stand-in"; cat "$work/backend.log"
uuid=$(pref persistent_user_id)
file=$(cat "$work/data/uuid.dat")
echo "== identity"
[ -n "$uuid" ] && [ "$uuid" = "$file" ] && echo "installation id kept in both: $uuid"
[ -n "$first" ] && [ "$first" = "$(pref InstallTime)" ] && echo "installation time unchanged: $first"
