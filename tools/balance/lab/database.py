"""The run's SQLite database: a table of games, a table of their events, views over them."""

import json
import sqlite3

# The parameters the game's events carry, each a column of its own; any other goes to "extra".
STAT_PARAMETERS = (
    "score",
    "score_max",
    "item_level",
    "item_level_max",
    "booster_undo_count",
    "booster_destroy_count",
    "booster_upgrade_count",
)
OWN_PARAMETERS = (
    "round_number",
    "source",
    "shop_type",
    "page_name",
    "reward_state",
    "reward_artifact_level",
    "reward_score",
    "reward_undo_booster_count",
    "reward_destroy_booster_count",
    "reward_upgrade_booster_count",
)
PARAMETERS = STAT_PARAMETERS + OWN_PARAMETERS
TEXT_PARAMETERS = {"source", "shop_type", "page_name", "reward_state"}

_COLUMNS = ",\n  ".join(
    f"{name} {'TEXT' if name in TEXT_PARAMETERS else 'INTEGER'}" for name in PARAMETERS
)

SCHEMA = f"""
CREATE TABLE settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
CREATE TABLE games (
  seed INTEGER PRIMARY KEY,
  frames INTEGER NOT NULL,
  minutes REAL NOT NULL,
  score INTEGER NOT NULL,
  round INTEGER NOT NULL,
  item_level INTEGER NOT NULL,
  score_max INTEGER NOT NULL,
  game_over INTEGER NOT NULL,
  sessions INTEGER NOT NULL,
  rewards INTEGER NOT NULL,
  events INTEGER NOT NULL,
  warnings INTEGER NOT NULL
);
CREATE TABLE events (
  seed INTEGER NOT NULL REFERENCES games (seed),
  seq INTEGER NOT NULL,
  turn INTEGER NOT NULL,
  name TEXT NOT NULL,
  internal_name TEXT NOT NULL,
  {_COLUMNS},
  extra TEXT,
  PRIMARY KEY (seed, seq)
) WITHOUT ROWID;
CREATE INDEX events_by_name ON events (name, seed);

CREATE VIEW continue_offers AS
SELECT seed, offer, turn,
  CASE next_name
    WHEN 'on_continue_used' THEN 'taken'
    WHEN 'on_continue_closed' THEN 'declined'
    ELSE 'unanswered'
  END AS outcome
FROM (
  SELECT seed, turn, name,
    SUM(name = 'on_continue_shown') OVER (PARTITION BY seed ORDER BY seq) AS offer,
    LEAD(name) OVER (PARTITION BY seed ORDER BY seq) AS next_name
  FROM events
  WHERE name IN ('on_continue_shown', 'on_continue_used', 'on_continue_closed')
)
WHERE name = 'on_continue_shown';

CREATE VIEW relic_reached AS
WITH RECURSIVE levels (level) AS (SELECT 1 UNION ALL SELECT level + 1 FROM levels WHERE level < 11)
SELECT events.seed AS seed, levels.level AS level, MIN(events.turn) AS turn
FROM levels JOIN events ON events.item_level >= levels.level
GROUP BY events.seed, levels.level;

CREATE VIEW game_figures AS
SELECT g.seed, g.score, g.round AS turns, g.minutes,
  MAX(g.item_level, COALESCE(MAX(e.item_level), 0)) AS best_relic,
  SUM(e.internal_name = 'OnUndoUseFree') AS undo_count,
  SUM(e.internal_name = 'OnUndoUseAdReward') AS undo_video,
  SUM(e.internal_name = 'OnUndoUsed') AS undo_shop,
  SUM(e.internal_name = 'OnDestroyUseFree') AS destroy_count,
  SUM(e.internal_name = 'OnDestroyUseAdReward') AS destroy_video,
  SUM(e.internal_name = 'OnDestroyUsed') AS destroy_shop,
  SUM(e.internal_name = 'OnUpgradeUseFree') AS upgrade_count,
  SUM(e.internal_name = 'OnUpgradeUseAdReward') AS upgrade_video,
  SUM(e.internal_name = 'OnUpgradeUsed') AS upgrade_shop,
  g.rewards,
  SUM(e.name = 'on_reward_closed' AND e.reward_state = 'Artifact') AS rewards_artifact_plain,
  SUM(e.name = 'on_reward_used' AND e.reward_state = 'Artifact') AS rewards_artifact_video,
  SUM(e.name = 'on_reward_closed' AND e.reward_state = 'Score') AS rewards_score_plain,
  SUM(e.name = 'on_reward_used' AND e.reward_state = 'Score') AS rewards_score_video,
  SUM(e.name = 'on_reward_closed' AND e.reward_state = 'Record') AS rewards_record_plain,
  SUM(e.name = 'on_reward_used' AND e.reward_state = 'Record') AS rewards_record_video,
  SUM(e.name = 'on_interstitial_watched') AS interstitials,
  SUM(e.name = 'on_rewarded_watched') AS rewarded_videos,
  SUM(e.name = 'on_continue_shown') AS continue_offers,
  SUM(e.name = 'on_continue_used') AS continues_taken
FROM games g LEFT JOIN events e ON e.seed = g.seed
GROUP BY g.seed;
"""


