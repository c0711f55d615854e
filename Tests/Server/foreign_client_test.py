"""Runs tavrun-server against a websocket and HTTP client that shares no code with ours.

usage: foreign_client_test.py PATH-OF-TAVRUN-SERVER
"""

import asyncio
import base64
import io
import json
import pathlib
import os
import re
import resource
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request
import zipfile

import websockets

SERVER = sys.argv.pop(1)
PATIENCE = 20


def frame(route, kind="", **payload):
    return base64.b64encode(json.dumps({"RH": route, "PU": kind, "PY": payload}).encode()).decode()


async def receive(line, route):
    """The payload of the next message, which must be of this route; heartbeats in between are let pass."""
    while True:
        message = json.loads(base64.b64decode(await asyncio.wait_for(line.recv(), PATIENCE), validate=True))
        if message["RH"] == route:
            return message["PY"]
        assert message["RH"] == "hb", message


def masked_text_frame(text):
    """A client's frame, written by hand: FIN, text, masked, with a 7- or 16-bit length."""
    data, mask = text.encode(), b"\x01\x02\x03\x04"
    length = bytes([0x80 | len(data)]) if len(data) < 126 else bytes([0x80 | 126]) + len(data).to_bytes(2, "big")
    return b"\x81" + length + mask + bytes(byte ^ mask[index % 4] for index, byte in enumerate(data))


HANDSHAKE = (b"GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
             b"Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n")


async def record(line):
    await line.send(frame("us", "ug"))
    return await receive(line, "us")


