#!/usr/bin/env bash
# Writes assets/fonts/DejaVuSans.ttf and the display face assets/fonts/DejaVuSerif-Bold.ttf:
# Debian's DejaVu Sans and DejaVu Serif Bold cut down to the characters the game draws
# (engine/ui/Font.cpp: U+0020–007E, U+00A0–017F, U+2010–2027; tools/art bakes all but Latin
# Extended-A, which the engine rasterises when a name first needs it), without the hinting and
# layout tables that stb_truetype never reads. The outlines and advances are the original's,
# so every text looks as before, from a twentieth of the bytes. Deterministic.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
pellucorva_install_packages game web test

fonts="$PELLUCORVA_ROOT/assets/fonts"
mkdir -p "$fonts"
subset() {
  local pattern="$1" fallback="$2" output="$3"
  local source_font
  source_font="$(fc-match --format='%{file}' "$pattern" 2>/dev/null || echo "$fallback")"
  pyftsubset "$source_font" --unicodes=U+0020-007E,U+00A0-017F,U+2010-2027 --no-hinting \
    --layout-features='' --drop-tables+=FFTM --output-file="$fonts/$output"
  du -h "$fonts/$output"
}
subset 'DejaVu Sans:style=Book' /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf DejaVuSans.ttf
subset 'DejaVu Serif:style=Bold' /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf \
  DejaVuSerif-Bold.ttf
