"""The four figures at the front depth, Santa's empty coat and the snowman's slush.

Each figure is drawn here on a 109 x 135 design box; the middle and back depths are drawn
for their own pixel grid (sprites.py). Only the upper ~60 % of a figure usually shows
above the scenery, so faces and arms sit high. All colours are warm (blue below red or
green): the hit test tells a figure from the snow by that."""

import math

from artlib import fmt, lingrad, radgrad, rng_for, shaggy, smooth, strands, svg

DESIGN_W, DESIGN_H = 109, 135
SIZES = {"front": (109, 135), "middle": (82, 102), "back": (58, 72)}

# Grum fur, warm grey-brown.
FUR = "#9a8470"
FUR_LIGHT = "#c9b7a0"
FUR_DARK = "#6b5646"
FUR_LINE = "#3b2a1f"
EYE_WHITE = "#fbf5e6"
PUPIL = "#2a1a10"
GLINT = "#fffcf0"
TOOTH = "#f7efd9"
MOUTH = "#6e1d16"


def _line_width(size):
    """Outline width in design units giving about 1.3 px on screen."""
    return 1.3 * DESIGN_W / size[0]


def _frame(size, body, defs="", vb=None):
    return svg(size[0], size[1], body, defs, vb=vb or f"0 0 {DESIGN_W} {DESIGN_H}")


# ---------------------------------------------------------------- Grum

def _fur_texture(id_, seed):
    """Fine turbulence darkening the fur so the big picture looks photographed."""
    return (f'<filter id="{id_}" x="0" y="0" width="1" height="1">'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.35 0.12" numOctaves="2" seed="{seed}"/>'
            f'<feColorMatrix type="matrix" values="0 0 0 0 0.2  0 0 0 0 0.13  0 0 0 0 0.08  0 0 0 -2.4 1.5"/>'
            f"</filter>")


def grum_parts(rng, lw, detail, photo=False):
    """Returns (defs, body) of the standing Grum on the design box."""
    fur_lw = lw * 0.6
    head = shaggy(54.5, 32, 28, 24, 22, 6.5, rng, droop=0.5)
    body_ = shaggy(54.5, 86, 36, 34, 20, 9, rng, droop=1.3, jitter=0.5)
    legs = [shaggy(38, 118, 12, 11, 10, 4, rng, droop=0.4), shaggy(71, 118, 12, 11, 10, 4, rng, droop=0.4)]
    arm_l = shaggy(0, 0, 8, 21, 11, 4.5, rng, droop=0.8)
    arm_r = shaggy(0, 0, 8, 21, 11, 4.5, rng, droop=0.8)
    defs = (radgrad("furg", [(0, FUR_LIGHT), (0.55, FUR), (1, FUR_DARK)], cx=0.45, cy=0.35, r=0.7)
            + radgrad("muz", [(0, "#dccbb3"), (1, "#a8937c")], cx=0.5, cy=0.4, r=0.6)
            + radgrad("eyeg", [(0, EYE_WHITE), (0.8, "#efe3c8"), (1, "#cdbb9a")], cx=0.45, cy=0.4, r=0.6)
            + f'<clipPath id="hc"><path d="{head}"/></clipPath>'
            + f'<clipPath id="bc"><path d="{body_}"/></clipPath>')
    if photo:
        defs += _fur_texture("tex", 7)
    stroke = f'stroke="{FUR_LINE}" stroke-width="{fmt(lw)}" stroke-linejoin="round"'
    out = []
    for leg in legs:
        out.append(f'<path d="{leg}" fill="{FUR_DARK}" {stroke}/>')
    # Toe claws.
    for fx in (28, 36, 44, 61, 69, 77):
        out.append(f'<path d="M{fx - 2},129 L{fx},134 L{fx + 2},129 Z" fill="{TOOTH}" stroke="{FUR_LINE}" stroke-width="{fmt(lw * 0.6)}"/>')
    out.append(f'<path d="{body_}" fill="url(#furg)" {stroke}/>')
    out.append('<g clip-path="url(#bc)">'
               + strands(rng, (20, 52, 90, 125), int(70 * detail), 10, FUR_DARK, fur_lw * 7 / 6, 0.8)
               + strands(rng, (22, 52, 88, 120), int(50 * detail), 9, FUR_LIGHT, fur_lw, 0.8)
               + ('<rect x="0" y="0" width="109" height="135" filter="url(#tex)" opacity="0.7"/>' if photo else "")
               + f'<ellipse cx="54.5" cy="92" rx="20" ry="22" fill="{FUR_LIGHT}" opacity="0.45"/>'
               + "</g>")
    # Arms raised to the sides with pale claws: the pose reads even when only the top shows.
    for arm, cx, ang, side in ((arm_l, 15, 28, -1), (arm_r, 94, -28, 1)):
        out.append(f'<g transform="translate({cx},58) rotate({ang})">'
                   f'<path d="{arm}" fill="url(#furg)" {stroke}/>'
                   + strands(rng, (-6, -14, 6, 14), int(14 * detail), 7, FUR_DARK, fur_lw, 0.8)
                   + "".join(f'<path d="M{k * 5 - 7.5},-21 Q{k * 5 - 6.5},-30 {k * 5 - 5 + side},-36 Q{k * 5 - 3.5},-29 {k * 5 - 2.5},-21 Z" fill="{TOOTH}" '
                             f'stroke="{FUR_LINE}" stroke-width="{fmt(lw * 0.6)}"/>' for k in range(3))
                   + "</g>")
    out.append(f'<path d="{head}" fill="url(#furg)" {stroke}/>')
    out.append('<g clip-path="url(#hc)">'
               + strands(rng, (28, 6, 82, 56), int(60 * detail), 8, FUR_DARK, fur_lw, 0.75)
               + strands(rng, (28, 6, 82, 50), int(40 * detail), 7, FUR_LIGHT, fur_lw * 11 / 12, 0.8)
               + ('<rect x="0" y="0" width="109" height="135" filter="url(#tex)" opacity="0.6"/>' if photo else "")
               + "</g>")
    out.append(grum_face(lw))
    return defs, "".join(out)


