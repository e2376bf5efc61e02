"""The four figures at the middle and back depths, the Grum's head pieces and the bullet
hole, drawn for their size on whole pixels.

Shrinking the front drawing turns fur into noise and faces into smears at 58 x 72, where
the player has a fraction of a second to tell a Grum from a tourist. These are drawn in
the back picture's 58 x 72 units and sampled for each size: flat colours, one-pixel
outlines, a few large features and fur as a handful of clear locks. Every colour is warm
(blue below red or green), as the hit test needs."""

import math

import figures as f
from pixelart import Canvas, Pen, tufts

UNITS = (58, 72)
MID = UNITS[0] / 2

# The Grum: brown fur, darker locks, pale claws and teeth.
FUR = "#9c7c5e"
FUR_LIGHT = "#c2a281"
FUR_SHADE = "#75593f"
FUR_LOCK = "#5f4631"


def _pen(size):
    return Pen(size[0], size[1], *UNITS)


def grum(size):
    p = _pen(size)
    c = Canvas(p)
    fur = dict(fill=FUR, line=f.FUR_LINE, light=FUR_LIGHT, shade=FUR_SHADE)
    claw = dict(fill=f.TOOTH, line=f.FUR_LINE)
    for x in (20.5, 37.5):
        c.part(p.ellipse(x, 64, 7, 6), fill=FUR_SHADE, line=f.FUR_LINE)
    body = tufts(MID, 45, 17.5, 16.5, 9, 6.5, -0.5, math.pi + 0.5, droop=1.4,
                 lengths=(0.8, 1, 0.9, 1.2, 1, 1.2, 0.9, 1, 0.8))
    c.part(p.poly(body), **fur)
    # Arms raised and leaning out to the sides, pale claws at the top.
    for side in (-1, 1):
        ax = MID + side * 20

        def lean(u, v, side=side):
            return u + (33 - v) * side * 0.45, v

        for k in (-1, 0, 1):
            c.part(p.poly([lean(ax + k * 3.4 - 2, 25.5), lean(ax + k * 4 + side * 0.8, 15),
                           lean(ax + k * 3.4 + 2, 25.5)]), **claw)
        c.part(p.poly([lean(u, v) for u, v in tufts(ax, 33.5, 6, 10.5, 5, 3.5, -0.4, math.pi + 0.4,
                                                      0.8)]), **fur)
    # A few darker locks hanging in the fur.
    for u, v in ((22, 38), (36, 38), (29, 45), (18.5, 48), (39.5, 48), (24, 53), (34, 53)):
        c.paint(p.line([(u, v), (u - 0.6, v + 3), (u + 0.4, v + 5)]), FUR_LOCK)
    head = tufts(MID, 17.5, 14.5, 12, 7, 5, math.pi - 0.3, 2 * math.pi + 0.3, droop=0.1,
                 lengths=(0.9, 1.1, 1, 1.3, 1, 1.1, 0.9))
    c.part(p.poly(head), **fur)
    _grum_face(p, c)
    return c.svg()


def _grum_face(p, c):
    line = f.FUR_LINE
    eyes = p.mirror(p.ellipse(MID - 6.5, 14, 5, 5.5))
    c.part(eyes, fill=f.EYE_WHITE, line=line)
    c.paint(p.mirror(p.rect(MID - 5.5, 13, MID - 2.5, 17)), f.PUPIL)
    c.paint(p.mirror(p.rect(MID - 4.5, 13, MID - 3.5, 14)), f.GLINT)
    # Brows slanting down to the nose: the mischief of the face.
    c.paint(p.mirror(p.poly([(MID - 13, 8), (MID - 7, 5), (MID - 1.5, 9), (MID - 2, 11),
                             (MID - 7, 8), (MID - 12, 10)])), line)
    c.part(p.ellipse(MID, 20.5, 2.6, 1.6), fill="#4a2e24", line=line)
    mouth = p.poly([(MID - 9.5, 23.5), (MID, 25), (MID + 9.5, 23.5), (MID + 6, 30.5),
                    (MID, 32.5), (MID - 6, 30.5)])
    c.part(mouth, fill=f.MOUTH, line=line)
    teeth = set()
    for u, ln in ((MID - 7, 2.5), (MID - 3.6, 4)):
        teeth |= p.poly([(u - 1.6, 24.2), (u, 24.2 + ln), (u + 1.6, 24.2)])
    teeth |= p.poly([(MID - 3.6, 31.5), (MID - 2, 28.5), (MID - 0.4, 31.5)])
    c.paint(p.mirror(teeth), f.TOOTH)


