#!/usr/bin/env python3
"""A scripted logon server for the lobby's tests and for `make run`.

It listens on 127.0.0.1, speaks the lobby's packet framing and answers the
three logon requests (main 1, subs 1, 2 and 3) as a scenario file describes.
Every record is written here from the protocol's record tables, byte offset
by byte offset, independently of the lobby's C++ code, so that a layout
mistake on either side shows when the two meet.

Usage:
    logon_peer.py --scenario HALL.json [--port 0] [--record FILE]
                  [--behaviour NAME] [--once] [--ledger FILE]

With --ledger the user record carries the game coins of the hall's ledger
(ledger.py), which the run's room servers keep, in place of the scenario's.

The first line on stdout is "PORT <number>" once the server listens.

Behaviours (the scenario's "behaviour", or --behaviour):
    logon           check the request, then the user record, the server list
                    and the logon-finished message (a refusal text when the
                    account or password does not match)
    refuse          a refusal with the scenario's "refusalText"
    close           close the connection before sending any packet
    version-notice  a version notice that lets this lobby go on, then logon
    version-block   a version notice that stops this lobby, then close
The scenario's "lobbyVersion" {"current", "minimum"} also sends the notices
by itself under "logon": below "minimum" blocks, below "current" warns.
"""

import argparse
import hashlib
import json
import os
import socket
import socketserver
import struct
import sys
import threading

from ledger import Ledger

# Packet framing: u16 size (8 + data), u8 version 1, u8 0, u16 main, u16 sub.
HEAD_SIZE = 8
FRAMING_VERSION = 1
MAX_PACKET = 16384
MAX_DATA = MAX_PACKET - HEAD_SIZE

MAIN_LOGON = 1
SUB_BY_ACCOUNT = 1
SUB_BY_USER_ID = 2
SUB_REGISTER = 3
SUB_GRANTED = 100
SUB_REFUSED = 101
SUB_FINISHED = 102

MAIN_LIST = 2
SUB_TYPES = 100
SUB_KINDS = 101
SUB_STATIONS = 102
SUB_SERVERS = 103
SUB_LIST_ONLINE = 104
SUB_LIST_CONFIG = 105
SUB_PROCESSES = 106

MAIN_VERSION = 3
SUB_VERSION_NOTICE = 100

# Request sizes.
BY_ACCOUNT_SIZE = 456
BY_USER_ID_SIZE = 332
REGISTER_SIZE = 652

# Reply and list record sizes.
GRANTED_SIZE = 888
TYPE_SIZE = 516
KIND_SIZE = 144
STATION_SIZE = 72
SERVER_SIZE = 84
PROCESS_SIZE = 148

# Extension item types of the success reply.
ITEM_ACCOUNT = 2
ITEM_PASS_TOKEN = 3
ITEM_GROUP = 301
ITEM_WEB_ADDRESS = 1001

# Bytes of a record that the lobby does not read carry this filler, so a
# reader that looks at the wrong offset sees garbage instead of zeros.
UNREAD_FILLER = 0x5A


class BadRequest(Exception):
    """A request whose size or fields do not follow the tables."""


# ---------------------------------------------------------------- helpers

def put_u8(buf, offset, value):
    struct.pack_into("<B", buf, offset, value)


def put_u16(buf, offset, value):
    struct.pack_into("<H", buf, offset, value)


def put_u32(buf, offset, value):
    struct.pack_into("<I", buf, offset, value)


def put_i64(buf, offset, value):
    struct.pack_into("<q", buf, offset, value)


def put_text(buf, offset, chars, text):
    """A UTF-16 field of `chars` characters: NUL-terminated, zero-padded."""
    units = text.encode("utf-16-le")
    if len(units) > 2 * (chars - 1):
        raise ValueError("text %r does not fit %d characters" % (text, chars))
    buf[offset:offset + 2 * chars] = units + bytes(2 * chars - len(units))


def filled(size, spans):
    """A record of `size` bytes whose unread bytes carry the filler; the
    `spans` (offset, width) that carry fields start zeroed."""
    buf = bytearray([UNREAD_FILLER]) * size
    for offset, width in spans:
        buf[offset:offset + width] = bytes(width)
    return buf


def get_u16(data, offset):
    return struct.unpack_from("<H", data, offset)[0]


