#!/usr/bin/env python3
"""Draws every picture of MORUPO and writes it as XPM under assets/pictures/.

Also writes the application icons (assets/icons/hicolor/*/apps/morupo.png, and the scalable
morupo.svg as shapes) from the same bird as the window icon.  Run it from anywhere:

    python3 tools/pictures/draw_pictures.py

The output is deterministic, so re-running it on unchanged drawings changes no file.
Afterwards, tools/pictures/contact_sheet.sh rebuilds docs/pictures.png to look at them all.
The fortune board's Japanese words are rendered with ImageMagick `convert` and the
IPA P Gothic font, without antialiasing, then thresholded to two colours.

Coordinates: x grows to the right, y grows downward, (0, 0) is the top-left pixel.
Shapes are tested at pixel centres (x + 0.5, y + 0.5).
"""

import math
import os
import struct
import subprocess
import tempfile
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PICTURES = os.path.join(ROOT, "assets", "pictures")
ICONS = os.path.join(ROOT, "assets", "icons", "hicolor")
FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"

# Shared colours.
SKY = "#0080FF"          # the play area; every bitmap of the main window sits on it
TEAL = "#008080"         # the window icon's background
LAVENDER = "#E6E6FA"     # the settings window's background, behind the second bottle
NONE = None              # transparent (icons only)
WHITE = "#FFFFFF"
BLACK = "#000000"


# --------------------------------------------------------------------------------------
# Canvas and shapes
# --------------------------------------------------------------------------------------