# ---------------------------------------------------------------- tourist

CAP = "#d8402a"
CAP_LIGHT = "#ee6a48"
CAP_SHADE = "#a02c18"
WOOL = "#f2e6cc"
SKIN_LIGHT = "#f8d7b7"


def tourist(size):
    p = _pen(size)
    c = Canvas(p)
    line = f.LINE
    jacket = p.poly([(3.5, 72), (3.5, 48), (6, 40), (15, 34), (MID, 32.5), (58 - 15, 34),
                     (58 - 6, 40), (58 - 3.5, 48), (58 - 3.5, 72)])
    c.part(jacket, fill=f.JACKET, line=line, light=f.JACKET_LIGHT, shade=f.JACKET_DARK,
           rim=2)
    # Quilted chambers: darker seams across the down jacket.
    for v in (47, 56, 65):
        c.paint(p.line([(5, v), (18, v + 0.6)]) | p.line([(40, v + 0.6), (53, v)]), f.JACKET_DARK)
    c.paint(p.rect(MID - 0.5, 38, MID + 0.5, 72), "#a8c89a")
    c.part(p.poly([(17.5, 36), (20, 29.5), (MID, 31.5), (38, 29.5), (40.5, 36), (MID, 39)]),
           fill=f.JACKET_LIGHT, line=line)
    # Camera on its strap.
    c.paint(p.line([(20, 36), (24.5, 47)]) | p.line([(38, 36), (33.5, 47)]), "#3a2a20")
    c.part(p.rect(21.5, 46, 36.5, 55), fill="#4a403a", line=line, light="#6a605a")
    c.part(p.ellipse(30.5, 51, 3.2, 3.2), fill="#2a2220", line="#8a7a6a")
    c.paint(p.rect(29.5, 49.5, 30.5, 50.5), "#d8c8b0")
    c.paint(p.rect(32.5, 47.5, 35, 48.5), "#e8d8a0")
    # Head: ears, face, cap.
    c.part(p.mirror(p.ellipse(19.5, 22, 2.2, 3.4)), fill=f.SKIN_DARK, line=line)
    face = p.poly([(19.5, 17), (21.5, 11), (MID, 9.5), (58 - 21.5, 11), (58 - 19.5, 17),
                   (58 - 20.5, 26), (58 - 25, 31.5), (MID, 33), (25, 31.5), (20.5, 26)])
    c.part(face, fill=f.SKIN, line=line, light=SKIN_LIGHT, shade=f.SKIN_DARK)
    c.part(p.poly([(18.5, 13.5), (19.5, 6), (24, 3), (MID, 2.2), (34, 3), (38.5, 6),
                   (39.5, 13.5)]), fill=CAP, line=line, light=CAP_LIGHT, shade=CAP_SHADE)
    c.paint(p.line([(24, 5), (24, 10)]) | p.line([(34, 5), (34, 10)]) | p.line([(MID, 3), (MID, 10)]),
            CAP_SHADE)
    c.part(p.rect(17.5, 10, 40.5, 14.5), fill=WOOL, line=line, shade=f.TRIM_SHADE)
    c.part(p.ellipse(MID, 2.6, 3, 2.6), fill=WOOL, line=line)
    # Face: brows, dark eyes with a glint, nose, cheeks and an open grin.
    c.paint(p.mirror(p.rect(23, 17.5, 26, 18.5)), "#6a4020")
    c.paint(p.mirror(p.rect(24, 19.5, 26, 22.5)), "#2e1a0c")
    c.paint(p.mirror(p.rect(24, 19.5, 25, 20.5)), "#fffaf0")
    c.paint(p.rect(28.5, 22.5, 29.5, 24.5) | p.rect(29.5, 23.5, 30.5, 24.5), f.SKIN_DARK)
    c.paint(p.mirror(p.rect(21, 24, 23, 25)), "#ec9a88")
    c.paint(p.mirror(p.rect(24, 26, 25, 27) | p.rect(25, 27, 26, 28)) | p.rect(26, 28, 32, 29), line)
    c.paint(p.rect(25, 26, 33, 27), "#fff8ea")
    c.paint(p.rect(26, 27, 32, 28), "#8a2a20")
    return c.unspeck().svg()


