"""The game sees the machine only through the engine and platform: its code, the tests that
drive it and the test helpers built into them include no header of SDL, SQLite, pugixml,
rapidjson or any other library, and neither do the engine's and platform's headers, which the
game includes (only their sources hold the libraries). Each include that breaks the rule is
named with its file and line.

Run with the source folder; with --self-test it checks itself on a small tree of its own.
"""

import re
import sys
import tempfile
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# The C++ standard library's headers have no extension and no folder.
STANDARD = re.compile(r"^[a-z_]+$")
GAME_QUOTED = re.compile(r"^(game|engine|platform)/")
ENGINE_QUOTED = re.compile(r"^engine/")
PLATFORM_QUOTED = re.compile(r"^(engine|platform)/")
# The tests also reach their own helpers, Google Test, the process calls they fork with and the
# sanitizers' interface.
TEST_QUOTED = re.compile(r"^(game|engine|platform|support)/")
TEST_ANGLED = re.compile(r"^(gtest/[a-z_-]+\.h|unistd\.h|sys/[a-z_]+\.h|sanitizer/[a-z_]+\.h)$")

# (folder under the source root, files scanned, quoted includes allowed, angled includes allowed
# besides the standard library's)
CODE = (".h", ".cpp")
SCANNED = [
    ("src/game", CODE, GAME_QUOTED, None),
    ("src/engine", (".h",), ENGINE_QUOTED, None),
    ("src/platform", (".h",), PLATFORM_QUOTED, None),
    ("tests/game", CODE, TEST_QUOTED, TEST_ANGLED),
    ("tests/support", CODE, TEST_QUOTED, TEST_ANGLED),
]


def offending_includes(root):
    """Lines 'file:line: #include ...' of every include outside what the game may see."""
    found = []
    for folder, suffixes, quoted, angled in SCANNED:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in suffixes:
                continue
            lines = path.read_text(encoding="utf-8").splitlines()
            for number, line in enumerate(lines, start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, header = match.groups()
                if kind == '"':
                    allowed = bool(quoted.match(header))
                else:
                    allowed = bool(STANDARD.match(header)) or bool(angled and angled.match(header))
                if not allowed:
                    where = path.relative_to(root)
                    found.append(f"{where}:{number}: {line.strip()}")
    return found


def self_test():
    files = {
        "src/game/home/Garden.cpp": '#include "game/home/Garden.h"\n'
        '#include "engine/scene/Node.h"\n'
        "#include <vector>\n"
        "#include <SDL2/SDL.h>\n",
        "src/game/home/Garden.h": '#pragma once\n#include "support/HeadlessEngine.h"\n',
        "src/game/book/Book.cpp": "  #  include <sqlite3.h>\n#include <pugixml.hpp>\n",
        "tests/game/home/GardenTest.cpp": '#include "support/HeadlessEngine.h"\n'
        "#include <gtest/gtest.h>\n#include <unistd.h>\n#include <sys/wait.h>\n"
        "#include <rapidjson/document.h>\n",
        "src/game/home/notes.txt": "#include <SDL.h>\n",
        "src/engine/render/Window.h": '#include "engine/base/Geometry.h"\n#include <SDL2/SDL.h>\n',
        "src/engine/render/Window.cpp": "#include <SDL.h>\n",
        "src/platform/Store.h": '#include "game/shell/TextTable.h"\n#include <sqlite3.h>\n',
        "src/platform/Store.cpp": "#include <sqlite3.h>\n",
        "tests/support/Pause.h": "#include <sanitizer/lsan_interface.h>\n#include <SDL_image.h>\n",
    }
    expected = [
        "src/game/book/Book.cpp:1: #  include <sqlite3.h>",
        "src/game/book/Book.cpp:2: #include <pugixml.hpp>",
        "src/game/home/Garden.cpp:4: #include <SDL2/SDL.h>",
        'src/game/home/Garden.h:2: #include "support/HeadlessEngine.h"',
        "src/engine/render/Window.h:2: #include <SDL2/SDL.h>",
        'src/platform/Store.h:1: #include "game/shell/TextTable.h"',
        "src/platform/Store.h:2: #include <sqlite3.h>",
        "tests/game/home/GardenTest.cpp:5: #include <rapidjson/document.h>",
        "tests/support/Pause.h:2: #include <SDL_image.h>",
    ]
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        found = offending_includes(root)
    if found != expected:
        print("the check named:\n  " + "\n  ".join(found))
        print("where it should have named:\n  " + "\n  ".join(expected))
        return 1
    print("self-test: every offending include named, and only those")
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print("usage: test_game_includes.py SOURCE_DIR | --self-test")
        return 2
    found = offending_includes(Path(argv[1]))
    for line in found:
        print(f"{line}: the game includes only the engine's, platform's and its own headers")
    if found:
        return 1
    print("game includes: only the engine's, platform's, game's and the standard library's")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
