#!/usr/bin/env python3
"""Writes Alarm1.wav: two short beeps, 8 kHz 8-bit mono. Run once; the result is committed."""
import math
import struct
import sys

RATE = 8000


def tone(frequency, seconds, volume=0.6):
    count = int(RATE * seconds)
    fade = RATE // 100  # 10 ms ramps keep the beep free of clicks
    samples = bytearray()
    for i in range(count):
        envelope = min(1.0, i / fade, (count - i) / fade)
        value = math.sin(2 * math.pi * frequency * i / RATE) * volume * envelope
        samples.append(128 + int(value * 127))
    return samples


def silence(seconds):
    return bytearray([128] * int(RATE * seconds))


def wave_file(samples):
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
    header += b"data" + struct.pack("<I", len(samples))
    return header + bytes(samples)


samples = tone(1760, 0.12) + silence(0.08) + tone(1760, 0.12) + silence(0.3)
with open(sys.argv[1] if len(sys.argv) > 1 else "Alarm1.wav", "wb") as out:
    out.write(wave_file(samples))
