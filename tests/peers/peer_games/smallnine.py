"""The small-nine room's script: the free scene with a banker taken from the
player's table, then betting rounds: the round start, betting open, the
player's bets booked and echoed back, the deal of four hands of two cards
from a shuffled deck with its key card, each door judged against the
banker's hand by the game's rules and paid at even money, the player's
result and the settlement, free time. The banker queue and the in-game
bank answer the player's requests.

With "bettingSeconds" above 0 in the round (the demonstration hall), the
rounds run on a thread of their own with the phases' real lengths, so a
player can bet, watch the deal and see the settlement; without it the
round is sent at once (the tests).
"""
import struct

from peer_games import FILLER, MAIN_FRAME, MAIN_GAME, NO_SEAT, SUB_GAME_STATUS, deal_random, filled
from peer_games.banker_table import BankerTable
from peer_games.game_bank import text_field

# Server messages.
ROUND_START = 100
BET_PLACED = 101
ROUND_END = 102
BANKER_QUEUE = 103
ROUND_RESULT = 108
DEAL = 109
BETTING_OPEN = 110
FREE_TIME = 111
BANK_REPLY = 113

# Client requests.
BET_REQUEST = 1
QUEUE_REQUEST = 2
BANK_ORDER = 5

STATUS_FREE = 0
STATUS_DEALT = 100
STATUS_SETTLEMENT = 101
STATUS_BETTING = 102

DOORS = (1, 3, 6)
# The winning flag bit of each door.
WIN_BITS = {1: 0x02, 3: 0x20, 6: 0x08}
# The hand of each door: hand 0 is the banker's at the top, 1 on the left
# (ShunMen), 2 at the bottom (DuiMen), 3 on the right (DaoMen).
DOOR_HANDS = {1: 1, 3: 3, 6: 2}


def points(card):
    """Tens and faces count nothing."""
    value = card & 0x0F
    return value if value < 10 else 0


def strength(hand):
    """A pair beats every point count and the higher pair the lower; else
    the two cards' points, ones digit, nine the best."""
    first, second = (card & 0x0F for card in hand)
    if first == second:
        return (1, first)
    return (0, (points(hand[0]) + points(hand[1])) % 10)


def win_flags(hands):
    """The win bit of every door whose hand beats the banker's; the banker
    keeps a tie."""
    return sum(WIN_BITS[door] for door in DOORS if strength(hands[DOOR_HANDS[door]]) > strength(hands[0]))


def deal_hands(shuffle):
    deck = [colour << 4 | value for colour in range(4) for value in range(1, 14)]
    shuffle(deck)
    return [deck[2 * hand:2 * hand + 2] for hand in range(4)], deck[8]


def scene_base(script, banker, seconds):
    """tagSceneBase, 128 bytes."""
    data = filled(128)
    struct.pack_into("<q", data, 0, script.get("applyCondition", 1000000))
    struct.pack_into("<q", data, 16, script.get("betLimit", 5000000))
    struct.pack_into("<i", data, 28, script.get("queueLimit", 0))
    struct.pack_into("<qq", data, 32, 0, banker["coins"] if banker else 0)
    chips = script.get("chips", [1000, 10000, 100000, 1000000, 5000000, 10000000])
    struct.pack_into("<6q", data, 48, *chips)
    struct.pack_into("<HBBBBB", data, 96, banker["chair"] if banker else NO_SEAT, 1 if banker else 0,
                     script.get("queueMode", 0), 1, 0, script.get("bettingSeconds", 0) or 15)
    struct.pack_into("<q", data, 104, script.get("betCeiling", 5000000))
    data[112] = 0  # banker flag
    data[120] = seconds
    return data


