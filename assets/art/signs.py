"""Lettering, signs and the small pictures of the main window's side strip and effects.

All lettering is the same lively script with a dark outline (or a dark shadow where
the catalogue asks for one), fitted to its picture by measuring the rendered ink."""

import math

import figures
from artlib import (OUTLINE, WHITE, YELLOW, fitted, fmt, ink_box, lingrad, place, poly,
                    radgrad, rng_for, shaggy, smooth, star_points, strands, svg, text)
from pixelart import Canvas, Pen


def stretched(cx, sx, body):
    """Widen lettering about a vertical axis: the script is tall for its width, and the
    catalogue's text pictures are long and low."""
    if abs(sx - 1) < 0.01:
        return body
    return f'<g transform="translate({fmt(cx)},0) scale({fmt(sx)},1) translate({fmt(-cx)},0)">{body}</g>'


def lines(rows, box, fill, outline=OUTLINE, width=3.0, shadow=None, align="center",
          max_stretch=1.3):
    """Lettering of several lines stacked into box (x0, y0, x1, y1), one size for all."""
    x0, y0, x1, y1 = box
    n = len(rows)
    extra = width + (max(abs(shadow[0]), abs(shadow[1])) if shadow else 0)
    slot = (y1 - y0) / n
    size = min(fitted(r, x1 - x0 - extra, slot - extra) for r in rows)
    boxes = [ink_box(r, size) for r in rows]
    asc, desc = -min(b[1] for b in boxes), max(b[3] for b in boxes)
    widest = max(b[2] - b[0] for b in boxes)
    sx = max(1.0, min(max_stretch, (x1 - x0 - extra) / widest))
    pitch = (y1 - y0 - asc - desc - extra) / (n - 1) if n > 1 else 0
    cx = (x0 + x1) / 2
    out = []
    for i, r in enumerate(rows):
        base = y0 + extra / 2 + asc + pitch * i if n > 1 else (y0 + y1) / 2 + (asc - desc) / 2
        if align == "center":
            x, _ = place(r, size, cx=cx - (shadow[0] / 2 if shadow else 0), baseline=base)
        elif align == "left":
            x, _ = place(r, size, left=cx - (cx - x0 - extra / 2) / sx, baseline=base)
        else:
            x, _ = place(r, size, right=cx + (x1 - extra / 2 - cx) / sx, baseline=base)
        out.append(text(x, base, r, size, fill, outline, width, shadow=shadow))
    return stretched(cx, sx, "".join(out))


# ---------------------------------------------------------------- title and prompts

def title():
    """The program's name over two lines, the second set off to the right."""
    a, b = "Skarn", "volder"
    size = min(fitted(a, 100, 34, outline=4), fitted(b, 118, 34, outline=4))
    xa, ya = place(a, size, left=4, top=4, outline=4)
    xb, yb = place(b, size, right=129, bottom=68, outline=4)
    body = (text(xa, ya, a, size, YELLOW, OUTLINE, 4) + text(xb, yb, b, size, YELLOW, OUTLINE, 4))
    return svg(133, 74, body)


def bitte():
    return svg(313, 24, lines(['Bitte "Start" anklicken!'], (2, 0.5, 311, 23.5), YELLOW, OUTLINE, 2.8,
                              max_stretch=1.45))


def one_line(w, h, s, fill, outline=OUTLINE, width=2.6):
    return svg(w, h, lines([s], (2, 0.5, w - 2, h - 0.5), fill, outline, width, max_stretch=1.35))


# ---------------------------------------------------------------- signs

def _bolt(x, y, r):
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#bolt)" stroke="#1e1a18" stroke-width="1"/>'
            f'<circle cx="{fmt(x - r * 0.3)}" cy="{fmt(y - r * 0.3)}" r="{fmt(r * 0.35)}" fill="#ffffff" opacity="0.5"/>')


