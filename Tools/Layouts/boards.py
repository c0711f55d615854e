#!/usr/bin/python3
"""Writes the layouts of the Ludo and Parcheesi boards, whose boxes, yards and goal spots follow from a few measures.

    Tools/Layouts/boards.py            rewrites Resources/layouts/match/ludoBoard.json and parcheesiBoard.json
    Tools/Layouts/boards.py --check    fails, naming the file, when a committed board differs from what this writes

Every board layer that turns with the own seat, and every layer whose positions are copied into it (tokens, homes,
highlighters, seat panels), has its origin at the board's centre, so a position means the same in all of them. Seat 0's
yard is bottom left; Ludo runs clockwise, so seat 1 is top left, and Parcheesi anticlockwise, so seat 1 is bottom
right. A seat's boxes are seat 0's, turned a quarter per seat in the board's direction.
"""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "Resources" / "layouts" / "match"

SEATS = range(4)
TOKENS = range(4)
COLOURS = ["red", "green", "yellow", "blue"]
# The flat seat colours of ViewUtils, for the boxes as laid out; the board tints them again when a match starts.
SEAT_TINTS = ["#E23B2E", "#2FA84F", "#F2B705", "#1E88D8"]
SAFE_TINT = "#C1B5B5"
YARD_TINTS = ["#C8302A", "#2A8F45", "#D99A06", "#1B73B8"]

# The board's half size, and where the seat panels sit (the boards place them too; see LudoBoard.cpp).
HALF = 142.5
WRAPPER = [300, 450]
CENTRE = [150, 225]
# Board messages stand over the upper yards, where they hide no box of the track's middle rows.
MESSAGE_RISE = 98

FRAMES = {
    "frame": "board_frame.png",
    "tile": "tile.png",
    "paper": "yard_paper.png",
    "round": "yard_round.png",
    "star": "star_safe.png",
    "arrow": "arrow_white.png",
    "highlighter": "highlighter.png",
    "blocker": "blocker.png",
    "glow": "board_glow.png",
    "message": "message_plate.png",
    "panel": "panel.png",
}


def seat_frame(kind, seat):
    """A frame drawn once for each seat colour."""
    return f"{kind}_{COLOURS[seat]}.png"



def turned(point, quarters, clockwise):
    """The point turned about the centre by that many quarters, on screen, with y up."""
    x, y = point
    for _ in range(quarters % 4):
        x, y = (y, -x) if clockwise else (-y, x)
    return [round(x, 2), round(y, 2)]


def sprite(name, frame, at, size=None, **keys):
    node = {"name": name, "frame": FRAMES[frame], "at": at}
    if size is not None:
        node["size"] = size
    node.update(keys)
    return node


