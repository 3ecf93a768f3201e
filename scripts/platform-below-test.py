"""Tests of scripts/platform-below: each case lays out a small tree with a platform package and
packages beside and above it, and runs the check over it."""

import os
import unittest

from check_support import run_over_tree

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "platform-below")

# Base (beside the platform: it uses nothing of it), Platform and its stand-in Stand, Net (above:
# it uses Platform) and Game (above through Net).
TREE = {
    "Base/CMakeLists.txt": "zarvo_package(Base)\n",
    "Base/include/Base/Base.h": "",
    "Platform/CMakeLists.txt": "zarvo_package(Platform DEPS Threads::Threads PRIVATE_DEPS Base)\n",
    "Platform/include/Platform/Clock.h": '#include "Base/Base.h"\n#include <vector>\n',
    "Platform/Stand/CMakeLists.txt": "zarvo_package(Stand DEPS Platform PRIVATE_DEPS OpenSSL::Crypto)\n",
    "Platform/Stand/source/Stand.cpp": '#include "Platform/Clock.h"\n',
    "Net/CMakeLists.txt": "zarvo_package(Net PRIVATE_DEPS Platform)\n",
    "Net/include/Net/Net.h": "",
    "Game/CMakeLists.txt": "add_library(Game STATIC game.cpp)\ntarget_link_libraries(Game PRIVATE Net)\n",
    "Game/include/Game/Game.h": "",
}

CASES = [
    ("the platform on itself, beside it and on the system passes", {}, 0,
     "Platform/ depends on nothing above the platform"),
    ("a package above, declared", {
        "Platform/Stand/CMakeLists.txt": "zarvo_package(Stand DEPS Platform PRIVATE_DEPS Net)\n"},
     1, "Platform/Stand/CMakeLists.txt: Stand links Net, which is above the platform"),
    ("a package above through another, linked by hand", {
        "Platform/Stand/CMakeLists.txt": "zarvo_package(Stand DEPS Platform)\n"
                                         "target_link_libraries(Stand PRIVATE Game)\n"},
     1, "Stand links Game, which is above the platform"),
    ("a header of a package above", {"Platform/Stand/source/Stand.cpp": '#include "Net/Net.h"\n'},
     1, "Platform/Stand/source/Stand.cpp includes Net/, of Net, which is above the platform"),
    ("the UI kit on the text engine above is refused, the link and the header alike", {
        "Platform/uik/CMakeLists.txt": "zarvo_package(uik DEPS Platform PRIVATE_DEPS VyText)\n",
        "Platform/uik/source/Typeface.cpp": '#include "VyText/FontServer.h"\n',
        "VyIO/CMakeLists.txt": "zarvo_package(VyIO PRIVATE_DEPS Platform)\n",
        "VyText/CMakeLists.txt": "zarvo_package(VyText DEPS VyIO)\n",
        "VyText/include/VyText/FontServer.h": ""},
     1, "Platform/uik/source/Typeface.cpp includes VyText/, of VyText, which is above the platform"),
    ("an engine above that implements a platform interface passes", {
        "Platform/uik/CMakeLists.txt": "zarvo_package(uik DEPS Platform TEST_DEPS Text)\n",
        "Platform/uik/include/uik/TextRasterizer.h": "",
        "Text/CMakeLists.txt": "zarvo_package(Text DEPS uik PRIVATE_DEPS VyText)\n",
        "Text/source/Engine.cpp": '#include "uik/TextRasterizer.h"\n#include "VyText/FontServer.h"\n',
        "VyIO/CMakeLists.txt": "zarvo_package(VyIO PRIVATE_DEPS Platform)\n",
        "VyText/CMakeLists.txt": "zarvo_package(VyText DEPS VyIO)\n",
        "VyText/include/VyText/FontServer.h": ""},
     0, "Platform/ depends on nothing above the platform"),
    ("tests may use a package above", {
        "Platform/Stand/CMakeLists.txt": "zarvo_package(Stand DEPS Platform TEST_DEPS Net)\n",
        "Platform/Stand/tests/StandTest.cpp": '#include "Net/Net.h"\n'},
     0, "Platform/ depends on nothing above the platform"),
]


def run(files):
    return run_over_tree(SCRIPT, files)


class PlatformBelow(unittest.TestCase):
    def test_cases(self):
        for name, changes, status, line in CASES:
            with self.subTest(name):
                code, output = run({**TREE, **changes})
                self.assertEqual(code, status, output)
                self.assertIn(line, output)


if __name__ == "__main__":
    unittest.main()