def _screw(x, y, r, angle):
    a = math.radians(angle)
    dx, dy = r * 0.75 * math.cos(a), r * 0.75 * math.sin(a)
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#bolt)" stroke="#2a2c30" stroke-width="1"/>'
            f'<path d="M{fmt(x - dx)},{fmt(y - dy)} L{fmt(x + dx)},{fmt(y + dy)}" stroke="#2a2c30" stroke-width="2"/>')


def schuss():
    """Riveted steel plate: the prison warning of the tourist penalty."""
    w, h = 346, 111
    rng = rng_for("schuss")
    defs = (lingrad("plate", [(0, "#a9adb3"), (0.5, "#888d95"), (1, "#656a72")], x2=0.3, y2=1)
            + radgrad("bolt", [(0, "#e4e6ea"), (0.6, "#9a9ea6"), (1, "#5a5e66")], cx=0.35, cy=0.35, r=0.7))
    brushed = "".join(f'<path d="M4,{fmt(y)} H{w - 4}" stroke="#ffffff" stroke-width="0.6" opacity="{fmt(rng.uniform(0.04, 0.12))}"/>'
                      for y in [rng.uniform(4, h - 4) for _ in range(40)])
    body = [f'<rect width="{w}" height="{h}" fill="#3c4046"/>',
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="5" fill="url(#plate)" stroke="#2a2d32" stroke-width="1.5"/>',
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="3" fill="none" stroke="#c4c8ce" stroke-width="1" opacity="0.6"/>',
            brushed]
    for x in range(30, w - 20, 24):
        body.append(f'<circle cx="{x}" cy="8.5" r="1.6" fill="#c8ccd2" stroke="#4a4e55" stroke-width="0.6"/>'
                    f'<circle cx="{x}" cy="{h - 8.5}" r="1.6" fill="#c8ccd2" stroke="#4a4e55" stroke-width="0.6"/>')
    for x, y, a in ((14, 14, 30), (w - 14, 14, -40), (14, h - 14, 70), (w - 14, h - 14, 10)):
        body.append(_screw(x, y, 6.5, a))
    body.append(lines(["Wer Touristen erschießt,", "kommt ins Gefängnis !"], (28, 14, w - 28, h - 12),
                      WHITE, "#1e2024", 3.2))
    return svg(w, h, "".join(body), defs)


