#!/usr/bin/env python3
"""The demonstration hall's scenario reads as a real hall's: every server of
the tree has a room of its own (its kind on its port, which run-lobby
serves it from) that welcomes the player to that room, tables with the
chairs the hall's table picture draws, users with ids unique in the hall,
shown in the user list as the id a transfer takes, and items on sale by
name for everything the bag holds."""
import json
import os
import unittest

DEMO_HALL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "peers", "demo_hall.json")

# The hall's table picture (Skin/Room/table4.PNG) draws four chairs; a room
# of two places its chairs on the left and the right.
TABLE_CHAIRS = (2, 4)
NO_SEAT = 65535


class DemoHall(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(DEMO_HALL, encoding="utf-8") as source:
            cls.hall = json.load(source)
        cls.kinds = {kind["id"]: kind for kind in cls.hall["hall"]["kinds"]}

    def room_of(self, server):
        rooms = [name for name, room in self.hall["rooms"].items()
                 if (room["kindId"], room["port"]) == (server["kind"], server["port"])]
        self.assertEqual(len(rooms), 1, server["name"])
        return self.hall["rooms"][rooms[0]]

    def test_every_server_has_a_room_that_welcomes_the_player_to_it(self):
        for server in self.hall["hall"]["servers"]:
            with self.subTest(server=server["name"]):
                room = self.room_of(server)
                # "牛牛二号房" welcomes to "百人牛牛二号房", and to no other.
                number = server["name"][server["name"].index("号房") - 1]
                welcome = room["systemLines"][0]
                self.assertIn(number + "号房", welcome)
                self.assertEqual(welcome.count("号房"), 1, welcome)

    def test_tables_have_the_chairs_their_picture_draws(self):
        for name, room in self.hall["rooms"].items():
            with self.subTest(room=name):
                self.assertIn(room["chairs"], TABLE_CHAIRS)
                for user in room["users"]:
                    if user["table"] != NO_SEAT:
                        self.assertLess(user["table"], room["tables"], user["nickname"])
                        self.assertLess(user["chair"], room["chairs"], user["nickname"])

    def test_every_user_of_the_hall_has_ids_of_his_own(self):
        people = self.hall["users"] + [user for room in self.hall["rooms"].values() for user in room["users"]]
        for key in ("userId", "gameId"):
            with self.subTest(key=key):
                ids = [user[key] for user in people]
                self.assertEqual(len(ids), len(set(ids)))

    def test_the_id_the_user_list_shows_is_the_one_a_transfer_takes(self):
        # The list's "游戏ID" column shows the game id; the bank's transfer
        # asks for the receiver's user id.
        for name, room in self.hall["rooms"].items():
            for user in room["users"]:
                with self.subTest(room=name, user=user["nickname"]):
                    self.assertEqual(user["gameId"], user["userId"])

    def test_items_are_on_sale_by_name_for_everything_the_bag_holds(self):
        items = self.hall["items"]
        properties, gifts = items["properties"], items["gifts"]
        self.assertEqual(len(properties), 22)
        self.assertEqual(len(gifts), 15)
        for kind in properties + gifts:
            with self.subTest(kind=kind["kind"]):
                self.assertFalse(any(c.isdigit() for c in kind["name"]), kind["name"])
                self.assertGreater(kind["price"], kind["memberPrice"])
                self.assertLessEqual(len(kind["name"]), 11)
                self.assertLessEqual(len(kind["tip"]), 15)
                self.assertLessEqual(len(kind["description"]), 63)
        self.assertTrue(all(kind["kind"] >= 101 and not any(c.isdigit() for c in kind["tip"])
                            for kind in properties))
        self.assertTrue(all(kind["kind"] < 101 and kind["giftValue"] > 0 for kind in gifts))
        on_sale = {kind["kind"] for kind in properties}
        # The room peer's bag: three of kind 101, two small loudspeakers, one big one.
        self.assertLessEqual({101, 104, 123}, on_sale)


if __name__ == "__main__":
    unittest.main()
