#!/usr/bin/env bash
# The data folder on a small file system that fills up while the game runs: purchases in the
# kitchen still charge what they show, the game says once (in the device language) that
# progress cannot be saved, and the file on the disk stays sound with what was saved before.
# Needs a mount namespace of its own (root, or user namespaces); skipped without one.
# Usage: full_disk.sh BUILD_DIR
set -euo pipefail
if [ "${PL_IN_OWN_MOUNTS:-}" != 1 ]; then
    for enter in "unshare --mount" "unshare --user --map-root-user --mount"; do
        # shellcheck disable=SC2086  # the command and its options, split into words on purpose
        if $enter true 2>/dev/null; then
            # shellcheck disable=SC2086
            exec env PL_IN_OWN_MOUNTS=1 $enter --propagation private bash "$0" "$@"
        fi
    done
    echo "skipped: this machine gives the test no mount namespace of its own"
    exit 0
fi

source "$(dirname "$0")/prelude.bash"
skip_without_game
command -v sqlite3 >/dev/null || { echo "full disk test: the sqlite3 program is missing" >&2; exit 1; }

trap 'umount "$work/disk" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/disk"
mount -t tmpfs -o size=512k tmpfs "$work/disk"
data="$work/disk/data"

play() {  # LANG SCRIPT
    "$game" --headless --frame 108x192 --data-dir "$data" --lang "$1" --seed 1 \
        --clock 1767225600 --script "$2"
}

for lang in en zh; do
    rm -rf "$data"
    # A first run: the welcome guide closed, then coins to spend and the kitchen's guide seen.
    cat > "$work/first.txt" <<'SCRIPT'
wait 1
tap 240 160
set UserCoinHadCount int 1000
set isFirstUseCookingSceneTag bool true
wait 0.5
SCRIPT
    play "$lang" "$work/first.txt" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }

    dd if=/dev/zero of="$work/disk/filler" bs=4k 2>/dev/null || true
    # The kitchen; three milk bought on the full disk; what it shows, and what it holds.
    cat > "$work/full.txt" <<SCRIPT
tap 292 20
wait 0.5
tap 240 200
tap 240 200
tap 240 200
# The coins count down to what is left.
wait 0.3
dump $work/kitchen.json
settings $work/settings.json
SCRIPT
    play "$lang" "$work/full.txt" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
    "$python" - "$work/kitchen.json" "$work/settings.json" "$lang" <<'PY'
import json, sys
dump, settings, lang = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), sys.argv[3]
texts = []
def walk(node):
    if "text" in node:
        texts.append(node["text"])
    for child in node["children"]:
        walk(child)
for scene in dump["scenes"]:
    walk(scene)
coins = settings["UserCoinHadCount"]["value"]
assert coins < 1000, f"three milk were bought: {coins}"
assert str(coins) in texts, f"the kitchen shows the coins it charged, {coins}: {texts}"
notice = "Progress cannot be saved now." if lang == "en" else "现在无法保存进度！"
assert texts.count(notice) == 1, f"the notice once: {texts}"
PY
    rm -f "$work/disk/filler"
    [ "$(sqlite3 "$data/settings.db" 'PRAGMA integrity_check')" = ok ] || {
        echo "settings.db is damaged" >&2; exit 1; }
    [ "$(sqlite3 "$data/settings.db" "SELECT value FROM settings WHERE key = 'UserCoinHadCount'")" = 1000 ] || {
        echo "the file changed although the disk was full" >&2; exit 1; }
    if compgen -G "$data/*corrupt*" >/dev/null; then echo "a file was moved aside" >&2; exit 1; fi
done
echo "full disk: the kitchen charged what it showed and the notice showed once, in both languages"
