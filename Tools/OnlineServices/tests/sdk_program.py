"""The real program's mobile SDK against the local services, end to end, headless on the stepped
clock: the launcher writes the view's Info with the SDK services' address and authority, the
game plays the demo online, and its SDK, over HTTPS, asks the director, gets its anonymous user
id, logs the device in at the catalogue and posts its telemetry, all of which the services' database
holds afterwards; no request of the SDK went unanswered by a service.

Usage: sdk_program.py GAME DATA_SET
"""

import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.dirname(HERE)
DEMO = os.path.join(os.path.dirname(os.path.dirname(PACKAGE)), "ZarvoIOS", "scripts", "demo.txt")
GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
# Only keeps a fault from hanging the test: the demo takes seconds.
PATIENCE_SECONDS = 600


class SdkProgramTest(unittest.TestCase):
    def test_the_game_s_sdk_reaches_its_services_over_https(self):
        base = os.environ.get("ZARVO_TEST_TMP") or None
        if base:
            os.makedirs(base, exist_ok=True)
        with tempfile.TemporaryDirectory(prefix="sdk-program-", dir=base) as home:
            command = [sys.executable, "-m", "zarvo_services", "--home", home, "--bundle", DATA_SET, "--", GAME,
                       "--home", home, "--headless", "--clock", "stepped", "--draw-captures-only",
                       "--touch-script", DEMO]
            done = subprocess.run(command, env=dict(os.environ, PYTHONPATH=PACKAGE, PYTHONDONTWRITEBYTECODE="1"),
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=PATIENCE_SECONDS,
                                  check=False)
            said = done.stdout.decode(errors="replace")
            self.assertEqual(done.returncode, 0, said)
            self.assertNotIn("mobile SDK has no server", said)
            folder = os.path.join(home, "online")
            with open(os.path.join(folder, "zarvo.app", "Info"), encoding="utf-8") as info:
                settings = dict(line.rstrip("\n").split("=", 1) for line in info if "=" in line)
            self.assertTrue(settings["ZelkServerAddress"].startswith("https://127.0.0.1:"))
            with open(os.path.join(folder, "services.log"), encoding="utf-8") as log:
                entries = [json.loads(line) for line in log if line.strip()]
            asked = [entry for entry in entries if entry.get("port") == "sdk" and "path" in entry]
            paths = {entry["path"] for entry in asked}
            for path in ("/director/api/iphone/getDirectionByBundle", "/user/api/iphone/getLatestUid",
                         "/velmak-rest/auth/login", "/tracking/api/core/logEvent"):
                self.assertIn(path, paths, said)
            self.assertEqual([entry for entry in asked if entry["status"] >= 400 or entry.get("result", 0) < 0], [],
                             "every request of the SDK was answered by a service")
            db = sqlite3.connect(os.path.join(folder, "services.db"))
            try:
                count = lambda sql: db.execute(sql).fetchone()[0]  # noqa: E731
                self.assertEqual(count("SELECT COUNT(*) FROM zelk_hardware"), 1, "the director saw the device")
                self.assertEqual(count("SELECT COUNT(*) FROM zelk_devices WHERE latest_uid IS NOT NULL"), 1)
                self.assertEqual(count("SELECT COUNT(*) FROM zelk_catalogue_logins WHERE game_id = 31"), 1)
                self.assertGreater(count("SELECT COUNT(*) FROM zelk_telemetry WHERE sell_id = 2101"), 0)
            finally:
                db.close()


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: sdk_program.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