def grum_face(lw):
    stroke = f'stroke="{FUR_LINE}" stroke-width="{fmt(lw)}"'
    out = ['<ellipse cx="54.5" cy="43" rx="19" ry="12.5" fill="url(#muz)"/>']
    for ex, px in ((42.5, 45), (66.5, 64)):
        out.append(f'<ellipse cx="{ex}" cy="27" rx="9.5" ry="10.5" fill="url(#eyeg)" {stroke}/>'
                   f'<circle cx="{px}" cy="29" r="4.8" fill="{PUPIL}"/>'
                   f'<circle cx="{px + 1.5}" cy="27" r="1.7" fill="{GLINT}"/>')
    # Shaggy brows over the eyes give the face its mischief.
    out.append(f'<path d="M31,17 Q38,11 51,18 L47,20 Q39,16 33,20 Z M78,17 Q71,11 58,18 L62,20 Q70,16 76,20 Z" '
               f'fill="{FUR_DARK}" {stroke} stroke-linejoin="round"/>')
    out.append(f'<ellipse cx="54.5" cy="38.5" rx="5.5" ry="3.8" fill="#4a2e24" {stroke}/>'
               f'<ellipse cx="53" cy="37.3" rx="1.8" ry="1" fill="#b08878"/>')
    out.append(f'<path d="M37,45 Q54.5,49 72,45 Q68,58 54.5,59 Q41,58 37,45 Z" fill="{MOUTH}" {stroke} stroke-linejoin="round"/>'
               f'<path d="M46,55 Q54.5,51 63,55 Q58,58.5 54.5,58.5 Q50,58.5 46,55 Z" fill="#c0574a"/>')
    teeth = []
    for i, x in enumerate((40, 44.5, 49, 60, 64.5, 69)):
        ln = 7 if i in (1, 4) else 4
        y = 46.3 + 0.6 * abs(x - 54.5) / 15
        teeth.append(f"M{fmt(x - 2)},{fmt(y)} L{fmt(x)},{fmt(y + ln)} L{fmt(x + 2)},{fmt(y + 0.2)} Z")
    teeth.append("M51.5,47.3 L54.5,51 L57.5,47.3 Z")
    for x in (47, 54.5, 62):
        teeth.append(f"M{fmt(x - 2)},{fmt(57.7 - abs(x - 54.5) * 0.12)} L{fmt(x)},{fmt(54)} L{fmt(x + 2)},{fmt(57.7 - abs(x - 54.5) * 0.12)} Z")
    out.append(f'<path d="{" ".join(teeth)}" fill="{TOOTH}" stroke="{FUR_LINE}" stroke-width="{fmt(lw * 0.5)}" stroke-linejoin="round"/>')
    return "".join(out)


