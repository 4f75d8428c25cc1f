#!/bin/sh
# A trial of the shipped game headless against the stand-in back end, whose clock stands on a
# Monday: consent, the opening story, the automatic attack (taps start nothing in a trial), one
# full clear and the trial feature planted; the script
# taps the trial button, challenges, waits the fight out and closes the result. Prints the
# game's output, then the stand-in's ranking requests.
# Arguments: stand-in, game, save tool, fixture folder, work folder.
set -u
backend=$1 game=$2 savetool=$3 fixtures=$4 work=$5
rm -rf "$work" && mkdir -p "$work/data" || exit 1
"$backend" --port 0 --port-file "$work/port" --config "$fixtures/config.json" --state "$work/state.json" >"$work/backend.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
i=0
while [ ! -s "$work/port" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
port=$(cat "$work/port")
base="http://127.0.0.1:$port"
printf '{"web": {"gameApiBase": "%s", "miniGameBase": "%s"}, "automation": {"clock": "12/28/2026 11:00:00 AM"}, "device": {"androidId": "0f1e2d3c4b5a6978"}}\n' "$base" "$base" >"$work/settings.json"
plant() { "$savetool" --encode "$1" "$2" --data-dir "$work/data" || exit 1; }
plant YingsiZhengceKey 1
plant Guid '{"id":1,"isNew":false}'
plant SystemOpen '{"data":[false,false,false,false,false,false,false,false,false,false,false,true,false,false]}'
plant YuQi '{"lv":2,"isUnlock":true}'
plant ZhenWuDian '{"gameTime":0,"fastPassTime":9223372036854775807,"maxPower":0,"passLvCnt":1,"isCheckTime":false,"extraTime":0,"restartState":false,"shenQiList":[]}'
"$game" --headless --data-dir "$work/data" --settings "$work/settings.json" --script "$fixtures/trial.script" >"$work/game.log" 2>&1
code=$?
kill $pid; wait $pid 2>/dev/null
echo "== game (exit code $code)"; cat "$work/game.log"
echo "== stand-in"; grep "ranking-list" "$work/backend.log"
# The checks: the page on today's boss, the result's damage and rank, the best stored as
# damage x 10 + 3, and the level's monster back in place of the trial boss.
log="$work/game.log"
failed=0
check() { if ! eval "$1"; then echo "check failed: $2"; failed=1; fi; }
page=$(sed -n '/^UIZJShiLianPanel /,/^UIZJShiLianFightResultPanel /p' "$log")
check 'echo "$page" | grep -q "txtDesc \[Text\] \"今日试炼\""' "the first head is not today's"
check 'echo "$page" | grep -q "txtName \[Text\] \"剑尊\""' "the page does not show 剑尊"
hurt=$(grep -o 'txtHurt \[Text\] "[0-9]*"' "$log" | tail -1 | grep -o '[0-9][0-9]*')
check '[ -n "$hurt" ] && [ "$hurt" -gt 0 ]' "the result shows no damage"
check 'grep -q "txtRank \[Text\] \"3\"" "$log"' "the result does not show the stand-in's rank 3"
check 'grep "save ZJShiLian" "$log" | grep -q "\"bossId\":10010,\"hurt\":$((hurt * 10 + 3))"' "the stored best is not $hurt x 10 + 3"
pos=$(sed -n '/^EnemyPos$/,$p' "$log")
check '! echo "$pos" | grep -q "ShiLianBossAddin"' "the trial boss is still out"
check 'echo "$pos" | grep -q "XiaoGuaiAddin"' "the level's monster is not back"
[ $failed -eq 0 ] && echo "== checks passed"
rm -rf "$work"
