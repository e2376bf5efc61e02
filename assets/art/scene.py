"""The four stacked layers of the mountain scene and the rising snow bank.

The skylines are laid out around the fifteen places where figures pop up: each place
sits in a saddle or on a shoulder of the layer in front of it, so that layer hides the
lower part of the figure and only head and shoulders show. Everything is drawn in cold
tints (blue the largest component), because the hit test counts warm pixels as figure."""

import math

from artlib import (fmt, interp, jagged, lingrad, poly, radgrad, rng_for, smooth, svg)

SNOW = "#eef4fd"
SNOW_SHADE = "#a8bfe3"
ROCK = "#56627e"
ROCK_DARK = "#363f58"
FIR = "#2c4462"
FIR_DARK = "#1c2c45"


def _area(skyline, bottom):
    pts = list(skyline) + [(skyline[-1][0], bottom), (skyline[0][0], bottom)]
    return poly(pts)


def _fir(x, y, h, rng, snow=True):
    """A snow-laden fir: stacked tiers, each with a white upper edge."""
    w = h * 0.42
    out = [f'<rect x="{fmt(x - h * 0.04)}" y="{fmt(y - h * 0.12)}" width="{fmt(h * 0.08)}" '
           f'height="{fmt(h * 0.12)}" fill="{FIR_DARK}"/>']
    tiers = 4
    for t in range(tiers):
        top = y - h + h * 0.22 * t
        base = top + h * 0.42
        half = w * (0.45 + 0.55 * (t + 1) / tiers)
        out.append(f'<path d="{poly([(x, top), (x + half, base), (x - half, base)])}" '
                   f'fill="{FIR if t % 2 else FIR_DARK}"/>')
        if snow:
            sy = top + (base - top) * 0.35
            out.append(f'<path d="M{fmt(x)},{fmt(top)} L{fmt(x + half * 0.55)},{fmt(sy + 1)} '
                       f'Q{fmt(x)},{fmt(sy - 1 + rng.uniform(-1, 1))} {fmt(x - half * 0.6)},{fmt(sy + 2)} Z" '
                       f'fill="{SNOW}" opacity="0.92"/>')
    return "".join(out)


def _streaks(rng, skyline, x0, x1, count, length, colour, opacity, lean):
    """Rock ribs running down a slope from just under the ridge."""
    out = []
    for _ in range(count):
        x = rng.uniform(x0, x1)
        y = interp(skyline, x) + rng.uniform(2, 14)
        ln = length * rng.uniform(0.5, 1.2)
        w = rng.uniform(1.5, 4.5)
        ex, ey = x + lean * ln * rng.uniform(0.5, 1.0), y + ln
        out.append(poly([(x - w, y), (x + w * 0.6, y - 1), (ex + w * 0.3, ey), (ex - w * 0.2, ey - ln * 0.2)]))
    return f'<path d="{" ".join(out)}" fill="{colour}" opacity="{fmt(opacity)}"/>'


