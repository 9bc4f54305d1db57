#!/usr/bin/env python3
"""The layer check reads an include as a fault exactly when the layer order forbids it."""

import runpy
import sys
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-includes.py"
# The script's functions, read without running its main.
faults_in = runpy.run_path(str(SCRIPT))["faults_in"]


class CheckIncludesTest(unittest.TestCase):
    CASES = [
        # (file, included, the fault's words or None)
        ("engine/ui/Image.cpp", "engine/render/detail/QuadBatch.h", None),
        ("engine/render/Renderer.cpp", "engine/core/Log.h", None),
        ("screens/UIWin.cpp", "engine/ui/Text.h", None),
        ("tests/engine/render/RendererTest.cpp", "engine/render/detail/StbImage.h", None),
        ("bench/AudioBench.cpp", "engine/audio/detail/AudioDecoder.h", None),
        ("prefabs/ui/UIKit.cpp", "engine/render/detail/QuadBatch.h", "private header"),
        ("platform/sound/Sound.cpp", "sdk/analytics/detail/EventLine.h", "private header"),
        ("engine/render/Renderer.cpp", "screens/UIWin.h", "higher layer"),
        ("level/Level.cpp", "tests/support/EngineTest.h", "higher layer"),
        ("level/Level.cpp", "Level.h", "not a path from the project root"),
        ("newfolder/Thing.cpp", "engine/core/Log.h", "no place in the layer order"),
        ("engine/ui/Canvas.h", "engine/render/DrawList.h", None),
        ("engine/backends/sdl/SdlMain.cpp", "engine/ui/EventSystem.h", None),
        ("engine/render/DrawList.cpp", "engine/ui/Canvas.h", "higher part of the engine"),
        ("engine/core/Log.cpp", "engine/scene/GameObject.h", "higher part of the engine"),
        ("engine/newpart/Thing.cpp", "engine/core/Log.h", "no place in the engine's order"),
    ]

    def test_each_include_is_judged_by_the_layer_order(self):
        for name, included, fault in self.CASES:
            with self.subTest(name=name, included=included):
                faults = faults_in(name, f'#include <vector>\n#include "{included}"\n')
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1)
                    self.assertIn(fault, faults[0])


if __name__ == "__main__":
    sys.exit(unittest.main())
