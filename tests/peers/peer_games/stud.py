"""The stud room's script: the free scene, then, each time the seated
player says he is ready, a game of five-card stud against the other users
of his table. The best hand showing face up opens each betting round; the
scripted players follow, and in the second round one raises by two cells
and one folds. After each round the next card comes; a show hand brings the
remaining cards at once. The best five cards of the chairs still in win
the pot (equal hands are told apart by the suit of their deciding card,
spades, hearts, clubs, diamonds from the top). When the player folds, the
scripted players play the hand on to its showdown at their own pace, so the
player sees the hands laid open; every seat's change is booked.

Records are written from the stud protocol's record tables, offset by
offset, with FILLER in every byte the client does not read; every request
of the client is checked byte by byte."""
import struct
import time

from peer_games import FILLER, MAIN_FRAME, MAIN_GAME, NO_SEAT, SUB_GAME_STATUS, SUB_SCENE, deal_random, filled

# Server messages (main 100).
ROUND_START = 100
BET_NOTICE = 101
FOLD_NOTICE = 102
DEAL_NOTICE = 103
ROUND_END = 104
LOCK_STATE = 107

# Client requests.
BET_REQUEST = 1
FOLD_REQUEST = 2
LOCK_REQUEST = 3

STATUS_FREE = 0
STATUS_PLAYING = 100

# The room's user statuses: every seated user plays from the start of a game;
# at its end the scripted players are ready again and the player sits until
# his own start button says he is ready.
USER_SIT = 2
USER_READY = 3
USER_PLAYING = 6
CHAIRS = 4
CARDS = 5

# Hand classes, lowest first.
HIGH_CARD, ONE_PAIR, TWO_PAIRS, THREE_OF_A_KIND, STRAIGHT, FLUSH, FULL_HOUSE, FOUR_OF_A_KIND, STRAIGHT_FLUSH = range(9)


def rank(card):
    """The card's rank for comparing hands: 2 to 14, the ace highest."""
    value = card & 0x0F
    return 14 if value == 1 else value


def suit(card):
    """Colour 0 diamonds, 1 clubs, 2 hearts, 3 spades: the higher, the stronger."""
    return card >> 4


def hand_strength(cards):
    """A key that orders hands of the same number of cards (the five of the
    end or the face-up ones that open a betting round): the class, the ranks
    from the deciding group down, then the suit of the deciding card.
    Straights and flushes count only in five cards; A-2-3-4-5 is the lowest
    straight."""
    counts = {}
    for card in cards:
        counts[rank(card)] = counts.get(rank(card), 0) + 1
    # Ranks ordered by how many of them, then by rank: (3, 3, 3, 9, 9) -> 3, 9.
    groups = sorted(counts, key=lambda r: (counts[r], r), reverse=True)
    shape = sorted(counts.values(), reverse=True)
    straight = flush = False
    if len(cards) == 5:
        flush = len({suit(card) for card in cards}) == 1
        ranks = sorted(counts, reverse=True)
        if len(ranks) == 5 and ranks[0] - ranks[4] == 4:
            straight = True
        elif ranks == [14, 5, 4, 3, 2]:
            straight = True
            groups = [5, 4, 3, 2, 1]
    if straight and flush:
        kind = STRAIGHT_FLUSH
    elif shape[0] == 4:
        kind = FOUR_OF_A_KIND
    elif shape[:2] == [3, 2]:
        kind = FULL_HOUSE
    elif flush:
        kind = FLUSH
    elif straight:
        kind = STRAIGHT
    elif shape[0] == 3:
        kind = THREE_OF_A_KIND
    elif shape[:2] == [2, 2]:
        kind = TWO_PAIRS
    elif shape[0] == 2:
        kind = ONE_PAIR
    else:
        kind = HIGH_CARD
    top_suit = max(suit(card) for card in cards if rank(card) == groups[0])
    return (kind, groups, top_suit)


def best_chair(hands, chairs):
    """The chair of `chairs` whose cards in `hands` are the strongest."""
    return max(chairs, key=lambda chair: hand_strength(hands[chair]))


def free_scene(cell, locked=False):
    """Status 0, 16 bytes: cell (8), decimal mode (1), lock flag (1), padding (6)."""
    data = filled(16)
    struct.pack_into("<q", data, 0, cell)
    data[8] = 0
    data[9] = 1 if locked else 0
    return bytes(data)


def round_start(first, current, max_score, cell, second, turn_maximum):
    """Sub 100, 56 bytes."""
    data = filled(56)
    data[0:4] = bytes(first)
    struct.pack_into("<H", data, 4, current)
    struct.pack_into("<qqq", data, 8, max_score, 0, cell)
    data[32:36] = bytes(second)
    struct.pack_into("<q", data, 40, turn_maximum)
    data[48] = 0
    return bytes(data)