def grum(size, name, photo=False):
    rng = rng_for(name)
    lw = _line_width(size) * (0.8 if photo else 1.0)
    detail = {109: 1.0, 136: 1.6}[size[0]]
    defs, body = grum_parts(rng, lw, detail, photo)
    return _frame(size, body, defs)


BLOOD = "#b3140f"
BLOOD_LIGHT = "#e8402c"
BLOOD_DARK = "#7a0a07"
BLOOD_LINE = "#560605"


# ---------------------------------------------------------------- tourist

JACKET = "#3f8f3a"
JACKET_DARK = "#2a6428"
JACKET_LIGHT = "#71b95f"
SKIN = "#f0c49f"
SKIN_DARK = "#d69a78"
LINE = "#2f2015"


def tourist_body(lw):
    stroke = f'stroke="{LINE}" stroke-width="{fmt(lw)}" stroke-linejoin="round"'
    out = []
    # Puffy down jacket: quilted chambers, high collar, zip and a camera on its strap.
    # Open at the bottom and closed straight along it: a closed spline bulges past the sides.
    jacket = smooth([(7, 136), (7, 92), (12, 72), (30, 62), (54.5, 60), (79, 62), (97, 72), (102, 92), (102, 136)],
                    close=False) + " Z"
    out.append(f'<path d="{jacket}" fill="url(#jk)" {stroke}/>')
    quilts = []
    for y in range(76, 136, 11):
        quilts.append(f"M8,{y} Q30,{y + 4} 54.5,{y + 1} Q79,{y + 4} 101,{y}")
    out.append(f'<path d="{" ".join(quilts)}" fill="none" stroke="{JACKET_DARK}" stroke-width="{fmt(lw * 1.1)}"/>')
    out.append(f'<path d="M22,70 Q18,100 20,135 M87,70 Q91,100 89,135" fill="none" stroke="{JACKET_DARK}" stroke-width="{fmt(lw * 1.2)}"/>')
    out.append(f'<path d="M54.5,70 V135" stroke="#c8c0a8" stroke-width="{fmt(lw * 1.2)}"/>')
    out.append(f'<path d="{smooth([(34, 66), (38, 54), (54.5, 58), (71, 54), (75, 66), (54.5, 72)])}" fill="{JACKET_LIGHT}" {stroke}/>')
    out.append(f'<path d="M38,64 Q46,92 54.5,94 Q63,92 71,64" fill="none" stroke="#3a2a20" stroke-width="{fmt(lw * 1.3)}"/>')
    out.append(f'<rect x="42" y="88" width="25" height="16" rx="3" fill="#4a403a" {stroke}/>'
               f'<rect x="45" y="85.5" width="8" height="4" rx="1" fill="#4a403a" {stroke}/>'
               f'<circle cx="56" cy="96" r="6.2" fill="#2a2220" stroke="#8a7a6a" stroke-width="{fmt(lw)}"/>'
               f'<circle cx="54.5" cy="94.5" r="1.8" fill="#d8c8b0"/>'
               f'<rect x="61" y="90" width="4" height="2.5" fill="#e8d8a0"/>')
    return "".join(out)


