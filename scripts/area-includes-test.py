"""Tests of scripts/area-includes: each case lays out a small game library in a scratch folder and
runs the check over it."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "area-includes")

LAYERS = textwrap.dedent(
    """\
    # Layers
    1. **Base** (values): `Clock`
    2. **Simulation** (world): `World`
    3. **Flow** (screens): `Screens`
    """
)


def area(deps="", files=None):
    return {"deps": deps, "files": files or {}}


# Clock is lowest, World above it, Screens on top; each case changes what one area declares or
# includes, and says whether the check passes and a line it prints.
GOOD = {
    "Clock": area(
        files={
            "include/ZarvoLibClock/Clock.h": '#include "ZarvoLibClock/Tick.h"\n',
            "include/ZarvoLibClock/Tick.h": "",
            # Clock's up-call list, a second layer's, which binds one setter.
            "include/ZarvoLibClock/ClockUpCalls.h": "",
            "source/ClockUpCalls.cpp": "SetTickSource(calls.mTick);\n",
            # Clock's second list, which a higher area binds; its Bind's definition is no binding.
            "include/ZarvoLibClock/ClockHostUpCalls.h": "",
            "source/ClockHostUpCalls.cpp": "ClockHostUpCalls ClockHostUpCalls::Bind(const ClockHostUpCalls& calls)\n"
            "{ SetFontSource(calls.mFont); }\n",
        }
    ),
    "World": area(
        "PRIVATE_DEPS ZarvoLibClock",
        {
            "include/ZarvoLibWorld/World.h": "",
            "source/World.cpp": '#include "ZarvoLibClock/Clock.h"\n',
            # World's up-call list, which binds two setters; World defines them.
            "include/ZarvoLibWorld/WorldUpCalls.h": "",
            "source/WorldUpCalls.cpp": "Events::SetHandler(calls.mpEvents);\nSetPauseQuery(calls.mpPause);\n",
            "source/Events.cpp": "IEvents* Events::SetHandler(IEvents* handler) { return handler; }\n",
            # World binds Clock's second list, once; a comment may name the binding.
            "source/Start.cpp": '#include "ZarvoLibClock/ClockHostUpCalls.h"\n'
            "// ClockHostUpCalls::Bind(answers) at start:\n"
            "const bool kBound = (ZarvoLib::ClockHostUpCalls::Bind(World::HostAnswers()), true);\n",
        },
    ),
    "Screens": area(
        "DEPS ZarvoLibWorld PRIVATE_DEPS ZarvoLibClock",
        {
            "include/ZarvoLibScreens/Screen.h": '#include "ZarvoLibWorld/World.h"\n',
            "source/Screen.cpp": '#include "ZarvoLibClock/Clock.h"\n#include "Private.h"\n',
            "source/Private.h": "",
            # The game's binding gives World's up-calls through the list; a comment may name a setter
            # and a test may give one itself.
            "source/Binding.cpp": '#include "ZarvoLibClock/ClockUpCalls.h"\n#include "ZarvoLibWorld/WorldUpCalls.h"\n'
            "// not Events::SetHandler(&x) but:\nWorldUpCalls::Bind(calls);\nClockUpCalls::Bind(ticks);\n",
            "tests/EventsTest.cpp": "Events::SetHandler(&fake);\nClockHostUpCalls::Bind(ClockHostUpCalls{});\n",
        },
    ),
}

# Files of the tree outside the game library: the shell includes the top area's header.
OUTSIDE = {"Shell/main.cpp": '#include "ZarvoLibScreens/Screen.h"\n'}

WRONG_WAY = '#include "ZarvoLibClock/Clock.h"\n#include "ZarvoLibScreens/Screen.h"\n'

CASES = [
    ("downward includes that are declared pass", {}, 0, "3 areas in layers"),
    (
        "an undeclared include fails, naming file and header",
        {"World": area("PRIVATE_DEPS ZarvoLibClock", {"source/World.cpp": WRONG_WAY})},
        1,
        'ZarvoLib/World/source/World.cpp includes "ZarvoLibScreens/Screen.h" of Screens, which '
        "ZarvoLib/World/CMakeLists.txt does not declare",
    ),
    (
        "a declared area of a higher layer fails",
        {"World": area("PRIVATE_DEPS ZarvoLibClock ZarvoLibScreens")},
        1,
        "ZarvoLib/World/CMakeLists.txt declares Screens, which sits in layer 3, above World's layer 2",
    ),
    (
        "a private header of another area counts as an include of it",
        {"World": area("PRIVATE_DEPS ZarvoLibClock", {"source/World.cpp": '#include "Private.h"\n'})},
        1,
        'includes "Private.h" of Screens',
    ),
    (
        "a public header that only its own area includes fails",
        {
            "World": area(
                "PRIVATE_DEPS ZarvoLibClock",
                {
                    "include/ZarvoLibWorld/World.h": "",
                    "include/ZarvoLibWorld/Helper.h": "",
                    "source/World.cpp": '#include "ZarvoLibWorld/Helper.h"\n',
                    "tests/WorldTest.cpp": '#include "ZarvoLibWorld/Helper.h"\n',
                },
            )
        },
        1,
        "ZarvoLib/World/include/ZarvoLibWorld/Helper.h: no file outside World includes it, nor a public "
        "header of World's that one does; it belongs in ZarvoLib/World/source/",
    ),
    (
        "a listed up-call given outside the list's area fails",
        {
            "Screens": area(
                "DEPS ZarvoLibWorld PRIVATE_DEPS ZarvoLibClock",
                {**GOOD["Screens"]["files"], "source/Events.cpp": "Events::SetHandler(&gScreenEvents);\n"},
            )
        },
        1,
        "ZarvoLib/Screens/source/Events.cpp gives Events::SetHandler, an up-call that "
        "ZarvoLib/World/source/WorldUpCalls.cpp binds: only its binding gives it",
    ),
    (
        "a listed setter is found under its namespace too",
        {
            "Screens": area(
                "DEPS ZarvoLibWorld PRIVATE_DEPS ZarvoLibClock",
                {**GOOD["Screens"]["files"], "include/ZarvoLibScreens/Pause.h": "ZarvoLib::SetPauseQuery (&q);\n"},
            )
        },
        1,
        "ZarvoLib/Screens/include/ZarvoLibScreens/Pause.h gives SetPauseQuery",
    ),
    (
        "each layer's list is checked: a lower layer's up-call given in another area fails",
        {
            "World": area(
                "PRIVATE_DEPS ZarvoLibClock",
                {**GOOD["World"]["files"], "source/World.cpp": '#include "ZarvoLibClock/Clock.h"\nSetTickSource(t);\n'},
            )
        },
        1,
        "ZarvoLib/World/source/World.cpp gives SetTickSource, an up-call that "
        "ZarvoLib/Clock/source/ClockUpCalls.cpp binds",
    ),
    (
        "a listed up-call given in the list's own area, outside the list, fails",
        {
            "World": area(
                "PRIVATE_DEPS ZarvoLibClock",
                {**GOOD["World"]["files"], "source/Swap.cpp": "IEvents* Swap() { return Events::SetHandler(&gEvents); }\n"},
            )
        },
        1,
        "ZarvoLib/World/source/Swap.cpp gives Events::SetHandler",
    ),
    (
        "a listed setter declared or defined in another area passes",
        {
            "Screens": area(
                "DEPS ZarvoLibWorld PRIVATE_DEPS ZarvoLibClock",
                {
                    **GOOD["Screens"]["files"],
                    "source/Ticks.h": "TickSource SetTickSource(TickSource source);\n",
                    "source/Ticks.cpp": "const TickSource* SetTickSource(const TickSource* source) { return source; }\n",
                },
            )
        },
        0,
        "every listed up-call given only through its list",
    ),
    (
        "a setter of the same name under another class passes",
        {
            "Screens": area(
                "DEPS ZarvoLibWorld PRIVATE_DEPS ZarvoLibClock",
                {**GOOD["Screens"]["files"], "source/Menu.cpp": "MenuEvents::SetHandler(&gMenu);\n"},
            )
        },
        0,
        "every listed up-call given only through its list",
    ),
    (
        "an area's second list is checked too: its setter given outside it fails",
        {
            "Screens": area(
                "DEPS ZarvoLibWorld PRIVATE_DEPS ZarvoLibClock",
                {**GOOD["Screens"]["files"], "source/Fonts.cpp": "void Start() { SetFontSource(&gFonts); }\n"},
            )
        },
        1,
        "ZarvoLib/Screens/source/Fonts.cpp gives SetFontSource, an up-call that "
        "ZarvoLib/Clock/source/ClockHostUpCalls.cpp binds",
    ),
    (
        "one list giving a setter of its area's other list fails",
        {
            "Clock": area(
                files={
                    **GOOD["Clock"]["files"],
                    "source/ClockHostUpCalls.cpp": "SetFontSource(calls.mFont);\nSetTickSource(calls.mTick);\n",
                }
            )
        },
        1,
        "ZarvoLib/Clock/source/ClockHostUpCalls.cpp gives SetTickSource, an up-call that "
        "ZarvoLib/Clock/source/ClockUpCalls.cpp binds",
    ),
    (
        "a list bound in two files fails, naming both",
        {
            "Screens": area(
                "DEPS ZarvoLibWorld PRIVATE_DEPS ZarvoLibClock",
                {
                    **GOOD["Screens"]["files"],
                    "source/Binding.cpp": GOOD["Screens"]["files"]["source/Binding.cpp"]
                    + "ClockHostUpCalls::Bind(hosts);\n",
                },
            )
        },
        1,
        "ClockHostUpCalls is bound in ZarvoLib/Screens/source/Binding.cpp and "
        "ZarvoLib/World/source/Start.cpp: a list is bound in one place",
    ),
    (
        "an area missing from the layers fails",
        {"Extra": area()},
        2,
        "no layer for Extra",
    ),
]

# Files outside the game library that give a listed up-call: a benchmark or a program fails, a
# test of its own passes.
OUTSIDE_CASES = [
    (
        "a benchmark giving a listed up-call fails",
        {"bench/clock/ClockBench.cpp": "void Start() { SetTickSource(&gTicks); }\n"},
        1,
        "bench/clock/ClockBench.cpp gives SetTickSource, an up-call that "
        "ZarvoLib/Clock/source/ClockUpCalls.cpp binds",
    ),
    (
        "a program giving a listed up-call fails",
        {"Shell/source/Start.cpp": "ZarvoLib::Events::SetHandler(&gEvents);\n"},
        1,
        "Shell/source/Start.cpp gives Events::SetHandler",
    ),
    (
        "a benchmark binding a list the game binds fails",
        {"bench/clock/ClockBench.cpp": "void Start() { ZarvoLib::WorldUpCalls::Bind(calls); }\n"},
        1,
        "WorldUpCalls is bound in ZarvoLib/Screens/source/Binding.cpp and bench/clock/ClockBench.cpp",
    ),
    (
        "a test outside the game library may give one itself",
        {"Shell/tests/StartTest.cpp": "Events::SetHandler(&fake);\n"},
        0,
        "every listed up-call given only through its list",
    ),
]

CYCLE_LAYERS = LAYERS.replace("`World`", "`World`, `Types`")
CYCLE = {
    "World": area("PRIVATE_DEPS ZarvoLibTypes"),
    "Types": area("PRIVATE_DEPS ZarvoLibWorld"),
}


def lay_out(root, areas, layers, outside=OUTSIDE):
    for path, text in outside.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    for name, layout in areas.items():
        folder = os.path.join(root, "ZarvoLib", name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write(f"# The {name} area.\nzarvo_game_area({name} {layout['deps']})\n")
        for path, text in layout["files"].items():
            full = os.path.join(folder, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
    with open(os.path.join(root, "ZarvoLib", "LAYERS.md"), "w", encoding="utf-8") as f:
        f.write(layers)


def run_check(areas, layers=LAYERS, outside=OUTSIDE):
    with tempfile.TemporaryDirectory() as root:
        lay_out(root, areas, layers, outside)
        done = subprocess.run(
            [sys.executable, SCRIPT, "check", "--root", root], capture_output=True, text=True
        )
        return done.returncode, done.stdout + done.stderr


class AreaIncludesCheck(unittest.TestCase):
    def test_cases(self):
        for name, changes, status, line in CASES:
            with self.subTest(name):
                areas = {**GOOD, **changes}
                code, output = run_check(areas)
                self.assertEqual(code, status, output)
                self.assertIn(line, output)

    def test_outside_cases(self):
        for name, files, status, line in OUTSIDE_CASES:
            with self.subTest(name):
                code, output = run_check(GOOD, outside={**OUTSIDE, **files})
                self.assertEqual(code, status, output)
                self.assertIn(line, output)

    def test_declared_cycle_inside_a_layer_fails(self):
        code, output = run_check({**GOOD, **CYCLE}, layers=CYCLE_LAYERS)
        self.assertEqual(code, 1, output)
        self.assertIn("the declared areas form a cycle: Types World", output)

    def test_graph_names_the_cycle_of_includes(self):
        areas = {
            **GOOD,
            "World": area("PRIVATE_DEPS ZarvoLibClock", {"source/World.cpp": WRONG_WAY}),
        }
        with tempfile.TemporaryDirectory() as root:
            lay_out(root, areas, LAYERS)
            done = subprocess.run(
                [sys.executable, SCRIPT, "graph", "--root", root], capture_output=True, text=True
            )
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("World -> Screens: 1 files   (not declared)", done.stdout)
        self.assertIn("cycle of 2 areas: Screens World", done.stdout)


if __name__ == "__main__":
    unittest.main()
