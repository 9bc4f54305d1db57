#!/usr/bin/env bash
# Regenerates the game's sounds (assets/Sounds) and the Ogg signals of the decoder tests
# (tests/engine/audio/data). Deterministic: running it again writes the same files.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
pellucorva_install_packages game web test

build="$PELLUCORVA_ROOT/build-sounds"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$PELLUCORVA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPELLUCORVA_TESTS=OFF -DPELLUCORVA_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target pellucorva_sounds >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/sounds/pellucorva_sounds" "$work"

# Everything ships as Ogg Vorbis, small enough for the browser's first download: the effects
# at quality 2 (a sixth of their WAV size), the music at quality -1 (half of quality 2,
# with the loops' seams intact). A fixed serial number keeps the files the same from run to run.
encode() {
  oggenc --quiet --quality "$1" --serial 20240601 --output "$3" "$2"
}

sounds="$PELLUCORVA_ROOT/assets/Sounds"
mkdir -p "$sounds"
rm -f "$sounds"/*.wav
for effect in "$work"/effects/*.wav; do
  encode 2 "$effect" "$sounds/$(basename "$effect" .wav).ogg"
done
for track in "$work"/music/*.wav; do
  encode -1 "$track" "$sounds/$(basename "$track" .wav).ogg"
done

signals="$PELLUCORVA_ROOT/tests/engine/audio/data"
mkdir -p "$signals"
for signal in "$work"/signals/*.wav; do
  encode 3 "$signal" "$signals/$(basename "$signal" .wav).ogg"
done

du -ch "$sounds"/* | tail -1 | sed 's/total$/in assets\/Sounds/'