def nowei():
    """Dark red wooden sign with a grinning Santa: the Santa penalty."""
    w, h = 350, 167
    rng = rng_for("nowei")
    defs = (lingrad("wood", [(0, "#7a1c16"), (0.5, "#651510"), (1, "#4e0f0b")], y2=1)
            + radgrad("bolt", [(0, "#e8e0d0"), (0.6, "#a09888"), (1, "#5a5248")], cx=0.35, cy=0.35, r=0.7)
            + figures.santa_defs())
    body = [f'<rect width="{w}" height="{h}" fill="#2a0806"/>',
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="6" fill="url(#wood)" stroke="#1e0604" stroke-width="2"/>']
    for y in (42, 84, 126):
        body.append(f'<path d="M4,{y} H{w - 4}" stroke="#2e0805" stroke-width="2"/>'
                    f'<path d="M4,{y + 2} H{w - 4}" stroke="#9a3a2c" stroke-width="0.8" opacity="0.6"/>')
    grain = []
    for _ in range(45):
        y = rng.uniform(6, h - 6)
        x = rng.uniform(4, w - 60)
        ln = rng.uniform(30, 110)
        grain.append(f"M{fmt(x)},{fmt(y)} q{fmt(ln / 2)},{fmt(rng.uniform(-2, 2))} {fmt(ln)},0")
    body.append(f'<path d="{" ".join(grain)}" fill="none" stroke="#3e0a07" stroke-width="0.9" opacity="0.7"/>')
    body.append(f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="4" fill="none" stroke="#b04a36" stroke-width="1" opacity="0.5"/>')
    body.append(_bolt(175, 12, 5.5) + _bolt(175, h - 12, 5.5))
    # The grinning Santa, his figure scaled into the left of the sign.
    lw = 1.4
    santa = figures.santa_coat(lw) + figures.santa_face(lw).replace(
        "M47,53 Q50.5,58 54.5,57 Q58.5,58 62,53 Q54.5,56 47,53 Z",
        "M44,52 Q54.5,64 65,52 Q54.5,56 44,52 Z")
    body.append(f'<g transform="translate(6,20) scale(0.92)">{santa}</g>')
    body.append('<path d="M47,71.5 Q55,77 63,71.5 L62,73.5 Q55,78 48,73.5 Z" fill="#fff8ea" transform="translate(6,20) scale(0.92)"/>')
    body.append(lines(["Wer den Weihnachtsmann", "erschießt, der bekommt", "dieses Jahr kein", "Geschenk !"],
                      (104, 20, w - 10, h - 20), YELLOW, "#1a0402", 3.0))
    return svg(w, h, "".join(body), defs)


def _flake(x, y, r, op):
    arms = []
    for k in range(6):
        a = math.radians(60 * k)
        ex, ey = x + r * math.cos(a), y + r * math.sin(a)
        arms.append(f"M{fmt(x)},{fmt(y)} L{fmt(ex)},{fmt(ey)}")
        for t, s in ((0.55, 0.35),):
            bx, by = x + r * t * math.cos(a), y + r * t * math.sin(a)
            for d in (-1, 1):
                b = a + d * math.radians(45)
                arms.append(f"M{fmt(bx)},{fmt(by)} L{fmt(bx + r * s * math.cos(b))},{fmt(by + r * s * math.sin(b))}")
    return (f'<path d="{" ".join(arms)}" stroke="#ffffff" stroke-width="{fmt(max(1, r / 6))}" '
            f'stroke-linecap="round" opacity="{fmt(op)}"/>')


def tfl():
    """Light-blue sign with snowflakes and an angry snowman: the snowman penalty."""
    w, h = 350, 167
    rng = rng_for("TFL")
    defs = (lingrad("ice", [(0, "#cfe6fb"), (1, "#93bde8")], y2=1)
            + radgrad("ball", [(0, "#fffaf0"), (0.6, "#f6efe0"), (1, "#d8cbb3")], cx=0.38, cy=0.32, r=0.75))
    body = [f'<rect width="{w}" height="{h}" fill="#2b4f86"/>',
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="8" fill="url(#ice)" stroke="#1c3a68" stroke-width="2"/>',
            f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="5" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.7"/>']
    for _ in range(16):
        body.append(_flake(rng.uniform(20, w - 20), rng.uniform(18, h - 18), rng.uniform(4, 10), rng.uniform(0.35, 0.8)))
    # The snowman at the figures' own scale on whole pixels, his bottom ball smaller so he
    # stands whole inside the frame.
    snowman = figures.snowman((109, 135), base=(116, 27))
    inner = snowman[snowman.index("</defs>") + 7:snowman.rindex("</svg>")]
    # Angry brows and a turned-down mouth over the figure's face.
    inner += ('<path d="M42,33 L52,37 M67,33 L57,37" stroke="#2a221c" stroke-width="2.4" stroke-linecap="round"/>'
              '<rect x="40" y="46" width="29" height="8" fill="#f8f2e4"/>'
              '<path d="M46,53 Q54.5,46 63,53" fill="none" stroke="#2a221c" stroke-width="2.2" stroke-linecap="round" stroke-dasharray="0.1 3.4"/>')
    # Drawn twice: unsmoothed first, so the smoothed copy's edge pixels blend into the
    # figure's own colours and the silhouette stays as crisp as the figures' are.
    body.append(f'<g transform="translate(10,10)" shape-rendering="crispEdges">{inner}</g>'
                f'<g transform="translate(10,10)">{inner}</g>')
    body.append(lines(["Wer Schneemänner", "erschießt, ist", "ein Rüpel !"], (124, 16, w - 12, h - 16),
                      WHITE, "#17315c", 3.2))
    return svg(w, h, "".join(body), defs)


def kappe():
    """Turned wooden knob on top of the sign post; its neck is as wide as the post."""
    defs = lingrad("turn", [(0, "#5a3418"), (0.3, "#c08850"), (0.45, "#d8a468"), (1, "#4a2810")], x2=1, y2=0)
    parts = [
        '<ellipse cx="20" cy="15" rx="13" ry="13" fill="url(#turn)" stroke="#2e1808" stroke-width="1"/>',
        '<ellipse cx="16" cy="10" rx="4" ry="3" fill="#f0c890" opacity="0.6"/>',
        '<rect x="12" y="26" width="16" height="5" rx="2" fill="url(#turn)" stroke="#2e1808" stroke-width="1"/>',
        '<path d="M10,31 H30 L33,40 H7 Z" fill="url(#turn)" stroke="#2e1808" stroke-width="1"/>',
        '<rect x="5" y="40" width="30" height="6" rx="2" fill="url(#turn)" stroke="#2e1808" stroke-width="1"/>',
        '<path d="M7,46 H33 Q30,52 32,58 H8 Q10,52 7,46 Z" fill="url(#turn)" stroke="#2e1808" stroke-width="1"/>',
        '<rect x="6" y="58" width="28" height="5" rx="2" fill="url(#turn)" stroke="#2e1808" stroke-width="1"/>',
        '<rect x="9" y="63" width="23" height="9" fill="url(#turn)"/>',
    ]
    return svg(40, 72, "".join(parts), defs)


def stil():
    defs = lingrad("turn", [(0, "#5a3418"), (0.3, "#c08850"), (0.45, "#d8a468"), (1, "#4a2810")], x2=1, y2=0)
    return svg(23, 4, '<rect width="23" height="4" fill="url(#turn)"/>', defs)


def schwarz():
    w, h = 126, 60
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="#000000"/>'
               + lines(["Straf-Sperre"], (4, 2, w - 4, 28), YELLOW, "#5a3a00", 1.2))


SEC_SIZE = 16.5


def sek():
    """'Sekunde' ends 18 px before the right edge: the plural 'n' is laid over that strip."""
    s = "Sekunde"
    x, _ = place(s, SEC_SIZE, right=75, baseline=14)
    return svg(92, 18, '<rect width="92" height="18" fill="#000000"/>' + text(x, 14, s, SEC_SIZE, YELLOW, "#5a3a00", 1.0))


def mehr():
    x, _ = place("n", SEC_SIZE, left=0.5, baseline=14)
    return svg(17, 18, '<rect width="17" height="18" fill="#000000"/>' + text(x, 14, "n", SEC_SIZE, YELLOW, "#5a3a00", 1.0))


def alles():
    """A rifle cartridge on its side, big enough to carry the ammunition notices."""
    # Dark enough in the middle for the white notices laid over it.
    defs = (lingrad("brass", [(0, "#eccb74"), (0.18, "#c08e2c"), (0.55, "#8a6018"), (1, "#4e3208")], y2=1)
            + lingrad("copper", [(0, "#f0b080"), (0.3, "#c87040"), (0.7, "#8a4422"), (1, "#5a2810")], y2=1))
    body = ['<path d="M8,10 H18 V62 H8 Q5,62 5,59 V13 Q5,10 8,10 Z" fill="url(#brass)" stroke="#4a3008" stroke-width="1.5"/>',
            '<rect x="18" y="16" width="6" height="40" fill="#8a6420" stroke="#4a3008" stroke-width="1.2"/>',
            '<path d="M24,8 H236 L262,20 V52 L236,64 H24 Z" fill="url(#brass)" stroke="#4a3008" stroke-width="1.5"/>',
            '<path d="M262,20 Q300,22 330,36 Q300,50 262,52 Z" fill="url(#copper)" stroke="#3a1a08" stroke-width="1.5"/>',
            '<path d="M30,15 H232" stroke="#fff4c8" stroke-width="3" opacity="0.55" stroke-linecap="round"/>',
            '<path d="M268,26 Q296,28 318,34" stroke="#ffe0c0" stroke-width="2" opacity="0.6" fill="none" stroke-linecap="round"/>',
            '<ellipse cx="12" cy="36" rx="2.5" ry="8" fill="#e8c878" opacity="0.6"/>']
    return svg(338, 72, "".join(body), defs)


def ammo_notice(w, rows):
    return svg(w, 42, lines(rows, (1, 0.5, w - 1, 41.5), WHITE, None, 0, shadow=(1.6, 1.6, "#000000")))


def huf():
    pts = star_points(145, 142, 142, 70)
    defs = (radgrad("gloss", [(0, "#ffffff"), (0.55, "#f4f6fa"), (1, "#c8ccd8")], cx=0.45, cy=0.4, r=0.6)
            + lingrad("shine", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)], y2=1))
    inner = star_points(145, 142, 118, 58)
    facets = []
    for i in range(0, 10, 2):
        a, b, c = pts[i], pts[(i + 1) % 10], pts[(i + 9) % 10]
        facets.append(f'<path d="{poly([(145, 142), a, b])}" fill="#dfe3ec"/>')
        _ = c
    return svg(290, 290,
               f'<path d="{poly(pts)}" fill="url(#gloss)" stroke="#b8bdcc" stroke-width="2" stroke-linejoin="round"/>'
               + "".join(facets)
               + f'<path d="{poly(inner)}" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8" stroke-linejoin="round"/>'
               + '<ellipse cx="120" cy="90" rx="45" ry="22" fill="url(#shine)" transform="rotate(-20 120 90)"/>', defs)


