"""A room client for the tests of the scripted room server: it starts
tests/peers/room_peer.py on a free port with a scenario of the test's own,
logs on as the demonstration hall's player, takes a chair, asks for the
scene and reads the server's messages, each framed as the lobby frames
them."""
import json
import os
import socket
import struct
import subprocess
import sys
import tempfile

PEERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers")
DEMO_HALL = os.path.join(PEERS, "demo_hall.json")

HEAD_SIZE = 8
LOGON_SIZE = 336
MAIN_LOGON, SUB_LOGON, SUB_LOGON_FINISH = 1, 2, 102
MAIN_USER, SUB_SIT = 2, 1
MAIN_FRAME, SUB_SCENE_REQUEST = 102, 1


def demo_hall():
    with open(DEMO_HALL, encoding="utf-8") as source:
        return json.load(source)


def text_field(text, chars):
    units = text.encode("utf-16-le")
    return units + bytes(2 * chars - len(units))


class RoomPeer:
    """room_peer.py serving `room` of `scenario` (the demonstration hall
    when None) with `arguments`; stopped by stop() or at the end of a with."""

    def __init__(self, room, scenario=None, arguments=()):
        self.folder = tempfile.TemporaryDirectory()
        path = os.path.join(self.folder.name, "hall.json")
        with open(path, "w", encoding="utf-8") as target:
            json.dump(scenario or demo_hall(), target, ensure_ascii=False)
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(PEERS, "room_peer.py"), "--scenario", path, "--room", room,
             "--port", "0"] + list(arguments), stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().split()
        if line[:1] != ["PORT"]:
            self.stop()
            raise RuntimeError("the room peer did not start")
        self.port = int(line[1])

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.folder.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *details):
        self.stop()


class RoomClient:
    """One entry into the room as the player of `account` (a user of the
    scenario's "users")."""

    def __init__(self, port, account):
        self.link = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.account = account
        self.messages = []
        logon = bytearray(LOGON_SIZE)
        struct.pack_into("<II", logon, 4, 0, account["userId"])
        logon[12:78] = text_field(account["passToken"], 33)
        logon[78:334] = text_field("SERIAL", 128)
        self.send(MAIN_LOGON, SUB_LOGON, logon)
        self.read_until(MAIN_LOGON, SUB_LOGON_FINISH)

    def send(self, main, sub, data=b""):
        self.link.sendall(struct.pack("<HBBHH", HEAD_SIZE + len(data), 1, 0, main, sub) + bytes(data))

    def read_exact(self, count):
        data = b""
        while len(data) < count:
            chunk = self.link.recv(count - len(data))
            if not chunk:
                raise ConnectionError("the room server closed the link")
            data += chunk
        return data

    def read(self):
        size, _, _, main, sub = struct.unpack("<HBBHH", self.read_exact(HEAD_SIZE))
        message = (main, sub, self.read_exact(size - HEAD_SIZE))
        self.messages.append(message)
        return message

    def read_until(self, main, sub):
        """The data of the next message main/sub, every message up to it kept."""
        while True:
            got_main, got_sub, data = self.read()
            if (got_main, got_sub) == (main, sub):
                return data

    def received(self, main, sub):
        return [data for m, s, data in self.messages if (m, s) == (main, sub)]

    def sit(self, table, chair):
        self.send(MAIN_USER, SUB_SIT, struct.pack("<HHHBB", table, chair, 0, 2, 0) + b"\0\0")

    def ask_scene(self):
        self.send(MAIN_FRAME, SUB_SCENE_REQUEST, bytes(4))

    def close(self):
        """Ends the entry as the lobby does: the link closed once the server
        has read to its end, so that no unread message resets it."""
        self.link.shutdown(socket.SHUT_WR)
        while self.link.recv(65536):
            pass
        self.link.close()
