"""Reads the SVG sources: expands families, adds the shared definitions that each one uses, and renders them."""

import re
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass
from functools import partial
from pathlib import Path

from common import AssetError, cached, digest, run

SHARED = "shared"
REFERENCE = re.compile(r'(?:url\(#|href="#)([\w-]+)')
PLACEHOLDER = re.compile(r"\$\{(\d)\}")

ElementTree.register_namespace("", "http://www.w3.org/2000/svg")


@dataclass(frozen=True)
class Drawing:
    """One picture, as an SVG document that stands alone. Sizes are in design units."""

    name: str
    source: Path
    width: int
    height: int
    slice: tuple
    svg: str

    def key(self, scale):
        return digest(self.svg, scale)

    def render(self, scale):
        command = ["rsvg-convert", "--width", str(self.width * scale), "--height", str(self.height * scale)]
        return cached(self.key(scale), lambda: run(command, self.svg.encode(), self.source))


def read_groups(art):
    """The drawings of every folder under `art`, by the folder's name."""
    shared = _read_shared(art / SHARED)
    groups = {}
    sources = {}
    for source in sorted(art.glob("*/**/*.svg")):
        group, *folders = source.relative_to(art).parent.parts
        if group == SHARED:
            continue
        for name, text in _variants(source):
            # A folder inside a group is part of the frame's name, as in "dice/roll6.png".
            name = "/".join((*folders, name))
            if sources.setdefault(name, source) != source:
                raise AssetError(f"{source}: {name} is also made by {sources[name]}")
            groups.setdefault(group, []).append(_drawing(name, source, text, shared))
    return groups


def _parse(text, source):
    try:
        return ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        raise AssetError(f"{source}: {error}") from None


def _read_shared(folder):
    definitions = {}
    for source in sorted(folder.glob("*.svg")):
        for element in _parse(source.read_text("utf-8"), source):
            if element.get("id") in definitions:
                raise AssetError(f"{source}: #{element.get('id')} is defined twice")
            definitions[element.get("id")] = ElementTree.tostring(element, encoding="unicode").strip()
    return definitions


def _variants(source):
    """The name and text of each picture that a source stands for."""
    text = source.read_text("utf-8")
    root = _parse(text, source)
    variants = root.get("data-variants", "").split()
    pattern = root.get("data-name", f"{source.stem}_${{1}}")
    if not variants:
        yield f"{source.stem}.png", text
    for variant in variants:
        values = variant.split(":")
        fill = partial(_fill, values)
        try:
            yield f"{PLACEHOLDER.sub(fill, pattern)}.png", PLACEHOLDER.sub(fill, text)
        except IndexError:
            raise AssetError(f"{source}: the variant {variant} has too few values") from None


def _fill(values, match):
    return values[int(match[1]) - 1]


def _drawing(name, source, text, shared):
    root = _parse(text, source)
    try:
        width, height = (int(number) for number in root.get("viewBox", "").split()[2:])
        insets = tuple(int(number) for number in root.get("data-slice", "").split())
    except ValueError:
        raise AssetError(f"{source}: viewBox and data-slice must be four whole numbers each") from None
    if insets and (len(insets) != 4 or insets[0] + insets[2] >= width or insets[1] + insets[3] >= height):
        raise AssetError(f"{source}: data-slice must be four insets that leave a middle")

    # Neither the list of its siblings nor an unused definition is part of a picture, so changing them redraws nothing.
    root.attrib.pop("data-variants", None)
    root.attrib.pop("data-name", None)
    own = {element.get("id") for element in root.iter()}
    body, end = ElementTree.tostring(root, encoding="unicode").rsplit("</", 1)
    svg = f"{body}<defs>{''.join(_definitions_for(body, own, shared, source))}</defs></{end}"
    return Drawing(name, source, width, height, insets, svg)


def _definitions_for(text, known, shared, source):
    for name in REFERENCE.findall(text):
        if name in known:
            continue
        if name not in shared:
            raise AssetError(f"{source}: #{name} is not defined")
        known.add(name)
        yield shared[name]
        yield from _definitions_for(shared[name], known, shared, source)