class Canvas:
    def __init__(self, width, height, background):
        self.w, self.h = width, height
        self.px = [[background] * width for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        return self.px[y][x]

    def set(self, x, y, colour):
        if self.inside(x, y):
            self.px[y][x] = colour

    def paint(self, mask, colour):
        for x, y in mask:
            self.set(x, y, colour)

    def art(self, left, top, rows, key):
        """Pastes an ASCII-art grid; characters missing from key are left untouched."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in key:
                    self.set(left + dx, top + dy, key[ch])

    def blit(self, other, left, top):
        for y in range(other.h):
            for x in range(other.w):
                self.set(left + x, top + y, other.px[y][x])

    def mirrored(self):
        out = Canvas(self.w, self.h, None)
        out.px = [list(reversed(row)) for row in self.px]
        return out

    def scaled(self, factor):
        out = Canvas(self.w * factor, self.h * factor, None)
        out.px = [[c for c in row for _ in range(factor)] for row in self.px for _ in range(factor)]
        return out


def pixels(w, h, test):
    """Mask of the pixels of a w x h canvas whose centre passes test(x, y)."""
    return {(x, y) for y in range(h) for x in range(w) if test(x + 0.5, y + 0.5)}


def ellipse(w, h, cx, cy, rx, ry):
    return pixels(w, h, lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0)


def egg(w, h, cx, cy, rx, ry, taper):
    """An egg: an ellipse whose width grows by taper from its top to its bottom."""
    def test(x, y):
        v = (y - cy) / ry
        if abs(v) > 1:
            return False
        half = rx * (1 + taper * v)
        return ((x - cx) / half) ** 2 + v * v <= 1.0
    return pixels(w, h, test)


def rotated_ellipse(w, h, cx, cy, a, b, angle_deg):
    """An ellipse with semi-axes a (along angle_deg, counter-clockwise from +x, y up) and b."""
    c, s = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))
    def test(x, y):
        dx, dy = x - cx, -(y - cy)
        u, v = dx * c + dy * s, -dx * s + dy * c
        return (u / a) ** 2 + (v / b) ** 2 <= 1.0
    return pixels(w, h, test)


def rect(x0, y0, x1, y1):
    """Inclusive rectangle."""
    return {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)}


def polygon(w, h, points):
    def test(x, y):
        inside = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return inside
    return pixels(w, h, test)


def capsule(w, h, x0, y0, x1, y1, r):
    """Every pixel within r of the segment (x0, y0)-(x1, y1)."""
    def test(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= r
    return pixels(w, h, test)


def line(x0, y0, x1, y1):
    """One-pixel Bresenham line between two pixels."""
    out = set()
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        out.add((x0, y0))
        if x0 == x1 and y0 == y1:
            return out
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def border(mask):
    """The pixels of mask that touch (4-neighbourhood) a pixel outside it: a one-pixel outline."""
    return {(x, y) for x, y in mask
            if not {(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)} <= mask}


def shifted(mask, dx, dy):
    return {(x + dx, y + dy) for x, y in mask}


def outlined(canvas, mask, fill, edge):
    canvas.paint(mask, fill)
    canvas.paint(border(mask), edge)


# --------------------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------------------

# Characters for the colours of an XPM, in the order colours first appear; ' ' is transparent.
XPM_CHARS = ".#+@$%&*=-;>,')!~{]^/(_:<[}|1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"


def write_xpm(canvas, name):
    colours = []
    for row in canvas.px:
        for c in row:
            if c not in colours:
                colours.append(c)
    chars, opaque = {}, iter(XPM_CHARS)
    for c in colours:
        chars[c] = " " if c is None else next(opaque)
    lines = ["/* XPM */", f"static const char *{name}_xpm[] = {{",
             f'"{canvas.w} {canvas.h} {len(colours)} 1",']
    for c in colours:
        lines.append(f'"{chars[c]} c {"None" if c is None else c.upper()}",')
    rows = ['"' + "".join(chars[c] for c in row) + '"' for row in canvas.px]
    lines.append(",\n".join(rows))
    lines.append("};")
    with open(os.path.join(PICTURES, name + ".xpm"), "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def write_png(canvas, path):
    """An RGBA PNG written with zlib, so the result does not depend on any image tool."""
    def rgba(c):
        if c is None:
            return b"\0\0\0\0"
        return bytes([int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16), 255])
    raw = b"".join(b"\0" + b"".join(rgba(c) for c in row) for row in canvas.px)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# --------------------------------------------------------------------------------------
# The bird of the window icon
# --------------------------------------------------------------------------------------

def draw_bird(size):
    """The pet as an egg-shaped white bird on teal, drawn for any icon size (designed at 32)."""
    s = size / 32
    c = Canvas(size, size, TEAL)
    ink, shade, beak, beak_edge, foot = "#202830", "#C8D0DC", "#FFD800", "#C07800", "#3A2418"
    # Feet first: the body covers the tops of the legs.
    # Below 32 pixels a leg or a toe no thinner than a pixel, so that a 16-pixel bird has feet.
    for side in (-1, 1):
        fx = 16 + side * 4
        c.paint(capsule(size, size, fx * s, 26 * s, fx * s, 29.2 * s, max(0.9 * s, 0.55)), foot)
        for toe in (-2.2, 0, 2.2):
            c.paint(capsule(size, size, fx * s, 29.4 * s, (fx + toe) * s, 30.4 * s,
                            max(0.75 * s, 0.5)), foot)
    body = egg(size, size, 16 * s, 16.5 * s, 11 * s, 12.5 * s, 0.12)
    c.paint(body, WHITE)
    # A soft shadow along the lower right gives the egg some roundness.
    lit = shifted(body, -round(2 * s), -round(2 * s))
    c.paint({p for p in body if p not in lit}, shade)
    c.paint(border(body), ink)
    # Eyes with a glint; below 32 pixels the glint would take most of the eye, and is left out.
    for ex in (11.5, 20.5):
        eye = ellipse(size, size, ex * s, 13 * s, 1.4 * s, 2.0 * s)
        c.paint(eye, ink)
        if size >= 32:
            c.set(int((ex - 0.5) * s), int(12 * s), WHITE)
    # A small beak pointing down.
    bk = polygon(size, size, [(13 * s, 16 * s), (19 * s, 16 * s), (16 * s, 20.5 * s)])
    outlined(c, bk, beak, beak_edge)
    # Rosy cheeks.
    for cx in (9, 23):
        c.paint(ellipse(size, size, cx * s, 17.5 * s, 1.6 * s, 1.0 * s), "#FFB0C0")
    return c


def bird_svg():
    """The same bird as draw_bird, as shapes on its 32-unit design grid: the scalable icon."""
    ink, shade, beak, beak_edge, foot = "#202830", "#C8D0DC", "#FFD800", "#C07800", "#3A2418"
    # The egg's outline, its width growing by 0.12 from top to bottom as in egg().
    cx, cy, rx, ry, taper = 16, 16.5, 11, 12.5, 0.12
    points = []
    for i in range(96):
        t = 2 * math.pi * i / 96
        v = -math.cos(t)
        points.append((cx + rx * (1 + taper * v) * math.sin(t), cy + ry * v))
    body = "M " + " L ".join(f"{x:.2f},{y:.2f}" for x, y in points) + " Z"
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
           f'<rect width="32" height="32" fill="{TEAL}"/>',
           f'<g stroke="{foot}" stroke-linecap="round" fill="none">']
    # Feet first: the body covers the tops of the legs.
    for side in (-1, 1):
        fx = 16 + side * 4
        out.append(f'<line x1="{fx}" y1="26" x2="{fx}" y2="29.2" stroke-width="1.8"/>')
        for toe in (-2.2, 0, 2.2):
            out.append(f'<line x1="{fx}" y1="29.4" x2="{fx + toe:g}" y2="30.4" stroke-width="1.5"/>')
    out.append('</g>')
    # The shade along the lower right: the body in shade, then white where the body lies shifted
    # up and to the left.
    out += [f'<clipPath id="body"><path d="{body}"/></clipPath>',
            f'<path d="{body}" fill="{shade}"/>',
            f'<g clip-path="url(#body)"><path d="{body}" fill="{WHITE}" '
            'transform="translate(-2 -2)"/></g>',
            f'<path d="{body}" fill="none" stroke="{ink}" stroke-width="1"/>']
    for ex in (11.5, 20.5):
        out.append(f'<ellipse cx="{ex}" cy="13" rx="1.4" ry="2" fill="{ink}"/>')
        out.append(f'<rect x="{int(ex - 0.5)}" y="12" width="1" height="1" fill="{WHITE}"/>')
    out.append(f'<path d="M 13,16 L 19,16 L 16,20.5 Z" fill="{beak}" stroke="{beak_edge}" '
               'stroke-width="1" stroke-linejoin="round"/>')
    for cheek in (9, 23):
        out.append(f'<ellipse cx="{cheek}" cy="17.5" rx="1.6" ry="1" fill="#FFB0C0"/>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------------------
# Icons
# --------------------------------------------------------------------------------------

def draw_sunglasses():
    c = Canvas(32, 32, NONE)
    frame, lens, glint = "#000000", "#202028", "#9098A8"
    # Arms running off to the edges, then the bridge, then the two lenses.
    c.paint(rect(0, 3, 3, 4), frame)
    c.paint(rect(28, 3, 31, 4), frame)
    c.paint(rect(13, 3, 18, 4), frame)
    for cx in (8.5, 23.5):
        shape = ellipse(32, 32, cx, 5.0, 6.5, 6.5) & rect(0, 2, 31, 10)
        outlined(c, shape, lens, frame)
        c.paint(rect(int(cx) - 5, 2, int(cx) + 6, 2), frame)
        # Two diagonal glints on each lens.
        gx = int(cx) - 3
        c.paint(line(gx, 6, gx + 2, 4), glint)
        c.paint(line(gx + 2, 7, gx + 3, 6), glint)
    return c


def draw_cigarette():
    c = Canvas(32, 32, NONE)
    edge, paper, paper_shade = "#404040", "#FFFFFF", "#D8D8D8"
    filter_, filter_dot = "#D89850", "#A86828"
    glow, glow_hot, ash = "#E02010", "#FFA020", "#808080"
    sx, sy, ex, ey = 4.0, 28.0, 28.0, 4.0          # lit end (lower left) to filter end
    length = math.hypot(ex - sx, ey - sy)
    ux, uy = (ex - sx) / length, (ey - sy) / length
    half = 2.4

    def where(x, y):
        t = (x - sx) * ux + (y - sy) * uy
        u = (x - sx) * -uy + (y - sy) * ux
        return t, u

    body = pixels(32, 32, lambda x, y: 0 <= where(x, y)[0] <= length and abs(where(x, y)[1]) <= half)
    for x, y in body:
        t, u = where(x + 0.5, y + 0.5)
        if t < 3.2:
            colour = glow_hot if abs(u) < 1.0 and t > 1.0 else glow
        elif t < 4.4:
            colour = ash
        elif t > length - 8.5:
            colour = filter_dot if (x * 3 + y * 5) % 7 == 0 else filter_
        else:
            colour = paper_shade if u > 1.2 else paper
        c.set(x, y, colour)
    c.paint(border(body) - {(x, y) for x, y in body if where(x + 0.5, y + 0.5)[0] < 3.2}, edge)
    # The glowing end has a darker red rim instead of the grey outline.
    c.paint({(x, y) for x, y in border(body) if where(x + 0.5, y + 0.5)[0] < 3.2}, "#901000")
    # A wisp of smoke rising from the lit end.
    smoke, smoke_far = "#A0A0A0", "#C8C8C8"
    for y in range(2, 23):
        x = round(4 + 1.6 * math.sin((22 - y) / 2.6))
        c.set(x, y, smoke if y > 11 else smoke_far)
    return c


def draw_halo():
    c = Canvas(32, 32, NONE)
    outer = ellipse(32, 32, 16, 25.5, 14.5, 5.5)
    inner = ellipse(32, 32, 16, 25.2, 9.5, 2.6)
    ring = outer - inner
    c.paint(ring, WHITE)
    # The far side of the ring is a little shaded, so it reads as a tilted ring.
    c.paint({(x, y) for x, y in ring if y < 24 and (x, y + 2) in inner}, "#E0E0E8")
    c.paint(border(ring), BLACK)
    return c


def draw_egg_nest():
    c = Canvas(32, 32, NONE)
    shell, shell_shade, shell_edge = WHITE, "#D4D8E0", "#505058"
    straw, straw_dark, straw_light, nest_edge = "#F0C830", "#C89618", "#FFE880", "#6A4A10"
    # The egg, then the nest in front of its lower half.
    shell_mask = egg(32, 32, 16, 13.5, 8.0, 10.5, 0.16)
    c.paint(shell_mask, shell)
    c.paint(shell_mask - shifted(shell_mask, -2, -1), shell_shade)
    c.paint(border(shell_mask), shell_edge)
    c.set(13, 7, "#F4F6FA")
    nest = ellipse(32, 32, 16, 21.5, 15.5, 9.5) & rect(0, 20, 31, 31)
    nest |= ellipse(32, 32, 16, 20.5, 15.5, 2.5)
    c.paint(nest, straw)
    # Straws: arcs following the bowl, crossed by a few strands the other way.
    for k, (dy, rx, ry) in enumerate(((1, 15, 7.5), (1, 13, 5.5), (2, 14, 8.5), (0, 11, 3.5))):
        arc = border(ellipse(32, 32, 16 + (k % 2), 20.5 + dy, rx, ry)) & nest
        c.paint({(x, y) for x, y in arc if y > 21 and (x * 7 + k * 3) % 9 < 6}, straw_dark)
    for x0 in (5, 12, 19, 25):
        c.paint(line(x0, 23, x0 + 3, 28) & nest, straw_dark)
    c.paint({(x, y) for x, y in nest if y <= 20 and (x, y - 1) not in nest}, straw_light)
    c.paint(border(nest), nest_edge)
    # A few loose straws poking out at the rim.
    for p in ((0, 18), (1, 19), (31, 18), (30, 19), (3, 17)):
        c.set(*p, straw_dark)
    return c


def draw_booklet():
    c = Canvas(32, 32, NONE)
    edge, cover, spine, page, page_line = "#282830", "#A0A0A8", "#70707A", WHITE, "#B8B8C0"
    pages = rect(8, 4, 27, 29)
    outlined(c, pages, page, edge)
    for y in range(7, 29, 3):
        c.paint(rect(25, y, 26, y), page_line)
    front = rect(5, 2, 24, 27)
    outlined(c, front, cover, edge)
    c.paint(rect(6, 3, 8, 26), spine)
    c.paint(rect(9, 3, 9, 26), edge)
    c.paint(rect(10, 3, 23, 3), "#C0C0C8")          # a lit top edge
    panel = rect(11, 7, 22, 20)
    outlined(c, panel, WHITE, "#606068")
    red = "#E01010"
    c.paint(rect(15, 9, 18, 18), red)
    c.paint(rect(12, 12, 21, 15), red)
    return c


# --------------------------------------------------------------------------------------
# Bitmaps of the main window
# --------------------------------------------------------------------------------------

BOTTLE = [
    # k cap edge, c cap, l cap light, o glass edge, B brown, H highlight, W label, r label print
    "  kkkk  ",
    " klccck ",
    " kcccck ",
    "  kkkk  ",
    "  oBBo  ",
    "  oHBo  ",
    "  oHBo  ",
    " oHBBBo ",
    "oHBBBBBo",
    "oHBBBBBo",
    "oWWWWWWo",
    "oWrrrrWo",
    "oWWWWWWo",
    "oWrrrWWo",
    "oWWWWWWo",
    "oHBBBBBo",
    "oHBBBBBo",
    "oHBBBBBo",
    "oHBBBBBo",
    "oHBBBBBo",
    " oooooo ",
]
BOTTLE_KEY = {"k": "#202020", "c": "#E8E8E8", "l": WHITE, "o": "#3A1C08", "B": "#8B4513",
              "H": "#C07840", "W": WHITE, "r": "#C03030"}


def draw_bottle(background):
    c = Canvas(8, 21, background)
    c.art(0, 0, BOTTLE, BOTTLE_KEY)
    return c


def bezier(p0, p1, p2, t):
    return tuple((1 - t) ** 2 * a + 2 * (1 - t) * t * b + t * t * c for a, b, c in zip(p0, p1, p2))


def wing(width, bend, tip, rows, palette):
    """A wing for the left side of the bird.

    Its arm arches from the root, on the right edge, through bend up to the tip at the upper
    left; rows of feathers hang from the arm. rows go from back to front, each as
    (count, length at the root, length at the tip, angle at the root, angle at the tip,
    half width, fills); angles are in degrees counter-clockwise from +x (y up).
    palette: the arm's fill, the feather lines, the outline.
    """
    w, h = width, 45
    root = (w - 0.5, 25.0)
    arm_fill, vein, edge = palette
    c = Canvas(w, h, SKY)
    shape = set()
    for count, root_len, tip_len, root_angle, tip_angle, half, fills in rows:
        # From the tip towards the root, so that each feather overlaps the next one out.
        for k in range(count):
            t = 1 - 0.85 * k / (count - 1)
            ax, ay = bezier(root, bend, tip, t)
            length = root_len + (tip_len - root_len) * t
            angle = root_angle + (tip_angle - root_angle) * t
            dx, dy = math.cos(math.radians(angle)), -math.sin(math.radians(angle))
            f = rotated_ellipse(w, h, ax + dx * (length / 2 - 2), ay + dy * (length / 2 - 2),
                                length / 2, half, angle)
            c.paint(f, fills[k % len(fills)])
            c.paint(border(f), vein)
            shape |= f
    arm = set()
    points = [bezier(root, bend, tip, i / 16) for i in range(17)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        arm |= capsule(w, h, x0, y0, x1, y1, 2.8)
    c.paint(arm, arm_fill)
    c.paint({(x, y) for x, y in arm if (x, y + 1) not in arm}, vein)
    shape |= arm
    c.paint(border(shape) - rect(w - 1, 0, w - 1, h), edge)
    return c


# Open, the arm rises steeply to the upper left and the feathers spread below it.
OPEN_ARM = ((31.0, 9.0), (16.0, 2.5))
# Folded, the arm stays short and the feathers hang almost straight down.
FOLDED_ARM = ((20.0, 8.0), (11.5, 2.5))


def wing_rows(back, front, arm_length):
    """Two rows of feathers: long ones behind, shorter ones in front."""
    if arm_length == "open":
        return [(9, 19, 21, 264, 214, 3.4, back), (8, 12, 14, 264, 214, 3.0, front)]
    return [(6, 19, 24, 268, 244, 3.2, back), (5, 12, 15, 268, 244, 2.9, front)]


WHITE_WING = ((WHITE,), (WHITE,), (WHITE, "#C8C8D0", "#8890A0"))
MAGIC_WING = (("#A070FF", "#9060F8"), ("#30F0FF", "#20E0F8"), ("#30F0FF", "#4020A0", "#301870"))


def draw_cloud():
    w, h = 72, 34
    c = Canvas(w, h, SKY)
    puffs = [(14, 23, 9, 8), (26, 15, 11, 10.5), (41, 12, 12, 11), (55, 17, 10, 9.5),
             (63, 24, 7.5, 7), (36, 25, 29, 7.5)]
    cloud = set()
    for cx, cy, rx, ry in puffs:
        cloud |= ellipse(w, h, cx, cy, rx, ry)
    c.paint(cloud, WHITE)
    c.paint(cloud - shifted(cloud, 0, -6), "#EEF0F8")
    c.paint(cloud - shifted(cloud, 0, -3), "#D4D8E6")
    c.paint(border(cloud), "#B8C8E8")
    return c


def draw_dove(raised):
    w, h = 42, 34
    c = Canvas(w, h, SKY)
    edge, feather, shade = "#505868", WHITE, "#D0D6E2"
    body = rotated_ellipse(w, h, 20, 20, 11.5, 6, 12)
    body |= ellipse(w, h, 31, 13, 4.5, 4.5)                     # head
    body |= capsule(w, h, 25, 18, 30, 14.5, 3.5)                 # neck
    body |= polygon(w, h, [(11, 19), (1, 14), (0, 19), (2, 24), (11, 23)])  # tail
    c.paint(body, feather)
    c.paint({(x, y) for x, y in body if (x, y - 2) in body and (x, y + 2) not in body}, shade)
    c.paint(border(body), edge)
    c.paint(line(2, 19, 9, 20) | line(2, 22, 9, 21), shade)     # tail feathers
    c.set(32, 12, BLACK)                                        # eye
    c.set(33, 12, BLACK)
    c.paint(polygon(w, h, [(35, 11.5), (39, 13.5), (35, 15)]), "#FFA000")  # beak
    # The sprig in its beak: a stem and three leaves.
    leaf, leaf_edge = "#30B030", "#106010"
    c.paint(line(37, 14, 40, 20), "#7A5020")
    for lx, ly, ang in ((38.5, 17.5, -30), (40.5, 15.5, 60), (39.0, 21.5, -60)):
        outlined(c, rotated_ellipse(w, h, lx, ly, 2.6, 1.3, ang), leaf, leaf_edge)
    # The near wing, up or down.
    if raised:
        wing_pts = [(13, 16), (9, 6), (8, 1), (13, 3), (18, 0), (20, 5), (25, 2), (25, 9), (24, 16)]
    else:
        wing_pts = [(13, 19), (24, 19), (23, 25), (20, 30), (17, 33), (14, 31), (11, 33), (10, 27)]
    wing_mask = polygon(w, h, wing_pts)
    c.paint(wing_mask, feather)
    c.paint(border(wing_mask), edge)
    if raised:
        c.paint(line(11, 6, 15, 13) | line(16, 4, 18, 12) | line(22, 6, 21, 12), shade)
    else:
        c.paint(line(13, 28, 15, 22) | line(17, 29, 19, 22) | line(21, 26, 21, 21), shade)
    return c


# --------------------------------------------------------------------------------------
# The fortune board, in small, for the settings window
# --------------------------------------------------------------------------------------

DIGITS = {  # 5 x 7 pixel font
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": [".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
}


def rendered_text(text, points=12):
    """Text rendered by ImageMagick in two colours, trimmed: a list of '#'/'.' rows."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "text.pbm")
        subprocess.run(["convert", "-font", FONT, "-pointsize", str(points), "+antialias",
                        "label:" + text, "-threshold", "50%", "-trim", "+repage",
                        "-compress", "none", out], check=True)
        with open(out, encoding="ascii") as f:
            tokens = [t for line in f for t in line.split("#")[0].split()]
    assert tokens[0] == "P1"
    w, h = int(tokens[1]), int(tokens[2])
    bits = "".join(tokens[3:])
    return ["".join("#" if bits[y * w + x] == "1" else "." for x in range(w)) for y in range(h)]


def centred(c, rows, left, top, width, height, colour):
    gw, gh = len(rows[0]), len(rows)
    c.art(left + (width - gw) // 2, top + (height - gh) // 2, rows, {"#": colour})


def draw_fortune_board():
    w, h = 152, 134
    c = Canvas(w, h, "#C0C0C0")
    cells = (8, 32, 56)           # where the cells sit on the board in play, in pixels
    for n in range(1, 10):
        left, top = cells[(n - 1) % 3], cells[(n - 1) // 3]
        ball = ellipse(w, h, left + 12.5, top + 12.5, 12.5, 12.5)
        outlined(c, ball, "#E0E0E0", BLACK)
        centred(c, DIGITS[str(n)], left, top + 1, 25, 22, BLACK)
    for i, word in enumerate(("恋愛", "相性", "友情")):
        centred(c, rendered_text(word), 82, cells[i] + 4, 33, 17, BLACK)
    for i, word in enumerate(("金運", "勉教", "健康")):
        for j, char in enumerate(word):
            centred(c, rendered_text(char), cells[i], 88 + 16 * j, 25, 17, BLACK)
    # A push button at the lower right.
    bx0, by0, bx1, by1 = 94, 98, 145, 125
    c.paint(rect(bx0, by0, bx1, by1), "#E0E0E0")
    c.paint(rect(bx0, by0, bx1, by0) | rect(bx0, by0, bx0, by1), WHITE)
    c.paint(rect(bx0 + 1, by1 - 1, bx1 - 1, by1 - 1) | rect(bx1 - 1, by0 + 1, bx1 - 1, by1 - 1), "#808080")
    c.paint(rect(bx0 - 1, by0 - 1, bx1 + 1, by0 - 1) | rect(bx0 - 1, by1 + 1, bx1 + 1, by1 + 1)
            | rect(bx0 - 1, by0, bx0 - 1, by1) | rect(bx1 + 1, by0, bx1 + 1, by1), BLACK)
    c.paint(rect(bx1, by0, bx1, by1) | rect(bx0, by1, bx1, by1), "#404040")
    centred(c, rendered_text("占い"), bx0, by0, bx1 - bx0 + 1, by1 - by0 + 1, BLACK)
    return c


# --------------------------------------------------------------------------------------

def main():
    os.makedirs(PICTURES, exist_ok=True)
    icon = draw_bird(32)
    pictures = {
        "window_icon": icon,
        "play_area": Canvas(370, 270, SKY),
        "sunglasses": draw_sunglasses(),
        "cigarette": draw_cigarette(),
        "halo": draw_halo(),
        "egg_nest": draw_egg_nest(),
        "booklet": draw_booklet(),
        "bottle": draw_bottle(SKY),
        "dove_raised": draw_dove(True),
        "dove_lowered": draw_dove(False),
        "cloud": draw_cloud(),
        "fortune_board": draw_fortune_board(),
        "bottle_lavender": draw_bottle(LAVENDER),
    }
    # The open and folded wings share their root rows and sit with them on the right edge.
    for name, width, arm, (back, front, palette) in (
            ("wing_white", 45, "open", WHITE_WING),
            ("wing_open", 45, "open", MAGIC_WING),
            ("wing_folded", 27, "folded", MAGIC_WING)):
        bend, tip = OPEN_ARM if arm == "open" else FOLDED_ARM
        left = wing(width, bend, tip, wing_rows(back, front, arm), palette)
        pictures[name + "_left"] = left
        pictures[name + "_right"] = left.mirrored()
    for name, canvas in pictures.items():
        write_xpm(canvas, name)

    # Panels and menus take the small sizes; each is drawn at its own size to stay crisp.
    for size in (16, 22, 24, 32, 48):
        write_png(draw_bird(size), os.path.join(ICONS, f"{size}x{size}", "apps", "morupo.png"))
    scalable = os.path.join(ICONS, "scalable", "apps", "morupo.svg")
    os.makedirs(os.path.dirname(scalable), exist_ok=True)
    with open(scalable, "w") as f:
        f.write(bird_svg())
    for factor in (2, 4, 8):
        size = 32 * factor
        write_png(icon.scaled(factor), os.path.join(ICONS, f"{size}x{size}", "apps", "morupo.png"))


if __name__ == "__main__":
    main()
