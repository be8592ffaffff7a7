#!/usr/bin/env python3
"""The scripted logon server and a room server of one run, sharing the
run's ledger: the coins a player moves in a room are the coins his next
logon grants him; a logon server without the ledger grants the scenario's."""
import hashlib
import os
import socket
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))

from room_peer_client import DEMO_HALL, PEERS, RoomClient, RoomPeer, demo_hall, text_field  # noqa: E402

BY_ACCOUNT_SIZE = 456
LOBBY_VERSION = 0x00090000
MAIN_USER, SUB_BANK_REQUEST, SUB_BANK_RESULT = 2, 118, 119
BANK_WITHDRAW = 1


def digest(text):
    return hashlib.md5(text.encode("gb18030")).hexdigest()


def granted_coins(ledger_arguments, account, password):
    """The game coins of the logon server's success reply to a logon by account."""
    process = subprocess.Popen([sys.executable, os.path.join(PEERS, "logon_peer.py"), "--scenario", DEMO_HALL,
                                "--port", "0"] + ledger_arguments, stdout=subprocess.PIPE, text=True)
    try:
        port = int(process.stdout.readline().split()[1])
        link = socket.create_connection(("127.0.0.1", port), timeout=10)
        request = bytearray(BY_ACCOUNT_SIZE)
        struct.pack_into("<I", request, 0, LOBBY_VERSION)
        request[4:68] = text_field(account, 32)
        request[68:134] = text_field(digest(password), 33)
        request[134:200] = text_field(password, 33)
        request[200:456] = text_field("SERIAL", 128)
        link.sendall(struct.pack("<HBBHH", 8 + len(request), 1, 0, 1, 1) + bytes(request))
        head = b""
        while len(head) < 8:
            head += link.recv(8 - len(head))
        size, _, _, main, sub = struct.unpack("<HBBHH", head)
        data = b""
        while len(data) < size - 8:
            data += link.recv(size - 8 - len(data))
        link.close()
        if (main, sub) != (1, 100):
            raise AssertionError("the logon was answered with %d/%d" % (main, sub))
        return struct.unpack_from("<q", data, 16)[0]
    finally:
        process.kill()
        process.wait()
        process.stdout.close()


def withdraw(client, amount):
    request = bytearray(160)
    struct.pack_into("<I", request, 0, client.account["userId"])
    request[4:70] = text_field(digest("888888"), 33)
    request[136] = BANK_WITHDRAW
    struct.pack_into("<q", request, 144, amount)
    client.send(MAIN_USER, SUB_BANK_REQUEST, request)
    return client.read_until(MAIN_USER, SUB_BANK_RESULT)


class TheLogonGrantsTheLedgersCoins(unittest.TestCase):
    def test_coins_moved_in_a_room_are_the_next_logons(self):
        player = demo_hall()["users"][0]
        with tempfile.TemporaryDirectory() as folder:
            ledger = ["--ledger", os.path.join(folder, "ledger.json")]
            self.assertEqual(granted_coins(ledger, "demo", "demo1234"), player["coins"])
            with RoomPeer("bullhand", arguments=ledger) as peer:
                client = RoomClient(peer.port, player)
                result = withdraw(client, 60000)
                client.close()
            self.assertEqual(struct.unpack_from("<I", result, 12)[0], 0, "the withdrawal was refused")
            self.assertEqual(granted_coins(ledger, "demo", "demo1234"), player["coins"] + 60000)
            self.assertEqual(granted_coins([], "demo", "demo1234"), player["coins"])


if __name__ == "__main__":
    unittest.main()
