"""The launcher: the bundle's view with the game's configuration, the device's log-in kept across
runs, the services stopped however the game ends, and damaged state named rather than met."""

import concurrent.futures
import json
import os
import shutil
import socket
import stat
import sqlite3
import subprocess
import sys
import tempfile
import unittest

from zarvo_services import launch
from zarvo_services.store import Store, online_id

PACKAGE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class BundleViewTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.bundle = os.path.join(self.scratch.name, "zarvo.app")
        os.makedirs(os.path.join(self.bundle, "IOS", "sheets"))
        for name in ("Info", "IOS/DATA.BIN", "IOS/sheets/A.PNG", "IOS/SKUCONFIG.INI"):
            with open(os.path.join(self.bundle, name), "w") as made:
                made.write(name)
        self.folder = os.path.join(self.scratch.name, "online")
        os.makedirs(self.folder)

    def tearDown(self):
        self.scratch.cleanup()

    def test_view_links_the_bundle_and_holds_its_own_private_configuration(self):
        for run, port in enumerate((4100, 4200)):
            with self.subTest(run=run):
                view = launch.bundle_view(self.folder, self.bundle, [("OnlineRedirector", f"127.0.0.1:{port}")])
                config = os.path.join(view, "IOS", "SKUCONFIG.INI")
                with open(config) as text:
                    self.assertEqual(text.read(), f"OnlineRedirector=127.0.0.1:{port}\n")
                self.assertEqual(stat.S_IMODE(os.stat(config).st_mode), 0o600)
                self.assertFalse(os.path.islink(config))
                with open(os.path.join(view, "IOS", "sheets", "A.PNG")) as linked:
                    self.assertEqual(linked.read(), "IOS/sheets/A.PNG")
                self.assertTrue(os.path.islink(os.path.join(view, "Info")))
        # Replacing the view never touched the bundle itself, its own configuration included.
        with open(os.path.join(self.bundle, "IOS", "SKUCONFIG.INI")) as own:
            self.assertEqual(own.read(), "IOS/SKUCONFIG.INI")
        self.assertEqual(sorted(os.listdir(os.path.join(self.bundle, "IOS"))), ["DATA.BIN", "SKUCONFIG.INI", "sheets"])

    def test_configuration_the_game_would_cut_is_refused(self):
        cases = [("a value past the game's limit", [("OnlineAuthority", "/" + "a" * 255)]),
                 ("a file past the game's limit", [(f"Key{n}", "v" * 100) for n in range(5)])]
        for what, settings in cases:
            with self.subTest(what):
                with self.assertRaises(ValueError):
                    launch.bundle_view(self.folder, self.bundle, settings)
        launch.bundle_view(self.folder, self.bundle, [("OnlineAuthority", "/" + "a" * 254)])

    def test_device_login_is_made_once_and_kept(self):
        store = Store(os.path.join(self.folder, "services.db"))
        self.addCleanup(store.close)
        first = launch.device_login(self.folder, store)
        self.assertEqual(launch.device_login(self.folder, store), first)
        token_file = os.path.join(self.folder, "device.token")
        self.assertEqual(stat.S_IMODE(os.stat(token_file).st_mode), 0o600)
        self.assertEqual(online_id(store.device_login(first[1])["id"]), first[0])
        # A token the store no longer knows (a reset database) makes a new log-in.
        with open(token_file, "w") as stale:
            stale.write("1 pelmar-unknown\n")
        renewed = launch.device_login(self.folder, store)
        self.assertNotEqual(renewed[1], "pelmar-unknown")
        self.assertIsNotNone(store.device_login(renewed[1]))

    def test_game_options_lose_their_bundle_to_the_view(self):
        cases = [
            (["zarvo", "--bundle", "b.app", "--frames", "9"], ["zarvo", "--frames", "9"], "b.app"),
            (["zarvo", "--frames", "9"], ["zarvo", "--frames", "9"], None),
            (["zarvo", "--bundle"], ["zarvo", "--bundle"], None),
        ]
        for command, kept, bundle in cases:
            with self.subTest(command=command):
                self.assertEqual(launch.without_bundle(command), (kept, bundle))


class GameEndTest(unittest.TestCase):
    """The services stop, and the launcher exits as the game did, whatever ends the game."""

    def run_launcher(self, game):
        with tempfile.TemporaryDirectory() as scratch:
            home = os.path.join(scratch, "new", "home")
            bundle = os.path.join(scratch, "b.app")
            os.makedirs(os.path.join(bundle, "IOS"))
            done = subprocess.run([sys.executable, "-m", "zarvo_services", "--home", home, "--bundle", bundle, "--",
                                   "/bin/sh", "-c", game], env=dict(os.environ, PYTHONPATH=PACKAGE),
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120, check=False)
            with open(os.path.join(home, "online", "services.log")) as log:
                entries = [json.loads(line) for line in log]
            for made in ("new", "new/home", "new/home/online"):
                self.assertEqual(stat.S_IMODE(os.stat(os.path.join(scratch, made)).st_mode), 0o700, made)
            left = sorted(os.listdir(os.path.join(home, "online")))
        return done.returncode, entries, left

    def test_services_stop_when_the_game_exits_or_crashes(self):
        cases = [("an exit", "exit 3", 3), ("a crash", "kill -SEGV $$", 128 + 11)]
        for what, game, status in cases:
            with self.subTest(what):
                returned, entries, left = self.run_launcher(game)
                self.assertEqual(returned, status)
                # The launcher's process, where the services run, has ended after stopping them.
                self.assertEqual(entries[-1]["event"], "stopped")
                # Every connection to the database was closed: what was written is in services.db
                # alone, so the file can be moved aside or checked whole.
                self.assertFalse([name for name in left if name.startswith("services.db-")], left)


