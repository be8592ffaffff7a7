"""The gem-symbol room's script: the free scene, then betting games played
to the seated player on a timer of their own, the player's bets echoed back
as bet notices, the scripted results in turn, and each game's outcome from
the player's bets and the area multipliers.

The table's three figures are the prize pool (it starts at the script's
"pool" and takes in what the house keeps of each game), the player's bets
of the last game and what the last game paid the player.

The round script ("round" of the room) may give: betSeconds, resultSeconds,
freeSeconds, games (how many to play, 0 for as long as the player stays),
chips (8), areaLimit, pool, areaNumbers (8), multipliers (8, what a bet on
the winning area returns per coin) and results, a list of
{"winArea", "lightLamp", "ringMode", "extras": [[lamp, area], ...],
"reels": [3 symbols]} played in turn.
"""
import struct
import threading
import time

from peer_games import MAIN_FRAME, MAIN_GAME, SUB_GAME_STATUS, SUB_SCENE, filled, round_numbers

ROUND_RESULT = 100
BET_PLACED = 101
ROUND_END = 102
BETTING_OPEN = 109

BET_REQUEST = 1
WITHDRAW_AREA = 11
WITHDRAW_AMOUNT = 10

STATUS_FREE = 0
STATUS_BETTING = 100
STATUS_RESULT = 101

AREAS = 8
CHAIRS_WITH_MARKS = 200

# What decides a game is where its lights rest. A light of lamp number N
# rests on lamp N - 1 of its ring order: order A (ring mode 0) from the
# table's top-left corner down the left side, order B the other way round,
# its lamp i being lamp 26 - i of order A. Lamp i of order A carries the gem
# of area i modulo 8 (lamp 24, the top-centre one, lights every area), so
# each light's area is the area of the lamp it rests on. The reels, which
# spin in ring mode 0 only, stop on the first light's gem.
LAMPS = 27
TOP_CENTRE_LAMP = 24


def resting_lamp(lamp_number, ring_mode):
    """The lamp of order A on which a light of `lamp_number` rests."""
    index = (lamp_number + LAMPS - 1) % LAMPS
    return index if ring_mode == 0 else LAMPS - 1 - index


def lamp_area(lamp):
    """The area whose gem lamp `lamp` of order A carries; None for the top-centre lamp."""
    return None if lamp == TOP_CENTRE_LAMP else lamp % AREAS


DEFAULT_RESULTS = [
    {"winArea": 3, "lightLamp": 12, "ringMode": 0, "extras": [], "reels": [3, 3, 3]},
    {"winArea": 0, "lightLamp": 11, "ringMode": 1, "extras": [[13, 6], [17, 2]], "reels": [0, 0, 0]},
    {"winArea": 6, "lightLamp": 15, "ringMode": 0, "extras": [[2, 1]], "reels": [6, 6, 6]},
]


def betting_open(script):
    """tagGemBettingOpen, 160 bytes."""
    data = filled(160)
    data[0] = script["betSeconds"]
    struct.pack_into("<8q", data, 8, *script["chips"])
    struct.pack_into("<3q", data, 72, *script["tableFigures"])
    struct.pack_into("<q", data, 120, script["areaLimit"])
    struct.pack_into("<8I", data, 128, *script["areaNumbers"])
    return bytes(data)


def free_scene(script):
    """tagGemSceneFree, 288 bytes, before the player has bet."""
    data = filled(288)
    data[0] = script["betSeconds"]
    struct.pack_into("<8q", data, 8, *script["chips"])
    struct.pack_into("<3q", data, 72, *script["tableFigures"])
    struct.pack_into("<q", data, 96, script["areaLimit"])
    struct.pack_into("<8I", data, 176, *script["areaNumbers"])
    struct.pack_into("<8q", data, 208, *([0] * AREAS))
    struct.pack_into("<q", data, 272, 0)
    return bytes(data)


def bet_notice(chair, area_bets):
    """tagGemBetNotice, 80 bytes."""
    data = filled(80)
    struct.pack_into("<H", data, 0, chair)
    struct.pack_into("<q", data, 8, sum(area_bets))
    struct.pack_into("<8q", data, 16, *area_bets)
    return bytes(data)


def round_result(result, winner_chair):
    """tagGemRoundResult, 215 bytes; the player's winner mark when it won."""
    extras = result.get("extras", [])[:4]
    data = filled(215)
    data[0:4] = bytes(4)
    data[207:211] = bytes(4)
    for index, (lamp, area) in enumerate(extras):
        data[index] = area
        data[207 + index] = lamp
    data[4] = result["winArea"]
    data[5:5 + CHAIRS_WITH_MARKS] = bytes(CHAIRS_WITH_MARKS)
    if winner_chair is not None and winner_chair < CHAIRS_WITH_MARKS:
        data[5 + winner_chair] = 1
    data[205] = result["lightLamp"]
    data[206] = result.get("ringMode", 0)
    data[211] = len(extras)
    data[212:215] = bytes(result.get("reels", [0, 0, 0]))
    return bytes(data)