def himmel():
    w, h = 1000, 197
    rng = rng_for("himmel")
    defs = (lingrad("sky", [(0, "#173f93"), (0.55, "#3f78cf"), (1, "#b7d2f3")])
            + radgrad("glow", [(0, "#ffffff", 0.85), (0.25, "#ffffff", 0.35), (1, "#ffffff", 0)],
                      cx=880, cy=38, r=190, units="userSpaceOnUse")
            + lingrad("haze", [(0, "#cfdef4"), (1, "#e4edf9")])
            + radgrad("fade", [(0, "#ffffff"), (0.5, "#ffffff", 0.6), (1, "#ffffff", 0)],
                      cx=880, cy=38, r=820, units="userSpaceOnUse")
            + '<mask id="rayfade" maskUnits="userSpaceOnUse" x="0" y="0" width="1000" height="197">'
              '<rect width="1000" height="197" fill="url(#fade)"/></mask>')
    # Lower edge of the sky: the peaks layer covers everything below y 170.
    edge = [(x, 186 + 4 * math.sin(x / 37.0)) for x in range(0, 1001, 25)]
    clip = poly([(0, 0), (1000, 0)] + edge[::-1])
    defs += f'<clipPath id="c"><path d="{clip}"/></clipPath>'
    body = ['<g clip-path="url(#c)">', f'<rect width="{w}" height="{h}" fill="url(#sky)"/>']
    rays = []
    for i in range(16):
        a = math.radians(100 + i * 11.5 + rng.uniform(-3, 3))
        da = math.radians(rng.uniform(1.5, 3.5))
        ln = 1400
        p1 = (880 + ln * math.cos(a - da), 38 + ln * math.sin(a - da))
        p2 = (880 + ln * math.cos(a + da), 38 + ln * math.sin(a + da))
        rays.append(f'<path d="{poly([(880, 38), p1, p2])}" fill="#ffffff" '
                    f'opacity="{fmt(rng.uniform(0.06, 0.14))}"/>')
    # Rays fade out with distance from the sun instead of ending in an edge.
    body.append('<g mask="url(#rayfade)">' + "".join(rays) + "</g>")
    body.append(f'<rect width="{w}" height="{h}" fill="url(#glow)"/>')
    body.append('<circle cx="880" cy="38" r="17" fill="#ffffff"/>')
    body.append('<circle cx="880" cy="38" r="24" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.4"/>')
    # Small clouds: a few puffs each, light on top, shaded underneath.
    for cx, cy, s in [(90, 30, 1.0), (300, 62, 0.7), (470, 22, 0.85), (640, 75, 0.6),
                      (720, 30, 0.75), (180, 100, 0.55), (560, 115, 0.5), (960, 95, 0.6)]:
        puffs = []
        for k in range(5):
            px = cx + (k - 2) * 14 * s + rng.uniform(-4, 4)
            py = cy - (8 if 0 < k < 4 else 0) * s + rng.uniform(-2, 2)
            puffs.append((px, py, (10 + rng.uniform(0, 6)) * s * (1.25 if k == 2 else 1)))
        body.append("".join(f'<ellipse cx="{fmt(x)}" cy="{fmt(y + 4 * s)}" rx="{fmt(r * 1.2)}" ry="{fmt(r * 0.75)}" fill="#c7d7f1"/>'
                            for x, y, r in puffs))
        body.append("".join(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r * 1.1)}" ry="{fmt(r * 0.7)}" fill="#f6f9ff"/>'
                            for x, y, r in puffs))
    # The farthest range, pale with distance; it shows only in the saddles of the peaks.
    far = [(0, 150)]
    for x in range(0, 1001, 40):
        far.append((x, 128 + 22 * math.sin(x / 61.0) + 10 * math.sin(x / 17.0) + rng.uniform(-4, 4)))
    far.append((1000, 150))
    body.append(f'<path d="{_area(far, 197)}" fill="url(#haze)"/>')
    body.append(f'<path d="{poly(far, close=False)}" fill="none" stroke="#f4f8fe" stroke-width="1.5"/>')
    body.append("</g>")
    return svg(w, h, "\n".join(body), defs)


# Ridge of the peaks layer; the saddles at x 55-113, 254-312, 415-473, 695-753 and
# 875-933 are where the back figures look over.
PEAKS = [(0, 68), (30, 56), (48, 70), (60, 78), (84, 80), (110, 76), (135, 52), (165, 22),
         (186, 7), (206, 18), (232, 48), (252, 74), (266, 80), (290, 82), (312, 76), (336, 52),
         (364, 36), (384, 56), (402, 118), (418, 158), (444, 166), (470, 158), (492, 112),
         (518, 64), (556, 30), (590, 13), (617, 30), (650, 64), (682, 100), (698, 108),
         (724, 112), (752, 106), (780, 72), (810, 42), (832, 50), (856, 86), (878, 96),
         (904, 100), (932, 96), (958, 60), (985, 44), (1000, 50)]
APEXES = [30, 186, 364, 590, 810, 985]


