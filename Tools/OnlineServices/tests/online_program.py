"""The real program played online against the local services, end to end, headless on the stepped
clock: the services' launcher starts them, makes the authority and the device's log-in, points the
game at them and runs it; the device's profile signs in by itself on the main menu and the hub's
numbers are fetched with the web session key the services issued; a level played online sends its
report, which the speed wall then shows. The services' database is read afterwards, and a second
run on the same home folder signs in to the same account. The demo is played once more with the
mobile SDK's services answering slowly: on the stepped clock the game must play the same.

Usage: online_program.py GAME DATA_SET
"""

import os
import signal
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.dirname(HERE)
sys.path.insert(0, PACKAGE)
from tests import shard  # noqa: E402
from zarvo_services import store, web  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
ROOT = os.path.dirname(os.path.dirname(PACKAGE))
DEMO_HASH = os.path.join(ROOT, "ZarvoIOS", "tests", "demo_state_hash.txt")
# Only keeps a fault from hanging the test: a run that works takes seconds.
PATIENCE_SECONDS = 240

# Starts the launcher with every answer of the mobile SDK's HTTPS services held back by the seconds
# of argv[1] (the rest of argv is the launcher's): the services stay as they are, only this test's
# process of them is slowed, to stand for a loaded machine or a slow network.
SLOW_SDK_LAUNCHER = """
import sys, time
import zarvo_services.launch as launch
import zarvo_services.sdk_http as sdk_http
delay = float(sys.argv.pop(1))
answer = sdk_http.Site.answer
def slow_answer(site, request):
    time.sleep(delay)
    return answer(site, request)
sdk_http.Site.answer = slow_answer
sys.exit(launch.main(sys.argv[1:]))
"""


def log_entries(folder):
    import json
    path = os.path.join(folder, "services.log")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as log:
        return [json.loads(line) for line in log if line.strip()]