class ForeignClient(unittest.IsolatedAsyncioTestCase):
    def setUp(self):
        self.folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.start()

    def tearDown(self):
        self.server.terminate()
        self.assertEqual(self.server.wait(PATIENCE), 0)

    def start(self, descriptors=None):
        command = [SERVER, "--port", "0", "--data-dir", "data"]
        limit = (lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (descriptors, descriptors))) if descriptors else None
        self.server = self.enterContext(
            subprocess.Popen(command, cwd=self.folder, stdout=subprocess.PIPE, text=True, preexec_fn=limit))
        self.addCleanup(self.server.kill)
        self.port = int(re.fullmatch(r"listening on 127\.0\.0\.1:(\d+)\n", self.server.stdout.readline())[1])

    async def join(self, device="phone"):
        line = await websockets.connect(f"ws://127.0.0.1:{self.port}/ws")
        self.addAsyncCleanup(line.wait_closed)
        await line.send(frame("jo", DD=device, UI="", snuid=""))
        await receive(line, "JO")
        return line

    async def test_what_was_committed_survives_a_kill(self):
        line = await self.join()
        cleared = frame("us", "CL", CO=25, LV=2, PZ="2", EW=1)
        await line.send([cleared[:10], cleared[10:]])
        self.assertEqual(await receive(line, "us"), {"LV": 2})
        purchase = frame("us", "ps", pkgId="coins_500", txnId="t1")
        await line.send(purchase)
        self.assertTrue((await receive(line, "us"))["SU"])
        self.server.kill()
        self.server.wait()

        self.start()
        line = await self.join()
        await line.send(purchase)
        self.assertFalse((await receive(line, "us"))["SU"])
        player = await record(line)
        self.assertEqual((player["coins"], player["level"], player["PUZ"], player["EXF"]), (725, 2, "2", 1))
        await receive(line, "hb")
        await line.close()
        self.assertEqual(line.close_code, 1000)

    async def test_bad_peers_harm_nobody_else(self):
        line = await self.join()
        for text in (b"GET /ws HTTP/1.1\r\nUpgrade: webs", b"\x16\x03\x01\0\r\n\r\n", b"GET /" + b"a" * 20_000):
            with socket.create_connection(("127.0.0.1", self.port)) as raw:
                raw.sendall(text)
        # A key that is no nonce, two keys, and no host or two.
        key = b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
        other_key = b"Sec-WebSocket-Key: AQIDBAUGBwgJCgsMDQ4PEA==\r\n"
        host = b"Host: x\r\n"
        for fields in (host + b"Sec-WebSocket-Key: c2hvcnQ=\r\n", host + b"Sec-WebSocket-Key: not base64 at all\r\n",
                       host + b"Sec-WebSocket-Key: \r\n", host + key + other_key, host + key + key, key,
                       host + b"Host: y\r\n" + key):
            with socket.create_connection(("127.0.0.1", self.port)) as raw:
                raw.sendall(b"GET /ws HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            b"Sec-WebSocket-Version: 13\r\n" + fields + b"\r\n")
                raw.settimeout(PATIENCE)
                self.assertTrue(raw.recv(100).startswith(b"HTTP/1.1 400"), fields)
        with self.assertRaisesRegex(websockets.InvalidStatusCode, "404"):
            await websockets.connect(f"ws://127.0.0.1:{self.port}/other")

        oversized = await self.join()
        await oversized.send("A" * 100_000)
        not_utf8 = await self.join()
        await not_utf8.write_frame(True, 1, b"\xff\xfe")
        for closed, code in ((oversized, 1009), (not_utf8, 1007)):
            await asyncio.wait_for(closed.wait_closed(), PATIENCE)
            self.assertEqual(closed.close_code, code)

        await line.send("not base64")
        self.assertEqual((await record(line))["coins"], 200)
        # Every message is text: a binary frame is refused with its line.
        await line.send(b"\0\xff")
        await asyncio.wait_for(line.wait_closed(), PATIENCE)
        self.assertNotEqual(line.close_code, 1000)

    async def test_a_kill_gives_back_the_stakes_of_the_matches_under_way_once(self):
        line = await self.join()
        settings = {"PP": 2, "CS": 100, "GT": 0, "GM": 1, "RT": 1, "RM": 0}
        await line.send(frame("ga", "RJ", PI={"NM": "Ann"}, CF=settings))
        await receive(line, "ga")
        await receive(line, "ga")
        self.assertEqual(await receive(line, "ga"), {"FM": False})
        self.assertEqual((await record(line))["coins"], 100)
        self.server.kill()
        self.server.wait()

        for _ in range(2):
            self.start()
            line = await self.join()
            self.assertEqual((await record(line))["coins"], 200)
            await line.close()
            self.server.terminate()
            self.assertEqual(self.server.wait(PATIENCE), 0)
        self.start()

    async def test_a_match_is_found_filled_played_and_given_back(self):
        line = await self.join()
        settings = {"PP": 2, "CS": 100, "GT": 0, "GM": 1, "RT": 1, "RM": 0}
        await line.send(frame("ga", "RJ", PI={"PT": 3, "NM": "Ann", "UI": "forged"}, CF=settings))
        answer = json.loads(base64.b64decode(await asyncio.wait_for(line.recv(), PATIENCE)))
        self.assertEqual((answer["PU"], answer["SQ"]), ("RJA", 1))
        room = answer["PY"]
        self.assertEqual(room["CF"], {"PP": 2, "CS": 100, "GT": 0, "MO": 1, "RT": 1, "RM": 0})
        self.assertEqual(room["PL"]["0"]["UI"], (await record(line))["id"])
        self.assertGreater(room["MT"], 9)

        newcomer = await receive(line, "ga")
        self.assertEqual(newcomer["PI"]["IN"], 2)
        self.assertEqual(newcomer["PI"]["PT"], 2)
        self.assertEqual(await receive(line, "ga"), {"FM": False})
        self.assertEqual((await record(line))["coins"], 100)

        await line.send(frame("ga", "RE"))
        again = await receive(line, "ga")
        self.assertIn(again["RS"], (2, 3))
        self.assertEqual((again["CI"], again["SI"]), (0, 0))
        await line.send(frame("ga", "LG"))
        await line.send(frame("ga", "RE"))
        self.assertIn("ER", await receive(line, "ga"))

    async def test_a_team_room_waits_for_the_partner(self):
        ann, bob = await self.join("phone"), await self.join("tablet")
        settings = {"PP": 4, "CS": 100, "GT": 0, "GM": 1, "RT": 1, "RM": 1}
        await ann.send(frame("ga", "TRJ", PI={"PT": 3, "NM": "Ann"}, CF=settings))
        code = (await receive(ann, "ga"))["RI"]
        self.assertRegex(code, r"^[A-Z0-9]{7}$")
        await ann.send(frame("ga", "RE"))
        self.assertEqual(await receive(ann, "ga"), {})

        await bob.send(frame("ga", "TRJ", PI={"PT": 3, "NM": "Bob"}, RI=code))
        self.assertEqual(await receive(bob, "ga"), {"RI": code})
        rooms = [await receive(bob, "ga"), await receive(ann, "ga")]
        self.assertEqual([room["SI"] for room in rooms], [2, 0])
        self.assertEqual(rooms[0]["RI"], rooms[1]["RI"])
        self.assertEqual(sorted(rooms[1]["PL"]), ["0", "2"])

    async def test_at_the_descriptor_limit_accepting_backs_off_and_recovers(self):
        self.server.terminate()
        self.server.wait(PATIENCE)
        self.start(descriptors=64)
        await self.join()
        # The server stops short of the limit: each newcomer takes the place of the oldest of those that have said
        # nothing, and the kernel queues the rest meanwhile. Had it taken every descriptor, the sanitizers could not
        # look at a type for the first time, nor the record store open a file.
        crowd = [socket.create_connection(("127.0.0.1", self.port)) for _ in range(100)]
        try:
            def busy():
                with open(f"/proc/{self.server.pid}/stat") as stat:
                    return sum(map(int, stat.read().rsplit(")", 1)[1].split()[11:13])) / os.sysconf("SC_CLK_TCK")
            before = busy()
            await asyncio.sleep(2)
            self.assertLess(busy() - before, 0.5)
        finally:
            for raw in crowd:
                raw.close()
        self.assertEqual((await record(await self.join()))["coins"], 200)

    def test_a_frame_in_the_packet_of_the_handshake_is_read(self):
        with socket.create_connection(("127.0.0.1", self.port)) as raw:
            raw.settimeout(PATIENCE)
            raw.sendall(HANDSHAKE + masked_text_frame(frame("jo", DD="phone", UI="", snuid="")))
            received = b""
            while b"\r\n\r\n" not in received or len(received.split(b"\r\n\r\n", 1)[1]) < 2:
                received += raw.recv(4096)
            head, body = received.split(b"\r\n\r\n", 1)
            self.assertTrue(head.startswith(b"HTTP/1.1 101"))
            answer = json.loads(base64.b64decode(body[2:2 + body[1]]))
            self.assertEqual(answer["RH"], "JO")

    async def test_half_handshakes_and_silent_lines_are_let_go(self):
        raw = socket.create_connection(("127.0.0.1", self.port))
        self.addCleanup(raw.close)
        raw.sendall(HANDSHAKE[:20])
        silent = await self.join()
        # The websocket library answers pings by itself, but not the heartbeats, as a line that is gone would not.
        await asyncio.wait_for(silent.wait_closed(), 30)
        raw.settimeout(PATIENCE)
        self.assertEqual(raw.recv(100), b"")

    async def test_a_placed_section_is_announced_and_served(self):
        section = b'{"version": 12}'
        (self.folder / "data/appConfig.json").write_bytes(section)
        self.assertEqual((await record(await self.join()))["CFV"]["APP"], 12)

        direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        with direct.open(f"http://127.0.0.1:{self.port}/tavrun-prod/configs/12/appConfig.zip") as answer:
            self.assertEqual(zipfile.ZipFile(io.BytesIO(answer.read())).read("appConfig.json"), section)

    def test_a_bad_start_is_one_line(self):
        for options in (["--port", "65536"], ["--port", str(self.port)], ["--nonsense"]):
            result = subprocess.run([SERVER, "--data-dir", self.folder, *options], capture_output=True, timeout=PATIENCE)
            self.assertEqual((result.returncode, result.stdout, result.stderr.count(b"\n")), (1, b"", 1), options)


unittest.main()