class SettingsMismatch(Exception):
    """An existing database was made with other settings than the ones asked for now."""


def open_database(path):
    """Opens the database at path, creating its tables when it is new."""
    connection = sqlite3.connect(path)
    connection.execute("PRAGMA foreign_keys = ON")
    is_new = connection.execute("SELECT COUNT(*) FROM sqlite_master").fetchone()[0] == 0
    if is_new:
        with connection:
            connection.executescript(SCHEMA)
    return connection


def settings(connection):
    return dict(connection.execute("SELECT key, value FROM settings"))


def claim_settings(connection, wanted, label):
    """Records the run's settings in a new database, or checks that an existing one has them; the
    label is only a name and may change."""
    existing = settings(connection)
    existing.pop("label", None)
    if existing:
        keys = set(existing) | set(wanted)
        differing = sorted(key for key in keys if existing.get(key) != wanted.get(key))
        if differing:
            raise SettingsMismatch(", ".join(differing))
    with connection:
        connection.executemany(
            "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)",
            sorted({**wanted, "label": label}.items()),
        )


def finished_seeds(connection):
    return {seed for (seed,) in connection.execute("SELECT seed FROM games")}


def add_game(connection, game):
    """Stores one game and all its events in one transaction: a game is there whole or not at
    all."""
    with connection:
        connection.execute(
            "INSERT INTO games (seed, frames, minutes, score, round, item_level, score_max,"
            " game_over, sessions, rewards, events, warnings)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            (
                game.seed,
                game.exit_line["frames"],
                game.minutes,
                game.exit_line["score"],
                game.exit_line["round"],
                game.exit_line["item_level"],
                game.exit_line["score_max"],
                int(game.exit_line["game_over"]),
                game.exit_line["games"],
                game.exit_line["rewards"],
                len(game.events),
                game.warnings,
            ),
        )
        connection.executemany(
            f"INSERT INTO events (seed, seq, turn, name, internal_name, {', '.join(PARAMETERS)},"
            f" extra) VALUES ({', '.join('?' * (len(PARAMETERS) + 6))})",
            _event_rows(game),
        )


def _event_rows(game):
    turn = 0
    for seq, (event, internal_name) in enumerate(zip(game.events, game.internal_names)):
        params = event["params"]
        extra = {key: value for key, value in params.items() if key not in PARAMETERS}
        yield (
            game.seed,
            seq,
            turn,
            event["name"],
            internal_name,
            *(params.get(name) for name in PARAMETERS),
            json.dumps(extra, sort_keys=True) if extra else None,
        )
        if event["name"] == "on_next_round":
            turn += 1
