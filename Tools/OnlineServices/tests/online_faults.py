"""Faults of the online services met by the real program, headless on the stepped clock: a
service that stops in the middle of a level, one that accepts and never answers, one that answers
garbage, one whose certificate names another host, and one that cuts its reply short, each behind
the doors of live.py with the rest of the services running.

In each the game draws every frame of the run (the run's closing line counts as many presented as
it ran), the player sees the connection-error pop-up (a captured frame holds it), the log names
the real cause of the failed sign-in, nothing hangs, and once the service is back a later sign-in
through the FERROBY button succeeds. A service lost during a level puts nothing over the level:
the demo's level plays to the same score and world state as without a fault, and the pop-up comes
once the level has ended.

Usage: online_faults.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes the pop-up's golden part from
the first fault run instead of comparing with it)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import frames, live, shard  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
DEMO = os.path.join(ROOT, "ZarvoIOS", "scripts", "demo.txt")
DEMO_HASH = os.path.join(ROOT, "ZarvoIOS", "tests", "demo_state_hash.txt")
GOLDEN = os.path.join(HERE, "golden", "connection_error_popup.png")
# The pop-up's title, rule and text, in pixels of the 960 x 640 frame (the error code the pop-up
# may show below it varies with the cause and is left out).
POP_UP = (330, 180, 300, 220)
# Where to touch, in view points of the 480 x 320 screen.
FERROBY, OK = (267, 200), (240, 220)
# Only keeps a fault from hanging the test: a run that works takes a minute at most.
PATIENCE_SECONDS = 300


tap = live.tap


class FaultTest(unittest.TestCase):
    def setUp(self):
        self.scratch = live.scratch(self, "online-faults-")

    def start(self, name, mode, script, frame_count=None):
        """The services of a fresh home folder with their doors in the mode, and the game with the
        device's account playing the script, capturing every 30th frame."""
        home = os.path.join(self.scratch, name)
        os.makedirs(home)
        services = live.LiveServices(home, other_host=(mode == live.OTHER_HOST))
        self.addCleanup(services.stop)
        view = services.view(DATA_SET)
        services.set_mode(mode)
        captures = os.path.join(home, "frames")
        run = live.GameRun(GAME, home, view, script, frames=frame_count,
                           extra=["--capture-every", "30", "--capture-dir", captures])
        self.addCleanup(lambda: run.process.poll() is None and run.process.kill())
        return services, run, captures

    def assert_pop_up_in(self, captures, frame):
        """The captured frame shows the connection-error pop-up."""
        self.assertTrue(frames.shows(os.path.join(captures, f"frame_{frame:08d}.png"), POP_UP, GOLDEN),
                        f"no connection-error pop-up in frame {frame}")

    def assert_every_frame_presented(self, output, frame_count):
        self.assertIn(f"after {frame_count} frames ({frame_count} presented)", output)


class SignInFaultTest(FaultTest):
    """The device's profile signs in by itself on the main menu and fails; FERROBY at frame 1200,
    after that sign-in has ended whatever the fault (a server that never answers takes 20 s of
    game time, 600 frames, for each attempt), tries again, fails and shows the pop-up, which the
    player closes at 2100; the service is mended as soon as that attempt has failed, and FERROBY
    at 2400 signs in."""

    FRAMES = 3300
    SCRIPT = tap(1200, FERROBY) + tap(2100, OK) + tap(2400, FERROBY)

    def check(self, mode, cause):
        services, run, captures = self.start(mode, mode, self.SCRIPT, self.FRAMES)
        failed = run.wait_for("silent sign-in failed", PATIENCE_SECONDS)
        # The FERROBY button's attempt fails as well; then the service is mended.
        second = run.wait_for("the connection to the online services failed", PATIENCE_SECONDS, count=2)
        services.set_mode(live.OPEN)
        status, output, _ = run.finish(PATIENCE_SECONDS)
        self.assertEqual(status, 0, output)
        self.assert_every_frame_presented(output, self.FRAMES)
        self.assertIsNotNone(failed, output)
        self.assertIsNotNone(second, output)
        self.assertRegex(failed, r"silent sign-in failed \(\d+\): " + cause, output)
        self.assertIn(cause, second)
        self.assert_pop_up_in(captures, 2070)
        entries = services.log_entries()
        self.assertEqual(sum(e.get("event") == "user added" for e in entries), 1,
                         "only the sign-in after the service came back reached it:\n" + output)
        self.assertTrue(any(e.get("action") == "GetCanRecommendFriends" and e.get("event") == "answered"
                            for e in entries), "the signed-in player reached the web components")

    # Each fault its own test, so that the script's shards can run them side by side.
    def test_nothing_listening_is_told_and_a_later_sign_in_succeeds(self):
        self.check(live.CLOSED, "nothing listens at the server's address")

    def test_a_server_that_never_answers_is_told_and_a_later_sign_in_succeeds(self):
        self.check(live.SILENT, "the redirector did not answer in time")

    def test_garbage_is_told_and_a_later_sign_in_succeeds(self):
        self.check(live.GARBAGE, "the server's answer is no SSL record")

    def test_another_host_s_certificate_is_told_and_a_later_sign_in_succeeds(self):
        self.check(live.OTHER_HOST, "the server's certificate names another host")

    def test_a_reply_cut_short_is_told_and_a_later_sign_in_succeeds(self):
        self.check(live.CUT, "the server closed the connection")


class LevelFaultTest(FaultTest):
    """The demo's road into its level, the level played by its script while the online services
    stop at frame 1500 and come back once the level has run on without them; after the level the
    pop-up is closed, the rewards continued, the event page left for the main menu, and FERROBY
    signs in again."""

    LOST_AT = 1500

    @staticmethod
    def script():
        return live.demo_level_then_main_menu(DEMO) + tap(5664, FERROBY) + "6464 quit\n"

    def test_a_service_lost_in_a_level_leaves_the_level_alone_and_is_told_after_it(self):
        services, run, captures = self.start("level", live.OPEN, self.script())
        # The game waits while the services stop, so they stop at that frame of the level.
        run.at_frame(captures, self.LOST_AT, lambda: services.set_mode(live.CLOSED), PATIENCE_SECONDS)
        waiting = run.wait_for("a connection error waits for the level's end", PATIENCE_SECONDS)
        services.set_mode(live.OPEN)
        status, output, _ = run.finish(PATIENCE_SECONDS)
        self.assertEqual(status, 0, output)
        self.assertIsNotNone(waiting, output)
        self.assertIn("silent sign-in failed (1): nothing listens at the server's address", output)
        # As the demo: every frame but the two of the quit.
        self.assertIn("after 6466 frames (6464 presented)", output)
        # The level played as without the fault: its score, its stars and the world's state.
        with open(DEMO_HASH, encoding="utf-8") as kept:
            demo_hash = [line.strip() for line in kept if line.strip() and not line.startswith("#")][0]
        self.assertIn("score 11378100", output)
        # The first star and both bonus stars: the commercial building's and the combo's.
        self.assertIn("stars 2 (1 4)", output)
        self.assertIn(f"state {demo_hash}", output)
        # No pop-up over the level; it comes once the level has ended.
        self.assertLess(output.index("a connection error waits for the level's end"), output.index("level points:"))
        self.assertIn("the level has ended: the connection error that waited for it is shown", output)
        self.assert_pop_up_in(captures, 3900)
        # FERROBY signed the player in again once the services were back.
        entries = services.log_entries()
        self.assertEqual(sum(e.get("event") == "user added" for e in entries), 2, output)


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: online_faults.py GAME DATA_SET")
    shard.main()
