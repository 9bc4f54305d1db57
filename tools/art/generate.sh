#!/usr/bin/env bash
# Regenerates the sprite atlases, the board's (assets/Sprites/Board.png and Board.json) and the
# interface kit's (assets/Sprites/UI.png and UI.json, with the glyphs of both faces and their
# metrics in Glyphs-*.json), and the web app's icons (web/icon-192.png,
# web/icon-512.png).
# Deterministic: running it again writes the same files.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
pellucorva_install_packages game web test

build="$PELLUCORVA_ROOT/build-art"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$PELLUCORVA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPELLUCORVA_TESTS=OFF -DPELLUCORVA_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target pellucorva_art >/dev/null

sprites="$PELLUCORVA_ROOT/assets/Sprites"
mkdir -p "$sprites"
"$build/tools/art/pellucorva_art" "$sprites" "$PELLUCORVA_ROOT/web"
# The interface kit's flat panels and glyphs survive a 256-colour palette (half the bytes of the
# lossless file); the relics' soft glows do not, so the board stays lossless. Half-strength
# dithering keeps the panels' gradients free of bands without speckling the glyphs' edges (and
# compresses better than full). pngquant is deterministic for the same input and options.
pngquant --quality 85-98 --speed 1 --floyd=0.5 --strip --force --output "$sprites/UI.png" \
  "$sprites/UI.png"
# The same pixels in a third fewer bytes than stb's writer gives: the browser downloads them.
optipng -quiet -o5 -strip all "$sprites/Board.png" "$sprites/UI.png" "$PELLUCORVA_ROOT/web"/icon-*.png
du -ch "$sprites"/Board.* "$sprites"/UI.* | tail -1 | sed 's/total$/in assets\/Sprites/'
