"""Packs the drawings of a group into atlases."""

from dataclasses import dataclass, field

from bitmap import Bitmap
from common import AssetError

MAX_SIDE = 2048
BORDER = 2  # Pixels of repeated edge round each frame, so that filtering never reaches a neighbour.


@dataclass
class Atlas:
    """One texture. `places` gives each drawing's top left corner in pixels."""

    scale: int
    width: int
    height: int = 0
    places: dict = field(default_factory=dict)

    def __post_init__(self):
        self.free = [(0, 0, self.width, MAX_SIDE)]

    def add(self, drawing):
        """Takes the highest free place that is large enough; false if there is none."""
        width, height = (side * self.scale + 2 * BORDER for side in (drawing.width, drawing.height))
        corners = [(y, x) for x, y, right, bottom in self.free if x + width <= right and y + height <= bottom]
        if not corners:
            return False
        y, x = min(corners)
        self.places[drawing] = (x + BORDER, y + BORDER)
        self.height = max(self.height, y + height)
        self.free = _without(self.free, (x, y, x + width, y + height))
        return True

    def to_png(self):
        bitmap = Bitmap(self.width, self.height)
        for drawing, (x, y) in self.places.items():
            bitmap.paste(Bitmap.from_png(drawing.render(self.scale)), x, y, BORDER)
        return bitmap.to_png()

    def describe(self, file):
        """The atlas's entry in frames.json."""
        frames = {}
        for drawing in sorted(self.places, key=lambda drawing: drawing.name):
            frame = {"rect": [*self.places[drawing], drawing.width * self.scale, drawing.height * self.scale]}
            if drawing.slice:
                frame["slice"] = drawing.slice
            if Bitmap.from_png(drawing.render(self.scale)).is_opaque():
                frame["opaque"] = True
            frames[drawing.name] = frame
        return {"file": file, "width": self.width, "height": self.height, "frames": frames}


def pack(drawings, scale):
    """One atlas, as small as can easily be found, or several if the group outgrows the largest texture."""
    drawings = sorted(drawings, key=lambda drawing: (-drawing.height, -drawing.width, drawing.name))
    widest = max(drawing.width for drawing in drawings) * scale + 2 * BORDER
    widths = [width for width in (widest, 256, 512, 1024) if widest <= width < MAX_SIDE] + [MAX_SIDE]
    attempts = (_pack_into(drawings, scale, width) for width in widths)
    return min(attempts, key=lambda pages: (len(pages), sum(page.width * page.height for page in pages)))


def _pack_into(drawings, scale, width):
    pages = []
    for drawing in drawings:
        if not any(page.add(drawing) for page in pages):
            pages.append(Atlas(scale, width))
            if not pages[-1].add(drawing):
                raise AssetError(f"{drawing.source}: larger than an atlas ({MAX_SIDE} pixels) at scale {scale}")
    return pages


def _without(free, used):
    """The largest rectangles, which may overlap, that remain of `free` once `used` is taken."""
    used_left, used_top, used_right, used_bottom = used
    pieces = set()
    for left, top, right, bottom in free:
        pieces.add((left, top, min(right, used_left), bottom))
        pieces.add((max(left, used_right), top, right, bottom))
        pieces.add((left, top, right, min(bottom, used_top)))
        pieces.add((left, max(top, used_bottom), right, bottom))
    pieces = [piece for piece in pieces if piece[0] < piece[2] and piece[1] < piece[3]]
    return [piece for piece in pieces if not any(other != piece and _contains(other, piece) for other in pieces)]


def _contains(outer, inner):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and outer[2] >= inner[2] and outer[3] >= inner[3]
