#!/usr/bin/env python3
"""The game's window start against a bare SDL2 + GLES2 window, side by side under Xvfb with
software GL: wall time from launch to exit after the first swapped frame (the game with
--frames 1 on a fresh data directory) and the peak resident memory, the median of RUNS runs.

    bench/window-start.py [RUNS] [BUILD]   # after bench/idle.sh (or a build-release/ of its own)

BUILD is the build folder to measure (default build-release/), so that two builds can be
compared on the same display.
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(command, env):
    start = time.monotonic()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    if status != 0:
        sys.exit(f"window-start: {command[0]} failed ({status})")
    return seconds, usage.ru_maxrss / 1024.0  # MiB


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    build = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build-release")
    display = f":{100 + os.getpid() % 800}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1",
                   SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        results = {"bare window": [], "game": []}
        for _ in range(runs):
            results["bare window"].append(run([os.path.join(build, "bench", "bare_window")], env))
            with tempfile.TemporaryDirectory() as data:
                results["game"].append(run([os.path.join(build, "app", "pellucorva"),
                                            "--frames", "1", "--seed", "7", "--data-dir", data],
                                           env))
        medians = {name: (statistics.median(s for s, _ in values) * 1000.0,
                          statistics.median(m for _, m in values))
                   for name, values in results.items()}
        for name, (ms, mib) in medians.items():
            print(f"{name:12} start {ms:7.1f} ms   peak RSS {mib:6.1f} MiB")
        bare, game = medians["bare window"], medians["game"]
        print(f"{'game - bare':12} start {game[0] - bare[0]:7.1f} ms   peak RSS "
              f"{game[1] - bare[1]:6.1f} MiB")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
