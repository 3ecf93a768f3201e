"""Tests of scripts/module-includes: each case lays out a small package with module folders in a
scratch folder and runs the check over it."""

import os
import textwrap
import unittest

from check_support import run_over_tree

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "module-includes")

ORDER = textwrap.dedent(
    """\
    # Modules
    1. **base** (strings: the `Bytes.h` readers (and writers)): `Str.h`
    2. **net** (sockets): `Sock.h`
    3. **api** (the top)
    """
)

CORVA = "SDKs/RuDure/Packages/CorvaSDK"
ZELK = "SDKs/zelk"

GROUP_ORDER = textwrap.dedent(
    """\
    # Packages
    1. **Low** (the base)
    2. **High** (on it)
    3. **zelk** (the group folder's own package, on top)
    """
)

# base is lowest, net above it, api on top; api also has public headers in a folder of its own.
# An app outside the package needs api's header, and through it every other public header. The
# package held to the public-header rule without module folders has nothing public to check.
GOOD = {
    "App/main.cpp": '#include "Pkg/api/Api.h"\n',
    f"{CORVA}/CMakeLists.txt": "zarvo_package(CorvaSDK)\n",
    "Pkg/CMakeLists.txt": "zarvo_package(Pkg)\n",
    "Pkg/MODULES.md": ORDER,
    "Pkg/include/Pkg/Str.h": "",
    "Pkg/include/Pkg/Sock.h": '#include "Pkg/Str.h"\n',
    "Pkg/include/Pkg/api/Api.h": '#include "Pkg/Sock.h"\n',
    "Pkg/source/base/Str.cpp": '#include "Pkg/Str.h"\n#include "Bytes.h"\n',
    "Pkg/source/base/Bytes.h": "",
    "Pkg/source/net/Sock.cpp": '#include "Pkg/Sock.h"\n#include "base/Bytes.h"\n#include <vector>\n',
    "Pkg/source/net/unix/Poll.cpp": '#include "../../base/Bytes.h"\n#include "Other/Thing.h"\n',
    "Pkg/source/api/Api.cpp": '#include "Pkg/api/Api.h"\n#include "net/Private.h"\n',
    "Pkg/source/net/Private.h": "",
    # Tests include whatever they test.
    "Pkg/tests/ApiTest.cpp": '#include "api/Api.cpp"\n#include "net/Private.h"\n',
    # The group of packages: Low under High under the group folder's own package, which a host
    # outside needs, and through it every public header of the group.
    "Host/main.cpp": '#include "zelk/Zelk.h"\n',
    f"{ZELK}/CMakeLists.txt": "zarvo_package(zelk)\n",
    f"{ZELK}/MODULES.md": GROUP_ORDER,
    f"{ZELK}/include/zelk/Zelk.h": '#include "zhigh/High.h"\n',
    f"{ZELK}/source/Zelk.cpp": '#include "zelk/Zelk.h"\n#include "zlow/Low.h"\n',
    f"{ZELK}/Low/CMakeLists.txt": "zarvo_package(zlow)\n",
    f"{ZELK}/Low/include/zlow/Low.h": "",
    f"{ZELK}/Low/source/Low.cpp": '#include "zlow/Low.h"\n#include "Private.h"\n',
    f"{ZELK}/Low/source/Private.h": "",
    f"{ZELK}/High/CMakeLists.txt": "zarvo_package(zhigh)\n",
    f"{ZELK}/High/include/zhigh/High.h": '#include "zlow/Low.h"\n',
    f"{ZELK}/High/source/High.cpp": '#include "zhigh/High.h"\n',
    # A package's tests include any package and their own package's private headers.
    f"{ZELK}/Low/tests/LowTest.cpp": '#include "zhigh/High.h"\n#include "Private.h"\n',
}

