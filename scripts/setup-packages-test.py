"""Tests of scripts/setup-packages: each case lays out a small tree, a configured build folder, a
few system files and a dpkg database that says which package installed each, and runs the check
over them."""

import os
import subprocess
import sys
import tempfile
import unittest
from importlib.machinery import SourceFileLoader

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "setup-packages")
CHECK = SourceFileLoader("setup_packages", SCRIPT).load_module()

# The packages of the small system (@SYS@ is its folder): what each installed, what it needs,
# and whether it is essential. /usr/bin/sh is a real file (the tests write it as a real path);
# its package lists it as /bin/sh, as an unmerged package does. Configure also stored what a
# pkg-config module would need to be linked statically, and the folders of one it did not find
# (ZQ2): neither is looked at.
PACKAGES = {
    "libjpeg-dev": {"depends": "libjpeg62-turbo-dev (>= 1:2)"},
    "libjpeg62-turbo-dev": {"files": ["@SYS@/usr/lib/libjpeg.so", "@SYS@/usr/include/jpeg"]},
    "libxcomposite-dev": {"files": ["@SYS@/usr/lib/libXcomposite.so"]},
    "libzq-dev": {"files": ["@SYS@/usr/include/zq"]},
    "toolchain": {"files": ["@SYS@/usr/bin/ninja"] + [f"@SYS@/usr/bin/{p}" for p in CHECK.PROGRAMS]},
    "zqview-pkg": {"files": ["@SYS@/usr/bin/zqview"]},
    "python3-zqmod": {"files": ["@SYS@/py/zqmod.py"]},
    "dash": {"files": ["/bin/sh"], "essential": "yes"},
}
SETUP = "packages=(\n  libjpeg-dev libzq-dev # the headers\n  toolchain zqview-pkg python3-zqmod\n)\n"
TREE = {
    "scripts/setup": SETUP,
    "build/CMakeCache.txt": "JPEG_LIBRARY_RELEASE:FILEPATH=@SYS@/usr/lib/libjpeg.so\n"
                            "JPEG_INCLUDE_DIR:PATH=@SYS@/usr/include/jpeg\n"
                            "X11_Xcomposite_LIB:FILEPATH=@SYS@/usr/lib/libXcomposite.so\n"
                            "CMAKE_MAKE_PROGRAM:FILEPATH=@SYS@/usr/bin/ninja\n"
                            "ZQ_FOUND:INTERNAL=1\nZQ_INCLUDE_DIRS:INTERNAL=@SYS@/usr/include/zq\n"
                            "ZQ_STATIC_INCLUDE_DIRS:INTERNAL=@SYS@/opt/static\n"
                            "ZQ2_INCLUDE_DIRS:INTERNAL=@SYS@/opt/zq2\n"
                            "GONE_LIBRARY:FILEPATH=GONE_LIBRARY-NOTFOUND\n",
    "build/build.ninja": "  LINK_LIBRARIES = @SYS@/usr/lib/libjpeg.so\n",
    "build/CMakeFiles/rules.ninja": "  command = @SYS@/usr/bin/ninja\n",
    "tests/WindowTest.cpp": 'posix_spawnp(&pid, "zqview", &actions, nullptr, argv, environ);\n'
                            'std::system("/usr/bin/sh -c true");\n',
    "tests/peer.py": "import zqmod\n",
}
SYSTEM = ["usr/lib/libjpeg.so", "usr/include/jpeg/jpeglib.h", "usr/lib/libXcomposite.so",
          "usr/include/zq/zq.h", "py/zqmod.py", "usr/bin/ninja", "usr/bin/zqview"] + [
          f"usr/bin/{p}" for p in CHECK.PROGRAMS]