ERW_ROWS = ["Alle", "erwischt"]
ERW_BOX = (4, 2, 180, 84)


def erw():
    return svg(186, 89, lines(ERW_ROWS, ERW_BOX, "#9ed6ff", None, 0, shadow=(2.5, 2.5, "#14285a")))


def gew():
    """The blinking copy: the same lines one pixel up and two left, so it lands exactly on
    the lettering of the picture under it. Two colours only, so no anti-aliasing."""
    x0, y0, x1, y1 = ERW_BOX
    body = lines(ERW_ROWS, (x0 - 2, y0 - 1, x1 - 2, y1 - 1), "#ffffff", None, 0, shadow=(2.5, 2.5, "#000000"))
    # The shadow only keeps the layout equal to the picture below; black is this picture's key.
    body = body.replace('fill="#000000"', 'fill="none"').replace("<text ", '<text text-rendering="optimizeSpeed" ')
    return svg(185, 88, f'<g shape-rendering="crispEdges">{body}</g>')


def fur_piece(mirror):
    """A torn-off tuft of Grum fur with the flash of the blast on its leading edge."""
    rng = rng_for("links")
    w = 32
    defs = (radgrad("furg", [(0, figures.FUR_LIGHT), (0.6, figures.FUR), (1, figures.FUR_DARK)])
            + lingrad("flash", [(0, "#ffe27a"), (0.5, "#ff9a1e"), (1, "#d8200c")], x2=1, y2=0))
    tuft = shaggy(14, 24, 9, 15, 14, 4.5, rng, droop=0.7)
    flash = smooth([(20, 6), (27, 10), (31, 18), (29, 24), (31.5, 31), (27, 38), (22, 43), (25, 33), (22, 24), (24, 14)])
    body = (f'<path d="{flash}" fill="url(#flash)"/>'
            f'<path d="{tuft}" fill="url(#furg)" stroke="{figures.FUR_LINE}" stroke-width="1"/>'
            + strands(rng, (7, 10, 21, 38), 18, 6, figures.FUR_DARK, 0.7, 0.8)
            + '<path d="M22,10 L28,16 L24,20 L29,26 L24,31 L27,38" fill="none" stroke="#fff0a0" stroke-width="1.4" stroke-linejoin="round"/>')
    if mirror:
        return svg(33, 48, f'<g transform="translate(33,0) scale(-1,1)">{body}</g>', defs)
    return svg(w, 48, body, defs)


