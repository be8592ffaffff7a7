"""The room peer's game scripts, one module per game.

A room of the scenario names its script with "game". Each module has a
class Game(connection, round_script) with three methods that the room's
connection calls for the seated player's game client:

    scene_requested(chair)    the client asked for the scene (102/1),
                              after the connection checked its size and seat
    player_ready()            the client said it is ready (102/2), after the
                              connection moved the player to ready
    game_request(sub, data)   a game request (main 100); a wrong one raises
                              the connection's BadRequest

The connection gives the script send(main, sub, data), player (the
player's user dict: table, chair, userId, coins, ...), table_users(),
set_table_playing(playing), set_user_status(user, status),
book_round_result(score, user=None) (the player's by default),
tell_player_score() and bad_request
(the exception to raise); a card game shuffles with deal_random, a game of
scripted results takes them in the order of round_numbers. Every
record is written from the protocol's record tables with FILLER in the
bytes the client must not read.
"""
import importlib
import itertools
import random

FILLER = 0xA5
NO_SEAT = 0xFFFF

MAIN_FRAME = 102
SUB_GAME_STATUS = 100
SUB_SCENE = 101
MAIN_GAME = 100


def filled(size):
    """A record of `size` bytes of filler, for the script to write into."""
    return bytearray([FILLER]) * size


def deal_random(connection, round_script, default_seed):
    """The generator a game's shuffles draw from. The room server keeps one
    for all the entries into its room, so a player who comes back is dealt
    on from where the last entry left off, not the same cards again; a
    script on a connection without a room server (its own tests) seeds one
    of its own from the round's "seed"."""
    shared = getattr(getattr(connection, "server", None), "deals", None)
    return shared if shared is not None else random.Random(round_script.get("seed", default_seed))


def round_numbers(connection):
    """The numbers of a scripted game's rounds. The room server counts them
    over all the entries into its room, so a player who comes back sees the
    script's results go on from where they were, not start again; a script
    on a connection without a room server (its own tests) counts from 0."""
    shared = getattr(getattr(connection, "server", None), "round_numbers", None)
    return shared if shared is not None else itertools.count()


def load(name):
    if not name.isidentifier():
        raise ValueError("bad game script name %r" % name)
    return importlib.import_module("peer_games." + name)
