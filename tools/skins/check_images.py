#!/usr/bin/python3
"""Checks the pictures that make_skins.py wrote: every BMP is read back,
every GIF is decoded to its last pixel, every JPEG has its markers walked.
With --preview DIR it also writes PNG copies and a contact sheet there.

    /usr/bin/python3 tools/skins/check_images.py [--data DATA_DIR] [--preview DIR]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import imgformats as F  # noqa: E402
import make_skins  # noqa: E402


def load(path):
    ext = path.rsplit(".", 1)[1].lower()
    if ext == "bmp":
        return F.read_bmp(path)
    if ext == "gif":
        g = F.read_gif(path)
        rgb = bytearray()
        for i in g["indices"]:
            if i == g["transparent"]:
                rgb += b"\xC0\xC0\xC0"
            else:
                rgb += bytes(g["palette"][i])
        return g["width"], g["height"], bytes(rgb)
    if ext == "jpg":
        w, h = F.check_jpeg(path)
        return w, h, None
    raise ValueError(path)


def contact_sheet(images, path, width=720):
    pad = 6
    rows = []
    row, x, row_h = [], pad, 0
    for w, h, rgb in images:
        if x + w + pad > width and row:
            rows.append((row, row_h))
            row, x, row_h = [], pad, 0
        row.append((x, w, h, rgb))
        x += w + pad
        row_h = max(row_h, h)
    if row:
        rows.append((row, row_h))
    total_h = pad + sum(h + pad for _, h in rows)
    sheet = bytearray(b"\x50\x50\x58" * (width * total_h))
    y = pad
    for row, row_h in rows:
        for x, w, h, rgb in row:
            for yy in range(h):
                dst = ((y + yy) * width + x) * 3
                sheet[dst:dst + w * 3] = rgb[yy * w * 3:(yy + 1) * w * 3]
        y += row_h + pad
    F.write_png(path, width, total_h, sheet)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", default=os.path.normpath(os.path.join(here, "..", "..", "data")))
    ap.add_argument("--preview")
    args = ap.parse_args()
    bad = 0
    shown = []
    for name, (folder, _fn) in make_skins.PICTURES.items():
        path = os.path.join(args.data, folder, name)
        try:
            w, h, rgb = load(path)
        except (OSError, ValueError) as e:
            print("FAIL", e)
            bad += 1
            continue
        note = ""
        if name.endswith(".gif"):
            g = F.read_gif(path)
            note = "%d colours%s" % (len(set(g["indices"])),
                                     ", transparent %d" % g["transparent"]
                                     if g["transparent"] is not None else "")
        print("ok   %-20s %4d x %-4d %s" % (os.path.join(folder, name), w, h, note))
        if args.preview and rgb is not None:
            os.makedirs(args.preview, exist_ok=True)
            F.write_png(os.path.join(args.preview, name + ".png"), w, h, rgb)
            shown.append((name, w, h, rgb))
    if args.preview:
        small = [(w, h, rgb) for n, w, h, rgb in shown if n.startswith("pic")]
        contact_sheet(small, os.path.join(args.preview, "sheet_images.png"))
        rest = [(w, h, rgb) for n, w, h, rgb in shown if not n.startswith("pic") and w <= 720]
        contact_sheet(rest, os.path.join(args.preview, "sheet_skins.png"), 900)
    print("%d passed, %d failed" % (len(make_skins.PICTURES) - bad, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
