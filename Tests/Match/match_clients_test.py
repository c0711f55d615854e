"""Real game clients, each in a process of its own, play whole matches against one tavrun-server on the real clock.

Every client writes the board after every move; the boards must be the same in all of them, move for move, and the
coins and games played that each client shows must be what the server has booked.

usage: match_clients_test.py PATH-OF-TAVRUN-SERVER PATH-OF-MATCH-TESTS
"""

import os
import pathlib
import re
import sqlite3
import subprocess
import sys
import tempfile
import unittest

SERVER, CLIENT = sys.argv.pop(1), sys.argv.pop(1)
LONGEST_MATCH = 1200


class MatchClients(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        command = [SERVER, "--port", "0", "--data-dir", "data"]
        self.server = self.enterContext(subprocess.Popen(command, cwd=self.folder, stdout=subprocess.PIPE, text=True))
        self.addCleanup(self.server.kill)
        self.port = int(re.fullmatch(r"listening on 127\.0\.0\.1:(\d+)\n", self.server.stdout.readline())[1])

    def play(self, game, players, private=False):
        clients = []
        for seat in range(players):
            report = self.folder / f"{game}{seat}.txt"
            environment = dict(os.environ, TAVRUN_MATCH_SERVER=f"ws://127.0.0.1:{self.port}/ws",
                               TAVRUN_MATCH_DEVICE=f"{game}-device-{seat}", TAVRUN_MATCH_GAME=game,
                               TAVRUN_MATCH_PLAYERS=str(players), TAVRUN_MATCH_REPORT=str(report))
            if private:
                environment.update(TAVRUN_MATCH_TABLE="host" if seat == 0 else "guest",
                                   TAVRUN_MATCH_CODE=str(self.folder / "code.txt"))
            command = [CLIENT, "--gtest_filter=ServedMatchClient.PlaysItsSeatToTheResult"]
            clients.append((subprocess.Popen(command, env=environment, stdout=subprocess.PIPE,
                                             stderr=subprocess.STDOUT, text=True), report))
        reports = []
        for client, report in clients:
            output, _ = client.communicate(timeout=LONGEST_MATCH)
            self.assertEqual(client.returncode, 0, output[-3000:])
            self.assertIn("[  PASSED  ] 1 test", output)
            reports.append(report.read_text().splitlines())

        # Each client's own view starts when it sits down; from the full table on, all must agree.
        def boards(lines):
            seen = [line[len("board "):] for line in lines if line.startswith("board ")]
            full = [board for board in seen if board.count(":") == players]
            return [board for index, board in enumerate(full) if index == 0 or full[index - 1] != board]

        first = boards(reports[0])
        self.assertGreater(len(first), 20)
        for other in reports[1:]:
            self.assertEqual(boards(other), first)

        records = sqlite3.connect(self.folder / "data/players.db")
        for lines in reports:
            figures = dict(line.split(" ", 1) for line in lines if not line.startswith("board "))
            coins = records.execute("SELECT coins FROM players WHERE id = ?", (int(figures["player"]),)).fetchone()
            played = records.execute("SELECT games_played FROM board_games WHERE player = ?",
                                     (int(figures["player"]),)).fetchone()
            self.assertEqual((coins[0], played[0]), (int(figures["coins"]), int(figures["played"])))
            self.assertEqual(played[0], 1)

    def test_two_clients_play_ludo(self):
        self.play("ludo", 2)

    def test_a_guest_joins_a_private_table_by_its_code(self):
        self.play("ludo", 2, private=True)
        self.assertRegex((self.folder / "code.txt").read_text(), r"^[A-Z0-9]{7}\n$")

    def test_four_clients_play_parcheesi(self):
        self.play("parcheesi", 4)

    def tearDown(self):
        self.server.terminate()
        self.assertEqual(self.server.wait(60), 0)


unittest.main()
