#!/usr/bin/env python3
"""A scripted room (game) server for the lobby's tests and for `make run`.

It listens on 127.0.0.1 and speaks the lobby's packet framing. It takes the
room logon (main 1 sub 2), sends the room's configuration, the column
layout, the users with their tagged items, the table states, chat and
system lines, answers the sit, look-on, stand-up and table-rule requests
and the bank requests (from the player's coins and bank amount, the bank
password given by --bank-password), sends the item, gift and bag tables
after 101/700 when --items is given and then answers the use, loudspeaker, broadcast and buy requests from the
bag it sent, with --people sends a private
message and an invitation after the run's first logon, echoes the player's private
messages, takes invitations and administrator requests (main 5) and
answers the find request (101/710) with a system line, and hands the
game client's frame and game requests to the room's game script (the
room's "game", a module of peer_games/; "bullhand" when not given), which
sends the scene and plays its scripted round. Every record is written
here from the protocol's record tables, byte offset by byte offset,
independently of the lobby's C++ code; unread bytes carry a filler so that
a reader at a wrong offset shows.

Usage:
    room_peer.py --scenario HALL.json [--room NAME] [--port 0] [--record FILE]
                 [--items] [--bank-password TEXT] [--people] [--hostile MODE]
                 [--ledger FILE]

The player's coins and bank are the hall's ledger's (ledger.py): kept in
the process, or with --ledger in a file that the run's other servers share,
so that what one room moves every other room and the logon server show.

Hostile modes (--hostile), for the lobby's handling of a server that breaks
the protocol or the link:
    bad-head      on the run's first connection, answers the logon with an
                  8-byte head whose size field is 5, then waits for the
                  lobby to close the link
    short-status  on the run's first connection, sends a seat notice (2/101)
                  of 11 bytes once the logon has finished, then waits
    close-served  on every connection, closes the link once the logon has
                  finished

The scenario's "rooms" object holds the rooms by name ("bullhand" when
--room is not given): tables, chairs, the users already present, the table
states, chat lines, the game script's name and its round. The logon is checked against the
scenario's "users" (user id and pass token).

The first line on stdout is "PORT <number>" once the server listens. With
--record every received packet is appended as one JSON line:
{"main": m, "sub": s, "hex": "<the data>", "checked": "<what was wrong>"}
("checked" is empty when the request matched its record table).
"""

import argparse
import datetime
import hashlib
import itertools
import json
import random
import socket
import socketserver
import struct
import sys
import threading
import time

import peer_games
from ledger import Ledger

HEAD_SIZE = 8
FRAMING_VERSION = 1
MAX_PACKET = 16384
UNREAD_FILLER = 0xA5

# Room logon.
MAIN_LOGON = 1
SUB_LOGON_REQUEST = 2
SUB_LOGON_SUCCESS = 100
SUB_LOGON_FAILURE = 101
SUB_LOGON_FINISH = 102
LOGON_REQUEST_SIZE = 336

# Users and seats.
MAIN_USER = 2
SUB_SIT = 1
SUB_LOOKON = 2
SUB_STANDUP = 3
SUB_FORCE_LEAVE = 4
SUB_CHAT = 200
SUB_TABLE_RULE = 202
SUB_USER_COME = 100
SUB_USER_STATUS = 101
SUB_USER_SCORE = 102
SUB_SIT_FAILED = 103
TABLE_RULE_SIZE = 104

MAIN_INFO = 3
SUB_SERVER_INFO = 100
SUB_COLUMNS = 103
SUB_CONFIG_FINISH = 104

MAIN_STATUS = 4
SUB_TABLE_LIST = 100
SUB_TABLE_STATUS = 101

MAIN_SYSTEM = 10
SUB_SYSTEM_MESSAGE = 100
SYSTEM_CHAT_LINE = 0x0001

MAIN_ITEMS = 101
SUB_ITEMS_LOGON_ACCEPTED = 700
SUB_PROPERTY_KINDS = 701
SUB_BAG = 703
SUB_GIFT_KINDS = 715
SUB_GIFT = 500
SUB_ITEM_USE = 704
SUB_ITEM_USED = 705
SUB_BUY_PROPERTY = 706
SUB_ITEM_GIVEN = 707
SUB_BROADCAST = 708
SUB_LOUDSPEAKER = 709
SUB_QUEUE_COUNT = 717
ITEM_USE_SIZE = 272
BROADCAST_SIZE = 392
BUY_GIFT_SIZE = 12
BUY_PROPERTY_SIZE = 52
ITEM_GIVEN_SIZE = 200
LOUDSPEAKER_KIND = 104
BROADCAST_KIND = 123
ITEM_KIND_RECORD_SIZE = 220
PROPERTY_KIND_SLOTS = 22
GIFT_KIND_SLOTS = 15
BAG_SLOTS = 22
BAG_RECORD_SIZE = 24

# The bank (main 2).
SUB_BANK_REQUEST = 118
SUB_BANK_RESULT = 119
SUB_BANK_RECORDS = 120
BANK_REQUEST_SIZE = 160
BANK_RESULT_SIZE = 704
BANK_DEPOSIT, BANK_WITHDRAW, BANK_TRANSFER, BANK_TRANSFER_CHECK, BANK_PASSWORD, BANK_RECORDS = 0, 1, 2, 3, 4, 5
INT64_MAX = (1 << 63) - 1

# The game's own messages (main 100) and the game client's frame (main 102).
MAIN_FRAME = 102
SUB_SCENE_REQUEST = 1
SUB_READY = 2
SUB_FRAME_CHAT = 3
SUB_GAME_STATUS = 100
SUB_SCENE = 101
SUB_FRAME_CHAT_ECHO = 102
MAIN_GAME = 100

US_FREE, US_SIT, US_READY, US_LOOKON, US_PLAY = 1, 2, 3, 5, 6
NO_SEAT = 0xFFFF

ITEM_NICKNAME = 2
ITEM_SIGNATURE = 215
ITEM_GIFT = 216
ITEM_GROUP = 301
ITEM_RELATION = 304


# Other people: private messages, invitations, the find request and the
# administrator requests.
SUB_WHISPER = 201
SUB_INVITE_RECEIVED = 300
SUB_INVITE_REQUEST = 301
WHISPER_HEAD_SIZE = 16
WHISPER_TEXT_CHARS = 511
INVITATION_SIZE = 8
SUB_FIND_USER = 710
FIND_REQUEST_SIZE = 76
MAIN_MANAGE = 5
MANAGE_SIZES = {3: 4, 4: 4, 5: 4, 6: 12, 7: 2, 8: 8}