class SharedServicesTest(unittest.TestCase):
    """Two home folders with ZARVO_SERVICES keep one database and one authority, each with a device
    account of its own."""

    def test_two_homes_share_the_services_and_keep_their_own_device(self):
        with tempfile.TemporaryDirectory() as scratch:
            shared = os.path.join(scratch, "services")
            bundle = os.path.join(scratch, "b.app")
            os.makedirs(os.path.join(bundle, "IOS"))
            configurations = []
            for name in ("ann", "bob"):
                home = os.path.join(scratch, name)
                done = subprocess.run([sys.executable, "-m", "zarvo_services", "--home", home, "--bundle", bundle,
                                       "--", "/bin/sh", "-c", "cat \"$3/IOS/SKUCONFIG.INI\"", "game", "--bundle"],
                                      env=dict(os.environ, PYTHONPATH=PACKAGE, ZARVO_SERVICES=shared),
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120, check=False)
                self.assertEqual(done.returncode, 0, done.stdout)
                configurations.append(dict(line.split("=", 1) for line in done.stdout.decode().splitlines()
                                           if "=" in line))
                self.assertTrue(os.path.exists(os.path.join(home, "online", "device.token")))
                self.assertFalse(os.path.exists(os.path.join(home, "online", "services.db")))
                self.assertEqual(stat.S_IMODE(os.stat(shared).st_mode), 0o700)
            self.assertNotEqual(configurations[0]["DeviceAccountId"], configurations[1]["DeviceAccountId"])
            self.assertEqual(configurations[0]["OnlineAuthority"], configurations[1]["OnlineAuthority"])
            with sqlite3.connect(os.path.join(shared, "services.db")) as db:
                self.assertEqual(db.execute("SELECT COUNT(*) FROM accounts").fetchone()[0], 2)


def read_bytes(path):
    with open(path, "rb") as kept:
        return kept.read()


def overwrite(path, data, at=0):
    with open(path, "r+b" if at else "wb") as damaged:
        damaged.seek(at)
        damaged.write(data)


class DamagedStateTest(unittest.TestCase):
    """Each damaged or missing piece of the services' state: the launcher says in one line what is
    wrong and how to reset it and stops before the game (leaving the piece as it was), or makes a
    missing piece again and plays; it never ends with a traceback and never waits for an answer."""

    CASES = [
        # (what, piece under online/, damage, game runs, words of the one line)
        ("a services.db of other bytes", "services.db", lambda p: overwrite(p, os.urandom(3000)), False,
         "services.db is damaged (file is not a database): move it aside or delete it"),
        ("a services.db with its pages overwritten", "services.db", lambda p: overwrite(p, b"x" * 20000, 4096),
         False, "services.db is damaged (database disk image is malformed)"),
        ("a device.token of other words", "device.token", lambda p: overwrite(p, b"garbage\n"), False,
         "device.token is damaged (it holds no account number and token): delete it"),
        ("a device.token that is not text", "device.token", lambda p: overwrite(p, b"\xff\xfe 7"), False,
         "device.token is damaged"),
        ("certs/ca.der deleted", "certs/ca.der", os.remove, True,
         "certs lacked ca.der: made a new authority and server certificate there"),
        ("a certs/ca.der that is no certificate", "certs/ca.der", lambda p: overwrite(p, b"x"), True,
         "certs lacked a readable ca.der: made a new authority"),
        ("certs/nssdb/cert9.db deleted", "certs/nssdb/cert9.db", os.remove, True, "certs lacked nssdb/cert9.db"),
        ("a damaged certs/nssdb/cert9.db", "certs/nssdb/cert9.db", lambda p: overwrite(p, os.urandom(5000)), False,
         "certs/nssdb cannot be used: (SEC_ERROR_BAD_DATABASE)"),
        ("a certs/sdk-server.pem that is no certificate", "certs/sdk-server.pem", lambda p: overwrite(p, b"x"),
         True, "certs lacked a readable sdk-server.pem: made a new authority and certificate"),
        ("a damaged certs/sdk-server.key", "certs/sdk-server.key", lambda p: overwrite(p, b"x"), False,
         "certs/sdk-server.key does not go with"),
    ]

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.bundle = os.path.join(cls.scratch.name, "b.app")
        os.makedirs(os.path.join(cls.bundle, "IOS"))
        cls.healthy = os.path.join(cls.scratch.name, "healthy")
        returned, said = cls.launch(cls.healthy)
        assert returned == 0 and "game started" in said, said

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    @classmethod
    def launch(cls, home):
        # The limit only keeps a fault from holding the test: the launcher's tools end by their own.
        done = subprocess.run([sys.executable, "-m", "zarvo_services", "--home", home, "--bundle", cls.bundle, "--",
                               "/bin/sh", "-c", "echo game started"], env=dict(os.environ, PYTHONPATH=PACKAGE),
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=600, check=False)
        return done.returncode, done.stdout.decode(errors="replace")

    def test_each_damaged_piece_is_named_with_its_reset_or_made_again(self):
        cases = []
        for index, (what, piece, damage, plays, words) in enumerate(self.CASES):
            home = os.path.join(self.scratch.name, f"case{index}")
            shutil.copytree(self.healthy, home, symlinks=True)
            path = os.path.join(home, "online", piece)
            damage(path)
            token = read_bytes(os.path.join(home, "online", "device.token"))
            left = read_bytes(path) if os.path.exists(path) else None
            cases.append((what, home, path, plays, words, token, left))
        # The launchers of all cases run side by side, then those that played start once more.
        with concurrent.futures.ThreadPoolExecutor(len(cases)) as pool:
            first = list(pool.map(lambda case: self.launch(case[1]), cases))
            again = list(pool.map(lambda case: self.launch(case[1]) if case[3] else None, cases))
        for (what, home, path, plays, words, token, left), (returned, said), later in zip(cases, first, again):
            with self.subTest(what):
                self.assertNotIn("Traceback", said)
                lines = [line for line in said.splitlines() if line.startswith("online services:")]
                self.assertIn(words, lines[0] if lines else said)
                if plays:
                    self.assertEqual(returned, 0, said)
                    self.assertIn("game started", said)
                    # What was there and sound stays: the device keeps its account.
                    self.assertEqual(read_bytes(os.path.join(home, "online", "device.token")), token)
                    self.assertEqual(later[0], 0, later[1])
                    self.assertNotIn("lacked", later[1], "the remade folder serves the next start as it is")
                else:
                    self.assertEqual(returned, 1, said)
                    self.assertNotIn("game started", said)
                    self.assertEqual(len(lines), 1, said)
                    self.assertEqual(read_bytes(path), left, "a refused piece is left as it was")