def fleck():
    """Blood splat in three flat reds (the picture holds four colours with its key)."""
    rng = rng_for("fleck")
    pts = []
    for i in range(18):
        a = 2 * math.pi * i / 18
        r = rng.uniform(12, 17) if i % 2 == 0 else rng.uniform(6, 10)
        pts.append((20 + r * math.cos(a), 18 + r * 0.9 * math.sin(a)))
    drops = "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}"/>' for x, y, r in
                    [(4, 6, 2), (36, 8, 1.8), (35, 30, 2.2), (6, 31, 1.6), (20, 2.5, 1.5)])
    inner = [(20 + (x - 20) * 0.55, 18 + (y - 18) * 0.55) for x, y in pts]
    return svg(40, 36, f'<g shape-rendering="crispEdges"><g fill="#8a0806"><path d="{poly(pts)}"/>{drops}</g>'
               f'<path d="{poly(inner)}" fill="#c8120c"/><circle cx="17" cy="15" r="3" fill="#f04a30"/></g>')


def stab():
    defs = lingrad("steel", [(0, "#4a4e56"), (0.5, "#e6e9ee"), (1, "#44484f")], x2=1, y2=0)
    return svg(45, 8, '<rect width="45" height="8" fill="url(#steel)"/>', defs)


CARTRIDGE = "M1.5,49.5 V46 H2.5 V22 Q2.5,18.5 5,16 H11 Q13.5,18.5 13.5,22 V46 H14.5 V49.5 Z"
BULLET = "M5,16 Q4.5,6 8,1 Q11.5,6 11,16 Z"