CASES = [
    ("includes down the order pass", {}, 0, "1 packages with module folders"),
    (
        "a public header included up the order fails, naming file and header",
        {"Pkg/source/base/Str.cpp": '#include "Pkg/Sock.h"\n'},
        1,
        'Pkg/source/base/Str.cpp includes "Pkg/Sock.h" of net, which comes after base in '
        "Pkg/MODULES.md",
    ),
    (
        "a public header including a higher module's folder fails",
        {"Pkg/include/Pkg/Sock.h": '#include "Pkg/api/Api.h"\n'},
        1,
        'Pkg/include/Pkg/Sock.h includes "Pkg/api/Api.h" of api',
    ),
    (
        "a private header of a higher module through its folder fails",
        {"Pkg/source/base/Str.cpp": '#include "net/Private.h"\n'},
        1,
        'includes "net/Private.h" of net',
    ),
    (
        "a relative path up into a higher module fails",
        {"Pkg/source/base/Str.cpp": '#include "../net/Private.h"\n'},
        1,
        'includes "../net/Private.h" of net',
    ),
    (
        "a public header the order does not list fails",
        {"Pkg/include/Pkg/Extra.h": ""},
        1,
        "Pkg/include/Pkg/Extra.h: MODULES.md lists it under no module",
    ),
    (
        "a listed header that does not exist fails",
        {"Pkg/MODULES.md": ORDER.replace("`Str.h`", "`Str.h`, `Gone.h`")},
        1,
        "Pkg/MODULES.md lists 'Gone.h', no public header",
    ),
    (
        "a module folder the order does not list fails",
        {"Pkg/source/extra/Extra.cpp": ""},
        1,
        "no place for the module folder source/extra",
    ),
    (
        "a source outside every module folder fails",
        {"Pkg/source/Loose.h": ""},
        1,
        "Pkg/source/Loose.h sits in no module folder",
    ),
    (
        "module folders without an order fail",
        {"Pkg/MODULES.md": None},
        1,
        "Pkg: module folders api base net and no MODULES.md to order them",
    ),
    (
        "a package with one folder under source/ needs no order",
        {
            "Flat/CMakeLists.txt": "zarvo_package(Flat)\n",
            "Flat/source/Flat.cpp": "",
            "Flat/source/gen/Made.cpp": "",
        },
        0,
        "1 packages with module folders",
    ),
    (
        "the game's areas are left to the layers check",
        {
            "Game/CMakeLists.txt": "zarvo_game_area(Game)\n",
            "Game/source/Classic/A.cpp": "",
            "Game/source/Arcade/B.cpp": "",
        },
        0,
        "1 packages with module folders",
    ),
    (
        "a public header of a module folder only its own package includes fails, naming its home",
        {
            "Pkg/include/Pkg/api/Extra.h": "",
            "Pkg/source/api/Api.cpp": '#include "Pkg/api/Api.h"\n#include "Pkg/api/Extra.h"\n',
        },
        1,
        "Pkg/include/Pkg/api/Extra.h: no file outside Pkg includes it, nor a public header of "
        "Pkg's that one does; it belongs in Pkg/source/api/",
    ),
    (
        "a listed public header goes to the folder of the module that lists it",
        {"Pkg/include/Pkg/api/Api.h": ""},
        1,
        "Pkg/include/Pkg/Sock.h: no file outside Pkg includes it, nor a public header of Pkg's "
        "that one does; it belongs in Pkg/source/net/",
    ),
    (
        "a header needed only through a needless public header fails too",
        {"Pkg/include/Pkg/api/Api.h": ""},
        1,
        "Pkg/include/Pkg/Str.h: no file outside Pkg includes it",
    ),
    (
        "the package's own tests do not make a header needed",
        {"App/main.cpp": "", "Pkg/tests/ApiTest.cpp": '#include "Pkg/api/Api.h"\n'},
        1,
        "Pkg/include/Pkg/api/Api.h: no file outside Pkg includes it",
    ),
    (
        "a header a benchmark includes is needed",
        {"App/main.cpp": "", "bench/PkgBench.cpp": '#include "Pkg/api/Api.h"\n'},
        0,
        "1 packages with module folders",
    ),
    (
        "a package inside the package's folder is outside it",
        {
            "App/main.cpp": "",
            "Pkg/tools/Tool/CMakeLists.txt": "zarvo_package(Tool)\n",
            "Pkg/tools/Tool/source/Tool.cpp": '#include "Pkg/api/Api.h"\n',
        },
        0,
        "1 packages with module folders",
    ),
    (
        "the named package without module folders is held to the rule, its home its source/",
        {
            f"{CORVA}/include/CorvaSDK/Wire.h": "",
            f"{CORVA}/source/Wire.cpp": '#include "CorvaSDK/Wire.h"\n',
        },
        1,
        f"{CORVA}/include/CorvaSDK/Wire.h: no file outside CorvaSDK includes it, nor a public "
        f"header of CorvaSDK's that one does; it belongs in {CORVA}/source/",
    ),
    (
        "the named package's headers that others include pass",
        {
            f"{CORVA}/include/CorvaSDK/Wire.h": "",
            "App/main.cpp": '#include "Pkg/api/Api.h"\n#include "CorvaSDK/Wire.h"\n',
        },
        0,
        "every public header of theirs and of 4 more packages needed outside its package",
    ),
    (
        "the named package gone fails rather than going unchecked",
        {f"{CORVA}/CMakeLists.txt": None},
        1,
        f"{CORVA}: named in HELD_WITHOUT_MODULES, but no package",
    ),
    (
        "a package of the group including a package after its own fails, naming file and header",
        {f"{ZELK}/Low/source/Low.cpp": '#include "zhigh/High.h"\n'},
        1,
        f'{ZELK}/Low/source/Low.cpp includes "zhigh/High.h" of High, which comes after Low in '
        f"{ZELK}/MODULES.md",
    ),
    (
        "a package in the group's folder that the order does not list fails",
        {f"{ZELK}/Extra/CMakeLists.txt": "zarvo_package(zextra)\n"},
        1,
        f"{ZELK}/MODULES.md: no place for the package {ZELK}/Extra",
    ),
    (
        "a listed package that does not exist fails",
        {f"{ZELK}/MODULES.md": GROUP_ORDER + "4. **Gone**\n"},
        1,
        "'Gone' is no package of the group",
    ),
    (
        "a group's package's public header only its own package needs fails, its home its source/",
        {
            f"{ZELK}/High/include/zhigh/Only.h": "",
            f"{ZELK}/High/source/High.cpp": '#include "zhigh/High.h"\n#include "zhigh/Only.h"\n',
        },
        1,
        f"{ZELK}/High/include/zhigh/Only.h: no file outside High includes it, nor a public header "
        f"of High's that one does; it belongs in {ZELK}/High/source/",
    ),
    (
        "the group without its order fails rather than going unchecked",
        {f"{ZELK}/MODULES.md": None},
        1,
        f"{ZELK}: named in PACKAGE_GROUPS, but no MODULES.md there",
    ),
    (
        "a module listed twice fails",
        {"Pkg/MODULES.md": ORDER + "4. **base**\n"},
        1,
        "'base' is listed twice",
    ),
]


def run(command, files):
    return run_over_tree(SCRIPT, files, command)


class ModuleIncludesCheck(unittest.TestCase):
    def test_cases(self):
        for name, changes, status, line in CASES:
            with self.subTest(name):
                code, output = run("check", {**GOOD, **changes})
                self.assertEqual(code, status, output)
                self.assertIn(line, output)

    def test_graph_marks_arrows_up_the_order_and_names_the_cycle(self):
        files = {**GOOD, "Pkg/source/net/Sock.cpp": '#include "Pkg/api/Api.h"\n'}
        code, output = run("graph", files)
        self.assertEqual(code, 0, output)
        self.assertIn("net -> api: 1 files   (up the order)", output)
        self.assertIn("cycle of 2 modules: api net", output)
        self.assertIn(f"{ZELK}: 3 modules, 3 module-to-module arrows", output)
        self.assertIn("zelk -> Low: 1 files", output)


if __name__ == "__main__":
    unittest.main()
