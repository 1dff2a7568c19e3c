#!/usr/bin/env python3
"""How far apart two pictures of the same size are: the mean difference of their pixels' channels
(0-255) and the share of pixels whose difference is above 32, as JSON. With --at X Y, the colour
of the first picture there instead; with --span Y, where its row Y stops being the colour of its two
ends (the bars beside a frame, whatever their colour, each the same across).

Usage: compare_pictures.py A.png B.png | A.png --at X Y | A.png --span Y
"""
import json
import sys

from PIL import Image, ImageChops


def far_from(colour, bar):
    return max(abs(a - b) for a, b in zip(colour, bar)) > 8


def main():
    first = Image.open(sys.argv[1]).convert("RGB")
    if sys.argv[2] == "--at":
        print(json.dumps({"at": list(first.getpixel((int(sys.argv[3]), int(sys.argv[4]))))}))
        return
    if sys.argv[2] == "--span":
        y = int(sys.argv[3])
        left, right = first.getpixel((0, y)), first.getpixel((first.width - 1, y))
        shown = [x for x in range(first.width)
                 if far_from(first.getpixel((x, y)), left) and far_from(first.getpixel((x, y)), right)]
        print(json.dumps({"span": [shown[0], shown[-1] + 1] if shown else None, "width": first.width}))
        return
    second = Image.open(sys.argv[2]).convert("RGB")
    if first.size != second.size:
        print(json.dumps({"sizes": [first.size, second.size]}))
        return
    histogram = ImageChops.difference(first, second).convert("L").histogram()
    pixels = sum(histogram)
    mean = sum(value * count for value, count in enumerate(histogram)) / pixels
    far = sum(count for value, count in enumerate(histogram) if value > 32) / pixels
    print(json.dumps({"mean": round(mean, 3), "far": round(far, 5)}))


if __name__ == "__main__":
    main()
