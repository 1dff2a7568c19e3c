"""The game's one font, WenQuanYi Micro Hei (Debian's fonts-wqy-microhei), which covers the
Chinese and the Latin texts. The game opens the font file's first face, so the build makes sure
that the first face of the collection is the proportional Micro Hei and not its Mono sibling."""
import struct
from pathlib import Path

SOURCE = Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
TARGET = "fonts/HYE3GJM_0.TTF"
FAMILY = "WenQuanYi Micro Hei"


def face_offsets(data: bytes) -> list:
    """Offsets of the faces in a font file: several in a collection, one in a plain font."""
    if data[:4] == b"ttcf":
        count = struct.unpack(">I", data[8:12])[0]
        return list(struct.unpack(f">{count}I", data[12:12 + 4 * count]))
    return [0]


def family_names(data: bytes, offset: int) -> set:
    """The family names (name id 1, every language) of the face at offset, from its Windows
    Unicode records."""
    names = set()
    tables = struct.unpack(">H", data[offset + 4:offset + 6])[0]
    for i in range(tables):
        entry = offset + 12 + 16 * i
        tag, _checksum, start, _length = struct.unpack(">4sIII", data[entry:entry + 16])
        if tag != b"name":
            continue
        _format, count, strings = struct.unpack(">HHH", data[start:start + 6])
        for r in range(count):
            record = start + 6 + 12 * r
            platform, encoding, _lang, name_id, length, text = struct.unpack(
                ">HHHHHH", data[record:record + 12])
            if name_id == 1 and platform == 3 and encoding in (0, 1):
                begin = start + strings + text
                names.add(data[begin:begin + length].decode("utf-16-be"))
    return names


def copy_font(source: Path, target: Path) -> None:
    data = source.read_bytes()
    first = family_names(data, face_offsets(data)[0])
    if FAMILY not in first:
        raise RuntimeError(f"{source}: the first face is {sorted(first)}, not '{FAMILY}'")
    target.write_bytes(data)


def build(ctx) -> None:
    ctx.run(copy_font, SOURCE, ctx.path(TARGET))
