"""Checks of what scripted play writes, for the end-to-end tests. Each command prints nothing and
exits 0 when the check holds, or says what is wrong and exits 1.

  checks.py png FILE W H              FILE is a PNG of W x H pixels
  checks.py dump FILE TYPE...         FILE has the dump's shape; the shown scene is of the first
                                      TYPE and holds a node of each further TYPE ("-TYPE": none)
  checks.py centre FILE TYPE          prints the world centre of the first node of TYPE
  checks.py pixel FILE X Y            prints the frame pixel of world point (X, Y) after a dump
  checks.py settings FILE KEY=TYPE:VALUE...   FILE has the settings' shape and holds these
  checks.py events FILE KIND:NAME=COUNT...    FILE has the events' shape; NAME counts analytics
                                      names, effect files or music files ("-" for any)
"""
import json
import struct
import sys


def fail(message):
    sys.exit("check failed: " + message)


def load(path):
    with open(path, encoding="utf-8") as f:
        try:
            return json.load(f)
        except ValueError as error:
            fail(f"{path} is not JSON: {error}")


def check_png(path, width, height):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail(f"{path} is not a PNG")
    size = struct.unpack(">II", head[16:24])
    if size != (int(width), int(height)):
        fail(f"{path} is {size[0]}x{size[1]}, not {width}x{height}")


NODE_KEYS = {"type": str, "tag": int, "name": str, "z": int, "visible": bool, "opacity": int,
             "rotation": (int, float), "color": list, "box": list, "children": list}


def check_node(node, where):
    for key, kind in NODE_KEYS.items():
        if not isinstance(node.get(key), kind):
            fail(f"{where}: {key} missing or of the wrong kind in {str(node)[:200]}")
    if len(node["color"]) != 3 or len(node["box"]) != 4:
        fail(f"{where}: color needs 3 numbers and box 4")
    if not 0 <= node["opacity"] <= 255:
        fail(f"{where}: opacity {node['opacity']}")
    for key in ("picture", "text"):
        if key in node and not isinstance(node[key], str):
            fail(f"{where}: {key} must be a string")
    for i, child in enumerate(node["children"]):
        check_node(child, f"{where}/{child.get('type', '?')}[{i}]")


def walk(node):
    yield node
    for child in node["children"]:
        yield from walk(child)


def check_dump_shape(dump):
    frame, visible = dump.get("frame"), dump.get("visible")
    if not isinstance(frame, dict) or set(frame) != {"w", "h"}:
        fail("frame must be {w, h}")
    if not isinstance(visible, dict) or set(visible) != {"x", "y", "w", "h"}:
        fail("visible must be {x, y, w, h}")
    if not isinstance(dump.get("contentScale"), (int, float)):
        fail("contentScale missing")
    scenes = dump.get("scenes")
    if not isinstance(scenes, list) or not scenes:
        fail("scenes must be a list with the stack")
    for i, scene in enumerate(scenes):
        check_node(scene, f"scenes[{i}]")


def check_dump(path, scene_type, *wanted):
    dump = load(path)
    check_dump_shape(dump)
    shown = dump["scenes"][-1]
    if shown["type"] != scene_type:
        fail(f"the shown scene is {shown['type']}, not {scene_type}")
    types = [node["type"] for node in walk(shown)]
    for want in wanted:
        if want.startswith("-"):
            if want[1:] in types:
                fail(f"{path}: a {want[1:]} is still there")
        elif want not in types:
            fail(f"{path}: no {want} in the shown scene")


def find(dump, node_type):
    for node in walk(dump["scenes"][-1]):
        if node["type"] == node_type:
            return node
    fail(f"no {node_type} in the shown scene")


def centre(path, node_type):
    x, y, w, h = find(load(path), node_type)["box"]
    print(f"{x + w / 2:.2f} {y + h / 2:.2f}")


def frame_pixel(dump, x, y):
    """Where world point (x, y) lands in the dump's frame, in pixels from its top-left."""
    frame, visible = dump["frame"], dump["visible"]
    scale = frame["w"] / visible["w"]
    return (x - visible["x"]) * scale, frame["h"] - (y - visible["y"]) * scale


def pixel(path, x, y):
    px, py = frame_pixel(load(path), float(x), float(y))
    print(f"{round(px)} {round(py)}")


def check_settings(path, *wanted):
    settings = load(path)
    if not isinstance(settings, dict):
        fail("settings must be an object")
    for key, entry in settings.items():
        kind = entry.get("type")
        if kind in ("bool", "int", "string"):
            expected = {"bool": bool, "int": int, "string": str}[kind]
            if set(entry) != {"type", "value"} or not isinstance(entry["value"], expected):
                fail(f"{key}: {entry}")
        elif kind == "data":
            if not isinstance(entry.get("hex"), str) or set(entry) - {"type", "hex", "int32"}:
                fail(f"{key}: {entry}")
            if ("int32" in entry) != (len(entry["hex"]) == 8):
                fail(f"{key}: a 4-byte value, and only that, gives int32: {entry}")
        else:
            fail(f"{key}: unknown type {kind}")
    for want in wanted:
        key, typed = want.split("=", 1)
        kind, value = typed.split(":", 1)
        entry = settings.get(key)
        if entry is None or entry["type"] != kind:
            fail(f"{key} is {entry}, not a {kind}")
        shown = entry.get("value", entry.get("hex"))
        if str(shown).lower() != value.lower():
            fail(f"{key} is {shown}, not {value}")


EVENT_KEYS = {"analytics": {"kind", "name", "attrs"}, "effect": {"kind", "file"},
              "share": {"kind"}}


def check_events(path, *wanted):
    events = load(path)
    if not isinstance(events, list):
        fail("events must be an array")
    for event in events:
        kind = event.get("kind")
        if kind == "music":
            keys = {"kind", "action", "file", "loop"} if event.get("action") == "play" else \
                {"kind", "action"}
        elif kind in EVENT_KEYS:
            keys = EVENT_KEYS[kind]
        else:
            fail(f"unknown event {event}")
        if set(event) != keys:
            fail(f"event of the wrong shape: {event}")
    for want in wanted:
        what, count = want.rsplit("=", 1)
        kind, name = what.split(":", 1) if ":" in what else (what, "-")
        seen = [e for e in events if e["kind"] == kind and
                (name == "-" or name in (e.get("name"), e.get("file")))]
        if len(seen) != int(count):
            fail(f"{len(seen)} events {what}, not {count}")


COMMANDS = {"png": check_png, "dump": check_dump, "centre": centre, "pixel": pixel,
            "settings": check_settings, "events": check_events}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    COMMANDS[sys.argv[1]](*sys.argv[2:])