# ---------------------------------------------------------------- Santa

COAT_LIGHT = "#e0483a"


def santa(size):
    p = _pen(size)
    c = Canvas(p)
    line = f.LINE
    red = dict(fill=f.COAT, line=line, light=COAT_LIGHT, shade=f.COAT_DARK)
    c.part(p.poly([(4.5, 72), (4.5, 50), (7.5, 40), (17, 34.5), (MID, 33.5), (58 - 17, 34.5),
                   (58 - 7.5, 40), (58 - 4.5, 50), (58 - 4.5, 72)]), rim=2, **red)
    c.part(p.rect(MID - 3.5, 34, MID + 3.5, 72), fill=f.TRIM, line=line, shade=f.TRIM_SHADE)
    c.part(p.rect(4.5, 58, 53.5, 63), fill="#2a1c14", line=line)
    c.part(p.rect(MID - 4, 57, MID + 4, 64), fill="#e8c050", line=line)
    c.paint(p.rect(MID - 1.5, 59, MID + 1.5, 62), "#2a1c14")
    # Mittens waving at both sides, white cuffs.
    c.part(p.mirror(p.ellipse(6, 45, 4.5, 5)), fill="#2f6a2c", line=line, light="#4c8a44")
    c.part(p.mirror(p.ellipse(6.5, 50.5, 4.6, 2.4)), fill=f.TRIM, line=line)
    # The hood, its tip flopping to the right with a bobble.
    hood = p.poly([(14.5, 36), (14, 19), (18.5, 9), (25, 5), (33, 4.8), (38, 6), (47, 2.5), (52, 7),
                   (45, 12.5), (44, 22), (43.5, 36), (MID, 38)])
    c.part(hood, **red)
    c.part(p.ellipse(51.5, 6.5, 3.6, 3.6), fill=f.TRIM, line=line, shade=f.TRIM_SHADE)
    c.part(p.ellipse(MID, 21.5, 11.5, 13), fill=f.TRIM, line=line, shade=f.TRIM_SHADE)
    c.part(p.ellipse(MID, 21.5, 8.5, 10), fill="#f0bd9e", line=line, light="#fbd9bf")
    # Beard from cheek to cheek down to a point on the chest.
    beard = p.poly([(19.5, 23), (21.5, 30), (20, 37), (23, 44), (MID, 50.5), (58 - 23, 44),
                    (58 - 20, 37), (58 - 21.5, 30), (58 - 19.5, 23), (34, 27.5), (MID, 28),
                    (24, 27.5)])
    c.part(beard, fill=f.TRIM, line=line, shade=f.TRIM_SHADE)
    c.paint(p.mirror(p.line([(25, 33), (27, 41)])), f.TRIM_SHADE)
    # White brows, laughing eyes, rosy cheeks, round nose, moustache and a dark mouth.
    c.paint(p.mirror(p.rect(22, 15, 27, 17)), f.TRIM)
    c.paint(p.mirror(p.rect(23, 19, 24, 20) | p.rect(24, 18, 26, 19) | p.rect(26, 19, 27, 20)), line)
    c.paint(p.mirror(p.rect(21, 21, 23, 23)), "#e8806e")
    c.paint(p.rect(26, 29, 32, 30), "#7a2018")
    mous = p.mirror(p.poly([(MID, 24), (24.5, 23.5), (21, 25.5), (22.5, 27.5), (27, 27), (MID, 26)]))
    c.part(mous, fill=f.TRIM, shade=f.TRIM_SHADE)
    c.part(p.ellipse(MID, 22, 2.2, 2), fill="#e58c78", shade="#c86a58")
    return c.unspeck().svg()