def tourist_head(lw):
    stroke = f'stroke="{LINE}" stroke-width="{fmt(lw)}" stroke-linejoin="round"'
    out = [f'<ellipse cx="36.5" cy="42" rx="4" ry="6" fill="{SKIN_DARK}" {stroke}/>',
           f'<ellipse cx="72.5" cy="42" rx="4" ry="6" fill="{SKIN_DARK}" {stroke}/>',
           f'<path d="{smooth([(37, 34), (40, 22), (54.5, 18), (69, 22), (72, 34), (70, 50), (62, 60), (54.5, 62), (47, 60), (39, 50)])}" fill="url(#skin)" {stroke}/>']
    out.append(f'<ellipse cx="47.5" cy="40" rx="3.2" ry="3.6" fill="#fffaf0" stroke="{LINE}" stroke-width="{fmt(lw * 0.7)}"/>'
               f'<ellipse cx="61.5" cy="40" rx="3.2" ry="3.6" fill="#fffaf0" stroke="{LINE}" stroke-width="{fmt(lw * 0.7)}"/>'
               f'<circle cx="48" cy="40.6" r="1.9" fill="#4a2a14"/><circle cx="61" cy="40.6" r="1.9" fill="#4a2a14"/>'
               f'<path d="M43,34.5 Q47.5,32 51.5,34.5 M57.5,34.5 Q61.5,32 66,34.5" fill="none" stroke="#6a4020" stroke-width="{fmt(lw * 1.1)}" stroke-linecap="round"/>'
               f'<path d="M54.5,41 Q52,47 54.5,48.5 Q57,48 56,46" fill="none" stroke="{SKIN_DARK}" stroke-width="{fmt(lw)}" stroke-linecap="round"/>'
               f'<path d="M46,52 Q54.5,58.5 63,52 Q54.5,55 46,52 Z" fill="#8a2a20" stroke="{LINE}" stroke-width="{fmt(lw * 0.7)}"/>'
               f'<path d="M48.5,52.8 Q54.5,55 60.5,52.8 L60,54 Q54.5,55.8 49,54 Z" fill="#fff8ea"/>'
               f'<circle cx="42.5" cy="49" r="3.2" fill="#ec9a88" opacity="0.6"/><circle cx="66.5" cy="49" r="3.2" fill="#ec9a88" opacity="0.6"/>')
    # Knitted bobble hat, pulled down to just above the brows; the forehead stays bare.
    out.append(f'<path d="M35,25 Q36,6 54.5,5 Q73,6 74,25 Z" fill="#d8482a" {stroke}/>'
               f'<path d="M43,8 L44,24 M49,5.5 L49.5,24 M54.5,5 V24 M60,5.5 L59.5,24 M66,8 L65,24" stroke="#a83218" stroke-width="{fmt(lw * 0.8)}"/>'
               f'<rect x="33.5" y="18.5" width="42" height="7" rx="3" fill="#f2e6cc" {stroke}/>'
               f'<circle cx="54.5" cy="5" r="5" fill="#f2e6cc" {stroke}/>')
    return "".join(out)


def tourist_defs():
    return (lingrad("jk", [(0, JACKET_LIGHT), (0.35, JACKET), (1, JACKET_DARK)], x2=1, y2=0.6)
            + radgrad("skin", [(0, "#f8d7b7"), (0.7, SKIN), (1, SKIN_DARK)], cx=0.45, cy=0.4, r=0.65))


def tourist(size, name):
    lw = _line_width(size)
    return _frame(size, tourist_body(lw) + tourist_head(lw), tourist_defs())


# ---------------------------------------------------------------- Santa

COAT = "#c42a22"
COAT_DARK = "#86140f"
TRIM = "#f6ecda"
TRIM_SHADE = "#d9c9ae"


def santa_defs():
    return (lingrad("coat", [(0, "#e0483a"), (0.45, COAT), (1, COAT_DARK)], x2=1, y2=0.5)
            + radgrad("trim", [(0, "#fffaf0"), (1, TRIM_SHADE)], cx=0.4, cy=0.35, r=0.7)
            + radgrad("skin", [(0, "#fbd9bf"), (0.7, "#f1bfa0"), (1, "#d99a7c")], cx=0.45, cy=0.4, r=0.65))


