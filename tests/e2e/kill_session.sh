#!/usr/bin/env bash
# The game killed with SIGKILL at random moments while it plays a session that buys kitchen
# ingredients, cooks a Coco Banana, plays a catch to its end and sets out two gifts, over and
# over on the same data folder. After each kill the saved progress must open cleanly and hold
# every write the settings store had acknowledged (kill_check.py, from the game's
# --settings-journal), and each pass of the garden wholly or not at all; a last uncut launch
# reads it back through the game itself. Each killed launch starts 1300 s after the one before,
# past every stay and the arrival wait, so that the garden's first pass sends cats away and
# brings new ones.
# Usage: kill_session.sh BUILD_DIR [KILLS]   (KILLS, or $PL_KILLS, default 25)
set -euo pipefail
usage="kill_session.sh BUILD_DIR [KILLS]"
source "$(dirname "$0")/prelude.bash"
kills=${2:-${PL_KILLS:-25}}
skip_without_game
command -v sqlite3 >/dev/null || { echo "kill test: the sqlite3 program is missing" >&2; exit 1; }

data="$work/data"
journal="$work/journal.jsonl"
baseline="$work/baseline.json"

# A small frame: the session is the same in design points and runs several times faster. A
# simple command, so that the pid of a launch in the background is the game's own.
epoch=1767225600
play=("$game" --headless --frame 108x192 --data-dir "$data" --lang en
    --settings-journal "$journal")
launch() { "${play[@]}" --clock "$epoch" --seed "$1" --script "$2" >/dev/null; }
check() {
    "$python" "$here/kill_check.py" --prepared "$here/prepared_garden.txt" "$data" "$journal" \
        "$baseline" "$@"
}

# Portrait frame: the visible rectangle is x 150..330, y 0..320 in design points.
{
    cat "$here/prepared_garden.txt"
    # A burst of writes as dense as the store allows, for kills to land in.
    for n in $(seq 300); do echo "set qa.burst$((n % 10)) int $n"; done
} >"$work/writes.txt"
{
    cat "$work/writes.txt"
    cat <<'SCRIPT'
# The garden's minute pass draws the prepared cat; a tap on it opens the catch.
wait 61
tap 221 117
wait 1
SCRIPT
    for _ in $(seq 120); do echo "tap 240 190"; done
    cat <<'SCRIPT'
# The catch ends after 30 seconds.
wait 30
SCRIPT
    cat "$here/catch_won_then_kitchen_and_gift.txt"
    cat <<'SCRIPT'
# A Love pea in gift slot 2 as well.
tap 240 20
wait 0.5
tap 265 245
wait 0.5
SCRIPT
} >"$work/session.txt"

# Two uncut sessions first: on the fresh folder the welcome guide takes the first taps; the
# second must play through, and it says how long a session lasts.
launch 1 "$work/session.txt" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
start=$(date +%s%N)
launch 1 "$work/session.txt" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
session_ms=$(( ($(date +%s%N) - start) / 1000000 ))
check >/dev/null
"$python" - "$baseline" <<'PY'
import json, sys
saved = {key: value for key, (kind, value) in json.load(open(sys.argv[1])).items()}
assert saved["GiftShow1"] == 2 and saved["GiftShow2"] == 2, "both gifts set out"
assert saved["pl_foodShow"] > 0, "the Coco Banana set out"
assert saved["isCatchedTag5"], "the catch was of the prepared cat"
assert saved["UserCoinHadCount"] > 5000 - 140, "the catch was won and paid"
PY
start=$(date +%s%N)
launch 1 "$work/writes.txt" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
writes_ms=$(( ($(date +%s%N) - start) / 1000000 ))
check >/dev/null

killed=0 finished=0 landed=0 lost=0 passes=0
for round in $(seq 2 $((kills + 1))); do
    # Every other kill falls in the launch, the opening of the store and the preparation's
    # writes.
    span_ms=$(( round % 2 ? session_ms : writes_ms ))
    delay_ms=$(( (RANDOM * 32768 + RANDOM) % (span_ms + 1) ))
    "${play[@]}" --clock $((epoch + round * 1300)) --seed "$round" --script "$work/session.txt" \
        >/dev/null 2>"$work/stderr" &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    if kill -KILL "$pid" 2>/dev/null; then
        status=0
        # (braces: the shell's own "Killed" notice goes nowhere)
        { wait "$pid"; } 2>/dev/null || status=$?
        if [ "$status" -ne 137 ]; then
            # It ended on its own just before the signal.
            [ "$status" -eq 0 ] || { cat "$work/stderr" >&2; exit 1; }
            finished=$((finished + 1))
        else
            killed=$((killed + 1))
        fi
    else
        wait "$pid" || { cat "$work/stderr" >&2; echo "round $round failed" >&2; exit 1; }
        finished=$((finished + 1))
    fi
    outcome=$(check) || { echo "after round $round (killed at ${delay_ms} ms)" >&2; exit 1; }
    case "$outcome" in
        landed*) landed=$((landed + 1)) ;;
        lost*) lost=$((lost + 1)) ;;
    esac
    case "$outcome" in *pass) passes=$((passes + 1)) ;; esac
done

# The game's own launch reads everything back.
printf 'settings %s\n' "$work/final.json" >"$work/final.txt"
launch 1 "$work/final.txt" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
check "$work/final.json" >/dev/null || { echo "the game's own read-back differs" >&2; exit 1; }

echo "kill test: $killed kills, $finished sessions ended before their kill, session" \
    "${session_ms} ms (its writes ${writes_ms} ms); $((landed + lost)) kills interrupted a write ($landed landed," \
    "$lost not yet; $passes of them a garden pass): every acknowledged write was there, every pass" \
    "whole"
