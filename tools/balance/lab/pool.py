"""Plays games J processes at a time, each in its own data directory."""

import os
import shutil
import signal
import subprocess
from pathlib import Path

from lab import games


class Interrupted(Exception):
    """Ctrl+C (or SIGTERM) stopped the run; the games that had finished are kept."""


def _raise_interrupted(signum, frame):
    raise KeyboardInterrupt


def play(seeds, jobs, work_dir, make_command, on_finished):
    """Plays every seed; on_finished(seed, data_dir, exit_status) runs as each game ends, one at a
    time. The games run in their own sessions: a Ctrl+C on the terminal reaches only this
    process, which then ends the running games and drops what they had played so far."""
    pending = list(seeds)
    pending.reverse()
    running = {}
    # Also when started with Ctrl+C ignored, as a shell does for a job in the background.
    stops = {signal.SIGINT, signal.SIGTERM}
    previous = {number: signal.signal(number, _raise_interrupted) for number in stops}
    # The stop is taken only while waiting: a game half started, or half stored, would be
    # neither stopped nor kept.
    signal.pthread_sigmask(signal.SIG_BLOCK, stops)
    try:
        while pending or running:
            while pending and len(running) < jobs:
                seed = pending.pop()
                data_dir = Path(work_dir) / str(seed)
                running_game = _start(make_command(seed, data_dir), data_dir)
                running[running_game.pid] = (seed, data_dir, running_game)
            signal.pthread_sigmask(signal.SIG_UNBLOCK, stops)
            try:
                pid, status = os.wait()
            finally:
                signal.pthread_sigmask(signal.SIG_BLOCK, stops)
            if pid not in running:
                continue
            seed, data_dir, finished = running.pop(pid)
            finished.returncode = os.waitstatus_to_exitcode(status)
            on_finished(seed, data_dir, finished.returncode)
    except KeyboardInterrupt:
        _stop(running.values())
        raise Interrupted from None
    finally:
        for number, handler in previous.items():
            signal.signal(number, handler)
        signal.pthread_sigmask(signal.SIG_UNBLOCK, stops)


def _start(command, data_dir):
    # A game cut short earlier left its saved progress here: a new player starts afresh.
    shutil.rmtree(data_dir, ignore_errors=True)
    data_dir.mkdir(parents=True)
    stdout_path, stderr_path = data_dir / games.STDOUT, data_dir / games.STDERR
    with open(stdout_path, "wb") as stdout, open(stderr_path, "wb") as stderr:
        return subprocess.Popen(
            command, stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr, start_new_session=True
        )


def _stop(running):
    previous = signal.signal(signal.SIGINT, signal.SIG_IGN)
    try:
        for _, _, process in running:
            try:
                os.kill(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for _, _, process in running:
            try:
                _, status = os.waitpid(process.pid, 0)
                process.returncode = os.waitstatus_to_exitcode(status)
            except ChildProcessError:
                process.returncode = -signal.SIGTERM
    finally:
        signal.signal(signal.SIGINT, previous)
