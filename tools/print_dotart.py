#!/usr/bin/env python3
"""Prints the dot art of data/screen side by side in the terminal, to look at it while editing.

    tools/print_dotart.py                      every preview, the logo's number and the win picture
    tools/print_dotart.py data/screen/previews/04.json [more files...]
    tools/print_dotart.py --fill               the logo's fill order as the fill reaches each quarter
"""
import json
import os
import sys

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "screen")
PER_LINE = 8


def show(pictures, captions):
    for start in range(0, len(pictures), PER_LINE):
        chunk = pictures[start:start + PER_LINE]
        names = captions[start:start + PER_LINE]
        print("  ".join(" " + name.ljust(11) for name in names))
        for row in range(max(len(p) for p in chunk)):
            print("  ".join("|" + (p[row] if row < len(p) else "").replace(".", " ").replace("#", "o").ljust(10)
                            + "|" for p in chunk))
        print()


def show_file(path):
    with open(path) as fh:
        doc = json.load(fh)
    if "frames" in doc:
        print("%s  game %s  %s  %d frame(s), %s s each"
              % (os.path.basename(path), doc.get("game"), doc.get("title"), len(doc["frames"]), doc.get("frameTime")))
        show(doc["frames"], ["#%d" % (i + 1) for i in range(len(doc["frames"]))])
    elif "number" in doc:
        print("%s  number" % os.path.basename(path))
        show([doc["number"]], ["number"])
    elif "rows" in doc:
        print("%s  rows" % os.path.basename(path))
        show([doc["rows"]], ["win"])


def show_fill():
    with open(os.path.join(DATA, "logo.json")) as fh:
        order = json.load(fh)["fillOrder"]
    pictures, captions = [], []
    for count in (10, 25, 50, 100, 150, 190, 200):
        lit = {tuple(cell) for cell in order[:count]}
        pictures.append(["".join("#" if (x, y) in lit else "." for x in range(10)) for y in range(19, -1, -1)])
        captions.append("%d dots" % count)
    show(pictures, captions)


def main(args):
    if args == ["--fill"]:
        show_fill()
        return
    paths = args or ([os.path.join(DATA, "previews", name)
                      for name in sorted(os.listdir(os.path.join(DATA, "previews")))]
                     + [os.path.join(DATA, "logo.json"), os.path.join(DATA, "win.json")])
    for path in paths:
        if os.path.exists(path):
            show_file(path)


if __name__ == "__main__":
    main(sys.argv[1:])
