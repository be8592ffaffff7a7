"""The two-player mahjong room's script: the free scene, then, each time the
seated player says he is ready, one round against a scripted opponent,
played from the player's requests until someone wins or the wall runs out.

Each round is dealt from the 72 tiles of the set (the nine characters and
the seven honours four times each, the eight flowers once) shuffled anew;
the player is the banker and starts with 14 tiles, the opponent with 13,
flowers in the deal swapped for wall tiles. The opponent draws and keeps
the tiles that help its hand, discards its loneliest tile, claims the
player's discard for a win, a kong or (mostly) a pong, and wins on its own
draw. The player is offered a pong, a kong or a win whenever the tile the
opponent discards or the wall gives makes one, and a drawn flower is
swapped for the next wall tile. At the round's end both hands are laid
open as they were held, sorted, and both players' scores are booked; the
opponent is ready for the next round, the player when he says so.

A round script with "hand" plays a fixed round instead: "hand" (the
player's 14 tiles), "wall" (the player's draws in order), "discards" (the
opponent's draws, each discarded at once; it claims nothing) and
"opponentFlowers"; the opponent's 13 tiles are dealt from what the script
leaves of the set. Other keys: "baseBet", "winScore", "stepSeconds",
"seed" (of the shuffles).

Every record is written from the record tables, byte offset by byte
offset, with FILLER in the bytes the client does not read; every request
is checked for its size and its values (connection.bad_request).
"""
import random
import struct
import time

from peer_games import FILLER, MAIN_FRAME, MAIN_GAME, SUB_GAME_STATUS, SUB_SCENE, filled

STATUS_FREE = 0
STATUS_PLAYING = 101

# The room's user statuses: both players play from the deal; at the round's
# end the opponent is ready again and the player sits until his start.
USER_SIT = 2
USER_READY = 3
USER_PLAYING = 6

ROUND_START = 100
DISCARD = 101
DRAW = 102
TING_NOTICE = 103
ACTION_OFFER = 104
ACTION_RESULT = 105
ROUND_END = 106
TRUSTEE_NOTICE = 107
FLOWER_SWAP = 108

REQ_DISCARD = 1
REQ_TING = 2
REQ_ACTION = 3
REQ_TRUSTEE = 4
REQ_FLOWER = 5
REQ_CHIP = 6

CHI_LEFT, CHI_CENTRE, CHI_RIGHT, PENG, GANG, TING, HU = 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40

# The round's 72 tiles.
SET = [t for t in list(range(0x01, 0x0A)) + list(range(0x31, 0x38)) for _ in range(4)] + list(range(0x41, 0x49))


def is_valid_tile(tile):
    suit, value = tile >> 4, tile & 0x0F
    return value != 0 and ((suit <= 2 and value <= 9) or (suit == 3 and value <= 7) or (suit == 4 and value <= 8))


def is_flower(tile):
    return 0x41 <= tile <= 0x48


def splits_into_melds(counts):
    """Whether the counts (tile -> count) split into melds alone."""
    tiles = sorted(t for t, n in counts.items() if n > 0)
    if not tiles:
        return True
    first = tiles[0]
    if counts[first] >= 3:
        counts[first] -= 3
        found = splits_into_melds(counts)
        counts[first] += 3
        if found:
            return True
    if first < 0x30 and (first & 0x0F) <= 7 and counts.get(first + 1, 0) and counts.get(first + 2, 0):
        for t in (first, first + 1, first + 2):
            counts[t] -= 1
        found = splits_into_melds(counts)
        for t in (first, first + 1, first + 2):
            counts[t] += 1
        if found:
            return True
    return False


def is_winning(tiles):
    """A concealed hand of 3n + 2 tiles that is melds and one pair."""
    if len(tiles) % 3 != 2:
        return False
    counts = {}
    for t in tiles:
        counts[t] = counts.get(t, 0) + 1
    for eye, n in list(counts.items()):
        if n >= 2:
            counts[eye] -= 2
            found = splits_into_melds(counts)
            counts[eye] += 2
            if found:
                return True
    return False


# The fixed round the road tests play: the player's hand waits on every
# number once its odd honour is gone; the wall and the opponent bring a
# pong, a flower and then winning tiles.
FIXED_ROUND = {
    "hand": [0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x09, 0x09, 0x35],
    "wall": [0x36, 0x42, 0x37, 0x05, 0x32, 0x03],
    "discards": [0x31, 0x36, 0x33, 0x37, 0x04, 0x34, 0x32],
}


