"""The car-emblem room's script: the free scene, then betting rounds played
to the seated player on a timer of their own: the betting time opens, the
scripted other players bet, the wheel's result is announced, and after the
wheel has run the round is settled with the player's bets paid. The player's
bet and banker requests are checked byte by byte and answered as the game
server would."""
import hashlib
import struct
import threading
import time

from peer_games import FILLER, MAIN_FRAME, MAIN_GAME, NO_SEAT, SUB_GAME_STATUS, SUB_SCENE, filled, round_numbers

WHEEL_RESULT = 100
BET_PLACED = 101
ROUND_END = 102
BANKER_QUEUE = 103
BANKER_CHANGE = 104
BETTING_OPEN = 109
BANK_REPLY = 110

BET_REQUEST = 1
BANKER_APPLY = 2
BANK_ORDER = 3

STATUS_FREE = 0
STATUS_BETTING = 100
STATUS_WHEEL = 101

CHIPS = [100, 1000, 10000, 100000, 1000000, 10000000]
# What a bet on the winning area pays back, area 1 to 8.
PAYOUTS = [40, 30, 20, 10, 5, 5, 5, 5]
HISTORY_SIZE = 20


def put_text(data, offset, characters, text):
    units = text.encode("utf-16-le")[:2 * (characters - 1)]
    data[offset:offset + 2 * characters] = units + bytes(2 * characters - len(units))


def free_scene(state):
    """tagCarSceneFree, 216 bytes."""
    data = filled(216)
    struct.pack_into("<q", data, 8, state.own_limit())
    data[32] = state.banker_rounds
    struct.pack_into("<qqHB", data, 40, state.apply_limit, state.banker_score, state.banker_chair,
                     state.betting_seconds)
    for index, value in enumerate(CHIPS):
        struct.pack_into("<q", data, 64 + 8 * index, value)
    history = state.history[-HISTORY_SIZE:]
    data[112:112 + len(history)] = bytes(history)
    data[132] = len(history)
    data[136:200] = bytes(64)
    data[208] = state.free_seconds
    return bytes(data)


def betting_open(state):
    """tagCarBettingOpen, 64 bytes."""
    data = filled(64)
    data[0] = state.betting_seconds
    for index, value in enumerate(CHIPS):
        struct.pack_into("<q", data, 8 + 8 * index, value)
    struct.pack_into("<q", data, 56, state.own_limit())
    return bytes(data)


def bet_placed(chair, amount, area):
    """tagCarBetNotice, 24 bytes; `area` is 1 to 8, the record holds 0 to 7."""
    data = filled(24)
    struct.pack_into("<H", data, 0, chair)
    struct.pack_into("<q", data, 8, amount)
    data[16] = area - 1
    return bytes(data)


def wheel_result(position):
    """tagCarWheelResult, 16 bytes: only byte 8 is read."""
    data = filled(16)
    data[8] = position
    return bytes(data)


def round_end(state, own_change, banker_change):
    """tagCarRoundEnd, 80 bytes."""
    data = filled(80)
    struct.pack_into("<qB", data, 0, state.own_limit(), state.free_seconds)
    data[24] = state.banker_rounds
    struct.pack_into("<qqq", data, 32, own_change, banker_change, state.banker_score)
    history = state.history[-HISTORY_SIZE:]
    data[56:56 + len(history)] = bytes(history)
    data[76] = len(history)
    return bytes(data)


def applicant(nickname, treasure, joins):
    """tagCarApplicant, 80 bytes."""
    data = filled(80)
    put_text(data, 0, 32, nickname)
    struct.pack_into("<qB", data, 64, treasure, 1 if joins else 0)
    return bytes(data)


def banker_change(chair, rounds, score):
    """tagCarBankerChange, 32 bytes."""
    data = filled(32)
    struct.pack_into("<HB", data, 0, chair, rounds)
    struct.pack_into("<q", data, 8, score)
    return bytes(data)


def bank_reply(user_id, result, text, cash, bank):
    """The bank reply, 552 bytes."""
    data = bytearray(552)
    struct.pack_into("<Ii", data, 0, user_id, result)
    put_text(data, 8, 256, text)
    struct.pack_into("<qq", data, 520, cash, bank)
    return bytes(data)


