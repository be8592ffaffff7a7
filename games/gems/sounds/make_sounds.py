#!/usr/bin/env python3
"""Writes the gem-symbol client's sounds: short generated effects (WAV,
16-bit mono, 22050 Hz) under the names the client plays.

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
            envelope = min(1.0, i / (0.005 * RATE)) * math.exp(-3.0 * t / max(seconds, 0.03))
            value = 0.0
            if frequency:
                value = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t)
            samples.append(volume * envelope * value / 1.3)
    return samples


def noise_click(seconds=0.05, volume=0.5, seed=7):
    state = seed
    samples = []
    for i in range(int(RATE * seconds)):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        samples.append(volume * ((state / 0x3FFFFFFF) - 1.0) * math.exp(-60.0 * i / RATE))
    return samples


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    effects = {
        "GAME_WARN.WAV": tone([(988, 0.08)], 0.35),
        "STOP_JETTON.wav": tone([(659, 0.1), (440, 0.22)]),
        "PLACE_JETTON.wav": tone([(880, 0.08), (1175, 0.15)]),
        "GAME_START.wav": tone([(523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.25)]),
        "ADD_GOLD.wav": noise_click(0.04, 0.5, 11) + tone([(1568, 0.06)], 0.25),
        "SCORE.WAV": tone([(784, 0.1), (988, 0.1), (1175, 0.1), (1568, 0.3)]),
        "car_dd.wav": tone([(1319, 0.025)], 0.3),
    }
    for name, samples in effects.items():
        write(os.path.join(folder, name), samples)


if __name__ == "__main__":
    main()
