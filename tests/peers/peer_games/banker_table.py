"""What the banker tables' scripts (bull-hand, small-nine) share: a banker
taken from the player's table, the scene and the rounds started once the
seated client has its scene (or says it is ready), the rounds on a thread
of their own at the phases' real lengths when the round has
"bettingSeconds" above 0 (the demonstration hall) or one round sent at once
without (the tests), and every message sent under one lock. A game's
script gives its scene (scene_record) and its round (play_round(pause));
a bank order of its client is answered with answer_bank_order."""
import threading
import time

from peer_games import MAIN_FRAME, MAIN_GAME, NO_SEAT, SUB_GAME_STATUS, SUB_SCENE
from peer_games.game_bank import answer_order

STATUS_FREE = 0


class BankerTable:
    def __init__(self, connection, round_script):
        self.connection = connection
        self.script = round_script
        self.started = False
        self.banker = None
        self.lock = threading.Lock()
        self.betting = False

    def scene_requested(self, chair):
        self.banker = self.choose_banker()
        # The status record: the status, then "look-on allowed" (no).
        self.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, 0, 0, 0]))
        self.send(MAIN_FRAME, SUB_SCENE, self.scene_record())
        # A betting table plays its rounds whether or not a player says it
        # is ready.
        self.start_once()

    def player_ready(self):
        self.start_once()

    def choose_banker(self):
        """The richest other user at the player's table sits as banker."""
        others = [u for u in self.connection.table_users() if u["userId"] != self.connection.player["userId"]
                  and u.get("chair", NO_SEAT) != NO_SEAT]
        return max(others, key=lambda u: u.get("coins", 0)) if others else None

    def free_seconds(self):
        return self.script.get("freeSeconds", 5)

    def send(self, main, sub, data=b""):
        with self.lock:
            self.connection.send(main, sub, bytes(data))

    def answer_bank_order(self, reply_sub, data):
        """The in-game bank's reply (game sub `reply_sub`) to an order; when
        coins moved, then the room's score notice with the same figures."""
        reply, moved = answer_order(self.connection, data)
        with self.lock:
            self.connection.send(MAIN_GAME, reply_sub, reply)
            if moved:
                self.connection.tell_player_score()

    def start_once(self):
        if self.started:
            return
        self.started = True
        if self.script.get("bettingSeconds", 0) > 0:
            threading.Thread(target=self.play_rounds, daemon=True).start()
        else:
            self.play_round(pause=lambda seconds: None)

    def play_rounds(self):
        try:
            for _ in range(self.script.get("rounds", 20)):
                self.play_round(pause=time.sleep)
        except OSError:
            pass  # the client left
