"""The bull-hand room's script: the free scene, then one betting round
played to the seated player, and the bets it places echoed back."""
import struct
import time

from peer_games import FILLER, MAIN_FRAME, MAIN_GAME, NO_SEAT, SUB_GAME_STATUS, SUB_SCENE, filled

ROUND_START = 100
BET_PLACED = 101
ROUND_END = 102
DEAL = 109
BETTING_OPENS = 110
FREE_TIME = 111

BET_REQUEST = 1
STATUS_FREE = 0
STATUS_BETTING = 102


def scene_base(round_script, seconds):
    data = filled(144)
    struct.pack_into("<q", data, 0, round_script.get("applyCondition", 1000000))
    struct.pack_into("<qI", data, 16, round_script.get("betLimit", 500000), round_script.get("bankerGames", 10))
    data[28:32] = bytes(4)
    for index, value in enumerate(round_script.get("chips", [100, 1000, 10000, 50000, 100000, 500000, 1000000, 5000000])):
        struct.pack_into("<q", data, 32 + 8 * index, value)
    struct.pack_into("<i", data, 96, round_script.get("queueLimit", 0))
    struct.pack_into("<q", data, 104, round_script.get("bankerTreasure", 0))
    struct.pack_into("<HBBBB", data, 120, NO_SEAT, 0, 0, 1, 0)
    struct.pack_into("<q", data, 128, round_script.get("betCeiling", 500000))
    data[136] = seconds
    return bytes(data)


def round_messages(round_script):
    """The game messages of one round after the player is ready, in order."""
    cards = round_script.get("hands", [[0x01, 0x12, 0x23, 0x34, 0x05], [0x1A, 0x2B, 0x3C, 0x0D, 0x11],
                                       [0x02, 0x13, 0x24, 0x35, 0x06], [0x07, 0x18, 0x29, 0x3A, 0x0B],
                                       [0x31, 0x22, 0x13, 0x04, 0x35]])
    kinds = round_script.get("kinds", [[2, 5], [3, 0], [2, 1], [1, 0], [2, 8]])
    flags = round_script.get("winFlags", 0b0101)
    deal = bytearray(61)
    deal[0] = cards[0][0]
    for hand in range(5):
        deal[1 + 5 * hand:6 + 5 * hand] = bytes(cards[hand])
        deal[26 + 2 * hand:28 + 2 * hand] = bytes(kinds[hand])
        deal[36 + 5 * hand:41 + 5 * hand] = bytes(cards[hand])
    end = filled(56)
    end[9] = flags
    struct.pack_into("<qqq", end, 24, round_script.get("playerScore", 2000), round_script.get("bankerTreasure", 0),
                     round_script.get("bankerScore", -2000))
    end[48] = 1
    return [
        (MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_BETTING, 0, 0, 0])),
        (MAIN_GAME, BETTING_OPENS, bytes([1])),
        (MAIN_GAME, ROUND_START, bytes([FILLER]) * 48),
        (MAIN_GAME, DEAL, bytes(deal)),
        (MAIN_GAME, ROUND_END, bytes(end)),
        (MAIN_GAME, FREE_TIME, b""),
    ]


class Game:
    def __init__(self, connection, round_script):
        self.connection = connection
        self.script = round_script
        self.round_played = False

    def scene_requested(self, chair):
        self.connection.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, chair, 0, 0]))
        self.connection.send(MAIN_FRAME, SUB_SCENE, scene_base(self.script, self.script.get("freeSeconds", 5)))
        # A betting table plays its rounds whether or not a player says it
        # is ready: the round starts once the seated client has its scene
        # (or says it is ready, whichever comes first).
        self.start_round_once()

    def player_ready(self):
        self.start_round_once()

    def start_round_once(self):
        if not self.round_played:
            self.round_played = True
            self.play_round()

    def play_round(self):
        delay = self.script.get("stepSeconds", 0)
        self.connection.set_table_playing(True)
        for main, sub, data in round_messages(self.script):
            if delay:
                time.sleep(delay)
            self.connection.send(main, sub, data)
        self.connection.book_round_result(self.script.get("playerScore", 2000))
        self.connection.set_table_playing(False)

    def game_request(self, sub, data):
        if sub == BET_REQUEST:
            if len(data) != 16 or not 1 <= data[0] <= 4:
                raise self.connection.bad_request("bet request of %d bytes" % len(data))
            if any(data[1:8]):
                raise self.connection.bad_request("bet request gap is not zero")
            amount = struct.unpack_from("<q", data, 8)[0]
            placed = filled(16)
            struct.pack_into("<HB", placed, 0, self.connection.player["chair"], data[0])
            struct.pack_into("<q", placed, 8, amount)
            self.connection.send(MAIN_GAME, BET_PLACED, bytes(placed))
