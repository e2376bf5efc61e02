"""Pictures drawn pixel by pixel, for the sizes where a scaled-down drawing goes soft.

Shapes are given in a picture's design units and sampled at pixel centres, so a drawing
symmetric about the picture's middle comes out symmetric to the pixel at every size. Each
part is filled flat and gets a whole-pixel outline plus a light and a shaded rim; the
picture is written out as runs of pixels, so nothing is anti-aliased."""

import math

from artlib import svg


class Pen:
    """Maps design units to the pixels of one picture size."""

    def __init__(self, w, h, units_w, units_h):
        self.w, self.h = w, h
        self.sx, self.sy = w / units_w, h / units_h

    def px(self, u, v):
        """The pixel holding the design point (u, v)."""
        return math.floor(u * self.sx), math.floor(v * self.sy)

    def _sample(self, box, inside):
        u0, v0, u1, v1 = box
        x0, y0 = max(0, math.floor(u0 * self.sx)), max(0, math.floor(v0 * self.sy))
        x1, y1 = min(self.w, math.ceil(u1 * self.sx)), min(self.h, math.ceil(v1 * self.sy))
        return {(x, y) for y in range(y0, y1) for x in range(x0, x1)
                if inside((x + 0.5) / self.sx, (y + 0.5) / self.sy)}

    def ellipse(self, cx, cy, rx, ry):
        return self._sample((cx - rx, cy - ry, cx + rx, cy + ry),
                            lambda u, v: ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 < 1)

    def rect(self, u0, v0, u1, v1):
        return self._sample((u0, v0, u1, v1), lambda u, v: u0 <= u < u1 and v0 <= v < v1)

    def poly(self, points):
        us, vs = [p[0] for p in points], [p[1] for p in points]

        def inside(u, v):
            odd = False
            for (ua, va), (ub, vb) in zip(points, points[1:] + points[:1]):
                if (va > v) != (vb > v) and u < ua + (v - va) * (ub - ua) / (vb - va):
                    odd = not odd
            return odd

        return self._sample((min(us), min(vs), max(us), max(vs)), inside)

    def line(self, points):
        """A one-pixel polyline (Bresenham between the pixels of its points)."""
        out = set()
        cells = [self.px(u, v) for u, v in points]
        for (x0, y0), (x1, y1) in zip(cells, cells[1:] or cells):
            dx, dy = abs(x1 - x0), -abs(y1 - y0)
            stx, sty = (1 if x1 > x0 else -1), (1 if y1 > y0 else -1)
            err = dx + dy
            while True:
                out.add((x0, y0))
                if (x0, y0) == (x1, y1):
                    break
                e2 = 2 * err
                if e2 >= dy:
                    err += dy
                    x0 += stx
                if e2 <= dx:
                    err += dx
                    y0 += sty
        return out

    def mirror(self, cells):
        """The cells and their mirror image about the picture's vertical middle."""
        return cells | {(self.w - 1 - x, y) for x, y in cells}


def tufts(cx, cy, rx, ry, count, length, a0, a1, droop=0.5, lengths=None):
    """Outline points of a furry ellipse: from angle a0 to a1 (radians, 0 = right, y down)
    the edge rises into count pointed locks whose tips hang towards the ground; the rest is
    a plain curve. lengths scales the locks in turn, so the pattern is drawn, not random."""
    def at(a):
        return cx + rx * math.cos(a), cy + ry * math.sin(a)

    pts = []
    span = a1 - a0
    for k in range(count):
        b0, b1 = a0 + span * k / count, a0 + span * (k + 1) / count
        m = (b0 + b1) / 2
        ln = length * (lengths[k % len(lengths)] if lengths else 1)
        nx, ny = math.cos(m), math.sin(m) + droop
        norm = math.hypot(nx, ny) or 1
        bx, by = at(m)
        pts += [at(b0), (bx + nx / norm * ln, by + ny / norm * ln)]
    rest = 2 * math.pi - span
    n = max(2, round(rest * 8))
    pts += [at(a1 + rest * i / n) for i in range(n)]
    return pts


class Canvas:
    """One picture's pixels; None is see-through (the asset build writes the key there)."""

    def __init__(self, pen):
        self.pen = pen
        self.px = {}

    def paint(self, cells, colour):
        for x, y in cells:
            if 0 <= x < self.pen.w and 0 <= y < self.pen.h:
                self.px[(x, y)] = colour

    def _held(self, cells, x, y):
        """Whether (x, y) belongs to the part; beyond the picture's border the part runs
        on, so a part cut by the border gets no outline along it."""
        return (x, y) in cells or not (0 <= x < self.pen.w and 0 <= y < self.pen.h)

    def part(self, cells, fill, line=None, light=None, shade=None, rim=1):
        """A flat part with a one-pixel outline; the light comes from the upper left, so the
        rim inside the outline is lighter there and darker on the lower right."""
        cells = set(cells)
        outline = {(x, y) for x, y in cells if line and not all(
            self._held(cells, *n) for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))}
        inner = cells - outline
        self.paint(cells, fill)
        # A rim pixel on its own (no rim pixel beside it) reads as a speck, not as light.
        def rim_of(sign):
            rim_cells = {(x, y) for x, y in inner
                         if not self._held(inner, x + sign * rim, y + sign * rim)}
            return {(x, y) for x, y in rim_cells
                    if any(n in rim_cells for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))}

        if shade:
            self.paint(rim_of(1), shade)
        if light:
            self.paint(rim_of(-1), light)
        self.paint(outline, line)
        return cells

    def unspeck(self):
        """Drops pixels that stick out of the outline alone (one drawn neighbour or none):
        on a smooth outline they read as dirt."""
        while True:
            loose = [(x, y) for x, y in self.px
                     if sum(n in self.px for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))) <= 1]
            if not loose:
                return self
            for cell in loose:
                del self.px[cell]

    def crop(self, x0, w):
        """Columns x0 to x0 + w as a picture of their own."""
        out = Canvas(Pen(w, self.pen.h, w, self.pen.h))
        out.px = {(x - x0, y): c for (x, y), c in self.px.items() if x0 <= x < x0 + w}
        return out

    def svg(self):
        """Runs of equal pixels per row, grouped by colour."""
        runs = {}
        for y in range(self.pen.h):
            x = 0
            while x < self.pen.w:
                c = self.px.get((x, y))
                n = 1
                while x + n < self.pen.w and self.px.get((x + n, y)) == c:
                    n += 1
                if c:
                    runs.setdefault(c, []).append(f"M{x},{y}h{n}v1h{-n}Z")
                x += n
        body = "".join(f'<path d="{"".join(r)}" fill="{c}"/>' for c, r in runs.items())
        return svg(self.pen.w, self.pen.h, body, extra=' shape-rendering="crispEdges"')
