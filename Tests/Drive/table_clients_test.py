"""Two players meet at a private table through the screens, each in a game of their own against one tavrun-server, on
the real clock: the host sets the table up in the online set-up popup and the guest comes in by its code, typed into
the code entry popup, or by an invitation that a link brings. They play; after the host's first turns the host leaves
through the match menu, which ends the match for the guest, and both are back in the lobby.

Each game is a scenario played by tavrun-drive. The host's code is read from where the game keeps the room it is in,
and handed to the guest as a person would hand it on.

usage: table_clients_test.py PATH-OF-TAVRUN-SERVER PATH-OF-TAVRUN-DRIVE
"""

import json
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

# Both players are new guests; the server names them by their numbers, in the order in which they first come.
HOST = """
tap playGuestBtn
until button1
wait 1
tap privateTableBtn
until playBtn
wait 1
tap playBtn
until privateTableCode
shot host-table.png
expect playersContainer Guest2
tap startGameBtn
repeat 2
turn
end
tap openMenuBtn
tap leaveGameBtn
tap leftBtn
until button1
"""

GUEST_BY_CODE = """
tap playGuestBtn
until button1
wait 1
tap privateTableBtn
until joinBtn
wait 1
tap joinBtn
type codeTextField {code}
tap saveBtn
until privateTableCode
expect playersContainer Guest1
shot guest-table.png
finish
until rank1
tap homeBtn
until button1
"""

GUEST_BY_LINK = """
tap playGuestBtn
until positiveBtn
shot guest-invitation.png
tap positiveBtn
until privateTableCode
expect playersContainer Guest1
finish
until rank1
tap homeBtn
until button1
"""


class TableClients(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        command = [SERVER, "--port", "0", "--data-dir", "data"]
        self.server = self.enterContext(subprocess.Popen(command, cwd=self.folder, stdout=subprocess.PIPE, text=True))
        self.addCleanup(self.server.kill)
        port = int(re.fullmatch(r"listening on 127\.0\.0\.1:(\d+)\n", self.server.stdout.readline())[1])
        self.url = f"ws://127.0.0.1:{port}/ws"

    def start(self, name, steps, *options):
        scenario = self.folder / f"{name}.scenario"
        scenario.write_text(steps)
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

    def table_code(self, host, data):
        """The room that the host's game keeps, once it is at the table."""
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and host.poll() is None:
            try:
                with sqlite3.connect(data / "settings.db") as settings:
                    row = settings.execute("SELECT value FROM settings WHERE key = ?", (ROOM_KEY,)).fetchone()
            except sqlite3.Error:
                row = None
            if row and row[0]:
                self.assertRegex(row[0], r"^[A-Z0-9]{7}$")
                return row[0]
            time.sleep(0.2)
        self.finish(host)
        self.fail("the host never sat at a table")

    def test_a_guest_types_the_hosts_code(self):
        host, data = self.start("host", HOST)
        code = self.table_code(host, data)
        guest, _ = self.start("guest", GUEST_BY_CODE.format(code=code))
        self.finish(host)
        self.finish(guest)

    def test_a_guest_follows_the_hosts_link(self):
        host, data = self.start("host", HOST)
        code = self.table_code(host, data)
        invitation = {"TY": "IV", "RI": code, "NM": "Guest1", "snuid": "host-social-id", "RT": 1, "GM": 3}
        guest, _ = self.start("guest", GUEST_BY_LINK, "--link", json.dumps(invitation))
        self.finish(host)
        self.finish(guest)

    def tearDown(self):
        self.server.terminate()
        self.assertEqual(self.server.wait(60), 0)


unittest.main()
