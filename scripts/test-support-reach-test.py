"""Tests of scripts/test-support-reach: each case lays out a small tree of packages in a scratch
folder, with one path written in one form, and runs the check over it."""

import os
import unittest

from check_support import run_over_tree

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "test-support-reach")

# Package A and package B side by side, and package A/Sub inside A's folder.
TREE = {
    "CMakeLists.txt": "add_subdirectory(A)\n",
    "A/CMakeLists.txt": "zarvo_package(A)\n",
    "A/source/Own.h": "",
    "A/tests/ATest.cpp": '#include "../source/Own.h"\n',
    "A/loopbacktests/Loop.cpp": "",
    "A/Sub/CMakeLists.txt": "zarvo_package(Sub)\n",
    "A/Sub/tests/SubFake.h": "",
    "B/CMakeLists.txt": "zarvo_package(B)\n",
    "B/tests/BFake.h": "",
    "B/source/BPrivate.h": "",
    "ZarvoLib/Lvl/CMakeLists.txt": "zarvo_game_area(Lvl)\n",
    "ZarvoLib/Lvl/source/Reader.cpp": "",
    "ZarvoLib/Lvl/tests/LvlFake.cpp": "",
    "fuzz/f/F.cpp": "",
}

# (what the case shows, the file and the text it gets, the fault printed or None when it passes)
CASES = [
    ("from the top of the tree", "A/CMakeLists.txt",
     "target_include_directories(A_tests PRIVATE ${PROJECT_SOURCE_DIR}/B/tests)\n",
     "A/CMakeLists.txt:1: reaches B/tests"),
    ("from the top through CMAKE_SOURCE_DIR, into source/", "A/CMakeLists.txt",
     "zarvo_fuzz(f INCLUDES ${CMAKE_SOURCE_DIR}/B/source/BPrivate.h)\n",
     "A/CMakeLists.txt:1: reaches B/source"),
    ("from the file's folder, up and across", "A/CMakeLists.txt",
     "target_include_directories(A_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../B/tests)\n",
     "A/CMakeLists.txt:1: reaches B/tests"),
    ("from the list's folder", "A/CMakeLists.txt",
     "zarvo_test(t INCLUDES ${CMAKE_CURRENT_LIST_DIR}/../B/tests)\n",
     "A/CMakeLists.txt:1: reaches B/tests"),
    ("down into a package nested in the folder", "A/CMakeLists.txt",
     "zarvo_package(A)\ntarget_include_directories(A_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Sub/tests)\n",
     "A/CMakeLists.txt:2: reaches A/Sub/tests"),
    ("a bare relative path", "A/CMakeLists.txt",
     "target_include_directories(A_tests PRIVATE ../B/tests)\n",
     "A/CMakeLists.txt:1: reaches B/tests"),
    ("through a variable the file sets", "A/CMakeLists.txt",
     "set(B_DIR ${CMAKE_CURRENT_SOURCE_DIR}/../B)\nzarvo_test(t INCLUDES ${B_DIR}/tests)\n",
     "A/CMakeLists.txt:2: reaches B/tests"),
    ("with a detour through the own folder", "A/CMakeLists.txt",
     "zarvo_test(t INCLUDES ${PROJECT_SOURCE_DIR}/A/./../B//tests)\n",
     "A/CMakeLists.txt:1: reaches B/tests"),
    ("inside a generator expression", "A/CMakeLists.txt",
     "target_include_directories(A PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/../B/source>)\n",
     "A/CMakeLists.txt:1: reaches B/source"),
    ("a package's own tests/ and source/ and other folders pass", "A/CMakeLists.txt",
     "zarvo_test(t INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/source\n"
     "           ${CMAKE_CURRENT_SOURCE_DIR}/loopbacktests/Loop.cpp ${PROJECT_SOURCE_DIR}/A/tests)\n",
     None),
    ("a comment passes", "A/CMakeLists.txt",
     "# once reached ${CMAKE_CURRENT_SOURCE_DIR}/../B/tests\n", None),
    ("text that names no folder there passes", "CMakeLists.txt",
     'set_tests_properties(x PROPERTIES PASS_REGULAR_EXPRESSION "C/tests")\n', None),
    ("the build checks' fixtures are their own", "CMakeLists.txt",
     "add_test(NAME n COMMAND check ${PROJECT_SOURCE_DIR}/cmake/tests/reach)\n", None),
    ("an include one folder up and across", "A/Loop.cpp",
     '#include "../B/tests/BFake.h"\n', "A/Loop.cpp:1: includes ../B/tests/BFake.h"),
    ("an include two folders up and across", "A/tests/ATest.cpp",
     '#include <string>\n#include "../../B/source/BPrivate.h"\n',
     "A/tests/ATest.cpp:2: includes ../../B/source/BPrivate.h"),
    ("an include down into a nested package", "A/tests/ATest.cpp",
     '#include "../Sub/tests/SubFake.h"\n', "A/tests/ATest.cpp:1: includes ../Sub/tests/SubFake.h"),
    ("an include from the top of the tree", "A/tests/ATest.cpp",
     '#include "B/tests/BFake.h"\n', "A/tests/ATest.cpp:1: includes B/tests/BFake.h"),
    ("an include of the own source/ from the own tests/ passes", "A/tests/ATest.cpp",
     '#include "../source/Own.h"\n#include "BFake.h"\n', None),
    ("a bare path from the top of the tree", "A/CMakeLists.txt",
     "zarvo_fuzz(f SOURCES B/source/BPrivate.h)\n", "A/CMakeLists.txt:1: reaches B/source"),
    ("a path from where game sources are named, outside GAME_SOURCES", "fuzz/f/CMakeLists.txt",
     "zarvo_fuzz(f SOURCES F.cpp)\ntarget_sources(fuzz_f PRIVATE Lvl/source/Reader.cpp)\n",
     "fuzz/f/CMakeLists.txt:2: reaches ZarvoLib/Lvl/source"),
    ("a game source in an area's tests/", "fuzz/f/CMakeLists.txt",
     "zarvo_fuzz(f SOURCES F.cpp\n           GAME_SOURCES Lvl/tests/LvlFake.cpp)\n",
     "fuzz/f/CMakeLists.txt:2: reaches ZarvoLib/Lvl/tests"),
]