def get_u32(data, offset):
    return struct.unpack_from("<I", data, offset)[0]


def get_text(data, offset, chars, field):
    """Reads a UTF-16 field and checks that it is terminated inside its
    width and zero behind its NUL."""
    raw = bytes(data[offset:offset + 2 * chars])
    units = [raw[i] | (raw[i + 1] << 8) for i in range(0, len(raw), 2)]
    if 0 not in units:
        raise BadRequest("%s is not terminated inside its field" % field)
    end = units.index(0)
    if any(units[end:]):
        raise BadRequest("%s is not zero-padded" % field)
    return raw[:2 * end].decode("utf-16-le", errors="strict")


def check_zero(data, offset, width, field):
    if any(data[offset:offset + width]):
        raise BadRequest("%s is not zero" % field)


def check_digest(digest, field="password digest"):
    if len(digest) != 32 or any(c not in "0123456789abcdefABCDEF" for c in digest):
        raise BadRequest("%s is not 32 hex digits" % field)
    return digest.lower()


def check_serial(serial):
    if not serial or any(not (0x21 <= ord(c) <= 0x7E) for c in serial):
        raise BadRequest("machine serial is empty or not printable")
    return serial


def md5_hex(text):
    # The lobby digests the text in its 8-bit code page; demo passwords are
    # ASCII, where that is the text's own bytes.
    return hashlib.md5(text.encode("gb18030")).hexdigest()


def parse_number(value):
    return int(value, 0) if isinstance(value, str) else int(value)


def packet(main, sub, data=b""):
    if len(data) > MAX_DATA:
        raise ValueError("message of %d bytes does not fit a packet" % len(data))
    return struct.pack("<HBBHH", HEAD_SIZE + len(data), FRAMING_VERSION, 0, main, sub) + bytes(data)


def ipv4_network_order(text):
    """The four octets in network order, as the record carries them."""
    return socket.inet_aton(text)


# ---------------------------------------------------------------- requests

def parse_by_account(data):
    if len(data) != BY_ACCOUNT_SIZE:
        raise BadRequest("logon by account is %d bytes, not %d" % (len(data), BY_ACCOUNT_SIZE))
    return {
        "kind": "account",
        "version": get_u32(data, 0),
        "account": get_text(data, 4, 32, "account name"),
        "digest": check_digest(get_text(data, 68, 33, "password digest")),
        "password": get_text(data, 134, 33, "password text"),
        "serial": check_serial(get_text(data, 200, 128, "machine serial")),
    }


def parse_by_user_id(data):
    if len(data) != BY_USER_ID_SIZE:
        raise BadRequest("logon by user id is %d bytes, not %d" % (len(data), BY_USER_ID_SIZE))
    check_zero(data, 330, 2, "bytes 330-331")
    game_id = get_u32(data, 4)
    if game_id == 0:
        raise BadRequest("game id is 0")
    return {
        "kind": "userid",
        "version": get_u32(data, 0),
        "gameId": game_id,
        "digest": check_digest(get_text(data, 8, 33, "password digest")),
        "serial": check_serial(get_text(data, 74, 128, "machine serial")),
    }


def parse_register(data):
    if len(data) != REGISTER_SIZE:
        raise BadRequest("registration is %d bytes, not %d" % (len(data), REGISTER_SIZE))
    gender = get_u16(data, 4)
    if data[6] != gender or gender > 1:
        raise BadRequest("gender index %d / %d" % (gender, data[6]))
    check_zero(data, 7, 1, "byte 7")
    check_zero(data, 202, 64, "bytes 202-265")
    check_zero(data, 650, 2, "bytes 650-651")
    return {
        "kind": "register",
        "version": get_u32(data, 0),
        "gender": gender,
        "account": get_text(data, 8, 32, "account name"),
        "nickname": get_text(data, 72, 32, "nickname"),
        "digest": check_digest(get_text(data, 136, 33, "password digest")),
        "serial": check_serial(get_text(data, 266, 128, "machine serial")),
        "company": get_text(data, 522, 32, "company code"),
        "phone": get_text(data, 586, 32, "mobile phone"),
    }