def image1():
    w, h = 1000, 475
    rng = rng_for("Image1")
    sky = jagged(PEAKS, rng, 7, 1.6)
    defs = (lingrad("snow", [(0, "#f6f9ff"), (0.35, "#e2ebf9"), (1, "#b9cbe8")], y2=1)
            + lingrad("shade", [(0, "#8ea8d6"), (1, "#b2c6e6")], y2=1)
            + lingrad("mist", [(0, "#dfe9f8", 0), (0.45, "#dfe9f8", 0.1), (1, "#dfe9f8", 0.75)], y2=1)
            + f'<clipPath id="m"><path d="{_area(sky, 446)}"/></clipPath>')
    body = ['<g clip-path="url(#m)">', f'<rect width="{w}" height="{h}" fill="url(#snow)"/>']
    # Shadowed west faces: the sun stands at the upper right. Each face runs from the
    # summit down the left ridge to the saddle and back up a rocky spine.
    for ax in APEXES:
        ay = interp(sky, ax)
        left = [p for p in sky if ax - 140 < p[0] <= ax]
        sx_, sy_ = max(left, key=lambda p: p[1]) if left else (ax - 60, ay + 60)
        left = [p for p in left if p[0] >= sx_]
        foot = (sx_ + (ax - sx_) * 0.55, sy_ + 110)
        spine = jagged([(ax, ay), (ax - (ax - sx_) * 0.05 + 6, ay + (sy_ - ay) * 0.5 + 20),
                        (foot[0] + 10, foot[1])], rng, 8, 3)
        body.append(f'<path d="{poly(left + spine[::-1][:-1])}" fill="url(#shade)" opacity="0.92"/>')
        # Gullies: narrow shadowed clefts on the lit east face.
        for _ in range(4):
            gx = ax + rng.uniform(10, 70)
            gy = interp(sky, gx) + rng.uniform(1, 4)
            ln = rng.uniform(25, 60)
            body.append(f'<path d="{poly([(gx, gy), (gx - 3, gy + ln * 0.4), (gx + ln * 0.25, gy + ln), (gx + 4, gy + ln * 0.35)])}" '
                        f'fill="#b5c7e6" opacity="0.9"/>')
        body.append(_streaks(rng, sky, sx_ + 4, ax - 4, 16, 40, ROCK, 0.8, 0.45))
        body.append(_streaks(rng, sky, ax + 4, ax + 80, 8, 28, ROCK, 0.6, 0.35))
        body.append(f'<path d="{poly(spine, close=False)}" fill="none" stroke="{ROCK_DARK}" '
                    f'stroke-width="1.6" opacity="0.55"/>')
    # Rock along the steepest ridges.
    ridge = []
    for (x1, y1), (x2, y2) in zip(sky, sky[1:]):
        if abs(y2 - y1) > 2.5 and rng.random() < 0.55:
            ridge.append(poly([(x1, y1), (x2, y2), (x2 + 1, y2 + rng.uniform(3, 7)), (x1 - 1, y1 + rng.uniform(3, 8))]))
    body.append(f'<path d="{" ".join(ridge)}" fill="{ROCK_DARK}" opacity="0.7"/>')
    body.append(f'<rect width="{w}" height="{h}" fill="url(#mist)"/>')
    # Foothills with a fir forest, half lost in the valley haze.
    hills = [(0, 250)] + [(x, 236 + 18 * math.sin(x / 83.0) + 8 * math.sin(x / 23.0)) for x in range(0, 1001, 20)] + [(1000, 250)]
    body.append(f'<path d="{_area(hills, 446)}" fill="#dae5f6"/>')
    body.append(f'<path d="{poly(hills[1:-1], close=False)}" fill="none" stroke="#b7c9e6" stroke-width="2"/>')
    trees = []
    for i in range(170):
        x = rng.uniform(0, 1000)
        y = interp(hills, x) + rng.uniform(14, 70)
        trees.append(_fir(x, y, rng.uniform(10, 17), rng))
    body.append('<g opacity="0.8">' + "".join(trees) + "</g>")
    body.append('<rect y="300" width="1000" height="150" fill="#dfe9f8" opacity="0.35"/>')
    body.append("</g>")
    body.append(f'<path d="{poly(sky, close=False)}" fill="none" stroke="#ffffff" stroke-width="1.2" opacity="0.8"/>')
    return svg(w, h, "\n".join(body), defs)