def pa():
    defs = (lingrad("brass", [(0, "#7a5414"), (0.35, "#f2d27c"), (0.55, "#d8a440"), (1, "#6a4610")], x2=1, y2=0)
            + lingrad("copper", [(0, "#6a3010"), (0.35, "#f0a070"), (1, "#6a3010")], x2=1, y2=0))
    return svg(16, 51, f'<path d="{CARTRIDGE}" fill="url(#brass)" stroke="#3a2806" stroke-width="0.8"/>'
                       f'<path d="{BULLET}" fill="url(#copper)" stroke="#3a1a06" stroke-width="0.8"/>'
                       '<path d="M2.5,44 H13.5" stroke="#5a3e0c" stroke-width="0.8"/>', defs)


def pg():
    return svg(16, 51, f'<path d="{CARTRIDGE} {BULLET}" fill="#c3cde6" stroke="#9aa8cc" stroke-width="0.8"/>')


def tally_face(fur, light, dark, line, eye, pupil, tooth, mouth):
    """A tiny Grum face for the tally row: shaggy round, big eyes, a toothy grin."""
    rng = rng_for("GRUM")
    head = shaggy(15, 14.5, 11.5, 10.5, 16, 3.2, rng, droop=0.4)
    defs = radgrad("tf", [(0, light), (1, fur)], cx=0.45, cy=0.35, r=0.7)
    body = (f'<path d="{head}" fill="url(#tf)" stroke="{line}" stroke-width="1"/>'
            f'<ellipse cx="11" cy="12.5" rx="3.6" ry="4" fill="{eye}" stroke="{line}" stroke-width="0.7"/>'
            f'<ellipse cx="19" cy="12.5" rx="3.6" ry="4" fill="{eye}" stroke="{line}" stroke-width="0.7"/>'
            f'<circle cx="11.8" cy="13.2" r="1.8" fill="{pupil}"/><circle cx="18.2" cy="13.2" r="1.8" fill="{pupil}"/>'
            f'<path d="M8,7.5 L13.5,9.5 M22,7.5 L16.5,9.5" stroke="{dark}" stroke-width="1.3" stroke-linecap="round"/>'
            f'<path d="M9,19 Q15,22 21,19 Q19,25 15,25 Q11,25 9,19 Z" fill="{mouth}" stroke="{line}" stroke-width="0.7"/>'
            f'<path d="M10.5,19.6 L11.8,22.4 L13,20.2 Z M17,20.2 L18.2,22.4 L19.5,19.6 Z M14,20.4 L15,22 L16,20.4 Z" fill="{tooth}"/>')
    return svg(30, 30, body, defs)