def held(port):
    """A socket bound to the port, never listening: the services can still listen there (both ask
    for SO_REUSEADDR), but no other program's bind(0) or outgoing connection takes the port."""
    holder = socket.socket()
    holder.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    holder.bind(("127.0.0.1", port))
    return holder


class KeptPortsTest(unittest.TestCase):
    """With --keep-ports (./run's) the services listen on the same ports at each start, so a game
    left running finds them again; a port taken meanwhile moves, with a line saying so. Without it
    (the tests) every start takes new ports and keeps none."""

    def serve(self, home, *options):
        done = subprocess.run([sys.executable, "-m", "zarvo_services", "--home", home, "--serve-only", *options],
                              env=dict(os.environ, PYTHONPATH=PACKAGE), stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600, check=False)
        self.assertEqual(done.returncode, 0, done.stderr)
        ready = [line for line in done.stdout.decode().splitlines() if line.startswith("ready ")]
        return int(ready[0].rsplit(":", 1)[1]), done.stderr.decode()

    def test_ports_are_kept_across_starts_and_move_only_when_taken(self):
        with tempfile.TemporaryDirectory() as scratch:
            home = os.path.join(scratch, "home")
            first, _ = self.serve(home, "--keep-ports")
            ports_file = os.path.join(home, "online", "ports")
            with open(ports_file) as kept:
                ports = json.load(kept)
            self.assertEqual(ports["redirector"], first)
            self.assertEqual(sorted(ports), ["main", "redirector", "sdk", "web"])
            self.assertEqual(stat.S_IMODE(os.stat(ports_file).st_mode), 0o600)
            holders = [held(port) for port in ports.values()]
            try:
                again, said = self.serve(home, "--keep-ports")
                self.assertEqual(again, first)
                with open(ports_file) as kept:
                    self.assertEqual(json.load(kept), ports)
                self.assertNotIn("taken", said)
                # Something else listens on the redirector's port: it moves, and says so.
                taken = socket.socket()
                taken.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
                taken.bind(("127.0.0.1", first))
                taken.listen(1)
                moved, said = self.serve(home, "--keep-ports")
                taken.close()
            finally:
                for holder in holders:
                    holder.close()
            self.assertNotEqual(moved, first)
            self.assertIn(f"kept ports were taken, so the redirector from {first} to {moved} moved", said)
            with open(ports_file) as kept:
                self.assertEqual(json.load(kept)["redirector"], moved)

    def test_without_the_option_no_port_is_kept(self):
        with tempfile.TemporaryDirectory() as scratch:
            home = os.path.join(scratch, "home")
            self.serve(home)
            self.assertFalse(os.path.exists(os.path.join(home, "online", "ports")))


if __name__ == "__main__":
    unittest.main()