PASSES = "every one of the"
CASES = [
    ("everything from named packages, their needs or essential ones passes", {}, {}, 0, PASSES),
    ("a library of a package that nobody names", {"scripts/setup": SETUP.replace("libjpeg-dev ", "")}, {},
     1, "CMakeCache.txt: JPEG_LIBRARY_RELEASE: @SYS@/usr/lib/libjpeg.so is of libjpeg62-turbo-dev: "
        "add libjpeg62-turbo-dev to scripts/setup"),
    ("a package that a named one needs only as one of a choice", {},
     {"libjpeg-dev": {"depends": "libjpeg62-turbo-dev | libjpeg9-dev"}},
     1, "add libjpeg62-turbo-dev to scripts/setup"),
    ("a library that the build links is looked at, whatever found it",
     {"build/build.ninja": "  LINK_LIBRARIES = @SYS@/usr/lib/libjpeg.so @SYS@/usr/lib/libXcomposite.so\n"}, {},
     1, "X11_Xcomposite_LIB: @SYS@/usr/lib/libXcomposite.so is of libxcomposite-dev: add libxcomposite-dev"),
    ("a pkg-config module's header folder", {"scripts/setup": SETUP.replace("libzq-dev ", "")}, {},
     1, "ZQ_INCLUDE_DIRS: @SYS@/usr/include/zq is of libzq-dev: add libzq-dev to scripts/setup"),
    ("a program that a test starts by name", {"scripts/setup": SETUP.replace("zqview-pkg ", "")}, {},
     1, "tests/WindowTest.cpp (starts zqview): @SYS@/usr/bin/zqview is of zqview-pkg: add zqview-pkg"),
    ("a program that a test starts by name and that is not installed",
     {"tests/Other.cpp": 'const std::string command = "zq-absent --text-file=" + path;\n'}, {},
     1, "tests/Other.cpp: starts zq-absent, which is not installed: add the package that gives it"),
    ("a program the tests start where grep cannot see it", {}, {"toolchain": {"files": []}},
     1, "scripts/setup-packages (PROGRAMS) (starts llvm-symbolizer): @SYS@/usr/bin/llvm-symbolizer "
        "belongs to no Debian package"),
    ("a program by its path, of a package neither named nor essential", {}, {"dash": {"files": ["/bin/sh"]}},
     1, "tests/WindowTest.cpp: /usr/bin/sh is of dash: add dash to scripts/setup"),
    ("a system file by its path that is not there", {"tests/peer.py": 'FONT = "/usr/share/zq/absent.ttf"\n'}, {},
     1, "tests/peer.py: /usr/share/zq/absent.ttf is not installed"),
    ("a Python module of a package that nobody names", {"scripts/setup": SETUP.replace(" python3-zqmod", "")}, {},
     1, "tests/peer.py (imports zqmod): @SYS@/py/zqmod.py is of python3-zqmod: add python3-zqmod"),
    ("a named package that is not installed", {"scripts/setup": SETUP.replace("toolchain", "toolchain zq-gone")}, {},
     1, "scripts/setup names zq-gone, which is not installed here: run scripts/setup"),
]


def status(packages):
    paragraphs = []
    for name, fields in sorted(packages.items()):
        lines = [f"Package: {name}", "Status: install ok installed", "Maintainer: nobody",
                 "Architecture: all", "Version: 1"]
        if fields.get("essential"):
            lines.append(f"Essential: {fields['essential']}")
        if fields.get("depends"):
            lines.append(f"Depends: {fields['depends']}")
        lines.append(f"Description: {name}")
        paragraphs.append("\n".join(lines) + "\n")
    return "\n".join(paragraphs)


def run(tree_changes, package_changes):
    with tempfile.TemporaryDirectory() as scratch:
        system = os.path.join(scratch, "sys")
        tree = os.path.join(scratch, "tree")
        admin = os.path.join(scratch, "dpkg")

        def write(path, text):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace("@SYS@", system))

        for path in SYSTEM:
            write(os.path.join(system, path), "")
            os.chmod(os.path.join(system, path), 0o755)
        for path, text in {**TREE, **tree_changes}.items():
            write(os.path.join(tree, path), text)
        packages = {**PACKAGES, **package_changes}
        write(os.path.join(admin, "status"), status(packages))
        for name, fields in packages.items():
            folders = sorted({os.path.dirname(f) for f in fields.get("files", [])})
            listed = folders + fields.get("files", [])
            write(os.path.join(admin, "info", name + ".list"), "".join(f + "\n" for f in listed))
        # The small system's programs come first on the path; its modules are the tests' Python's.
        environment = dict(os.environ, PYTHONPATH=os.path.join(system, "py"),
                           PATH=os.path.join(system, "usr", "bin") + os.pathsep + os.environ["PATH"])
        command = [sys.executable, SCRIPT, "--root", tree, "--build", os.path.join(tree, "build"),
                   "--admindir", admin, "--python", sys.executable]
        done = subprocess.run(command, capture_output=True, text=True, env=environment)
        return done.returncode, (done.stdout + done.stderr).replace(system, "@SYS@")


class SetupPackages(unittest.TestCase):
    def test_cases(self):
        for name, tree_changes, package_changes, code, line in CASES:
            with self.subTest(name):
                status_code, output = run(tree_changes, package_changes)
                self.assertEqual(status_code, code, output)
                self.assertIn(line, output)


if __name__ == "__main__":
    unittest.main()