REQUEST_PARSERS = {
    SUB_BY_ACCOUNT: parse_by_account,
    SUB_BY_USER_ID: parse_by_user_id,
    SUB_REGISTER: parse_register,
}


# ---------------------------------------------------------------- replies

def text_item(item_type, text, limit):
    data = text.encode("utf-16-le") + b"\0\0"
    if len(data) > limit:
        raise ValueError("item %d text %r exceeds %d bytes" % (item_type, text, limit))
    return struct.pack("<HH", len(data), item_type) + data


def logon_granted(user, coins):
    """The success reply: the 888-byte record with the user's `coins`, then
    items 2, 3, 301, 1001."""
    spans = [(0, 1), (4, 4), (8, 4), (16, 8), (28, 4), (40, 4), (44, 64),
             (174, 64), (238, 128), (366, 2), (880, 1)]
    buf = filled(GRANTED_SIZE, spans)
    put_u8(buf, 0, parse_number(user.get("gender", 0)))
    put_u32(buf, 4, parse_number(user["userId"]))
    put_u32(buf, 8, parse_number(user["gameId"]))
    put_i64(buf, 16, coins)
    put_u32(buf, 28, parse_number(user.get("charm", 0)))
    put_u32(buf, 40, parse_number(user.get("adminLevel", 0)))
    put_text(buf, 44, 32, user["account"])
    put_text(buf, 174, 32, user.get("group", ""))
    put_text(buf, 238, 64, user.get("platformId", ""))
    put_u16(buf, 366, parse_number(user.get("lockState", 0)))
    put_u8(buf, 880, parse_number(user.get("infoComplete", 1)))
    items = text_item(ITEM_ACCOUNT, user["account"], 64)
    items += text_item(ITEM_PASS_TOKEN, user.get("passToken", ""), 66)
    items += text_item(ITEM_GROUP, user.get("group", ""), 64)
    # "$JV_DEMO_WEB" and the like name the address where make run serves the
    # demo hall's pages; an address whose variable is not set is not sent.
    web_address = os.path.expandvars(user.get("webAddress", ""))
    if web_address and "$" not in web_address:
        data = web_address.encode("utf-16-le") + b"\0\0"
        items += struct.pack("<HH", len(data), ITEM_WEB_ADDRESS) + data
    return bytes(buf) + items


def logon_refused(text, code=1):
    return struct.pack("<i", code) + text.encode("utf-16-le")


def version_notice(may_continue):
    return bytes([0, 1 if may_continue else 0])


def type_record(t):
    buf = filled(TYPE_SIZE, [(2, 2), (4, 512)])
    put_u16(buf, 2, parse_number(t["id"]))
    put_text(buf, 4, 256, t["name"])
    return bytes(buf)


def kind_record(k):
    buf = filled(KIND_SIZE, [(2, 2), (4, 2), (8, 4), (12, 4), (16, 64), (80, 64)])
    put_u16(buf, 2, parse_number(k["type"]))
    put_u16(buf, 4, parse_number(k["id"]))
    version = k.get("version", [1, 0, 0, 0])
    buf[8:12] = bytes(version)  # major, minor, build, revision
    put_u32(buf, 12, parse_number(k.get("online", 0)))
    put_text(buf, 16, 32, k["name"])
    put_text(buf, 80, 32, k["program"])
    return bytes(buf)


def station_record(s):
    buf = filled(STATION_SIZE, [(2, 2), (4, 2), (6, 2), (8, 64)])
    put_u16(buf, 2, parse_number(s["kind"]))
    put_u16(buf, 4, parse_number(s.get("parent", 0)))
    put_u16(buf, 6, parse_number(s["id"]))
    put_text(buf, 8, 32, s["name"])
    return bytes(buf)


def server_record(s):
    buf = filled(SERVER_SIZE, [(2, 2), (4, 2), (6, 2), (8, 2), (12, 4), (16, 4), (20, 64)])
    put_u16(buf, 2, parse_number(s["kind"]))
    put_u16(buf, 4, parse_number(s["id"]))
    put_u16(buf, 6, parse_number(s.get("station", 0)))
    put_u16(buf, 8, parse_number(s["port"]))
    buf[12:16] = ipv4_network_order(s.get("address", "127.0.0.1"))
    put_u32(buf, 16, parse_number(s.get("online", 0)))
    put_text(buf, 20, 32, s["name"])
    return bytes(buf)


