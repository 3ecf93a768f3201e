"""A player who comes back, in the real program headless on the stepped clock against the local
services, over several runs of one home folder.

A result that missed the server: the demo's level is played while the online services are down
(they stop in the middle of the level and stay down to the end of the run), so its score stays
pending in the save. The next start, with the services back, signs in by itself and sends the
report; the start after it sends nothing more, as the save no longer holds it pending.

The guest's save moved to an account: a guest plays the demo's level (the guest's save is written
more than once, so it has a backup), signs up through the mobile SDK's screens and goes back to the
game, where the game asks whether the account takes the guest's save; the player takes it. The next
start finds no guest save and no backup of one: it says nothing of a damaged save.

The question to a returning player: a guest signs up through the SDK's screens in a first launch
that ends there, so the game never sees the account signed in; the SDK signs it back in at the
second launch's start, and the game asks then whether the account takes the guest's save. Once
answered, it is not asked again; a second launch that ends before the answer leaves it to the start
of the third, and the third launch goes on with the account's save.

Usage: returning_player.py GAME DATA_SET
"""

import json
import os
import sqlite3
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.dirname(HERE)
sys.path.insert(0, PACKAGE)
from tests import frames, live, sdk_sign_up, shard  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
DEMO = os.path.join(ROOT, "ZarvoIOS", "scripts", "demo.txt")
# Only keeps a fault from hanging the test: a run that works takes a minute at most.
PATIENCE_SECONDS = 600
DEMO_SCORE = 11378100

tap = live.tap
# Where to touch, in view points of the 480 x 320 screen: the SDK's logo, which returns to the
# game, and the guest-or-new question's Guest.
SDK_LOGO, GUEST = sdk_sign_up.LOGO, sdk_sign_up.GUEST
# The pop-ups' red "WARNING" heading, in pixels of the 960 x 640 frame.
WARNING_HEADING = (300, 250, 360, 80)


def warning_shown(path):
    """Whether the captured frame shows a pop-up's red "WARNING" heading (the main menu and the
    screens before it have no red there)."""
    part = frames.read(path).crop(*WARNING_HEADING)
    red = 0
    for row in part.rows:
        for i in range(0, len(row), 3):
            red += row[i] > 170 and row[i + 1] < 70 and row[i + 2] < 70
    return red > 200


def captured(captures, frame):
    return os.path.join(captures, f"frame_{frame:08d}.png")


def game_reports(database):
    db = sqlite3.connect(database)
    try:
        return [json.loads(report) for (report,) in db.execute("SELECT report FROM game_reports ORDER BY id")]
    finally:
        db.close()


def reported_scores(database):
    """The scores of the game reports received, in the order they came."""
    return [score for report in game_reports(database) for score in scores_in(report)]


def scores_in(value):
    """Every "SCRE" of a decoded report, wherever it is held."""
    if isinstance(value, dict):
        return ([value["SCRE"]] if "SCRE" in value else []) + [s for v in value.values() for s in scores_in(v)]
    if isinstance(value, list):
        return [s for v in value for s in scores_in(v)]
    return []


class PendingResultTest(unittest.TestCase):
    LOST_AT = 1500

    def setUp(self):
        self.scratch = live.scratch(self, "returning-pending-")
        self.home = os.path.join(self.scratch, "home")
        os.makedirs(self.home)
        self.services = live.LiveServices(self.home)
        self.addCleanup(self.services.stop)
        self.view = self.services.view(DATA_SET)
        self.database = os.path.join(self.services.folder, "services.db")

    def run_game(self, script, frame_count=None, extra=()):
        run = live.GameRun(GAME, self.home, self.view, script, frames=frame_count, extra=list(extra))
        self.addCleanup(lambda: run.process.poll() is None and run.process.kill())
        return run

    def test_a_result_that_missed_the_server_is_sent_at_the_next_signed_in_start(self):
        captures = os.path.join(self.home, "frames")
        # The pop-up of the lost connection waits for the level's end; it is closed there.
        script = live.demo_level_then_main_menu(DEMO) + "5764 quit\n"
        run = self.run_game(script, extra=["--capture-every", str(self.LOST_AT), "--capture-dir", captures])
        run.at_frame(captures, self.LOST_AT, lambda: self.services.set_mode(live.CLOSED), PATIENCE_SECONDS)
        status, output, _ = run.finish(PATIENCE_SECONDS)
        self.assertEqual(status, 0, output)
        self.assertIn(f"score {DEMO_SCORE}", output)
        self.assertIn("a connection error waits for the level's end", output)
        self.assertEqual(game_reports(self.database), [], "the level ended while the services were down")

        # The services are back: the next start signs in by itself and sends the pending result.
        self.services.set_mode(live.OPEN)
        status, output, _ = self.run_game("", 900).finish(PATIENCE_SECONDS)
        self.assertEqual(status, 0, output)
        self.assertIn("Network: silent sign-in finished", output)
        self.assertEqual(reported_scores(self.database), [DEMO_SCORE], output)

        # Sent, the result is no longer pending in the save: the start after it sends nothing more.
        status, output, _ = self.run_game("", 900).finish(PATIENCE_SECONDS)
        self.assertEqual(status, 0, output)
        self.assertIn("Network: silent sign-in finished", output)
        self.assertEqual(reported_scores(self.database), [DEMO_SCORE], output)


