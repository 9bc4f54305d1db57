"""One bot game: the command that plays it and what it leaves behind, read and checked."""

import json
from dataclasses import dataclass
from pathlib import Path

# The headless backend's frame delta when no --dt is given: the game clock of a run.
FRAME_SECONDS = 1.0 / 60.0
STDOUT = "stdout.txt"
STDERR = "stderr.txt"
ANALYTICS = "analytics.jsonl"
# Every event the game sends is first written as a debug line with its internal name, which
# alone tells how a Destroy or an Upgrade was paid.
INTERNAL_PREFIX = "[AnalyticsIntegration] "
EXIT_FIELDS = (
    "frames", "score", "round", "item_level", "score_max", "game_over", "games", "rewards"
)


class GameFault(Exception):
    """A game that did not end as a whole session, or whose files do not agree."""


@dataclass
class Game:
    seed: int
    exit_line: dict
    events: list
    internal_names: list
    warnings: int

    @property
    def minutes(self):
        return self.exit_line["frames"] * FRAME_SECONDS / 60.0


def command(binary, seed, data_dir, ads=None, remote_config=None):
    """One whole session of the bot on a fresh data directory (without --frames it stops after
    the session); --verbose for the internal names of the events."""
    line = [str(binary), "--headless", "--autoplay", "--verbose", "--seed", str(seed)]
    line += ["--data-dir", str(data_dir)]
    if ads is not None:
        line += ["--ads", str(ads)]
    if remote_config is not None:
        line += ["--remote-config", str(remote_config)]
    return line


def read(seed, data_dir, exit_status):
    """The finished game in data_dir, or GameFault saying what is wrong with it."""
    data_dir = Path(data_dir)
    if exit_status != 0:
        raise GameFault(f"exit status {exit_status}")
    exit_line = _exit_line(data_dir / STDOUT)
    if not exit_line["game_over"] or exit_line["games"] != 1:
        raise GameFault(f"not one whole session: {json.dumps(exit_line)}")
    events = _events(data_dir / ANALYTICS)
    internal_names = []
    warnings = 0
    with open(data_dir / STDERR, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            if line.startswith(INTERNAL_PREFIX):
                internal_names.append(line[len(INTERNAL_PREFIX) :].rstrip("\n"))
            elif line.startswith(("warning: ", "error: ")):
                warnings += 1
    if len(internal_names) != len(events):
        raise GameFault(
            f"{len(events)} events in {ANALYTICS} but {len(internal_names)} sent in the log"
        )
    turns = sum(event["name"] == "on_next_round" for event in events)
    if turns != exit_line["round"]:
        raise GameFault(f"{turns} turns sent but the exit line says round {exit_line['round']}")
    return Game(seed, exit_line, events, internal_names, warnings)


def _exit_line(path):
    try:
        lines = path.read_text(encoding="utf-8").splitlines()
        line = json.loads(lines[-1])
    except (OSError, IndexError, ValueError) as error:
        raise GameFault(f"no exit line in {path.name}: {error}") from None
    missing = [field for field in EXIT_FIELDS if field not in line]
    if missing:
        raise GameFault(f"the exit line lacks {', '.join(missing)}: {lines[-1]}")
    return line


def _events(path):
    events = []
    try:
        with open(path, encoding="utf-8") as lines:
            for number, line in enumerate(lines, 1):
                event = json.loads(line)
                named = isinstance(event.get("name"), str)
                if not named or not isinstance(event.get("params"), dict):
                    raise GameFault(f"{path.name} line {number} is not an event: {line.strip()}")
                # "t" is the machine's wall clock: it differs on every run, so it is left out.
                events.append({"name": event["name"], "params": event["params"]})
    except OSError as error:
        raise GameFault(f"cannot read {path.name}: {error}") from None
    except ValueError as error:
        raise GameFault(f"{path.name} line {number}: {error}") from None
    return events