def loneliness(tile, hand):
    """How little `tile` does for `hand`: the opponent discards the tile
    with the highest value, an honour or a number far from its neighbours."""
    same = hand.count(tile) - 1
    if tile >= 0x30:
        return 10 - 6 * same
    near = sum(hand.count(tile + d) for d in (-1, 1) if 0x01 <= tile + d <= 0x09)
    far = sum(hand.count(tile + d) for d in (-2, 2) if 0x01 <= tile + d <= 0x09)
    return 8 - 6 * same - 3 * near - 1 * far


class Game:
    def __init__(self, connection, round_script):
        self.connection = connection
        self.script = round_script
        self.random = random.Random(round_script.get("seed"))
        self.playing = False

    # --- What the room's connection calls.

    def scene_requested(self, chair):
        self.connection.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, 0, 0, 0]))
        scene = filled(8)
        struct.pack_into("<iH", scene, 0, self.script.get("baseBet", 100), self.me())
        scene[6:8] = bytes(2)
        self.connection.send(MAIN_FRAME, SUB_SCENE, bytes(scene))

    def player_ready(self):
        if not self.playing:
            self.start_round()

    def game_request(self, sub, data):
        bad = self.connection.bad_request
        if sub == REQ_TRUSTEE:
            if len(data) != 1 or data[0] not in (0, 1):
                raise bad("trustee request %r" % bytes(data))
            notice = filled(4)
            notice[0] = data[0]
            struct.pack_into("<H", notice, 2, self.me())
            self.send(TRUSTEE_NOTICE, notice)
            return
        if sub == REQ_CHIP:
            if len(data) != 16 or any(data[2:8]):
                raise bad("stake choice of %d bytes" % len(data))
            return
        if not self.playing:
            raise bad("game request %d outside a round" % sub)
        if sub == REQ_DISCARD:
            self.on_discard(data)
        elif sub == REQ_TING:
            if len(data) != 0:
                raise bad("ready request of %d bytes" % len(data))
            self.ting_pending = True
        elif sub == REQ_ACTION:
            self.on_action(data)
        elif sub == REQ_FLOWER:
            if len(data) != 1 or data[0] != self.pending_flower:
                raise bad("flower swap of %r" % bytes(data))
            self.pending_flower = None
            self.flowers[self.me()].append(data[0])
            self.draw_for_player()
        else:
            raise bad("unknown game request %d" % sub)

    # --- The round.

    def me(self):
        chair = self.connection.player.get("chair", 0)
        return chair if chair in (0, 1) else 0

    def other(self):
        return 1 - self.me()

    def send(self, sub, data):
        delay = self.script.get("stepSeconds", 0)
        if delay:
            time.sleep(delay)
        self.connection.send(MAIN_GAME, sub, bytes(data))

    def fixed(self):
        return "hand" in self.script

    def deal(self):
        """The player's 14 tiles, the opponent's 13 and both flower rows;
        the walls the two draw from (the same list in a shuffled round)."""
        self.flowers = {0: [], 1: []}
        if self.fixed():
            self.hand = list(self.script["hand"])
            self.wall = list(self.script.get("wall", []))
            self.other_wall = list(self.script.get("discards", []))
            self.flowers[self.other()] = list(self.script.get("opponentFlowers", [0x41]))[:8]
            pool = list(SET)
            for tile in self.hand + self.wall + self.other_wall + self.flowers[self.other()]:
                if tile in pool:
                    pool.remove(tile)
            self.other_hand = [t for t in pool if not is_flower(t)][:13]
            return
        tiles = list(SET)
        self.random.shuffle(tiles)
        self.wall = self.other_wall = tiles
        self.hand = [self.wall.pop(0) for _ in range(14)]
        self.other_hand = [self.wall.pop(0) for _ in range(13)]
        for chair, held in ((self.me(), self.hand), (self.other(), self.other_hand)):
            while any(is_flower(t) for t in held) and self.wall:
                flower = next(t for t in held if is_flower(t))
                held.remove(flower)
                self.flowers[chair].append(flower)
                held.append(self.wall.pop())

    def start_round(self):
        self.playing = True
        self.deal()
        self.melds = []          # (kind, tile) of the player
        self.other_melds = []    # (kind, tile) of the opponent
        self.expect = "discard"  # what the player's next request must be
        self.offer = None        # (mask, tile, from_discard)
        self.ting_pending = False
        self.pending_flower = None
        self.connection.set_table_playing(True)
        for user in self.connection.table_users():
            self.connection.set_user_status(user, USER_PLAYING)
        self.connection.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_PLAYING, 0, 0, 0]))
        start = filled(32)
        start[0] = 3  # the deal starts after 4 tiles of the first wall
        start[1] = 1
        struct.pack_into("<HH", start, 2, self.me(), self.me())
        start[7:21] = bytes(self.hand)
        struct.pack_into("<q", start, 24, self.script.get("baseBet", 100))
        self.send(ROUND_START, start)
        swap = filled(38)
        swap[2] = 0
        struct.pack_into("<HH", swap, 4, len(self.flowers[0]), len(self.flowers[1]))
        for chair in (0, 1):
            row = (self.flowers[chair] + [0] * 8)[:8]
            swap[8 + 8 * chair:16 + 8 * chair] = bytes(row)
        swap[24:38] = bytes(self.hand)
        self.send(FLOWER_SWAP, swap)
        # The banker's fourteen may already win or hold a kong: offered alone.
        mask = self.offer_on_own_hand(0)
        if mask:
            offer = filled(4)
            offer[2] = mask
            offer[3] = 0
            self.send(ACTION_OFFER, offer)

    def held(self, tile):
        return self.hand.count(tile)

    def offer_on_own_hand(self, drawn):
        """The draw's offer: a win with the drawn tile, or a concealed kong."""
        mask = 0
        if is_winning(self.hand):
            mask |= HU
        if any(self.held(t) == 4 for t in set(self.hand)) or any(
                kind == PENG and self.held(tile) for kind, tile in self.melds):
            mask |= GANG
        self.offer = (mask, drawn, False) if mask else None
        return mask

    def draw_for_player(self):
        if not self.wall:
            self.end_round(None, None, 0)
            return
        tile = self.wall.pop(0)
        draw = filled(4)
        draw[0] = tile
        if is_flower(tile):
            self.pending_flower = tile
            draw[1] = 0
            struct.pack_into("<H", draw, 2, self.me())
            self.send(DRAW, draw)
            return
        self.hand.append(tile)
        draw[1] = self.offer_on_own_hand(tile)
        struct.pack_into("<H", draw, 2, self.me())
        self.expect = "discard"
        self.send(DRAW, draw)

    def on_discard(self, data):
        bad = self.connection.bad_request
        if len(data) != 1 or not is_valid_tile(data[0]):
            raise bad("discard request %r" % bytes(data))
        if self.expect != "discard":
            raise bad("discard out of turn")
        if data[0] not in self.hand:
            raise bad("discard of 0x%02x, which the hand does not hold" % data[0])
        tile = data[0]
        self.hand.remove(tile)
        self.offer = None
        echo = filled(4)
        struct.pack_into("<HB", echo, 0, self.me(), tile)
        self.send(DISCARD, echo)
        if self.ting_pending:
            self.ting_pending = False
            self.send(TING_NOTICE, struct.pack("<H", self.me()))
        if not self.fixed() and self.opponent_claims(tile):
            return
        self.opponent_turn()

    # --- The opponent.

    def opponent_claims(self, tile):
        """The opponent's answer to the player's discard: a win, a kong or a
        pong (three times in four); whether it claimed."""
        if is_winning(self.other_hand + [tile]):
            self.other_hand.append(tile)
            self.end_round(self.other(), tile, 1)
            return True
        count = self.other_hand.count(tile)
        if count == 3 or (count == 2 and self.random.random() < 0.75):
            kind = GANG if count == 3 else PENG
            for _ in range(count):
                self.other_hand.remove(tile)
            self.other_melds.append((kind, tile))
            self.send(ACTION_RESULT, struct.pack("<HHBB", self.other(), self.me(), kind, tile))
            if kind == GANG:
                self.opponent_turn()
            else:
                self.opponent_discard()
            return True
        return False

    def opponent_turn(self):
        """The opponent draws, wins with the tile or discards."""
        while True:
            if not self.other_wall:
                self.end_round(None, None, 0)
                return
            tile = self.other_wall.pop(0)
            draw = filled(4)
            draw[0] = tile
            draw[1] = 0
            struct.pack_into("<H", draw, 2, self.other())
            self.send(DRAW, draw)
            if self.fixed():
                self.opponent_discards(tile)
                return
            if not is_flower(tile):
                break
            # A flower goes to its row by way of the centre.
            self.flowers[self.other()].append(tile)
            echo = filled(4)
            struct.pack_into("<HB", echo, 0, self.other(), tile)
            self.send(DISCARD, echo)
        self.other_hand.append(tile)
        if is_winning(self.other_hand):
            self.end_round(self.other(), tile, 0)
            return
        self.opponent_discard()

    def opponent_discard(self):
        hand = self.other_hand
        tile = max(hand, key=lambda t: (loneliness(t, hand), t))
        hand.remove(tile)
        self.opponent_discards(tile)

    def opponent_discards(self, tile):
        """The opponent's discard, offered to the player when it serves him."""
        echo = filled(4)
        struct.pack_into("<HB", echo, 0, self.other(), tile)
        self.send(DISCARD, echo)
        mask = 0
        if is_winning(self.hand + [tile]):
            mask |= HU
        if self.held(tile) >= 2:
            mask |= PENG
        if self.held(tile) == 3:
            mask |= GANG
        if mask:
            self.offer = (mask, tile, True)
            self.expect = "action"
            offer = filled(4)
            offer[2] = mask
            offer[3] = tile
            self.send(ACTION_OFFER, offer)
        else:
            self.draw_for_player()

    def on_action(self, data):
        bad = self.connection.bad_request
        if len(data) != 2:
            raise bad("action request of %d bytes" % len(data))
        code, tile = data[0], data[1]
        if code not in (0, CHI_LEFT, CHI_CENTRE, CHI_RIGHT, PENG, GANG, HU):
            raise bad("action code 0x%02x" % code)
        if code == 0:
            if tile != 0:
                raise bad("a pass names tile 0x%02x" % tile)
            if self.offer is None:
                raise bad("a pass without an offer")
            from_discard = self.offer[2]
            self.offer = None
            if from_discard:
                self.draw_for_player()
            return
        if self.offer is None or not (self.offer[0] & code):
            raise bad("action 0x%02x that was not offered" % code)
        mask, offered, from_discard = self.offer
        if code == HU:
            if tile != 0:
                raise bad("a win names tile 0x%02x" % tile)
            self.offer = None
            if from_discard:
                self.hand.append(offered)
            self.end_round(self.me(), offered, 0 if not from_discard else 1)
            return
        if code == PENG:
            if tile != offered or not from_discard:
                raise bad("pong of 0x%02x" % tile)
            self.hand.remove(tile)
            self.hand.remove(tile)
            self.melds.append((PENG, tile))
            self.offer = None
            self.send(ACTION_RESULT, struct.pack("<HHBB", self.me(), self.other(), PENG, tile))
            self.expect = "discard"
            return
        if code == GANG:
            if from_discard:
                if tile != offered or self.held(tile) != 3:
                    raise bad("kong of 0x%02x" % tile)
                provider = self.other()
                for _ in range(3):
                    self.hand.remove(tile)
                self.melds.append((GANG, tile))
            elif self.held(tile) == 4:
                provider = self.me()
                for _ in range(4):
                    self.hand.remove(tile)
                self.melds.append((GANG, tile))
            elif (PENG, tile) in self.melds and self.held(tile) == 1:
                provider = self.me()
                self.hand.remove(tile)
                self.melds[self.melds.index((PENG, tile))] = (GANG, tile)
            else:
                raise bad("kong of 0x%02x" % tile)
            self.offer = None
            self.send(ACTION_RESULT, struct.pack("<HHBB", self.me(), provider, GANG, tile))
            self.draw_for_player()
            return
        raise bad("chow 0x%02x is never offered here" % code)

    def end_round(self, winner, winning_tile, from_discard):
        score = self.script.get("winScore", 800) if winner is not None else 0
        end = filled(728)
        provider = 0xFFFF if winner is None else (1 - winner if from_discard else winner)
        struct.pack_into("<HB", end, 4, provider, winning_tile or 0)
        kinds = [0, 0]
        scores = [0, 0]
        if winner is not None:
            kinds[winner] = 1
            scores[winner] = score
            scores[1 - winner] = -score
        struct.pack_into("<ii", end, 8, *kinds)
        end[16:24] = bytes(8)
        struct.pack_into("<ii", end, 24, *scores)
        # The concealed tiles each chair held, in order.
        hands = {self.me(): sorted(self.hand)[:14], self.other(): sorted(self.other_hand)[:14]}
        for chair in (0, 1):
            tiles = hands[chair]
            end[32 + chair] = len(tiles)
            end[34 + 14 * chair:34 + 14 * chair + 14] = bytes((tiles + [0] * 14)[:14])
        self.send(ROUND_END, end)
        self.playing = False
        self.connection.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, 0, 0, 0]))
        self.connection.set_table_playing(False)
        for user in self.connection.table_users():
            mine = user is self.connection.player
            if mine or user.get("chair") == self.other():
                self.connection.book_round_result(scores[self.me() if mine else self.other()], None if mine else user)
            self.connection.set_user_status(user, USER_SIT if mine else USER_READY)
