#!/bin/sh
# The announcement entry of the shipped game, headless, on a fresh data folder with consent
# planted: the red dot shows and the platform-only entries are hidden; a tap opens the newest
# notice and clears the dot; the seen count is the notice table's length; a second start keeps
# the dot cleared. Prints one line per finding.
# Arguments: game, save tool, assets folder, fixture folder, work folder.
set -u
game=$1 savetool=$2 assets=$3 fixtures=$4 work=$5
rm -rf "$work" && mkdir -p "$work/data" || exit 1
"$savetool" --encode YingsiZhengceKey 1 --data-dir "$work/data" >/dev/null || exit 1
run() {
  "$game" --headless --data-dir "$work/data" --script "$fixtures/$1.script" >"$work/$1.log" 2>&1
  echo "== $1 (exit code $?)"
  grep '^\[error\]' "$work/$1.log"
}
has() { grep -qF -- "$2" "$work/$1.log"; }
table="$assets/config/gonggao_cf.json"
newest=$(grep -o '"say": *"[^"]*"' "$table" | tail -n 1 | sed 's/^"say": *"//; s/"$//')
notices=$(grep -c '"say"' "$table")

run first
has first 'RedDot [Image, UIGonggaoRedShow]' && echo "first: red dot shown"
for entry in CebianlanBtn TianjiazhuomianBtn GameClubBtn; do
  has first "$entry (inactive)" && echo "first: $entry hidden"
done
has first "Content [Text] \"$newest\"" && echo "first: newest notice shown"
[ "$(grep -c 'RedDot (inactive)' "$work/first.log")" = 1 ] && echo "first: red dot cleared by the tap"
seen=$("$savetool" --decode "$work/data/bassDataTest2GonggaoManager")
echo "seen $seen of $notices"
[ "$seen" = "$notices" ] && echo "seen count is the table's"
run again
has again 'RedDot (inactive)' && echo "again: red dot stays cleared"
rm -rf "$work"
