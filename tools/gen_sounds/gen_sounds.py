#!/usr/bin/env python3
"""Writes the game's sound effects and its music loops as 22050 Hz mono 16-bit WAV files.

Run by hand from the repository root when a sound changes, and commit the result:

    python3 tools/gen_sounds/gen_sounds.py assets/Audio

Every sound is synthesised from sines, sweeps and a seeded noise source, so the output is
the same on every run. The audio table (assets/_GameData/AudioData/) names these files.
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def envelope(i, n, attack=0.005, release=0.05):
    """Linear attack, exponential-ish decay to zero at the end."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    left = (n - i) / RATE
    r = min(1.0, left / release) if release > 0 else 1.0
    return a * r


def tone(freq, seconds, volume=0.5, decay=6.0, harmonics=(1.0,), attack=0.005):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(h * math.sin(2 * math.pi * freq * (k + 1) * t) for k, h in enumerate(harmonics))
        v /= sum(harmonics)
        out.append(volume * v * math.exp(-decay * t) * envelope(i, n, attack))
    return out


def sweep(f0, f1, seconds, volume=0.5, decay=3.0):
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / n)
        phase += 2 * math.pi * f / RATE
        out.append(volume * math.sin(phase) * math.exp(-decay * t) * envelope(i, n))
    return out


def noise(seconds, volume=0.5, decay=12.0, seed=1, lowpass=0.15):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(volume * 3 * y * math.exp(-decay * i / RATE) * envelope(i, n, 0.002))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def sequence(notes, gap=0.0):
    """Notes (freq, seconds, volume) one after another, each ringing out over the next."""
    out = []
    start = 0
    for freq, seconds, volume in notes:
        part = tone(freq, seconds * 2.2, volume, decay=3.5, harmonics=(1.0, 0.35, 0.12))
        end = start + len(part)
        if len(out) < end:
            out.extend([0.0] * (end - len(out)))
        for i, v in enumerate(part):
            out[start + i] += v
        start += int(RATE * (seconds + gap))
    return out


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def music_loop(bpm, melody, bass, volume=0.22):
    """A seamless loop: melody and bass notes on an eighth-note grid. A note that rings past
    the end of the loop rings on into its start, as it would when the loop plays again, so
    the end joins the start with neither a click nor a gap. Notes are note names or None for
    a rest; the melody and bass lists are eighths and quarters."""
    eighth = 60.0 / bpm / 2
    n = int(RATE * eighth * len(melody))
    out = [0.0] * n

    def add(freq, start, seconds, vol, harmonics, decay):
        part = tone(freq, seconds, vol, decay=decay, harmonics=harmonics, attack=0.01)
        s0 = int(RATE * start)
        for i, v in enumerate(part):
            out[(s0 + i) % n] += v

    for i, name in enumerate(melody):
        if name:
            add(note(name), i * eighth, eighth * 1.8, volume, (1.0, 0.4, 0.15), 4.0)
    for i, name in enumerate(bass):
        if name:
            add(note(name), i * eighth * 2, eighth * 2, volume * 0.9, (1.0, 0.5), 3.0)
    return out


TITLE_MELODY = ["E5", None, "G5", "E5", "D5", None, "C5", None, "D5", "E5", "G5", None, "A5", "G5", "E5", None,
                "C5", None, "E5", "G5", "A5", None, "G5", "E5", "D5", "C5", "D5", None, "C5", None, None, None]
TITLE_BASS = ["C3", "G3", "A2", "E3", "F3", "C3", "G2", "D3", "C3", "G3", "F3", "C3", "G2", "B2", "C3", "G2"]
# The last bar walks up to the first note, so the loop never stops for breath.
GAME_MELODY = ["C5", "E5", "G5", "E5", "A5", "G5", "E5", "D5", "C5", "D5", "E5", "G5", "D5", None, "G4", None,
               "C5", "E5", "G5", "C6", "A5", "G5", "E5", "G5", "F5", "E5", "D5", "E5", "C5", "G4", "A4", "B4"]
# The result screens: slow and soft, a major one for the clear, a minor one for the failure.
RESULT_MELODY = ["E5", None, "G5", None, "C6", None, "B5", "G5", "A5", None, "F5", None, "G5", None, None, None,
                 "E5", None, "D5", "E5", "F5", None, "A5", None, "G5", "F5", "E5", "D5", "C5", None, "G4", None]