def bet_notice(chair, next_chair, round_bet, follow):
    """Sub 101, 40 bytes: chair (2), next (2), padding (4), round bet (8),
    unread (8), follow (8), unread (8)."""
    data = filled(40)
    struct.pack_into("<HH", data, 0, chair, next_chair)
    struct.pack_into("<q", data, 8, round_bet)
    struct.pack_into("<q", data, 24, follow)
    return bytes(data)


def fold_notice(chair, max_score):
    """Sub 102, 16 bytes: chair (2), padding (6), max score (8)."""
    data = filled(16)
    struct.pack_into("<H", data, 0, chair)
    struct.pack_into("<q", data, 8, max_score)
    return bytes(data)


def deal_notice(max_score, current, first_chair, cards):
    """Sub 103, 32 bytes: cards is {chair: [one or two cards]}, every
    dealt chair getting the same number."""
    data = filled(32)
    per_chair = max(len(c) for c in cards.values())
    struct.pack_into("<qHHB", data, 0, max_score, current, first_chair, per_chair)
    for chair in range(CHAIRS):
        dealt = cards.get(chair, [])
        for k in range(2):
            data[13 + 2 * chair + k] = dealt[k] if k < len(dealt) else 0
    return bytes(data)


def round_end(changes, first_cards):
    """Subs 104/105, 48 bytes: tax (8), change per chair (4 x 8), first
    card per chair (4), padding (4)."""
    data = filled(48)
    struct.pack_into("<q", data, 0, 0)
    for chair in range(CHAIRS):
        struct.pack_into("<q", data, 8 + 8 * chair, changes[chair])
        data[40 + chair] = first_cards[chair]
    return bytes(data)


def lock_state(locked):
    data = filled(4)
    data[1] = 1 if locked else 0
    return bytes(data)