class SdkProfileTest(unittest.TestCase):
    """Profiles of this machine (home folders) on one set of services with the mobile SDK's, each
    run through the services' launcher as ./run --online starts the game."""

    def setUp(self):
        self.scratch = live.scratch(self, "returning-sdk-")
        self.services = os.path.join(self.scratch, "services")

    def play(self, name, script, frame_count):
        """One run of a profile: (its output, the folder of its frames, captured every 10th)."""
        home = os.path.join(self.scratch, name)
        os.makedirs(home, mode=0o700, exist_ok=True)
        path = os.path.join(home, "script.txt")
        with open(path, "w", encoding="utf-8") as out:
            out.write(script)
        captures = os.path.join(home, f"frames-{len(os.listdir(home))}")
        command = [sys.executable, "-m", "zarvo_services", "--home", home, "--bundle", DATA_SET, "--", GAME,
                   "--home", home, "--headless", "--clock", "stepped", "--draw-captures-only",
                   "--touch-script", path, "--capture-every", "10", "--capture-dir", captures]
        if frame_count is not None:
            command += ["--frames", str(frame_count)]
        done = subprocess.run(command, env=dict(os.environ, PYTHONPATH=PACKAGE, PYTHONDONTWRITEBYTECODE="1",
                                                ZARVO_SERVICES=self.services),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=PATIENCE_SECONDS, check=False)
        output = done.stdout.decode(errors="replace")
        self.assertEqual(done.returncode, 0, output)
        return output, captures

    def documents(self, name):
        return sorted(os.listdir(os.path.join(self.scratch, name, "Documents")))

    def account_of(self, username):
        db = sqlite3.connect(os.path.join(self.services, "services.db"))
        try:
            [(quorvex_id,)] = db.execute("SELECT quorvex_id FROM zelk_accounts WHERE username = ?", (username,))
        finally:
            db.close()
        return quorvex_id

    def warnings(self, captures, numbers):
        """The frames of those numbers that show a warning pop-up."""
        return [frame for frame in numbers if warning_shown(captured(captures, frame))]


class GuestSaveMoveTest(SdkProfileTest):
    def test_the_guest_s_save_moved_to_an_account_leaves_no_backup_to_load_at_the_next_start(self):
        # A guest plays the demo's level: the guest's save is written more than once.
        demo = open(DEMO, encoding="utf-8").read()
        output, _ = self.play("ann", demo, None)
        self.assertIn(f"score {DEMO_SCORE}", output)
        self.assertEqual(self.documents("ann")[:2], ["0_25.SAV", "0_25.SAV.bak"])

        # Signs up through the SDK's screens, then goes back to the game with the SDK's logo: the
        # game asks whether the account takes the guest's save, and the player takes it.
        script = (sdk_sign_up.sign_up("ann.back@example.org") + tap(800, sdk_sign_up.START_NOW) +
                  tap(830, sdk_sign_up.ADD_FRIENDS_TIP_CLOSE) + tap(900, SDK_LOGO) +
                  tap(1100, GUEST))
        _, captures = self.play("ann", script, 1400)
        self.assertEqual(self.warnings(captures, [1090]), [1090], "the question of the guest's save")
        account = f"{self.account_of('annback')}_25.SAV"
        kept = self.documents("ann")
        self.assertIn(account, kept)
        self.assertNotIn("0_25.SAV", kept)
        self.assertNotIn("0_25.SAV.bak", kept, "the guest's backup went with its save")

        # Started again, the game finds no damaged save and says nothing of one.
        output, captures = self.play("ann", "", 700)
        self.assertNotIn("Trying the backup save file", output)
        self.assertEqual(self.warnings(captures, range(400, 700, 10)), [], "no pop-up over the main menu")
        self.assertEqual([name for name in self.documents("ann") if ".SAV." in name and not name.endswith(".bak")],
                         [], "nothing kept aside")


class ThirdLaunchTest(SdkProfileTest):
    # The second launch: the SDK's start-up sign-in, then the question over the title.
    ASKED_FROM = 370

    def test_the_guest_question_comes_once_when_the_account_is_first_seen_signed_in(self):
        cases = [
            # Answered at the second launch's start: the third is not asked.
            ("answered", tap(600, GUEST), False),
            # The second launch ends with the question open: it waits for the next start.
            ("open", "", True),
        ]
        for case, second, asked_at_third_start in cases:
            with self.subTest(case):
                home, email = "bob-" + case, f"bob.{case}@example.org"
                # The first launch: a guest, who signs up through the SDK's screens and ends there.
                self.play(home, sdk_sign_up.sign_up(email), sdk_sign_up.SIGN_UP_FRAMES)
                account = f"{self.account_of('bob' + case)}_25.SAV"
                self.assertEqual(self.documents(home)[:1], ["0_25.SAV"])

                # The second: the SDK signs the account in by itself, and the game asks at once.
                output, captures = self.play(home, second, 800)
                self.assertEqual(self.warnings(captures, range(300, self.ASKED_FROM, 10)), [], "before the question")
                self.assertEqual(self.warnings(captures, range(self.ASKED_FROM, 600, 10)),
                                 list(range(self.ASKED_FROM, 600, 10)), "the question at the signed-in start")
                self.assertEqual(self.warnings(captures, range(700, 800, 10)),
                                 list(range(700, 800, 10)) if asked_at_third_start else [], output)

                # The third starts signed in: the question only when it was not answered before.
                _, captures = self.play(home, tap(700, GUEST) if asked_at_third_start else "", 900)
                self.assertEqual(self.warnings(captures, [690]), [690] if asked_at_third_start else [])
                self.assertEqual(self.warnings(captures, range(800, 900, 10)), [])
                self.assertIn(account, self.documents(home))
                self.assertNotIn("0_25.SAV", self.documents(home), "the guest's save went to the account")


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: returning_player.py GAME DATA_SET")
    shard.main()
