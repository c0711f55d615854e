"""The real game in a real window, on a virtual laptop screen. Usage: WindowTest.py TAVRUN"""

import ctypes
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

GAME = sys.argv.pop(1)
SCREEN_WIDTH, SCREEN_HEIGHT = 1366, 768
PATIENCE = 60
# Each is opened when it is first needed, or never at start (our own libraries are linked into the program).
LATE_LIBRARIES = ("libtavrun", "libSDL2_ttf", "libfreetype", "libharfbuzz", "libSDL2_mixer", "libSDL2_image",
                  "libcurl")
# Spots beside the captions, in shares of a 9:16 picture from its top left corner.
GUEST_BUTTON = (0.21, 0.69)
YES_BUTTON = (0.19, 0.6)


def is_green(red, green, blue):
    return green > 140 and green > red + 40 and green > blue + 40


def is_blue(red, green, blue):
    return blue > 140 and blue > red + 60


class Screen:
    """An X server without a window manager, whose pixels lie in a file."""

    def __init__(self, folder):
        self.file = Path(folder) / "Xvfb_screen0"
        size = f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24"
        command = ["Xvfb", "-displayfd", "1", "-screen", "0", size, "-fbdir", folder, "-noreset"]
        self.server = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.name = ":" + self.server.stdout.readline().strip()

    def close(self):
        self.server.terminate()
        self.server.communicate()

    def xdotool(self, *arguments):
        command = ["xdotool", *map(str, arguments)]
        return subprocess.run(command, env={**os.environ, "DISPLAY": self.name}, capture_output=True, text=True).stdout

    def pixel(self, x, y):
        with self.file.open("rb") as file:
            header = struct.unpack(">20I", file.read(80))
            header_size, row_size, colours = header[0], header[12], header[19]
            file.seek(header_size + 12 * colours + y * row_size + 4 * x)
            return tuple(reversed(file.read(3)))

    def ask_to_close(self, window):
        """Sends what a window manager does for its close button; xdotool can only destroy a window."""

        class ClientMessage(ctypes.Structure):
            _fields_ = [(name, ctypes.c_long) for name in "type serial sent display window kind format".split()]
            _fields_ += [("data", ctypes.c_long * 17)]

        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        display = ctypes.c_void_p(xlib.XOpenDisplay(self.name.encode()))
        message = ClientMessage(type=33, window=window, kind=xlib.XInternAtom(display, b"WM_PROTOCOLS", 0), format=32)
        message.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(display, ctypes.c_long(window), 0, ctypes.c_long(0), ctypes.byref(message))
        xlib.XCloseDisplay(display)


    def has_icon(self, window):
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        display = ctypes.c_void_p(xlib.XOpenDisplay(self.name.encode()))
        kind, size, items, left = ctypes.c_long(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        icon = ctypes.c_long(xlib.XInternAtom(display, b"_NET_WM_ICON", 0))
        # Asked for none of its bytes, the server says how many there are.
        nothing = ctypes.c_long(0)
        xlib.XGetWindowProperty(display, ctypes.c_long(window), icon, nothing, nothing, 0, nothing,
                                *map(ctypes.byref, (kind, size, items, left, data)))
        xlib.XFree(data)
        xlib.XCloseDisplay(display)
        return left.value > 0


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def start(self, **environment):
        displays = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER")
        inherited = {name: value for name, value in os.environ.items() if name not in displays}
        self.game = self.enterContext(
            subprocess.Popen(
                [GAME, "--data-dir", self.folder / "data"],
                env={**inherited, "LC_ALL": "C", "SDL_AUDIODRIVER": "dummy", **environment},
                stdout=subprocess.PIPE,
                stderr=subprocess.STDOUT,
                text=True,
            )
        )
        self.addCleanup(self.game.kill)

    def open_window(self):
        """Starts the game and waits for its login buttons. Answers where the window lies."""
        self.screen = Screen(self.folder)
        self.addCleanup(self.screen.close)
        self.start(DISPLAY=self.screen.name)
        search = ("search", "--onlyvisible", "--name", "Word Tavrun")
        self.window = int(self.wait_for("the window", lambda: self.screen.xdotool(*search)))
        geometry = dict(line.split("=") for line in self.screen.xdotool("getwindowgeometry", "--shell", self.window).split())
        area = tuple(int(geometry[name]) for name in ("X", "Y", "WIDTH", "HEIGHT"))
        self.wait_for_colour(is_green, area, GUEST_BUTTON)
        return area

    def wait_for(self, what, condition):
        end = time.monotonic() + PATIENCE
        while not (answer := condition()):
            self.assertIsNone(self.game.poll(), f"the game ended while waiting for {what}")
            self.assertLess(time.monotonic(), end, f"waited in vain for {what}")
            time.sleep(0.05)
        return answer

    def wait_for_colour(self, matches, area, spot):
        x, y = (int(area[axis] + area[axis + 2] * spot[axis]) for axis in (0, 1))
        self.wait_for(f"{matches.__name__} at {x}, {y}", lambda: matches(*self.screen.pixel(x, y)))
        return x, y

    def assert_ends_in_order(self):
        output, _ = self.game.communicate(timeout=PATIENCE)
        self.assertEqual(self.game.returncode, 0, output)
        self.assertTrue((self.folder / "data/settings.db").exists())
        self.assertEqual(list(self.folder.rglob("*-wal")), [], "a database was left open")

    def test_fits_the_screen_and_ends_when_closed(self):
        x, y, width, height = self.open_window()
        self.assertTrue(x >= 0 and y >= 30 and x + width <= SCREEN_WIDTH and y + height <= SCREEN_HEIGHT)
        self.assertGreater(height, SCREEN_HEIGHT * 0.75)
        self.assertEqual(width * 16, height * 9)

        self.screen.ask_to_close(self.window)
        self.assert_ends_in_order()

    def test_keeps_its_shape_and_takes_keys_and_touches_when_resized(self):
        self.open_window()
        self.screen.xdotool("windowmove", self.window, 0, 0, "windowsize", self.window, 1000, 480)
        picture = (365, 0, 270, 480)
        self.wait_for_colour(is_green, picture, GUEST_BUTTON)
        black = [x for x in range(1000) if self.screen.pixel(x, 470) == (0, 0, 0)]
        self.assertEqual(black, [*range(365), *range(635, 1000)])

        # The back key asks whether to leave.
        self.screen.xdotool("mousemove", 500, 20, "windowfocus", "--sync", self.window, "key", "Escape")
        x, y = self.wait_for_colour(is_blue, picture, YES_BUTTON)
        # The popup is still swinging into place, so a click may miss.
        self.wait_for("the end", lambda: self.screen.xdotool("mousemove", x, y, "click", 1) or self.has_ended())
        self.assert_ends_in_order()

    def has_ended(self):
        try:
            return self.game.wait(timeout=1) is not None
        except subprocess.TimeoutExpired:
            return False

    def test_ends_in_order_when_terminated(self):
        self.open_window()
        self.game.send_signal(signal.SIGTERM)
        self.assert_ends_in_order()

    def test_opens_at_start_none_of_the_libraries_that_it_opens_late(self):
        tracing = {**os.environ, "LD_TRACE_LOADED_OBJECTS": "1"}
        at_start = subprocess.run([GAME], env=tracing, capture_output=True, text=True, check=True).stdout
        self.assertIn("libSDL2-2.0.so", at_start)
        for library in LATE_LIBRARIES:
            self.assertNotIn(library, at_start)

        # The login buttons have captions.
        self.open_window()
        mapped = Path(f"/proc/{self.game.pid}/maps").read_text()
        self.assertIn("libSDL2_ttf", mapped)
        self.assertNotIn("libSDL2_image", mapped, "no JPEG has been shown")
        # The icon is decoded once the first frame is shown.
        self.wait_for("the icon", lambda: self.screen.has_icon(self.window))

    def test_says_so_when_there_is_no_display(self):
        self.start()
        output, _ = self.game.communicate(timeout=PATIENCE)
        self.assertEqual(self.game.returncode, 1, output)
        self.assertIn("no display", output)


if __name__ == "__main__":
    unittest.main()