def grum_tally():
    return tally_face("#c9c2b6", "#f0ebe2", "#7a7064", "#4a4238", "#fffaf0", "#2a1e14", "#fffaf0", "#8a2a20")


def caught_tally():
    return tally_face("#a9bde6", "#d6e2f8", "#7890c4", "#5a72a8", "#e6eefc", "#4a62a0", "#e6eefc", "#6a80b8")


ICE_LINE = "#3e66a8"
WHITE_SNOW = "#fbfdff"


def eis():
    """Icicles under a snow edge, drawn on whole pixels with the figures' outline. The strip
    is drawn three times over and its middle kept, so its sides run on into each other and
    six copies side by side join unseen."""
    rng = rng_for("EIS")
    w, h = 98, 45
    c = Canvas(Pen(3 * w, h, 3 * w, h))
    sizes = [(rng.uniform(5, 9), rng.uniform(12, 33), rng.uniform(1, 4)) for _ in range(11)]
    spread = w / sum(wd + gap for wd, _, gap in sizes)
    ice = dict(fill="#bcdcf6", line=ICE_LINE, light="#f4faff", shade="#7eaee0")
    for tile in range(3):
        x = tile * w + sizes[-1][2] * spread / 2
        for wd, ln, gap in sizes:
            wd *= spread
            c.part(c.pen.poly([(x - 0.5, 6), (x + wd + 0.5, 6), (x + wd * 0.55, 10 + ln)]), **ice)
            x += wd + gap * spread
    snow = c.pen.poly([(-1, -1), (3 * w + 1, -1)]
                      + [(u, 11 + 2.5 * math.cos(2 * math.pi * u / 49)) for u in range(3 * w, -1, -2)])
    c.part(snow, fill=WHITE_SNOW, line=ICE_LINE, shade="#d4e2f6", rim=2)
    return c.crop(w, w).svg()


PICTURES = {
    "FORM1_SCHRIFT": title,
    "FORM3_IMAGE1": title,
    "FORM1_BITTE": bitte,
    "FORM1_SCHUSS": schuss,
    "FORM1_NOWEI": nowei,
    "TFL": tfl,
    "FORM1_KAPPE": kappe,
    "FORM1_STIL": stil,
    "FORM1_SCHWARZ": schwarz,
    "FORM1_SEK": sek,
    "FORM1_MEHR": mehr,
    "FORM1_ALLES": alles,
    "FORM1_MUNI": lambda: ammo_notice(210, ["Munition reicht nicht", "mehr für alle Grums !"]),
    "FORM1_ERLEDIGT": lambda: ammo_notice(243, ["Munition verballert, aber", "nicht alle Grums erledigt !"]),
    "FORM1_HUF": huf,
    "FORM1_ERW": erw,
    "FORM1_GEW": gew,
    "FORM1_LINKS": lambda: fur_piece(False),
    "FORM1_RECHTS": lambda: fur_piece(True),
    "FORM1_FLECK": fleck,
    "STAB": stab,
    "PA": pa,
    "PG": pg,
    "GRUM": grum_tally,
    "KG": caught_tally,
    "EIS": eis,
    "FORM2_IMAGE1": lambda: one_line(358, 23, "Bitte geben Sie Ihren Namen ein !", WHITE, "#141c3a", 2.6),
    "FORM2_IMAGE2": lambda: one_line(164, 27, "Bestenliste", WHITE, "#141c3a", 3.0),
    "FORM2_IMAGE3": lambda: one_line(327, 23, "Diese Leistung war zu schlecht.", "#ffa028", "#3a1804", 2.6),
    "FORM5_IMAGE1": lambda: one_line(110, 27, "Verlauf", WHITE, "#141c3a", 3.0),
    "FORM3_IMAGE2": lambda: svg(353, 50, lines(["Leider ist das Programm zu groß", "für Ihre Bildschirm-Einstellung !"],
                                               (2, 1, 351, 49), WHITE, "#000000", 2.8)),
}