# Skyline of the big hill; middle figures stand behind it at x 115-197, 245-327,
# 439-521 (summit), 595-677 and 810-892.
HILL = [(0, 108), (22, 94), (48, 92), (80, 108), (112, 121), (156, 118), (198, 121),
        (215, 104), (230, 101), (246, 119), (286, 121), (328, 118), (360, 98), (392, 68),
        (418, 40), (440, 24), (480, 18), (521, 24), (548, 40), (578, 58), (596, 66),
        (636, 68), (678, 66), (705, 78), (742, 92), (765, 90), (790, 110), (812, 120),
        (851, 122), (892, 119), (930, 110), (966, 114), (1000, 118)]


def _hut(x, y, s, rng):
    """A small chalet: dark cold timber, a thick snow roof and two lit windows."""
    wd, ht = 30 * s, 18 * s
    out = [f'<rect x="{fmt(x)}" y="{fmt(y - ht)}" width="{fmt(wd)}" height="{fmt(ht)}" fill="#4a5370"/>',
           f'<path d="M{fmt(x)},{fmt(y - ht * 0.55)} H{fmt(x + wd)} M{fmt(x)},{fmt(y - ht * 0.25)} H{fmt(x + wd)}" '
           f'stroke="#3a4260" stroke-width="{fmt(s)}"/>',
           f'<rect x="{fmt(x + wd * 0.18)}" y="{fmt(y - ht * 0.72)}" width="{fmt(wd * 0.2)}" height="{fmt(ht * 0.32)}" fill="#e6c86a"/>',
           f'<rect x="{fmt(x + wd * 0.62)}" y="{fmt(y - ht * 0.72)}" width="{fmt(wd * 0.2)}" height="{fmt(ht * 0.32)}" fill="#b9cbe8"/>',
           f'<path d="{poly([(x - 5 * s, y - ht + 1), (x + wd / 2, y - ht - 14 * s), (x + wd + 5 * s, y - ht + 1)])}" fill="#35405c"/>',
           f'<path d="{smooth([(x - 7 * s, y - ht + 2), (x + wd / 2, y - ht - 17 * s), (x + wd + 7 * s, y - ht + 2), (x + wd / 2, y - ht - 3 * s)])}" fill="{SNOW}"/>',
           f'<rect x="{fmt(x + wd * 0.7)}" y="{fmt(y - ht - 16 * s)}" width="{fmt(4 * s)}" height="{fmt(8 * s)}" fill="#4a5370"/>']
    return "".join(out)


def _mast(x, y, h):
    """A lift mast: a slim steel lattice with its cross arm."""
    return (f'<path d="M{fmt(x - 3)},{fmt(y)} L{fmt(x - 1)},{fmt(y - h)} L{fmt(x + 1)},{fmt(y - h)} L{fmt(x + 3)},{fmt(y)} Z" fill="#56607c"/>'
            f'<path d="M{fmt(x - 2.5)},{fmt(y - h * 0.2)} L{fmt(x + 2.3)},{fmt(y - h * 0.45)} M{fmt(x + 2.5)},{fmt(y - h * 0.2)} '
            f'L{fmt(x - 2.3)},{fmt(y - h * 0.45)} M{fmt(x - 2)},{fmt(y - h * 0.5)} L{fmt(x + 1.8)},{fmt(y - h * 0.75)}" '
            f'stroke="#3d4661" stroke-width="0.8"/>'
            f'<rect x="{fmt(x - 9)}" y="{fmt(y - h - 2)}" width="18" height="2.5" fill="#3d4661"/>')


