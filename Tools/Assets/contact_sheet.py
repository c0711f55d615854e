#!/usr/bin/python3
"""Draws the pictures of some art groups side by side, each with its name and size."""

import argparse
import base64
import sys
from concurrent.futures import ThreadPoolExecutor
from fnmatch import fnmatch
from pathlib import Path

import drawings
from common import AssetError, run

ART = Path(__file__).resolve().parents[2] / "Resources" / "art"
SHEET_PIXELS = 1600
GAP = 6
FONT_SIZE = 5


def sheet(members, scale, background):
    with ThreadPoolExecutor() as pool:
        pictures = pool.map(lambda member: base64.b64encode(member.render(scale)).decode(), members)
    width = SHEET_PIXELS // scale
    x = y = bottom = GAP
    cells = []
    for member, picture in zip(members, pictures):
        label = f"{member.name.removesuffix('.png')} {member.width}x{member.height}"
        cell_width = max(member.width, len(label) * FONT_SIZE * 0.58)
        if x + cell_width > width:
            x, y = GAP, bottom
        cells.append(
            f'<image x="{x}" y="{y}" width="{member.width}" height="{member.height}" '
            f'href="data:image/png;base64,{picture}"/>'
            f'<text x="{x}" y="{y + member.height + FONT_SIZE}">{label}</text>'
        )
        x += round(cell_width) + GAP
        bottom = max(bottom, y + member.height + FONT_SIZE + GAP)
    svg = (
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {bottom}" font-size="{FONT_SIZE}" '
        f'font-family="sans-serif" fill="#fff">{"".join(cells)}</svg>'
    )
    return run(["rsvg-convert", "--unlimited", "--zoom", str(scale), "-b", background], svg.encode(), "the sheet")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("names", nargs="+", metavar="NAME", help="a group, or a pattern of frames such as 'chest_*'")
    parser.add_argument("-o", "--output", type=Path, default="sheet.png")
    parser.add_argument("--scale", type=int, default=2, choices=(1, 2, 4))
    parser.add_argument("--background", default="#6b5a52", metavar="COLOUR")
    options = parser.parse_args()
    try:
        members = [
            member
            for group, members in drawings.read_groups(ART).items()
            for member in members
            if any(name == group or fnmatch(member.name.removesuffix(".png"), name) for name in options.names)
        ]
        if not members:
            raise AssetError(f"no group or frame is called {' or '.join(options.names)}")
        members.sort(key=lambda member: -member.height)
        options.output.write_bytes(sheet(members, options.scale, options.background))
    except (AssetError, OSError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
