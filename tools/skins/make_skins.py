#!/usr/bin/python3
"""Draws the window pictures (data/skins), the recipe pictures (data/images)
and the help page picture (data/html).  Deterministic: the same files come
out on every run.

    /usr/bin/python3 tools/skins/make_skins.py [--out DATA_DIR] [--only NAME...]
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import imgformats as F  # noqa: E402
from paint import (Box, Canvas, Circle, Ellipse, Noise, Polygon, Ring, Shape,  # noqa: E402
                   Stroke, Text, arc, bezier, centred_text, clamp, hexc,
                   linear, mix, radial, ramp, scale, smoothstep, sphere)

FACE = (239, 239, 239)      # window face colour of the desktop theme
KEY = (255, 0, 255)         # colour key of pictures with a transparent part
WHITE = (255, 255, 255)

PICTURES = {}


def picture(name, folder="skins"):
    def register(fn):
        PICTURES[name] = (folder, fn)
        return fn
    return register


# ---------------------------------------------------------------- helpers


def keyed(c, bg=KEY, threshold=0.5):
    """Pixels never painted (mask below threshold) take the key colour."""
    for i, m in enumerate(c.mask):
        if m < threshold:
            c.px[3 * i:3 * i + 3] = list(bg)
    return c


def frames(ws, h, count, draw, bg=FACE):
    """Strip of frames side by side; draw(canvas, index) paints one frame."""
    strip = Canvas(ws * count, h, bg)
    for i in range(count):
        c = Canvas(ws, h, bg)
        draw(c, i)
        strip.blit(c, i * ws, 0)
    return strip


def keyed_frames(ws, h, count, draw, matte=FACE):
    strip = Canvas(ws * count, h, KEY)
    for i in range(count):
        c = Canvas(ws, h, matte)
        c.track_mask()
        draw(c, i)
        keyed(c)
        strip.blit(c, i * ws, 0)
    return strip


def grain(noise, x, y, amount, px=None, py=None, sx=1.0, sy=1.0):
    return (noise.fbm(x / sx, y / sy, 3, px, py) - 0.5) * amount


def add(c, d):
    return (c[0] + d, c[1] + d, c[2] + d)


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Polygon(pts)


def rotated(points, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca)
            for x, y in points]


def rbox(cx, cy, w, h, deg):
    """Rotated rectangle as a polygon."""
    pts = [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2),
           (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]
    return Polygon(rotated(pts, cx, cy, deg))


def wood_paint(seed, light, dark, ox=0.0):
    n = Noise(seed)

    def paint(x, y):
        xx = x + ox
        g = n.fbm(xx / 160.0, y / 14.0, 3)
        streak = n.fbm(xx / 55.0, y / 1.6, 2)
        rings = 0.5 + 0.5 * math.sin(y * 0.55 + g * 16.0 + xx * 0.004)
        v = 0.45 * rings ** 2 + 0.4 * streak + 0.15 * g
        return mix(light, dark, clamp(v))
    return paint


def steam(c, x, y0, y1, amp, phase, hw=3.0, colour=(255, 255, 255), opacity=0.55):
    pts = []
    steps = 24
    for i in range(steps + 1):
        t = i / steps
        yy = y0 + (y1 - y0) * t
        pts.append((x + amp * math.sin(t * 2.6 * math.pi + phase) * (0.4 + 0.6 * t), yy))
    # Fade upwards: draw the plume in pieces of decreasing opacity.
    for k in range(0, steps, 3):
        part = pts[k:k + 4]
        fade = 1.0 - k / steps
        c.shape(Stroke(part, hw * (0.7 + 0.5 * fade)), colour, opacity * fade, feather=2.2)


def plate(c, cx, cy, rx, ry, rim=(246, 246, 242), well=(233, 233, 228), shadow=True):
    if shadow:
        c.shadow(Ellipse(cx, cy, rx, ry), 2, 5, 9, 0.33)
    c.shape(Ellipse(cx, cy, rx, ry), linear(cx, cy - ry, cx, cy + ry, [(0, WHITE), (1, rim)]))
    c.shape(Ellipse(cx, cy + ry * 0.04, rx * 0.72, ry * 0.7),
            linear(cx, cy - ry * 0.7, cx, cy + ry * 0.7, [(0, mix(well, (200, 200, 195), 0.35)), (1, well)]))
    c.shape(Ring(Ellipse(cx, cy, rx - 1.2, ry - 1.2), 0.6), (255, 255, 255), 0.8)
    c.shape(Ring(Ellipse(cx, cy, rx, ry), 0.5), (170, 165, 155), 0.5)


def bowl(c, cx, cy, rx, depth, glaze, inner, content=None, content_level=0.18, band=None):
    """Bowl seen from above at an angle: rim ellipse at cy, body below it."""
    ry = rx * 0.34
    body = (Ellipse(cx, cy, rx, depth) & Box(cx - rx - 1, cy, cx + rx + 1, cy + depth + 1)) | Ellipse(cx, cy, rx, ry)
    c.shadow(Ellipse(cx, cy + depth * 0.85, rx * 0.8, ry * 0.6), 3, 4, 10, 0.4)
    c.shape(body, sphere(cx - rx * 0.1, cy, rx * 1.25, glaze, light=(-0.55, -0.3), shine=0.35, ambient=0.55))
    if band:
        c.shape(Ring(Ellipse(cx, cy + depth * 0.02, rx * 0.985, depth * 0.55), 2.0) &
                Box(cx - rx, cy + ry * 0.6, cx + rx, cy + depth), band, 0.9)
    c.shape(Ellipse(cx, cy, rx, ry), linear(cx, cy - ry, cx, cy + ry, [(0, scale(inner, 0.8)), (1, inner)]))
    if content is not None:
        c.shape(Ellipse(cx, cy + ry * content_level, rx * 0.9, ry * 0.8), content)
    c.shape(Ring(Ellipse(cx, cy, rx - 1.0, ry - 1.0), 1.0), mix(glaze, WHITE, 0.6), 0.85)


class ArcBand(Shape):
    """Band of half width hw around the front half of an ellipse (a cake layer)."""

    def __init__(self, cx, cy, rx, ry, hw):
        self.cx, self.cy, self.rx, self.ry, self.hw = cx, cy, rx, ry, hw
        self.bbox = (cx - rx, cy - hw, cx + rx, cy + ry + hw)

    def sdf(self, x, y):
        u = (x - self.cx) / self.rx
        if abs(u) > 1:
            return abs(x - self.cx) - self.rx
        s = math.sqrt(1 - u * u)
        # Vertical distance, scaled by the slope so edges stay even.
        slope = self.ry * abs(u) / (self.rx * max(s, 0.05))
        return (abs(y - (self.cy + self.ry * s)) - self.hw) / math.sqrt(1 + slope * slope)


def gingham(a, b, size=14):
    def paint(x, y):
        hx = (int(x // size) % 2)
        hy = (int(y // size) % 2)
        t = (hx + hy) * 0.5
        return mix(b, a, t)
    return paint


# ---------------------------------------------------------------- strips


def gradient_strip(w, h, stops, seed, texture=4.0, period=20):
    n = Noise(seed)
    c = Canvas(w, h)

    def paint(x, y):
        col = ramp(stops, y / h)
        d = (n.fbm(x / period, y / 6.0, 3, w // period) - 0.5) * texture
        return add(col, d)
    c.fill(paint)
    c.shape(Box(0, 0, w, 1), WHITE, 0.55)
    c.shape(Box(0, h - 1, w, h), (0, 0, 0), 0.12)
    return c


@picture("blin1.bmp")
def blin1():
    return gradient_strip(600, 32, [(0, hexc("FFF6E0")), (0.55, hexc("F8DDAA")),
                                    (1, hexc("E8B66A"))], 11)


@picture("blin2.bmp")
def blin2():
    return gradient_strip(600, 32, [(0, hexc("F4F8E8")), (0.55, hexc("DCE8BF")),
                                    (1, hexc("BCD296"))], 12)


@picture("Blin5.bmp")
def blin5():
    return gradient_strip(600, 32, [(0, hexc("FFF0E6")), (0.55, hexc("F6CDB6")),
                                    (1, hexc("E5A283"))], 15)


@picture("clovar1.bmp")
def clovar1():
    c = gradient_strip(320, 24, [(0, hexc("EEF7F6")), (0.6, hexc("C8E2DF")),
                                 (1, hexc("97C4BF"))], 16, texture=3.0)
    # A thin ornament line under the caption keeps the header from looking flat.
    c.shape(Box(0, 19, 320, 20), hexc("5E9C96"), 0.35)
    return c


@picture("makar.bmp")
def makar():
    c = gradient_strip(600, 32, [(0, hexc("FFFBE6")), (0.55, hexc("FBE7A6")),
                                 (1, hexc("EDC766"))], 17)
    # Scattered elbow macaroni, faint, repeating every 100 pixels.
    rnd = random.Random(5)
    for k in range(6):
        for base in range(0, 600, 100):
            x = base + 8 + k * 16 + rnd.uniform(-3, 3)
            y = 10 + (k % 2) * 11 + rnd.uniform(-2, 2)
            a0 = rnd.choice([0, 90, 180, 270])
            pts = arc(x, y, 5, 5, a0, a0 + 150)
            c.shape(Stroke(pts, 1.9), hexc("D9A441"), 0.35)
            c.shape(Stroke(pts, 0.7), hexc("FFF3C4"), 0.35)
    c.shape(Box(0, 0, 600, 1), WHITE, 0.5)
    return c


@picture("blin4.bmp")
def blin4():
    w, h = 40, 480
    n = Noise(14)
    c = Canvas(w, h)
    stops = [(0, hexc("F9DDAE")), (0.35, hexc("FFF3DA")), (1, hexc("E3AE63"))]

    def paint(x, y):
        d = (n.fbm(x / 6.0, y / 24.0, 3, None, h // 24) - 0.5) * 4
        return add(ramp(stops, x / w), d)
    c.fill(paint)
    c.shape(Box(0, 0, 1, h), WHITE, 0.5)
    c.shape(Box(w - 1, 0, w, h), (0, 0, 0), 0.15)
    return c


@picture("blin3.bmp")
def blin3():
    # Left panel of the additive page: the explanation text is drawn over it,
    # so it stays light; a pancake-freckle texture and a quiet border.
    w, h = 137, 420
    n = Noise(13)
    c = Canvas(w, h)

    def paint(x, y):
        base = ramp([(0, hexc("FFF8EC")), (1, hexc("F7E1C0"))], y / h)
        f = n.fbm(x / 9.0, y / 9.0, 3)
        spot = smoothstep(0.66, 0.8, f) * 18
        return add(base, -spot + (n.value(x / 2.0, y / 2.0) - 0.5) * 4)
    c.fill(paint)
    c.shape(Ring(Box(4, 4, w - 4, h - 4, 8), 0.7), hexc("C98B4A"), 0.55)
    # A small spoon and fork at the foot of the panel.
    cx = w / 2
    c.shape(Stroke([(cx - 14, h - 58), (cx - 14, h - 18)], 1.6), hexc("B9844A"), 0.6)
    c.shape(Ellipse(cx - 14, h - 64, 5, 8), hexc("B9844A"), 0.6)
    for dx in (-3, 0, 3):
        c.shape(Stroke([(cx + 14 + dx, h - 72), (cx + 14 + dx, h - 60)], 0.8), hexc("B9844A"), 0.6)
    c.shape(Stroke([(cx + 11, h - 60), (cx + 14, h - 55), (cx + 17, h - 60)], 0.9), hexc("B9844A"), 0.6)
    c.shape(Stroke([(cx + 14, h - 55), (cx + 14, h - 18)], 1.6), hexc("B9844A"), 0.6)
    return c


# ---------------------------------------------------------------- textures


def tile_texture(size, seed, paint_fn):
    c = Canvas(size, size)
    n = Noise(seed)
    c.fill(lambda x, y: paint_fn(n, x, y))
    return c


@picture("FON1.bmp")
def fon1():
    # Linen: horizontal and vertical threads, periodic over 256 pixels.
    def p(n, x, y):
        base = hexc("FBF5E6")
        h = (n.value(x / 64.0, y / 1.28, 4, 200) - 0.5) * 7
        v = (n.value(x / 1.28 + 300, y / 64.0, 200, 4) - 0.5) * 7
        blot = (n.fbm(x / 32.0, y / 32.0, 3, 8, 8) - 0.5) * 8
        return add(base, h + v + blot)
    return tile_texture(256, 21, p)


@picture("FON3.bmp")
def fon3():
    def p(n, x, y):
        base = hexc("F3F7EA")
        blot = (n.fbm(x / 32.0, y / 32.0, 4, 8, 8) - 0.5) * 10
        fleck = -smoothstep(0.82, 0.9, n.value(x / 1.6, y / 1.6, 160, 160)) * 10
        return (base[0] + blot + fleck, base[1] + blot * 0.8 + fleck, base[2] + blot * 1.2 + fleck)
    return tile_texture(256, 23, p)


@picture("fon2.bmp")
def fon2():
    # Parchment with fibres; the comment of a rating is written over it.
    def p(n, x, y):
        base = hexc("FDF2D6")
        cloud = (n.fbm(x / 64.0, y / 64.0, 4, 4, 4) - 0.5) * 16
        fibre = (n.value(x / 16.0, y / 1.6, 16, 160) - 0.5) * 6
        return (base[0] + cloud * 0.6 + fibre, base[1] + cloud * 0.8 + fibre, base[2] + cloud + fibre)
    return tile_texture(256, 22, p)


@picture("maso.bmp")
def maso():
    # Warm marble, like a pastry board; veins are periodic over the tile.
    def p(n, x, y):
        base = hexc("F7E9DF")
        turb = n.fbm(x / 32.0, y / 32.0, 5, 8, 8)
        v = abs(math.sin(2 * math.pi * (x / 256.0 + 2 * y / 256.0) + turb * 7.0))
        vein = (1 - smoothstep(0.0, 0.12, v)) * 28
        soft = (n.fbm(x / 64.0, y / 64.0, 3, 4, 4) - 0.5) * 10
        return (base[0] - vein * 0.6 + soft, base[1] - vein + soft, base[2] - vein * 0.9 + soft)
    return tile_texture(256, 24, p)


# ---------------------------------------------------------------- the board


@picture("dosk.bmp")
def dosk():
    w, h = 417, 209
    c = Canvas(w, h)
    planks = [(0, 53), (53, 104), (104, 157), (157, 209)]
    tones = [(hexc("D2A068"), hexc("94602F")), (hexc("C99559"), hexc("8A5627")),
             (hexc("D6A56D"), hexc("9A6534")), (hexc("CB975C"), hexc("8E5A2B"))]
    for i, (y0, y1) in enumerate(planks):
        light, dark = tones[i]
        c.shape(Box(0, y0, w, y1), wood_paint(31 + i, light, dark, ox=i * 700))
    # Knots.
    for kx, ky, kr in ((96, 30, 7), (318, 128, 9), (214, 182, 6)):
        for r in range(int(kr * 2.4), 0, -2):
            c.shape(Ring(Ellipse(kx, ky, r * 1.9, r * 0.8), 0.6), hexc("6E4220"), 0.18)
        c.shape(Ellipse(kx, ky, kr, kr * 0.55), radial(kx, ky, kr, [(0, hexc("4E2C12")), (1, hexc("8A5628"))], 0.55))
    # Seams between planks, with a lit edge under each.
    for y0, _ in planks[1:]:
        c.shape(Box(0, y0 - 1, w, y0 + 0.6), hexc("3E230E"), 0.85)
        c.shape(Box(0, y0 + 0.6, w, y0 + 1.6), hexc("F2C990"), 0.35)
    # Nails near the plank ends.
    for y0, y1 in planks:
        for x in (14, w - 14):
            cy = (y0 + y1) / 2
            c.shape(Circle(x, cy, 3.2), sphere(x, cy, 3.2, hexc("8C8C8C"), shine=0.8))
    # Vignette and a worn, lighter middle.
    c.apply(lambda x, y, col: scale(col, 1.0 - 0.28 * smoothstep(0.55, 1.05, math.hypot((x - w / 2) / (w / 2), (y - h / 2) / (h / 2)))))
    return c


# ---------------------------------------------------------------- splash and about


@picture("sp1.bmp")
def sp1():
    w, h = 200, 150
    c = Canvas(w, h, WHITE)
    c.shape(Ellipse(100, 118, 96, 26), radial(100, 118, 96, [(0, hexc("FFF1DC")), (1, WHITE)], 0.3))
    plate(c, 100, 112, 82, 22)
    bowl(c, 100, 84, 58, 40, hexc("C8553D"), hexc("F3E6D8"),
         content=radial(92, 86, 52, [(0, hexc("E8643C")), (0.7, hexc("C83E22")), (1, hexc("A2301B"))], 0.34),
         band=hexc("F6D7A8"))
    # Sour cream swirl and dill.
    c.shape(Ellipse(94, 87, 13, 4.5), hexc("FFF8EE"))
    c.shape(Stroke(arc(94, 87, 8, 2.6, 200, 470), 0.9), hexc("F1DCC4"))
    rnd = random.Random(3)
    for _ in range(14):
        x = rnd.uniform(60, 138)
        y = 84 + rnd.uniform(-8, 11) * (1 - abs(x - 100) / 60)
        a = rnd.uniform(0, 180)
        c.shape(Stroke([(x, y), (x + 3.5 * math.cos(math.radians(a)), y + 1.5 * math.sin(math.radians(a)))], 0.8),
                hexc("3D8B2F"))
    # Spoon resting on the plate.
    c.shape(Stroke([(150, 106), (186, 96)], 2.0), hexc("B9B9B9"))
    c.shape(Ellipse(146, 108, 9, 4.5), sphere(145, 107, 9, hexc("CFCFCF"), shine=0.7))
    # Steam.
    for i, x in enumerate((80, 100, 120)):
        steam(c, x, 72, 12, 6, i * 1.7, hw=3.2, colour=hexc("B8C6D4"), opacity=0.5)
    return c


@picture("sp_banner.bmp")
def sp_banner():
    # Banner at the top of the splash window (432 wide).
    w, h = 432, 64
    c = Canvas(w, h)
    c.fill(linear(0, 0, w, h, [(0, hexc("7A2E12")), (0.5, hexc("B5522A")), (1, hexc("E3913C"))]))
    n = Noise(41)
    c.apply(lambda x, y, col: add(col, (n.fbm(x / 30, y / 10, 3) - 0.5) * 14))
    title = centred_text("СНЕДАРЬ", w / 2, 14, 30, weight=0.11, spacing=1.8)
    c.shape(title.moved(2, 3), (40, 10, 0), 0.45, feather=4)
    c.shape(title, linear(0, 14, 0, 44, [(0, hexc("FFF7E0")), (1, hexc("F6C872"))]))
    for i, x in enumerate((40, 60, 372, 392)):
        steam(c, x, 56, 8, 5, i * 1.3, hw=2.4, colour=WHITE, opacity=0.3)
    c.shape(Box(0, h - 3, w, h), hexc("5E2208"), 0.8)
    return c


@picture("sp3.bmp")
def sp3():
    # Tall picture along the right edge of the about page: utensils on a rail.
    w, h = 150, 420
    c = Canvas(w, h)
    c.fill(linear(0, 0, 0, h, [(0, hexc("FFF6E6")), (0.65, hexc("F8E0BE")), (1, hexc("E9B985"))]))
    n = Noise(51)
    c.apply(lambda x, y, col: add(col, (n.fbm(x / 20, y / 20, 3) - 0.5) * 6))
    # Tiles behind.
    for y in range(0, 300, 30):
        c.shape(Box(0, y, w, y + 0.8), hexc("E8CFA8"), 0.6)
        for x in range((y // 30) % 2 * 15, w, 30):
            c.shape(Box(x, y, x + 0.8, y + 30), hexc("E8CFA8"), 0.6)
    # Rail.
    c.shadow(Box(6, 30, w - 6, 36, 3), 2, 4, 6, 0.3)
    c.shape(Box(6, 30, w - 6, 36, 3), linear(0, 30, 0, 36, [(0, hexc("E7E7E7")), (1, hexc("8E8E8E"))]))
    steel = hexc("C9CDD2")

    def hook(x):
        c.shape(Stroke(arc(x, 40, 4, 4, 200, 450), 1.2), hexc("7B7B7B"))
    # Ladle.
    hook(32)
    c.shadow(Stroke([(32, 44), (32, 180)], 2.6), 3, 3, 5, 0.25)
    c.shape(Stroke([(32, 44), (32, 180)], 2.6), linear(28, 0, 36, 0, [(0, WHITE), (1, hexc("8D9399"))]))
    c.shadow(Ellipse(32, 196, 18, 16), 3, 4, 6, 0.3)
    c.shape(Ellipse(32, 196, 18, 16), sphere(28, 192, 20, steel, shine=0.7))
    c.shape(Ellipse(32, 188, 16, 6), hexc("7D848B"))
    c.shape(Ellipse(32, 189, 14, 4.5), linear(0, 184, 0, 194, [(0, hexc("5F666D")), (1, hexc("A1A8AE"))]))
    # Wooden spoon.
    hook(66)
    wood = hexc("C88B4A")
    c.shadow(Stroke([(66, 44), (66, 190)], 3.2), 3, 3, 5, 0.25)
    c.shape(Stroke([(66, 44), (66, 190)], 3.2), linear(62, 0, 70, 0, [(0, hexc("E5B47A")), (1, hexc("9C6330"))]))
    c.shadow(Ellipse(66, 210, 11, 22), 3, 4, 6, 0.3)
    c.shape(Ellipse(66, 210, 11, 22), sphere(63, 205, 22, wood, shine=0.25, ambient=0.6))
    # Whisk.
    hook(100)
    c.shape(Stroke([(100, 44), (100, 120)], 3.4), linear(96, 0, 104, 0, [(0, hexc("F2F2F2")), (1, hexc("8A9096"))]))
    for k in (-1.0, -0.55, -0.15, 0.15, 0.55, 1.0):
        pts = []
        for i in range(21):
            t = i / 20
            yy = 120 + t * 100
            xx = 100 + k * 20 * math.sin(math.pi * (0.12 + 0.88 * t) * 0.98) * (1 - 0.35 * t * t)
            pts.append((xx, yy))
        pts += [(100 + k * 2, 226)]
        c.shape(Stroke(pts, 0.9), hexc("8F969D"))
    c.shape(Box(95, 112, 105, 124, 3), hexc("B03A2E"))
    # Spatula.
    hook(128)
    c.shape(Stroke([(128, 44), (128, 170)], 2.6), linear(124, 0, 132, 0, [(0, hexc("3A3A3A")), (1, hexc("111111"))]))
    c.shadow(Box(118, 170, 138, 214, 4), 3, 4, 6, 0.3)
    c.shape(Box(118, 170, 138, 214, 4), linear(118, 0, 138, 0, [(0, hexc("E6E9EC")), (1, hexc("9AA1A8"))]))
    for x in (123, 128, 133):
        c.shape(Box(x - 1, 178, x + 1, 206, 1), hexc("6F767D"))
    # Copper pot on the shelf below.
    c.shape(Box(0, 330, w, 338), linear(0, 330, 0, 338, [(0, hexc("B27B45")), (1, hexc("6E4220"))]))
    c.shadow(Box(30, 268, 120, 330, 10), 4, 3, 8, 0.35)
    c.shape(Box(30, 268, 120, 330, 10), sphere(60, 290, 70, hexc("C46A35"), shine=0.6, ambient=0.55))
    c.shape(Box(24, 264, 126, 274, 5), linear(0, 264, 0, 274, [(0, hexc("F0A066")), (1, hexc("9C4B22"))]))
    c.shape(Stroke([(22, 286), (12, 286)], 3), hexc("5A5A5A"))
    c.shape(Stroke([(128, 286), (138, 286)], 3), hexc("5A5A5A"))
    for i, x in enumerate((56, 76, 96)):
        steam(c, x, 262, 232, 4, i * 1.9, hw=2.6, colour=WHITE, opacity=0.6)
    # Herbs in a jar.
    c.shape(Box(8, 300, 30, 330, 4), linear(8, 0, 30, 0, [(0, hexc("D9ECF2")), (1, hexc("9FB8C2"))]), 0.9)
    for i in range(7):
        x = 12 + i * 2.8
        c.shape(Stroke(bezier((x, 312), (x - 4 + i, 296), (x - 6 + 2 * i, 286), (x - 8 + 2.6 * i, 278), 10), 1.0),
                hexc("4E8A33"))
        c.shape(Ellipse(x - 8 + 2.6 * i, 278, 2.6, 1.6), hexc("6BAA45"))
    # Lower cupboard front.
    c.shape(Box(0, 338, w, h), wood_paint(52, hexc("B98150"), hexc("7E4E26")))
    c.shape(Ring(Box(12, 350, w - 12, h - 10, 4), 1.2), hexc("5B3516"), 0.7)
    c.shape(Circle(w / 2, 380, 4), sphere(w / 2, 380, 4, hexc("D8B04A"), shine=0.8))
    return c


@picture("povar.bmp")
def povar():
    w, h = 160, 160
    c = Canvas(w, h, FACE)
    c.shape(Circle(80, 84, 72), radial(80, 84, 72, [(0, hexc("5FC0BA")), (0.8, hexc("2C8F8A")), (1, hexc("207570"))]))
    c.shape(Ring(Circle(80, 84, 71), 1.2), hexc("E8F6F5"), 0.7)
    puffs = Circle(50, 62, 24) | Circle(80, 48, 30) | Circle(110, 62, 24) | Circle(64, 76, 22) | Circle(96, 76, 22)
    band = Box(48, 84, 112, 122, 5)
    hat = puffs | band
    c.shadow(hat, 4, 6, 8, 0.35, (10, 40, 40))
    c.shape(puffs, sphere(70, 50, 62, (255, 255, 255), light=(-0.45, -0.65), shine=0.0, ambient=0.78))
    # Folds between the puffs.
    for pts in (arc(64, 76, 22, 22, 200, 290), arc(96, 76, 22, 22, 250, 340), arc(80, 48, 30, 30, 150, 200)):
        c.shape(Stroke(pts, 1.0), hexc("BFCAD2"), 0.8)
    c.shape(band, linear(48, 0, 112, 0, [(0, hexc("F7F9FA")), (0.6, hexc("E4E9ED")), (1, hexc("C5CED5"))]))
    for x in range(54, 112, 9):
        c.shape(Stroke([(x, 88), (x + 1, 119)], 0.7), hexc("C3CCD3"), 0.9)
    c.shape(Box(48, 84, 112, 88, 2), hexc("D5DCE1"))
    c.shape(Box(48, 116, 112, 122, 3), hexc("C2CAD1"))
    return c


# ---------------------------------------------------------------- update and exchange windows


def globe_paint(cx, cy, r, lon0, seed=61):
    n = Noise(seed)
    ocean = hexc("2F7FC1")
    deep = hexc("1D5B96")
    land = hexc("5FAE4A")
    hill = hexc("A98A4F")

    def paint(x, y):
        nx = (x - cx) / r
        ny = (y - cy) / r
        d = nx * nx + ny * ny
        if d >= 1:
            d = 0.999
        nz = math.sqrt(1 - d)
        lat = math.asin(clamp(ny, -1, 1))
        lon = math.atan2(nx, nz) + lon0
        u = (lon / (2 * math.pi)) * 16.0
        v = (lat / math.pi + 0.5) * 8.0
        h = n.fbm(u, v, 4, 16, None)
        if abs(lat) > 1.25:
            base = hexc("F2F6FA")
        elif h > 0.56:
            base = mix(land, hill, smoothstep(0.62, 0.75, h))
        else:
            base = mix(deep, ocean, smoothstep(0.25, 0.55, h))
        # Graticule every 30 degrees.
        glat = abs((math.degrees(lat) + 90) % 30 - 15)
        glon = abs((math.degrees(lon) % 30) - 15)
        line = max(smoothstep(14.0, 14.9, glat), smoothstep(14.0, 14.9, glon) * (1 - abs(ny)))
        base = mix(base, (220, 236, 250), 0.35 * line)
        lx, ly, lz = -0.5, -0.55, 0.67
        diff = max(0.0, nx * lx + ny * ly + nz * lz)
        col = scale(base, 0.45 + 0.65 * diff)
        glint = max(0.0, nx * lx + ny * ly + nz * lz) ** 30 * 0.45
        return mix(col, WHITE, glint)
    return paint


def draw_globe(c, cx, cy, r, lon0=0.0, shadow=True):
    if shadow:
        c.shadow(Circle(cx, cy, r), 2, 3, max(3, r / 5), 0.3)
    c.shape(Circle(cx, cy, r), globe_paint(cx, cy, r, lon0))
    c.shape(Ring(Circle(cx, cy, r + 0.6), 0.8), hexc("9BC5EA"), 0.35)


@picture("world.bmp")
def world():
    c = Canvas(110, 110, FACE)
    c.shape(Ellipse(55, 100, 34, 6), (0, 0, 0), 0.15, feather=5)
    draw_globe(c, 55, 52, 44, 0.6)
    # A ring of arrows: ratings travel both ways.
    c.shape(Stroke(arc(55, 52, 51, 16, 190, 350), 1.6), hexc("E07B2E"), 0.9)
    c.shape(Polygon([(103, 49), (108, 57), (99, 57)]), hexc("E07B2E"), 0.9)
    return c


@picture("worlda.bmp")
def worlda():
    def draw(c, i):
        draw_globe(c, 16, 16, 13, i * 2 * math.pi / 8, shadow=False)
        c.shape(Ellipse(16, 30.5, 9, 1.2), (0, 0, 0), 0.18, feather=2)
    return frames(32, 32, 8, draw)


def arrow_button(c, i_look, direction, colour):
    """i_look: 0 normal, 1 under the mouse, 2 pressed."""
    cx, cy, r = 20, 20, 16
    pressed = i_look == 2
    hover = i_look == 1
    if not pressed:
        c.shadow(Circle(cx, cy, r), 1, 2, 4, 0.35)
    base = mix(colour, WHITE, 0.25) if hover else scale(colour, 0.82) if pressed else colour
    if hover:
        c.shape(Circle(cx, cy, r + 2.5), mix(colour, WHITE, 0.5), 0.45, feather=4)
    c.shape(Circle(cx, cy, r), sphere(cx, cy, r, base,
                                      light=(0.45, 0.6) if pressed else (-0.45, -0.6),
                                      shine=0.0 if pressed else 0.5, ambient=0.6))
    c.shape(Ring(Circle(cx, cy, r - 0.5), 0.7), scale(colour, 0.55), 0.8)
    off = 1 if pressed else 0
    if direction > 0:
        pts = [(cx - 7, cy - 3), (cx + 1, cy - 3), (cx + 1, cy - 8), (cx + 9, cy), (cx + 1, cy + 8), (cx + 1, cy + 3), (cx - 7, cy + 3)]
    else:
        pts = [(cx + 7, cy - 3), (cx - 1, cy - 3), (cx - 1, cy - 8), (cx - 9, cy), (cx - 1, cy + 8), (cx - 1, cy + 3), (cx + 7, cy + 3)]
    pts = [(x + off, y + off) for x, y in pts]
    c.shape(Polygon([(x + 0.8, y + 1.2) for x, y in pts]), (0, 0, 0), 0.3, feather=1.5)
    c.shape(Polygon(pts), WHITE)


@picture("btnext.bmp")
def btnext():
    # Frames: 0 normal, 1 under the mouse, 2 pressed.
    return frames(40, 40, 3, lambda c, i: arrow_button(c, i, +1, hexc("2E9B5F")))


@picture("btback.bmp")
def btback():
    # Back buttons show frame 2 normally and frame 0 while pressed.
    return frames(40, 40, 3, lambda c, i: arrow_button(c, 2 - i, -1, hexc("D98A25")))


@picture("regsc.bmp")
def regsc():
    # First page of the ratings exchange: a score sheet with stars.
    w, h = 150, 200
    c = Canvas(w, h, FACE)
    c.shape(Ellipse(75, 190, 60, 6), (0, 0, 0), 0.15, feather=6)
    sheet = Polygon(rotated([(22, 20), (130, 20), (130, 182), (22, 182)], 76, 100, -4))
    c.shadow(sheet, 4, 5, 7, 0.3)
    c.shape(sheet, linear(20, 20, 130, 180, [(0, WHITE), (1, hexc("F2EEE4"))]))
    c.shape(Box(58, 12, 94, 26, 4), linear(0, 12, 0, 26, [(0, hexc("D0D4D8")), (1, hexc("7D848B"))]))
    scores = [5, 4, 4, 3, 5, 2]
    for row, s in enumerate(scores):
        y = 44 + row * 23
        pts = rotated([(34, y), (66, y)], 76, 100, -4)
        c.shape(Stroke(pts, 1.6), hexc("A7A39A"), 0.9)
        for k in range(5):
            sx, sy = rotated([(76 + k * 11, y)], 76, 100, -4)[0]
            col = hexc("F2B01E") if k < s else hexc("D9D4C8")
            c.shape(star(sx, sy, 5.2, 2.2), col)
            if k < s:
                c.shape(Ring(star(sx, sy, 5.2, 2.2), 0.35), hexc("B47A06"), 0.8)
    # A pencil across the corner.
    p = Polygon(rotated([(88, 160), (146, 160), (146, 168), (88, 168)], 117, 164, -35))
    c.shadow(p, 2, 3, 4, 0.3)
    c.shape(p, hexc("F0B429"))
    tip = Polygon(rotated([(80, 164), (88, 160), (88, 168)], 117, 164, -35))
    c.shape(tip, hexc("E8C9A0"))
    return c


@picture("comp_w.jpg")
def comp_w_jpg():
    # Background strip of the first page of the update window.
    w, h = 140, 330
    c = Canvas(w, h)
    n = Noise(71)
    c.fill(lambda x, y: add(ramp([(0, hexc("3FA7A0")), (0.5, hexc("1F6F84")), (1, hexc("153B63"))], y / h),
                            (n.fbm(x / 25, y / 25, 3) - 0.5) * 10))
    for k in range(-6, 7):
        c.shape(Stroke(arc(w / 2, h * 0.62, abs(k) * 13 + 0.1, 150, 0, 360, 48), 0.6), WHITE, 0.10)
    for y in range(40, h, 30):
        c.shape(Stroke([(0, y), (w, y)], 0.5), WHITE, 0.08)
    rnd = random.Random(7)
    for _ in range(30):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        c.shape(Circle(x, y, rnd.uniform(0.6, 1.6)), WHITE, rnd.uniform(0.15, 0.5), feather=1.5)
    return c


@picture("comp_w.bmp")
def comp_w_bmp():
    # Picture on the strip: a monitor showing the globe.
    w, h = 100, 92
    c = Canvas(w, h, hexc("2A8891"))
    c.fill(linear(0, 0, 0, h, [(0, hexc("3A9F9B")), (1, hexc("217A8A"))]))
    c.shape(Ring(Box(1, 1, w - 1, h - 1, 8), 0.8), WHITE, 0.5)
    body = Box(14, 12, 86, 64, 5)
    c.shadow(body, 3, 4, 5, 0.4, (0, 20, 30))
    c.shape(body, linear(0, 12, 0, 64, [(0, hexc("F4F5F6")), (1, hexc("BFC5CA"))]))
    c.shape(Box(19, 16, 81, 58, 2), linear(0, 16, 0, 58, [(0, hexc("0E2E4F")), (1, hexc("1C4F7E"))]))
    draw_globe(c, 50, 37, 17, 1.4, shadow=False)
    c.shape(Polygon([(42, 64), (58, 64), (62, 76), (38, 76)]), linear(0, 64, 0, 76, [(0, hexc("A9B0B6")), (1, hexc("D8DCDF"))]))
    c.shape(Box(30, 75, 70, 81, 3), linear(0, 75, 0, 81, [(0, hexc("E9ECEE")), (1, hexc("9AA2A9"))]))
    c.shape(Circle(80, 60, 1.5), hexc("3FD16B"))
    return c


@picture("ortvel.jpg")
def ortvel():
    # Banner of the update progress page (clicking it opens the maker's page).
    w, h = 468, 60
    c = Canvas(w, h)
    c.fill(linear(0, 0, w, 0, [(0, hexc("1F5E73")), (0.55, hexc("2F8C87")), (1, hexc("E2A04A"))]))
    n = Noise(81)
    c.apply(lambda x, y, col: add(col, (n.fbm(x / 40, y / 12, 3) - 0.5) * 12))
    for k in range(6):
        c.shape(Stroke(arc(400, 30, 30 + k * 14, 30 + k * 14, 100, 260), 0.8), WHITE, 0.10)
    # Bowl with steam on the left.
    bowl(c, 40, 34, 22, 16, hexc("F4F1EA"), hexc("E9DFD0"),
         content=radial(38, 35, 20, [(0, hexc("F0A23C")), (1, hexc("C8671E"))], 0.34))
    for i, x in enumerate((32, 40, 48)):
        steam(c, x, 27, 4, 3, i * 1.5, hw=1.8, opacity=0.55)
    t = Text("СНЕДАРЬ", 78, 12, 22, weight=0.11, spacing=1.6)
    c.shape(t.moved(1.5, 2), (0, 20, 30), 0.5, feather=3)
    c.shape(t, linear(0, 12, 0, 34, [(0, WHITE), (1, hexc("FCE6B8"))]))
    s = Text("КУЛИНАРНЫЕ РЕЦЕПТЫ", 80 + t.width + 16, 22, 11, weight=0.1)
    c.shape(s.moved(1, 1), (0, 20, 30), 0.4, feather=2)
    c.shape(s, hexc("FFF4DC"))
    c.shape(Box(0, h - 2, w, h), hexc("10303D"), 0.6)
    return c


# ---------------------------------------------------------------- startup window pieces


@picture("sform_emblem.bmp")
def sform_emblem():
    # Emblem on the board; magenta is the transparent colour.
    w, h = 137, 121
    wood = hexc("B98552")
    c = Canvas(w, h, wood)
    c.track_mask()
    cx, cy, r = 68.5, 54, 50
    c.shadow(Circle(cx, cy, r), 3, 4, 5, 0.45)
    c.shape(Circle(cx, cy, r), sphere(cx, cy, r, hexc("D8A93E"), shine=0.6, ambient=0.55))
    c.shape(Circle(cx, cy, r - 6), radial(cx - 10, cy - 12, r, [(0, hexc("B8382A")), (1, hexc("6E1710"))]))
    c.shape(Ring(Circle(cx, cy, r - 6), 0.8), hexc("5C3A08"), 0.7)
    for k in range(24):
        a = math.radians(k * 15)
        c.shape(Circle(cx + (r - 3) * math.cos(a), cy + (r - 3) * math.sin(a), 1.1), hexc("FFF0B8"), 0.7)
    puffs = Circle(cx - 15, cy - 12, 11) | Circle(cx, cy - 19, 14) | Circle(cx + 15, cy - 12, 11) | Circle(cx - 7, cy - 4, 10) | Circle(cx + 7, cy - 4, 10)
    band = Box(cx - 16, cy - 2, cx + 16, cy + 16, 3)
    c.shadow(puffs | band, 2, 3, 3, 0.4)
    c.shape(puffs, sphere(cx - 5, cy - 18, 30, WHITE, shine=0.0, ambient=0.75))
    c.shape(band, linear(cx - 16, 0, cx + 16, 0, [(0, WHITE), (1, hexc("C8D0D6"))]))
    for x in range(int(cx - 12), int(cx + 16), 6):
        c.shape(Stroke([(x, cy + 1), (x, cy + 14)], 0.5), hexc("AAB4BC"))
    # Ribbon with the caption.
    rib = Polygon([(4, 84), (133, 84), (127, 95), (133, 106), (4, 106), (10, 95)])
    c.shadow(rib, 2, 3, 3, 0.45)
    c.shape(rib, linear(0, 84, 0, 106, [(0, hexc("F3D27A")), (1, hexc("C8962E"))]))
    c.shape(Ring(rib, 0.5), hexc("7A5310"), 0.7)
    t = centred_text("СЕКРЕТЫ КУЛИНАРА", w / 2, 91, 8.0, weight=0.12, spacing=1.2)
    c.shape(t, hexc("5A2A08"))
    return keyed(c)


@picture("sform_corner.bmp")
def sform_corner():
    # A stud on a clear ground (magenta); its edge blends into the black bars.
    c = Canvas(25, 25, (0, 0, 0))
    c.track_mask()
    c.shape(Circle(12.5, 12.5, 9), sphere(12.5, 12.5, 9, hexc("C99A3C"), shine=0.7, ambient=0.5))
    c.shape(Ring(Circle(12.5, 12.5, 5), 0.7), hexc("6B4B12"), 0.7)
    c.shape(Circle(12.5, 12.5, 2), hexc("6B4B12"), 0.8)
    return keyed(c)


def plaque(caption, pressed):
    w, h = 135, 29
    c = Canvas(w, h, hexc("2A1A0C"))
    b = Box(1, 1, w - 1, h - 1, 6)
    if pressed:
        c.shape(b, linear(0, 0, 0, h, [(0, hexc("5C3A1A")), (1, hexc("8A5A2C"))]))
    else:
        c.shape(b, linear(0, 0, 0, h, [(0, hexc("D9A35E")), (0.5, hexc("B37634")), (1, hexc("7E4E1F"))]))
        c.shape(Box(4, 2, w - 4, 4, 2), WHITE, 0.25)
    c.shape(Ring(b, 0.7), hexc("F6D38E") if not pressed else hexc("3A220C"), 0.8)
    off = 1 if pressed else 0
    t = centred_text(caption, w / 2 + off, 9 + off, 11, weight=0.11)
    c.shape(t.moved(0.8, 1.0), (30, 12, 0), 0.6, feather=1.6)
    c.shape(t, hexc("FFF3C8") if not pressed else hexc("F2C46A"))
    return c


# Image list of the startup window: 0 close up, 1 close pressed,
# 2 next tip up, 3 next tip pressed.
@picture("sform_btn0.bmp")
def sform_btn0():
    return plaque("ЗАКРЫТЬ", False)


@picture("sform_btn1.bmp")
def sform_btn1():
    return plaque("ЗАКРЫТЬ", True)


@picture("sform_btn2.bmp")
def sform_btn2():
    return plaque("ЕЩЁ СОВЕТ", False)


@picture("sform_btn3.bmp")
def sform_btn3():
    return plaque("ЕЩЁ СОВЕТ", True)


# ---------------------------------------------------------------- animations and icons


@picture("wait_anim.bmp")
def wait_anim():
    # Wait window: four frames of 33 x 25, a pot with rising steam.
    def draw(c, i):
        c.shape(Box(7, 12, 26, 23, 3), sphere(14, 15, 16, hexc("C46A35"), shine=0.5))
        c.shape(Box(5, 10, 28, 13, 1.5), hexc("8C4520"))
        c.shape(Stroke([(2, 15), (5, 15)], 1.2), hexc("555555"))
        c.shape(Stroke([(28, 15), (31, 15)], 1.2), hexc("555555"))
        for k, x in enumerate((11, 16.5, 22)):
            ph = (i + k) % 4
            y = 9 - ph * 2.0
            c.shape(Circle(x + (1 if ph % 2 else -1), y, 1.6 + ph * 0.3), hexc("9AA8B6"), 0.75 - ph * 0.17, feather=1.5)
    return frames(33, 25, 4, draw)


@picture("busy_anim.bmp")
def busy_anim():
    # Busy indicator of the search pages: six frames of 16 x 16.
    def draw(c, i):
        for k in range(6):
            a = math.radians(k * 60 - 90)
            age = (i - k) % 6
            col = mix(hexc("E0752D"), hexc("D9D2C8"), min(1.0, age / 3.0))
            c.shape(Circle(8 + 5.2 * math.cos(a), 8 + 5.2 * math.sin(a), 1.9 - 0.12 * age), col)
    return frames(16, 16, 6, draw)


def page_icon(c, x, tint, mark=None):
    sheet = Polygon([(x + 3, 1.5), (x + 10, 1.5), (x + 13, 4.5), (x + 13, 14.5), (x + 3, 14.5)])
    c.shape(sheet, linear(0, 1, 0, 15, [(0, WHITE), (1, tint)]))
    c.shape(Ring(sheet, 0.45), hexc("7C7C7C"))
    c.shape(Polygon([(x + 10, 1.5), (x + 10, 4.5), (x + 13, 4.5)]), hexc("C9C9C9"))
    for yy in (6.5, 8.7, 10.9):
        c.shape(Stroke([(x + 5, yy), (x + 11, yy)], 0.4), hexc("9A9A9A"))
    if mark == "tick":
        c.shape(Stroke([(x + 6, 10), (x + 8.5, 13), (x + 14.5, 5.5)], 1.1), hexc("2E9B45"))
    elif mark == "flag":
        c.shape(Stroke([(x + 8.5, 5), (x + 8.5, 15)], 0.7), hexc("5A3A1A"))
        c.shape(Polygon([(x + 8.8, 5), (x + 15.2, 7.6), (x + 8.8, 10.4)]), hexc("D8322A"))
        c.shape(Ring(Polygon([(x + 8.8, 5), (x + 15.2, 7.6), (x + 8.8, 10.4)]), 0.3), hexc("8A1410"))


def book_icon(c, x, colour, open_=False):
    if open_:
        left = Polygon([(x + 1, 4), (x + 7.5, 5), (x + 7.5, 14), (x + 1, 13)])
        right = Polygon([(x + 8.5, 5), (x + 15, 4), (x + 15, 13), (x + 8.5, 14)])
        c.shape(Polygon([(x + 0.5, 4.5), (x + 8, 6), (x + 15.5, 4.5), (x + 15.5, 14.5), (x + 8, 15.5), (x + 0.5, 14.5)]), colour)
        c.shape(left, hexc("FFFDF4"))
        c.shape(right, hexc("F4EFE0"))
        for yy in (7, 9, 11):
            c.shape(Stroke([(x + 2.5, yy), (x + 6.5, yy + 0.5)], 0.35), hexc("A0A0A0"))
            c.shape(Stroke([(x + 9.5, yy + 0.5), (x + 13.5, yy)], 0.35), hexc("A0A0A0"))
    else:
        c.shape(Box(x + 3, 2, x + 14, 15, 1), hexc("F4EFE0"))
        c.shape(Box(x + 2, 1.5, x + 12.5, 14, 1), linear(x + 2, 0, x + 12, 0, [(0, mix(colour, WHITE, 0.2)), (1, colour)]))
        c.shape(Box(x + 2, 1.5, x + 4, 14, 0.5), scale(colour, 0.7))
        c.shape(Box(x + 6, 4, x + 11, 6.5, 0.5), hexc("F6D27A"))


def folder_icon(c, x, open_=False):
    c.shape(Box(x + 1, 3, x + 7, 6, 1), hexc("D9A12E"))
    c.shape(Box(x + 1, 4.5, x + 15, 14, 1), linear(0, 4, 0, 14, [(0, hexc("F7D36B")), (1, hexc("E0A93A"))]))
    if open_:
        c.shape(Box(x + 3, 3.5, x + 13, 9, 0.5), WHITE)
        c.shape(Polygon([(x + 2.5, 7.5), (x + 16, 7.5), (x + 14, 14), (x + 1, 14)]),
                linear(0, 7, 0, 14, [(0, hexc("FBE49A")), (1, hexc("E9B64A"))]))
    c.shape(Ring(Box(x + 1, 4.5, x + 15, 14, 1), 0.4), hexc("9A6A12"), 0.8)


@picture("tree_icons.bmp")
def tree_icons():
    """Catalog tree pictures, 16 x 16 each, indexes 0 to 18 (magenta is clear)."""
    count = 19
    strip = Canvas(16 * count, 16, KEY)
    for i in range(count):
        c = Canvas(16, 16, WHITE)
        c.track_mask()
        if i == 0:
            page_icon(c, 0, hexc("E8E4D8"))
        elif i == 1:
            c.shape(Box(0.5, 0.5, 15.5, 15.5, 2), hexc("CFE3F7"))
            page_icon(c, 0, hexc("BCD7F2"))
        elif i == 10:
            book_icon(c, 0, hexc("2F6FB5"), open_=True)
        elif i == 12:
            folder_icon(c, 0)
        elif i == 13:
            book_icon(c, 0, hexc("2F6FB5"))
        elif i == 14:
            folder_icon(c, 0, open_=True)
        elif i == 17:
            page_icon(c, 0, hexc("E8E4D8"), "tick")
        elif i == 18:
            page_icon(c, 0, hexc("F6DCD2"), "flag")
        else:
            page_icon(c, 0, hexc("E8E4D8"))
        keyed(c)
        strip.blit(c, 16 * i, 0)
    return strip


@picture("grades.bmp")
def grades():
    """Grade pictures for grades 1 to 5, 16 x 16 each (magenta is clear)."""
    cols = [hexc("C93A2E"), hexc("E0802C"), hexc("D9B21E"), hexc("7FB23A"), hexc("2E9B45")]

    def draw(c, i):
        c.shape(Circle(8, 8, 7.4), sphere(8, 8, 7.4, cols[i], shine=0.5, ambient=0.65))
        t = centred_text(str(i + 1), 8, 4, 8, weight=0.16)
        c.shape(t, WHITE)
    return keyed_frames(16, 16, 5, draw, matte=WHITE)


@picture("tabs.bmp")
def tabs():
    """Pictures of the main tabs, 16 x 16 each (magenta is clear): Рецепты,
    Таблицы, Секреты, Настройки, О программе, Обновление, Рейтинги."""
    def draw(c, i):
        if i == 0:
            book_icon(c, 0, hexc("B5432A"))
        elif i == 1:
            c.shape(Box(1.5, 2.5, 14.5, 13.5, 1), WHITE)
            c.shape(Box(1.5, 2.5, 14.5, 5.5, 1), hexc("3D7FC2"))
            for xx in (5.8, 10.2):
                c.shape(Stroke([(xx, 3), (xx, 13.5)], 0.4), hexc("6B8FB5"))
            for yy in (8.2, 10.9):
                c.shape(Stroke([(1.5, yy), (14.5, yy)], 0.4), hexc("6B8FB5"))
            c.shape(Ring(Box(1.5, 2.5, 14.5, 13.5, 1), 0.5), hexc("2D5F92"))
        elif i == 2:
            c.shape(Circle(8, 6.5, 5), sphere(8, 6.5, 5, hexc("F6D040"), shine=0.7))
            c.shape(Box(5.5, 10.5, 10.5, 14.5, 1), hexc("8A8F96"))
            c.shape(Stroke([(5.5, 12.5), (10.5, 12.5)], 0.4), hexc("D6D9DC"))
        elif i == 3:
            gear = []
            for k in range(32):
                a = math.radians(k * 360 / 32)
                r = 7 if (k // 2) % 2 == 0 else 5.4
                gear.append((8 + r * math.cos(a), 8 + r * math.sin(a)))
            c.shape(Polygon(gear) - Circle(8, 8, 2.4), sphere(8, 8, 7, hexc("8C96A0"), shine=0.6))
        elif i == 4:
            c.shape(Circle(8, 8, 7), sphere(8, 8, 7, hexc("2F7FC1"), shine=0.5))
            c.shape(Circle(8, 4.6, 1.2), WHITE)
            c.shape(Stroke([(8, 7.3), (8, 12)], 1.1), WHITE)
        elif i == 5:
            c.shape(Stroke(arc(8, 8, 5.5, 5.5, 200, 470), 1.3), hexc("2E9B5F"))
            c.shape(Polygon([(8, -0.2), (12, 2.5), (8, 5.2)]), hexc("2E9B5F"))
        elif i == 6:
            c.shape(star(8, 8.4, 7.6, 3.2), linear(0, 1, 0, 15, [(0, hexc("FFD75A")), (1, hexc("E39A12"))]))
            c.shape(Ring(star(8, 8.4, 7.6, 3.2), 0.4), hexc("A86A00"))
    return keyed_frames(16, 16, 7, draw, matte=WHITE)


# ---------------------------------------------------------------- recipe pictures


def table_wood(c, y0=0):
    c.shape(Box(0, y0, c.w, c.h), wood_paint(101 + y0, hexc("D7A56C"), hexc("9C6634")))


def backdrop(c, top, bottom, table_y=None):
    c.fill(linear(0, 0, 0, c.h, [(0, top), (1, bottom)]))
    if table_y is not None:
        table_wood(c, table_y)
        c.shape(Box(0, table_y, c.w, table_y + 1.2), (60, 30, 10), 0.4)


@picture("pic01.gif", "images")
def borscht():
    # Borscht with sour cream on a gingham cloth.
    c = Canvas(240, 180)
    c.fill(gingham(hexc("FFFFFF"), hexc("E25A4F"), 15))
    c.apply(lambda x, y, col: mix(col, WHITE, 0.18))
    plate(c, 120, 128, 100, 34)
    bowl(c, 120, 96, 72, 50, hexc("FAFAF7"), hexc("EFEDE6"),
         content=radial(110, 98, 66, [(0, hexc("D23B3A")), (0.75, hexc("A81E2C")), (1, hexc("7A1421"))], 0.34),
         band=hexc("2F6FB5"))
    c.shape(Ellipse(112, 99, 18, 6), hexc("FFF9F0"))
    c.shape(Stroke(arc(112, 99, 11, 3.5, 200, 480), 1.0), hexc("F0DFCB"))
    rnd = random.Random(11)
    for _ in range(22):
        x = rnd.uniform(60, 178)
        y = 97 + rnd.uniform(-12, 14) * (1 - abs(x - 120) / 66)
        a = math.radians(rnd.uniform(0, 180))
        c.shape(Stroke([(x, y), (x + 4 * math.cos(a), y + 1.8 * math.sin(a))], 0.9), hexc("3F8F2F"))
    for _ in range(6):
        x = rnd.uniform(72, 168)
        y = 96 + rnd.uniform(-8, 10)
        c.shape(Box(x, y, x + 6, y + 2.5, 1), hexc("E08A3A"))
    # Bread slice and a spoon.
    slice_ = Polygon(rotated(arc(205, 146, 26, 20, 180, 360, 20) + [(231, 164), (179, 164)], 205, 150, -8))
    crumb = Polygon(rotated(arc(205, 147, 22, 16, 180, 360, 20) + [(227, 161), (183, 161)], 205, 150, -8))
    c.shadow(slice_, 2, 3, 5, 0.3)
    c.shape(slice_, hexc("4A2A12"))
    c.shape(crumb, radial(203, 150, 28, [(0, hexc("9C6E46")), (1, hexc("7C5232"))]))
    n = Noise(12)
    c.shape(crumb, lambda x, y: (60, 35, 15, smoothstep(0.6, 0.75, n.value(x / 1.8, y / 1.8)) * 0.6))
    for x in (193, 205, 216):
        c.shape(Circle(x, 152 + (x % 3), 1.1), hexc("3A2410"), 0.8)
    for i, x in enumerate((98, 120, 142)):
        steam(c, x, 86, 18, 7, i * 1.7, hw=3.4, colour=WHITE, opacity=0.6)
    return c


@picture("pic16.gif", "images")
def pie_lattice():
    # Cherry pie with a lattice top.
    c = Canvas(240, 180)
    backdrop(c, hexc("F8EEDC"), hexc("EAD6B8"), 96)
    plate(c, 120, 126, 104, 38, rim=hexc("EEF0F2"))
    cx, cy, rx, ry = 120, 114, 84, 30
    c.shape(Ellipse(cx, cy + 8, rx, ry), linear(0, cy - ry, 0, cy + ry + 8, [(0, hexc("D98F3C")), (1, hexc("9A5A1E"))]))
    c.shape(Ellipse(cx, cy, rx, ry), radial(cx, cy, rx, [(0, hexc("8E1E2E")), (1, hexc("5C0E1C"))], 0.36))
    # Lattice.
    clip = Ellipse(cx, cy, rx - 6, ry - 3)
    for k in range(-4, 5):
        x = cx + k * 17
        strip = Box(x - 5, cy - ry, x + 5, cy + ry) & clip
        c.shadow(strip, 1, 1, 2, 0.35)
        c.shape(strip, linear(x - 5, 0, x + 5, 0, [(0, hexc("F2BE6E")), (1, hexc("C98635"))]))
    for k in range(-2, 3):
        y = cy + k * 10.5
        strip = Box(cx - rx, y - 3.6, cx + rx, y + 3.6) & clip
        c.shadow(strip, 1, 1, 2, 0.35)
        c.shape(strip, linear(0, y - 3.6, 0, y + 3.6, [(0, hexc("F6C97E")), (1, hexc("CF8E3E"))]))
    c.shape(Ring(Ellipse(cx, cy, rx - 3, ry - 1.5), 4.0), linear(0, cy - ry, 0, cy + ry, [(0, hexc("F6CB84")), (1, hexc("B8742C"))]))
    for k in range(36):
        a = math.radians(k * 10)
        c.shape(Circle(cx + (rx - 3) * math.cos(a), cy + (ry - 1.5) * math.sin(a), 2.2), hexc("E7A955"), 0.7)
    # Cherries beside the plate.
    for x, y in ((26, 150), (40, 158), (210, 156)):
        c.shadow(Circle(x, y, 7), 2, 3, 3, 0.3)
        c.shape(Circle(x, y, 7), sphere(x, y, 7, hexc("B3122A"), shine=0.8))
        c.shape(Stroke(bezier((x, y - 6), (x + 2, y - 14), (x + 6, y - 18), (x + 10, y - 20), 8), 0.8), hexc("4E6A1E"))
    return c


@picture("pic13.gif", "images")
def salad_fresh():
    # Fresh salad: tomatoes, cucumber, leaves.
    c = Canvas(240, 180)
    backdrop(c, hexc("EEF5E6"), hexc("DDE9CF"), 88)
    cx, cy = 120, 92
    bowl(c, cx, cy, 92, 58, hexc("F3F6F8"), hexc("E2EBE0"), band=hexc("7FB23A"))
    rnd = random.Random(31)
    inside = Ellipse(cx, cy + 2, 86, 28)
    for _ in range(26):
        x = rnd.uniform(cx - 78, cx + 78)
        y = rnd.uniform(cy - 22, cy + 18)
        if inside.sdf(x, y) > -4:
            continue
        a = rnd.uniform(0, 360)
        leaf = Polygon(rotated([(x - 14, y), (x - 6, y - 7), (x + 8, y - 6), (x + 15, y), (x + 6, y + 6), (x - 7, y + 6)], x, y, a))
        col = rnd.choice([hexc("6DB33F"), hexc("8CC751"), hexc("4F9A2E")])
        c.shape(leaf, linear(x - 12, y - 6, x + 12, y + 6, [(0, mix(col, WHITE, 0.25)), (1, col)]))
        c.shape(Stroke(rotated([(x - 12, y), (x + 12, y)], x, y, a), 0.5), mix(col, WHITE, 0.45), 0.8)
    for _ in range(7):
        x = rnd.uniform(cx - 60, cx + 60)
        y = rnd.uniform(cy - 16, cy + 10)
        c.shape(Ellipse(x, y, 10, 8), hexc("EDF4D2"))
        c.shape(Ring(Ellipse(x, y, 10, 8), 1.3), hexc("3F8F2F"))
        for k in range(3):
            a = math.radians(k * 120 + 30)
            c.shape(Ellipse(x + 4 * math.cos(a), y + 3 * math.sin(a), 1.6, 1.2), hexc("C9DC9A"))
    for _ in range(6):
        x = rnd.uniform(cx - 64, cx + 64)
        y = rnd.uniform(cy - 18, cy + 8)
        c.shadow(Circle(x, y, 9), 1, 2, 3, 0.3)
        c.shape(Circle(x, y, 9), sphere(x, y, 9, hexc("E2392C"), shine=0.7))
        c.shape(Circle(x, y, 5.5), hexc("F06A4E"), 0.6)
        for k in range(3):
            a = math.radians(k * 120)
            c.shape(Ellipse(x + 3 * math.cos(a), y + 3 * math.sin(a), 1.4, 1.0), hexc("FBE3A0"))
    for _ in range(8):
        x = rnd.uniform(cx - 70, cx + 70)
        y = rnd.uniform(cy - 14, cy + 12)
        c.shape(Ring(Ellipse(x, y, 7, 3), 0.9), hexc("C86AA8"))
    return c


@picture("pic14.gif", "images")
def fish_baked():
    # Baked fish with lemon on an oval platter.
    c = Canvas(240, 180)
    backdrop(c, hexc("E6F0F4"), hexc("CCDDE6"), 82)
    plate(c, 120, 118, 112, 44, rim=hexc("E9EEF1"), well=hexc("DCE5EA"))
    body = Ellipse(112, 112, 72, 22)
    tail = Polygon([(176, 112), (212, 88), (204, 112), (212, 136)])
    c.shadow(body | tail, 2, 4, 5, 0.35)
    c.shape(tail, linear(176, 0, 212, 0, [(0, hexc("C98A3E")), (1, hexc("8C5A22"))]))
    c.shape(body, linear(0, 90, 0, 134, [(0, hexc("B27434")), (0.45, hexc("E0A658")), (1, hexc("F4D8A6"))]))
    for k in range(9):
        x = 66 + k * 11
        c.shape(Stroke(arc(x, 112, 8, 16, 290, 420, 10), 0.8), hexc("9C6224"), 0.6)
    c.shape(Stroke(arc(66, 112, 22, 20, 300, 420), 1.2), hexc("8C5418"), 0.8)
    c.shape(Circle(56, 106, 3.6), WHITE)
    c.shape(Circle(56.5, 106, 2.2), hexc("222222"))
    c.shape(Polygon([(98, 92), (112, 78), (134, 82), (144, 94)]), hexc("B97C3A"))
    # Lemon slices and dill along the back.
    for x, y in ((84, 86), (118, 84), (150, 88)):
        c.shape(Ellipse(x, y, 13, 7), hexc("F4D23A"))
        c.shape(Ellipse(x, y, 11, 5.8), hexc("FBF0A4"))
        for k in range(8):
            a = math.radians(k * 45)
            c.shape(Stroke([(x, y), (x + 10 * math.cos(a), y + 5.2 * math.sin(a))], 0.5), hexc("F0D55C"))
    rnd = random.Random(41)
    for _ in range(28):
        x = rnd.uniform(30, 210)
        y = rnd.uniform(140, 152) if rnd.random() < 0.5 else rnd.uniform(74, 82)
        a = math.radians(rnd.uniform(0, 180))
        c.shape(Stroke([(x, y), (x + 5 * math.cos(a), y + 2 * math.sin(a))], 0.7), hexc("3C8A2E"))
    return c


@picture("pic05.gif", "images")
def bliny():
    # A stack of pancakes with butter and berries, on a transparent ground.
    c = Canvas(240, 180, WHITE)
    c.track_mask()
    cx = 120
    c.shape(Ellipse(cx, 150, 92, 22), hexc("6A5A4A"), 0.25, feather=6)
    plate(c, cx, 142, 96, 28, shadow=False)
    for k in range(7):
        y = 134 - k * 11
        c.shape(Ellipse(cx, y + 3, 74 - k * 0.6, 17), linear(0, y - 12, 0, y + 20, [(0, hexc("C8782C")), (1, hexc("8C4E1A"))]))
        c.shape(Ellipse(cx, y, 74 - k * 0.6, 16), radial(cx - 8, y - 2, 74, [(0, hexc("F4C067")), (0.7, hexc("E19B45")), (1, hexc("C2752C"))], 0.3))
        c.shape(Ring(Ellipse(cx, y + 1.5, 73 - k * 0.6, 16), 0.8), hexc("A35E22"), 0.4)
    top = 134 - 6 * 11
    # Honey dripping down the side.
    honey = hexc("F2A81C")
    c.shape(Ellipse(cx + 4, top, 44, 10), honey, 0.85)
    for x, l in ((cx - 30, 22), (cx + 8, 34), (cx + 36, 16)):
        c.shape(Stroke([(x, top + 6), (x + 1, top + l)], 2.4), honey, 0.85)
        c.shape(Circle(x + 1, top + l, 3.0), honey, 0.85)
    c.shape(Box(cx - 10, top - 12, cx + 14, top + 2, 3), linear(0, top - 12, 0, top + 2, [(0, hexc("FFF6C8")), (1, hexc("F2D67A"))]))
    for x, y, col in ((cx + 28, top - 2, hexc("3B3F8E")), (cx + 36, top + 3, hexc("B3122A")), (cx - 28, top + 2, hexc("3B3F8E")), (cx - 20, top - 3, hexc("B3122A"))):
        c.shape(Circle(x, y, 4.6), sphere(x, y, 4.6, col, shine=0.8))
    c.shape(Polygon([(cx + 18, top - 10), (cx + 26, top - 18), (cx + 30, top - 10)]), hexc("4F9A2E"))
    return c


@picture("pic15.gif", "images")
def chicken_roast():
    # Roast chicken with potatoes and cherry tomatoes.
    c = Canvas(240, 180)
    backdrop(c, hexc("F7EBD9"), hexc("E8CFAE"), 84)
    plate(c, 120, 124, 112, 44)
    cx, cy = 118, 102
    rnd = random.Random(61)
    garnish = []
    for k in range(7):
        side = -1 if k % 2 else 1
        garnish.append((cx + side * rnd.uniform(72, 92), rnd.uniform(100, 146), k % 3 == 0))
    garnish.sort(key=lambda g: g[1])
    for x, y, tomato in garnish:
        if tomato:
            c.shadow(Circle(x, y, 7), 1, 2, 3, 0.3)
            c.shape(Circle(x, y, 7), sphere(x, y, 7, hexc("E2392C"), shine=0.8))
        else:
            c.shadow(Ellipse(x, y, 11, 8), 1, 2, 3, 0.3)
            c.shape(Ellipse(x, y, 11, 8), sphere(x - 3, y - 3, 12, hexc("F8D068"), shine=0.5, ambient=0.85))
            c.shape(Ellipse(x - 3, y - 3, 4, 2), hexc("FFF0B0"), 0.6)
    body = Ellipse(cx, cy, 60, 34)
    wing_l = Polygon(rotated(arc(cx - 46, cy + 4, 18, 11, 0, 360, 24), cx - 46, cy + 4, -30))
    wing_r = Polygon(rotated(arc(cx + 46, cy + 4, 18, 11, 0, 360, 24), cx + 46, cy + 4, 30))
    leg_l = Polygon(rotated(arc(cx - 30, cy + 22, 26, 14, 0, 360, 28), cx - 30, cy + 22, 18))
    leg_r = Polygon(rotated(arc(cx + 30, cy + 22, 26, 14, 0, 360, 28), cx + 30, cy + 22, -18))
    skin = hexc("E39A3E")
    c.shadow(body | leg_l | leg_r, 3, 5, 7, 0.4)
    for s_ in (wing_l, wing_r):
        c.shape(s_, sphere(cx, cy - 24, 90, scale(skin, 0.92), shine=0.4, ambient=0.6))
    c.shape(body, sphere(cx - 14, cy - 18, 72, skin, shine=0.7, ambient=0.6))
    c.shape(Ellipse(cx - 16, cy - 18, 22, 8), hexc("FFE2A0"), 0.35, feather=6)
    for s_, bx in ((leg_l, cx - 56), (leg_r, cx + 56)):
        c.shadow(s_, 1, 2, 3, 0.3)
        c.shape(s_, sphere(cx, cy, 80, scale(skin, 0.95), shine=0.6, ambient=0.62))
        end = bx + (-8 if bx < cx else 8)
        c.shape(Stroke([(bx, cy + 30), (end, cy + 34)], 3.0), hexc("F7EEDD"))
        c.shape(Circle(end, cy + 35, 3.6), hexc("FFFFFF"))
        c.shape(Circle(end + (-2 if bx < cx else 2), cy + 32, 3.2), hexc("FFFFFF"))
    for _ in range(40):
        x = rnd.uniform(cx - 56, cx + 56)
        y = rnd.uniform(cy - 30, cy + 26)
        if body.sdf(x, y) < -3:
            c.shape(Circle(x, y, 0.8), hexc("7A3E10"), 0.6)
    for x, y in ((34, 98), (206, 102)):
        for k in range(5):
            a = math.radians(k * 72 + 20)
            c.shape(Stroke([(x, y), (x + 9 * math.cos(a), y + 5 * math.sin(a))], 1.6), hexc("4F9A2E"))
    return c


@picture("pic17.gif", "images")
def cake_cream():
    # Cream cake with cherries.
    c = Canvas(240, 180)
    backdrop(c, hexc("FBEFF2"), hexc("F0D8DF"), 112)
    cx = 120
    c.shadow(Ellipse(cx, 150, 96, 22), 2, 4, 8, 0.35)
    c.shape(Ellipse(cx, 150, 96, 22), linear(0, 128, 0, 172, [(0, hexc("F4F4F4")), (1, hexc("C9C9C9"))]))
    c.shape(Box(cx - 80, 70, cx + 80, 140), linear(cx - 80, 0, cx + 80, 0, [(0, hexc("F6E3D0")), (0.4, hexc("FFF8EE")), (1, hexc("E2C6AA"))]))
    c.shape(Ellipse(cx, 140, 80, 20), linear(cx - 80, 0, cx + 80, 0, [(0, hexc("F6E3D0")), (0.4, hexc("FFF8EE")), (1, hexc("E2C6AA"))]))
    # Chocolate layers follow the curve of the cake's front.
    for y in (84, 106):
        c.shape(ArcBand(cx, y, 80, 20, 3.2), linear(cx - 80, 0, cx + 80, 0, [(0, hexc("8C4A2A")), (0.4, hexc("B46A3E")), (1, hexc("6E381E"))]))
    c.shape(Ellipse(cx, 70, 80, 20), radial(cx - 10, 66, 80, [(0, WHITE), (1, hexc("F3E6DA"))], 0.3))
    for k in range(12):
        a = math.radians(k * 30)
        x = cx + 64 * math.cos(a)
        y = 70 + 15 * math.sin(a)
        c.shape(Circle(x, y - 3, 6), sphere(x, y - 4, 6, hexc("FFF9F2"), shine=0.2, ambient=0.8))
        if k % 2 == 0:
            c.shape(Circle(x, y - 10, 4.5), sphere(x, y - 10, 4.5, hexc("C0122C"), shine=0.9))
    c.shape(Circle(cx, 62, 7), sphere(cx, 62, 7, hexc("C0122C"), shine=0.9))
    c.shape(Stroke(bezier((cx, 56), (cx + 4, 46), (cx + 8, 42), (cx + 14, 38), 8), 0.9), hexc("4E6A1E"))
    c.shape(Polygon([(cx + 14, 38), (cx + 26, 34), (cx + 18, 42)]), hexc("5F9A2E"))
    for x in range(cx - 72, cx + 80, 14):
        c.shape(Stroke([(x, 76 + 0.0), (x + 2, 82)], 1.2), hexc("E7D2BC"), 0.7)
    return c


@picture("pic03.gif", "images")
def pelmeni():
    # Pelmeni in a bowl with sour cream.
    c = Canvas(240, 180)
    backdrop(c, hexc("EDF1F6"), hexc("D3DDE8"), 92)
    bowl(c, 120, 94, 88, 58, hexc("2F5E9E"), hexc("EDEFF2"), band=hexc("F4F4F4"))
    rnd = random.Random(81)
    pos = []
    for row in range(3):
        for k in range(6 - row):
            x = 120 + (k - (5 - row) / 2) * 23 + rnd.uniform(-3, 3)
            y = 104 - row * 11 + rnd.uniform(-2, 2)
            pos.append((x, y))
    pos.sort(key=lambda p: p[1])
    for x, y in pos:
        a = rnd.uniform(-25, 25)
        body = Polygon(rotated(arc(x, y, 12, 8, 180, 360, 16) + [(x + 12, y + 2), (x - 12, y + 2)], x, y, a))
        c.shadow(body, 1, 2, 3, 0.3)
        c.shape(body, sphere(x - 3, y - 4, 14, hexc("FBF4E2"), shine=0.25, ambient=0.75))
        c.shape(Stroke(rotated([(x - 12, y + 1), (x + 12, y + 1)], x, y, a), 1.2), hexc("E9DCC0"))
    c.shape(Ellipse(128, 88, 18, 7), hexc("FFFDF8"))
    c.shape(Stroke(arc(128, 88, 11, 4, 200, 470), 1.0), hexc("EFE6DA"))
    for _ in range(16):
        x = rnd.uniform(70, 170)
        y = rnd.uniform(84, 110)
        a = math.radians(rnd.uniform(0, 180))
        c.shape(Stroke([(x, y), (x + 4 * math.cos(a), y + 1.6 * math.sin(a))], 0.8), hexc("3F8F2F"))
    for i, x in enumerate((96, 124, 150)):
        steam(c, x, 80, 16, 6, i * 1.4, hw=3.2, colour=WHITE, opacity=0.65)
    return c


@picture("pic18.gif", "images")
def tea():
    # A cup of tea with lemon and a teapot.
    c = Canvas(240, 180)
    backdrop(c, hexc("F4ECE0"), hexc("E2D2BE"), 100)
    # Teapot.
    tx, ty = 70, 98
    c.shadow(Ellipse(tx, ty + 12, 44, 36), 3, 5, 7, 0.35)
    c.shape(Stroke(bezier((tx + 36, ty + 6), (tx + 58, ty - 2), (tx + 62, ty - 22), (tx + 72, ty - 30), 14), 4.0), hexc("2F6FB5"))
    c.shape(Stroke(arc(tx - 40, ty + 4, 14, 18, 90, 270), 3.4), hexc("2F6FB5"))
    c.shape(Ellipse(tx, ty + 12, 44, 36), sphere(tx - 10, ty, 50, hexc("3D7FC2"), shine=0.6))
    c.shape(Ellipse(tx, ty - 20, 22, 7), hexc("2D5F92"))
    c.shape(Circle(tx, ty - 28, 5), sphere(tx, ty - 28, 5, hexc("3D7FC2"), shine=0.7))
    for k in range(6):
        a = math.radians(k * 60)
        c.shape(Ellipse(tx + 16 * math.cos(a) * 0.9, ty + 14 + 8 * math.sin(a), 5, 3), WHITE, 0.85)
    c.shape(Circle(tx, ty + 14, 4), WHITE, 0.9)
    # Saucer and cup.
    cx, cy = 164, 138
    c.shadow(Ellipse(cx, cy, 56, 15), 2, 4, 6, 0.3)
    c.shape(Ellipse(cx, cy, 56, 15), linear(0, cy - 15, 0, cy + 15, [(0, WHITE), (1, hexc("D6D6D6"))]))
    c.shape(Ring(Ellipse(cx, cy, 38, 9), 0.8), hexc("C9C9C9"))
    c.shape(Stroke(arc(cx + 38, cy - 28, 12, 13, -80, 90), 3.4), hexc("E8E8E8"))
    cup = (Ellipse(cx, cy - 42, 38, 56) & Box(cx - 40, cy - 42, cx + 40, cy + 20)) | Ellipse(cx, cy - 42, 38, 11)
    cup = cup & Box(cx - 40, cy - 60, cx + 40, cy - 2)
    c.shape(cup, sphere(cx - 10, cy - 40, 48, hexc("FAFAFA"), shine=0.4, ambient=0.7))
    c.shape(Box(cx - 37, cy - 30, cx + 37, cy - 26) & cup, hexc("2F6FB5"), 0.9)
    c.shape(Ellipse(cx, cy - 42, 38, 11), hexc("F2F2F2"))
    c.shape(Ellipse(cx, cy - 41, 34, 9), radial(cx, cy - 41, 34, [(0, hexc("C2621C")), (1, hexc("7C3410"))], 0.3))
    c.shape(Ellipse(cx + 8, cy - 42, 12, 4.5), hexc("F4D23A"))
    c.shape(Ellipse(cx + 8, cy - 42, 10, 3.6), hexc("FBF0A4"))
    for i, x in enumerate((152, 170)):
        steam(c, x, cy - 50, cy - 96, 5, i * 2.0, hw=3.0, colour=WHITE, opacity=0.6)
    # Sugar cubes.
    for x, y in ((214, 160), (226, 150)):
        c.shadow(Box(x - 6, y - 6, x + 6, y + 6, 1.5), 1, 2, 3, 0.3)
        c.shape(Box(x - 6, y - 6, x + 6, y + 6, 1.5), linear(x - 6, y - 6, x + 6, y + 6, [(0, WHITE), (1, hexc("D9D9D9"))]))
    return c


@picture("pic19.gif", "images")
def bread():
    # Bread: a round loaf, a baguette and wheat ears.
    c = Canvas(240, 180)
    backdrop(c, hexc("F7F0E2"), hexc("EAD9BC"), 70)
    # Linen napkin.
    c.shape(Polygon([(20, 150), (70, 60), (230, 80), (200, 172)]), hexc("F5F0E6"))
    c.shape(Ring(Polygon([(20, 150), (70, 60), (230, 80), (200, 172)]), 0.6), hexc("C9BFA8"))
    for k in range(1, 6):
        t = k / 6
        a = (20 + 50 * t, 150 - 90 * t)
        b = (200 + 30 * t, 172 - 92 * t)
        c.shape(Stroke([a, b], 0.6), hexc("D86E5A"), 0.6)
    bag = Polygon(rotated(arc(120, 80, 100, 15, 0, 360, 48), 120, 80, -12))
    c.shadow(bag, 3, 5, 6, 0.35)
    c.shape(bag, sphere(110, 74, 100, hexc("D9953F"), shine=0.4, ambient=0.6))
    for k in range(-3, 4):
        x = 120 + k * 26
        pts = rotated([(x - 8, 78), (x + 10, 72)], 120, 80, -12)
        c.shape(Stroke(pts, 2.0), hexc("F4D194"), 0.9)
    cx, cy = 118, 124
    loaf = Ellipse(cx, cy, 56, 34)
    c.shadow(loaf, 3, 6, 7, 0.4)
    c.shape(loaf, sphere(cx - 12, cy - 14, 64, hexc("C47A30"), shine=0.45, ambient=0.55))
    for k in (-1, 0, 1):
        c.shape(Stroke(arc(cx + k * 20, cy - 2, 8, 22, 240, 300, 8), 2.2), hexc("F1CB86"), 0.95)
    for x in (196, 206):
        c.shape(Stroke(bezier((x, 170), (x - 2, 140), (x + 4, 120), (x + 12, 96), 12), 0.9), hexc("B08A3A"))
        for k in range(6):
            y = 104 + k * 6
            xx = x + 9 - k * 1.4
            for s in (-1, 1):
                grain_ = Polygon(rotated([(xx, y - 4), (xx + 2.5, y), (xx, y + 4), (xx - 2.5, y)], xx, y, s * 28))
                c.shape(grain_.moved(s * 2.6, 0), hexc("E3B65A"))
    return c


@picture("pic20.gif", "images")
def fruit_bowl():
    # A bowl of apples, pears and grapes.
    c = Canvas(240, 180)
    backdrop(c, hexc("F0F4E4"), hexc("DCE6C6"), 104)
    cx, cy = 120, 116
    c.shadow(Ellipse(cx, cy + 26, 86, 16), 3, 4, 8, 0.35)
    c.shape((Ellipse(cx, cy, 90, 46) & Box(cx - 92, cy, cx + 92, cy + 50)) | Ellipse(cx, cy, 90, 24),
            sphere(cx - 20, cy, 100, hexc("B98552"), shine=0.3, ambient=0.6))
    for k in range(-6, 7):
        c.shape(Stroke(arc(cx, cy - 20, 90, 66, 90 - k * 6.5 - 2, 90 - k * 6.5 + 2, 4), 0.6), hexc("7A4E26"), 0.5)
    c.shape(Ellipse(cx, cy, 90, 24), hexc("8C5A2E"))
    for x, y in ((86, 72), (96, 70), (91, 80), (101, 79), (96, 88), (106, 86), (88, 90), (100, 96)):
        c.shape(Circle(x, y, 6.2), sphere(x, y, 6.2, hexc("6E3A8E"), shine=0.7))
    fruits = [(150, 90, 22, hexc("D8322A")), (70, 98, 22, hexc("8CC751")), (122, 104, 24, hexc("E2392C")),
              (170, 108, 19, hexc("F2B01E"))]
    for x, y, r, col in fruits:
        c.shadow(Circle(x, y, r), 2, 3, 4, 0.3)
        c.shape(Circle(x, y, r), sphere(x, y, r, col, shine=0.6))
        c.shape(Stroke([(x, y - r + 3), (x + 2, y - r - 6)], 1.2), hexc("5A3A1A"))
    # Pear.
    pear = Circle(40, 134, 14) | Circle(40, 118, 9) | Box(34, 118, 46, 134, 4)
    c.shadow(pear, 2, 3, 4, 0.3)
    c.shape(pear, sphere(36, 124, 22, hexc("C9C93A"), shine=0.45))
    c.shape(Stroke([(40, 109), (43, 101)], 1.1), hexc("5A3A1A"))
    c.shape(Polygon([(43, 104), (54, 98), (46, 106)]), hexc("5F9A2E"))
    return c


@picture("pic21.gif", "images")
def shashlik():
    # Shashlik on skewers with onion rings and herbs.
    c = Canvas(240, 180)
    backdrop(c, hexc("F6E8DA"), hexc("E3C9AE"), 78)
    plate(c, 120, 120, 112, 46, rim=hexc("EFEAE2"))
    rnd = random.Random(121)
    for sk, (y, ang) in enumerate(((100, -8), (122, -3), (144, 4))):
        pts = rotated([(18, y), (222, y)], 120, y, ang)
        c.shadow(Stroke(pts, 1.4), 1, 3, 3, 0.3)
        c.shape(Stroke(pts, 1.4), hexc("A8ADB2"))
        c.shape(Stroke(rotated([(14, y), (26, y)], 120, y, ang), 2.6), hexc("5A3A1A"))
        for k in range(6):
            x = 48 + k * 28 + rnd.uniform(-2, 2)
            xx, yy = rotated([(x, y)], 120, y, ang)[0]
            if k % 3 == 2:
                c.shape(Ellipse(xx, yy, 9, 11), sphere(xx - 2, yy - 3, 12, hexc("E8473A"), shine=0.5))
                continue
            chunk = Box(xx - 12, yy - 11, xx + 12, yy + 11, 6)
            c.shadow(chunk, 1, 3, 3, 0.35)
            c.shape(chunk, sphere(xx - 4, yy - 5, 18, hexc("A8542A"), shine=0.35, ambient=0.55))
            for _ in range(4):
                px, py = xx + rnd.uniform(-9, 9), yy + rnd.uniform(-8, 8)
                c.shape(Stroke([(px - 3, py), (px + 3, py - 1)], 1.2), hexc("5E2A12"), 0.6)
    for x, y in ((40, 160), (200, 84), (60, 84)):
        c.shape(Ring(Ellipse(x, y, 12, 6), 1.6), hexc("F2E6F0"))
        c.shape(Ring(Ellipse(x, y, 7, 3.5), 1.2), hexc("E6CBE0"))
    for _ in range(20):
        x = rnd.uniform(150, 215)
        y = rnd.uniform(150, 162)
        a = math.radians(rnd.uniform(0, 180))
        c.shape(Stroke([(x, y), (x + 5 * math.cos(a), y + 2 * math.sin(a))], 0.8), hexc("3C8A2E"))
    return c


@picture("pic02.gif", "images")
def borscht_produce():
    # What goes into borscht: beetroot, cabbage, carrots, potatoes, onion, garlic.
    c = Canvas(240, 180)
    backdrop(c, hexc("F3EBDD"), hexc("E4D3BA"), 70)
    board = Box(16, 84, 224, 170, 14)
    c.shadow(board, 3, 5, 7, 0.4)
    c.shape(board, wood_paint(202, hexc("E9C48E"), hexc("C4905A")))
    c.shape(Ring(Box(17, 85, 223, 169, 13), 1.0), hexc("9A6634"), 0.6)
    c.shape(Box(17, 162, 223, 170, 8), hexc("A87440"), 0.8)
    # Cabbage half at the back.
    c.shadow(Circle(66, 86, 34), 2, 5, 6, 0.35)
    c.shape(Circle(66, 86, 34), sphere(58, 78, 40, hexc("9CCB5E"), shine=0.3, ambient=0.65))
    for a0 in range(200, 340, 28):
        c.shape(Stroke(arc(66, 96, 30, 34, a0, a0 + 40), 1.1), hexc("E4F2C6"), 0.8)
    c.shape(Stroke(arc(66, 86, 24, 26, 150, 390), 0.9), hexc("6E9E3A"), 0.6)
    # Beetroots with their stems.
    for bx, by, r in ((118, 112, 20), (150, 120, 15)):
        for k in (-1, 0, 1):
            c.shape(Stroke(bezier((bx, by - r + 2), (bx + k * 4, by - r - 10), (bx + k * 10, by - r - 18), (bx + k * 14, by - r - 26), 10), 1.4), hexc("A0284A"))
            c.shape(Ellipse(bx + k * 14, by - r - 28, 5, 8), hexc("4F8A2E"), 0.9)
        c.shadow(Circle(bx, by, r), 2, 4, 5, 0.4)
        c.shape(Circle(bx, by, r), sphere(bx, by, r, hexc("8E1A48"), shine=0.5))
        c.shape(Stroke([(bx, by + r - 1), (bx + 3, by + r + 7)], 0.8), hexc("6A1436"))
    # Carrots lying in front.
    for k, (x, y, ang) in enumerate(((60, 142, -8), (78, 152, -4))):
        body = Polygon(rotated([(x - 34, y - 5), (x + 28, y - 1.5), (x + 34, y), (x + 28, y + 1.5), (x - 34, y + 5), (x - 37, y)], x, y, ang))
        c.shadow(body, 1, 3, 3, 0.35)
        c.shape(body, linear(0, y - 6, 0, y + 6, [(0, hexc("FFA04A")), (1, hexc("D8641A"))]))
        for t in range(-26, 24, 9):
            c.shape(Stroke(rotated([(x + t, y - 3), (x + t + 2, y - 1)], x, y, ang), 0.5), hexc("B8520E"), 0.7)
        for j in range(4):
            tip = rotated([(x - 36, y), (x - 50 - j * 2, y - 8 + j * 5)], x, y, ang)
            c.shape(Stroke(tip, 1.1), hexc("4F9A2E"))
    # Potatoes, onion and garlic on the right.
    for x, y in ((186, 104), (204, 124)):
        c.shadow(Ellipse(x, y, 16, 12), 2, 3, 4, 0.35)
        c.shape(Ellipse(x, y, 16, 12), sphere(x - 4, y - 4, 18, hexc("D9B27A"), shine=0.3, ambient=0.7))
        for dx, dy in ((-5, -2), (4, 3), (6, -4)):
            c.shape(Circle(x + dx, y + dy, 0.9), hexc("8E6A3A"))
    onion = Circle(166, 146, 13) | Polygon([(160, 138), (166, 124), (172, 138)])
    c.shadow(onion, 2, 3, 4, 0.35)
    c.shape(onion, sphere(162, 142, 16, hexc("D8923A"), shine=0.4, ambient=0.65))
    for a0 in (250, 290):
        c.shape(Stroke(arc(166, 146, 10, 13, a0, a0 + 60), 0.5), hexc("A8621E"), 0.7)
    garlic = Circle(200, 152, 9) | Polygon([(196, 146), (200, 136), (204, 146)])
    c.shadow(garlic, 1, 2, 3, 0.3)
    c.shape(garlic, sphere(197, 149, 11, hexc("F4EFE6"), shine=0.3, ambient=0.8))
    for dx in (-4, 0, 4):
        c.shape(Stroke(arc(200 + dx * 0.2, 152, 3 + abs(dx) * 0.9, 8, 240, 300), 0.4), hexc("CFC3B0"))
    return c


@picture("pic04.gif", "images")
def vareniki():
    # Vareniki with potato, fried onion and sour cream.
    c = Canvas(240, 180)
    backdrop(c, hexc("F2EEE4"), hexc("E1D8C6"), 78)
    plate(c, 112, 118, 98, 42)
    c.shape(Ring(Ellipse(112, 118, 88, 37), 1.6), hexc("3D7FC2"), 0.7)
    rnd = random.Random(204)
    spots = [(78, 100, -10), (112, 96, 5), (146, 102, 18), (70, 124, -20), (104, 122, -2),
             (138, 126, 12), (90, 142, -8), (126, 144, 6)]
    for x, y, a in sorted(spots, key=lambda p: p[1]):
        outline = arc(x, y + 4, 17, 12, 180, 360, 18)
        body = Polygon(rotated(outline + [(x + 17, y + 6), (x - 17, y + 6)], x, y, a))
        c.shadow(body, 1, 2, 3, 0.3)
        c.shape(body, sphere(x - 4, y - 4, 20, hexc("FAF3DF"), shine=0.35, ambient=0.78))
        for k in range(9):
            px, py = rotated([(x - 15 + k * 3.75, y + 5.5)], x, y, a)[0]
            c.shape(Circle(px, py, 1.3), hexc("E6D8B8"))
        c.shape(Stroke(rotated(arc(x, y + 4, 14, 9, 200, 340, 12), x, y, a), 0.5), WHITE, 0.8)
    # Fried onion on top.
    for _ in range(40):
        x = rnd.uniform(70, 150)
        y = rnd.uniform(96, 138)
        ang = math.radians(rnd.uniform(0, 180))
        col = rnd.choice([hexc("C57A22"), hexc("A85A14"), hexc("E1A24A")])
        c.shape(Stroke([(x, y), (x + 4 * math.cos(ang), y + 2 * math.sin(ang))], 0.9), col)
    # Sour cream in a small bowl.
    bowl(c, 196, 118, 26, 18, hexc("3D7FC2"), hexc("F4F4F4"),
         content=radial(194, 118, 24, [(0, WHITE), (1, hexc("F1ECE2"))], 0.34))
    c.shape(Stroke(arc(194, 119, 9, 3, 200, 470), 0.8), hexc("E4DDD0"))
    for _ in range(12):
        x = rnd.uniform(80, 140)
        y = rnd.uniform(98, 136)
        a = math.radians(rnd.uniform(0, 180))
        c.shape(Stroke([(x, y), (x + 3.5 * math.cos(a), y + 1.5 * math.sin(a))], 0.7), hexc("3F8F2F"))
    return c


def fritter(c, x, y, rx, ry, top, edge, thick=4.0):
    c.shadow(Ellipse(x, y + thick, rx, ry), 1, 2, 3, 0.35)
    c.shape(Ellipse(x, y + thick, rx, ry), edge)
    c.shape(Box(x - rx, y, x + rx, y + thick) & Ellipse(x, y + thick / 2, rx, ry + thick), edge)
    c.shape(Ellipse(x, y, rx, ry), radial(x - rx * 0.2, y - ry * 0.2, rx, [(0, mix(top, WHITE, 0.25)), (0.7, top), (1, scale(top, 0.8))], ry / rx))


@picture("pic06.gif", "images")
def oladyi():
    # Oladyi with strawberry jam and sour cream.
    c = Canvas(240, 180)
    backdrop(c, hexc("F6ECDD"), hexc("E7D5BB"), 80)
    plate(c, 110, 120, 100, 42, rim=hexc("F2EDE6"))
    spots = [(80, 104), (112, 100), (144, 106), (66, 126), (98, 124), (130, 128), (160, 128), (88, 146), (122, 148)]
    for x, y in spots:
        fritter(c, x, y, 19, 9, hexc("E3A04E"), hexc("B86A26"), 5)
        c.shape(Ellipse(x + 3, y + 1, 8, 3), hexc("F6C87C"), 0.5, feather=3)
    # Jam on top of two, and a bowl of jam.
    for x, y in ((112, 100), (98, 124)):
        c.shape(Ellipse(x, y - 1, 9, 4), hexc("C0182C"), 0.9)
        c.shape(Ellipse(x - 2, y - 2, 3, 1.2), WHITE, 0.5)
    bowl(c, 196, 92, 22, 15, hexc("F4F1EA"), hexc("E9DFD0"),
         content=radial(194, 93, 20, [(0, hexc("D8283A")), (1, hexc("8E0E1E"))], 0.34))
    c.shape(Ellipse(190, 91, 3, 1.2), WHITE, 0.6)
    c.shape(Ellipse(130, 126, 11, 5), WHITE)
    c.shape(Stroke(arc(130, 126, 6, 2.2, 200, 470), 0.8), hexc("E8E0D4"))
    for x, y in ((206, 146), (218, 136)):
        berry = Polygon([(x - 7, y - 4), (x + 7, y - 4), (x, y + 8)]) | Circle(x - 3.5, y - 3, 3.8) | Circle(x + 3.5, y - 3, 3.8)
        c.shadow(berry, 1, 2, 3, 0.3)
        c.shape(berry, sphere(x - 2, y - 2, 10, hexc("E0283A"), shine=0.6))
        for dx, dy in ((-3, -2), (2, -1), (0, 3), (3, -4)):
            c.shape(Circle(x + dx, y + dy, 0.6), hexc("F8E08A"))
        c.shape(Polygon([(x - 5, y - 6), (x, y - 9), (x + 5, y - 6), (x, y - 4)]), hexc("4F9A2E"))
    return c


@picture("pic07.gif", "images")
def sharlotka():
    # Apple charlotte dusted with sugar, apples beside it.
    c = Canvas(240, 180)
    backdrop(c, hexc("F7EEDC"), hexc("E9D6B6"), 96)
    cx, cy = 112, 104
    plate(c, cx, cy + 34, 96, 30)
    side = (Box(cx - 78, cy, cx + 78, cy + 28) | Ellipse(cx, cy + 28, 78, 22))
    c.shadow(side, 2, 4, 6, 0.35)
    c.shape(side, linear(cx - 78, 0, cx + 78, 0, [(0, hexc("B8742C")), (0.35, hexc("E2A452")), (1, hexc("9A5A1E"))]))
    top = Ellipse(cx, cy, 78, 22)
    c.shape(top, radial(cx - 14, cy - 4, 78, [(0, hexc("F4CE7E")), (0.8, hexc("E0A04A")), (1, hexc("C98634"))], 0.3))
    # Apple slices fanned over the top.
    for k in range(14):
        a = math.radians(k * 360 / 14)
        x = cx + 52 * math.cos(a)
        y = cy + 14 * math.sin(a)
        piece = Polygon(rotated(arc(x, y, 11, 4.5, 180, 360, 10), x, y, math.degrees(a) + 90))
        c.shadow(piece, 0.5, 1, 1.5, 0.3)
        c.shape(piece, linear(x - 6, y - 4, x + 6, y + 4, [(0, hexc("FBEFC0")), (1, hexc("E8C46E"))]))
        c.shape(Stroke(rotated(arc(x, y, 11, 4.5, 190, 350, 10), x, y, math.degrees(a) + 90), 1.0), hexc("C8322A"), 0.9)
    for k in range(7):
        a = math.radians(k * 360 / 7 + 20)
        x = cx + 24 * math.cos(a)
        y = cy + 6 * math.sin(a)
        c.shape(Polygon(rotated(arc(x, y, 8, 3, 180, 360, 8), x, y, math.degrees(a) + 90)), hexc("F8E6A6"))
    n = Noise(207)
    c.shape(Ellipse(cx, cy, 70, 18), lambda x, y: (255, 255, 255, smoothstep(0.8, 0.86, n.value(x / 1.3, y / 1.3)) * 0.7))
    for x, y, r in ((196, 150, 15), (218, 138, 12)):
        c.shadow(Circle(x, y, r), 2, 3, 4, 0.3)
        c.shape(Circle(x, y, r), sphere(x, y, r, hexc("D8322A"), shine=0.7))
        c.shape(Stroke([(x, y - r + 2), (x + 2, y - r - 5)], 1.1), hexc("5A3A1A"))
        c.shape(Polygon([(x + 2, y - r - 2), (x + 11, y - r - 7), (x + 4, y - r)]), hexc("5F9A2E"))
    return c


@picture("pic08.gif", "images")
def olivier():
    # Olivier salad: diced potato, carrot, egg, pickles and peas in mayonnaise.
    c = Canvas(240, 180)
    backdrop(c, hexc("EEF1F4"), hexc("D9DEE4"), 90)
    cx, cy = 120, 100
    bowl(c, cx, cy, 90, 54, hexc("F7F7F5"), hexc("E6E8EA"), band=hexc("C8A24A"))
    mound = Ellipse(cx, cy - 4, 74, 30)
    c.shape(mound, radial(cx - 16, cy - 16, 80, [(0, hexc("FFF9EC")), (1, hexc("EFE2C4"))], 0.45))
    rnd = random.Random(208)
    colours = [hexc("F0DDB0")] * 4 + [hexc("F29A3E")] * 2 + [hexc("8FA84A")] * 2 + [hexc("FFFFFF")] * 2 + [hexc("F4C64A")]
    for _ in range(150):
        x = rnd.uniform(cx - 70, cx + 70)
        y = rnd.uniform(cy - 32, cy + 24)
        if mound.sdf(x, y) > -3:
            continue
        col = rnd.choice(colours)
        size = rnd.uniform(3.2, 4.6)
        cube = rbox(x, y, size, size, rnd.uniform(0, 90))
        c.shape(cube, sphere(x - 1, y - 1, size, col, shine=0.2, ambient=0.75))
    for _ in range(26):
        x = rnd.uniform(cx - 66, cx + 66)
        y = rnd.uniform(cy - 28, cy + 20)
        if mound.sdf(x, y) > -3:
            continue
        c.shape(Circle(x, y, 2.4), sphere(x, y, 2.4, hexc("6DB33F"), shine=0.6))
    # A parsley sprig on top.
    for k in range(5):
        a = math.radians(200 + k * 35)
        x = cx + 6 + 9 * math.cos(a)
        y = cy - 24 + 5 * math.sin(a)
        c.shape(Stroke([(cx + 6, cy - 20), (x, y)], 0.7), hexc("3F7A22"))
        c.shape(Circle(x, y, 3.6), sphere(x, y, 3.6, hexc("4F9A2E"), shine=0.3))
    return c


@picture("pic09.gif", "images")
def herring_fur():
    # Herring under a fur coat, layers showing at the cut.
    c = Canvas(240, 180)
    backdrop(c, hexc("F4EEF2"), hexc("E4D8E0"), 84)
    plate(c, 120, 126, 110, 42, rim=hexc("EEEAF0"))
    cx, top_y, rx, ry = 120, 92, 80, 24
    layers = [(hexc("8E1A48"), 10), (hexc("F29A3E"), 6), (hexc("F2E6C8"), 4), (hexc("C9B8B0"), 5), (hexc("F0DDB0"), 7)]
    depth = sum(h for _, h in layers)
    body = Box(cx - rx, top_y, cx + rx, top_y + depth) | Ellipse(cx, top_y + depth, rx, ry)
    c.shadow(body, 2, 5, 7, 0.4)
    y = top_y
    for col, h in layers:
        band = (Box(cx - rx, y, cx + rx, y + h) | Ellipse(cx, y + h, rx, ry)) - Ellipse(cx, y, rx, ry)
        c.shape(band, linear(cx - rx, 0, cx + rx, 0, [(0, scale(col, 0.8)), (0.4, col), (1, scale(col, 0.72))]))
        y += h
    top = Ellipse(cx, top_y, rx, ry)
    c.shape(top, radial(cx - 12, top_y - 4, rx, [(0, hexc("B02A60")), (1, hexc("7A1240"))], 0.3))
    # Mayonnaise net, grated yolk and dill.
    clip = Ellipse(cx, top_y, rx - 6, ry - 3)
    for k in range(-7, 8):
        x = cx + k * 12
        c.shape(Stroke([(x - 20, top_y - ry), (x + 20, top_y + ry)], 0.9) & clip, hexc("FFF8EE"), 0.9)
        c.shape(Stroke([(x + 20, top_y - ry), (x - 20, top_y + ry)], 0.9) & clip, hexc("FFF8EE"), 0.9)
    rnd = random.Random(209)
    for _ in range(60):
        x = rnd.uniform(cx - 40, cx + 40)
        y = rnd.uniform(top_y - 12, top_y + 12)
        if Ellipse(cx, top_y, 44, 13).sdf(x, y) < 0:
            c.shape(Circle(x, y, rnd.uniform(0.9, 1.6)), hexc("F6C83A"))
    for _ in range(16):
        x = rnd.uniform(cx - 30, cx + 30)
        y = rnd.uniform(top_y - 10, top_y + 10)
        a = math.radians(rnd.uniform(0, 180))
        c.shape(Stroke([(x, y), (x + 4 * math.cos(a), y + 1.6 * math.sin(a))], 0.8), hexc("3F8F2F"))
    return c


@picture("pic10.gif", "images")
def plov():
    # Plov on a blue platter, a head of garlic on top.
    c = Canvas(240, 180)
    backdrop(c, hexc("F6EAD6"), hexc("E6CFAA"), 80)
    cx, cy = 120, 122
    c.shadow(Ellipse(cx, cy, 112, 44), 2, 5, 9, 0.35)
    c.shape(Ellipse(cx, cy, 112, 44), linear(0, cy - 44, 0, cy + 44, [(0, hexc("4A86C8")), (1, hexc("1F4E8C"))]))
    c.shape(Ellipse(cx, cy + 2, 100, 38), hexc("F4F6FA"))
    for k in range(24):
        a = math.radians(k * 15)
        c.shape(Circle(cx + 106 * math.cos(a), cy + 41 * math.sin(a), 1.6), hexc("F4F6FA"), 0.9)
    mound = Ellipse(cx, cy - 12, 84, 36)
    c.shape(mound, radial(cx - 18, cy - 30, 90, [(0, hexc("F6C468")), (1, hexc("D9903A"))], 0.5))
    rnd = random.Random(210)
    for _ in range(520):
        x = rnd.uniform(cx - 84, cx + 84)
        y = rnd.uniform(cy - 48, cy + 24)
        if mound.sdf(x, y) > -1.5:
            continue
        col = rnd.choice([hexc("FBE3A6"), hexc("F7D286"), hexc("FFF0C8"), hexc("EDB65E")])
        a = rnd.uniform(0, 180)
        c.shape(Polygon(rotated(arc(x, y, 2.6, 1.0, 0, 360, 10), x, y, a)), col)
    for _ in range(34):
        x = rnd.uniform(cx - 70, cx + 70)
        y = rnd.uniform(cy - 40, cy + 12)
        if mound.sdf(x, y) > -4:
            continue
        a = math.radians(rnd.uniform(-30, 30))
        c.shape(Stroke([(x, y), (x + 9 * math.cos(a), y + 3 * math.sin(a))], 1.2), hexc("F07A1E"))
    for _ in range(12):
        x = rnd.uniform(cx - 64, cx + 64)
        y = rnd.uniform(cy - 34, cy + 10)
        if mound.sdf(x, y) > -6:
            continue
        chunk = rbox(x, y, 10, 8, rnd.uniform(0, 60))
        c.shadow(chunk, 1, 1, 2, 0.3)
        c.shape(chunk, sphere(x - 2, y - 2, 9, hexc("9A5228"), shine=0.35, ambient=0.6))
    garlic = Circle(cx, cy - 42, 12) | Polygon([(cx - 4, cy - 50), (cx, cy - 62), (cx + 4, cy - 50)])
    c.shadow(garlic, 2, 3, 3, 0.35)
    c.shape(garlic, sphere(cx - 3, cy - 46, 14, hexc("F2EBDD"), shine=0.3, ambient=0.8))
    for dx in (-6, -2, 2, 6):
        c.shape(Stroke(arc(cx + dx * 0.3, cy - 42, 3 + abs(dx) * 1.2, 11, 240, 300), 0.45), hexc("C8B89E"))
    c.shape(Stroke(bezier((cx + 40, cy - 30), (cx + 50, cy - 40), (cx + 60, cy - 36), (cx + 66, cy - 44), 10), 3.0), hexc("D8281C"))
    c.shape(Stroke([(cx + 66, cy - 44), (cx + 70, cy - 50)], 1.0), hexc("4F8A2E"))
    return c


@picture("pic11.gif", "images")
def syrniki():
    # Syrniki with sour cream, raspberries and blueberries.
    c = Canvas(240, 180)
    backdrop(c, hexc("F4EEE6"), hexc("E2D6C6"), 86)
    plate(c, 118, 122, 104, 42)
    spots = [(84, 106), (122, 100), (156, 110), (92, 134), (134, 136)]
    for x, y in spots:
        fritter(c, x, y, 22, 10, hexc("C8782C"), hexc("F4DDB0"), 7)
        c.shape(Ellipse(x - 2, y - 1, 12, 4.5), hexc("E8A050"), 0.7, feather=4)
    c.shape(Ellipse(120, 118, 16, 6), WHITE)
    c.shape(Stroke(arc(120, 118, 9, 3, 200, 470), 0.9), hexc("E8E0D4"))
    rnd = random.Random(211)
    for _ in range(7):
        x = rnd.uniform(60, 180)
        y = rnd.uniform(150, 158)
        c.shape(Circle(x, y, 4), sphere(x, y, 4, hexc("3B3F8E"), shine=0.6))
    for x, y in ((176, 92), (188, 102), (62, 96)):
        c.shadow(Ellipse(x, y, 6, 5), 1, 2, 2, 0.3)
        c.shape(Ellipse(x, y, 6, 5), sphere(x, y, 6, hexc("D8284A"), shine=0.5))
        for dx, dy in ((-2, -1), (2, -1), (0, 2), (-2, 2), (2, 2), (0, -3)):
            c.shape(Circle(x + dx, y + dy, 1.2), hexc("F06A84"), 0.6)
    c.shape(Polygon([(150, 96), (160, 88), (164, 96), (156, 100)]), hexc("4F9A2E"))
    return c


@picture("pic12.gif", "images")
def medovik():
    # A slice of honey cake, a jar of honey behind it.
    c = Canvas(240, 180)
    backdrop(c, hexc("F8EEDC"), hexc("EBD8B8"), 90)
    # Honey jar with a dipper.
    jar = Box(150, 40, 210, 112, 10)
    c.shadow(jar, 3, 4, 6, 0.35)
    c.shape(jar, linear(150, 0, 210, 0, [(0, hexc("C87814")), (0.35, hexc("F2B23C")), (1, hexc("A85E0E"))]), 0.95)
    c.shape(Box(156, 46, 164, 104, 3), WHITE, 0.25)
    c.shape(Box(146, 32, 214, 44, 4), linear(0, 32, 0, 44, [(0, hexc("E0C8A0")), (1, hexc("A8885A"))]))
    c.shape(Stroke([(178, 38), (196, 8)], 2.4), hexc("B98552"))
    c.shape(Ellipse(177, 40, 6, 8), hexc("9C6A3A"))
    # Plate and slice.
    plate(c, 104, 138, 92, 32)
    front = [(44, 112), (134, 124), (134, 162), (44, 150)]
    side = [(134, 124), (168, 104), (168, 142), (134, 162)]
    topf = [(44, 112), (90, 92), (168, 104), (134, 124)]
    c.shadow(Polygon(front + side[1:3]), 3, 4, 6, 0.4)
    fp = Polygon(front)
    c.shape(fp, hexc("F7E6C6"))
    for k in range(6):
        t0 = (k * 2 + 0.6) / 12.6
        t1 = (k * 2 + 1.6) / 12.6
        band = Polygon([(44, 112 + 38 * t0), (134, 124 + 38 * t0), (134, 124 + 38 * t1), (44, 112 + 38 * t1)])
        c.shape(band & fp, linear(44, 0, 134, 0, [(0, hexc("C47A2C")), (1, hexc("A8601C"))]))
    c.shape(Polygon(side), linear(134, 0, 168, 0, [(0, hexc("B8743A")), (1, hexc("8E5424"))]))
    n = Noise(213)
    crumb = Polygon(topf)
    c.shape(crumb, lambda x, y: mix(hexc("C98A44"), hexc("8E5424"), n.value(x / 2.2, y / 2.2)))
    c.shape(Polygon(side), lambda x, y: (90, 50, 20, smoothstep(0.5, 0.8, n.value(x / 2, y / 2)) * 0.6))
    # A fork on the plate.
    c.shape(Stroke([(150, 156), (192, 148)], 1.8), hexc("B9BEC4"))
    for dy in (-3, -1, 1, 3):
        c.shape(Stroke([(192, 148 + dy * 0.8), (204, 146 + dy)], 0.6), hexc("B9BEC4"))
    return c


@picture("povar.gif", "html")
def povar_gif():
    # Picture at the head of the help pages.
    c = Canvas(64, 64, WHITE)
    c.track_mask()
    puffs = Circle(20, 24, 10) | Circle(32, 18, 13) | Circle(44, 24, 10) | Circle(26, 30, 9) | Circle(38, 30, 9)
    band = Box(19, 33, 45, 49, 2.5)
    c.shadow(puffs | band, 2, 3, 3, 0.3, (20, 40, 60))
    c.shape(puffs, sphere(27, 18, 26, WHITE, shine=0.0, ambient=0.72))
    c.shape(band, linear(19, 0, 45, 0, [(0, hexc("F7F9FA")), (1, hexc("C2CBD2"))]))
    for x in range(22, 45, 4):
        c.shape(Stroke([(x, 35), (x, 47)], 0.45), hexc("AEB8C0"))
    c.shape(Ring(puffs | band, 0.5), hexc("8E9AA4"), 0.7)
    return c


# ---------------------------------------------------------------- output


def save(path, c):
    ext = path.rsplit(".", 1)[1].lower()
    rgb = c.rgb_bytes()
    if ext == "bmp":
        F.write_bmp(path, c.w, c.h, rgb)
    elif ext == "jpg":
        F.write_jpeg(path, c.w, c.h, rgb, quality=92)
    elif ext == "gif":
        alpha = c.alpha_bytes(0.5) if c.mask is not None else None
        palette, indices, transparent = F.quantize(c.w, c.h, rgb, 256, alpha)
        F.write_gif(path, c.w, c.h, palette, indices, transparent)
    else:
        raise ValueError(path)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "data")),
                    help="application data folder (default: data/ of the source tree)")
    ap.add_argument("--only", nargs="*", help="file names to draw (default: all)")
    args = ap.parse_args(argv)
    names = args.only or list(PICTURES)
    for name in names:
        if name not in PICTURES:
            ap.error("unknown picture " + name)
        folder, fn = PICTURES[name]
        c = fn()
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
        path = os.path.join(args.out, folder, name)
        save(path, c)
        print("%-22s %4d x %-4d %s" % (name, c.w, c.h, os.path.relpath(path, args.out)))


if __name__ == "__main__":
    main()