def unten():
    w, h = 1000, 397
    rng = rng_for("unten")
    sky = jagged(HILL, rng, 6, 1.2)
    defs = (lingrad("snow", [(0, "#fbfdff"), (0.4, "#e9f0fb"), (1, "#cddbf0")], y2=1)
            + lingrad("shade", [(0, "#9fb7df"), (1, "#c5d5ee")], y2=1)
            + lingrad("valley", [(0, "#a3badf", 0), (0.45, "#a3badf", 0.55), (1, "#8fa9d6", 0.8)], y2=1)
            + lingrad("fade", [(0, "#98b1dc"), (0.6, "#b8cbea", 0.7), (1, "#d8e3f5", 0)], y2=1)
            + f'<clipPath id="m"><path d="{_area(sky, 397)}"/></clipPath>')
    body = ['<g clip-path="url(#m)">', f'<rect width="{w}" height="{h}" fill="url(#snow)"/>']
    # Shadow on the west flank of the summit and of the left knoll.
    flank = [p for p in sky if 340 <= p[0] <= 478]
    body.append(f'<path d="M{fmt(flank[0][0])},{fmt(flank[0][1])} ' + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in flank)
                + ' C470,60 455,120 420,190 C390,240 330,230 300,200 C320,170 335,130 340,98 Z" fill="url(#fade)"/>')
    body.append(f'<path d="{smooth([(-10, 112), (0, 108), (22, 94), (40, 100), (52, 135), (30, 175), (-10, 180)])}" fill="url(#fade)" opacity="0.6"/>')
    # Ski tracks winding down from the summit towards the huts.
    tracks = []
    for sx0, ex, wig in ((488, 650, 26), (505, 700, 20), (470, 350, 22)):
        pts = []
        for k in range(9):
            t = k / 8
            yy = interp(sky, sx0) + 6 + t * 170
            xx = sx0 + (ex - sx0) * t + wig * math.sin(t * 9)
            pts.append((xx, yy))
        tracks.append(smooth(pts, close=False))
        tracks.append(smooth([(xx + 2.2, yy + 0.5) for xx, yy in pts], close=False))
    body.append(f'<path d="{" ".join(tracks)}" fill="none" stroke="#b3c6e6" stroke-width="0.9"/>')
    body.append(_streaks(rng, sky, 400, 520, 9, 28, ROCK, 0.7, -0.3))
    body.append(_streaks(rng, sky, 205, 240, 3, 14, ROCK, 0.7, -0.2))
    # Wind ripples on the snow, following the slope.
    ripples = []
    for i in range(40):
        x = rng.uniform(0, 1000)
        y = interp(sky, x) + rng.uniform(15, 160)
        ln = rng.uniform(25, 70)
        ripples.append(f"M{fmt(x)},{fmt(y)} q{fmt(ln / 2)},{fmt(-rng.uniform(2, 5))} {fmt(ln)},{fmt(rng.uniform(-2, 3))}")
    body.append(f'<path d="{" ".join(ripples)}" fill="none" stroke="#bccde9" stroke-width="1.6" opacity="0.8"/>')
    # The lift: masts from the valley station up to the shoulder right of the summit.
    top, bottom = (700, 86), (905, 205)
    cable = []
    masts = []
    for k in range(5):
        t = (k + 0.5) / 5
        x = top[0] + (bottom[0] - top[0]) * t
        gy = interp(sky, x) + (bottom[1] - interp(sky, x)) * t * 0.9 + 8
        mh = 26 - 8 * t
        masts.append(_mast(x, gy, mh))
        cable.append((x, gy - mh - 1))
    cable = [(top[0], top[1] - 10)] + cable + [(bottom[0], bottom[1] - 18)]
    body.append(f'<path d="{poly(cable, close=False)}" fill="none" stroke="#2a3149" stroke-width="0.9"/>')
    body.append(f'<path d="{poly([(x, y + 3) for x, y in cable], close=False)}" fill="none" stroke="#2a3149" stroke-width="0.9"/>')
    body += masts
    for k in range(3):
        x, y = cable[k + 1]
        body.append(f'<path d="M{fmt(x + 25)},{fmt(y + 4)} v6" stroke="#2a3149" stroke-width="0.8"/>'
                    f'<rect x="{fmt(x + 21)}" y="{fmt(y + 10)}" width="8" height="6" rx="1.5" fill="#4d5a82"/>')
    # Forest edges and the huts at the foot of the hill.
    trees = []
    for cx, spread, n, y0 in [(60, 70, 16, 150), (270, 60, 10, 170), (560, 50, 9, 150),
                              (760, 60, 12, 160), (980, 40, 8, 160)]:
        for _ in range(n):
            x = cx + rng.uniform(-spread, spread)
            trees.append((y0 + rng.uniform(0, 60), x))
    trees.sort()
    body.append("".join(_fir(x, y, rng.uniform(16, 28), rng) for y, x in trees))
    body.append(_hut(640, 212, 1.0, rng))
    body.append(_hut(690, 222, 0.8, rng))
    body.append(_hut(880, 214, 0.9, rng))
    body.append(_hut(160, 222, 1.0, rng))
    body.append(_hut(335, 232, 0.85, rng))
    body.append(_hut(40, 232, 0.75, rng))
    # The valley floor lies in the shade of the front ridge, which sets the ridge off.
    body.append('<rect y="150" width="1000" height="247" fill="url(#valley)"/>')
    body.append("</g>")
    body.append(f'<path d="{poly(sky, close=False)}" fill="none" stroke="#ffffff" stroke-width="1.4"/>')
    body.append(f'<path d="{poly([(x, y + 1.6) for x, y in sky], close=False)}" fill="none" stroke="#c0d1ec" stroke-width="1"/>')
    return svg(w, h, "\n".join(body), defs)


