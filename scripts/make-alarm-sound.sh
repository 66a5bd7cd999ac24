#!/usr/bin/env bash
# Makes res/timedone.wav, the default alarm: four double beeps of a kitchen timer, about 2.6 s.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 22050 -c 1 -b 16 "$tmp/beep.wav" synth 0.11 sine 2093 sine 4186 remix 1v0.8,2v0.2 fade q 0.005 0.11 0.02 gain -4
sox -n -r 22050 -c 1 -b 16 "$tmp/gap.wav" trim 0 0.07
sox -n -r 22050 -c 1 -b 16 "$tmp/rest.wav" trim 0 0.36
sox "$tmp/beep.wav" "$tmp/gap.wav" "$tmp/beep.wav" "$tmp/rest.wav" "$tmp/pair.wav"
sox "$tmp/pair.wav" res/timedone.wav repeat 3
