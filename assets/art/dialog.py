"""The difficulty dialog's night picture, the program icons and the two pointer cursors."""

import math

import figures
from artlib import (SCRIPT, fmt, lingrad, place, poly, radgrad, rng_for, shaggy, svg, text)
from signs import lines

NIGHT_SNOW = "#c9d6ee"
NIGHT_SNOW_SHADE = "#8497c4"


def _night_fir(x, base, h, rng, lean=0.0):
    """A tall fir heavy with snow: dark tiers, each draped with a pale band on top."""
    out = [f'<rect x="{fmt(x - 2.5)}" y="{fmt(base - h * 0.1)}" width="5" height="{fmt(h * 0.1)}" fill="#0e1626"/>']
    tiers = max(5, int(h / 22))
    for t in range(tiers):
        top = base - h + (h * 0.9) * t / tiers
        bot = top + h * 0.9 / tiers * 1.8
        half = h * 0.05 + (h * 0.26) * (t + 1) / tiers
        cx = x + lean * (tiers - t)
        out.append(f'<path d="{poly([(cx, top), (cx + half, bot), (cx + half * 0.4, bot - 3), (cx, bot + 1), (cx - half * 0.45, bot - 3), (cx - half, bot)])}" fill="#13233a"/>')
        sy = top + (bot - top) * 0.45
        drape = [(cx, top + 1), (cx + half * 0.62, sy + rng.uniform(0, 3)), (cx + half * 0.35, sy - 1),
                 (cx + half * 0.1, sy + 2), (cx - half * 0.2, sy - 1), (cx - half * 0.6, sy + rng.uniform(0, 3))]
        out.append(f'<path d="{poly(drape)}" fill="{NIGHT_SNOW}"/>'
                   f'<path d="{poly([(cx, top + 1), (cx + half * 0.62, sy + 2), (cx + half * 0.3, sy)])}" fill="{NIGHT_SNOW_SHADE}"/>')
    return "".join(out)


def form4_picture():
    w, h = 384, 298
    rng = rng_for("Form4")
    defs = (lingrad("night", [(0, "#050a1e"), (0.6, "#101c44"), (1, "#1c2e62")], y2=1)
            + lingrad("path", [(0, "#7888b8"), (1, "#d8e2f6")], y2=1)
            + radgrad("moon", [(0, "#fffbe8"), (0.7, "#f0ecd8"), (1, "#c8c4b0")])
            + radgrad("halo", [(0, "#a8b8e8", 0.5), (1, "#a8b8e8", 0)]))
    body = [f'<rect width="{w}" height="{h}" fill="url(#night)"/>']
    body.append("".join(f'<circle cx="{fmt(rng.uniform(0, w))}" cy="{fmt(rng.uniform(0, 200))}" r="{fmt(rng.uniform(0.4, 1.1))}" '
                        f'fill="#ffffff" opacity="{fmt(rng.uniform(0.4, 1))}"/>' for _ in range(70)))
    body.append('<circle cx="318" cy="58" r="40" fill="url(#halo)"/><circle cx="318" cy="58" r="15" fill="url(#moon)"/>'
                '<circle cx="312" cy="54" r="3" fill="#e0dac0" opacity="0.6"/><circle cx="322" cy="63" r="2" fill="#e0dac0" opacity="0.6"/>')
    # Far forest on the horizon, then the snow field and the path running into the distance.
    ridge = [(0, 200)] + [(x, 186 - 8 * math.sin(x / 23.0) - rng.uniform(0, 10) * (x % 3 == 0)) for x in range(0, 385, 6)] + [(384, 200)]
    body.append(f'<path d="{poly(ridge + [(384, 298), (0, 298)])}" fill="#0c1630"/>')
    body.append(f'<path d="{poly([(0, 205), (384, 205), (384, 298), (0, 298)])}" fill="#6c7eb0"/>')
    body.append('<path d="M0,205 Q192,196 384,205 V298 H0 Z" fill="#8fa0cc"/>')
    body.append('<path d="M196,200 Q185,240 120,298 H280 Q212,240 204,200 Z" fill="url(#path)"/>')
    body.append('<path d="M199,202 Q192,240 160,298 M201,202 Q207,240 236,298" stroke="#aebbe0" stroke-width="1.2" fill="none" opacity="0.8"/>')
    # The Grum, small and far down the path.
    lw = 3.0
    defs_g, grum = figures.grum_parts(rng_for("dialog grum"), lw, 0.35)
    defs += defs_g
    body.append(f'<g transform="translate(188,176) scale(0.22)">{grum}</g>')
    # Firs left and right leave a dark gap for the option words.
    trees = []
    for x, hgt, lean in ((20, 260, 0.3), (70, 240, 0.2), (120, 200, 0.1), (-10, 220, 0), (48, 300, 0.2),
                         (264, 205, -0.1), (310, 240, -0.2), (360, 262, -0.3), (392, 230, 0), (336, 300, -0.2)):
        trees.append((hgt, x, lean))
    trees.sort()
    for hgt, x, lean in trees:
        body.append(_night_fir(x, 298 - (300 - hgt) * 0.25 + 10, hgt, rng, lean))
    body.append(lines(["Schwierigkeitsgrad"], (18, 6, 366, 46), "#fffdf8", "#0a1228", 3.2))
    for word, top in (("normal", 79), ("leichter", 108), ("schwerer", 137)):
        size = 19
        x, y = place(word, size, left=167, bottom=top + 12)
        body.append(text(x, y, word, size, "#fffdf8", "#0a1228", 2.4, family=SCRIPT))
    return svg(w, h, "".join(body), defs)


