#!/usr/bin/env python3
"""The scripted room server's card games as a player meets them who comes
back into a room: every entry is dealt other cards, in the rooms whose
round names no seed as in those that do; a seed repeats the same run."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))

from room_peer_client import RoomClient, RoomPeer, demo_hall  # noqa: E402

MAIN_GAME = 100
SUB_DEAL = 109


def quick(room, seed=None):
    """The demonstration hall with the room's round sent at once, without
    its pauses, seeded with `seed` or without a seed."""
    scenario = demo_hall()
    round_script = scenario["rooms"][room]["round"]
    round_script["bettingSeconds"] = 0
    round_script.pop("seed", None)
    if seed is not None:
        round_script["seed"] = seed
    return scenario


def deals(peer, scenario, table, entries):
    """The deal of the first round of each of `entries` entries into the room."""
    player = scenario["users"][0]
    dealt = []
    for _ in range(entries):
        client = RoomClient(peer.port, player)
        client.sit(table, 1)
        client.ask_scene()
        dealt.append(client.read_until(MAIN_GAME, SUB_DEAL))
        client.close()
    return dealt


class EveryEntryIsDealtAnew(unittest.TestCase):
    # The banker tables: a table with a banker on chair 0 and chair 1 free.
    ROOMS = [("bullhand", 0), ("smallnine", 0)]

    def test_a_player_who_comes_back_is_dealt_other_cards(self):
        for room, table in self.ROOMS:
            for seed in (None, 7):
                with self.subTest(room=room, seed=seed):
                    scenario = quick(room, seed)
                    with RoomPeer(room, scenario) as peer:
                        dealt = deals(peer, scenario, table, 3)
                    self.assertEqual(len(set(dealt)), 3, [d.hex() for d in dealt])

    def test_a_seeded_room_repeats_its_run(self):
        for room, table in self.ROOMS:
            with self.subTest(room=room):
                scenario = quick(room, 7)
                runs = []
                for _ in range(2):
                    with RoomPeer(room, scenario) as peer:
                        runs.append(deals(peer, scenario, table, 2))
                self.assertEqual(runs[0], runs[1])


if __name__ == "__main__":
    unittest.main()
