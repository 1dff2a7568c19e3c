#!/usr/bin/env python3
"""How far apart two pictures of the same size are: the mean difference of their pixels' channels
(0-255) and the share of pixels whose difference is above 32, as JSON. Also
{"left": [r, g, b]} at a point when asked for with --at X Y (of the first picture).

Usage: compare_pictures.py A.png B.png | compare_pictures.py A.png --at X Y
"""
import json
import sys

from PIL import Image, ImageChops


def main():
    first = Image.open(sys.argv[1]).convert("RGB")
    if sys.argv[2] == "--at":
        print(json.dumps({"at": list(first.getpixel((int(sys.argv[3]), int(sys.argv[4]))))}))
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