class Board:
    """What both boards share; a subclass gives the boxes of one game."""

    clockwise = True
    className = ""

    def boxes(self):
        """Box number → (position, size)."""
        raise NotImplementedError

    def goal_spot(self, token):
        """Seat 0's goal end of a token."""
        raise NotImplementedError

    def home_spot(self, token):
        raise NotImplementedError

    def yard_centre(self):
        raise NotImplementedError

    def start_boxes(self):
        return []

    def safe_boxes(self):
        return []

    def start_heading(self):
        """Seat 0's direction of travel out of its start box, in degrees clockwise from up."""
        raise NotImplementedError

    def box_tint(self, box):
        raise NotImplementedError

    def turn(self, point, seat):
        return turned(point, seat, self.clockwise)

    def layers(self):
        boxes = self.boxes()
        yards = [self.turn(self.yard_centre(), seat) for seat in SEATS]
        return [
            {"name": "baseBoardDesign", "at": CENTRE, "children": [
                sprite("woodentype", "frame", [0, 0], [HALF * 2 + 12, HALF * 2 + 12]),
            ]},
            {"name": "homeBase", "at": CENTRE, "children": [
                {"name": f"yard{seat}", "frame": seat_frame("yard", seat), "at": yards[seat],
                 "size": [self.yard_size()] * 2}
                for seat in SEATS
            ]},
            {"name": "homeDesigns", "at": CENTRE, "children": [
                {"name": "circular", "visible": False, "children": [
                    sprite(f"ring{seat}", "round", yards[seat], [self.yard_size() * 0.8] * 2) for seat in SEATS
                ]},
                {"name": "full", "children": [
                    sprite(f"paper{seat}", self.yard_paper(), yards[seat], [self.yard_size() * 0.84] * 2)
                    for seat in SEATS
                ]},
                *[
                    {"name": f"mark{seat}", "frame": seat_frame("mark", seat), "at": yards[seat],
                     "size": [self.yard_size() * 0.36] * 2}
                    for seat in SEATS
                ],
            ]},
            {"name": "triangles", "at": CENTRE, "children": [
                {"name": "centre", "frame": self.centre_frame, "at": [0, 0], "size": [self.centre_size()] * 2},
            ]},
            {"name": "boxes", "bind": "boxWrapper", "at": CENTRE, "children": [
                *[sprite(f"box{box}", "tile", at, size, color=self.box_tint(box)) for box, (at, size) in boxes.items()],
                {"name": "box99", "at": [0, 0]},
                *[
                    {"name": f"box99_{seat}_{token}", "at": self.turn(self.goal_spot(token), seat)}
                    for seat in SEATS for token in TOKENS
                ],
            ]},
            {"name": "topOfBoard", "at": CENTRE, "children": [
                *[sprite(f"star{box}", "star", boxes[box][0], [10, 10]) for box in self.safe_boxes()],
                *[
                    sprite(f"arrow{box}", "arrow", boxes[box][0], [10, 10],
                           rotation=self.start_heading() + self.quarter_turn(seat))
                    for seat, box in enumerate(self.start_boxes())
                ],
                *[
                    {"name": f"entry{box}", "frame": seat_frame("arrow", seat), "at": boxes[box][0], "size": [10, 10],
                     "rotation": self.column_heading() + self.quarter_turn(seat)}
                    for seat, box in enumerate(self.entry_boxes())
                ],
            ]},
            {"name": "homes", "at": CENTRE, "children": [
                {"name": f"{COLOURS[seat]}Space{token + 1}", "frame": seat_frame("spot", seat),
                 "at": self.turn(self.home_spot(token), seat), "size": [self.spot_size()] * 2}
                for seat in SEATS for token in TOKENS
            ]},
        ]

    def quarter_turn(self, seat):
        """The rotation, in degrees clockwise, of a seat's part of the board from seat 0's."""
        return (90 if self.clockwise else -90) * seat

    def yard_size(self):
        raise NotImplementedError

    def yard_paper(self):
        return "paper"

    def centre_size(self):
        raise NotImplementedError

    def spot_size(self):
        return 22

    def entry_boxes(self):
        """The boxes from which each seat turns into its home column, marked with an arrow in its colour."""
        return []

    def column_heading(self):
        """Seat 0's direction up its home column, in degrees clockwise from up."""
        return 0

    def extra_layers(self):
        return []

    def token_layers(self):
        return [
            {"name": "pieceHighlighters", "at": CENTRE, "children": [
                sprite(f"highlighter{index}", "highlighter", [0, 0], [30, 30], visible=False) for index in range(1, 5)
            ]},
            {"name": "pieces", "at": CENTRE, "children": [
                {"name": f"{COLOURS[seat]}Token{token + 1}", "layout": "pieceComponent.csb",
                 "at": self.turn(self.home_spot(token), seat), "with": {"chip": seat_frame("token", seat)}}
                for seat in SEATS for token in TOKENS
            ]},
            {"name": "piecePointers", "at": CENTRE},
            {"name": "blockers", "bind": "blockers", "at": CENTRE, "children": self.blocker_buttons()},
        ]

    def blocker_buttons(self):
        return []

    def overlays(self):
        return [
            {"name": "playersContainer", "at": CENTRE},
            {"name": "xpRewardNode", "at": CENTRE},
            {"name": "topOfBoxes", "at": CENTRE, "children": [
                {"name": "gameFtueMessage", "style": "woodText", "literal": "", "fontSize": 13, "wrap": 270,
                 "fit": [280, 34], "visible": False, "at": [0, 150]},
            ]},
            {"name": "boardMessenger", "at": [CENTRE[0], CENTRE[1] + MESSAGE_RISE], "visible": False, "children": [
                {"frame": FRAMES["message"], "size": [250, 44], "at": [0, 0], "children": [
                    {"name": "message", "style": "woodText", "literal": "", "fontSize": 12, "wrap": 230,
                     "fit": [230, 30], "at": ["50%", "50%"]},
                ]},
            ]},
            # The table code and the start button, or the wait for the host, on a framed parchment over the tiles.
            {"name": "triggerStart", "at": CENTRE, "visible": False, "children": [
                {"name": "startPanel", "frame": FRAMES["panel"], "size": [264, 124], "at": [0, 10]},
                {"name": "popContainer", "children": [
                    {"name": "startGameBtn", "style": "greenButton", "with": {"caption": "START"}, "at": [0, -6]},
                ]},
                {"bind": "privateTableCode", "style": "inkText", "literal": "", "fontSize": 15, "fit": [220, 24],
                 "at": [0, 40]},
                {"bind": "triggerStartMessage", "style": "inkText", "literal": "", "fontSize": 12, "wrap": 220,
                 "fit": [230, 40], "at": [0, 10]},
            ]},
        ]

    def layout(self):
        return {
            "class": self.className,
            "children": [
                {"name": "screenDesign", "bind": "screenDesign"},
                {"name": "radialGradient", "bind": "radialGradient", "type": "image", "frame": FRAMES["glow"],
                 "at": ["50%", "50%"], "size": [300, 450], "opacity": 70},
                {"name": "wallStencils", "bind": "wallStencils"},
                {"name": "boardWrapper", "bind": "boardWrapper", "size": WRAPPER, "children": [
                    *self.layers(), *self.extra_layers(), *self.token_layers(), *self.overlays(),
                ]},
                {"name": "emitterHolder", "bind": "emitterHolder", "at": ["50%", "50%"]},
            ],
        }


