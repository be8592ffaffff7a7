#!/usr/bin/env python3
"""Writes the stud client's sounds: short generated effects (WAV, 16-bit
mono, 22050 Hz).

    make_sounds.py OUTPUT_FOLDER
"""
import os
import sys

# The shared tone kit in games/common/sounds.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "sounds"))
from tone_kit import noise_click, tone, write  # noqa: E402


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    effects = {
        "GAME_START.wav": tone([(523, 0.12), (659, 0.12), (784, 0.25)]),
        "GAME_END.wav": tone([(659, 0.15), (523, 0.3)]),
        "GAME_WIN.wav": tone([(523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.3)]),
        "GAME_LOST.wav": tone([(392, 0.15), (330, 0.15), (262, 0.35)]),
        "GAME_WARN.wav": tone([(1319, 0.08)], 0.35),
        "SEND_CARD.wav": noise_click(0.05, 0.45, 3),
        "ADD_SCORE.wav": noise_click(0.04, 0.5, 11) + tone([(1568, 0.06)], 0.25),
        "SHOW_HAND.wav": tone([(784, 0.1), (988, 0.1), (1175, 0.1), (1568, 0.35)], 0.45),
        "GIVE_UP.wav": tone([(440, 0.1), (349, 0.2)]),
        "HIT_BUTTON.wav": noise_click(0.03, 0.4, 5),
        "SeeCard.wav": noise_click(0.04, 0.35, 19),
    }
    for name, samples in effects.items():
        write(os.path.join(folder, name), samples)


if __name__ == "__main__":
    main()