# The machine lock: the second password's digest and the machine serial;
# the answer is the operation result naming the request.
SUB_LOCK_MACHINE = 6
SUB_UNLOCK_MACHINE = 7
SUB_OPERATE_RESULT = 110
MACHINE_LOCK_SIZE = 332


class BadRequest(Exception):
    pass


def packet(main, sub, data=b""):
    return struct.pack("<HBBHH", HEAD_SIZE + len(data), FRAMING_VERSION, 0, main, sub) + bytes(data)


def ole_date(moment):
    """An OLE date: days since 30 December 1899, the time of day as the fraction."""
    return (moment - datetime.datetime(1899, 12, 30)).total_seconds() / 86400.0


def ole_now():
    return ole_date(datetime.datetime.now())


def text_units(text):
    return text.encode("utf-16-le") + b"\0\0"


def put_text(buf, offset, chars, text):
    units = text.encode("utf-16-le")
    if len(units) > 2 * (chars - 1):
        raise ValueError("text %r does not fit %d characters" % (text, chars))
    buf[offset:offset + 2 * chars] = units + bytes(2 * chars - len(units))


def get_text(data, offset, chars, field):
    raw = bytes(data[offset:offset + 2 * chars])
    units = [raw[i] | (raw[i + 1] << 8) for i in range(0, len(raw), 2)]
    if 0 not in units:
        raise BadRequest("%s is not terminated inside its field" % field)
    end = units.index(0)
    if any(units[end:]):
        raise BadRequest("%s is not zero-padded" % field)
    return raw[:2 * end].decode("utf-16-le")


def check_zero(data, offset, width, field):
    if any(data[offset:offset + width]):
        raise BadRequest("%s is not zero" % field)


def item(item_type, data):
    return struct.pack("<HH", len(data), item_type) + data


# ---------------------------------------------------------------- records

def user_record(user):
    """Main 2 sub 100: the 80-byte head and the user's items."""
    head = bytearray(80)
    struct.pack_into("<H", head, 0, user.get("face", 0))
    head[2] = user.get("gender", 0)
    head[3] = UNREAD_FILLER
    struct.pack_into("<IIIII", head, 4, user["userId"], user["gameId"], user.get("groupId", 0),
                     user.get("masterRight", 0), user.get("userRight", 0))
    head[24] = user.get("memberOrder", 0)
    head[25] = user.get("masterOrder", 0)
    struct.pack_into("<HHH", head, 26, user["table"], user["chair"], user.get("delay", 30))
    head[32] = user["status"]
    head[33:40] = bytes([UNREAD_FILLER]) * 7
    struct.pack_into("<qqIIIII", head, 40, user.get("score", 0), user.get("coins", 0), user.get("win", 0),
                     user.get("lost", 0), user.get("draw", 0), user.get("flee", 0), user.get("experience", 0))
    head[76:80] = bytes([UNREAD_FILLER]) * 4
    items = item(ITEM_NICKNAME, text_units(user["nickname"]))
    if user.get("signature"):
        items += item(ITEM_SIGNATURE, text_units(user["signature"]))
    if user.get("group"):
        items += item(ITEM_GROUP, text_units(user["group"]))
    items += item(ITEM_GIFT, struct.pack("<I", user.get("charm", 0)))
    if user.get("relation"):
        items += item(ITEM_RELATION, bytes([user["relation"]]))
    return bytes(head) + items


def user_status(user):
    """Main 2 sub 101, 12 bytes: user id, table, chair, delay, status."""
    data = bytearray(12)
    struct.pack_into("<IHHHB", data, 0, user["userId"], user["table"], user["chair"], user.get("delay", 30),
                     user["status"])
    data[11] = UNREAD_FILLER
    return bytes(data)


def user_score(user):
    """Main 2 sub 102, 56 bytes."""
    data = bytearray([UNREAD_FILLER]) * 56
    struct.pack_into("<I", data, 0, user["userId"])
    struct.pack_into("<qqIIIII", data, 8, user.get("score", 0), user.get("coins", 0), user.get("win", 0),
                     user.get("lost", 0), user.get("draw", 0), user.get("flee", 0), user.get("experience", 0))
    struct.pack_into("<q", data, 48, user.get("bank", 0))
    return bytes(data)


def server_info(room):
    data = bytearray([UNREAD_FILLER]) * 16
    struct.pack_into("<HHHH", data, 0, room["kindId"], room.get("serverType", 1), room["tables"], room["chairs"])
    data[12] = room.get("rule", 0)
    data[13] = room.get("antiCheat", 0)
    return bytes(data)


def columns(room):
    """Main 3 sub 103: u16 count, 36-byte columns {u16 width, u16 data kind, WCHAR[16] title}."""
    records = room.get("columns", [])
    data = bytearray(struct.pack("<H", len(records)))
    for column in records:
        record = bytearray(36)
        struct.pack_into("<HH", record, 0, column["width"], column["kind"])
        put_text(record, 4, 16, column["title"])
        data += record
    return bytes(data)


def table_list(room):
    states = room.get("tableStates", {})
    data = bytearray(struct.pack("<H", room["tables"]))
    for table in range(room["tables"]):
        state = states.get(str(table), {})
        data += bytes([1 if state.get("locked") else 0, 1 if state.get("playing") else 0])
    return bytes(data)


def table_status(table, locked, playing):
    return struct.pack("<HBB", table, 1 if locked else 0, 1 if playing else 0)


def system_message(text, flags=SYSTEM_CHAT_LINE):
    units = text_units(text)
    return struct.pack("<HH", flags, len(units)) + units


def chat_message(sender, target, colour, text):
    units = text_units(text)
    return struct.pack("<HHIII", len(units), 0, colour, sender, target) + units + b"\0\0"


def parse_logon(data):
    if len(data) != LOGON_REQUEST_SIZE:
        raise BadRequest("room logon of %d bytes" % len(data))
    version, zero, user_id = struct.unpack_from("<III", data, 0)
    check_zero(data, 4, 4, "reserved word")
    token = get_text(data, 12, 33, "pass token")
    serial = get_text(data, 78, 128, "machine serial")
    check_zero(data, 334, 2, "tail")
    return {"version": version, "userId": user_id, "token": token, "serial": serial}