class OnlineProgramTest(unittest.TestCase):
    def setUp(self):
        base = os.environ.get("ZARVO_TEST_TMP") or None
        if base:
            os.makedirs(base, exist_ok=True)
        self.scratch = tempfile.TemporaryDirectory(prefix="online-program-", dir=base)
        self.home = self.scratch.name
        self.folder = os.path.join(self.home, "online")

    def tearDown(self):
        self.scratch.cleanup()

    def play_until(self, done, extra=(), sdk_delay=None):
        """Runs the game online until done(log entries) holds, then stops it as Ctrl-C would stop
        the launcher's process (with done None, until the game quits by itself); (the game's
        output, its exit status). With sdk_delay, each answer of the mobile SDK's services comes
        that many seconds late."""
        done = done or (lambda entries: False)
        launcher = ["-m", "zarvo_services"] if sdk_delay is None else ["-c", SLOW_SDK_LAUNCHER, str(sdk_delay)]
        command = [sys.executable, *launcher, "--home", self.home, "--bundle", DATA_SET, "--",
                   GAME, "--home", self.home, "--headless", "--clock", "stepped", "--draw-captures-only", *extra]
        environment = dict(os.environ, PYTHONPATH=PACKAGE, PYTHONDONTWRITEBYTECODE="1")
        with open(os.path.join(self.home, "game.out"), "w+b") as out:
            launcher = subprocess.Popen(command, env=environment, stdout=out, stderr=subprocess.STDOUT)
            deadline = time.monotonic() + PATIENCE_SECONDS
            while launcher.poll() is None and not done(log_entries(self.folder)) and time.monotonic() < deadline:
                time.sleep(0.1)
            reached = done(log_entries(self.folder)) or launcher.poll() is not None
            if launcher.poll() is None:
                launcher.send_signal(signal.SIGINT)
            try:
                status = launcher.wait(timeout=60)
            except subprocess.TimeoutExpired:
                launcher.kill()
                status = launcher.wait()
            out.seek(0)
            said = out.read().decode(errors="replace")
        self.assertTrue(reached, "the services never saw what the run should do:\n" + said)
        return said, status

    def database(self):
        connection = sqlite3.connect(os.path.join(self.folder, "services.db"))
        connection.row_factory = sqlite3.Row
        self.addCleanup(connection.close)
        return connection

    @staticmethod
    def numbers_fetched(entries):
        return any(e.get("event") == "answered" and e.get("action") == "GetIOSFerrobyNumbers" for e in entries)

    def test_device_profile_signs_in_silently_and_fetches_the_hub_numbers(self):
        said, status = self.play_until(self.numbers_fetched)
        self.assertEqual(status, 0, said)
        self.assertIn("Network: silent sign-in finished", said)

        entries = log_entries(self.folder)
        started = next(e for e in entries if e.get("event") == "started")
        # The services run in the launcher's process, which has ended: they stopped in order first.
        self.assertEqual(entries[-1].get("event"), "stopped", "the services stop when the game ends")

        db = self.database()
        accounts = db.execute("SELECT id FROM accounts").fetchall()
        self.assertEqual(len(accounts), 1, "the device's own account, made on first use")
        account = accounts[0]["id"]
        personas = db.execute("SELECT id, name FROM personas WHERE account_id = ?", (account,)).fetchall()
        kinds = {row["kind"]: row for row in db.execute("SELECT * FROM sessions WHERE account_id = ?", (account,))}
        self.assertEqual(set(kinds), {"login", "silent", "web"})
        self.assertEqual(kinds["login"]["persona_id"], personas[0]["id"])
        self.assertIsNotNone(kinds["login"]["ended"], "the session ends with the connection")
        self.assertIsNotNone(db.execute("SELECT last_login FROM device_logins").fetchone()[0])
        self.assertTrue(any(e.get("event") == "user added" and e.get("user") == store.online_id(account)
                            for e in entries))

        # The device's secret and the keys stay in the home folder, private, and out of the log.
        with open(os.path.join(self.folder, "device.token"), encoding="utf-8") as kept:
            token = kept.read().split()[1]
        with open(os.path.join(self.folder, "services.log"), encoding="utf-8") as log:
            self.assertNotIn(token, log.read())
        for private in ("device.token", "services.db", "services.log", "certs/ca.key", "certs/server.key",
                        "zarvo.app/IOS/SKUCONFIG.INI"):
            mode = stat.S_IMODE(os.stat(os.path.join(self.folder, private)).st_mode)
            self.assertEqual(mode & 0o077, 0, private)
        with open(os.path.join(self.folder, "zarvo.app/IOS/SKUCONFIG.INI"), encoding="ascii") as config:
            settings = dict(line.strip().split("=", 1) for line in config if "=" in line)
        self.assertEqual(settings["OnlineRedirector"], f"127.0.0.1:{started['redirector']}")
        self.assertEqual(settings["DeviceAccountId"], str(store.online_id(account)))

        # A second run keeps the account, the authority and the device's log-in.
        with open(os.path.join(self.folder, "certs", "ca.der"), "rb") as der:
            authority = der.read()
        said, status = self.play_until(lambda entries: sum(e.get("event") == "answered"
                                                           for e in entries) >= 2)
        self.assertEqual(status, 0, said)
        self.assertEqual([r["id"] for r in self.database().execute("SELECT id FROM accounts")], [account])
        logins = self.database().execute("SELECT COUNT(*) FROM sessions WHERE kind = 'login'").fetchone()[0]
        self.assertEqual(logins, 2)
        with open(os.path.join(self.folder, "certs", "ca.der"), "rb") as der:
            self.assertEqual(der.read(), authority)

    def play_demo(self, sdk_delay=None):
        """The demo: the main menu, then the first classic level to its first star, and the quit;
        its level reached the services once, with the script's score. The game's output."""
        script = os.path.join(ROOT, "ZarvoIOS", "scripts", "demo.txt")
        said, status = self.play_until(None, ["--touch-script", script], sdk_delay)
        self.assertEqual(status, 0, said)
        self.assertIn("score 11378100", said)
        db = self.database()
        account = db.execute("SELECT id FROM accounts").fetchone()["id"]
        reports = db.execute("SELECT account_id, game_type, report FROM game_reports").fetchall()
        self.assertEqual(len(reports), 1, said)
        self.assertEqual(reports[0]["account_id"], account)
        self.assertIn('"SCRE": 11378100', reports[0]["report"])
        # The speed wall the game asks for next shows the level's score.
        kept = store.Store(os.path.join(self.folder, "services.db"))
        self.addCleanup(kept.close)
        wall = web.zudav_walls(kept, account)
        self.assertEqual([entry["score"] for walls in wall.values() for entry in walls], [11378100])
        return said

    def test_level_played_online_reaches_the_services_and_the_speed_wall(self):
        self.play_demo()

    def test_slow_sdk_services_leave_the_stepped_demo_as_it_was(self):
        # The SDK's answers come in real time: one that arrives frames later than usual must not
        # move the screens or take the demo's taps. The same taps play the same level, to the
        # same frame and the same world.
        said = self.play_demo(sdk_delay=2)
        with open(DEMO_HASH, encoding="utf-8") as kept:
            demo_hash = [line.strip() for line in kept if line.strip() and not line.startswith("#")][0]
        self.assertIn("level summary: frames 4898, level classic1", said)
        self.assertIn(f"state {demo_hash}", said)


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: online_program.py GAME DATA_SET")
    shard.main()
