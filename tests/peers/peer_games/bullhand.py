"""The bull-hand room's script: the free scene with a banker taken from the
player's table, then rounds: betting opens, the player's bets are booked
and echoed back, betting closes, five hands of five cards are dealt from a
shuffled deck, every hand is judged by the game's rules and each area that
beats the banker's hand wins its bets at even money, the settlement, free
time. The in-game bank answers the player's orders.

With "bettingSeconds" above 0 in the round (the demonstration hall), the
rounds run on a thread of their own with the phases' real lengths, so a
player can bet, watch the deal and see the settlement; without it one
round is sent at once (the tests).
"""
import struct

from peer_games import FILLER, MAIN_FRAME, MAIN_GAME, NO_SEAT, SUB_GAME_STATUS, deal_random, filled
from peer_games.banker_table import BankerTable

ROUND_START = 100
BET_PLACED = 101
ROUND_END = 102
DEAL = 109
BETTING_OPENS = 110
FREE_TIME = 111
BANK_REPLY = 113

BET_REQUEST = 1
BANK_ORDER = 5

STATUS_FREE = 0
STATUS_DEALT = 100
STATUS_SETTLEMENT = 101
STATUS_BETTING = 102

AREAS = (1, 2, 3, 4)

NO_BULL = 1
BULL = 2
BULL_BULL = 3


def points(card):
    return min(card & 0x0F, 10)


def rank(card):
    """Cards compare by value, then by colour."""
    return (card & 0x0F, card >> 4)


def judge(hand):
    """A hand's {kind, sub kind} and its cards arranged for the table: with a
    bull the two point cards first, then the three that make ten; without
    one, highest first."""
    for first in range(5):
        for second in range(first + 1, 5):
            for third in range(second + 1, 5):
                bull = [hand[first], hand[second], hand[third]]
                if sum(points(card) for card in bull) % 10:
                    continue
                rest = [card for index, card in enumerate(hand) if index not in (first, second, third)]
                score = sum(points(card) for card in rest) % 10
                kind = (BULL_BULL, 0) if score == 0 else (BULL, score)
                return kind, rest + bull
    return (NO_BULL, 0), sorted(hand, key=rank, reverse=True)


def beats(hand, banker):
    """Whether `hand` beats the banker's: the greater kind, then the greater
    points, then the highest card; the banker keeps a tie."""
    (kind, sub), _ = judge(hand)
    (banker_kind, banker_sub), _ = judge(banker)
    if (kind, sub) != (banker_kind, banker_sub):
        return (kind, sub) > (banker_kind, banker_sub)
    return max(map(rank, hand)) > max(map(rank, banker))


def deal_hands(shuffle):
    deck = [colour << 4 | value for colour in range(4) for value in range(1, 14)]
    shuffle(deck)
    return [deck[5 * hand:5 * hand + 5] for hand in range(5)], deck[25]


def win_flags(hands):
    """Bit a - 1 set when area a's hand (hand a) beats the banker's (hand 0)."""
    return sum(1 << (area - 1) for area in AREAS if beats(hands[area], hands[0]))


def player_score(bets, flags):
    return sum(amount if flags & (1 << (area - 1)) else -amount for area, amount in bets.items())


def scene_base(script, banker, seconds):
    """tagSceneBase, 144 bytes."""
    data = filled(144)
    struct.pack_into("<q", data, 0, script.get("applyCondition", 1000000))
    struct.pack_into("<qI", data, 16, script.get("betLimit", 500000), script.get("bankerGames", 10))
    data[28:32] = bytes(4)
    for index, value in enumerate(script.get("chips", [100, 1000, 10000, 100000, 500000, 1000000, 5000000, 10000000])):
        struct.pack_into("<q", data, 32 + 8 * index, value)
    struct.pack_into("<i", data, 96, script.get("queueLimit", 0))
    struct.pack_into("<q", data, 104, banker["coins"] if banker else 0)
    struct.pack_into("<HBBBB", data, 120, banker["chair"] if banker else NO_SEAT, 0, 0, 1, 0)
    struct.pack_into("<q", data, 128, script.get("betCeiling", 500000))
    data[136] = seconds
    return bytes(data)


def deal_record(hands, key_card):
    deal = bytearray(61)
    deal[0] = key_card
    for hand, cards in enumerate(hands):
        kind, arranged = judge(cards)
        deal[1 + 5 * hand:6 + 5 * hand] = bytes(cards)
        deal[26 + 2 * hand:28 + 2 * hand] = bytes(kind)
        deal[36 + 5 * hand:41 + 5 * hand] = bytes(arranged)
    return bytes(deal)


def round_end_record(flags, score, banker):
    end = filled(56)
    end[9] = flags
    struct.pack_into("<qqq", end, 24, score, banker["coins"] if banker else 0, -score)
    end[48] = 1
    return bytes(end)


class Game(BankerTable):
    def __init__(self, connection, round_script):
        super().__init__(connection, round_script)
        self.random = deal_random(connection, round_script, 10)
        self.my_bets = {area: 0 for area in AREAS}

    def scene_record(self):
        return scene_base(self.script, self.banker, self.free_seconds())

    def game_request(self, sub, data):
        if sub == BET_REQUEST:
            self.bet(data)
        elif sub == BANK_ORDER:
            self.answer_bank_order(BANK_REPLY, data)
        else:
            raise self.connection.bad_request("game request %d" % sub)

    # --- the rounds

    def play_round(self, pause):
        script = self.script
        pause(self.free_seconds())
        with self.lock:
            self.connection.set_table_playing(True)
            self.my_bets = {area: 0 for area in AREAS}
            self.betting = True
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_BETTING, 0, 0, 0]))
        self.send(MAIN_GAME, BETTING_OPENS, bytes([1]))
        pause(script.get("bettingSeconds", 0))
        with self.lock:
            self.betting = False
            bets = dict(self.my_bets)
        hands, key_card = deal_hands(self.random.shuffle)
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_DEALT, 0, 0, 0]))
        self.send(MAIN_GAME, ROUND_START, bytes([FILLER]) * 48)
        self.send(MAIN_GAME, DEAL, deal_record(hands, key_card))
        pause(script.get("dealSeconds", 0))
        flags = win_flags(hands)
        score = player_score(bets, flags)
        if self.banker:
            self.banker["coins"] = self.banker.get("coins", 0) - score
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_SETTLEMENT, 0, 0, 0]))
        self.send(MAIN_GAME, ROUND_END, round_end_record(flags, score, self.banker))
        with self.lock:
            self.connection.book_round_result(score)
        pause(script.get("settleSeconds", 0))
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, 0, 0, 0]))
        self.send(MAIN_GAME, FREE_TIME)
        with self.lock:
            self.connection.set_table_playing(False)

    # --- requests

    def bet(self, data):
        if len(data) != 16 or data[0] not in AREAS:
            raise self.connection.bad_request("bet request of %d bytes" % len(data))
        if any(data[1:8]):
            raise self.connection.bad_request("bet request gap is not zero")
        amount = struct.unpack_from("<q", data, 8)[0]
        if amount <= 0:
            raise self.connection.bad_request("bet of %d" % amount)
        with self.lock:
            if self.banker is None or not self.betting:
                return  # no bet without a banker or outside the betting time
            if sum(self.my_bets.values()) + amount > self.connection.player.get("coins", 0):
                return  # no bet above the player's coins
            self.my_bets[data[0]] += amount
        placed = filled(16)
        struct.pack_into("<HB", placed, 0, self.connection.player["chair"], data[0])
        struct.pack_into("<q", placed, 8, amount)
        self.send(MAIN_GAME, BET_PLACED, bytes(placed))
