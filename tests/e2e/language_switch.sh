#!/usr/bin/env bash
# The language chosen in the settings changes every screen at once: the tour, with Chinese
# chosen in the settings of an English device once the garden shows, draws and dumps every later
# screen exactly as on a Chinese device that opened and closed the settings at the same moment.
# Usage: language_switch.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/prelude.bash"
skip_without_game

# tour.script with the settings opened once the garden's cats are dumped: the gear, then LINE
# on the card, then its close button.
with_settings() {  # with_settings LINE OUT_SCRIPT
    "$python" - "$here/tour.script" "$1" "$2" <<'PY'
import sys
tour, line, out = sys.argv[1:]
lines = open(tour).read().split("\n")
at = lines.index("dump home-cats.json") + 1
lines[at:at] = ["tap 276 299", "wait 0.4", line, "wait 0.1", "tap 311 250.5", "wait 0.5"]
open(out, "w").write("\n".join(lines))
PY
}
# The language row, pressed once from the device's choice: Chinese. The card's title: nothing.
with_settings "tap 240 186.5" "$work/switched.script"
with_settings "tap 200 240" "$work/opened.script"

play() {  # play LANG SCRIPT NAME
    mkdir -p "$work/$3"
    (cd "$work/$3" && "$game" --headless --data-dir "$work/data-$3" --lang "$1" --seed 7 \
        --clock 1767225600 --script "$2" >"$work/$3.stdout" 2>"$work/$3.stderr") ||
        { echo "language switch: $3 failed" >&2; tail -5 "$work/$3.stderr" >&2; exit 1; }
}
play en "$work/switched.script" switched
play zh "$work/opened.script" device

# Every picture and dump after the switch; the settings and events hold the choice itself.
later=$("$python" - "$work/switched.script" <<'PY'
import sys
lines = open(sys.argv[1]).read().split("\n")
after = lines[lines.index("tap 311 250.5"):]
print("\n".join(l.split()[1] for l in after if l.split()[:1] in (["screenshot"], ["dump"])))
PY
)
count=0
while read -r file; do
    cmp -s "$work/switched/$file" "$work/device/$file" ||
        { echo "language switch: $file differs from the Chinese device's" >&2; exit 1; }
    count=$((count + 1))
done <<<"$later"
[ "$count" -gt 10 ] || { echo "language switch: only $count files compared" >&2; exit 1; }
echo "language switch: ok ($count pictures and dumps as on a Chinese device)"
