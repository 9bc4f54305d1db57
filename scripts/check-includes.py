#!/usr/bin/env python3
"""Fails when a folder includes a higher layer, or another layer's private headers.

Reads the quoted #include lines of the tracked C++ sources. Every include is written from the
project root ("engine/core/Log.h"), so its first folder names its layer; a folder or an include
outside the order is a fault too, so a new folder must be given its place. A game folder may
include its own layer and the layers below it; inside the engine, its parts keep an order of
their own in the same way (the renderer draws what the UI lays out, it never includes the UI).
A header under a detail/ folder is private to its layer ("engine/render/detail/QuadBatch.h"
serves the engine alone). tests/, bench/, fuzz/ and tools/ sit above the whole game: they may
include any layer, private headers too, and no game folder may include them.
"""

import re
import subprocess
import sys
from pathlib import Path

# Top to bottom; sdk/ is listed before it exists so its place is fixed.
LAYERS = [
    "app",
    "demos",
    "bootstrap",
    "prefabs",
    "screens",
    "level",
    "services",
    "presentation",
    "board",
    "windows",
    "platform",
    "framework",
    "sequencer",
    "sdk",
    "engine",
]
# The engine's parts, top to bottom.
ENGINE_PARTS = [
    "record",
    "backends",
    "anim",
    "ui",
    "render",
    "audio",
    "physics",
    "input",
    "prefs",
    "resources",
    "scene",
    "tasks",
    "core",
]
ABOVE_THE_GAME = {"tests", "bench", "fuzz", "tools"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def rank(folder):
    """Lower is higher; the folders above the game rank above app."""
    if folder in ABOVE_THE_GAME:
        return -1
    return LAYERS.index(folder) if folder in LAYERS else None


def engine_part(path):
    """The rank of an engine file's part (lower is higher), None outside the engine's parts."""
    parts = path.split("/")
    if len(parts) < 3 or parts[0] != "engine":
        return None
    return ENGINE_PARTS.index(parts[1]) if parts[1] in ENGINE_PARTS else -1


def faults_in(name, text):
    """The faults of one source file, given its path from the project root and its text."""
    layer = name.split("/", 1)[0]
    own = rank(layer)
    if own is None:
        return [f"{name}: its folder has no place in the layer order"]
    if own < 0:
        return []
    part = engine_part(name)
    if part == -1:
        return [f"{name}: its part of the engine has no place in the engine's order"]
    faults = []
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        included = match.group(1)
        target = rank(included.split("/", 1)[0]) if "/" in included else None
        if target is None:
            faults.append(f"{name}:{number}: not a path from the project root: \"{included}\"")
        elif target < own:
            faults.append(f"{name}:{number}: includes higher layer: \"{included}\"")
        elif part is not None and engine_part(included) is not None and \
                engine_part(included) < part:
            faults.append(f"{name}:{number}: includes a higher part of the engine: "
                          f"\"{included}\"")
        elif "detail" in included.split("/")[:-1] and not included.startswith(layer + "/"):
            faults.append(f"{name}:{number}: includes another layer's private header: "
                          f"\"{included}\"")
    return faults


def main():
    root = Path(__file__).resolve().parent.parent
    files = subprocess.run(
        ["git", "ls-files", "-z", "*.h", "*.hpp", "*.cpp", "*.cc", "*.inl"],
        cwd=root, check=True, capture_output=True, text=True,
    ).stdout.split("\0")
    faults = []
    for name in filter(None, files):
        text = (root / name).read_text(encoding="utf-8", errors="replace")
        faults += faults_in(name, text)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-includes: {len(faults)} include(s) against the layer order "
              f"({' > '.join(LAYERS)}; engine: {' > '.join(ENGINE_PARTS)})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
