"""What the checks of the sources share: each finds, in a source folder, the lines of what
breaks its rule, and proves itself first on a small tree of its own, so that a check that names
nothing cannot pass for a clean tree.

A check's script calls main() with a function from a folder to its findings ("file:line: what").
"""

import sys
import tempfile
from pathlib import Path


def self_test(check, files, expected, passed):
    """0 when check, run on a tree of these files ({path: text}), finds exactly what is
    expected, in any order; 1, with both lists, when it does not."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        found = check(root)
    if sorted(found) != sorted(expected):
        print("the check named:\n  " + "\n  ".join(found))
        print("where it should have named:\n  " + "\n  ".join(expected))
        return 1
    print(f"self-test: {passed}")
    return 0


def main(check, test_itself, clean, why=""):
    """The command line of a check: SOURCE_DIR prints each finding (followed by why) and fails
    when there is one, or says clean; --self-test runs test_itself()."""
    argv = sys.argv
    if len(argv) == 2 and argv[1] == "--self-test":
        return test_itself()
    if len(argv) != 2:
        print(f"usage: {Path(argv[0]).name} SOURCE_DIR | --self-test")
        return 2
    found = check(Path(argv[1]).resolve())
    for line in found:
        print(line + why)
    if found:
        return 1
    print(clean)
    return 0
