"""The game sees the machine only through the engine and platform: its code, the tests that
drive it and the test helpers built into them include no header of SDL, SQLite, pugixml,
rapidjson or any other library, and neither do the engine's and platform's headers that the game
reaches, directly or through other headers (the libraries stay in their sources and in headers
only the backends include). Each include that breaks the rule is named with its file and line.

Run with the source folder; with --self-test it checks itself on a small tree of its own.
"""

import re
import sys

import source_check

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

# (folder under the source root, quoted includes allowed, angled includes allowed besides the
# standard library's) for the game's code, its tests and their helpers, every file of them
CODE = (".h", ".cpp")
GAME_SIDE = [
    ("src/game", GAME_QUOTED, None),
    ("tests/game", TEST_QUOTED, TEST_ANGLED),
    ("tests/support", TEST_QUOTED, TEST_ANGLED),
]
# and for the headers below them, only those the game side reaches
REACHED = [("src/engine", ENGINE_QUOTED), ("src/platform", PLATFORM_QUOTED)]


def includes(path):
    """(line number, line, kind of quote, header) of each include in a file."""
    lines = path.read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines, start=1):
        match = INCLUDE.match(line)
        if match:
            yield number, line, *match.groups()


def offenders(root, path, quoted, angled):
    found = []
    for number, line, kind, header in includes(path):
        if kind == '"':
            allowed = bool(quoted.match(header))
        else:
            allowed = bool(STANDARD.match(header)) or bool(angled and angled.match(header))
        if not allowed:
            found.append(f"{path.relative_to(root)}:{number}: {line.strip()}")
    return found


def reached_headers(root, files):
    """The engine's and platform's headers that files include, directly or through others."""
    reached, pending = set(), list(files)
    while pending:
        for _, _, kind, header in includes(pending.pop()):
            target = root / "src" / header
            if kind == '"' and target.suffix == ".h" and target.is_file() and target not in reached:
                reached.add(target)
                pending.append(target)
    return reached


def offending_includes(root):
    """Lines 'file:line: #include ...' of every include outside what the game may see."""
    found, game_side = [], []
    for folder, quoted, angled in GAME_SIDE:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in CODE:
                game_side.append(path)
                found += offenders(root, path, quoted, angled)
    reached = reached_headers(root, game_side)
    for folder, quoted in REACHED:
        for path in sorted(p for p in reached if (root / folder) in p.parents):
            found += offenders(root, path, quoted, None)
    return sorted(found)


def self_test():
    files = {
        "src/game/home/Garden.cpp": '#include "game/home/Garden.h"\n'
        '#include "engine/scene/Node.h"\n'
        '#include "engine/render/Window.h"\n'
        '#include "platform/Store.h"\n'
        "#include <vector>\n"
        "#include <SDL2/SDL.h>\n",
        "src/game/home/Garden.h": '#pragma once\n#include "support/HeadlessEngine.h"\n',
        "src/game/book/Book.cpp": "  #  include <sqlite3.h>\n#include <pugixml.hpp>\n",
        "tests/game/home/GardenTest.cpp": '#include "support/HeadlessEngine.h"\n'
        "#include <gtest/gtest.h>\n#include <unistd.h>\n#include <sys/wait.h>\n"
        "#include <rapidjson/document.h>\n",
        "src/game/home/notes.txt": "#include <SDL.h>\n",
        "src/engine/render/Window.h": '#include "engine/base/Geometry.h"\n#include <SDL2/SDL.h>\n',
        "src/engine/render/Window.cpp": '#include "engine/render/SdlPlumbing.h"\n',
        "src/engine/render/SdlPlumbing.h": "#include <SDL.h>\n",
        "src/engine/scene/Node.h": '#include "engine/scene/NodeParts.h"\n',
        "src/engine/scene/NodeParts.h": "#include <pugixml.hpp>\n",
        "src/platform/Store.h": '#include "game/shell/TextTable.h"\n#include <sqlite3.h>\n',
        "src/platform/Store.cpp": "#include <sqlite3.h>\n",
        "tests/support/Pause.h": "#include <sanitizer/lsan_interface.h>\n#include <SDL_image.h>\n",
    }
    expected = [
        "src/game/book/Book.cpp:1: #  include <sqlite3.h>",
        "src/game/book/Book.cpp:2: #include <pugixml.hpp>",
        "src/game/home/Garden.cpp:6: #include <SDL2/SDL.h>",
        'src/game/home/Garden.h:2: #include "support/HeadlessEngine.h"',
        "src/engine/render/Window.h:2: #include <SDL2/SDL.h>",
        "src/engine/scene/NodeParts.h:1: #include <pugixml.hpp>",
        'src/platform/Store.h:1: #include "game/shell/TextTable.h"',
        "src/platform/Store.h:2: #include <sqlite3.h>",
        "tests/game/home/GardenTest.cpp:5: #include <rapidjson/document.h>",
        "tests/support/Pause.h:2: #include <SDL_image.h>",
    ]
    return source_check.self_test(offending_includes, files, expected,
                                  "every offending include named, and only those")


if __name__ == "__main__":
    sys.exit(source_check.main(
        offending_includes, self_test,
        "game includes: only the engine's, platform's, game's and the standard library's",
        ": the game includes only the engine's, platform's and its own headers"))