def round_end(net, winnings):
    """tagGemRoundEnd, 88 bytes."""
    data = filled(88)
    struct.pack_into("<qq", data, 8, net, winnings)
    return bytes(data)


def winning_areas(result):
    return [result["winArea"]] + [area for _, area in result.get("extras", [])[:4]]


class Game:
    def __init__(self, connection, round_script):
        self.connection = connection
        self.script = {
            "betSeconds": 15, "resultSeconds": 10, "freeSeconds": 3, "games": 0,
            "chips": [10, 100, 500, 1000, 5000, 10000, 50000, 100000],
            "areaLimit": 100000, "pool": 500000,
            "areaNumbers": [40, 30, 20, 10, 5, 5, 5, 5],
            "multipliers": [40, 30, 20, 10, 5, 5, 5, 5],
            "results": DEFAULT_RESULTS,
        }
        self.script.update(round_script)
        self.script["tableFigures"] = [self.script["pool"], 0, 0]
        self.lock = threading.Lock()
        # The round runs on its own thread beside the connection's: every
        # send of the connection goes through one lock, so no two packets mix.
        unlocked = connection.send

        def send(main, sub, data=b""):
            with self.lock:
                unlocked(main, sub, data)
        connection.send = send
        self.status = STATUS_FREE
        self.area_bets = [0] * AREAS
        self.started = False

    def scene_requested(self, chair):
        self.connection.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, chair, 0, 0]))
        self.connection.send(MAIN_FRAME, SUB_SCENE, free_scene(self.script))
        self.start_games_once()

    def player_ready(self):
        self.start_games_once()

    def start_games_once(self):
        if not self.started:
            self.started = True
            threading.Thread(target=self.play_games, daemon=True).start()

    def play_games(self):
        games = self.script["games"]
        results = self.script["results"]
        numbers = round_numbers(self.connection)
        played = 0
        try:
            while games == 0 or played < games:
                self.play_game(results[next(numbers) % len(results)])
                played += 1
        except OSError:
            return  # the player left

    def play_game(self, result):
        time.sleep(self.script["freeSeconds"])
        with self.lock:
            self.area_bets = [0] * AREAS
            self.status = STATUS_BETTING
        self.connection.set_table_playing(True)
        self.connection.send(MAIN_GAME, BETTING_OPEN, betting_open(self.script))
        time.sleep(self.script["betSeconds"])
        with self.lock:
            self.status = STATUS_RESULT
            bets = list(self.area_bets)
        winnings = sum(bets[area] * self.script["multipliers"][area]
                       for area in winning_areas(result) if area < AREAS)
        net = winnings - sum(bets)
        pool = max(0, self.script["tableFigures"][0] - net)
        self.script["tableFigures"] = [pool, sum(bets), winnings]
        chair = self.connection.player["chair"]
        self.connection.send(MAIN_GAME, ROUND_RESULT, round_result(result, chair if net > 0 else None))
        time.sleep(self.script["resultSeconds"])
        self.connection.send(MAIN_GAME, ROUND_END, round_end(net, winnings))
        with self.lock:
            self.status = STATUS_FREE
        self.connection.book_round_result(net)
        self.connection.set_table_playing(False)

    def game_request(self, sub, data):
        if sub != BET_REQUEST:
            raise self.connection.bad_request("game request %d" % sub)
        if len(data) != 16:
            raise self.connection.bad_request("bet request of %d bytes" % len(data))
        if any(data[1:8]):
            raise self.connection.bad_request("bet request gap is not zero")
        area = data[0]
        amount = struct.unpack_from("<q", data, 8)[0]
        with self.lock:
            if self.status != STATUS_BETTING:
                raise self.connection.bad_request("bet outside the betting time")
            if area == WITHDRAW_AREA and amount == WITHDRAW_AMOUNT:
                self.area_bets = [0] * AREAS
            elif area >= AREAS:
                raise self.connection.bad_request("bet on area %d" % area)
            else:
                total = self.area_bets[area] + amount
                free = self.connection.player.get("coins", 0) - sum(self.area_bets)
                if total < 0 or total > self.script["areaLimit"] or amount > free:
                    raise self.connection.bad_request("bet of %d on area %d breaks the limits" % (amount, area))
                self.area_bets[area] = total
            notice = bet_notice(self.connection.player["chair"], self.area_bets)
        self.connection.send(MAIN_GAME, BET_PLACED, notice)