def parse_seat(data):
    if len(data) < 8:
        raise BadRequest("seat request of %d bytes" % len(data))
    table, chair = struct.unpack_from("<HH", data, 0)
    check_zero(data, 4, 2, "seat request reserved word")
    password_bytes = data[6]
    check_zero(data, 7, 1, "seat request byte 7")
    if password_bytes < 2 or password_bytes % 2 or password_bytes > 66 or len(data) != 8 + password_bytes:
        raise BadRequest("seat request of %d bytes with a password of %d" % (len(data), password_bytes))
    password = get_text(data + bytes(66), 8, 33, "table password")
    if 2 * len(password) + 2 != password_bytes:
        raise BadRequest("table password size does not match its text")
    return table, chair, password


def parse_table_rule(data):
    if len(data) != TABLE_RULE_SIZE:
        raise BadRequest("table rule of %d bytes" % len(data))
    check_zero(data, 12, 4, "table rule gap")
    check_zero(data, 98, 6, "table rule tail")
    return {"passwordInForce": data[0], "password": get_text(data, 32, 33, "table rule password")}


def parse_chat(data):
    if len(data) < 18:
        raise BadRequest("chat of %d bytes" % len(data))
    size, zero, colour, sender, target = struct.unpack_from("<HHIII", data, 0)
    if size < 2 or size % 2 or len(data) != size + 18:
        raise BadRequest("chat text size %d in %d bytes" % (size, len(data)))
    units = data[16:16 + size]
    if units[-2:] != b"\0\0":
        raise BadRequest("chat text without its NUL")
    return {"colour": colour, "sender": sender, "target": target,
            "text": bytes(units[:-2]).decode("utf-16-le")}


# ---------------------------------------------------------------- bank and items

def item_kind_records(kinds, slots):
    """Main 101 sub 701 (the item kinds) or 715 (the gifts): `slots`
    220-byte records, the scenario's `kinds` first, then empty ones."""
    data = bytearray()
    for index in range(slots):
        record = bytearray(ITEM_KIND_RECORD_SIZE)
        record[2:4] = bytes([UNREAD_FILLER]) * 2
        record[200:220] = bytes([UNREAD_FILLER]) * 20
        if index < len(kinds):
            kind = kinds[index]
            struct.pack_into("<H", record, 0, kind["kind"])
            struct.pack_into("<III", record, 4, kind["price"], kind["memberPrice"], kind["giftValue"])
            put_text(record, 16, 12, kind["name"])
            put_text(record, 40, 64, kind["description"])
            put_text(record, 168, 16, kind["tip"])
        data += record
    return bytes(data)


def bag_records(entries):
    """Main 101 sub 703: 22 entries of kind id, count, time, value."""
    data = bytearray()
    for index in range(BAG_SLOTS):
        kind, count = entries[index] if index < len(entries) else (0, 0)
        record = bytearray(BAG_RECORD_SIZE)
        struct.pack_into("<H", record, 0, kind)
        record[2:4] = bytes([UNREAD_FILLER]) * 2
        struct.pack_into("<IdI", record, 4, count, ole_now(), 100 + index)
        record[20:24] = bytes([UNREAD_FILLER]) * 4
        data += record
    return bytes(data)


def parse_item_use(data, user_id, known_ids):
    """Main 101 sub 704, 272 bytes: user, target, kind, count, the text for the loudspeaker."""
    if len(data) != ITEM_USE_SIZE:
        raise BadRequest("item use of %d bytes" % len(data))
    uid, target, kind = struct.unpack_from("<IIH", data, 0)
    if uid != user_id:
        raise BadRequest("item use from user %d" % uid)
    if target not in known_ids:
        raise BadRequest("item use on user %d" % target)
    check_zero(data, 10, 2, "item use bytes 10 and 11")
    count, = struct.unpack_from("<I", data, 12)
    text = get_text(data, 16, 128, "item use text")
    if kind != LOUDSPEAKER_KIND and text:
        raise BadRequest("a text with item kind %d" % kind)
    return {"target": target, "kind": kind, "count": count, "text": text}


def parse_broadcast(data, user_id):
    """Main 101 sub 708, 392 bytes: user, 64 zero bytes, the flags 1 2 2, the text."""
    if len(data) != BROADCAST_SIZE:
        raise BadRequest("broadcast of %d bytes" % len(data))
    if struct.unpack_from("<I", data, 0)[0] != user_id:
        raise BadRequest("broadcast from another user")
    check_zero(data, 4, 64, "broadcast bytes 4 to 67")
    if bytes(data[68:72]) != b"\x01\x02\x02\x00":
        raise BadRequest("broadcast flags %s" % bytes(data[68:72]).hex())
    return {"text": get_text(data, 72, 160, "broadcast text")}


def parse_buy(sub, data, user_id):
    """Main 101 sub 500 (a gift, 12 bytes) or 706 (an item, 52 bytes): the
    receiver (whom the room may not know), the kind and the count asked."""
    size = BUY_GIFT_SIZE if sub == SUB_GIFT else BUY_PROPERTY_SIZE
    if len(data) != size:
        raise BadRequest("buy request 101/%d of %d bytes" % (sub, len(data)))
    buyer, receiver = struct.unpack_from("<II", data, 0)
    if buyer != user_id:
        raise BadRequest("buy request from user %d" % buyer)
    if sub == SUB_GIFT:
        kind, count = struct.unpack_from("<HH", data, 8)
        if kind >= 101:
            raise BadRequest("gift request for item kind %d" % kind)
    else:
        check_zero(data, 8, 32, "buy request bytes 8 to 39")
        kind, count = struct.unpack_from("<IH", data, 40)
        check_zero(data, 46, 2, "buy request bytes 46 and 47")
        if struct.unpack_from("<I", data, 48)[0] != 3:
            raise BadRequest("buy mode %d" % struct.unpack_from("<I", data, 48)[0])
        if kind < 101:
            raise BadRequest("item request for gift kind %d" % kind)
    if count == 0:
        raise BadRequest("buy request for no items")
    return {"receiver": receiver, "kind": kind, "count": count}


def item_used(user, target, kind, count, value):
    """Main 101 sub 705: result, user, target, kind, count used, value, time."""
    data = bytearray([UNREAD_FILLER]) * 32
    struct.pack_into("<IIIHHI", data, 0, 1, user, target, kind, count, value)
    struct.pack_into("<d", data, 24, ole_now())
    return bytes(data)


