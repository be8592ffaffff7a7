#!/usr/bin/env python3
"""The mahjong room script of the room peer on a recording connection: the
records it sends have the sizes of the record tables, a fixed round is
played to a win from the player's requests, requests that break the
protocol are refused, and shuffled rounds are dealt anew each time from the
72 tiles and played by an opponent that claims and wins."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "peers"))

from peer_games import MAIN_FRAME, MAIN_GAME, mahjong  # noqa: E402

SIZES = {100: 32, 101: 4, 102: 4, 103: 2, 104: 4, 105: 6, 106: 728, 107: 4, 108: 38}


class BadRequest(Exception):
    pass


class Connection:
    bad_request = BadRequest

    def __init__(self, chair=1):
        self.player = {"chair": chair, "table": 0, "coins": 1000, "status": 3}
        self.opponent = {"chair": 1 - chair, "table": 0, "coins": 1000, "status": 3}
        self.sent = []
        self.scores = []
        self.statuses = []

    def send(self, main, sub, data=b""):
        if main == MAIN_GAME:
            assert len(data) == SIZES[sub], (sub, len(data))
        self.sent.append((main, sub, bytes(data)))

    def set_table_playing(self, playing):
        pass

    def table_users(self):
        return [self.player, self.opponent]

    def set_user_status(self, user, status):
        user["status"] = status
        self.statuses.append((user["chair"], status))

    def book_round_result(self, score, user=None):
        self.scores.append(((user or self.player)["chair"], score))

    def game(self, sub):
        return [data for main, s, data in self.sent if main == MAIN_GAME and s == sub]


class Script(unittest.TestCase):
    def setUp(self):
        self.connection = Connection()
        self.game = mahjong.Game(self.connection, dict(mahjong.FIXED_ROUND))
        self.game.scene_requested(1)
        self.game.player_ready()

    def test_the_scene_and_the_deal(self):
        frame = [(s, d) for m, s, d in self.connection.sent if m == MAIN_FRAME]
        self.assertEqual(frame[0], (100, bytes([0, 0, 0, 0])))
        self.assertEqual(len(frame[1][1]), 8)
        self.assertEqual(struct.unpack_from("<H", frame[1][1], 4)[0], 1)
        start = self.connection.game(100)[0]
        self.assertEqual(struct.unpack_from("<HH", start, 2), (1, 1))
        self.assertEqual(list(start[7:21]), mahjong.FIXED_ROUND["hand"])
        self.assertEqual(start[6], mahjong.FILLER)
        swap = self.connection.game(108)[0]
        self.assertEqual(struct.unpack_from("<HH", swap, 4), (1, 0))
        self.assertEqual(swap[8], 0x41)

    def test_a_round_played_to_a_win(self):
        # The player discards its honours; the wall's flower is swapped; the
        # first number tile offered as a win is taken.
        for _ in range(20):
            if not self.game.playing:
                break
            if self.game.pending_flower:
                self.game.game_request(5, bytes([self.game.pending_flower]))
            elif self.game.offer and self.game.offer[0] & mahjong.HU:
                self.game.game_request(3, bytes([mahjong.HU, 0]))
            elif self.game.expect == "action":
                self.game.game_request(3, bytes([0, 0]))
            else:
                honour = next(t for t in self.game.hand if t >= 0x30)
                self.game.game_request(1, bytes([honour]))
        self.assertFalse(self.game.playing)
        end = self.connection.game(106)[-1]
        kinds = struct.unpack_from("<ii", end, 8)
        scores = struct.unpack_from("<ii", end, 24)
        self.assertEqual(kinds, (0, 1))
        self.assertEqual(scores, (-800, 800))
        self.assertEqual(end[32 + 1], len(self.game.hand))
        self.assertEqual(list(end[34 + 14:34 + 14 + end[33]]), sorted(self.game.hand))
        # The opponent's hand is the 13 tiles it held, never copies of one.
        opponent = list(end[34:34 + end[32]])
        self.assertEqual(opponent, sorted(self.game.other_hand))
        self.assertEqual(len(opponent), 13)
        self.assertLessEqual(max(opponent.count(t) for t in opponent), 4)
        self.assertEqual(sorted(self.connection.scores), [(0, -800), (1, 800)])
        self.assertTrue(self.connection.game(101))
        # Both players play from the deal; at the end the opponent is ready
        # again and the player only sits until his own start.
        self.assertEqual(self.connection.statuses, [(1, mahjong.USER_PLAYING), (0, mahjong.USER_PLAYING),
                                                    (1, mahjong.USER_SIT), (0, mahjong.USER_READY)])

    def test_requests_that_break_the_protocol_are_refused(self):
        cases = [
            (1, b""),              # a discard without its tile
            (1, bytes([0x4A])),    # not a tile
            (1, bytes([0x33])),    # a tile the hand does not hold
            (2, bytes([1])),       # the ready request carries nothing
            (3, bytes([0x08, 0x01])),  # a pong that was not offered
            (3, bytes([0x03, 0])),     # no such action
            (4, bytes([2])),
            (5, bytes([0x41])),    # no flower was drawn
            (6, bytes(15)),
            (9, b""),
        ]
        for sub, data in cases:
            with self.assertRaises(BadRequest, msg=(sub, data)):
                self.game.game_request(sub, data)
        self.game.game_request(4, bytes([1]))
        notice = self.connection.game(107)[-1]
        self.assertEqual((notice[0], struct.unpack_from("<H", notice, 2)[0]), (1, 1))


class ShuffledRounds(unittest.TestCase):
    """A player who discards each drawn tile and passes on every offer."""

    def play(self, game, connection):
        for _ in range(200):
            if not game.playing:
                return
            if game.pending_flower:
                game.game_request(5, bytes([game.pending_flower]))
            elif game.expect == "action" or (game.offer and game.offer[2]):
                game.game_request(3, bytes([0, 0]))
            else:
                game.game_request(1, bytes([game.hand[-1]]))
        self.fail("the round did not end")

    def test_each_round_is_dealt_anew_from_the_set(self):
        connection = Connection()
        game = mahjong.Game(connection, {"seed": 5})
        game.scene_requested(1)
        deals = []
        for _ in range(3):
            game.player_ready()
            start = connection.game(100)[-1]
            swap = connection.game(108)[-1]
            deals.append(list(swap[24:38]))
            # What the two hold, their flowers and the wall are the 72 tiles.
            flowers = [t for t in swap[8:24] if t]
            everything = game.hand + game.other_hand + flowers + game.wall
            self.assertEqual(sorted(everything), sorted(mahjong.SET))
            self.assertEqual(list(start[7:21]), game.hand)
            self.assertFalse(any(mahjong.is_flower(t) for t in game.hand + game.other_hand))
            self.play(game, connection)
        self.assertEqual(len({tuple(sorted(d)) for d in deals}), 3, "every round deals another hand")

    def test_the_opponent_claims_and_wins_and_shows_what_it_held(self):
        wins = claims = 0
        for seed in range(12):
            with self.subTest(seed=seed):
                connection = Connection()
                game = mahjong.Game(connection, {"seed": seed})
                game.scene_requested(1)
                game.player_ready()
                self.play(game, connection)
                end = connection.game(106)[-1]
                kinds = struct.unpack_from("<ii", end, 8)
                opponent = list(end[34:34 + end[32]])
                self.assertEqual(opponent, sorted(game.other_hand))
                self.assertEqual(len(opponent) + 3 * len(game.other_melds), 14 if kinds[0] else 13)
                if kinds[0]:
                    wins += 1
                    self.assertTrue(mahjong.is_winning(opponent))
                    self.assertEqual(sorted(connection.scores), [(0, 800), (1, -800)])
                claims += len(connection.game(105))
        self.assertGreater(wins, 0, "the opponent should win some rounds")
        self.assertGreater(claims, 0, "the opponent should claim some discards")


if __name__ == "__main__":
    unittest.main()
