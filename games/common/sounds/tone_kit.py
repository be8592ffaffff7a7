"""What the games' sound scripts share: 16-bit mono WAV at 22050 Hz, soft
tones from (frequency, seconds) notes, a short noise click, and the writer.
The scripts import it from games/common/sounds."""
import math
import struct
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
