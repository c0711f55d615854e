"""Plays the real program in a real window: a new player logs in and clears level 1 with the mouse.

usage: first_level_test.py TAVRUN LEVELS_FILE, with an X display at hand.
"""

import json
import math
import os
import sqlite3
import subprocess
import sys
import tempfile
import time
from contextlib import closing
from pathlib import Path

PATIENCE = 180  # Seconds.

# In design units from the bottom left, on a screen of 300 by 450.
PIXELS_PER_UNIT = 2
GUEST_BUTTON = (150, 144)
NEXT_PAGE_BUTTON = (244, 82)
START_BUTTON = (174, 82)
HUB = (150, 96)
WHEEL_RADIUS = 55


def xdotool(*arguments):
    return subprocess.run(["xdotool", *map(str, arguments)], check=True, capture_output=True, text=True, timeout=60).stdout


def drag(window, *points):
    """A single point is a click."""
    for index, (x, y) in enumerate(points):
        xdotool("mousemove", "--window", window, round(x * PIXELS_PER_UNIT), round((450 - y) * PIXELS_PER_UNIT))
        if index == 0:
            xdotool("mousedown", 1)
    xdotool("mouseup", 1, "sleep", 0.3)


def path_of(word, letters):
    """From tile to tile by way of the hub, since a straight line would pick up neighbours."""
    places = {}
    for index, letter in enumerate(letters):
        angle = math.radians(index * (360 // len(letters)))
        places.setdefault(letter, []).append((HUB[0] + WHEEL_RADIUS * math.sin(angle), HUB[1] + WHEEL_RADIUS * math.cos(angle)))
    return [point for letter in word for point in (HUB, places[letter].pop())][1:]


def level_on_server(data):
    with closing(sqlite3.connect(Path(data, "server", "players.db"))) as database:
        return database.execute("SELECT max(level) FROM players").fetchone()[0] or 0


def main(program, levels_file):
    level = json.loads(Path(levels_file).read_text())["1"]
    environment = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen([program, "--size", "600x900", "--data-dir", data], env=environment)
        try:
            window = xdotool("search", "--sync", "--onlyvisible", "--pid", game.pid).split()[0]
            deadline = time.monotonic() + PATIENCE
            # The test cannot see the screen, so it repeats the whole way until the server has heard of the level. A
            # click that comes at the wrong time meets nothing, or a tile.
            while level_on_server(data) < 2:
                if game.poll() is not None or time.monotonic() > deadline:
                    return "the first level was not cleared"
                for button in (GUEST_BUTTON, NEXT_PAGE_BUTTON, START_BUTTON):
                    drag(window, button)
                for word in level["solutions"]:
                    drag(window, *path_of(word, level["letters"]))
            game.terminate()
            return game.wait(timeout=30)
        finally:
            game.kill()
            game.wait()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
