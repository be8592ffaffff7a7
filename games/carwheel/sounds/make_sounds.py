#!/usr/bin/env python3
"""Writes the car-emblem client's sounds: short generated effects (WAV, 16-bit
mono, 22050 Hz) and five short betting tunes as WAV for the build to encode
as MP3.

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
        "GAME_END.wav": tone([(659, 0.15), (523, 0.3)]),
        "GAME_WIN.wav": tone([(523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.3)]),
        "GAME_LOST.wav": tone([(392, 0.15), (330, 0.15), (262, 0.35)]),
        "PLACE_JETTON.wav": tone([(880, 0.08), (1175, 0.15)]),
        "STOP_JETTON.wav": tone([(1175, 0.08), (880, 0.15)]),
        "ADD_GOLD.wav": noise_click(0.04, 0.5, 11) + tone([(1568, 0.06)], 0.25),
        "ADD_GOLD_EX.wav": noise_click(0.06, 0.55, 13) + tone([(1568, 0.06), (2093, 0.08)], 0.3),
        # The wheel's light stepping on: a short tick.
        "car_dd.wav": noise_click(0.025, 0.4, 5) + tone([(2637, 0.03)], 0.2),
    }
    for name, samples in effects.items():
        write(os.path.join(folder, name), samples)
    # Five short betting tunes, each a little loop of its own.
    scales = [[262, 330, 392, 523], [294, 370, 440, 587], [330, 415, 494, 659], [349, 440, 523, 698],
              [392, 494, 587, 784]]
    for track, scale in enumerate(scales):
        notes = []
        for bar in range(4):
            for step in (0, 2, 1, 3, 2, 1):
                notes.append((scale[(step + bar) % 4], 0.14))
        write(os.path.join(music_folder, "PLACE_JETTON_%d.wav" % track), tone(notes, 0.3))


if __name__ == "__main__":
    main()
