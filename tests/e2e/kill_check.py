"""Checks saved progress after the game was killed, against the journal of its writes.

    kill_check.py [--prepared SCRIPT] DATA_DIR JOURNAL BASELINE [GAME_SETTINGS_JSON]

BASELINE holds the settings as last verified (JSON, missing at first: nothing saved). The
journal (written by the game's --settings-journal) lists every write since; a write counts once
its "done" line is there. Changes stored together are pending lines marked "together" before one
outcome, and count all at once. The pending lines last in the journal are the write the kill
interrupted: the store may hold all of it or none of it, never anything else.

Without GAME_SETTINGS_JSON the file is read with the sqlite3 program, from a copy, so that the
game's next launch still meets the file exactly as the kill left it; PRAGMA integrity_check must
answer ok. With it, the settings are those the game itself wrote out (`settings FILE`) after
opening the store. Either way nothing may have been moved aside as broken.

The garden's state (the visiting cats, their places, the time of the last arrival pass) is only
ever written by a pass of the garden, all of a pass in one write of changes stored together, so
that a kill leaves each pass wholly saved or not at all. A write of a garden key that is not
stored together fails the check, unless it is one of the `set` and `delete` lines of the
--prepared SCRIPT, by which QA prepares the garden.

On success the settings found become the new baseline and the journal is emptied. Prints one
word: "landed" or "lost" for an interrupted write (both are correct), else "settled"; then
" pass" when the interrupted write was a garden pass.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


GARDEN_KEY = re.compile(r"L\d+C\d+_(IsHere|StartTime|StayTime)|L\d+_GiftStartUseTime|posid\d+|"
                        r"catIsCollectTag\d+")


def fail(message):
    print(f"kill check: {message}", file=sys.stderr)
    sys.exit(1)


def from_journal(record):
    if record.get("deleted"):
        return None
    if record["type"] == "data":
        return ("data", record["hex"])
    return (record["type"], record["value"])


def from_sqlite(row):
    kind, value = row["type"], row["value"]
    if kind == "bool":
        return ("bool", value != 0)
    return (kind, value)


def from_game(entry):
    return ("data", entry["hex"]) if entry["type"] == "data" else (entry["type"], entry["value"])


def prepared_writes(script):
    """The changes the script's `set` and `delete` lines make, as the journal records them."""
    writes = set()
    for line in open(script).read().splitlines():
        words = line.split(" ", 3)
        if words[0] == "delete" and len(words) == 2:
            writes.add((words[1], None))
        elif words[0] == "set" and len(words) == 4:
            key, kind, text = words[1:]
            if kind == "bool":
                value = text == "true"
            elif kind == "int":
                value = int(text)
            else:
                value = text.lower() if kind == "data" else text
            writes.add((key, (kind, value)))
    return writes


def check_garden_writes(journal_lines, prepared):
    """Fails at a garden key written alone, outside the passes and the preparation."""
    for number, line in enumerate(journal_lines, 1):
        record = json.loads(line)
        if record["at"] != "pending" or record.get("together"):
            continue
        key = record["key"]
        if GARDEN_KEY.fullmatch(key) and (key, from_journal(record)) not in prepared:
            fail(f"journal line {number}: {key} was written alone, not with the rest of a pass")


def is_pass(records):
    return any(GARDEN_KEY.fullmatch(record["key"]) for record in records)


def read_with_sqlite(data_dir):
    with tempfile.TemporaryDirectory() as copy_dir:
        for name in ("settings.db", "settings.db-wal"):
            if os.path.exists(os.path.join(data_dir, name)):
                shutil.copy(os.path.join(data_dir, name), copy_dir)
        copy = os.path.join(copy_dir, "settings.db")
        if not os.path.exists(copy):
            return {}

        def sqlite(sql, *options):
            done = subprocess.run(["sqlite3", *options, copy, sql], capture_output=True, text=True)
            if done.returncode != 0:
                fail(f"sqlite3 could not read the file: {done.stderr.strip()}")
            return done.stdout.strip()

        verdict = sqlite("PRAGMA integrity_check")
        if verdict != "ok":
            fail(f"integrity_check says: {verdict}")
        # A kill before the first write can leave a file without the table yet.
        if not sqlite("SELECT name FROM sqlite_master WHERE name = 'settings'"):
            return {}
        rows = sqlite("SELECT key, type, CASE type WHEN 'data' THEN lower(hex(value)) "
                      "ELSE value END AS value FROM settings", "-json")
        return {row["key"]: from_sqlite(row) for row in json.loads(rows or "[]")}


def apply(state, records):
    changed = dict(state)
    for record in records:
        changed[record["key"]] = from_journal(record)
    return changed


def without_deleted(state):
    return {k: v for k, v in state.items() if v is not None}


def expected_state(baseline, journal_lines):
    """The settings every acknowledged write leads to, and the changes of the interrupted write
    (none when no write was interrupted)."""
    state = dict(baseline)
    pending = []
    for number, line in enumerate(journal_lines, 1):
        try:
            record = json.loads(line)
        except json.JSONDecodeError:
            fail(f"journal line {number} is not JSON: {line!r}")
        if record["at"] == "pending":
            if pending and not (pending[-1].get("together") and record.get("together")):
                fail(f"journal line {number}: a write began before the last one returned")
            pending.append(record)
        elif not pending:
            fail(f"journal line {number}: an outcome without a write")
        else:
            if record["at"] == "done":
                state = apply(state, pending)
            pending = []
    return without_deleted(state), pending


def differences(expected, found):
    lines = []
    for key in sorted(set(expected) | set(found)):
        if expected.get(key) != found.get(key):
            lines.append(f"  {key}: expected {expected.get(key)}, found {found.get(key)}")
    return "\n".join(lines)


def main():
    arguments = sys.argv[1:]
    prepared = None
    if arguments[:1] == ["--prepared"]:
        prepared = prepared_writes(arguments[1])
        arguments = arguments[2:]
    data_dir, journal, baseline_file = arguments[:3]
    game_settings = arguments[3] if len(arguments) > 3 else None

    aside = [name for name in os.listdir(data_dir) if name.startswith("settings.db.corrupt-")]
    if aside:
        fail(f"the game moved a broken settings file aside: {aside}")

    baseline = {}
    if os.path.exists(baseline_file):
        baseline = {k: tuple(v) for k, v in json.load(open(baseline_file)).items()}
    lines = open(journal).read().splitlines() if os.path.exists(journal) else []
    expected, pending = expected_state(baseline, lines)
    if prepared is not None:
        check_garden_writes(lines, prepared)

    if game_settings:
        found = {k: from_game(v) for k, v in json.load(open(game_settings)).items()}
    else:
        found = read_with_sqlite(data_dir)

    outcome = "settled"
    if pending:
        landed = without_deleted(apply(expected, pending))
        if found == expected:
            outcome = "lost" if landed != expected else "settled"
        elif found == landed:
            outcome = "landed"
        else:
            keys = ", ".join(record["key"] for record in pending)
            fail("saved progress differs from every acknowledged write (interrupted: "
                 f"{keys}):\n{differences(expected, found)}")
    elif found != expected:
        fail(f"saved progress differs from the acknowledged writes:\n"
             f"{differences(expected, found)}")

    json.dump(found, open(baseline_file, "w"))
    open(journal, "w").close()
    print(outcome + (" pass" if pending and is_pass(pending) else ""))


if __name__ == "__main__":
    main()