# ---------------------------------------------------------------- snowman

HAT = "#2f2622"
HAT_LINE = "#120c08"
STICK = "#6a4428"
COAL = "#2a221c"


def snowman(size):
    p = _pen(size)
    c = Canvas(p)
    ball = dict(fill=f.SNOWM, line=f.SNOWM_LINE, light="#fffaf0", shade=f.SNOWM_SHADE)
    for side in (-1, 1):
        sticks = p.line([(MID + side * 12, 42), (MID + side * 25, 29.5)])
        sticks |= p.line([(MID + side * 22, 32.5), (MID + side * 26.5, 34)])
        sticks |= p.line([(MID + side * 21, 33), (MID + side * 21.5, 27)])
        c.paint(sticks, STICK)
    c.part(p.ellipse(MID, 63.5, 16.5, 16.5), rim=2, **ball)
    c.part(p.ellipse(MID, 44, 13, 13), rim=2, **ball)
    c.paint(p.mirror(p.rect(MID - 1, 40, MID, 42) | p.rect(MID - 1, 45.5, MID, 47.5)
                     | p.rect(MID - 1, 51, MID, 53)), COAL)
    c.part(p.ellipse(MID, 23.5, 10.5, 10.5), rim=2, **ball)
    # Red scarf with its tail over the chest, pale stripes.
    c.part(p.poly([(19, 30.5), (MID, 34.5), (39, 30.5), (39.5, 35), (MID, 39), (18.5, 35)]),
           fill="#c8321e", line=f.SNOWM_LINE)
    c.part(p.poly([(32.5, 34.5), (37.5, 49), (32.5, 49.5), (30, 36)]), fill="#c8321e",
           line=f.SNOWM_LINE)
    c.paint(p.rect(33, 42, 36, 43) | p.rect(23, 34, 24, 36) | p.rect(34, 34, 35, 36), "#f2e2c0")
    # Coal eyes and smile, the carrot pointing to the side.
    c.paint(p.mirror(p.rect(24, 19.5, 26, 21.5)), COAL)
    c.paint(p.mirror(p.rect(23.5, 26.5, 24.5, 27.5) | p.rect(25.5, 27.5, 26.5, 28.5)
                     | p.rect(27.5, 28.5, 29, 29.5)), COAL)
    c.part(p.poly([(29, 22), (43, 24.6), (29, 26)]), fill="#e8782a", line="#8a4014")
    # Black top hat with a red band.
    c.part(p.rect(21.5, 1.5, 36.5, 15), fill=HAT, line=HAT_LINE, light="#4a3e38")
    c.paint(p.rect(22.5, 10.5, 35.5, 13.5), "#9a2418")
    c.part(p.ellipse(MID, 15, 12.5, 2.4), fill=HAT, line=HAT_LINE)
    return c.svg()


MIDDLE, BACK = f.SIZES["middle"], f.SIZES["back"]

PICTURES = {
    "GR2": lambda: grum(MIDDLE),
    "GR3": lambda: grum(BACK),
    "FO2": lambda: tourist(MIDDLE),
    "FO3": lambda: tourist(BACK),
    "WH2": lambda: santa(MIDDLE),
    "WH3": lambda: santa(BACK),
    "SMM": lambda: snowman(MIDDLE),
    "SMK": lambda: snowman(BACK),
}


# ---------------------------------------------------------------- hit pictures

BLOOD_HOLE = "#140101"
BLOOD_HOLE_RIM = "#420605"
blood = dict(fill=f.BLOOD, line=f.BLOOD_LINE, light=f.BLOOD_LIGHT, shade=f.BLOOD_DARK)


def _drip(p, u, top, bottom, width, sway=0.0):
    """A run of blood from top down to bottom, swaying sideways by sway on the way, that
    swells into a drop at its foot."""
    w = width / 2
    steps = 6
    left, right = [], []
    for i in range(steps + 1):
        t = i / steps
        v = top + (bottom - w - top) * t
        x = u + sway * math.sin(math.pi * t)
        half = w * (1 - 0.25 * t)
        left.append((x - half, v))
        right.append((x + half, v))
    return p.poly(left + right[::-1]) | p.ellipse(u, bottom - w * 1.1, w * 1.25, w * 1.3)


