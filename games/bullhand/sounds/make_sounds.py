#!/usr/bin/env python3
"""Writes the bull-hand client's sounds: short generated effects (WAV, 16-bit
mono, 22050 Hz), a spoken-free chime for each hand type, and five short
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
        "GAME_START.wav": tone([(523, 0.12), (659, 0.12), (784, 0.25)]),
        "GAME_END.wav": tone([(784, 0.12), (659, 0.12), (523, 0.3)]),
        "PLACE_JETTON.wav": tone([(880, 0.08), (1175, 0.15)]),
        "SEND_CARD.wav": noise_click(0.05, 0.45, 3),
        "ADD_GOLD.wav": noise_click(0.04, 0.5, 11) + tone([(1568, 0.06)], 0.25),
    }
    # One chime per hand type, rising with the points.
    names = ["没牛", "牛丁", "牛二", "牛三", "牛四", "牛五", "牛六", "牛七", "牛八", "牛九"]
    for points, name in enumerate(names):
        base = 392 * (2 ** (points / 12))
        effects[name + ".wav"] = tone([(base, 0.1), (base * 1.25, 0.18)])
    effects["牛牛.wav"] = tone([(784, 0.1), (988, 0.1), (1175, 0.1), (1568, 0.3)])
    for name, samples in effects.items():
        write(os.path.join(folder, name), samples)
    # Five short betting tunes, each a little loop of its own.
    scales = [[262, 330, 392, 523], [294, 370, 440, 587], [330, 415, 494, 659], [349, 440, 523, 698],
              [392, 494, 587, 784]]
    for track, scale in enumerate(scales):
        notes = []
        for bar in range(4):
            for step in (0, 1, 2, 3, 2, 1):
                notes.append((scale[(step + bar) % 4], 0.16))
        write(os.path.join(music_folder, "PLACE_JETTON_%d.wav" % track), tone(notes, 0.3))


if __name__ == "__main__":
    main()