# (what the case shows, the files it adds, the declared game source listed)
DECLARED = [
    ("a fuzz target's game sources", {
        "fuzz/f/CMakeLists.txt": "zarvo_fuzz(f SOURCES F.cpp\n           GAME_SOURCES Lvl/source/Reader.cpp DEPS B)\n"},
     "fuzz/f/CMakeLists.txt:2: compiles ZarvoLib/Lvl/source/Reader.cpp"),
    ("through a variable a GAME_SOURCES list names", {
        "fuzz/CMakeLists.txt": "set(SHARED_GAME\n    Lvl/source/Reader.cpp)\nadd_subdirectory(f)\n",
        "fuzz/f/CMakeLists.txt": "zarvo_fuzz(f SOURCES F.cpp GAME_SOURCES ${SHARED_GAME})\n"},
     "fuzz/CMakeLists.txt:2: compiles ZarvoLib/Lvl/source/Reader.cpp"),
]


def run(files):
    return run_over_tree(SCRIPT, files)


class TestSupportReach(unittest.TestCase):
    def test_every_form_of_a_path(self):
        for name, path, text, fault in CASES:
            with self.subTest(name):
                code, output = run({**TREE, path: text})
                if fault is None:
                    self.assertEqual(code, 0, output)
                    self.assertIn("no reach into another package's", output)
                else:
                    self.assertEqual(code, 1, output)
                    self.assertIn(f"  {fault}\n", output)
                    self.assertEqual(output.count("\n  "), 1, output)

    def test_declared_game_sources_are_listed(self):
        for name, files, line in DECLARED:
            with self.subTest(name):
                code, output = run({**TREE, **files})
                self.assertEqual(code, 0, output)
                self.assertIn(f"  {line}\n", output)
                self.assertIn("no reach into another package's", output)


if __name__ == "__main__":
    unittest.main()