def tot():
    """Bullet hole in the tourist's forehead: a dark round hole in a torn splash whose blood
    runs down the face in streaks ending in drops. The picture is stretched over the figure
    at every depth, so no feature is thinner than four pixels."""
    p = Pen(*f.SIZES["front"], *f.SIZES["front"])
    c = Canvas(p)
    cx, cy = 54.5, 30.5
    radii = (13, 10, 12, 9.5, 13.5, 10, 11.5, 9.5, 12.5, 10, 14, 9.5, 12, 10)
    splash = p.poly([(cx + r * math.cos(2 * math.pi * i / len(radii)),
                      cy + r * math.sin(2 * math.pi * i / len(radii))) for i, r in enumerate(radii)])
    for u, bottom, width, sway in ((47.5, 50, 6, 0.8), (54.5, 74, 8, 1.5), (61, 61, 6, -0.8)):
        splash |= _drip(p, u, cy + 4, bottom, width, sway)
    c.part(splash, **blood)
    c.part(p.ellipse(54.5, 80.5, 2.6, 3), **blood)
    c.part(p.ellipse(cx, cy, 6, 6), fill=BLOOD_HOLE, line=BLOOD_HOLE_RIM)
    # The hole's far wall catches the light at its lower edge.
    c.paint(p.rect(cx - 2.5, cy + 3.5, cx + 2.5, cy + 4.5), "#6a0c08")
    return c.unspeck().svg()


def head_piece(size):
    """The top of the Grum's head blown off: its tufted crown, brows and eyes above a torn,
    zig-zag fur edge with raw red below it running out in drops."""
    p = Pen(size[0], size[1], 67, 56)
    c = Canvas(p)
    mid = 33.5
    # The tear: zig-zag across the head, its ends rising along the round outline. Its
    # teeth and drops are fewer on the smaller pieces, so each stays a few pixels wide.
    teeth = 12 if size[0] > 60 else 8 if size[0] > 45 else 6
    cut = []
    for i in range(teeth + 1):
        u = 8 + 51 * i / teeth
        rise = 9 * ((u - mid) / 26) ** 4
        cut.append((u, 38.5 - rise + (3.5 if i % 2 else -1)))
    lower = [(u, v + 5) for u, v in cut[::-1]]
    flesh = p.poly(cut + lower)
    drops = ((17, 50, 4.5), (29, 54, 5), (41, 51, 4.5), (51, 48, 4))
    for u, bottom, width in drops if teeth > 6 else drops[:1] + drops[2:3] + drops[1:2]:
        flesh |= _drip(p, u, 40, bottom, width * (1.3 if teeth == 6 else 1))
    c.part(flesh, **blood)
    head = tufts(mid, 33, 25, 22, 8, 6, math.pi - 0.3, 2 * math.pi + 0.3, droop=0.1,
                 lengths=(0.8, 1.1, 1, 1.3, 1.3, 1, 1.1, 0.8))
    above = p.poly([(0, -10), (67, -10), (67, cut[-1][1])] + cut[::-1] + [(0, cut[0][1])])
    c.part(p.poly(head) & above, fill=FUR, line=f.FUR_LINE, light=FUR_LIGHT, shade=FUR_SHADE)
    c.part(p.mirror(p.ellipse(mid - 11.5, 27, 8, 9)), fill=f.EYE_WHITE, line=f.FUR_LINE)
    c.paint(p.mirror(p.rect(mid - 10, 26, mid - 5, 32)), f.PUPIL)
    c.paint(p.mirror(p.rect(mid - 9, 26, mid - 7, 28)), f.GLINT)
    c.paint(p.mirror(p.poly([(mid - 22, 17), (mid - 13, 12), (mid - 3, 17), (mid - 4, 20.5),
                             (mid - 13, 16), (mid - 20.5, 20)])), f.FUR_LINE)
    return c.svg()


PICTURES.update({
    "TOT": tot,
    "K1": lambda: head_piece((67, 56)),
    "K2": lambda: head_piece((51, 42)),
    "K3": lambda: head_piece((36, 30)),
})
