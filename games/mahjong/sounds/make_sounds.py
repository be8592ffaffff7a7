#!/usr/bin/env python3
"""Writes the mahjong client's sounds: short generated effects (WAV, 16-bit
mono, 22050 Hz) and, in BOY/ and GIRL/, a voice cue for every tile and
action, told apart by pitch and rhythm (lower for BOY/, higher for GIRL/).

    make_sounds.py OUTPUT_FOLDER
"""
import math
import os
import sys

# The shared tone kit in games/common/sounds.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "sounds"))
from tone_kit import RATE, write  # noqa: E402


def tone(notes, volume=0.4):
    """notes: (frequency or 0 for rest, seconds) pairs, each with a soft
    attack and decay so no click is heard."""
    samples = []
    for frequency, seconds in notes:
        count = int(RATE * seconds)
        for i in range(count):
            t = i / RATE
            envelope = min(1.0, i / (0.01 * RATE)) * math.exp(-3.0 * t / max(seconds, 0.05))
            value = 0.0
            if frequency:
                value = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t)
            samples.append(volume * envelope * value / 1.3)
    return samples


def voices(base):
    """The cues of one voice folder: a suit's own interval, rising with the value."""
    cues = {}
    for prefix, interval in (("W", 1.25), ("S", 1.33), ("T", 1.5)):
        for value in range(1, 10):
            pitch = base * (2 ** ((value - 1) / 12))
            cues["%s_%d.WAV" % (prefix, value)] = tone([(pitch, 0.09), (pitch * interval, 0.14)])
    for value in range(1, 8):
        pitch = base * 1.5 * (2 ** ((value - 1) / 12))
        cues["F_%d.WAV" % value] = tone([(pitch, 0.07), (pitch, 0.07), (pitch * 0.75, 0.12)])
    cues["Flower.wav"] = tone([(base * 2, 0.08), (base * 2.5, 0.08), (base * 3, 0.16)])
    cues["OUT_CARD.WAV"] = tone([(base, 0.1)])
    cues["CHI.WAV"] = tone([(base, 0.08), (base * 1.12, 0.08), (base * 1.26, 0.14)])
    cues["PENG.WAV"] = tone([(base * 1.5, 0.1), (base * 1.5, 0.1), (base * 1.5, 0.16)])
    cues["GANG.WAV"] = tone([(base * 1.5, 0.08)] * 3 + [(base * 2, 0.2)])
    cues["TING.WAV"] = tone([(base * 2, 0.12), (0, 0.05), (base * 2, 0.2)], 0.35)
    cues["CHI_HU.WAV"] = tone([(base * 1.5, 0.1), (base * 1.9, 0.1), (base * 2.25, 0.1), (base * 3, 0.3)])
    return cues


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    warn = tone([(1320, 0.06), (0, 0.04), (1320, 0.06)], 0.35)
    effects = {
        "ADD_SCORE.wav": tone([(659, 0.08), (880, 0.14)]),
        "GAME_START.WAV": tone([(523, 0.12), (659, 0.12), (784, 0.25)]),
        "GAME_END.WAV": tone([(784, 0.12), (659, 0.12), (523, 0.3)]),
        "GAME_WIN.WAV": tone([(523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.35)]),
        "GAME_LOST.WAV": tone([(440, 0.15), (370, 0.15), (294, 0.35)]),
        "HIT_BUTTON.WAV": tone([(988, 0.05)], 0.3),
        # The count-downs name the warning in both spellings.
        "GAME_WARN.WAV": warn,
        "GAME_WARN.wav": warn,
    }
    for name, samples in effects.items():
        write(os.path.join(folder, name), samples)
    for voice, base in (("BOY", 262), ("GIRL", 440)):
        os.makedirs(os.path.join(folder, voice), exist_ok=True)
        for name, samples in voices(base).items():
            write(os.path.join(folder, voice, name), samples)


if __name__ == "__main__":
    main()