def santa_coat(lw, vanished=False):
    stroke = f'stroke="{LINE}" stroke-width="{fmt(lw)}" stroke-linejoin="round"'
    out = []
    coat = smooth([(8, 135), (8, 95), (14, 74), (32, 64), (54.5, 62), (77, 64), (95, 74), (101, 95), (101, 135)])
    out.append(f'<path d="{coat}" fill="url(#coat)" {stroke}/>')
    out.append(f'<path d="M24,72 Q20,104 22,135 M85,72 Q89,104 87,135" fill="none" stroke="{COAT_DARK}" stroke-width="{fmt(lw * 1.2)}"/>')
    out.append(f'<rect x="48" y="62" width="13" height="73" fill="url(#trim)" {stroke}/>')
    out.append(f'<rect x="8.5" y="110" width="92" height="9" fill="#2a1c14" {stroke}/>'
               f'<rect x="47" y="108" width="15" height="13" rx="2" fill="none" stroke="#e8c050" stroke-width="{fmt(lw * 1.8)}"/>')
    if not vanished:
        # Mittens waving at both sides.
        for cx in (10, 99):
            out.append(f'<ellipse cx="{cx}" cy="86" rx="8" ry="9" fill="#2f6a2c" {stroke}/>'
                       f'<ellipse cx="{cx}" cy="95" rx="9" ry="3.5" fill="url(#trim)" {stroke}/>')
    # The hood: red, pointed tip flopping to the side, white trim round the face opening.
    out.append(f'<path d="{smooth([(28, 66), (26, 36), (36, 14), (54.5, 8), (74, 12), (92, 4), (98, 16), (84, 24), (82, 44), (80, 66), (54.5, 70)])}" '
               f'fill="url(#coat)" {stroke}/>')
    out.append(f'<circle cx="96" cy="12" r="6.5" fill="url(#trim)" {stroke}/>')
    out.append(f'<ellipse cx="54.5" cy="40" rx="21" ry="24" fill="url(#trim)" {stroke}/>')
    out.append(f'<ellipse cx="54.5" cy="41" rx="15.5" ry="18.5" fill="{"#4a0c08" if vanished else "#f0bd9e"}" {stroke}/>')
    if vanished:
        out.append('<ellipse cx="54.5" cy="45" rx="12" ry="13" fill="#2a0604"/>')
    return "".join(out)


def santa_face(lw):
    stroke = f'stroke="{LINE}" stroke-width="{fmt(lw)}" stroke-linejoin="round"'
    beard = smooth([(37, 44), (40, 54), (36, 66), (41, 80), (48, 90), (54.5, 96), (61, 90), (68, 80), (73, 66), (69, 54), (72, 44), (64, 52), (54.5, 53), (45, 52)])
    return (f'<ellipse cx="54.5" cy="38" rx="14" ry="13" fill="url(#skin)"/>'
            f'<circle cx="43.5" cy="44" r="3.6" fill="#e8806e" opacity="0.7"/><circle cx="65.5" cy="44" r="3.6" fill="#e8806e" opacity="0.7"/>'
            f'<path d="M44.5,37 Q48,33.5 51.5,37 M57.5,37 Q61,33.5 64.5,37" fill="none" stroke="{LINE}" stroke-width="{fmt(lw * 1.3)}" stroke-linecap="round"/>'
            f'<path d="M42,31 Q47,26 52,30 M57,30 Q62,26 67,31" fill="none" stroke="{TRIM}" stroke-width="{fmt(lw * 2.4)}" stroke-linecap="round"/>'
            f'<path d="{beard}" fill="url(#trim)" {stroke}/>'
            f'<path d="M46,62 Q49,74 54.5,86 M63,62 Q60,74 54.5,86 M41,60 Q44,72 49,82 M68,60 Q65,72 60,82" fill="none" stroke="{TRIM_SHADE}" stroke-width="{fmt(lw * 0.9)}"/>'
            f'<path d="M47,53 Q50.5,58 54.5,57 Q58.5,58 62,53 Q54.5,56 47,53 Z" fill="#7a2018"/>'
            f'<path d="M54.5,49 Q48,45 41,50 Q44,52.5 49,51.5 Q52,51 54.5,49 Q57,51 60,51.5 Q65,52.5 68,50 Q61,45 54.5,49 Z" fill="url(#trim)" {stroke}/>'
            f'<ellipse cx="54.5" cy="44" rx="4.2" ry="3.6" fill="#e58c78" {stroke}/>')