class Game:
    def __init__(self, connection, round_script):
        self.connection = connection
        self.script = round_script
        self.lock = threading.Lock()
        self.started = False
        self.status = STATUS_FREE
        self.bets = [0] * 8
        self.history = list(round_script.get("history", [1, 5, 3, 2, 8, 1, 4]))
        self.positions = list(round_script.get("positions", [0, 13, 6, 21, 30, 9]))
        self.apply_limit = round_script.get("applyLimit", 1000000)
        self.limit = round_script.get("ownLimit", 5000000)
        self.betting_seconds = round_script.get("bettingSeconds", 15)
        self.free_seconds = round_script.get("freeSeconds", 5)
        self.banker_chair = NO_SEAT
        self.banker_rounds = 0
        self.banker_score = 0
        self.applied = False

    # --- What the connection calls

    def scene_requested(self, chair):
        self.banker_chair = self.house_banker()
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, chair, 0, 0]))
        self.send(MAIN_FRAME, SUB_SCENE, free_scene(self))
        self.start_rounds_once()

    def player_ready(self):
        self.start_rounds_once()

    def game_request(self, sub, data):
        if sub == BET_REQUEST:
            self.bet_request(data)
        elif sub == BANKER_APPLY:
            self.banker_request(data)
        elif sub == BANK_ORDER:
            self.bank_order(data)
        else:
            raise self.connection.bad_request("game request %d" % sub)

    # --- Requests

    def bet_request(self, data):
        if len(data) != 16:
            raise self.connection.bad_request("bet request of %d bytes" % len(data))
        area = data[0]
        if not 1 <= area <= 8:
            raise self.connection.bad_request("bet on area %d" % area)
        if any(data[1:8]):
            raise self.connection.bad_request("bet request gap is not zero")
        amount = struct.unpack_from("<q", data, 8)[0]
        if amount not in CHIPS:
            raise self.connection.bad_request("bet of %d is no chip" % amount)
        with self.lock:
            # A bet that crossed the betting time's end is refused without a word.
            if self.status != STATUS_BETTING:
                return
            if self.connection.player["chair"] == self.banker_chair:
                raise self.connection.bad_request("the banker bets")
            if sum(self.bets) + amount > self.own_limit():
                return
            self.bets[area - 1] += amount
        self.send(MAIN_GAME, BET_PLACED, bet_placed(self.connection.player["chair"], amount, area))

    def banker_request(self, data):
        if len(data) != 1 or data[0] not in (0, 1):
            raise self.connection.bad_request("banker request %r" % bytes(data))
        player = self.connection.player
        if data[0] == 1 and player.get("coins", 0) < self.apply_limit:
            raise self.connection.bad_request("apply below the apply limit")
        self.applied = data[0] == 1
        self.send(MAIN_GAME, BANKER_QUEUE, applicant(player["nickname"], player.get("coins", 0), self.applied))

    def bank_order(self, data):
        if len(data) != 88:
            raise self.connection.bad_request("bank order of %d bytes" % len(data))
        player = self.connection.player
        user_id, = struct.unpack_from("<I", data, 0)
        if user_id != player["userId"]:
            raise self.connection.bad_request("bank order for user %d" % user_id)
        digest = bytes(data[4:68]).decode("utf-16-le").rstrip("\0")
        deposit = data[70]
        amount, = struct.unpack_from("<q", data, 72)
        coins, bank = player.get("coins", 0), player.get("bank", 0)
        if deposit not in (0, 1) or amount <= 0:
            raise self.connection.bad_request("bank order flag %d amount %d" % (deposit, amount))
        expected = hashlib.md5(self.script.get("bankPassword", "888888").encode("gb18030")).hexdigest()
        moved = False
        if deposit == 1 and self.status != STATUS_FREE:
            reply = bank_reply(user_id, 1, "游戏中不能存款", coins, bank)
        elif deposit == 0 and digest != expected:
            reply = bank_reply(user_id, 1, "银行密码错误", coins, bank)
        elif amount > (coins if deposit else bank):
            reply = bank_reply(user_id, 1, "金额不足", coins, bank)
        else:
            coins, bank = (coins - amount, bank + amount) if deposit else (coins + amount, bank - amount)
            player["coins"], player["bank"] = coins, bank
            reply = bank_reply(user_id, 0, "存款成功" if deposit else "取款成功", coins, bank)
            moved = True
        with self.lock:
            self.connection.send(MAIN_GAME, BANK_REPLY, reply)
            # The room hears the moved coins in the player's score notice.
            if moved:
                self.connection.tell_player_score()

    # --- The rounds

    def own_limit(self):
        return min(self.limit, self.connection.player.get("coins", 0))

    def house_banker(self):
        """Another user of the player's table, or the chair beside the player."""
        me = self.connection.player["chair"]
        for user in self.connection.table_users():
            if user["chair"] != me:
                return user["chair"]
        return (me + 1) % 8

    def send(self, main, sub, data=b""):
        with self.lock:
            self.connection.send(main, sub, data)

    def start_rounds_once(self):
        if self.started:
            return
        self.started = True
        threading.Thread(target=self.play_rounds, daemon=True).start()

    def play_rounds(self):
        try:
            self.send(MAIN_GAME, BANKER_CHANGE, banker_change(self.banker_chair, self.banker_rounds, 0))
            numbers = round_numbers(self.connection)
            for _ in range(self.script.get("rounds", 1000)):
                time.sleep(self.free_seconds)
                self.play_round(self.positions[next(numbers) % len(self.positions)])
        except OSError:
            return  # the client went away

    def play_round(self, position):
        with self.lock:
            self.status = STATUS_BETTING
            self.bets = [0] * 8
        self.connection.set_table_playing(True)
        self.send(MAIN_GAME, BETTING_OPEN, betting_open(self))
        others = self.script.get("otherBets", [[2, 100000], [5, 10000], [1, 1000000], [7, 1000]])
        step = self.betting_seconds / (len(others) + 1)
        other = next(chair for chair in range(8) if chair not in (self.connection.player["chair"], self.banker_chair))
        for area, amount in others:
            time.sleep(step)
            self.send(MAIN_GAME, BET_PLACED, bet_placed(other, amount, area))
        time.sleep(step)
        with self.lock:
            self.status = STATUS_WHEEL
            bets = list(self.bets)
        self.send(MAIN_GAME, WHEEL_RESULT, wheel_result(position))
        time.sleep(self.script.get("wheelSeconds", 18))
        winner = position % 8 + 1
        own_change = bets[winner - 1] * PAYOUTS[winner - 1] - sum(bets)
        self.history = (self.history + [winner])[-HISTORY_SIZE:]
        self.banker_rounds = (self.banker_rounds + 1) % 256
        self.banker_score -= own_change
        with self.lock:
            self.status = STATUS_FREE
            self.connection.book_round_result(own_change)
        self.send(MAIN_GAME, ROUND_END, round_end(self, own_change, -own_change))
        self.connection.set_table_playing(False)
