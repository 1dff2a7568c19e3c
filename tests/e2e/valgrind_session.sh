#!/usr/bin/env bash
# A short scripted tour of the real game under valgrind's memcheck: the garden, a catch played
# to its end, the kitchen cooking a Coco Banana, the gift scene setting out a gift, the cat
# book, and the way out. Any invalid read or write, use of an uninitialised value in a decision,
# or memory definitely lost fails it. Errors inside system libraries that are not ours to fix
# are suppressed in tests/valgrind.supp, each with its reason.
# Usage: valgrind_session.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/prelude.bash"
skip_without_game
if grep -q '^PL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "skipped: the sanitizers check this build (valgrind cannot run a sanitized program)"
    exit 0
fi
command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/setup installs it)" >&2; exit 1; }

# A small frame keeps the drawing, which valgrind slows the most, cheap; the tour is the same
# in design points.
play=("$game" --headless --frame 108x192 --data-dir "$work/data" --lang en --seed 3
    --clock 1767225600)

# Prepared natively: the second launch leaves cat 5 waiting at place 3 for the next one.
for _ in 1 2; do
    "${play[@]}" --script "$here/prepared_garden.txt" >/dev/null 2>"$work/stderr" ||
        { cat "$work/stderr" >&2; exit 1; }
done

# Portrait frame: the visible rectangle is x 150..330, y 0..320 in design points.
{
    cat <<'SCRIPT'
wait 0.5
# Cat 5 at place 3: its catch, won by tapping, ends after 30 seconds.
tap 221 117
wait 1
SCRIPT
    for _ in $(seq 120); do echo "tap 240 190"; done
    cat <<SCRIPT
wait 30
dump $work/catch.json
SCRIPT
    cat "$here/catch_won_then_kitchen_and_gift.txt"
    cat <<SCRIPT
# The cat book, then its close button.
tap 310 299
wait 1
dump $work/book.json
tap 170 300
wait 0.5
dump $work/home.json
settings $work/settings.json
SCRIPT
} >"$work/tour.txt"

status=0
valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
    --show-leak-kinds=definite --num-callers=30 --suppressions="$here/../valgrind.supp" \
    --gen-suppressions=all --log-file="$work/valgrind.log" \
    "${play[@]}" --script "$work/tour.txt" >/dev/null 2>"$work/stderr" || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/valgrind.log" >&2
    tail -5 "$work/stderr" >&2
    echo "valgrind session: status $status" >&2
    exit 1
fi

# The tour went where it meant to go.
/usr/bin/python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def shown(name):
    return json.load(open(f"{work}/{name}.json"))["scenes"][-1]["type"]
def types(node):
    yield node["type"]
    for child in node.get("children", []):
        yield from types(child)
catch = json.load(open(f"{work}/catch.json"))["scenes"][-1]
assert catch["type"] == "PLCatchScene" and "PLCatchSuccessSprite" in types(catch), "catch won"
assert shown("book") == "PLBookScene", shown("book")
assert shown("home") == "PLHomePageScene", shown("home")
settings = json.load(open(f"{work}/settings.json"))
assert settings["GiftShow1"]["value"] == 2, "a gift set out"
assert settings["pl_foodShow"]["value"] > 0, "the Coco Banana set out"
PY
grep -E "ERROR SUMMARY|definitely lost" "$work/valgrind.log" | sed 's/^==[0-9]*== /valgrind session: /'