def santa(size, name):
    lw = _line_width(size)
    return _frame(size, santa_coat(lw) + santa_face(lw), santa_defs())


def totw():
    """Santa's empty coat and hood: he has vanished, only the clothes are left to fall."""
    lw = _line_width(SIZES["front"])
    return _frame(SIZES["front"], santa_coat(lw, vanished=True), santa_defs())


# ---------------------------------------------------------------- snowman

SNOWM = "#f6efe0"
SNOWM_SHADE = "#d8cbb3"
SNOWM_LINE = "#7c6c5c"


def snowman(size, base=(120, 31)):
    """base: centre height and radius of the bottom ball (the sign's snowman stands lower)."""
    lw = _line_width(size)
    stroke = f'stroke="{SNOWM_LINE}" stroke-width="{fmt(lw)}"'
    defs = radgrad("ball", [(0, "#fffaf0"), (0.6, SNOWM), (1, SNOWM_SHADE)], cx=0.38, cy=0.32, r=0.75)
    out = []
    # Stick arms behind the body.
    out.append(f'<path d="M32,80 L6,56 M16,65 L8,68 M14,62 L13,52 M77,80 L103,58 M94,66 L102,70 M92,64 L95,53" '
               f'fill="none" stroke="#6a4428" stroke-width="{fmt(lw * 2.2)}" stroke-linecap="round"/>')
    out.append(f'<circle cx="54.5" cy="{base[0]}" r="{base[1]}" fill="url(#ball)" {stroke}/>')
    out.append(f'<circle cx="54.5" cy="83" r="24" fill="url(#ball)" {stroke}/>')
    for y in (76, 86, 96):
        out.append(f'<circle cx="54.5" cy="{y}" r="2.6" fill="#2e2620"/>')
    out.append(f'<circle cx="54.5" cy="44" r="19" fill="url(#ball)" {stroke}/>')
    # Red striped scarf with a tail hanging over the chest.
    out.append(f'<path d="M36,58 Q54.5,67 73,58 L74,65 Q54.5,74 35,65 Z" fill="#c8321e" {stroke}/>'
               f'<path d="M62,64 L70,92 L61,93 L56,67 Z" fill="#c8321e" {stroke}/>'
               f'<path d="M63.5,75 L68,74 M65.5,83 L69.5,82" stroke="#f2e2c0" stroke-width="{fmt(lw * 1.6)}"/>'
               f'<path d="M44,62 L45,67 M54,64 L54.5,69.5 M64,62 L63,67" stroke="#f2e2c0" stroke-width="{fmt(lw * 1.6)}"/>')
    # Coal eyes and smile, carrot nose pointing to the side.
    out.append('<circle cx="47.5" cy="39" r="2.8" fill="#2a221c"/><circle cx="61.5" cy="39" r="2.8" fill="#2a221c"/>'
               '<circle cx="48.3" cy="38.2" r="0.8" fill="#c8b8a0"/><circle cx="62.3" cy="38.2" r="0.8" fill="#c8b8a0"/>')
    out.append("".join(f'<circle cx="{fmt(54.5 + 9 * math.sin(a))}" cy="{fmt(50 + 3.5 * math.cos(a))}" r="1.5" fill="#2a221c"/>'
                       for a in (-1.1, -0.55, 0, 0.55, 1.1)))
    out.append(f'<path d="M54,42 L80,47 L54,48 Z" fill="#e8782a" stroke="#8a4014" stroke-width="{fmt(lw * 0.8)}" stroke-linejoin="round"/>'
               f'<path d="M60,44 L61,46.6 M67,45.3 L67.6,47.2" stroke="#a85420" stroke-width="{fmt(lw * 0.6)}"/>')
    # Black top hat with a red band.
    out.append(f'<ellipse cx="54.5" cy="28" rx="23" ry="4.5" fill="#2a221e" stroke="#120c08" stroke-width="{fmt(lw)}"/>'
               f'<path d="M40,28 L41.5,3 Q54.5,0 67.5,3 L69,28 Q54.5,31 40,28 Z" fill="#2f2622" stroke="#120c08" stroke-width="{fmt(lw)}"/>'
               f'<path d="M40.6,20 Q54.5,23 68.4,20 L68.8,25.5 Q54.5,28.5 40.3,25.5 Z" fill="#9a2418"/>'
               f'<path d="M44,6 L45,19" stroke="#5a4c44" stroke-width="{fmt(lw * 1.4)}" stroke-linecap="round"/>')
    return _frame(size, "".join(out), defs)