# The front ridge: front figures stand behind it at x 94-203, 333-442, 525-634,
# 705-814 and 855-964.
RIDGE = [(0, 32), (40, 22), (94, 22), (150, 18), (204, 22), (228, 12), (248, 3), (268, 1),
         (292, 8), (312, 18), (334, 22), (388, 19), (442, 22), (466, 14), (492, 5), (512, 9),
         (526, 12), (580, 10), (634, 12), (660, 22), (686, 40), (706, 48), (760, 51),
         (814, 48), (834, 46), (848, 66), (858, 75), (910, 78), (964, 76), (984, 66), (1000, 70)]


def _rock(rng, x, y, wd, ht):
    """A crag pushing through the snow: facets lit from the east and shaded to the west,
    snow lying on its ledges and a drift burying its foot."""
    n = rng.randint(4, 6)
    top = [(x, y + ht)]
    for i in range(1, n):
        t = i / n
        top.append((x + wd * t + rng.uniform(-wd * 0.05, wd * 0.05),
                    y + ht * (1 - math.sin(math.pi * t) ** 0.6 * rng.uniform(0.65, 1.0))))
    top.append((x + wd, y + ht))
    out = [f'<path d="{poly(top)}" fill="{ROCK}"/>']
    # Facets: from each ridge point a crack runs down; every other facet lies in shade.
    for i in range(1, len(top) - 1):
        px, py = top[i]
        foot = (px + rng.uniform(-wd * 0.08, wd * 0.12), y + ht)
        if i % 2:
            nx, ny = top[i + 1]
            out.append(f'<path d="{poly([(px, py), (nx, ny), (nx - wd * 0.04, y + ht), foot])}" fill="#6e7c9c"/>')
        else:
            qx, qy = top[i - 1]
            out.append(f'<path d="{poly([(qx, qy), (px, py), foot, (qx, y + ht)])}" fill="{ROCK_DARK}"/>')
        out.append(f'<path d="M{fmt(px)},{fmt(py)} L{fmt(foot[0])},{fmt(foot[1])}" stroke="#2a3248" stroke-width="0.8" opacity="0.7"/>')
    cap = []
    for px, py in top[1:-1]:
        cap.append((px, py - 1.2))
    for px, py in top[-2:0:-1]:
        cap.append((px + rng.uniform(-2, 2), py + rng.uniform(2.5, 6)))
    out.append(f'<path d="{smooth(cap)}" fill="{SNOW}"/>')
    drift = [(x - wd * 0.25, y + ht + 4), (x + wd * 0.1, y + ht - ht * 0.22), (x + wd * 0.5, y + ht - ht * 0.08),
             (x + wd * 0.85, y + ht - ht * 0.25), (x + wd * 1.25, y + ht + 4), (x + wd * 0.5, y + ht + 8)]
    out.append(f'<path d="{smooth(drift)}" fill="#f4f8fe"/>'
               f'<path d="{smooth(drift[:5], close=False)}" fill="none" stroke="#c2d2ec" stroke-width="1.5"/>')
    return "".join(out)