def process_record(p):
    buf = filled(PROCESS_SIZE, [(2, 2), (4, 2), (16, 4), (20, 64), (84, 64)])
    put_u16(buf, 2, parse_number(p["type"]))
    put_u16(buf, 4, parse_number(p["kind"]))
    put_u32(buf, 16, parse_number(p.get("online", 0)))
    put_text(buf, 20, 32, p["name"])
    put_text(buf, 84, 32, p["program"])
    return bytes(buf)


def split_records(sub, records, size):
    """Messages of whole records that each fit one packet."""
    per_message = MAX_DATA // size
    for start in range(0, len(records), per_message):
        yield packet(MAIN_LIST, sub, b"".join(records[start:start + per_message]))


def server_list_packets(hall):
    out = []
    for sub, key, build, size in (
            (SUB_TYPES, "types", type_record, TYPE_SIZE),
            (SUB_KINDS, "kinds", kind_record, KIND_SIZE),
            (SUB_STATIONS, "stations", station_record, STATION_SIZE),
            (SUB_SERVERS, "servers", server_record, SERVER_SIZE),
            (SUB_PROCESSES, "processes", process_record, PROCESS_SIZE)):
        records = [build(entry) for entry in hall.get(key, [])]
        out.extend(split_records(sub, records, size))
    out.append(packet(MAIN_LIST, SUB_LIST_ONLINE))
    out.append(packet(MAIN_LIST, SUB_LIST_CONFIG, b"\0"))
    return out


# ---------------------------------------------------------------- scenario

class Scenario:
    def __init__(self, document, behaviour=None):
        self.hall = document.get("hall", {})
        self.users = [dict(u) for u in document.get("users", [])]
        self.behaviour = behaviour or document.get("behaviour", "logon")
        self.refusal_text = document.get("refusalText", "帐号或密码错误，请重新输入！")
        self.token_password = document.get("webTokenPassword")
        self.company_code = document.get("companyCode")
        versions = document.get("lobbyVersion", {})
        self.current_version = parse_number(versions.get("current", 0))
        self.minimum_version = parse_number(versions.get("minimum", 0))
        self.lock = threading.Lock()
        self.next_user_id = 1 + max([parse_number(u["userId"]) for u in self.users] or [1000])
        self.next_game_id = 1 + max([parse_number(u["gameId"]) for u in self.users] or [100000])

    def digests_of(self, user, by_account):
        """The password digests the user may log on with: the password's, the
        one a registration sent, and the web-token placeholder's (by account
        only, as the web-token logon sends it)."""
        digests = set()
        if user.get("password") is not None:
            digests.add(md5_hex(user["password"]))
        if user.get("digest"):
            digests.add(user["digest"])
        if by_account and self.token_password:
            digests.add(md5_hex(self.token_password))
        return digests

    def match(self, request):
        """The user the request logs on as, or None."""
        with self.lock:
            for user in self.users:
                if request["kind"] == "account":
                    if user["account"].lower() != request["account"].lower():
                        continue
                    # The request carries the text beside its digest; both must agree.
                    if md5_hex(request["password"]) != request["digest"]:
                        return None
                elif parse_number(user["gameId"]) != request["gameId"]:
                    continue
                by_account = request["kind"] == "account"
                return user if request["digest"] in self.digests_of(user, by_account) else None
        return None

    def register(self, request):
        """A new user from a registration, or None when the account exists
        or the company code is not the expected one."""
        if self.company_code is not None and request["company"] != self.company_code:
            return None
        with self.lock:
            if any(u["account"].lower() == request["account"].lower() for u in self.users):
                return None
            user = {
                "account": request["account"], "password": None, "digest": request["digest"],
                "userId": self.next_user_id, "gameId": self.next_game_id,
                "gender": request["gender"], "passToken": "T%030d" % self.next_user_id,
                "group": "", "platformId": "P%d" % self.next_user_id, "infoComplete": 0,
            }
            self.next_user_id += 1
            self.next_game_id += 1
            self.users.append(user)
            return user


class Recorder:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()

    def record(self, raw_packet):
        if not self.path:
            return
        with self.lock, open(self.path, "a", encoding="ascii") as out:
            out.write(raw_packet.hex() + "\n")


