"""Games that meet through one tavrun-server, each a scenario played by tavrun-drive in a process of its own, on the
real clock. What one player hands on to another, a code, is read from where the game keeps the room it is in.

A test module imports this before unittest runs: it takes the two paths that lead the command line,
PATH-OF-TAVRUN-SERVER PATH-OF-TAVRUN-DRIVE.
"""

import os
import pathlib
import re
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

SERVER, DRIVER = sys.argv.pop(1), sys.argv.pop(1)
LONGEST_PLAY = 600
ROOM_KEY = "VQ:user:last_room_id"


class Clients(unittest.TestCase):
    """A server of its own for each test, in a folder that goes with it."""

    def setUp(self):
        self.folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        command = [SERVER, "--port", "0", "--data-dir", "data"]
        self.server = self.enterContext(subprocess.Popen(command, cwd=self.folder, stdout=subprocess.PIPE, text=True))
        self.addCleanup(self.server.kill)
        port = int(re.fullmatch(r"listening on 127\.0\.0\.1:(\d+)\n", self.server.stdout.readline())[1])
        self.url = f"ws://127.0.0.1:{port}/ws"

    def start(self, name, steps, *options, data=None):
        """Plays the steps as a new player, or as the one whose folder is given: the game opened again."""
        scenario = self.folder / f"{name}.scenario"
        scenario.write_text(steps)
        if data is None:
            data = self.folder / name
            data.mkdir()
        command = [DRIVER, "--game", "ludo", "--server", self.url, "--data-dir", str(data), *options, str(scenario)]
        # On the real clock the game opens the sound device; nobody listens here.
        environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
        client = subprocess.Popen(command, cwd=self.folder, env=environment, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True)
        self.addCleanup(client.kill)
        return client, data

    def finish(self, client):
        output, _ = client.communicate(timeout=LONGEST_PLAY)
        self.assertEqual(client.returncode, 0, output[-3000:])

    def room_code(self, client, data):
        """The code of the room that the game keeps, once it has one."""
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and client.poll() is None:
            try:
                with sqlite3.connect(data / "settings.db") as settings:
                    row = settings.execute("SELECT value FROM settings WHERE key = ?", (ROOM_KEY,)).fetchone()
            except sqlite3.Error:
                row = None
            if row and row[0]:
                self.assertRegex(row[0], r"^[A-Z0-9]{7}$")
                return row[0]
            time.sleep(0.2)
        self.finish(client)
        self.fail("the game never had a room")

    def tearDown(self):
        self.server.terminate()
        self.assertEqual(self.server.wait(60), 0)