class Game(BankerTable):
    def __init__(self, connection, round_script):
        super().__init__(connection, round_script)
        self.my_bets = {door: 0 for door in DOORS}
        self.random = deal_random(connection, round_script, 9)

    def scene_record(self):
        return bytes(scene_base(self.script, self.banker, self.free_seconds()))

    def game_request(self, sub, data):
        if sub == BET_REQUEST:
            self.bet(data)
        elif sub == QUEUE_REQUEST:
            self.queue(data)
        elif sub == BANK_ORDER:
            self.answer_bank_order(BANK_REPLY, data)
        else:
            raise self.connection.bad_request("game request %d" % sub)

    # --- the round

    def play_round(self, pause):
        script = self.script
        with self.lock:
            self.connection.set_table_playing(True)
        pause(self.free_seconds())
        self.send(MAIN_GAME, ROUND_START, bytes([FILLER]) * 48)
        opening = filled(24)
        opening[0] = 1
        struct.pack_into("<q", opening, 8, script.get("betCeiling", 5000000))
        self.my_bets = {door: 0 for door in DOORS}
        self.betting = True
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_BETTING, 0, 0, 0]))
        self.send(MAIN_GAME, BETTING_OPEN, bytes(opening))
        pause(script.get("bettingSeconds", 0) + 1)
        self.betting = False
        hands, key_card = deal_hands(self.random.shuffle)
        deal = bytearray(9)
        for hand in range(4):
            deal[2 * hand:2 * hand + 2] = bytes(hands[hand])
        deal[8] = key_card
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_DEALT, 0, 0, 0]))
        self.send(MAIN_GAME, DEAL, bytes(deal))
        pause(script.get("revealSeconds", 0))
        flags = win_flags(hands)
        score = sum(amount if flags & WIN_BITS[door] else -amount for door, amount in self.my_bets.items())
        result = filled(128)
        struct.pack_into("<qqq", result, 8, score, 0, -score)
        self.send(MAIN_GAME, ROUND_RESULT, bytes(result))
        end = filled(56)
        end[9] = flags
        banker_coins = self.banker["coins"] - score if self.banker else 0
        struct.pack_into("<qqqq", end, 16, banker_coins, score, -score, -score)
        end[48] = 1
        end[52] = 0
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_SETTLEMENT, 0, 0, 0]))
        self.send(MAIN_GAME, ROUND_END, bytes(end))
        with self.lock:
            self.connection.book_round_result(score)
        pause(script.get("settleSeconds", 0))
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, 0, 0, 0]))
        self.send(MAIN_GAME, FREE_TIME)
        with self.lock:
            self.connection.set_table_playing(False)

    # --- requests

    def bet(self, data):
        if len(data) != 16:
            raise self.connection.bad_request("bet request of %d bytes" % len(data))
        if data[0] not in DOORS:
            raise self.connection.bad_request("bet on area %d" % data[0])
        if any(data[1:8]):
            raise self.connection.bad_request("bet request gap is not zero")
        amount = struct.unpack_from("<q", data, 8)[0]
        if amount <= 0:
            raise self.connection.bad_request("bet of %d" % amount)
        if self.banker is None or (not self.betting and self.script.get("bettingSeconds", 0) > 0):
            return  # no bet outside the betting time
        self.my_bets[data[0]] += amount
        placed = filled(16)
        struct.pack_into("<HB", placed, 0, self.connection.player["chair"], data[0])
        struct.pack_into("<q", placed, 8, amount)
        self.send(MAIN_GAME, BET_PLACED, bytes(placed))

    def queue(self, data):
        if len(data) != 3 or data[0] not in (0, 1) or data[1] > 4 or data[2] != 0:
            raise self.connection.bad_request("banker queue request %s" % bytes(data).hex())
        joins = data[0] == 1
        player = self.connection.player
        record = filled(120)
        record[0] = 0
        record[2:66] = text_field(player["nickname"], 32)
        record[66] = 1 if joins else 0
        record[67] = data[1] if joins else 0
        struct.pack_into("<q", record, 72, player.get("coins", 0))
        counts = [0, 0, 0, 0]
        chairs = [NO_SEAT] * 12
        if joins and data[1]:
            counts[data[1] - 1] = 1
            chairs[3 * (data[1] - 1)] = player["chair"]
        struct.pack_into("<4I", record, 80, *counts)
        struct.pack_into("<12H", record, 96, *chairs)
        self.send(MAIN_GAME, BANKER_QUEUE, bytes(record))
