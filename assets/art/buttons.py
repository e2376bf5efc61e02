"""Button faces: a raised face for the released picture, a sunken one for the pressed
picture and a dark grey face for the disabled frame of two-frame strips. The corners
are left empty; the key colour written there cuts them off on screen."""

from artlib import fmt, lingrad, svg
from signs import lines

WHITE = "#fffdf6"
LABEL_LINE = "#1a1208"

COLOURS = {
    "green": ("#5cc84c", "#2f9a2c", "#17601a"),
    "orange": ("#ffb04a", "#f0821c", "#a8500a"),
    "violet": ("#9a8cf4", "#6a5ad8", "#3a2c98"),
    "olive": ("#a8b448", "#7d8a28", "#4a5412"),
    "red": ("#f2624a", "#d42a1c", "#8a100a"),
    "sky": ("#d4e8ff", "#9cc4f6", "#5c8ad2"),
    "blue": ("#6f9ae6", "#3f6cc8", "#22408a"),
    "grey": ("#6a6a6a", "#4e4e4e", "#343434"),
}


def _face(x, w, h, colour, pressed, n):
    light, mid, dark = COLOURS[colour]
    gid = f"g{n}"
    top, bottom = (dark, mid) if pressed else (light, dark)
    hi, lo = ("#000000", "#ffffff") if pressed else ("#ffffff", "#000000")
    defs = lingrad(gid, [(0, top), (0.5, mid), (1, bottom)], y2=1)
    body = (f'<rect x="{x}" y="0" width="{w}" height="{h}" rx="3" fill="url(#{gid})"/>'
            # Bevel: a light and a dark edge swapped between raised and sunken.
            f'<path d="M{fmt(x + 1.5)},{fmt(h - 3)} V{fmt(3)} Q{fmt(x + 1.5)},1.5 {fmt(x + 3)},1.5 H{fmt(x + w - 3)}" '
            f'fill="none" stroke="{hi}" stroke-width="1.6" opacity="{0.45 if pressed else 0.6}"/>'
            f'<path d="M{fmt(x + 3)},{fmt(h - 1.5)} H{fmt(x + w - 3)} Q{fmt(x + w - 1.5)},{fmt(h - 1.5)} {fmt(x + w - 1.5)},{fmt(h - 3)} V3" '
            f'fill="none" stroke="{lo}" stroke-width="1.6" opacity="{0.3 if pressed else 0.45}"/>')
    return defs, body


def _label(x, w, h, label, fill, pressed):
    shift = 1 if pressed else 0
    return lines([label], (x + 6 + shift, 3.5 + shift, x + w - 6 + shift, h - 4 + shift), fill, LABEL_LINE, 2.4,
                 max_stretch=1.15)


def text_button(w, h, colour, label, pressed=False, frames=1, fill=WHITE):
    defs, body = _face(0, w, h, colour, pressed, 0)
    body += _label(0, w, h, label, fill, pressed)
    if frames == 2:
        d2, b2 = _face(w, w, h, "grey", False, 1)
        defs += d2
        body += b2 + _label(w, w, h, label, "#9a9a9a", False).replace(LABEL_LINE, "#2a2a2a")
    return svg(w * frames, h, body, defs)


def close_button(pressed):
    defs, body = _face(0, 33, 33, "red", pressed, 0)
    s = 1 if pressed else 0
    body += (f'<path d="M{10 + s},{10 + s} L{23 + s},{23 + s} M{23 + s},{10 + s} L{10 + s},{23 + s}" '
             f'stroke="{LABEL_LINE}" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M{10 + s},{10 + s} L{23 + s},{23 + s} M{23 + s},{10 + s} L{10 + s},{23 + s}" '
             f'stroke="{WHITE}" stroke-width="3.6" stroke-linecap="round"/>')
    return svg(33, 33, body, defs)


def minimise_button(pressed):
    defs, body = _face(0, 33, 33, "sky", pressed, 0)
    s = 1 if pressed else 0
    body += f'<rect x="{9 + s}" y="{20 + s}" width="15" height="4.5" rx="1" fill="#1c2c5a"/>'
    return svg(33, 33, body, defs)


PICTURES = {
    "FORM1_AUS_UP": lambda: close_button(False),
    "FORM1_AUS_DOWN": lambda: close_button(True),
    "FORM1_MIN_UP": lambda: minimise_button(False),
    "FORM1_MIN_DOWN": lambda: minimise_button(True),
    "FORM1_START_UP": lambda: text_button(74, 33, "green", "Start", frames=2),
    "FORM1_START_DOWN": lambda: text_button(74, 33, "green", "Start", pressed=True),
    "FORM1_OK_UP": lambda: text_button(74, 33, "orange", "OK", frames=2),
    "FORM1_OK_DOWN": lambda: text_button(74, 33, "orange", "OK", pressed=True),
    "FORM1_LISTE_UP": lambda: text_button(74, 33, "violet", "Liste", frames=2),
    "FORM1_LISTE_DOWN": lambda: text_button(74, 33, "violet", "Liste", pressed=True),
    "FORM1_GRAD_UP": lambda: text_button(74, 33, "violet", "Grad", frames=2),
    "FORM1_GRAD_DOWN": lambda: text_button(74, 33, "violet", "Grad", pressed=True),
    "FORM2_LOE_UP": lambda: text_button(111, 33, "olive", "Löschen"),
    "FORM2_LOE_DOWN": lambda: text_button(111, 33, "olive", "Löschen", pressed=True),
    "FORM3_OK_UP": lambda: text_button(74, 33, "orange", "OK"),
    "FORM4_OK_UP": lambda: text_button(67, 30, "blue", "OK", fill="#cfe4ff"),
    "FORM4_OK_DOWN": lambda: text_button(67, 30, "blue", "OK", pressed=True, fill="#cfe4ff"),
}