def _splash(rng, holes):
    """Blue slush bursting where the snowman stood; the second stage is torn up."""
    out = []
    blob = []
    n = 30
    for i in range(n):
        a = 2 * math.pi * i / n
        r = rng.uniform(31, 40) if i % 2 == 0 else rng.uniform(21, 27)
        if holes:
            r *= rng.uniform(0.85, 1.25)
        blob.append((54.5 + r * math.cos(a), 72 + r * 1.25 * math.sin(a)))
    fill = "#4f86d4"
    out.append(f'<path d="{smooth(blob)}" fill="{fill}" stroke="#2a4f8f" stroke-width="1.2"/>')
    out.append(f'<path d="{smooth([(54.5 + (x - 54.5) * 0.55, 72 + (y - 72) * 0.55) for x, y in blob])}" fill="#8ab4ec"/>')
    drops = rng.randint(14, 18) if holes else 9
    for _ in range(drops):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(44, 58) if holes else rng.uniform(40, 48)
        x, y = 54.5 + d * math.cos(a), 72 + d * 1.2 * math.sin(a)
        if 3 < x < 106 and 3 < y < 132:
            out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rng.uniform(2, 5))}" fill="{fill}" stroke="#2a4f8f" stroke-width="0.8"/>')
    # Slush running down from the lower edge.
    for _ in range(5 if holes else 4):
        x = 54.5 + rng.uniform(-24, 24)
        y = 72 + 30 * 1.1 + rng.uniform(-6, 2)
        ln = rng.uniform(8, 18)
        out.append(f'<path d="M{fmt(x - 3)},{fmt(y)} Q{fmt(x - 2.5)},{fmt(y + ln)} {fmt(x)},{fmt(y + ln + 3)} '
                   f'Q{fmt(x + 2.5)},{fmt(y + ln)} {fmt(x + 3)},{fmt(y)} Z" fill="{fill}" stroke="#2a4f8f" stroke-width="0.8"/>')
    if holes:
        for _ in range(7):
            x, y = 54.5 + rng.uniform(-24, 24), 72 + rng.uniform(-30, 30)
            out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(rng.uniform(4, 9))}" ry="{fmt(rng.uniform(3, 7))}" fill="black" class="hole"/>')
    return "".join(out)


def mat(stage):
    rng = rng_for("MAT" + str(stage))
    body = _splash(rng, stage == 2)
    if stage == 2:
        # Holes are cut out so the scene shows through them.
        holes = [p for p in body.split("<") if 'class="hole"' in p]
        solid = body
        for p in holes:
            solid = solid.replace("<" + p, "")
        mask = ('<mask id="hm" maskUnits="userSpaceOnUse" x="0" y="0" width="109" height="135">'
                '<rect width="109" height="135" fill="white"/>' + "".join("<" + p for p in holes) + "</mask>")
        return _frame(SIZES["front"], f'<g mask="url(#hm)">{solid}</g>', mask)
    return _frame(SIZES["front"], body)


PICTURES = {
    "GR": lambda: grum(SIZES["front"], "GR"),
    "FORM1_EINMAL": lambda: grum((136, 170), "einmal", photo=True),
    "FO": lambda: tourist(SIZES["front"], "FO"),
    "WH": lambda: santa(SIZES["front"], "WH"),
    "TOTW": totw,
    "SMG": lambda: snowman(SIZES["front"]),
    "MAT": lambda: mat(1),
    "MAT2": lambda: mat(2),
}
