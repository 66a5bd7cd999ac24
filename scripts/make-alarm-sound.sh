#!/usr/bin/env bash
# Makes res/timedone.wav, the default alarm: a small bell struck sixteen times a second, as a
# wind-up kitchen timer rings, in two bursts of 0.9 s; 2.05 s, 16-bit PCM, peak at -1 dBFS.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
format=(-r 44100 -c 1 -b 16)
# A bell's partials (not harmonic, hence a bell and not a beep), each strike falling away
# before the next: a rising sawtooth envelope, played backwards.
sox -n "${format[@]}" "$tmp/ring.wav" synth 0.9 sine 1760 sine 4224 sine 6688 \
    remix 1v0.6,2v0.25,3v0.15 reverse synth 0.9 sawtooth amod 16 reverse fade q 0.002 0.9 0.3
sox -n "${format[@]}" "$tmp/gap.wav" trim 0 0.25
# The strikes' clicks kept out of the harsh top; as loud as it can be without clipping, with a
# little room for resampling.
sox "$tmp/ring.wav" "$tmp/gap.wav" "$tmp/ring.wav" -b 16 -e signed-integer res/timedone.wav \
    lowpass 9000 gain -n -1
