#!/usr/bin/env python3
"""The stud room script of the room peer on a recording connection: hands
are ranked as five-card stud ranks them, the best face-up cards open each
betting round, the best hand of the chairs still in takes the pot, and the
table's users play from the start of a game; at its end the scripted players
are ready and the player is not until he says so; every seat's change is
booked; a player who folds watches the others play on to the showdown."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "peers"))

from peer_games import MAIN_GAME, NO_SEAT, stud  # noqa: E402


def card(text):
    """'As' is the ace of spades, 'Td' the ten of diamonds."""
    value = "A23456789TJQK".index(text[0]) + 1
    return ("dchs".index(text[1]) << 4) | value


def cards(text):
    return [card(c) for c in text.split()]


class BadRequest(Exception):
    pass


class Connection:
    bad_request = BadRequest

    def __init__(self):
        self.player = {"userId": 1, "chair": 2, "table": 0, "coins": 100000, "status": 3}
        self.others = [{"userId": 10 + chair, "chair": chair, "table": 0, "coins": 100000, "status": 3}
                       for chair in (0, 1, 3)]
        self.sent = []
        self.statuses = []
        self.scores = []

    def send(self, main, sub, data=b""):
        self.sent.append((main, sub, bytes(data)))

    def table_users(self):
        return [self.player] + self.others

    def set_table_playing(self, playing):
        pass

    def set_user_status(self, user, status):
        user["status"] = status
        self.statuses.append((user["chair"], status))

    def book_round_result(self, score, user=None):
        self.scores.append(((user or self.player)["chair"], score))

    def game(self, sub):
        return [data for main, s, data in self.sent if main == MAIN_GAME and s == sub]


class HandRanking(unittest.TestCase):
    def test_the_stronger_hand_of_each_pair(self):
        table = [
            # stronger, weaker
            ("As 9d 7c 4h 2s", "Ks Qd Jc 9h 8s"),   # ace high over king high
            ("Ks Qd Jc 9h 7s", "Kh Qc Jd 9s 6h"),   # the fifth card decides
            ("2s 2d 5c 7h 9s", "As Kd Qc Jh 9s"),   # a pair over any high card
            ("9s 9d 4c 4h 2s", "9h 9c 3d 3s Ks"),   # two pairs: the lower pair decides
            ("3s 3d 3c 7h 9s", "As Ad Kc Kh 9s"),   # three of a kind over two pairs
            ("As 2d 3c 4h 5s", "Qs Qd Qc 7h 9s"),   # the lowest straight over three of a kind
            ("6s 2d 3c 4h 5s", "As 2d 3c 4h 5s"),   # six high over the ace-low straight
            ("2h 5h 7h 9h Jh", "Ts Jd Qc Kh As"),   # a flush over the highest straight
            ("4s 4d 4c 2h 2s", "As Ks Qs Js 9s"),   # full house over a flush
            ("2s 2d 2c 2h 3s", "Ks Kd Kc Qh Qs"),   # four of a kind over a full house
            ("5d 6d 7d 8d 9d", "As Ad Ac Ah Ks"),   # straight flush over four of a kind
            ("As 9s 7c 4h 2s", "Ah 9d 7d 4c 2d"),   # equal ranks: the ace of spades decides
            ("Kd 8d", "Qs 8s"),                     # face-up cards open by the highest
            ("4d 4c", "As Ks"),                     # a face-up pair opens over high cards
        ]
        for stronger, weaker in table:
            with self.subTest(stronger=stronger, weaker=weaker):
                self.assertGreater(stud.hand_strength(cards(stronger)), stud.hand_strength(cards(weaker)))


class Game(unittest.TestCase):
    def play(self, seed):
        """Plays a game to its end, the player following every bet."""
        connection = Connection()
        game = stud.Game(connection, {"stepSeconds": 0, "seed": seed})
        game.scene_requested(2)
        game.player_ready()
        for _ in range(20):
            if not game.running:
                break
            self.assertEqual(game.current, 2)
            game.game_request(stud.BET_REQUEST, struct.pack("<q", game.follow))
        self.assertFalse(game.running)
        return connection, game

    def test_the_best_hand_still_in_takes_what_the_others_put_in(self):
        outcomes = set()
        for seed in range(8):
            with self.subTest(seed=seed):
                connection, game = self.play(seed)
                end = connection.game(stud.ROUND_END)[0]
                changes = struct.unpack_from("<4q", end, 8)
                winner = max(game.playing, key=lambda c: stud.hand_strength(game.hands[c]))
                self.assertGreater(changes[winner], 0)
                self.assertEqual(sum(changes), 0)
                for chair in range(4):
                    if chair != winner:
                        self.assertEqual(changes[chair], -game.total[chair])
                self.assertEqual(sorted(connection.scores), [(c, changes[c]) for c in range(4)])
                outcomes.add(changes[2] > 0)
        self.assertEqual(outcomes, {True, False}, "the player should win some games and lose others")

    def test_the_best_face_up_cards_open_each_betting_round(self):
        openers = set()
        for seed in range(8):
            with self.subTest(seed=seed):
                connection, game = self.play(seed)
                start = connection.game(stud.ROUND_START)[0]
                shown = {chair: [start[32 + chair]] for chair in range(4)}
                expected = max(range(4), key=lambda c: stud.hand_strength(shown[c]))
                self.assertEqual(struct.unpack_from("<H", start, 4)[0], expected)
                openers.add(expected)
                dealt = 2
                for deal in connection.game(stud.DEAL_NOTICE):
                    dealt += deal[12]
                    current, first = struct.unpack_from("<HH", deal, 8)
                    if current == NO_SEAT:
                        continue
                    still_in = [c for c in range(4) if deal[13 + 2 * c] != 0]
                    expected = max(still_in, key=lambda c: stud.hand_strength(game.hands[c][1:dealt]))
                    self.assertEqual((current, first), (expected, expected))
                    openers.add(expected)
        self.assertGreater(len(openers), 1, "the scripted players should open some rounds")

    def test_the_table_plays_from_the_start_and_only_the_scripted_players_are_ready_at_the_end(self):
        connection, _ = self.play(3)
        self.assertEqual(sorted(connection.statuses[:4]), [(c, stud.USER_PLAYING) for c in range(4)])
        self.assertEqual(sorted(connection.statuses[4:]),
                         [(0, stud.USER_READY), (1, stud.USER_READY), (2, stud.USER_SIT), (3, stud.USER_READY)])

    def test_after_the_players_fold_the_others_play_on_to_the_showdown(self):
        for seed in range(4):
            with self.subTest(seed=seed):
                connection = Connection()
                game = stud.Game(connection, {"stepSeconds": 0, "seed": seed})
                game.scene_requested(2)
                game.player_ready()
                game.game_request(stud.FOLD_REQUEST, b"")
                self.assertFalse(game.running)
                # Every card is dealt to the chairs still in: five each.
                self.assertEqual(game.dealt, stud.CARDS)
                self.assertGreaterEqual(len(game.playing), 2)
                end = connection.game(stud.ROUND_END)[0]
                changes = struct.unpack_from("<4q", end, 8)
                winner = max(game.playing, key=lambda c: stud.hand_strength(game.hands[c]))
                self.assertGreater(changes[winner], 0)
                self.assertEqual(changes[2], -game.cell)
                self.assertEqual(sorted(connection.scores), [(c, changes[c]) for c in range(4)])

    def test_a_player_who_folds_after_a_raise_loses_all_he_put_in(self):
        """The player raises by two cells in the second betting round and
        folds when a scripted player raises over him: the settlement takes
        the ante and both rounds' bets from him, and the winner's gain is
        what every other chair put in."""
        folded_after_raise = 0
        for seed in range(12):
            with self.subTest(seed=seed):
                connection = Connection()
                game = stud.Game(connection, {"stepSeconds": 0, "seed": seed})
                game.scene_requested(2)
                game.player_ready()
                bets = {}
                for _ in range(20):
                    if not game.running:
                        break
                    round_number = game.betting_round
                    mine = bets.get(round_number)
                    if round_number == 2 and mine is None:
                        amount = game.follow + 2 * game.cell
                    elif round_number == 2 and game.follow > mine:
                        game.game_request(stud.FOLD_REQUEST, b"")
                        folded_after_raise += 1
                        break
                    else:
                        amount = game.follow
                    bets[round_number] = amount
                    game.game_request(stud.BET_REQUEST, struct.pack("<q", amount))
                self.assertFalse(game.running)
                end = connection.game(stud.ROUND_END)[0]
                changes = struct.unpack_from("<4q", end, 8)
                self.assertEqual(struct.unpack_from("<q", end, 0)[0], 0)
                self.assertEqual(sum(changes), 0)
                if 2 not in game.playing:
                    self.assertEqual(changes[2], -(game.cell + sum(bets.values())))
                winner = max(game.playing, key=lambda c: stud.hand_strength(game.hands[c]))
                self.assertEqual(changes[winner], sum(game.total[c] for c in range(4) if c != winner))
        self.assertGreater(folded_after_raise, 0, "a scripted player should raise over the player in some games")


if __name__ == "__main__":
    unittest.main()