def vorne():
    w, h = 1000, 197
    rng = rng_for("vorne")
    sky = jagged(RIDGE, rng, 8, 1.4)
    defs = (lingrad("snow", [(0, "#ffffff"), (0.3, "#eef4fd"), (1, "#d2def2")], y2=1)
            + lingrad("shade", [(0, "#c6d5ef"), (1, "#e8eff9", 0)], y1=0, y2=80, units="userSpaceOnUse")
            + f'<clipPath id="m"><path d="{_area(sky, 197)}"/></clipPath>')
    body = ['<g clip-path="url(#m)">', f'<rect width="{w}" height="{h}" fill="url(#snow)"/>']
    # Soft shade under the crest where the bank falls away to the west.
    body.append(f'<path d="{poly(sky + [(1000, 60), (0, 60)])}" fill="url(#shade)" opacity="0.8"/>')
    # Drift lines and a cornice shadow under the crest.
    body.append(f'<path d="{poly([(x, y + 5) for x, y in sky], close=False)}" fill="none" stroke="#c3d3ee" stroke-width="4" opacity="0.7"/>')
    drifts = []
    for i in range(26):
        x = rng.uniform(-20, 1000)
        y = interp(sky, max(0, min(1000, x))) + rng.uniform(25, 150)
        ln = rng.uniform(60, 160)
        drifts.append(f"M{fmt(x)},{fmt(y)} q{fmt(ln / 2)},{fmt(-rng.uniform(6, 14))} {fmt(ln)},{fmt(rng.uniform(-3, 6))}")
    body.append(f'<path d="{" ".join(drifts)}" fill="none" stroke="#b3c6e6" stroke-width="2.2" opacity="0.75"/>')
    body.append(_rock(rng, 236, 6, 60, 44))
    body.append(_rock(rng, 470, 10, 50, 34))
    body.append(_rock(rng, 820, 52, 40, 40))
    body.append(_rock(rng, 640, 60, 70, 46))
    body.append(_rock(rng, 20, 70, 80, 50))
    body.append(_rock(rng, 300, 112, 90, 60))
    body.append(_rock(rng, 930, 120, 60, 45))
    # A few small firs sticking out of the bank at the right end.
    body.append(_fir(985, 95, 60, rng))
    body.append(_fir(955, 110, 40, rng))
    # Glitter on the snow.
    dots = "".join(f'<circle cx="{fmt(rng.uniform(0, 1000))}" cy="{fmt(rng.uniform(30, 197))}" r="{fmt(rng.uniform(0.6, 1.3))}"/>'
                   for _ in range(90))
    body.append(f'<g fill="#ffffff">{dots}</g>')
    body.append("</g>")
    body.append(f'<path d="{poly(sky, close=False)}" fill="none" stroke="#ffffff" stroke-width="2"/>')
    return svg(w, h, "\n".join(body), defs)


def sx():
    """Snow bank of the snowman penalty: three flat colours only (key, white, grey edge),
    so the edges are drawn without anti-aliasing."""
    w, h = 1000, 81
    rng = rng_for("SX")
    edge = []
    for x in range(0, 1001, 10):
        edge.append((x, 20 + 7 * math.sin(x / 53.0) + 4 * math.sin(x / 19.0 + 1) + rng.uniform(-1, 1)))
    shape = poly(edge + [(1000, 81), (0, 81)])
    inner = poly([(x, y + 2) for x, y in edge] + [(1000, 81), (0, 81)])
    body = (f'<g shape-rendering="crispEdges"><path d="{shape}" fill="#a9adb8"/>'
            f'<path d="{inner}" fill="#ffffff"/></g>')
    return svg(w, h, body)


PICTURES = {
    "FORM1_HIMMEL": himmel,
    "FORM1_IMAGE1": image1,
    "FORM1_UNTEN": unten,
    "FORM1_VORNE": vorne,
    "SX": sx,
}
