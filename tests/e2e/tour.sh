#!/usr/bin/env bash
# Plays tour.script, a walk through every screen, headless in English and in Chinese, and checks
# that each of its pictures was taken (540 x 960 PNG) and a few facts on the way: the tapped
# cat stands where the script taps, the bell shares, the catch is won, the kitchen comes up
# from the food slot, the food and the story's reward land in the settings, the book's pages
# open and stay locked as they should. A second short session, on an asset tree without one
# story picture, shows the detail page's "will update soon...".
# Usage: tour.sh BUILD_DIR. The pictures go to $TOUR_OUT/<lang>/ when TOUR_OUT is set (for a
# person to look at), otherwise to a temporary folder removed at the end.
set -euo pipefail
source "$(dirname "$0")/prelude.bash"
[ -x "$game" ] || { echo "tour: no executable $game" >&2; exit 1; }

out_root=${TOUR_OUT:-$work/out}

# A copy of the asset tree without Brown Sugar's story picture (links would not do: the game
# reads no file whose real path leaves its tree).
missing="$work/assets-missing"
cp -r "$build/assets" "$missing"
rm "$missing/story/story1.jpg"

play() {  # play LANG OUT SCRIPT [extra options]
    local lang=$1 out=$2 script=$3
    shift 3
    (cd "$out" && "$game" --headless --data-dir "$work/data-$lang" --lang "$lang" --seed 7 \
        --clock 1767225600 --script "$script" "$@" >"$work/stdout-$lang" 2>"$work/stderr-$lang") ||
        { echo "tour ($lang): $script failed" >&2; tail -5 "$work/stderr-$lang" >&2; return 1; }
}

for lang in en zh; do
    out="$out_root/$lang"
    rm -rf "$out" "$work/data-$lang"
    mkdir -p "$out"
    start=$SECONDS
    play "$lang" "$out" "$here/tour.script"
    play "$lang" "$out" "$here/tour_missing_picture.script" --assets "$missing"
    "$python" "$here/tour_checks.py" "$out" "$lang" "$here/tour.script" \
        "$here/tour_missing_picture.script"
    echo "tour ($lang): $(find "$out" -maxdepth 1 -name '*.png' | wc -l) pictures in $out, checks hold ($((SECONDS - start)) s)"
done
