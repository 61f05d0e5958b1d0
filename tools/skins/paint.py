"""A small anti-aliased painter built on signed distance functions.

Every shape knows its signed distance (negative inside) and a bounding box;
coverage of a pixel is taken from the distance at its centre, which gives
smooth edges without supersampling.  Colours are (r, g, b) floats 0..255.
"""

import math

# ---------------------------------------------------------------- colours


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
            a[2] + (b[2] - a[2]) * t)


def scale(c, f):
    return (c[0] * f, c[1] * f, c[2] * f)


def hexc(s):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16))


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def ramp(stops, t):
    """stops: [(t, colour), ...] in increasing t."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


def linear(x0, y0, x1, y1, stops):
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1.0

    def paint(x, y):
        return ramp(stops, ((x - x0) * dx + (y - y0) * dy) / ll)
    return paint


def radial(cx, cy, r, stops, sy=1.0):
    def paint(x, y):
        return ramp(stops, math.hypot(x - cx, (y - cy) / sy) / r)
    return paint


def sphere(cx, cy, r, base, light=(-0.5, -0.6), shine=0.55, ambient=0.45):
    """Lit ball: diffuse from a light at upper left plus a soft highlight."""
    lx, ly = light
    lz = math.sqrt(max(0.0, 1 - lx * lx - ly * ly))

    def paint(x, y):
        nx = (x - cx) / r
        ny = (y - cy) / r
        d = nx * nx + ny * ny
        nz = math.sqrt(max(0.0, 1 - d))
        diff = max(0.0, nx * lx + ny * ly + nz * lz)
        f = ambient + (1 - ambient) * diff
        c = scale(base, f)
        glint = max(0.0, nx * lx + ny * ly + nz * lz) ** 18 * shine
        return mix(c, (255, 255, 255), clamp(glint))
    return paint


# ---------------------------------------------------------------- noise


class Noise:
    """Value noise on an integer lattice, optionally periodic."""

    def __init__(self, seed):
        self.seed = seed & 0xFFFFFFFF

    def _h(self, ix, iy):
        h = (ix * 374761393 + iy * 668265263 + self.seed * 2246822519) & 0xFFFFFFFF
        h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
        return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0

    def value(self, x, y, px=None, py=None):
        ix = math.floor(x)
        iy = math.floor(y)
        fx = x - ix
        fy = y - iy
        ux = fx * fx * (3 - 2 * fx)
        uy = fy * fy * (3 - 2 * fy)
        x0, x1, y0, y1 = ix, ix + 1, iy, iy + 1
        if px:
            x0 %= px
            x1 %= px
        if py:
            y0 %= py
            y1 %= py
        a = self._h(x0, y0)
        b = self._h(x1, y0)
        c = self._h(x0, y1)
        d = self._h(x1, y1)
        return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy

    def fbm(self, x, y, octaves=4, px=None, py=None, gain=0.5):
        total = 0.0
        amp = 1.0
        norm = 0.0
        f = 1
        for _ in range(octaves):
            total += amp * self.value(x * f, y * f,
                                      px * f if px else None,
                                      py * f if py else None)
            norm += amp
            amp *= gain
            f *= 2
        return total / norm


# ---------------------------------------------------------------- shapes


class Shape:
    bbox = (0, 0, 0, 0)

    def sdf(self, x, y):
        raise NotImplementedError

    def moved(self, dx, dy):
        return Moved(self, dx, dy)

    def grown(self, r):
        return Grown(self, r)

    def __or__(self, other):
        return Union(self, other)

    def __and__(self, other):
        return Intersect(self, other)

    def __sub__(self, other):
        return Subtract(self, other)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def sdf(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.bbox = (cx - rx, cy - ry, cx + rx, cy + ry)

    def sdf(self, x, y):
        px = (x - self.cx)
        py = (y - self.cy)
        k0 = math.hypot(px / self.rx, py / self.ry)
        k1 = math.hypot(px / (self.rx * self.rx), py / (self.ry * self.ry))
        if k1 == 0:
            return -min(self.rx, self.ry)
        return k0 * (k0 - 1.0) / k1


class Box(Shape):
    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.cx = (x0 + x1) / 2
        self.cy = (y0 + y1) / 2
        self.hx = (x1 - x0) / 2 - r
        self.hy = (y1 - y0) / 2 - r
        self.r = r
        self.bbox = (x0, y0, x1, y1)

    def sdf(self, x, y):
        qx = abs(x - self.cx) - self.hx
        qy = abs(y - self.cy) - self.hy
        out = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return out + min(max(qx, qy), 0.0) - self.r


def _seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else clamp(((x - ax) * dx + (y - ay) * dy) / ll)
    return math.hypot(x - ax - dx * t, y - ay - dy * t)


class Stroke(Shape):
    """Polyline(s) of a given half width with round caps and joins."""

    def __init__(self, lines, hw):
        if lines and isinstance(lines[0][0], (int, float)):
            lines = [lines]
        self.segs = []
        xs, ys = [], []
        for pts in lines:
            if len(pts) == 1:
                pts = [pts[0], pts[0]]
            for a, b in zip(pts, pts[1:]):
                self.segs.append((a[0], a[1], b[0], b[1]))
            xs += [p[0] for p in pts]
            ys += [p[1] for p in pts]
        self.hw = hw
        self.bbox = (min(xs) - hw, min(ys) - hw, max(xs) + hw, max(ys) + hw)

    def sdf(self, x, y):
        best = 1e9
        for ax, ay, bx, by in self.segs:
            d = _seg_dist(x, y, ax, ay, bx, by)
            if d < best:
                best = d
        return best - self.hw


class Polygon(Shape):
    def __init__(self, pts):
        self.pts = list(pts)
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))

    def sdf(self, x, y):
        pts = self.pts
        n = len(pts)
        d = 1e18
        inside = False
        j = n - 1
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[j]
            d = min(d, _seg_dist(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y):
                xc = ax + (y - ay) * (bx - ax) / (by - ay)
                if x < xc:
                    inside = not inside
            j = i
        return -d if inside else d


class Moved(Shape):
    def __init__(self, s, dx, dy):
        self.s, self.dx, self.dy = s, dx, dy
        b = s.bbox
        self.bbox = (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy)

    def sdf(self, x, y):
        return self.s.sdf(x - self.dx, y - self.dy)


class Grown(Shape):
    def __init__(self, s, r):
        self.s, self.r = s, r
        b = s.bbox
        self.bbox = (b[0] - r, b[1] - r, b[2] + r, b[3] + r)

    def sdf(self, x, y):
        return self.s.sdf(x, y) - self.r


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes
        self.bbox = (min(s.bbox[0] for s in shapes), min(s.bbox[1] for s in shapes),
                     max(s.bbox[2] for s in shapes), max(s.bbox[3] for s in shapes))

    def sdf(self, x, y):
        return min(s.sdf(x, y) for s in self.shapes)


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bbox = (max(a.bbox[0], b.bbox[0]), max(a.bbox[1], b.bbox[1]),
                     min(a.bbox[2], b.bbox[2]), min(a.bbox[3], b.bbox[3]))

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), self.b.sdf(x, y))


class Subtract(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bbox = a.bbox

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), -self.b.sdf(x, y))


class Ring(Shape):
    def __init__(self, s, hw):
        self.s, self.hw = s, hw
        b = s.bbox
        self.bbox = (b[0] - hw, b[1] - hw, b[2] + hw, b[3] + hw)

    def sdf(self, x, y):
        return abs(self.s.sdf(x, y)) - self.hw


def arc(cx, cy, rx, ry, a0, a1, n=None):
    """Points of an elliptic arc, angles in degrees, y pointing down."""
    if n is None:
        n = max(4, int(abs(a1 - a0) / 10 * max(1.0, (rx + ry) / 8)))
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def bezier(p0, p1, p2, p3, n=24):
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        pts.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return pts


# ---------------------------------------------------------------- canvas


class Canvas:
    def __init__(self, w, h, bg=(255, 255, 255)):
        self.w = w
        self.h = h
        self.px = [0.0] * (w * h * 3)
        self.mask = None
        self.fill(bg)

    def track_mask(self):
        """Start recording which pixels get painted (for a transparent colour)."""
        self.mask = [0.0] * (self.w * self.h)

    def fill(self, paint):
        const = isinstance(paint, tuple)
        px = self.px
        for y in range(self.h):
            for x in range(self.w):
                c = paint if const else paint(x + 0.5, y + 0.5)
                i = 3 * (y * self.w + x)
                px[i], px[i + 1], px[i + 2] = c[0], c[1], c[2]

    def get(self, x, y):
        i = 3 * (y * self.w + x)
        return (self.px[i], self.px[i + 1], self.px[i + 2])

    def put(self, x, y, c):
        i = 3 * (y * self.w + x)
        self.px[i], self.px[i + 1], self.px[i + 2] = c[0], c[1], c[2]

    def shape(self, sh, paint, opacity=1.0, feather=1.0, mode="normal"):
        """Paints a shape.  feather > 1 gives a soft edge (shadows, glows).

        mode: "normal", "multiply" or "screen"; paint may also return a
        4-tuple whose last item scales the opacity.
        """
        x0 = max(0, int(math.floor(sh.bbox[0] - feather)))
        y0 = max(0, int(math.floor(sh.bbox[1] - feather)))
        x1 = min(self.w, int(math.ceil(sh.bbox[2] + feather)) + 1)
        y1 = min(self.h, int(math.ceil(sh.bbox[3] + feather)) + 1)
        const = isinstance(paint, tuple)
        px = self.px
        mask = self.mask
        for y in range(y0, y1):
            fy = y + 0.5
            for x in range(x0, x1):
                fx = x + 0.5
                d = sh.sdf(fx, fy)
                cov = 0.5 - d / feather
                if cov <= 0:
                    continue
                if cov > 1:
                    cov = 1.0
                c = paint if const else paint(fx, fy)
                a = cov * opacity
                if len(c) == 4:
                    a *= c[3]
                if a <= 0:
                    continue
                i = 3 * (y * self.w + x)
                r, g, b = px[i], px[i + 1], px[i + 2]
                if mode == "multiply":
                    c = (r * c[0] / 255, g * c[1] / 255, b * c[2] / 255)
                elif mode == "screen":
                    c = (255 - (255 - r) * (255 - c[0]) / 255,
                         255 - (255 - g) * (255 - c[1]) / 255,
                         255 - (255 - b) * (255 - c[2]) / 255)
                px[i] = r + (c[0] - r) * a
                px[i + 1] = g + (c[1] - g) * a
                px[i + 2] = b + (c[2] - b) * a
                if mask is not None:
                    j = y * self.w + x
                    if a > mask[j]:
                        mask[j] = a

    def shadow(self, sh, dx=3, dy=4, blur=6, opacity=0.35, colour=(40, 25, 10)):
        self.shape(sh.moved(dx, dy), colour, opacity, feather=blur)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            ty = oy + y
            if not 0 <= ty < self.h:
                continue
            for x in range(other.w):
                tx = ox + x
                if 0 <= tx < self.w:
                    self.put(tx, ty, other.get(x, y))

    def apply(self, f):
        """f(x, y, colour) -> colour, over every pixel."""
        for y in range(self.h):
            for x in range(self.w):
                self.put(x, y, f(x + 0.5, y + 0.5, self.get(x, y)))

    def rgb_bytes(self):
        out = bytearray(len(self.px))
        for i, v in enumerate(self.px):
            v = int(v + 0.5)
            out[i] = 0 if v < 0 else 255 if v > 255 else v
        return bytes(out)

    def alpha_bytes(self, threshold=0.5):
        return bytes(1 if m >= threshold else 0 for m in self.mask)


# ---------------------------------------------------------------- lettering
# Stroke glyphs on a box 0..w by 0..6 (cap height 6, y down, baseline 6;
# descenders reach 7).


def _glyphs():
    g = {}

    def E(cx, cy, rx, ry):
        return arc(cx, cy, rx, ry, 0, 360, 36)
    g["А"] = (4, [[(0, 6), (2, 0), (4, 6)], [(0.75, 3.9), (3.25, 3.9)]])
    g["Б"] = (3.8, [[(3.6, 0), (0, 0), (0, 6)],
                    [(0, 3), (2.1, 3)] + arc(2.1, 4.5, 1.6, 1.5, -90, 90) + [(0, 6)]])
    g["В"] = (3.8, [[(0, 0), (0, 6)],
                    [(0, 0), (2.0, 0)] + arc(2.0, 1.4, 1.4, 1.4, -90, 90) + [(0, 2.8)],
                    [(0, 2.8), (2.1, 2.8)] + arc(2.1, 4.4, 1.7, 1.6, -90, 90) + [(0, 6)]])
    g["Г"] = (3.4, [[(3.4, 0), (0, 0), (0, 6)]])
    g["Д"] = (4.4, [[(1.1, 0), (3.7, 0), (3.7, 6)], [(1.1, 0), (0.9, 4.0), (0.4, 6)],
                    [(-0.1, 6), (4.5, 6)], [(-0.1, 6), (-0.1, 7.1)], [(4.5, 6), (4.5, 7.1)]])
    g["Е"] = (3.5, [[(3.5, 0), (0, 0), (0, 6), (3.5, 6)], [(0, 3), (3.0, 3)]])
    g["Ё"] = (3.5, g["Е"][1] + [[(1.0, -1.3)], [(2.5, -1.3)]])
    g["Ж"] = (5.2, [[(0, 0), (2.6, 3), (0, 6)], [(5.2, 0), (2.6, 3), (5.2, 6)], [(2.6, 0), (2.6, 6)]])
    g["З"] = (3.8, [arc(1.8, 1.5, 1.7, 1.5, 205, 450), arc(1.9, 4.5, 1.9, 1.5, 270, 515)])
    g["И"] = (3.8, [[(0, 0), (0, 6), (3.8, 0), (3.8, 6)]])
    g["Й"] = (3.8, g["И"][1] + [arc(1.9, -1.5, 1.0, 0.6, 0, 180)])
    g["К"] = (3.8, [[(0, 0), (0, 6)], [(3.6, 0), (0.2, 3.2)], [(1.1, 2.4), (3.8, 6)]])
    g["Л"] = (3.8, [[(0, 5.9), (0.6, 5.5), (1.2, 0), (3.8, 0), (3.8, 6)]])
    g["М"] = (4.8, [[(0, 6), (0, 0), (2.4, 4.4), (4.8, 0), (4.8, 6)]])
    g["Н"] = (3.8, [[(0, 0), (0, 6)], [(3.8, 0), (3.8, 6)], [(0, 3), (3.8, 3)]])
    g["О"] = (4.2, [E(2.1, 3, 2.1, 3)])
    g["П"] = (3.8, [[(0, 6), (0, 0), (3.8, 0), (3.8, 6)]])
    g["Р"] = (3.6, [[(0, 6), (0, 0), (2.0, 0)] + arc(2.0, 1.6, 1.6, 1.6, -90, 90) + [(0, 3.2)]])
    g["С"] = (4.0, [arc(2.2, 3, 2.2, 3, 325, 35)])
    g["Т"] = (4.0, [[(0, 0), (4, 0)], [(2, 0), (2, 6)]])
    g["У"] = (4.0, [[(0, 0), (2.1, 3.9)], [(4, 0), (1.7, 5.1), (1.1, 5.8), (0.3, 6)]])
    g["Ф"] = (4.8, [[(2.4, 0), (2.4, 6)], E(2.4, 2.9, 2.4, 1.8)])
    g["Х"] = (4.0, [[(0, 0), (4, 6)], [(4, 0), (0, 6)]])
    g["Ц"] = (4.4, [[(0, 0), (0, 6), (4.4, 6), (4.4, 7.1)], [(3.7, 0), (3.7, 6)]])
    g["Ч"] = (3.6, [[(0, 0), (0, 2.0), (0.5, 3.0), (1.6, 3.4), (3.6, 3.3)], [(3.6, 0), (3.6, 6)]])
    g["Ш"] = (5.0, [[(0, 0), (0, 6), (5, 6), (5, 0)], [(2.5, 0), (2.5, 6)]])
    g["Щ"] = (5.6, [[(0, 0), (0, 6), (5.6, 6), (5.6, 7.1)], [(2.5, 0), (2.5, 6)], [(5.0, 0), (5.0, 6)]])
    g["Ъ"] = (4.6, [[(0, 0), (1.0, 0), (1.0, 6), (3.0, 6)] + arc(3.0, 4.5, 1.6, 1.5, 90, -90) + [(1.0, 3)]])
    g["Ы"] = (4.8, [[(0, 0), (0, 6), (1.8, 6)] + arc(1.8, 4.5, 1.5, 1.5, 90, -90) + [(0, 3)],
                    [(4.8, 0), (4.8, 6)]])
    g["Ь"] = (3.6, [[(0, 0), (0, 6), (2.0, 6)] + arc(2.0, 4.5, 1.6, 1.5, 90, -90) + [(0, 3)]])
    g["Э"] = (4.0, [arc(1.8, 3, 2.2, 3, 215, 505), [(1.2, 3), (4.0, 3)]])
    g["Ю"] = (5.4, [[(0, 0), (0, 6)], [(0, 3), (1.5, 3)], E(3.6, 3, 1.8, 3)])
    g["Я"] = (3.7, [[(3.7, 6), (3.7, 0), (1.7, 0)] + arc(1.7, 1.6, 1.6, 1.6, 270, 90) + [(3.7, 3.2)],
                    [(1.9, 3.2), (0, 6)]])
    g["0"] = (3.6, [E(1.8, 3, 1.8, 3)])
    g["1"] = (3.0, [[(0.4, 1.3), (2.0, 0), (2.0, 6)], [(0.5, 6), (3.2, 6)]])
    g["2"] = (3.6, [arc(1.8, 1.7, 1.8, 1.7, 195, 375) + [(0, 6), (3.7, 6)]])
    g["3"] = (3.6, [arc(1.7, 1.5, 1.6, 1.5, 210, 450), arc(1.8, 4.5, 1.8, 1.5, 270, 510)])
    g["4"] = (3.8, [[(2.9, 6), (2.9, 0), (0, 4.2), (3.8, 4.2)]])
    g["5"] = (3.6, [[(3.5, 0), (0.5, 0), (0.2, 2.7)] + arc(1.8, 4.1, 1.8, 1.9, 222, 500)])
    g["6"] = (3.8, [E(1.9, 4.1, 1.9, 1.9), arc(3.8, 4.1, 3.8, 4.1, 180, 262)])
    g["7"] = (3.6, [[(0, 0), (3.6, 0), (1.2, 6)]])
    g["8"] = (3.6, [E(1.8, 1.5, 1.5, 1.5), E(1.8, 4.4, 1.8, 1.6)])
    g["9"] = (3.8, [E(1.9, 1.9, 1.9, 1.9), arc(0.0, 1.9, 3.8, 4.1, 0, 82)])
    g["."] = (0.8, [[(0.4, 6)]])
    g[","] = (0.8, [[(0.5, 5.8), (0.1, 7)]])
    g["-"] = (2.6, [[(0.2, 3.3), (2.4, 3.3)]])
    g["!"] = (0.8, [[(0.4, 0), (0.4, 4.2)], [(0.4, 6)]])
    g[" "] = (2.2, [])
    return g


GLYPHS = _glyphs()


class Text(Shape):
    """A line of capital letters as one shape; size is the cap height in px."""

    def __init__(self, text, x, y, size, weight=0.09, spacing=1.3, italic=0.0):
        self.parts = []
        u = size / 6.0
        self.hw = max(0.6, size * weight)
        pen = x
        for ch in text.upper():
            gw, strokes = GLYPHS.get(ch, GLYPHS[" "])
            lines = []
            for st in strokes:
                pts = [(pen + px_ * u + (6 - py_) * u * italic, y + py_ * u)
                       for px_, py_ in st]
                lines.append(pts)
            if lines:
                self.parts.append(Stroke(lines, self.hw))
            pen += (gw + spacing) * u
        self.width = pen - x - spacing * u
        self.height = size
        if self.parts:
            b = [p.bbox for p in self.parts]
            self.bbox = (min(v[0] for v in b), min(v[1] for v in b),
                         max(v[2] for v in b), max(v[3] for v in b))
        else:
            self.bbox = (x, y, x, y)

    def sdf(self, x, y):
        best = 1e9
        for p in self.parts:
            b = p.bbox
            if x < b[0] - 12 or x > b[2] + 12 or y < b[1] - 12 or y > b[3] + 12:
                continue
            d = p.sdf(x, y)
            if d < best:
                best = d
        return best


def text_width(text, size, spacing=1.3):
    u = size / 6.0
    total = 0.0
    for ch in text.upper():
        total += (GLYPHS.get(ch, GLYPHS[" "])[0] + spacing) * u
    return total - spacing * u


def centred_text(text, cx, y, size, **kw):
    w = text_width(text, size, kw.get("spacing", 1.3))
    return Text(text, cx - w / 2, y, size, **kw)
