#!/usr/bin/python3
"""The balance lab on a small run: its database against the games' own files and exit lines, the
report, an interrupted run that is resumed, and how boosters are counted.

Usage: BalanceLabTest.py GAME_BINARY [unittest arguments]"""

import json
import signal
import sqlite3
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
TOOL = ROOT / "tools" / "balance" / "run"
sys.path.insert(0, str(ROOT / "tools" / "balance"))

from lab import database, figures, games, plots  # noqa: E402

GAMES = 24
JOBS = 2
BINARY = None  # set from the command line


def run_tool(*arguments):
    return subprocess.run([str(TOOL), "--binary", str(BINARY), *map(str, arguments)],
                          capture_output=True, text=True, stdin=subprocess.DEVNULL)


def dump(directory):
    """The rows of both tables in a fixed order: what must not depend on jobs or interruptions."""
    connection = sqlite3.connect(directory / figures.DATABASE)
    try:
        return {
            table: connection.execute(f"SELECT * FROM {table} ORDER BY {order}").fetchall()
            for table, order in (("games", "seed"), ("events", "seed, seq"), ("settings", "key"))
        }
    finally:
        connection.close()


class SmallRun(unittest.TestCase):
    """One run, stopped with Ctrl+C half way and then played to its end by the same command."""

    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory(prefix="balance-lab-")
        cls.base = Path(cls.temporary.name)
        cls.full = cls.base / "full"
        command = [str(TOOL), "--binary", str(BINARY), "--games", str(GAMES), "--jobs", str(JOBS),
                   "--out", str(cls.full), "--keep", "--label", "small"]
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True, stdin=subprocess.DEVNULL)
        half = f"balance: {GAMES // 2}/{GAMES} games"
        for line in process.stderr:
            if line.startswith(half):
                process.send_signal(signal.SIGINT)
                break
        _, cls.stopped_errors = process.communicate()
        cls.stopped_status = process.returncode
        cls.stopped = dump(cls.full)
        cls.stopped_work = sorted(int(path.name) for path in (cls.full / "work").glob("*"))
        cls.result = subprocess.run(command, capture_output=True, text=True,
                                    stdin=subprocess.DEVNULL)
        if cls.result.returncode != 0:
            raise AssertionError(f"the run failed:\n{cls.result.stdout}\n{cls.result.stderr}")
        cls.connection = sqlite3.connect(cls.full / figures.DATABASE)

    @classmethod
    def tearDownClass(cls):
        cls.connection.close()
        cls.temporary.cleanup()

    def test_a_stopped_run_keeps_whole_games_only(self):
        self.assertEqual(self.stopped_status, 130, self.stopped_errors)
        kept = [row[0] for row in self.stopped["games"]]
        self.assertGreaterEqual(len(kept), GAMES // 2)
        self.assertLess(len(kept), GAMES)
        for seed, *_, events, _ in self.stopped["games"]:
            stored = [row for row in self.stopped["events"] if row[0] == seed]
            self.assertEqual(len(stored), events, f"seed {seed}")
        self.assertEqual({row[0] for row in self.stopped["events"]} - set(kept), set())
        # Only the games kept (--keep) are left in the work folder; the stopped ones are gone.
        self.assertEqual(self.stopped_work, sorted(kept))

    def test_the_same_seeds_give_the_same_rows_with_other_jobs(self):
        again = self.base / "again"
        result = run_tool("--games", 6, "--jobs", 3, "--out", again, "--label", "small")
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = dump(again)
        full = dump(self.full)
        self.assertEqual(rows["games"], [row for row in full["games"] if row[0] <= 6])
        self.assertEqual(rows["events"], [row for row in full["events"] if row[0] <= 6])
        self.assertEqual(rows["settings"], full["settings"])

    def test_the_same_database_gives_the_same_report(self):
        before = {path.name: path.read_bytes() for path in self.full.glob("*.png")}
        before["report.html"] = (self.full / "report.html").read_bytes()
        again = run_tool("--games", GAMES, "--jobs", JOBS, "--out", self.full, "--label", "small")
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("played 0 games", again.stderr)
        self.assertEqual(again.stdout, self.result.stdout)
        after = {path.name: path.read_bytes() for path in self.full.glob("*.png")}
        after["report.html"] = (self.full / "report.html").read_bytes()
        self.assertEqual(after, before)

    def test_every_seed_is_one_game(self):
        rows = self.connection.execute("SELECT seed FROM games ORDER BY seed")
        seeds = [seed for (seed,) in rows]
        self.assertEqual(seeds, list(range(1, GAMES + 1)))

    def test_games_agree_with_their_exit_lines(self):
        columns = ("score", "round", "item_level", "rewards", "frames", "score_max")
        for seed in range(1, GAMES + 1):
            with self.subTest(seed=seed):
                printed = json.loads(
                    (self.full / "work" / str(seed) / games.STDOUT).read_text().splitlines()[-1])
                stored = self.connection.execute(
                    f"SELECT {', '.join(columns)}, sessions, game_over FROM games WHERE seed = ?",
                    (seed,)).fetchone()
                self.assertEqual(stored, (*(printed[c] for c in columns), 1, 1))

    def test_a_seed_plays_as_the_game_alone_plays_it(self):
        # The same seed run by hand on a fresh data directory, without the lab.
        for seed in (1, GAMES):
            with self.subTest(seed=seed):
                data = self.base / f"alone-{seed}"
                data.mkdir()
                alone = subprocess.run(
                    [str(BINARY), "--headless", "--autoplay", "--seed", str(seed),
                     "--data-dir", str(data)],
                    capture_output=True, text=True, check=True)
                line = json.loads(alone.stdout.splitlines()[-1])
                stored = self.connection.execute(
                    "SELECT score, round, item_level, rewards FROM games WHERE seed = ?",
                    (seed,)).fetchone()
                keys = ("score", "round", "item_level", "rewards")
                self.assertEqual(stored, tuple(line[key] for key in keys))
                lines = (data / games.ANALYTICS).read_text().splitlines()
                names = [json.loads(text)["name"] for text in lines]
                stored_names = [name for (name,) in self.connection.execute(
                    "SELECT name FROM events WHERE seed = ? ORDER BY seq", (seed,))]
                self.assertEqual(stored_names, names)

    def test_events_are_the_lines_of_each_analytics_file(self):
        for seed in range(1, GAMES + 1):
            with self.subTest(seed=seed):
                lines = (self.full / "work" / str(seed) / games.ANALYTICS).read_text().splitlines()
                rows = self.connection.execute(
                    "SELECT name, score, item_level, round_number, source, reward_state FROM events"
                    " WHERE seed = ? ORDER BY seq", (seed,)).fetchall()
                self.assertEqual(len(rows), len(lines))
                (counted,) = self.connection.execute(
                    "SELECT events FROM games WHERE seed = ?", (seed,)).fetchone()
                self.assertEqual(counted, len(lines))
                for row, text in zip(rows, lines):
                    event = json.loads(text)
                    params = event["params"]
                    self.assertEqual(row, (event["name"], params["score"], params["item_level"],
                                           params.get("round_number"), params.get("source"),
                                           params.get("reward_state")))

    def test_turns_count_the_rounds_sent(self):
        rows = self.connection.execute(
            "SELECT COUNT(*) FROM events WHERE name = 'on_next_round' AND turn != round_number")
        self.assertEqual(rows.fetchone()[0], 0)
        final = self.connection.execute(
            "SELECT g.seed FROM games g JOIN events e"
            " ON e.seed = g.seed AND e.name = 'on_continue_closed'"
            " WHERE e.score != g.score OR e.turn != g.round").fetchall()
        self.assertEqual(final, [])

    def test_rewards_by_kind_add_up_to_the_rewards_collected(self):
        rows = self.connection.execute(
            "SELECT seed, rewards, rewards_artifact_plain + rewards_artifact_video"
            " + rewards_score_plain + rewards_score_video + rewards_record_plain"
            " + rewards_record_video FROM game_figures")
        for seed, collected, by_kind in rows:
            self.assertEqual(by_kind, collected, f"seed {seed}")

    def test_the_report_holds_every_plot(self):
        page = (self.full / "report.html").read_text()
        self.assertEqual(page.count('src="data:image/png;base64,'), len(plots.PLOTS))
        self.assertNotIn('src="http', page)
        for name, _, _ in plots.PLOTS:
            with self.subTest(plot=name):
                data = (self.full / name).read_bytes()
                self.assertTrue(data.startswith(b"\x89PNG\r\n\x1a\n"))
                self.assertIn(f'id="{name[:-4]}"', page)

    def test_another_ad_setting_needs_another_directory(self):
        ads = self.base / "ads.json"
        ads.write_text("{}")
        other = run_tool("--games", GAMES, "--jobs", JOBS, "--out", self.full, "--ads", ads)
        self.assertEqual(other.returncode, 2)
        self.assertIn("another ads", other.stderr)

    def test_a_comparison_of_a_run_with_itself_differs_by_nothing(self):
        out = self.base / "compare"
        compared = run_tool("--compare", self.full, self.full, "--out", out)
        self.assertEqual(compared.returncode, 0, compared.stderr)
        rows = compared.stdout.splitlines()[1:len(figures.SUMMARY) + 1]
        self.assertEqual(len(rows), len(figures.SUMMARY))
        for row in rows:
            self.assertEqual(row.split()[-1], "0", row)
        page = (out / "report.html").read_text()
        self.assertEqual(page.count('src="data:image/png;base64,'), len(plots.PLOTS))


class CutSessions(unittest.TestCase):
    """A game that stopped before its session ended is named and kept out of the database."""

    GAME = """#!/bin/sh
# Stands in for the game: an event, and the exit line of a session cut short.
while [ "$1" != --data-dir ]; do shift; done
echo '{"t":1,"name":"on_play_button_clicked","params":{"score":0}}' > "$2/analytics.jsonl"
echo '[AnalyticsIntegration] OnPlayButtonClicked' >&2
echo '{"frames":60,"score":0,"round":0,"item_level":0,"score_max":0,"game_over":false,"games":1,"rewards":0}'
"""

    def test_a_cut_session_is_not_stored(self):
        with tempfile.TemporaryDirectory() as directory:
            game = Path(directory) / "game"
            game.write_text(self.GAME)
            game.chmod(0o755)
            out = Path(directory) / "run"
            result = subprocess.run([str(TOOL), "--binary", str(game), "--games", "2",
                                     "--jobs", "1", "--out", str(out)],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("seed 1: not one whole session", result.stderr)
            self.assertIn("2 games failed (seeds 1, 2)", result.stderr)
            connection = sqlite3.connect(out / figures.DATABASE)
            try:
                stored = connection.execute(
                    "SELECT (SELECT COUNT(*) FROM games), (SELECT COUNT(*) FROM events)").fetchone()
            finally:
                connection.close()
            self.assertEqual(stored, (0, 0))
            self.assertTrue((out / "work" / "1" / games.ANALYTICS).is_file())


class BoosterUses(unittest.TestCase):
    """The bot spends no booster, so their counting is checked on events as the game screen sends
    them: the sent name alone does not tell how a Destroy or an Upgrade was paid."""

    USES = [
        # (sent name, internal name)
        ("on_undo_use_start", "OnUndoUseStart"),
        ("on_undo_use_free", "OnUndoUseFree"),
        ("on_undo_use_start", "OnUndoUseStart"),
        ("on_undo_use_adshow", "OnUndoUseAdShow"),
        ("on_undo_use_adreward", "OnUndoUseAdReward"),
        ("on_destroy_used", "OnDestroyUseStart"),
        ("on_destroy_used", "OnDestroyUseFree"),
        ("on_destroy_used", "OnDestroyUseStart"),
        ("on_destroy_used", "OnDestroyUseFreeCancel"),
        ("on_upgrade_used", "OnUpgradeUseStart"),
        ("on_upgrade_used", "OnUpgradeUseAdShow"),
        ("on_upgrade_used", "OnUpgradeUseAdReward"),
        ("on_upgrade_used", "OnUpgradeUseStart"),
        ("on_upgrade_used", "OnUpgradeUseAdShow"),
        ("on_upgrade_used", "OnUpgradeUseAdCancel"),
        ("on_upgrade_used", "OnUpgradeUsed"),
        ("on_next_round", "OnNextRound"),
    ]

    def test_uses_are_counted_by_kind_and_payment(self):
        with tempfile.TemporaryDirectory() as directory:
            connection = database.open_database(Path(directory) / figures.DATABASE)
            params = {name: 0 for name in database.STAT_PARAMETERS}
            events = [{"name": sent, "params": dict(params)} for sent, _ in self.USES]
            exit_line = {"frames": 3600, "score": 0, "round": 1, "item_level": 0, "score_max": 0,
                         "game_over": True, "games": 1, "rewards": 0}
            database.add_game(connection, games.Game(5, exit_line, events,
                                                     [internal for _, internal in self.USES], 0))
            connection.close()
            (game,) = figures.load(directory).games
        self.assertEqual(
            {key: game[key] for key in game if key.split("_")[0] in figures.BOOSTER_KINDS},
            {"undo_count": 1, "undo_video": 1, "undo_shop": 0,
             "destroy_count": 1, "destroy_video": 0, "destroy_shop": 0,
             "upgrade_count": 0, "upgrade_video": 1, "upgrade_shop": 1})
        self.assertEqual(game["boosters"], 5)
        self.assertEqual(game["minutes"], 1.0)


if __name__ == "__main__":
    BINARY = Path(sys.argv.pop(1)).resolve()
    unittest.main()
