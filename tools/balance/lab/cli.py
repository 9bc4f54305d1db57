"""The command line of tools/balance/run: a run of bot games, or two runs compared."""

import argparse
import hashlib
import os
import shutil
import sys
from pathlib import Path

from lab import database, figures, games, pool, report
from lab.progress import Progress

ROOT = Path(__file__).resolve().parents[3]
DEFAULT_BINARY = ROOT / "build" / "app" / "pellucorva"
SHIPPED_ADS = ROOT / "assets" / "config" / "ads.json"
INTERRUPTED_STATUS = 130


def _arguments(argv):
    parser = argparse.ArgumentParser(
        prog="tools/balance/run",
        description="Plays whole bot sessions on seeds 1..N, stores their analytics in "
        "DIR/balance.db and writes DIR/report.html; or compares two such runs.",
    )
    parser.add_argument("--games", type=int, metavar="N", help="play seeds 1..N")
    parser.add_argument("--jobs", type=int, metavar="J", default=os.cpu_count() or 1,
                        help="games at a time (default: the machine's cores)")
    parser.add_argument("--out", type=Path, metavar="DIR",
                        help="the run's directory; with --compare, where the comparison goes "
                        "(default: DIR_B/compare)")
    parser.add_argument("--ads", type=Path, metavar="FILE", help="ad settings for every game")
    parser.add_argument("--remote-config", type=Path, metavar="FILE",
                        help="remote configuration for every game")
    parser.add_argument("--label", help="the run's name in reports (default: DIR's name)")
    parser.add_argument("--binary", type=Path, default=DEFAULT_BINARY,
                        help="the game (default: build/app/pellucorva)")
    parser.add_argument("--keep", action="store_true",
                        help="keep each game's data directory in DIR/work/SEED")
    parser.add_argument("--compare", nargs=2, type=Path, metavar=("DIR_A", "DIR_B"),
                        help="draw two runs on the same axes and print their medians")
    arguments = parser.parse_args(argv)
    if arguments.compare:
        if arguments.games is not None:
            parser.error("--compare takes two finished runs, not --games")
    else:
        if arguments.games is None or arguments.out is None:
            parser.error("a run needs --games N and --out DIR")
        if arguments.games < 1 or arguments.jobs < 1:
            parser.error("--games and --jobs must be at least 1")
    return arguments


def _file_text(path, what):
    try:
        return path.read_text(encoding="utf-8")
    except OSError as error:
        raise SystemExit(f"balance: cannot read the {what} {path}: {error.strerror}") from None


def _settings(arguments):
    binary = arguments.binary
    if not os.access(binary, os.X_OK):
        raise SystemExit(f"balance: no game at {binary} (build it first: ./play --help builds it)")
    ads = _file_text(arguments.ads, "ad settings") if arguments.ads else (
        "shipped: assets/config/ads.json\n" + _file_text(SHIPPED_ADS, "shipped ad settings"))
    remote = (_file_text(arguments.remote_config, "remote configuration") if arguments.remote_config
              else "none: both switches on")
    return {
        "binary_sha256": hashlib.sha256(binary.read_bytes()).hexdigest(),
        "ads": ads,
        "remote_config": remote,
    }


def _print_table(header, rows):
    widths = [max(len(str(cell)) for cell in column) for column in zip(header, *rows)]
    for row in (header, *rows):
        print("  ".join(str(cell).ljust(width) if index < 2 else str(cell).rjust(width)
                        for index, (cell, width) in enumerate(zip(row, widths))).rstrip())


def _run(arguments):
    out = arguments.out
    out.mkdir(parents=True, exist_ok=True)
    wanted = _settings(arguments)
    connection = database.open_database(out / figures.DATABASE)
    try:
        database.claim_settings(connection, wanted, arguments.label or out.name)
    except database.SettingsMismatch as mismatch:
        print(f"balance: {out / figures.DATABASE} was made with another {mismatch}; "
              "give another --out", file=sys.stderr)
        return 2
    done = database.finished_seeds(connection)
    if done and max(done) > arguments.games:
        print(f"balance: {out / figures.DATABASE} already holds games up to seed {max(done)}; "
              f"--games {arguments.games} would report them too", file=sys.stderr)
        return 2
    seeds = [seed for seed in range(1, arguments.games + 1) if seed not in done]
    work = out / "work"
    progress = Progress(sys.stderr, arguments.games, arguments.games - len(seeds))
    failures = []

    def finished(seed, data_dir, status):
        try:
            database.add_game(connection, games.read(seed, data_dir, status))
            if not arguments.keep:
                shutil.rmtree(data_dir)
        except games.GameFault as fault:
            failures.append(seed)
            progress.note(f"balance: seed {seed}: {fault} (its files are in {data_dir})")
        progress.game_done()

    def command(seed, data_dir):
        return games.command(arguments.binary, seed, data_dir.resolve(), arguments.ads,
                             arguments.remote_config)

    try:
        pool.play(seeds, arguments.jobs, work, command, finished)
    except pool.Interrupted:
        progress.finish()
        kept = database.finished_seeds(connection)
        # What the stopped games had played so far is dropped; the same command plays them again.
        for data_dir in work.iterdir() if work.is_dir() else ():
            seed = int(data_dir.name)
            if seed not in kept and seed not in failures:
                shutil.rmtree(data_dir)
        print(f"balance: stopped; {len(kept)} of {arguments.games} games are in "
              f"{out / figures.DATABASE}; the same command plays the rest", file=sys.stderr)
        return INTERRUPTED_STATUS
    finally:
        connection.close()
        if work.is_dir() and not any(work.iterdir()):
            work.rmdir()
    progress.finish()
    elapsed = progress.elapsed()
    rate = len(seeds) / elapsed if elapsed > 0 else 0.0
    print(f"balance: played {len(seeds)} games in {elapsed:.1f} s ({rate:.2f} games/s) "
          f"with {arguments.jobs} jobs", file=sys.stderr)
    run = figures.load(out)
    report.write([run], out, f"Balance: {run.label}")
    _print_table(("figure", "unit", "median", "90th percentile"), report.summary_rows(run))
    print(f"report: {out / 'report.html'}")
    if failures:
        print(f"balance: {len(failures)} games failed (seeds {', '.join(map(str, failures))}); "
              "the report leaves them out", file=sys.stderr)
        return 1
    return 0


def _compare(arguments):
    first_dir, second_dir = arguments.compare
    try:
        runs = [figures.load(first_dir), figures.load(second_dir)]
    except FileNotFoundError as error:
        print(f"balance: {error}", file=sys.stderr)
        return 2
    if runs[0].label == runs[1].label:
        runs[0].label, runs[1].label = str(first_dir), str(second_dir)
    out = arguments.out or second_dir / "compare"
    report.write(runs, out, f"Balance: {runs[0].label} against {runs[1].label}")
    _print_table(
        ("figure", "unit", f"median {runs[0].label}", f"median {runs[1].label}", "difference"),
        report.comparison_rows(*runs),
    )
    print(f"report: {out / 'report.html'}")
    return 0


def main(argv=None):
    arguments = _arguments(argv)
    return _compare(arguments) if arguments.compare else _run(arguments)