# ---------------------------------------------------------------- server

def read_exact(stream, count):
    data = b""
    while len(data) < count:
        chunk = stream.recv(count - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def read_packet(stream):
    """(main, sub, data, raw bytes), or None at the end or on a framing error."""
    head = read_exact(stream, HEAD_SIZE)
    if head is None:
        return None
    size, version, zero, main, sub = struct.unpack("<HBBHH", head)
    if size < HEAD_SIZE or size > MAX_PACKET or version != FRAMING_VERSION or zero != 0:
        return None
    data = read_exact(stream, size - HEAD_SIZE)
    if data is None:
        return None
    return main, sub, data, head + data


class LogonHandler(socketserver.BaseRequestHandler):
    def handle(self):
        scenario = self.server.scenario
        if scenario.behaviour == "close":
            return
        while True:
            incoming = read_packet(self.request)
            if incoming is None:
                return
            main, sub, data, raw = incoming
            self.server.recorder.record(raw)
            if main != MAIN_LOGON or sub not in REQUEST_PARSERS:
                continue
            if not self.answer(scenario, sub, data):
                return

    def send(self, *packets):
        self.request.sendall(b"".join(packets))

    def answer(self, scenario, sub, data):
        """Answers one request; False ends the connection."""
        try:
            request = REQUEST_PARSERS[sub](data)
        except (BadRequest, UnicodeDecodeError) as error:
            self.send(packet(MAIN_LOGON, SUB_REFUSED, logon_refused("bad request: %s" % error)))
            return False

        behaviour = scenario.behaviour
        if behaviour == "refuse":
            self.send(packet(MAIN_LOGON, SUB_REFUSED, logon_refused(scenario.refusal_text)))
            return False
        if behaviour == "version-block" or (scenario.minimum_version and request["version"] < scenario.minimum_version):
            self.send(packet(MAIN_VERSION, SUB_VERSION_NOTICE, version_notice(False)))
            return False
        if behaviour == "version-notice" or (scenario.current_version and request["version"] < scenario.current_version):
            self.send(packet(MAIN_VERSION, SUB_VERSION_NOTICE, version_notice(True)))

        if request["kind"] == "register":
            user = scenario.register(request)
            if user is None:
                self.send(packet(MAIN_LOGON, SUB_REFUSED, logon_refused("帐号已被注册，请换一个帐号！")))
                return False
        else:
            user = scenario.match(request)
            if user is None:
                self.send(packet(MAIN_LOGON, SUB_REFUSED, logon_refused(scenario.refusal_text)))
                return False

        # The record carries no bank amount: only the coins are looked up.
        coins, _ = self.server.ledger.balances(parse_number(user["userId"]), (parse_number(user.get("coins", 0)), 0))
        self.send(packet(MAIN_LOGON, SUB_GRANTED, logon_granted(user, coins)))
        self.send(*server_list_packets(scenario.hall))
        self.send(packet(MAIN_LOGON, SUB_FINISHED))
        return True


class LogonServer(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def main(argv):
    parser = argparse.ArgumentParser(description="Scripted logon server for the lobby's tests.")
    parser.add_argument("--scenario", required=True, help="JSON file with the hall and the users")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1; 0 picks a free one")
    parser.add_argument("--record", help="append every received packet, as hex, one per line")
    parser.add_argument("--behaviour", choices=["logon", "refuse", "close", "version-notice", "version-block"])
    parser.add_argument("--once", action="store_true", help="end after the first connection")
    parser.add_argument("--ledger", help="the hall's record of the players' coins that the room servers keep")
    options = parser.parse_args(argv)

    with open(options.scenario, encoding="utf-8") as source:
        scenario = Scenario(json.load(source), options.behaviour)

    with LogonServer(("127.0.0.1", options.port), LogonHandler) as server:
        server.scenario = scenario
        server.recorder = Recorder(options.record)
        server.ledger = Ledger(options.ledger)
        print("PORT %d" % server.server_address[1], flush=True)
        if options.once:
            # Joined when the server closes, so the one connection is served in full.
            server.daemon_threads = False
            server.handle_request()
        else:
            server.serve_forever()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except KeyboardInterrupt:
        sys.exit(0)
