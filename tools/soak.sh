#!/usr/bin/env bash
# A long soak of whole sessions: each seed is a run of 40,000 frames (at 0.1 s) in which the bot
# plays session after session (about seven), in a fresh data directory; every run must exit
# cleanly, play at least one session and write no error line. 300 runs are about 2,000 sessions.
# Not run by ./test. Usage: tools/soak.sh [RUNS] [FIRST_SEED] [BINARY]
set -euo pipefail

runs=${1:-300}
first=${2:-1}
binary=${3:-build/app/pellucorva}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
games=0
start=$(date +%s)
for ((seed = first; seed < first + runs; ++seed)); do
    data="$work/$seed"
    mkdir -p "$data"
    if ! line=$("$binary" --headless --autoplay --dt 0.1 --frames 40000 --seed "$seed" \
        --data-dir "$data" 2>"$work/err"); then
        echo "seed $seed: exit status $?" >&2
        failures=$((failures + 1))
    elif grep -q '^error:' "$work/err"; then
        echo "seed $seed: $(grep -m1 '^error:' "$work/err")" >&2
        failures=$((failures + 1))
    elif [[ $line != *'"games":'[1-9]* ]]; then
        echo "seed $seed: no session played: $line" >&2
        failures=$((failures + 1))
    else
        played=${line##*\"games\":}
        games=$((games + ${played%%,*}))
    fi
    rm -rf "$data"
done
echo "soak: $runs runs, $games sessions, $failures failed, $(($(date +%s) - start)) s"
[[ $failures -eq 0 ]]
