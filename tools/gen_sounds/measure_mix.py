#!/usr/bin/env python3
"""Measures a recording of the game's sound: what SDL's disk driver writes (raw 16-bit stereo
at 44.1 kHz), for example

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=mix.raw SDL_VIDEODRIVER=offscreen \\
        ./build/launcher/petalway --autoplay --stage 1 --frames 2700
    python3 tools/gen_sounds/measure_mix.py mix.raw

It prints the peak and how many samples reach full scale, the steps in the waveform (a sound
cut off or clipped: a click), and every stretch of digital silence longer than 0.3 s.
"""
import array
import math
import sys

RATE = 44100


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: measure_mix.py RECORDING.raw")
    samples = array.array("h")
    with open(sys.argv[1], "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    left = samples[0::2]
    n = len(left)
    peak = max((abs(v) for v in left), default=0)
    full = sum(1 for v in left if v >= 32767 or v <= -32768)
    print("%.1f s, peak %d (%.2f dBFS), %d samples at full scale"
          % (n / RATE, peak, 20 * math.log10(max(peak, 1) / 32768), full))

    # Steps: the waveform turns sharper in one sample than any of our sounds does (a sound
    # cut off or clipped: a click). Events closer than 50 ms count once.
    events, last = [], -RATE
    for i in range(1, n - 1):
        if abs(left[i + 1] - 2 * left[i] + left[i - 1]) > 3000:
            if i - last > 0.05 * RATE:
                events.append(i / RATE)
            last = i
    print("steps (clicks): %d %s" % (len(events), ["%.2f s" % t for t in events[:10]]))

    spans, start = [], None
    for i, v in enumerate(left):
        if abs(v) <= 1:
            if start is None:
                start = i
        elif start is not None:
            if i - start > 0.3 * RATE:
                spans.append((start / RATE, (i - start) / RATE))
            start = None
    if start is not None and n - start > 0.3 * RATE:
        spans.append((start / RATE, (n - start) / RATE))
    print("digital silence over 0.3 s: %s" % ["at %.1f s for %.2f s" % s for s in spans])


if __name__ == "__main__":
    main()