RESULT_BASS = ["C3", "G3", "C3", "G3", "F2", "C3", "G2", "D3", "A2", "E3", "F2", "C3", "G2", "D3", "C3", "G2"]
RESULT_FAIL_MELODY = ["A4", None, "C5", None, "E5", None, "D5", None, "C5", None, "B4", None, "A4", None, None, None,
                      "F4", None, "A4", None, "C5", None, "B4", None, "A4", None, "G#4", None, "A4", None, "E4", None]
RESULT_FAIL_BASS = ["A2", "E3", "A2", "E3", "F2", "C3", "E2", "B2", "D3", "A2", "F2", "C3", "E2", "B2", "A2", "E2"]
GAME_BASS = ["C3", "C3", "F3", "F3", "C3", "C3", "G2", "G2", "A2", "A2", "F3", "F3", "G2", "G2", "C3", "C3"]

SOUNDS = {
    "Se_Tap": lambda: tone(1320, 0.06, 0.45, decay=40),
    "Se_Button": lambda: mix(tone(880, 0.07, 0.35, decay=30), tone(1760, 0.05, 0.12, decay=40)),
    # One short bell-like pluck: it has died away before the next flower of a row (0.13 s
    # apart), and the game raises its pitch step by step along a row.
    "Se_FlowerGet": lambda: tone(note("G5"), 0.11, 0.4, decay=28, harmonics=(1.0, 0.3, 0.08)),
    "Se_PresentPlus": lambda: sequence([(note("C6"), 0.08, 0.35), (note("E6"), 0.08, 0.35), (note("G6"), 0.12, 0.35)]),
    "Se_PresentMinus": lambda: mix(sweep(420, 180, 0.35, 0.4, decay=2.5), sweep(427, 183, 0.35, 0.25, decay=2.5)),
    "Se_Damage": lambda: mix(noise(0.25, 0.5, decay=14, seed=7), sweep(160, 60, 0.25, 0.5, decay=8)),
    "Se_Jump": lambda: sweep(300, 900, 0.22, 0.4, decay=4),
    "Se_Fall": lambda: sweep(700, 120, 0.6, 0.4, decay=2),
    "Se_Heart": lambda: tone(note("A5"), 0.08, 0.3, decay=25, harmonics=(1.0, 0.2)),
    "Se_Clear": lambda: sequence([(note("C5"), 0.12, 0.3), (note("E5"), 0.12, 0.3), (note("G5"), 0.12, 0.3),
                                  (note("C6"), 0.3, 0.35), (note("G5"), 0.1, 0.25), (note("C6"), 0.45, 0.35)]),
    "Se_Land": lambda: mix(noise(0.12, 0.35, decay=30, seed=3, lowpass=0.08), sweep(140, 70, 0.12, 0.4, decay=18)),
    "Se_ProposeGreat": lambda: sequence([(note("C5"), 0.1, 0.3), (note("E5"), 0.1, 0.3), (note("G5"), 0.1, 0.3),
                                         (note("C6"), 0.1, 0.32), (note("E6"), 0.1, 0.32), (note("G6"), 0.5, 0.36),
                                         (note("C7"), 0.6, 0.3)]),
    "Bgm_Title": lambda: music_loop(96, TITLE_MELODY, TITLE_BASS),
    "Bgm_Game": lambda: music_loop(132, GAME_MELODY, GAME_BASS),
    "Bgm_Result": lambda: music_loop(88, RESULT_MELODY, RESULT_BASS, volume=0.16),
    "Bgm_ResultFail": lambda: music_loop(76, RESULT_FAIL_MELODY, RESULT_FAIL_BASS, volume=0.16),
    "Se_GameOver": lambda: sequence([(note("G4"), 0.2, 0.3), (note("F#4"), 0.2, 0.3), (note("F4"), 0.2, 0.3),
                                     (note("E4"), 0.5, 0.3)]),
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/Audio")
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write(out / (name + ".wav"), make())
        print(out / (name + ".wav"))


if __name__ == "__main__":
    main()
