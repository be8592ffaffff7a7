#!/usr/bin/env python3
"""Writes the stud client's sounds: short generated effects (WAV, 16-bit
mono, 22050 Hz).

    make_sounds.py OUTPUT_FOLDER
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


def click(seconds=0.06, volume=0.5, seed=7):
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
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    effects = {
        "GAME_START.wav": tone([(523, 0.12), (659, 0.12), (784, 0.25)]),
        "GAME_END.wav": tone([(659, 0.15), (523, 0.3)]),
        "GAME_WIN.wav": tone([(523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.3)]),
        "GAME_LOST.wav": tone([(392, 0.15), (330, 0.15), (262, 0.35)]),
        "GAME_WARN.wav": tone([(1319, 0.08)], 0.35),
        "SEND_CARD.wav": click(0.05, 0.45, 3),
        "ADD_SCORE.wav": click(0.04, 0.5, 11) + tone([(1568, 0.06)], 0.25),
        "SHOW_HAND.wav": tone([(784, 0.1), (988, 0.1), (1175, 0.1), (1568, 0.35)], 0.45),
        "GIVE_UP.wav": tone([(440, 0.1), (349, 0.2)]),
        "HIT_BUTTON.wav": click(0.03, 0.4, 5),
        "SeeCard.wav": click(0.04, 0.35, 19),
    }
    for name, samples in effects.items():
        write(os.path.join(folder, name), samples)


if __name__ == "__main__":
    main()
