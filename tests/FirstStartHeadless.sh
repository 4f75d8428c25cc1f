#!/bin/sh
# The first start of a fresh installation, headless against the stand-in program: consent, the
# real-name check with a test identity and its success notice, both flags stored, the Android
# id kept; a second start opens no panel; with the stand-in's real-name switch off no real-name
# panel opens at all.
# Arguments: stand-in, game, save tool, fixture folder, work folder.
set -u
backend=$1 game=$2 savetool=$3 fixtures=$4 work=$5
rm -rf "$work" && mkdir -p "$work/data" "$work/off" || exit 1
pid=
start() {
  rm -f "$work/B.json"
  "$backend" --port 0 --port-file "$work/port" --settings-out "$work/B.json" --config "$fixtures/$1" >"$work/backend-$1.log" 2>&1 &
  pid=$!
  i=0
  while [ ! -s "$work/B.json" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
}
stop() { kill $pid 2>/dev/null; wait $pid 2>/dev/null; }
trap 'stop' EXIT
run() {
  "$game" --headless --data-dir "$2" --settings "$work/B.json" --script "$fixtures/$1.script" >"$work/$1.log" 2>&1
  echo "== $1 (exit code $?)"; grep -v '^\[debug\]' "$work/$1.log"
}
start required.json
run first "$work/data"
echo "== flags"
"$savetool" --decode "$work/data/bassDataTest2YingsiZhengceKey" | sed 's/^/YingsiZhengceKey=/'
"$savetool" --decode "$work/data/bassDataTest2VerifyIdcard" | sed 's/^/VerifyIdcard=/'
grep -q '"Android_id"' "$work/data/prefs.json" && echo "Android_id kept"
grep -q '张三\|110101199003074514' "$work/first.log" "$work/data/"* && echo "identity found in the log or the data folder"
run again "$work/data"
grep -q 'APKYinsizhengcePanel\|APKShimingTipsPanel' "$work/again.log" || echo "again: no first-start panel"
stop
start off.json
run off "$work/off"
grep -q 'APKShimingTipsPanel' "$work/off.log" || echo "off: no real-name panel"
stop
