#!/usr/bin/env python3
"""The demonstration hall's rules page (data/web/gamerule.aspx): one entry per
game kind of the hall, each telling the game its client plays. The page's
table is read as the page's script reads it, from its JSON-shaped literal."""
import json
import os
import re
import unittest

PAGE = os.path.join(os.path.dirname(__file__), "..", "..", "data", "web", "gamerule.aspx")


def rules():
    with open(PAGE, encoding="utf-8") as source:
        text = source.read()
    table = re.search(r"const rules = (\{.*?\});", text, re.S)
    return json.loads(table.group(1))


class RulesPage(unittest.TestCase):
    def test_every_game_kind_of_the_hall_has_its_rule(self):
        self.assertEqual(sorted(rules()), ["10001", "10011", "10012", "10021", "10031", "10034"])

    def test_each_rule_tells_the_game_its_client_plays(self):
        # (kind, words the rule must hold, words it must not)
        table = [
            ("10012", ["下注", "区域", "灯", "转轮"], ["交换", "消除", "连成"]),
            ("10021", ["两人", "和牌"], []),
            ("10001", ["暗牌", "明牌"], []),
        ]
        found = rules()
        for kind, wanted, unwanted in table:
            name, rule = found[kind]
            with self.subTest(kind=kind, name=name):
                for word in wanted:
                    self.assertIn(word, rule)
                for word in unwanted:
                    self.assertNotIn(word, rule)


if __name__ == "__main__":
    unittest.main()
