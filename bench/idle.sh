#!/usr/bin/env bash
# The CPU a game window uses while nobody touches it, under software GL on a virtual display
# (Xvfb, installed here when missing): the share of one core while the scenery still moves and
# once it has come to rest, on the board of a first launch (the tutorial's hint showing) and on
# home (a later launch). Builds build-release/ (Release) when it is not there.
#   bench/idle.sh [SECONDS]   # SECONDS of each measurement, default 10
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
PELLUCORVA_PACKAGES+=(xvfb)
pellucorva_install_packages
PELLUCORVA_TARGET=pellucorva pellucorva_build build-release -DCMAKE_BUILD_TYPE=Release

seconds="${1:-10}"
binary="$PELLUCORVA_ROOT/build-release/app/pellucorva"
work="$(mktemp -d)"
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

ticks="$(getconf CLK_TCK)"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The share of a core the process used over the next SECONDS, in per cent.
measure() {
  local before after
  before="$(cpu_ticks "$1")"
  sleep "$2"
  after="$(cpu_ticks "$1")"
  awk -v d="$((after - before))" -v t="$ticks" -v s="$2" 'BEGIN {printf "%.1f", 100 * d / t / s}'
}

# run NAME REST_FROM [PREFS]: a window on a fresh data directory (holding PREFS as its saved
# preferences, if given); measured from 2 s to 8 s after start and from REST_FROM seconds on.
run() {
  local name="$1" rest_from="$2" data="$work/$RANDOM"
  mkdir -p "$data"
  [ -n "${3:-}" ] && printf '%s\n' "$3" >"$data/prefs.json"
  DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$binary" --data-dir "$data" --seed 7 >/dev/null 2>"$work/log" &
  game=$!
  sleep 2  # start-up
  local moving resting
  moving="$(measure "$game" 6)"
  sleep "$((rest_from - 8))"
  resting="$(measure "$game" "$seconds")"
  kill -TERM "$game"
  wait "$game" || true
  game=""
  printf '%-40s moving %5s %%   at rest %5s %% of a core\n' "$name" "$moving" "$resting"
}

# Rest begins ten seconds after the last input and takes two to settle; the first launch's
# tutorial talks for about half a minute before the board is still.
run "home (a later launch)" 13 \
  '{"version": 1, "ints": {}, "floats": {}, "strings": {"ScoreMax": "{\"Name\":\"ScoreMax\",\"Value\":50}"}}'
run "board (first launch, after the tutorial)" 36
