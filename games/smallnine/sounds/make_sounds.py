#!/usr/bin/env python3
"""Writes the small-nine client's sounds: short generated effects (WAV, 16-bit
mono, 22050 Hz) for the round's steps and the settlement, and five short
betting tunes as WAV for the build to encode as MP3.

    make_sounds.py OUTPUT_FOLDER MUSIC_WAV_FOLDER
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def tone(notes, volume=0.4):
    """notes: (frequency or 0 for rest, seconds) pairs; each with a soft attack
    and decay so no click is heard."""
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


def noise_click(seconds=0.06, volume=0.5, seed=7):
    state = seed
    samples = []
    for i in range(int(RATE * seconds)):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        samples.append(volume * ((state / 0x3FFFFFFF) - 1.0) * math.exp(-60.0 * i / RATE))
    return samples


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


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
