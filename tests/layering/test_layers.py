"""Each part of src/ includes only what it stands on, so that every arrow between the parts points
down. Three rules, each include that breaks one named with its file and line:

- the layers: engine, then platform, then game, then host, with the desktop and the browser's
  web beside each other on top;
- the engine's floors, lowest first: base, render, resource, scene, input, nodes, time. The
  director and the node are the engine's hub: the director owns the timers, actions, touches and
  caches it hands out, and a node reaches its timers and actions through it, so their sources
  (never their headers) may include any floor;
- the twins: what only the desktop builds (src/desktop/ and every desktop/ folder) and what only
  the browser builds (src/web/ and every browser/ folder) never include each other, and what
  both build includes neither.

Run with the source folder; with --self-test it checks itself on a small tree of its own.
"""

import re
import sys

import source_check

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CODE = (".h", ".cpp")

# Each layer and the layers below it that it may include.
LAYERS = {
    "engine": (),
    "platform": ("engine",),
    "game": ("platform", "engine"),
    "host": ("game", "platform", "engine"),
    "desktop": ("host", "game", "platform", "engine"),
    "web": ("host", "game", "platform", "engine"),
}
ENGINE_FLOORS = ("base", "render", "resource", "scene", "input", "nodes", "time")
ENGINE_HUB = ("engine/scene/Director.cpp", "engine/scene/Node.cpp")
# The two sides of the twins: the layer that only that side builds, and the folder name its
# backends sit in inside the other layers.
SIDES = {"desktop": ("desktop", "desktop"), "browser": ("web", "browser")}


def includes(path):
    """(line number, line, header) of each quoted include in a file."""
    lines = path.read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines, start=1):
        match = INCLUDE.match(line)
        if match:
            yield number, line, match.group(1)


def side_of(name):
    """The side that alone builds the file or header at name ("layer/..."), or None for both."""
    parts = name.split("/")
    for side, (layer, folder) in SIDES.items():
        if parts[0] == layer or folder in parts[1:-1]:
            return side
    return None


def layer_breach(name, header):
    layer, target = name.split("/")[0], header.split("/")[0]
    if target not in LAYERS or target == layer or target in LAYERS[layer]:
        return None
    below = ", ".join(LAYERS[layer]) or "nothing"
    return f"{layer} stands on {below}, not on {target}"


def floor_breach(name, header):
    parts, target = name.split("/"), header.split("/")
    if parts[0] != "engine" or target[0] != "engine" or name in ENGINE_HUB:
        return None
    for folder in (parts[1], target[1]):
        if folder not in ENGINE_FLOORS:
            return f"the engine's {folder} is none of its floors ({', '.join(ENGINE_FLOORS)})"
    floor, reached = ENGINE_FLOORS.index(parts[1]), ENGINE_FLOORS.index(target[1])
    if reached <= floor:
        return None
    return f"the engine's {parts[1]} stands below {target[1]}"


def twin_breach(name, header):
    side, reached = side_of(name), side_of(header)
    if reached is None or reached == side:
        return None
    if side is None:
        return f"what both sides build includes the {reached}'s own"
    return f"the {side}'s side includes the {reached}'s"


RULES = (layer_breach, floor_breach, twin_breach)


def breaches(root):
    """Lines 'file:line: #include ...: reason' of every include that points the wrong way."""
    source = root / "src"
    found = []
    for path in sorted(source.rglob("*")):
        if path.suffix not in CODE or path.relative_to(source).parts[0] not in LAYERS:
            continue
        name = path.relative_to(source).as_posix()
        for number, line, header in includes(path):
            for rule in RULES:
                reason = rule(name, header)
                if reason:
                    found.append(f"src/{name}:{number}: {line.strip()}: {reason}")
    return found


