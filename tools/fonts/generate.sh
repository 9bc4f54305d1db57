#!/usr/bin/env bash
# Writes assets/fonts/DejaVuSans.ttf: Debian's DejaVu Sans cut down to the characters the game
# bakes (engine/ui/Font.cpp: U+0020–007E, U+00A0–00FF, U+2010–2027), without the hinting and
# layout tables that stb_truetype never reads. The outlines and advances are the original's,
# so every text looks as before, from a twentieth of the bytes. Deterministic.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
pellucorva_install_packages

fonts="$PELLUCORVA_ROOT/assets/fonts"
mkdir -p "$fonts"
source_font="$(fc-match --format='%{file}' 'DejaVu Sans:style=Book' 2>/dev/null ||
  echo /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)"
pyftsubset "$source_font" --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027 --no-hinting \
  --layout-features='' --drop-tables+=FFTM --output-file="$fonts/DejaVuSans.ttf"
du -h "$fonts/DejaVuSans.ttf"