class Game:
    def __init__(self, connection, round_script):
        self.connection = connection
        self.script = round_script
        self.cell = round_script.get("cell", 100)
        self.max_score = round_script.get("maxScore", 5000)
        self.delay = round_script.get("stepSeconds", 0.4)
        self.random = deal_random(connection, round_script, 14)
        self.locked = False
        self.running = False

    # --- The connection's calls

    def scene_requested(self, chair):
        self.connection.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, chair, 0, 0]))
        self.connection.send(MAIN_FRAME, SUB_SCENE, free_scene(self.cell, self.locked))

    def player_ready(self):
        if not self.running:
            self.start_game()

    def game_request(self, sub, data):
        bad = self.connection.bad_request
        if sub == LOCK_REQUEST:
            if len(data) != 4 or data[0] not in (0, 1) or data[1] != 0:
                raise bad("lock request %s" % data.hex())
            # The client names the chair whose turn it last heard of.
            current = struct.unpack_from("<H", data, 2)[0]
            if current >= CHAIRS and current != NO_SEAT:
                raise bad("lock request for chair %d" % current)
            self.locked = data[0] == 1
            self.connection.send(MAIN_GAME, LOCK_STATE, lock_state(self.locked))
            return
        if not self.running or self.current != self.me:
            raise bad("request %d out of the player's turn" % sub)
        if sub == FOLD_REQUEST:
            if data:
                raise bad("fold request of %d bytes" % len(data))
            self.fold(self.me)
            self.after_action(self.me)
        elif sub == BET_REQUEST:
            if len(data) != 8:
                raise bad("bet request of %d bytes" % len(data))
            amount = struct.unpack("<q", data)[0]
            room = self.limit(self.me) - self.total[self.me]
            if amount < 0 or amount > room or (amount < self.follow and amount != room):
                raise bad("bet of %d with %d to follow and %d left" % (amount, self.follow, room))
            self.bet(self.me, amount)
            self.after_action(self.me)
        else:
            raise bad("unknown request %d" % sub)

    # --- The game

    def start_game(self):
        self.running = True
        self.me = self.connection.player["chair"]
        users = {u["chair"]: u for u in self.connection.table_users() if u["chair"] < CHAIRS}
        users[self.me] = self.connection.player
        self.users = users
        self.playing = sorted(users)
        deck = [(colour << 4) | value for colour in range(4) for value in range(1, 14)]
        self.random.shuffle(deck)
        self.hands = {chair: [deck.pop() for _ in range(CARDS)] for chair in self.playing}
        self.dealt = 2
        self.total = {chair: self.cell for chair in self.playing}
        self.round_bet = {chair: 0 for chair in self.playing}
        self.follow = 0
        self.betting_round = 1
        self.raised = False
        self.folded_once = False
        self.all_in = False
        self.acted = set()
        self.current = self.opener()
        first = [self.hands[c][0] if c in self.hands else 0 for c in range(CHAIRS)]
        second = [self.hands[c][1] if c in self.hands else 0 for c in range(CHAIRS)]
        self.connection.set_table_playing(True)
        for chair in self.playing:
            self.connection.set_user_status(self.users[chair], USER_PLAYING)
        self.connection.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_PLAYING, self.me, 0, 0]))
        self.connection.send(MAIN_GAME, ROUND_START,
                             round_start(first, self.current, self.max_score, self.cell, second, self.max_score))
        self.play_until_player()

    def opener(self):
        """The playing chair whose face-up cards are the best opens the betting."""
        shown = {chair: self.hands[chair][1:self.dealt] for chair in self.playing}
        return best_chair(shown, self.playing)

    def play_until_player(self):
        """Plays the scripted chairs from the current one to the player's turn."""
        if self.current != self.me:
            if self.delay:
                time.sleep(self.delay)
            chair = self.current
            self.scripted_action(chair)
            self.after_action(chair)

    def limit(self, chair):
        return min(self.max_score, self.users[chair].get("coins", 0))

    def bet(self, chair, amount):
        self.round_bet[chair] = amount
        self.follow = max(self.follow, amount)
        if self.total[chair] + amount >= self.limit(chair):
            self.all_in = True
        self.acted.add(chair)

    def fold(self, chair):
        # What the chair has bet in this betting round stays in the pot: it
        # counts with its earlier rounds and the ante in what it loses.
        self.total[chair] += self.round_bet[chair]
        self.round_bet[chair] = 0
        self.playing.remove(chair)
        self.connection.send(MAIN_GAME, FOLD_NOTICE, fold_notice(chair, self.max_score))

    def next_to_act(self, after):
        """The next playing chair after `after` that still owes a bet, or None."""
        for step in range(1, CHAIRS + 1):
            chair = (after + step) % CHAIRS
            if chair not in self.playing:
                continue
            room = self.limit(chair) - self.total[chair]
            owes = self.round_bet[chair] < self.follow and self.round_bet[chair] < room
            if chair not in self.acted or owes:
                return chair
        return None

    def after_action(self, chair):
        """Tells the table of the chair's action and plays the scripted
        chairs until the player's turn or the end of the betting round."""
        while True:
            if chair in self.playing:
                nxt = self.next_to_act(chair) if len(self.playing) > 1 else None
                self.connection.send(MAIN_GAME, BET_NOTICE, bet_notice(
                    chair, nxt if nxt is not None else NO_SEAT, self.round_bet[chair], self.follow))
            else:
                nxt = self.next_to_act(chair) if len(self.playing) > 1 else None
            if len(self.playing) == 1:
                self.end_game()
                return
            if nxt is None:
                self.end_betting_round()
                return
            self.current = nxt
            if nxt == self.me:
                return
            if self.delay:
                time.sleep(self.delay)
            self.scripted_action(nxt)
            chair = nxt

    def scripted_action(self, chair):
        room = self.limit(chair) - self.total[chair]
        others = [c for c in self.playing if c != self.me]
        if self.betting_round == 2 and not self.all_in and not self.raised and chair == others[0]:
            self.raised = True
            self.acted = {chair}
            self.bet(chair, min(self.follow + 2 * self.cell, room))
        elif self.betting_round == 2 and not self.folded_once and len(others) > 1 and chair == others[-1]:
            self.folded_once = True
            self.fold(chair)
        else:
            self.bet(chair, min(self.follow, room))

    def end_betting_round(self):
        for chair in self.playing:
            self.total[chair] += self.round_bet[chair]
        self.round_bet = {chair: 0 for chair in self.round_bet}
        self.follow = 0
        self.acted = set()
        if self.dealt == CARDS:
            self.end_game()
            return
        if self.delay:
            time.sleep(self.delay)
        # A show hand deals what is left at once, two cards a message.
        while True:
            count = 1 if not self.all_in else min(2, CARDS - self.dealt)
            cards = {c: self.hands[c][self.dealt:self.dealt + count] for c in self.playing}
            self.dealt += count
            last = self.all_in and self.dealt == CARDS
            opener = self.opener()
            current = NO_SEAT if self.all_in else opener
            self.connection.send(MAIN_GAME, DEAL_NOTICE, deal_notice(self.max_score, current, opener, cards))
            if not self.all_in or self.dealt == CARDS:
                break
        self.betting_round += 1
        if last:
            self.end_game()
            return
        self.current = opener
        self.play_until_player()

    def end_game(self):
        for chair in self.playing:
            self.total[chair] += self.round_bet[chair]
            self.round_bet[chair] = 0
        winner = best_chair(self.hands, self.playing)
        changes = [0] * CHAIRS
        for chair, put in self.total.items():
            if chair != winner:
                changes[chair] = -put
                changes[winner] += put
        # The hidden cards of the hands still in are laid open.
        first_cards = [self.hands[c][0] if c in self.playing else 0 for c in range(CHAIRS)]
        self.connection.send(MAIN_GAME, ROUND_END, round_end(changes, first_cards))
        self.connection.send(MAIN_FRAME, SUB_GAME_STATUS, bytes([STATUS_FREE, self.me, 0, 0]))
        for chair in sorted(self.users):
            if chair in self.total:
                self.connection.book_round_result(changes[chair], None if chair == self.me else self.users[chair])
        self.connection.set_table_playing(False)
        for chair in sorted(self.users):
            self.connection.set_user_status(self.users[chair], USER_SIT if chair == self.me else USER_READY)
        self.running = False
        self.current = NO_SEAT
