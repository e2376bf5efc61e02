#!/usr/bin/env python3
"""Writes every source picture of the game as an SVG file next to this script.
The files are committed; run this again after changing a drawing."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import figures  # noqa: E402
import scene  # noqa: E402
import buttons  # noqa: E402
import dialog  # noqa: E402
import signs  # noqa: E402
import sprites  # noqa: E402

MODULES = [scene, figures, sprites, signs, buttons, dialog]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    wanted = set(sys.argv[1:])
    for module in MODULES:
        for name, draw in module.PICTURES.items():
            if wanted and name not in wanted:
                continue
            with open(os.path.join(here, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(draw())


if __name__ == "__main__":
    main()
