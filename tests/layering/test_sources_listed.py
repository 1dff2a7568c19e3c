"""Every C++ source of the tree is built: each .cpp under src/, tests/, bench/ and fuzz/ is named
in the CMakeLists.txt of its folder or of a folder above it, since the build lists its sources
rather than searching for them. Each one that no list names is given.

Run with the source folder; with --self-test it checks itself on a small tree of its own.
"""

import re
import subprocess
import sys

import source_check

FOLDERS = ("src", "tests", "bench", "fuzz")
LISTED = re.compile(r"[\w./${}-]+\.cpp")


def sources(root):
    """The .cpp files of the tree, as paths relative to it: git's when it is a checkout."""
    try:
        tracked = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard",
                                  "--", *FOLDERS], cwd=root, capture_output=True, text=True,
                                 check=True).stdout.split()
        return sorted(p for p in tracked if p.endswith(".cpp") and (root / p).is_file())
    except (OSError, subprocess.CalledProcessError):
        return sorted(p.relative_to(root).as_posix() for folder in FOLDERS
                      for p in (root / folder).rglob("*.cpp"))


def listed_names(root):
    """(folder a .cpp path is named from, relative to the root, and the path) pairs: the folder of
    its CMakeLists.txt, or the root for a path from ${PROJECT_SOURCE_DIR}."""
    names = []
    for lists in sorted(root.rglob("CMakeLists.txt")):
        folder = lists.parent.relative_to(root).as_posix()
        for name in LISTED.findall(lists.read_text(encoding="utf-8")):
            if name.startswith("${PROJECT_SOURCE_DIR}/"):
                names.append(("", name.split("/", 1)[1]))
            else:
                names.append(("" if folder == "." else folder, name))
    return names


def unlisted(root):
    names = listed_names(root)

    # A name counts for the files below its folder that end with it: the lists of the top folder
    # name the twins of the layers below.
    def named(path):
        for folder, name in names:
            if folder and not path.startswith(folder + "/"):
                continue
            inside = path[len(folder) + 1:] if folder else path
            if inside == name or inside.endswith("/" + name):
                return True
        return False

    return [path for path in sources(root) if not named(path)]


def self_test():
    files = {
        "CMakeLists.txt": "set(twins render/desktop/Copier.cpp)\n",
        "src/web/CMakeLists.txt": "add_executable(bare ${PROJECT_SOURCE_DIR}/bench/bare.cpp)\n",
        "src/engine/CMakeLists.txt": "add_library(pl_engine\n  base/Log.cpp\n  ${twins})\n",
        "src/engine/base/Log.cpp": "",
        "src/engine/base/Forgotten.cpp": "",
        "src/engine/render/desktop/Copier.cpp": "",
        "src/engine/render/browser/Copier.cpp": "",
        "src/game/Log.cpp": "",
        "tests/CMakeLists.txt": "pl_tests(game_tests SOURCES\n  game/home/GardenTest.cpp)\n",
        "tests/game/home/GardenTest.cpp": "",
        "tests/game/home/NewTest.cpp": "",
        "bench/bare.cpp": "",
        "bench/notes.txt": "Forgotten.cpp\n",
    }
    expected = ["src/engine/base/Forgotten.cpp", "src/engine/render/browser/Copier.cpp",
                "src/game/Log.cpp", "tests/game/home/NewTest.cpp"]
    return source_check.self_test(unlisted, files, expected,
                                  "every source that no list names is named, and only those")


if __name__ == "__main__":
    sys.exit(source_check.main(
        unlisted, self_test, "sources: every .cpp is listed in a CMakeLists.txt",
        ": no CMakeLists.txt lists it, so it is not built"))