def item_given(sender, receiver, kind, count):
    """Main 101 sub 707, exactly 200 bytes, without a text."""
    data = bytearray(ITEM_GIVEN_SIZE)
    struct.pack_into("<II", data, 0, sender, receiver)
    data[8:40] = bytes([UNREAD_FILLER]) * 32
    struct.pack_into("<IIHxxI", data, 40, kind, 1, count, 200 + kind)
    struct.pack_into("<d", data, 56, ole_now())
    return bytes(data)


def gift_notice(giver, receiver, kind, count):
    """Main 101 sub 500: giver, receiver, kind, count."""
    return struct.pack("<IIHH", giver, receiver, kind, count)


def loudspeaker_line(sender, text, line_kind=0):
    """Main 101 sub 709: the sender's name at 36, the line kind at 206, the text from 208."""
    data = bytearray([UNREAD_FILLER]) * 208
    put_text(data, 36, 32, sender)
    data[206] = line_kind
    data[207] = 0
    return bytes(data) + text_units(text)


def parse_bank_request(data, user_id):
    """Main 2 sub 118, 160 bytes, checked against its record table."""
    if len(data) != BANK_REQUEST_SIZE:
        raise BadRequest("bank request of %d bytes" % len(data))
    uid, = struct.unpack_from("<I", data, 0)
    if uid != user_id:
        raise BadRequest("bank request for user %d" % uid)
    request = {"password": get_text(data, 4, 33, "bank password digest"),
               "newPassword": get_text(data, 70, 33, "new password digest"),
               "operation": data[136]}
    check_zero(data, 137, 7, "bytes 137 to 143")
    request["amount"], = struct.unpack_from("<q", data, 144)
    check_zero(data, 152, 4, "bytes 152 to 155")
    request["receiver"], = struct.unpack_from("<I", data, 156)
    if request["operation"] not in (BANK_TRANSFER, BANK_TRANSFER_CHECK) and request["receiver"] != 0:
        raise BadRequest("a receiver for bank operation %d" % request["operation"])
    if request["operation"] == BANK_TRANSFER and any(data[70:136]):
        raise BadRequest("a new password digest in a confirmed transfer")
    for field in ("password", "newPassword"):
        digest = request[field]
        if digest and (len(digest) != 32 or any(c not in "0123456789abcdef" for c in digest)):
            raise BadRequest("%s is not an MD5 digest" % field)
    return request


def bank_result(requester, target, operation, error=0, text="", amount=0, amounts=(0, 0, 0, 0),
                target_name="", note="", number=0):
    """Main 2 sub 119, exactly 704 bytes."""
    data = bytearray(BANK_RESULT_SIZE)
    struct.pack_into("<IIII", data, 0, requester, target, number, error)
    put_text(data, 16, 256, text)
    struct.pack_into("<qqqqq", data, 528, *amounts, amount)
    data[568] = operation
    data[569] = UNREAD_FILLER
    put_text(data, 570, 32, target_name)
    put_text(data, 634, 35, note)
    return bytes(data)


def bank_records(rows):
    """Main 2 sub 120: 24-byte records of giver, receiver, amount and an OLE date."""
    data = bytearray()
    for giver, receiver, amount, date in rows:
        record = bytearray(24)
        struct.pack_into("<III", record, 0, giver, receiver, amount & 0xFFFFFFFF)
        record[12:16] = bytes([UNREAD_FILLER]) * 4
        struct.pack_into("<d", record, 16, date)
        data += record
    return bytes(data)


def whisper_message(sender, target, colour, text):
    """Main 2 sub 201: text bytes, padding, colour, sender, target, text."""
    units = text_units(text)
    data = bytearray(WHISPER_HEAD_SIZE)
    struct.pack_into("<HxxIII", data, 0, len(units), colour, sender, target)
    return bytes(data) + units


def parse_whisper(data, known_ids):
    """Main 2 sub 201 from the player, checked against its record table."""
    if len(data) < WHISPER_HEAD_SIZE + 2:
        raise BadRequest("private message of %d bytes" % len(data))
    text_bytes, colour, sender, target = struct.unpack_from("<HxxIII", data, 0)
    check_zero(data, 2, 2, "private message padding")
    if len(data) != WHISPER_HEAD_SIZE + text_bytes or text_bytes % 2:
        raise BadRequest("private message of %d bytes with a text of %d" % (len(data), text_bytes))
    chars = text_bytes // 2
    if chars > WHISPER_TEXT_CHARS + 1:
        raise BadRequest("private message of %d characters" % chars)
    text = get_text(data, WHISPER_HEAD_SIZE, chars, "private message text")
    if len(text) != chars - 1:
        raise BadRequest("private message text not ended at its size")
    if target not in known_ids:
        raise BadRequest("private message to user %d" % target)
    return {"colour": colour, "sender": sender, "target": target, "text": text}


def invitation(table, user_id):
    """Main 2 sub 300 (and 301): table, two unread bytes, user id."""
    data = bytearray(INVITATION_SIZE)
    struct.pack_into("<H", data, 0, table)
    data[2:4] = bytes([UNREAD_FILLER]) * 2
    struct.pack_into("<I", data, 4, user_id)
    return bytes(data)


def parse_invitation(data, player, known_ids):
    """Main 2 sub 301 from the player, checked against its record table."""
    if len(data) != INVITATION_SIZE:
        raise BadRequest("invitation of %d bytes" % len(data))
    check_zero(data, 2, 2, "invitation padding")
    table, invited = struct.unpack_from("<HxxI", data, 0)
    if table != player["table"]:
        raise BadRequest("invitation to table %d from table %d" % (table, player["table"]))
    if invited not in known_ids:
        raise BadRequest("invitation of user %d" % invited)
    return {"table": table, "invited": invited}


def parse_find_request(data, player, server_id):
    """Main 101 sub 710, 76 bytes, checked against its record table."""
    if len(data) != FIND_REQUEST_SIZE:
        raise BadRequest("find request of %d bytes" % len(data))
    searcher, game_id = struct.unpack_from("<II", data, 0)
    if searcher != player["userId"]:
        raise BadRequest("find request from user %d" % searcher)
    nickname = get_text(data, 8, 16, "find nickname")
    check_zero(data, 40, 32, "find request gap")
    if struct.unpack_from("<H", data, 72)[0] != server_id:
        raise BadRequest("find request for server %d" % struct.unpack_from("<H", data, 72)[0])
    check_zero(data, 74, 2, "find request tail")
    return {"gameId": game_id, "nickname": nickname}


