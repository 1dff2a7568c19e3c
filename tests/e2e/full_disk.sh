#!/usr/bin/env bash
# The data folder on a small file system that fills up while the game runs: purchases in the
# kitchen still charge what they show, the game says once (in the device language) that
# progress cannot be saved, and the file on the disk stays sound with what was saved before;
# a game started on the full disk saves what it did once space is freed, and says so.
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
    "$python" - "$here" "$work/kitchen.json" "$work/settings.json" "$lang" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from checks import walk
dump, settings, lang = json.load(open(sys.argv[2])), json.load(open(sys.argv[3])), sys.argv[4]
texts = [node["text"] for scene in dump["scenes"] for node in walk(scene) if "text" in node]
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

    # A launch on the full disk again, played from a pipe: one more milk bought, then space
    # freed while the game plays on. With no write after that, what was bought reaches the
    # file, and the game says that progress is saved again.
    dd if=/dev/zero of="$work/disk/filler" bs=4k 2>/dev/null || true
    rm -f "$work/lines" "$work/bought.json" "$work/bought.mark" "$work/freed.json"
    mkfifo "$work/lines"
    play "$lang" - <"$work/lines" 2>"$work/stderr" &
    game_pid=$!
    exec 3>"$work/lines"
    printf 'tap 292 20\nwait 0.5\ntap 240 200\nwait 0.2\nsettings %s\nevents %s\n' \
        "$work/bought.json" "$work/bought.mark" >&3
    for _ in $(seq 600); do [ -e "$work/bought.mark" ] && break; sleep 0.05; done
    rm -f "$work/disk/filler"
    printf 'wait 3\ndump %s\n' "$work/freed.json" >&3
    exec 3>&-
    wait "$game_pid" || { cat "$work/stderr" >&2; exit 1; }
    "$python" - "$here" "$work/bought.json" "$work/freed.json" "$lang" "$data/settings.db" <<'PY'
import json, sqlite3, sys
sys.path.insert(0, sys.argv[1])
from checks import walk
bought, freed, lang, db = json.load(open(sys.argv[2])), json.load(open(sys.argv[3])), sys.argv[4], sys.argv[5]
coins = bought["UserCoinHadCount"]["value"]
assert coins < 1000, f"a milk was bought on the full disk: {coins}"
texts = [node["text"] for scene in freed["scenes"] for node in walk(scene) if "text" in node]
notice = "Progress is saved again." if lang == "en" else "进度又能保存了。"
assert notice in texts, f"no word that progress is saved again: {texts}"
stored = sqlite3.connect(db).execute("SELECT value FROM settings WHERE key = 'UserCoinHadCount'").fetchone()[0]
assert stored == coins, f"the file holds {stored} coins, not the {coins} the game showed"
PY
done
echo "full disk: the kitchen charged what it showed, the notice showed once, in both languages," \
    "and once space returned the game saved it all and said so"
