"""Shared drawing helpers for the picture generator: SVG framing, lettering, shaggy
outlines and a deterministic noise so every run writes identical files."""

import math
import random

SCRIPT = "Kaushan Script"
SCRIPT_ALT = "Dancing Script"
SANS = "Liberation Sans"

# The lettering colours used across the windows, so every sign and title matches.
YELLOW = "#ffd52e"
OUTLINE = "#2b1606"
WHITE = "#fffdf6"


def fmt(v):
    """Short numbers keep the files small and diffs readable."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def svg(w, h, body, defs="", vb=None, extra=""):
    view = vb if vb else f"0 0 {w} {h}"
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="{view}" preserveAspectRatio="none"{extra}>\n{d}{body}\n</svg>\n'
    )


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def text(x, y, s, size, fill, outline=None, width=0.0, anchor="start", family=SCRIPT,
         weight="normal", extra="", shadow=None):
    """One line of lettering. The outline is painted under the fill (paint-order) so the
    letter shapes stay full width; an optional shadow is an offset dark copy."""
    common = (f'font-family="{family}" font-size="{fmt(size)}" font-weight="{weight}" '
              f'text-anchor="{anchor}"')
    out = ""
    if shadow:
        dx, dy, col = shadow
        out += (f'<text x="{fmt(x + dx)}" y="{fmt(y + dy)}" {common} fill="{col}"'
                + (f' stroke="{col}" stroke-width="{fmt(width)}" stroke-linejoin="round"'
                   if width else "")
                + f' {extra}>{esc(s)}</text>')
    stroke = ""
    if outline:
        stroke = (f' stroke="{outline}" stroke-width="{fmt(width)}" stroke-linejoin="round" '
                  f'paint-order="stroke"')
    out += f'<text x="{fmt(x)}" y="{fmt(y)}" {common} fill="{fill}"{stroke} {extra}>{esc(s)}</text>'
    return out


def poly(points, close=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + (" Z" if close else "")


def smooth(points, close=True):
    """Catmull-Rom through the points, as cubic Beziers: soft outlines from few numbers."""
    n = len(points)
    if n < 3:
        return poly(points, close)
    d = f"M{fmt(points[0][0])},{fmt(points[0][1])}"
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (close or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (close or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += (f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} "
              f"{fmt(p2[0])},{fmt(p2[1])}")
    return d + (" Z" if close else "")


def shaggy(cx, cy, rx, ry, tufts, length, rng, droop=0.6, a0=0.0, a1=2 * math.pi,
           jitter=0.35):
    """A closed fur outline around an ellipse: each tuft is a curved lock whose tip hangs
    towards the ground, which is what makes the silhouette read as long hair."""
    pts = []
    span = a1 - a0
    full = abs(span - 2 * math.pi) < 1e-6
    count = tufts if full else tufts + 1
    for i in range(count):
        a = a0 + span * (i + rng.uniform(-0.2, 0.2) * (0 < i < count - 1 or full)) / tufts
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a), a))
    d = ""
    for i in range(len(pts) - (0 if full else 1)):
        x1, y1, a = pts[i]
        x2, y2, b = pts[(i + 1) % len(pts)]
        if full and i == len(pts) - 1:
            b += 2 * math.pi
        m = (a + b) / 2
        ln = length * (1 + rng.uniform(-jitter, jitter))
        nx, ny = math.cos(m), math.sin(m) + droop
        norm = math.hypot(nx, ny) or 1
        nx, ny = nx / norm, ny / norm
        mx, my = (x1 + x2) / 2, (y1 + y2) / 2
        tx, ty = mx + nx * ln, my + ny * ln
        px, py = -ny, nx
        curl = rng.uniform(-0.35, 0.35) * ln
        c1 = (x1 + (tx - x1) * 0.6 + px * curl, y1 + (ty - y1) * 0.6 + py * curl)
        c2 = (x2 + (tx - x2) * 0.55 + px * curl * 0.4, y2 + (ty - y2) * 0.55 + py * curl * 0.4)
        if i == 0:
            d += f"M{fmt(x1)},{fmt(y1)}"
        d += (f" Q{fmt(c1[0])},{fmt(c1[1])} {fmt(tx)},{fmt(ty)}"
              f" Q{fmt(c2[0])},{fmt(c2[1])} {fmt(x2)},{fmt(y2)}")
    return d + (" Z" if full else "")


def strands(rng, region, count, length, colour, width, opacity=1.0, angle=90, spread=25):
    """Short curved hair strokes inside a box, mostly hanging down; used as fur texture."""
    x0, y0, x1, y1 = region
    out = []
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        a = math.radians(angle + rng.uniform(-spread, spread))
        ln = length * rng.uniform(0.6, 1.3)
        ex, ey = x + ln * math.cos(a), y + ln * math.sin(a)
        bend = rng.uniform(-0.3, 0.3) * ln
        out.append(f"M{fmt(x)},{fmt(y)} Q{fmt((x + ex) / 2 + bend)},{fmt((y + ey) / 2)} "
                   f"{fmt(ex)},{fmt(ey)}")
    return (f'<path d="{" ".join(out)}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
            f'stroke-linecap="round" opacity="{fmt(opacity)}"/>')


def jagged(points, rng, step, amp):
    """Subdivide a polyline and shake it: turns a few control points into a rocky edge."""
    out = []
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        n = max(1, int(math.hypot(x2 - x1, y2 - y1) / step))
        for k in range(n):
            t = k / n
            x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            if k:
                y += rng.uniform(-amp, amp)
                x += rng.uniform(-amp, amp) * 0.5
            out.append((x, y))
    out.append(points[-1])
    return out


def interp(points, x):
    """Height of a polyline (sorted by x) at x."""
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        if x1 <= x <= x2:
            return y1 + (y2 - y1) * (x - x1) / (x2 - x1 or 1)
    return points[-1][1] if x > points[-1][0] else points[0][1]


def lingrad(id_, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"'
                + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return (f'<linearGradient id="{id_}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
            f'y2="{fmt(y2)}"{u}>{s}</linearGradient>')


def radgrad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    f = ""
    if fx is not None:
        f = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"'
                + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return (f'<radialGradient id="{id_}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{f}{u}>'
            f"{s}</radialGradient>")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rng_for(name):
    """A fixed seed per picture: regenerating one picture never changes another."""
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))


_MEASURED = {}


def ink_box(s, size, family=SCRIPT, weight="normal", outline=0.0):
    """Ink bounds (left, top, right, bottom) of a line drawn at the origin, measured by
    rendering it: the script fonts have no metrics we could read here."""
    import os
    import subprocess
    import tempfile

    from check_art import read_png

    key = (s, size, family, weight, outline)
    if key in _MEASURED:
        return _MEASURED[key]
    pad = int(size * 2)
    w, h = int(size * len(s) * 1.2) + 2 * pad, int(size * 3)
    body = text(pad, size * 2, s, size, "#000", "#000" if outline else None, outline,
                family=family, weight=weight)
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "m.svg"), os.path.join(tmp, "m.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg(w, h, body))
        subprocess.run(["rsvg-convert", src, "-o", dst], check=True)
        pw, ph, rows = read_png(dst)
    xs, ys = [], []
    for y, row in enumerate(rows):
        alpha = row[3::4]
        hit = [x for x, a in enumerate(alpha) if a > 60]
        if hit:
            xs += (hit[0], hit[-1])
            ys.append(y)
    box = (min(xs) - pad, min(ys) - size * 2, max(xs) + 1 - pad, max(ys) + 1 - size * 2)
    _MEASURED[key] = box
    return box


def fitted(s, box_w, box_h, family=SCRIPT, weight="normal", outline=0.0):
    """Largest font size whose ink, outline included, fits the box (glyphs scale linearly)."""
    l, t, r, b = ink_box(s, 40, family, weight)
    size = min((box_w - outline) / (r - l), (box_h - outline) / (b - t)) * 40
    return math.floor(size * 2) / 2


def place(s, size, cx=None, left=None, right=None, baseline=None, top=None, bottom=None,
          family=SCRIPT, weight="normal", outline=0.0):
    """Origin (x, y) that puts the ink of a line where asked."""
    l, t, r, b = ink_box(s, size, family, weight, outline)
    if cx is not None:
        x = cx - (l + r) / 2
    elif left is not None:
        x = left - l
    else:
        x = right - r
    if baseline is not None:
        y = baseline
    elif top is not None:
        y = top - t
    else:
        y = bottom - b
    return x, y