class Ludo(Board):
    """Fifteen cells a side: yards of six, arms of three, the goal in the middle three."""

    className = "LudoBoard"
    centre_frame = "centre_ludo.png"
    clockwise = True
    CELL = 19
    TRACK = 52
    PER_SEAT = 13
    # Seat 0's thirteen boxes from its start, in cells from the centre: up the bottom arm, out along the left one.
    STRETCH = [(-1, -6), (-1, -5), (-1, -4), (-1, -3), (-1, -2),
               (-2, -1), (-3, -1), (-4, -1), (-5, -1), (-6, -1), (-7, -1), (-7, 0), (-7, 1)]
    COLUMN = [(0, -6), (0, -5), (0, -4), (0, -3), (0, -2)]

    def cells(self, point):
        return [point[0] * self.CELL, point[1] * self.CELL]

    def boxes(self):
        boxes = {}
        tile = [self.CELL - 0.6] * 2
        for seat in SEATS:
            for step, cell in enumerate(self.STRETCH):
                boxes[self.PER_SEAT * seat + step + 1] = (self.turn(self.cells(cell), seat), tile)
            for step, cell in enumerate(self.COLUMN):
                boxes[self.TRACK + 1 + 5 * seat + step] = (self.turn(self.cells(cell), seat), tile)
        return dict(sorted(boxes.items()))

    def box_tint(self, box):
        if box > self.TRACK:
            return SEAT_TINTS[(box - self.TRACK - 1) // 5]
        if box % self.PER_SEAT == 9:
            return SAFE_TINT
        if box % self.PER_SEAT == 1:
            return SEAT_TINTS[(box - 1) // self.PER_SEAT]
        return "#FFFFFF"

    def start_boxes(self):
        return [self.PER_SEAT * seat + 1 for seat in SEATS]

    def safe_boxes(self):
        return [self.PER_SEAT * seat + 9 for seat in SEATS]

    def start_heading(self):
        return 0

    def entry_boxes(self):
        return [(51 + self.PER_SEAT * seat) % self.TRACK for seat in SEATS]

    def goal_spot(self, token):
        return self.cells([(-0.8, -1.1), (0, -1.1), (0.8, -1.1), (0, -0.45)][token])

    def yard_centre(self):
        return self.cells((-4.5, -4.5))

    def home_spot(self, token):
        x, y = [(-1.1, 1.1), (1.1, 1.1), (-1.1, -1.1), (1.1, -1.1)][token]
        return self.cells((-4.5 + x, -4.5 + y))

    def yard_size(self):
        return 6 * self.CELL - 2

    def centre_size(self):
        return 3 * self.CELL

    def blocker_buttons(self):
        # On the first box of the seat's home column, which it may enter only after a capture.
        return [
            {"name": f"blocker{seat}", "style": "button", "frame": FRAMES["blocker"], "size": [16, 16],
             "at": self.turn(self.cells(self.COLUMN[0]), seat)}
            for seat in SEATS
        ]


class Parcheesi(Board):
    """Arms of three lanes of eight long boxes; a seat's home column is the middle lane of the arm left of its yard."""

    className = "ParcheesiBoard"
    centre_frame = "centre_parcheesi.png"
    clockwise = False
    LONG = 23
    SHORT = 13.5
    TRACK = 68
    PER_SEAT = 17
    COLUMN_LENGTH = 7

    def centre_half(self):
        return 1.5 * self.LONG

    def along(self, step):
        """How far from the centre the box that many boxes out along an arm lies."""
        return self.centre_half() + self.SHORT / 2 + step * self.SHORT

    def seat_zero_boxes(self):
        """Box → (point, lies along x) for seat 0's seventeen boxes and its column."""
        left, bottom = {}, {}
        # The bottom lane of the left arm runs in towards the centre: boxes 1 to 4 are the last four.
        for step, box in zip(range(3, -1, -1), range(1, 5)):
            left[box] = (-self.along(step), -self.LONG)
        # Then out along the left lane of the bottom arm, round its tip and in again.
        for step, box in zip(range(8), range(5, 13)):
            bottom[box] = (-self.LONG, -self.along(step))
        bottom[13] = (0, -self.along(7))
        for step, box in zip(range(7, 3, -1), range(14, 18)):
            bottom[box] = (self.LONG, -self.along(step))
        for step, box in zip(range(6, -1, -1), range(self.TRACK + 1, self.TRACK + 1 + self.COLUMN_LENGTH)):
            left[box] = (-self.along(step), 0)
        boxes = {box: (point, False) for box, point in left.items()}
        boxes.update({box: (point, True) for box, point in bottom.items()})
        return boxes

    def boxes(self):
        boxes = {}
        for seat in SEATS:
            for box, (point, across) in self.seat_zero_boxes().items():
                wide = across != (seat % 2 == 1)
                size = [self.LONG - 0.6, self.SHORT - 0.6] if wide else [self.SHORT - 0.6, self.LONG - 0.6]
                number = box + (self.PER_SEAT * seat if box <= self.TRACK else self.COLUMN_LENGTH * seat)
                boxes[number] = (self.turn(point, seat), size)
        return dict(sorted(boxes.items()))

    def box_tint(self, box):
        if box > self.TRACK:
            return SEAT_TINTS[(box - self.TRACK - 1) // self.COLUMN_LENGTH]
        kind = box % self.PER_SEAT
        if kind == 1:
            return SEAT_TINTS[box // self.PER_SEAT]
        return SAFE_TINT if kind in (8, 13) else "#FFFFFF"

    def start_boxes(self):
        return [self.PER_SEAT * seat + 1 for seat in SEATS]

    def safe_boxes(self):
        return [self.PER_SEAT * seat + kind for seat in SEATS for kind in (8, 13)]

    def start_heading(self):
        return 90

    def column_heading(self):
        return 90

    def yard_paper(self):
        return "round"

    def goal_spot(self, token):
        return [(-23, -13), (-23, 0), (-23, 13), (-11, 0)][token]

    def yard_centre(self):
        middle = -(self.centre_half() + HALF) / 2
        return [middle, middle]

    def home_spot(self, token):
        x, y = [(-21, 21), (21, 21), (-21, -21), (21, -21)][token]
        centre = self.yard_centre()
        return [centre[0] + x, centre[1] + y]

    def yard_size(self):
        return HALF - self.centre_half() - 2

    def centre_size(self):
        return 2 * self.centre_half()

    def label_at(self, point, wide):
        """Towards the outer end of a side lane's box, where a token covers it least; in the middle of a tip."""
        x, y = point
        if wide and abs(x) > 1:
            return [round(x + (7 if x > 0 else -7), 2), y]
        if not wide and abs(y) > 1:
            return [x, round(y + (7 if y > 0 else -7), 2)]
        return [x, y]

    def extra_layers(self):
        boxes = self.boxes()
        labels = []
        for box in range(2, self.TRACK + 1):
            point, size = boxes[box]
            labels.append({"name": f"num{box}", "style": "text", "literal": str(box), "fontSize": 6,
                           "textColor": "#8A5A28", "at": self.label_at(point, size[0] > size[1])})
        return [
            {"name": "numbers", "at": CENTRE, "children": labels},
            # Below the tokens, so that a token that can be tapped takes its own touch; the chooser above wins all.
            {"name": "pieceSelectionAlt", "at": CENTRE, "children": [
                {"name": f"circle{index}", "style": "button", "size": [30, 30],
                 "visible": False}
                for index in range(1, 5)
            ]},
        ]


def tidy(value):
    """Lengths to a hundredth of a unit, and whole ones without a point."""
    if isinstance(value, float):
        value = round(value, 2)
        return int(value) if value.is_integer() else value
    if isinstance(value, list):
        return [tidy(item) for item in value]
    if isinstance(value, dict):
        return {key: tidy(item) for key, item in value.items()}
    return value


def compact(node, depth=0):
    """One node a line, its children indented below it, as the hand-written layouts are."""
    pad = "  " * depth
    children = node.get("children")
    keys = {key: value for key, value in node.items() if key != "children"}
    head = json.dumps(keys, ensure_ascii=False, separators=(", ", ": "))
    if not children:
        return pad + head
    inner = ",\n".join(compact(child, depth + 1) for child in children)
    return f'{pad}{head[:-1]}{", " if keys else ""}"children": [\n{inner}\n{pad}]}}'


def text_of(board):
    body = compact(tidy(board.layout()))
    return f"// Written by Tools/Layouts/boards.py from its measures; change them there and run it again.\n{body}\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    options = parser.parse_args()
    stale = []
    for name, board in (("ludoBoard.json", Ludo()), ("parcheesiBoard.json", Parcheesi())):
        path = OUTPUT / name
        text = text_of(board)
        if options.check:
            if not path.exists() or path.read_text() != text:
                stale.append(path)
        else:
            path.write_text(text)
    for path in stale:
        print(f"{path.relative_to(ROOT)}: differs from what Tools/Layouts/boards.py writes; run it", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
