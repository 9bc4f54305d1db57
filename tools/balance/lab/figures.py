"""A finished run read back from its database: per-game figures and the summaries of the report."""

import sqlite3
from dataclasses import dataclass, field
from pathlib import Path

DATABASE = "balance.db"
BOOSTER_KINDS = ("undo", "destroy", "upgrade")
PAYMENTS = ("count", "video", "shop")
REWARD_KINDS = ("artifact", "score", "record")
RELIC_LEVELS = range(1, 12)

# What the summary table shows: (key of a game's figures, what it is, its unit).
SUMMARY = (
    ("score", "final score", "points"),
    ("best_relic", "best relic", "level"),
    ("turns", "turns", "swipes"),
    ("boosters", "boosters used", "per game"),
    ("rewards", "rewards", "per game"),
    ("interstitials", "interstitials", "per game"),
    ("interstitials_per_minute", "interstitials", "per minute"),
    ("rewarded_videos", "rewarded videos", "per game"),
    ("rewarded_per_minute", "rewarded videos", "per minute"),
    ("continues_taken", "continues taken", "per game"),
    ("minutes", "session", "minutes"),
)


@dataclass
class Run:
    label: str
    settings: dict
    games: list
    # Relic level → the first turn of each game that reached it.
    relic_turns: dict = field(default_factory=dict)
    # (offer number in its game, outcome) → offers.
    offers: dict = field(default_factory=dict)

    def values(self, key):
        return [game[key] for game in self.games]


def load(directory):
    path = Path(directory) / DATABASE
    if not path.is_file():
        raise FileNotFoundError(f"no {DATABASE} in {directory}")
    connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    connection.row_factory = sqlite3.Row
    try:
        settings = dict(tuple(row) for row in connection.execute("SELECT key, value FROM settings"))
        rows = connection.execute("SELECT * FROM game_figures ORDER BY seed")
        games = [_game(dict(row)) for row in rows]
        relic_turns = {level: [] for level in RELIC_LEVELS}
        for row in connection.execute("SELECT level, turn FROM relic_reached ORDER BY level, seed"):
            relic_turns[row["level"]].append(row["turn"])
        offers = {}
        for row in connection.execute(
            "SELECT offer, outcome, COUNT(*) AS n FROM continue_offers GROUP BY offer, outcome"
        ):
            offers[(row["offer"], row["outcome"])] = row["n"]
    finally:
        connection.close()
    return Run(settings.get("label", Path(directory).name), settings, games, relic_turns, offers)


def _game(row):
    row["boosters"] = sum(row[f"{kind}_{paid}"] for kind in BOOSTER_KINDS for paid in PAYMENTS)
    minutes = row["minutes"]
    row["interstitials_per_minute"] = row["interstitials"] / minutes if minutes > 0 else 0.0
    row["rewarded_per_minute"] = row["rewarded_videos"] / minutes if minutes > 0 else 0.0
    return row


def percentile(values, share):
    """Linear interpolation between the closest ranks (share 0.5 is the median); None if empty."""
    if not values:
        return None
    ordered = sorted(values)
    position = share * (len(ordered) - 1)
    low = int(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def summary(run):
    """(what, unit, median, 90th percentile) for each line of the summary table."""
    return [
        (what, unit, percentile(run.values(key), 0.5), percentile(run.values(key), 0.9))
        for key, what, unit in SUMMARY
    ]


def number(value):
    """A figure as the tables print it: whole numbers plain, others with two decimals."""
    if value is None:
        return "–"
    if float(value).is_integer():
        return str(int(value))
    return f"{value:.2f}"
