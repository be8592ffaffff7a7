#!/usr/bin/env python3
"""Writes the small-nine client's sounds: short generated effects (WAV, 16-bit
mono, 22050 Hz) for the round's steps and the settlement, and five short
betting tunes as WAV for the build to encode as MP3.

    make_sounds.py OUTPUT_FOLDER MUSIC_WAV_FOLDER
"""
import os
import sys

# The shared tone kit in games/common/sounds.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "sounds"))
from tone_kit import tone, noise_click, write  # noqa: E402


def main():
    folder, music_folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    os.makedirs(music_folder, exist_ok=True)
    effects = {
        "GAME_START.wav": tone([(494, 0.1), (622, 0.1), (740, 0.22)]),
        "PLACE_JETTON.wav": tone([(988, 0.07), (1319, 0.14)]),
        "ADD_GOLD.wav": noise_click(0.035, 0.5, 5) + tone([(1760, 0.05)], 0.25),
        "STOP_JETTON.wav": tone([(880, 0.1), (659, 0.18)]),
        "SEND_CARD.wav": noise_click(0.05, 0.45, 9),
        "GAME_WIN.wav": tone([(523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.3)]),
        "GAME_LOST.wav": tone([(440, 0.15), (370, 0.15), (311, 0.35)]),
        "GAME_END.wav": tone([(659, 0.12), (523, 0.25)]),
    }
    for name, samples in effects.items():
        write(os.path.join(folder, name), samples)
    # Five short betting tunes, each a little loop of its own.
    scales = [[220, 277, 330, 440], [247, 311, 370, 494], [262, 330, 392, 523], [294, 370, 440, 587],
              [330, 415, 494, 659]]
    for track, scale in enumerate(scales):
        notes = []
        for bar in range(4):
            for step in (0, 2, 1, 3, 1, 2):
                notes.append((scale[(step + bar) % 4], 0.15))
        write(os.path.join(music_folder, "PLACE_JETTON_%d.wav" % track), tone(notes, 0.3))


if __name__ == "__main__":
    main()