def _grum_head(lw, detail):
    defs, _ = figures.grum_parts(rng_for("GR"), lw, detail)
    head = shaggy(54.5, 32, 28, 24, 22, 6.5, rng_for("icon head"), droop=0.5)
    return defs, head


def main_icon():
    """Grey photograph-like Grum face."""
    lw = 2.0
    defs, head = _grum_head(lw, 1.0)
    defs += figures._fur_texture("tex", 3)
    body = (f'<path d="{head}" fill="url(#furg)" stroke="{figures.FUR_LINE}" stroke-width="{lw}"/>'
            f'<g clip-path="url(#hc)"><rect width="109" height="135" filter="url(#tex)" opacity="0.6"/></g>'
            + figures.grum_face(lw))
    return svg(48, 48, body, defs, vb="18 -4 73 73")


def laughing_icon():
    """A laughing cartoon Grum: white fur, blue face, eyes squeezed shut."""
    head = shaggy(24, 25, 17, 16, 18, 5, rng_for("ZZZ"), droop=0.4)
    body = (f'<path d="{head}" fill="#fbfbfb" stroke="#404a60" stroke-width="1.4"/>'
            '<ellipse cx="24" cy="28" rx="12.5" ry="11" fill="#4a7ee0" stroke="#243e80" stroke-width="1.2"/>'
            '<path d="M15,23 Q18.5,19 22,23 M26,23 Q29.5,19 33,23" fill="none" stroke="#0e1a40" stroke-width="1.8" stroke-linecap="round"/>'
            '<path d="M15,29 Q24,42 33,29 Z" fill="#6a1410" stroke="#0e1a40" stroke-width="1.2"/>'
            '<path d="M17,30 L19,33 L21,30.6 Z M27,30.6 L29,33 L31,30 Z M22.5,31 L24,33.5 L25.5,31 Z" fill="#ffffff"/>'
            '<path d="M20,36 Q24,39 28,36 Q24,37.5 20,36 Z" fill="#e0504a"/>')
    return svg(48, 48, body)


def arrow_cursor():
    """Arrow pointer in blue shades, tip at the hotspot (0, 0)."""
    defs = lingrad("ab", [(0, "#d4e6ff"), (0.5, "#6a9ef0"), (1, "#2a54b8")], x2=1, y2=1)
    pts = [(0.5, 0.5), (0.5, 22), (6, 17), (10, 26), (14, 24.5), (10, 15.5), (17, 15.5)]
    return svg(32, 32, f'<path d="{poly(pts)}" fill="url(#ab)" stroke="#000000" stroke-width="1.2" stroke-linejoin="round"/>', defs)


def hand_cursor():
    """Pointing hand, index finger up with its tip at the hotspot (11, 1); blue cuff."""
    skin = "#f6d2b0"
    line = "#000000"
    body = (f'<path d="M8.5,16 V3.5 Q8.5,1 11,1 Q13.5,1 13.5,3.5 V12 Q15,10.5 16.8,11.5 Q18,10.8 19.5,12 Q21,11.2 22.5,12.6 '
            f'Q24.5,13.5 24.5,16 V22 Q24.5,25 22,27 H11 Q8,25 5,20 Q3.5,17.5 5,16.2 Q6.5,15 8.5,17 Z" fill="{skin}" stroke="{line}" stroke-width="1.1" stroke-linejoin="round"/>'
            f'<path d="M13.5,12 V17 M17,12 V17 M20.5,12.5 V17" stroke="{line}" stroke-width="0.9"/>'
            f'<rect x="10" y="26.5" width="13.5" height="5" rx="1" fill="#3a6ad0" stroke="{line}" stroke-width="1.1"/>')
    return svg(32, 32, body)


PICTURES = {
    "FORM4_IMAGE1": form4_picture,
    "MAINICON": main_icon,
    "ZZZ": laughing_icon,
    "NEU": arrow_cursor,
    "HAND": hand_cursor,
}