def self_test():
    files = {
        # the layers
        "src/engine/base/Log.cpp": '#include "engine/base/Log.h"\n#include "platform/Services.h"\n',
        "src/platform/Sound.cpp": '#include "engine/base/Log.h"\n#include "game/shell/Keys.h"\n',
        "src/game/home/Garden.cpp": '#include "platform/Sound.h"\n#include "host/HostApp.h"\n',
        "src/host/HostApp.cpp": '#include "game/app/App.h"\n#include "desktop/Paths.h"\n',
        "src/desktop/DesktopApp.cpp": '#include "host/HostApp.h"\n#include "web/WebApp.h"\n',
        "src/web/WebApp.cpp": '#include "host/HostApp.h"\n#include "desktop/DesktopApp.h"\n',
        # the engine's floors, each reaching the floor above it, and the hub reaching them all
        "src/engine/base/Geometry.h": '#include "engine/render/Image.h"\n',
        "src/engine/render/Image.cpp": '#include "engine/base/Log.h"\n'
        '#include "engine/resource/FileUtils.h"\n',
        "src/engine/resource/FileUtils.cpp": '#include "engine/render/Image.h"\n'
        '#include "engine/scene/Node.h"\n',
        "src/engine/scene/Scene.cpp": '#include "engine/input/Touch.h"\n',
        "src/engine/scene/Director.h": '#include "engine/time/Scheduler.h"\n',
        "src/engine/scene/Director.cpp": '#include "engine/time/Scheduler.h"\n'
        '#include "engine/nodes/MenuItem.h"\n',
        "src/engine/input/TouchDispatcher.cpp": '#include "engine/scene/Node.h"\n'
        '#include "engine/nodes/Menu.h"\n',
        "src/engine/nodes/Sprite.cpp": '#include "engine/input/Touch.h"\n'
        '#include "engine/time/Animate.h"\n',
        "src/engine/time/Animate.cpp": '#include "engine/nodes/Sprite.h"\n',
        "src/engine/sound/Mixer.cpp": '#include "engine/base/Log.h"\n',
        # the twins
        "src/engine/render/desktop/Copier.cpp": '#include "engine/render/Copier.h"\n'
        '#include "engine/render/browser/Canvas.h"\n',
        "src/platform/browser/Share.cpp": '#include "platform/desktop/Share.h"\n'
        '#include "platform/browser/Share.h"\n',
        "src/platform/Services.cpp": '#include "platform/desktop/Share.h"\n',
        "src/desktop/main.cpp": '#include "platform/desktop/Share.h"\n'
        '#include "platform/browser/Share.h"\n',
        "src/web/main.cpp": '#include "platform/browser/Share.h"\n',
        "src/host/notes.txt": '#include "desktop/DesktopApp.h"\n',
    }
    expected = [
        'src/engine/base/Log.cpp:2: #include "platform/Services.h": '
        "engine stands on nothing, not on platform",
        'src/platform/Sound.cpp:2: #include "game/shell/Keys.h": '
        "platform stands on engine, not on game",
        'src/game/home/Garden.cpp:2: #include "host/HostApp.h": '
        "game stands on platform, engine, not on host",
        'src/host/HostApp.cpp:2: #include "desktop/Paths.h": '
        "host stands on game, platform, engine, not on desktop",
        'src/host/HostApp.cpp:2: #include "desktop/Paths.h": '
        "what both sides build includes the desktop's own",
        'src/desktop/DesktopApp.cpp:2: #include "web/WebApp.h": '
        "desktop stands on host, game, platform, engine, not on web",
        'src/desktop/DesktopApp.cpp:2: #include "web/WebApp.h": '
        "the desktop's side includes the browser's",
        'src/web/WebApp.cpp:2: #include "desktop/DesktopApp.h": '
        "web stands on host, game, platform, engine, not on desktop",
        'src/web/WebApp.cpp:2: #include "desktop/DesktopApp.h": '
        "the browser's side includes the desktop's",
        'src/engine/base/Geometry.h:1: #include "engine/render/Image.h": '
        "the engine's base stands below render",
        'src/engine/render/Image.cpp:2: #include "engine/resource/FileUtils.h": '
        "the engine's render stands below resource",
        'src/engine/resource/FileUtils.cpp:2: #include "engine/scene/Node.h": '
        "the engine's resource stands below scene",
        'src/engine/scene/Scene.cpp:1: #include "engine/input/Touch.h": '
        "the engine's scene stands below input",
        'src/engine/scene/Director.h:1: #include "engine/time/Scheduler.h": '
        "the engine's scene stands below time",
        'src/engine/input/TouchDispatcher.cpp:2: #include "engine/nodes/Menu.h": '
        "the engine's input stands below nodes",
        'src/engine/nodes/Sprite.cpp:2: #include "engine/time/Animate.h": '
        "the engine's nodes stands below time",
        'src/engine/sound/Mixer.cpp:1: #include "engine/base/Log.h": '
        "the engine's sound is none of its floors (base, render, resource, scene, input, nodes, "
        "time)",
        'src/engine/render/desktop/Copier.cpp:2: #include "engine/render/browser/Canvas.h": '
        "the desktop's side includes the browser's",
        'src/platform/browser/Share.cpp:1: #include "platform/desktop/Share.h": '
        "the browser's side includes the desktop's",
        'src/platform/Services.cpp:1: #include "platform/desktop/Share.h": '
        "what both sides build includes the desktop's own",
        'src/desktop/main.cpp:2: #include "platform/browser/Share.h": '
        "the desktop's side includes the browser's",
    ]
    return source_check.self_test(breaches, files, expected,
                                  "a breach named on every layer, floor and twin, and nothing else")


if __name__ == "__main__":
    sys.exit(source_check.main(
        breaches, self_test,
        "layers: every include points down a layer, a floor of the engine, or within a twin"))
