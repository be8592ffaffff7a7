#!/usr/bin/env python3
"""The room peer's gem-symbol script against a recording connection: one
short game with bets, a top-up, a withdrawal and refused requests, checked
message by message (sizes, offsets, the outcome booked)."""
import itertools
import os
import struct
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "peers"))
from peer_games import MAIN_FRAME, MAIN_GAME, gems  # noqa: E402


class BadRequest(Exception):
    pass


class Connection:
    bad_request = BadRequest

    def __init__(self):
        self.player = {"chair": 2, "coins": 100000, "table": 0}
        self.sent = []
        self.booked = []

    def send(self, main, sub, data=b""):
        self.sent.append((main, sub, bytes(data)))

    def set_table_playing(self, playing):
        self.send(103, 0, bytes([playing]))

    def book_round_result(self, score):
        self.booked.append(score)


def bet(area, amount, gap=bytes(7)):
    return bytes([area]) + gap + struct.pack("<q", amount)


class GemsScript(unittest.TestCase):
    def setUp(self):
        self.connection = Connection()
        self.game = gems.Game(self.connection, {
            "betSeconds": 1, "resultSeconds": 0.2, "freeSeconds": 0.2, "games": 1, "areaLimit": 5000,
            "results": [{"winArea": 3, "lightLamp": 5, "ringMode": 0, "extras": [[9, 1]], "reels": [1, 2, 3]}]})

    def wait_for(self, sub, count=1):
        deadline = time.time() + 5
        while time.time() < deadline:
            if sum(1 for m, s, _ in self.connection.sent if m == MAIN_GAME and s == sub) >= count:
                return
            time.sleep(0.02)
        self.fail("no game message %d" % sub)

    def game_messages(self, sub):
        return [d for m, s, d in self.connection.sent if m == MAIN_GAME and s == sub]

    def test_a_game_with_bets_and_its_outcome(self):
        self.game.scene_requested(2)
        self.assertEqual([(m, s, len(d)) for m, s, d in self.connection.sent], [(MAIN_FRAME, 100, 4), (MAIN_FRAME, 101, 288)])
        with self.assertRaises(BadRequest):
            self.game.game_request(1, bet(3, 100))  # before betting
        self.wait_for(109)
        opening = self.game_messages(109)[0]
        self.assertEqual(len(opening), 160)
        self.assertEqual(opening[0], 1)
        self.assertEqual(struct.unpack_from("<q", opening, 120)[0], 5000)
        self.game.game_request(1, bet(3, 500))
        self.game.game_request(1, bet(1, 100))
        self.game.game_request(1, bet(3, -200))  # a top-up that lowers the area
        for request in (bet(3, 10 ** 9), bet(8, 10), bet(3, 10, gap=b"\x01" + bytes(6)), bet(3, -1000), b"\x03" * 15):
            with self.assertRaises(BadRequest):
                self.game.game_request(1, request)
        notices = self.game_messages(101)
        self.assertEqual(len(notices), 3)
        chair, = struct.unpack_from("<H", notices[-1], 0)
        total, = struct.unpack_from("<q", notices[-1], 8)
        areas = struct.unpack_from("<8q", notices[-1], 16)
        self.assertEqual((chair, total, areas), (2, 400, (0, 100, 0, 300, 0, 0, 0, 0)))
        self.game.game_request(1, bet(11, 10))  # take every bet back
        self.assertEqual(struct.unpack_from("<8q", self.game_messages(101)[-1], 16), (0,) * 8)
        self.game.game_request(1, bet(3, 1000))
        self.wait_for(102)
        result = self.game_messages(100)[0]
        self.assertEqual(len(result), 215)
        self.assertEqual((result[0], result[4], result[205], result[207], result[211]), (1, 3, 5, 9, 1))
        self.assertEqual(result[5 + 2], 1, "the player won: its winner mark")
        self.assertEqual(tuple(result[212:215]), (1, 2, 3))
        end = self.game_messages(102)[0]
        self.assertEqual(len(end), 88)
        # 1000 on area 3, which returns 10 per coin.
        self.assertEqual(struct.unpack_from("<qq", end, 8), (9000, 10000))
        time.sleep(0.1)
        self.assertEqual(self.connection.booked, [9000])
        with self.assertRaises(BadRequest):
            self.game.game_request(1, bet(3, 100))  # after the game

    def test_the_table_figures_follow_the_games(self):
        """The pool, the last game's bets and what it paid, game by game."""
        self.game.script["games"] = 2
        self.game.scene_requested(2)
        figures = [struct.unpack_from("<3q", self.connection.sent[1][2], 72)]
        self.wait_for(gems.BETTING_OPEN)
        self.game.game_request(gems.BET_REQUEST, bet(3, 1000))
        self.wait_for(gems.BETTING_OPEN, 2)
        for opening in [d for m, s, d in self.connection.sent if m == gems.MAIN_GAME and s == gems.BETTING_OPEN]:
            figures.append(struct.unpack_from("<3q", opening, 72))
        # 1000 on area 3 paid 10000: the house gave 9000 of the pool.
        self.assertEqual(figures, [(500000, 0, 0), (500000, 0, 0), (491000, 1000, 10000)])


    def test_where_the_lights_rest_is_what_the_games_pay(self):
        """A light of lamp number N rests on lamp N - 1 of its ring order
        (order B the reverse of order A); the lamp's gem is its area's, and
        the reels stop on the first light's gem. Each scripted game pays the
        areas its lights rest on, and only those."""
        self.assertEqual([gems.resting_lamp(n, 0) for n in (1, 12, 27)], [0, 11, 26])
        self.assertEqual([gems.resting_lamp(n, 1) for n in (1, 3, 27)], [26, 24, 0])
        self.assertIsNone(gems.lamp_area(24))
        for result in gems.DEFAULT_RESULTS:
            with self.subTest(result=result):
                mode = result["ringMode"]
                self.assertEqual(gems.lamp_area(gems.resting_lamp(result["lightLamp"], mode)), result["winArea"])
                for lamp, area in result["extras"]:
                    self.assertEqual(gems.lamp_area(gems.resting_lamp(lamp, mode)), area)
                if mode == 0:
                    self.assertEqual(result["reels"], [result["winArea"]] * 3)
                winners = gems.winning_areas(result)
                for area in range(gems.AREAS):
                    bets = [0] * gems.AREAS
                    bets[area] = 600
                    multiplier = self.game.script["multipliers"][area]
                    winnings = sum(bets[a] * self.game.script["multipliers"][a] for a in winners)
                    self.assertEqual(winnings - 600, 600 * multiplier - 600 if area in winners else -600)

    def test_a_player_who_comes_back_sees_the_results_go_on(self):
        """The room server counts the rounds of all its entries: the next
        entry's first game is the script's next result, not its first."""
        server = type("RoomServer", (), {"round_numbers": itertools.count()})()
        results = [dict(gems.DEFAULT_RESULTS[index]) for index in range(2)]
        first_results = []
        for _ in range(2):
            connection = Connection()
            connection.server = server
            game = gems.Game(connection, {"betSeconds": 0, "resultSeconds": 0, "freeSeconds": 0, "games": 1,
                                          "results": results})
            game.scene_requested(2)
            deadline = time.time() + 5
            while not [d for m, s, d in connection.sent if m == MAIN_GAME and s == gems.ROUND_RESULT]:
                self.assertLess(time.time(), deadline, "no result")
                time.sleep(0.02)
            first_results.append([d for m, s, d in connection.sent if m == MAIN_GAME and s == gems.ROUND_RESULT][0][4])
        self.assertEqual(first_results, [results[0]["winArea"], results[1]["winArea"]])


if __name__ == "__main__":
    unittest.main()