def parse_manage_request(sub, data):
    """Main 5: the administrator requests, by their sizes."""
    if sub in (1, 2):
        head = 8 if sub == 1 else 4
        at = 0 if sub == 1 else 2
        if len(data) < head + 2 or len(data) != head + struct.unpack_from("<H", data, at)[0]:
            raise BadRequest("administrator request 5/%d of %d bytes" % (sub, len(data)))
        return
    if MANAGE_SIZES.get(sub) != len(data):
        raise BadRequest("administrator request 5/%d of %d bytes" % (sub, len(data)))


def md5_digest(text):
    return hashlib.md5(text.encode("gb18030")).hexdigest()


# ---------------------------------------------------------------- server

class Recorder:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()

    def record(self, main, sub, data, checked=""):
        if not self.path:
            return
        line = json.dumps({"main": main, "sub": sub, "hex": bytes(data).hex(), "checked": checked})
        with self.lock, open(self.path, "a", encoding="ascii") as out:
            out.write(line + "\n")


def read_exact(stream, count):
    data = b""
    while len(data) < count:
        chunk = stream.recv(count - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def read_packet(stream):
    head = read_exact(stream, HEAD_SIZE)
    if head is None:
        return None
    size, version, zero, main, sub = struct.unpack("<HBBHH", head)
    if size < HEAD_SIZE or size > MAX_PACKET or version != FRAMING_VERSION or zero != 0:
        return None
    data = read_exact(stream, size - HEAD_SIZE)
    if data is None:
        return None
    return main, sub, data


class RoomHandler(socketserver.BaseRequestHandler):
    bad_request = BadRequest

    def setup(self):
        room = self.server.room
        self.users = [dict(user) for user in room.get("users", [])]
        self.states = {int(k): dict(v) for k, v in room.get("tableStates", {}).items()}
        self.player = None
        self.booking_lock = threading.Lock()
        self.game = peer_games.load(room.get("game", "bullhand")).Game(self, room.get("round", {}))

    def send(self, main, sub, data=b""):
        self.request.sendall(packet(main, sub, data))

    def handle(self):
        while True:
            incoming = read_packet(self.request)
            if incoming is None:
                return
            main, sub, data = incoming
            try:
                keep_going = self.answer(main, sub, data)
                self.server.recorder.record(main, sub, data)
            except (BadRequest, UnicodeDecodeError) as error:
                self.server.recorder.record(main, sub, data, str(error))
                if main == MAIN_LOGON:
                    self.send(MAIN_LOGON, SUB_LOGON_FAILURE, struct.pack("<i", 1) + text_units("bad request: %s" % error))
                    return
                continue
            if not keep_going:
                self.end_link()
                return

    def end_link(self):
        """Ends the link as a server's close does: all that was sent reaches
        the client before the end, and what the client still sends is read
        and dropped. Closing with its requests unread would reset the link
        instead, and the client's side would throw away whatever it had not
        read yet (on a busy machine, the logon's user records)."""
        try:
            self.request.shutdown(socket.SHUT_WR)
            self.request.settimeout(5)
            while self.request.recv(4096):
                pass
        except OSError:
            pass

    def answer(self, main, sub, data):
        if main == MAIN_LOGON and sub == SUB_LOGON_REQUEST:
            request = parse_logon(data)
            hostile = self.server.hostile_now()
            if hostile == "bad-head":
                # A head that claims fewer bytes than a head has.
                self.request.sendall(struct.pack("<HBBHH", 5, FRAMING_VERSION, 0, MAIN_LOGON, SUB_LOGON_SUCCESS))
                return True
            served = self.logon(request)
            if served and hostile == "short-status":
                self.send(MAIN_USER, SUB_USER_STATUS, user_status(self.player)[:11])
            if served and hostile == "close-served":
                return False
            return served
        if self.player is None:
            raise BadRequest("request %d/%d before the logon" % (main, sub))
        if main == MAIN_USER:
            self.user_request(sub, data)
        elif main == MAIN_ITEMS:
            if sub in (700, 702) and (len(data) != 4 or struct.unpack("<I", data)[0] != self.player["userId"]):
                raise BadRequest("request 101/%d without the player's id" % sub)
            if sub == SUB_ITEMS_LOGON_ACCEPTED and self.server.items:
                self.send_item_tables()
            if sub == SUB_FIND_USER:
                self.find_request(data)
            if sub in (SUB_ITEM_USE, SUB_BROADCAST, SUB_GIFT, SUB_BUY_PROPERTY):
                self.item_request(sub, data)
        elif main == MAIN_MANAGE:
            parse_manage_request(sub, data)
        elif main == MAIN_FRAME:
            self.frame_request(sub, data)
        elif main == MAIN_GAME:
            self.game.game_request(sub, data)
        return True

    def logon(self, request):
        scenario = self.server.scenario
        account = next((u for u in scenario.get("users", []) if u["userId"] == request["userId"]), None)
        if account is None or account["passToken"] != request["token"]:
            self.send(MAIN_LOGON, SUB_LOGON_FAILURE, struct.pack("<i", 1) + text_units("用户信息校验失败，请重新登录！"))
            return False
        room = self.server.room
        # The player's balances as the hall's ledger holds them, the
        # account's own in the scenario until it holds them.
        self.starting_balances = (account.get("coins", 0), account.get("bank", 100000))
        coins, bank = self.server.ledger.balances(account["userId"], self.starting_balances)
        self.booked_balances = (coins, bank)
        self.player = {"userId": account["userId"], "gameId": account["gameId"], "nickname": account["account"],
                       "gender": account.get("gender", 0), "coins": coins,
                       "group": account.get("group", ""), "charm": account.get("charm", 0),
                       "table": NO_SEAT, "chair": NO_SEAT, "status": US_FREE, "bank": bank,
                       "masterRight": account.get("masterRight", 0),
                       "secondPassword": account.get("secondPassword", ""),
                       "bankHistory": account.get("bankHistory", [])}
        success = bytearray([UNREAD_FILLER]) * 16
        struct.pack_into("<q", success, 8, self.player["bank"])
        self.send(MAIN_LOGON, SUB_LOGON_SUCCESS, bytes(success))
        self.send(MAIN_INFO, SUB_SERVER_INFO, server_info(room))
        self.send(MAIN_INFO, SUB_COLUMNS, columns(room))
        self.send(MAIN_INFO, SUB_CONFIG_FINISH)
        self.send(MAIN_USER, SUB_USER_COME, user_record(self.player))
        for user in self.users:
            self.send(MAIN_USER, SUB_USER_COME, user_record(user))
        self.send(MAIN_STATUS, SUB_TABLE_LIST, table_list(room))
        for line in room.get("systemLines", []):
            self.send(MAIN_SYSTEM, SUB_SYSTEM_MESSAGE, system_message(line))
        for line in room.get("chat", []):
            self.send(MAIN_USER, SUB_CHAT, chat_message(line["from"], 0, line.get("colour", 0), line["text"]))
        self.send(MAIN_LOGON, SUB_LOGON_FINISH)
        if room.get("rule", 0) & 1:
            # A queue room: how many players wait in its queue.
            self.send(MAIN_ITEMS, SUB_QUEUE_COUNT, bytes([UNREAD_FILLER]) * 2 + struct.pack("<H", room.get("queue", 0))
                      + bytes([UNREAD_FILLER]) * 4)
        if self.server.people and self.server.first_people_messages():
            self.send_people_messages()
        return True

    def send_people_messages(self):
        """A private message from the first user, an invitation from the
        first user at a table without a game."""
        me = self.player["userId"]
        if self.users:
            self.send(MAIN_USER, SUB_WHISPER, whisper_message(self.users[0]["userId"], me, 0xFF0000, "你好，来一局？"))
        playing = {int(t) for t, s in self.states.items() if s.get("playing") or s.get("locked")}
        host = next((u for u in self.users if u["table"] != NO_SEAT and u["table"] not in playing), None)
        if host is not None:
            self.send(MAIN_USER, SUB_INVITE_RECEIVED, invitation(host["table"], host["userId"]))

    def people_request(self, sub, data):
        known = {u["userId"] for u in self.everyone()}
        if sub == SUB_WHISPER:
            message = parse_whisper(data, known)
            self.send(MAIN_USER, SUB_WHISPER,
                      whisper_message(message["sender"], message["target"], message["colour"], message["text"]))
        elif sub == SUB_INVITE_REQUEST:
            parse_invitation(data, self.player, known)

    def lock_request(self, sub, data):
        """Locks the account to the machine, or frees it, when the digest is
        the account's second password's."""
        if len(data) != MACHINE_LOCK_SIZE:
            raise BadRequest("lock request of %d bytes" % len(data))
        check_zero(data, 0, 8, "the lock request's head")
        digest = get_text(data, 8, 33, "the password digest")
        get_text(data, 74, 128, "the machine serial")
        secret = self.player["secondPassword"]
        accepted = secret != "" and digest == md5_digest(secret)
        text = ("账号已经锁定到本机！" if sub == SUB_LOCK_MACHINE else "账号已经解除锁定！") if accepted else "二级密码错误！"
        result = bytearray(8)
        struct.pack_into("<HHI", result, 0, sub, 0, 0 if accepted else 1)
        self.send(MAIN_USER, SUB_OPERATE_RESULT, bytes(result) + text_units(text))

    def find_request(self, data):
        request = parse_find_request(data, self.player, self.server.server_id)
        who = request["nickname"] or str(request["gameId"])
        self.send(MAIN_SYSTEM, SUB_SYSTEM_MESSAGE, system_message("玩家 [ %s ] 不在本房间" % who))

    def everyone(self):
        return [self.player] + self.users

    def seat_taken(self, table, chair):
        return any(u["table"] == table and u["chair"] == chair and u["status"] != US_LOOKON for u in self.everyone())

    def move_player(self, table, chair, status):
        self.player.update(table=table, chair=chair, status=status)
        self.send(MAIN_USER, SUB_USER_STATUS, user_status(self.player))

    def user_request(self, sub, data):
        room = self.server.room
        if sub in (SUB_SIT, SUB_LOOKON):
            table, chair, password = parse_seat(data)
            if table == NO_SEAT and chair == NO_SEAT:
                table, chair = self.free_seat()
            state = self.states.get(table, {})
            if table >= room["tables"] or chair >= room["chairs"]:
                self.send(MAIN_USER, SUB_SIT_FAILED, text_units("座位号错误！"))
            elif sub == SUB_SIT and self.seat_taken(table, chair):
                self.send(MAIN_USER, SUB_SIT_FAILED, text_units("此座位已经有人了！"))
            elif state.get("locked") and password != state.get("password", ""):
                self.send(MAIN_USER, SUB_SIT_FAILED, text_units("游戏桌密码错误！"))
            else:
                self.move_player(table, chair, US_SIT if sub == SUB_SIT else US_LOOKON)
                if self.server.stream_game:
                    self.stream_game()
        elif sub in (SUB_STANDUP, SUB_FORCE_LEAVE):
            if data:
                raise BadRequest("request 2/%d with data" % sub)
            self.move_player(NO_SEAT, NO_SEAT, US_FREE)
        elif sub == SUB_BANK_REQUEST:
            self.bank_request(parse_bank_request(data, self.player["userId"]))
        elif sub == SUB_TABLE_RULE:
            parse_table_rule(data)
        elif sub in (SUB_WHISPER, SUB_INVITE_REQUEST):
            self.people_request(sub, data)
        elif sub in (SUB_LOCK_MACHINE, SUB_UNLOCK_MACHINE):
            self.lock_request(sub, data)
        elif sub == SUB_CHAT:
            chat = parse_chat(data)
            if chat["sender"] != self.player["userId"]:
                raise BadRequest("chat from user %d" % chat["sender"])
            self.send(MAIN_USER, SUB_CHAT, chat_message(chat["sender"], chat["target"], chat["colour"], chat["text"]))

    def send_item_tables(self):
        items = self.server.scenario.get("items", {})
        self.send(MAIN_ITEMS, SUB_PROPERTY_KINDS, item_kind_records(items.get("properties", []), PROPERTY_KIND_SLOTS))
        self.send(MAIN_ITEMS, SUB_GIFT_KINDS, item_kind_records(items.get("gifts", []), GIFT_KIND_SLOTS))
        self.bag = [[101, 3], [104, 2], [123, 1]]
        self.send(MAIN_ITEMS, SUB_BAG, bag_records([tuple(entry) for entry in self.bag]))

    def item_request(self, sub, data):
        """Uses, broadcasts and buys items: the bag changes as the server's answers say."""
        me = self.player
        known = {u["userId"] for u in self.everyone()}
        bag = getattr(self, "bag", [])
        if sub in (SUB_ITEM_USE, SUB_BROADCAST):
            request = parse_item_use(data, me["userId"], known) if sub == SUB_ITEM_USE else parse_broadcast(data, me["userId"])
            kind = request.get("kind", BROADCAST_KIND)
            used = max(1, request.get("count", 1)) if kind == LOUDSPEAKER_KIND else 1
            entry = next((e for e in bag if e[0] == kind), None)
            if entry is None or entry[1] < used:
                self.send(MAIN_SYSTEM, SUB_SYSTEM_MESSAGE, system_message("道具数量不足，请先购买！"))
                return
            entry[1] -= used
            self.send(MAIN_ITEMS, SUB_ITEM_USED,
                      item_used(me["userId"], request.get("target", me["userId"]), kind, used, 100))
            if kind in (LOUDSPEAKER_KIND, BROADCAST_KIND):
                self.send(MAIN_ITEMS, SUB_LOUDSPEAKER, loudspeaker_line(me["nickname"], request["text"]))
            return
        self.buy(sub, parse_buy(sub, data, me["userId"]), known, bag)

    def buy(self, sub, request, known, bag):
        """A purchase of the count asked, for the player or as a present: the
        kind's price times the count is paid from the player's bank, the
        item or the gift is given, and the room hears the new bank amount in
        the player's score notice."""
        me = self.player
        items = self.server.scenario.get("items", {})
        kinds = items.get("gifts", []) if sub == SUB_GIFT else items.get("properties", [])
        kind = next((k for k in kinds if k["kind"] == request["kind"]), None)
        if kind is None:
            raise BadRequest("buy request for kind %d, which is not on sale" % request["kind"])
        receiver, count = request["receiver"], request["count"]
        cost = kind["price"] * count
        if receiver not in known:
            self.send(MAIN_SYSTEM, SUB_SYSTEM_MESSAGE, system_message("接受者不在本房间，请重新选择！"))
            return
        self.book_balances()
        if cost > me["bank"]:
            self.send(MAIN_SYSTEM, SUB_SYSTEM_MESSAGE,
                      system_message("银行存款不足，购买 %d 个%s需要 %d！" % (count, kind["name"], cost)))
            return
        me["bank"] -= cost
        if sub == SUB_GIFT:
            self.send(MAIN_ITEMS, SUB_GIFT, gift_notice(me["userId"], receiver, kind["kind"], count))
        else:
            if receiver == me["userId"]:
                entry = next((e for e in bag if e[0] == kind["kind"]), None)
                if entry is None:
                    bag.append([kind["kind"], count])
                else:
                    entry[1] += count
            self.send(MAIN_ITEMS, SUB_ITEM_GIVEN, item_given(me["userId"], receiver, kind["kind"], count))
        self.tell_player_score()

    def bank_request(self, request):
        """Answers a bank request from the player's coins and bank amount,
        as the hall's ledger has them now."""
        self.book_balances()
        player, op, amount = self.player, request["operation"], request["amount"]
        me = player["userId"]
        if request["password"] != md5_digest(self.server.bank_password):
            self.send(MAIN_USER, SUB_BANK_RESULT, bank_result(me, 0, op, 1, "银行密码错误！"))
            return
        if op == BANK_RECORDS:
            self.send(MAIN_USER, SUB_BANK_RECORDS, bank_records(self.transfer_rows()))
            return
        if op == BANK_PASSWORD:
            self.send(MAIN_USER, SUB_BANK_RESULT, bank_result(me, 0, op))
            return
        target = next((u for u in self.users if u["userId"] == request["receiver"]), None)
        if op in (BANK_TRANSFER, BANK_TRANSFER_CHECK) and target is None:
            self.send(MAIN_USER, SUB_BANK_RESULT, bank_result(me, 0, op, 2, "没有这个用户！"))
            return
        source = player["bank"] if op in (BANK_WITHDRAW, BANK_TRANSFER, BANK_TRANSFER_CHECK) else player["coins"]
        if amount <= 0 or amount > source:
            self.send(MAIN_USER, SUB_BANK_RESULT, bank_result(me, 0, op, 3, "金额不对！", amount))
            return
        if op == BANK_TRANSFER_CHECK:
            self.send(MAIN_USER, SUB_BANK_RESULT,
                      bank_result(me, target["userId"], op, amount=amount, target_name=target["nickname"]))
            return
        if op == BANK_DEPOSIT:
            player["coins"] -= amount
            player["bank"] += amount
        elif op == BANK_WITHDRAW:
            player["coins"] += amount
            player["bank"] -= amount
        else:
            target["bank"] = min(target.get("bank", 0) + amount, INT64_MAX)
            player["bank"] -= amount
        self.book_balances()
        number = 0
        if op == BANK_TRANSFER:
            number = self.server.ledger.add_transfer(me, target["userId"], amount, ole_now())
        amounts = (player["coins"], player["bank"], target.get("coins", 0) if target else 0,
                   target.get("bank", 0) if target else 0)
        self.send(MAIN_USER, SUB_BANK_RESULT,
                  bank_result(me, target["userId"] if target else 0, op, amount=amount, amounts=amounts,
                              target_name=target["nickname"] if target else "",
                              note="转账成功" if op == BANK_TRANSFER else "", number=number))

    def transfer_rows(self):
        """The records page: the account's earlier transfers (the scenario's
        "bankHistory", so many days before today at a time of day), then
        those of the hall's ledger, each (giver, receiver, amount, OLE date)."""
        today = datetime.date.today()
        earlier = [(row["giver"], row["receiver"], row["amount"],
                    ole_date(datetime.datetime.combine(today - datetime.timedelta(days=row["daysAgo"]),
                                                       datetime.time.fromisoformat(row["at"]))))
                   for row in self.player["bankHistory"]]
        return earlier + self.server.ledger.transfers_of(self.player["userId"])

    def book_balances(self):
        """Books what the player's coins and bank moved by since the last
        booking into the hall's ledger, and takes its figures back, so that
        what another room moved in the meantime shows here too."""
        player = self.player
        # The game's thread books the rounds, this one the bank's orders.
        with self.booking_lock:
            coins, bank = self.server.ledger.move(player["userId"], self.starting_balances,
                                                  player["coins"] - self.booked_balances[0],
                                                  player["bank"] - self.booked_balances[1])
            player["coins"], player["bank"] = coins, bank
            self.booked_balances = (coins, bank)

    def stream_game(self):
        """Sends game messages to the seated player until the link breaks,
        reading no more requests: a kill then leaves them unread, and the
        kernel resets the link instead of ending it."""
        stream = self.server.stream_game
        sent = 0
        try:
            while True:
                for _ in range(stream["batch"]):
                    self.send(MAIN_GAME, 1 + sent % 100, struct.pack("<I", sent))
                    sent += 1
                    if stream["logon_finish_every"] and sent % stream["logon_finish_every"] == 0:
                        self.send(MAIN_LOGON, SUB_LOGON_FINISH)
                time.sleep(stream["interval"])
        except OSError:
            return

    def free_seat(self):
        room = self.server.room
        for table in range(room["tables"]):
            for chair in range(room["chairs"]):
                if not self.seat_taken(table, chair) and not self.states.get(table, {}).get("locked"):
                    return table, chair
        return NO_SEAT, NO_SEAT

    def frame_request(self, sub, data):
        if sub == SUB_SCENE_REQUEST:
            if len(data) != 4:
                raise BadRequest("scene request of %d bytes" % len(data))
            if self.player["table"] == NO_SEAT:
                raise BadRequest("scene request without a seat")
            self.game.scene_requested(data[0])
        elif sub == SUB_READY:
            if self.player["table"] == NO_SEAT or self.player["status"] == US_LOOKON:
                raise BadRequest("ready without a chair")
            self.move_player(self.player["table"], self.player["chair"], US_READY)
            self.game.player_ready()
        elif sub == SUB_FRAME_CHAT:
            if len(data) != 272:
                raise BadRequest("frame chat of %d bytes" % len(data))
            reply = bytearray(data)
            struct.pack_into("<I", reply, 4, self.player["userId"])
            self.send(MAIN_FRAME, SUB_FRAME_CHAT_ECHO, bytes(reply))

    # What a room's game script may use of the connection: the player, the
    # other users, the table's state and the player's score.
    def set_table_playing(self, playing):
        self.send(MAIN_STATUS, SUB_TABLE_STATUS, table_status(self.player["table"], False, playing))

    def set_user_status(self, user, status):
        """Gives a user of the player's table a new status, told to the client."""
        user["status"] = status
        self.send(MAIN_USER, SUB_USER_STATUS, user_status(user))

    def book_round_result(self, score, user=None):
        """Adds the round's score to the coins of `user` (the player when
        None), a seated user of the player's table, and sends the new score."""
        user = self.player if user is None else user
        user["coins"] = user.get("coins", 0) + score
        user["win" if score >= 0 else "lost"] = user.get("win" if score >= 0 else "lost", 0) + 1
        if user is self.player:
            self.book_balances()
        self.send(MAIN_USER, SUB_USER_SCORE, user_score(user))

    def tell_player_score(self):
        """The room's score notice of the player: coins and bank as they are
        now, booked into the hall's ledger."""
        self.book_balances()
        self.send(MAIN_USER, SUB_USER_SCORE, user_score(self.player))

    def table_users(self):
        """The users seated at the player's table, the player included."""
        return [u for u in self.everyone()
                if u["table"] == self.player["table"] and u["status"] != US_LOOKON]


class RoomServer(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True
    people_lock = threading.Lock()
    people_sent = False

    hostile = None
    hostile_lock = threading.Lock()
    connections = 0

    def hostile_now(self):
        """The hostile mode that applies to this logon: the first-connection
        modes only to the run's first logon."""
        with self.hostile_lock:
            self.connections += 1
            if self.hostile == "close-served" or self.connections == 1:
                return self.hostile
            return None

    def first_people_messages(self):
        """Whether this logon is the run's first: the scripted private
        message and invitation come once per run, not on every entry."""
        with self.people_lock:
            first = not self.people_sent
            self.people_sent = True
            return first


def main(argv):
    parser = argparse.ArgumentParser(description="Scripted room server for the lobby's tests.")
    parser.add_argument("--scenario", required=True, help="JSON file with the users and the rooms")
    parser.add_argument("--room", default="bullhand", help="the room of the scenario's \"rooms\"")
    parser.add_argument("--port", type=int, help="port on 127.0.0.1; 0 picks a free one (default: the room's)")
    parser.add_argument("--record", help="append every received packet as one JSON line")
    parser.add_argument("--items", action="store_true", help="send the item, gift and bag tables after 101/700")
    parser.add_argument("--bank-password", default="888888", help="the player's bank password")
    parser.add_argument("--people", action="store_true",
                        help="send a private message and an invitation after the run's first logon")
    parser.add_argument("--ledger", help="the hall's record of the players' coins, bank and transfers, "
                        "shared with the other servers of the run (default: kept in this process)")
    parser.add_argument("--server-id", type=int, default=1, help="the room's server id in find requests")
    parser.add_argument("--stream-game", type=int, default=0, metavar="N",
                        help="once the player takes a chair, send N game messages every --stream-interval-ms "
                             "until the link breaks, and read no more requests")
    parser.add_argument("--stream-interval-ms", type=float, default=5.0)
    parser.add_argument("--logon-finish-every", type=int, default=0, metavar="K",
                        help="while streaming, send 1/102 after every K game messages")
    parser.add_argument("--hostile", choices=["bad-head", "short-status", "close-served"],
                        help="break the protocol or the link as the mode says (see above)")
    options = parser.parse_args(argv)

    with open(options.scenario, encoding="utf-8") as source:
        scenario = json.load(source)
    room = scenario["rooms"][options.room]
    port = options.port if options.port is not None else room.get("port", 0)
    with RoomServer(("127.0.0.1", port), RoomHandler) as server:
        server.scenario = scenario
        server.room = room
        server.recorder = Recorder(options.record)
        server.items = options.items
        server.bank_password = options.bank_password
        server.people = options.people
        server.server_id = options.server_id
        server.stream_game = ({"batch": options.stream_game, "interval": options.stream_interval_ms / 1000.0,
                               "logon_finish_every": options.logon_finish_every} if options.stream_game else None)
        server.ledger = Ledger(options.ledger)
        # One generator for every entry's deals: the round's "seed" makes a
        # run repeat itself, and without one every run deals anew.
        server.deals = random.Random(room.get("round", {}).get("seed"))
        # The scripted results' rounds, counted over every entry.
        server.round_numbers = itertools.count()
        server.hostile = options.hostile
        print("PORT %d" % server.server_address[1], flush=True)
        server.serve_forever()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except KeyboardInterrupt:
        sys.exit(0)
