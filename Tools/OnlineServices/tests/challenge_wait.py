"""A challenge start on a slow server, in the real program headless on the stepped clock: Ann (a
device profile, Bob's friend on the services) picks Bob on the challenges' send page and plays,
and the services carry out the start but hold its answer back (their test control).

Each frame waits in real time for an answer still out up to the request's own time-out; then the
time-out on frames runs, the request fails, the game signs in again and sends it once more.

- A late answer: Ann leaves the screen while the start waits (its back button) and enters it
  again; the answer, released while the sent-again start waits, is taken there and Ann goes on to
  pick the location, as after a quick answer.
- No answer: the start and its second sending end with their failure; the screen drops its wait
  and Ann has the send page and its way back again.

Usage: challenge_wait.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes the missing golden parts)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import frames, live, online_challenge, shard  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
GOLDEN = os.path.join(HERE, "golden")
PATIENCE_SECONDS = 600
START = "StartChallenge"

tap = live.tap
# The back button of the FERROBY pages, in view points of the 480 x 320 screen.
BACK = (20, 300)
# In pixels of the 960 x 640 frame: the challenge screen's connecting panel, the location select's
# first card, and the send page's entry with the place of the wait's spinner beside it.
CONNECTING = (150, 275, 660, 90)
LOCATION_CARD = (250, 160, 460, 320)
SEND_PAGE = (130, 250, 740, 260)
BACK_BUTTON = (0, 570, 80, 70)

# Bob on the send page, then Play in his history: the start goes out at frame 2600.
TO_THE_START = (online_challenge.TO_THE_CHALLENGES + tap(2200, online_challenge.FIRST_ENTRY) +
                tap(2600, online_challenge.HISTORY_PLAY))
# Out of the screen while the start waits, and in again.
LEAVE_AND_COME_BACK = tap(2700, BACK) + tap(2800, online_challenge.CHALLENGES)
# The first sending has failed by then and the second waits.
RELEASE_AT = 3000


class ChallengeWaitTest(unittest.TestCase):
    setUp = online_challenge.ChallengeTest.setUp
    profile = online_challenge.ChallengeTest.profile

    def play_held(self, script, frame_count, release_at=None):
        """Ann's run with every start's answer held back, released once the frame release_at is
        captured (the game paused meanwhile), else at the run's end; its output and captures."""
        ann_home, ann, ann_first_party = self.profile("Ann")
        _, bob, _ = self.profile("Bob", friends=[ann_first_party])
        self.services.services.online.social.befriend(ann, bob)
        site = self.services.services.web.site
        site.hold_answers(START)
        self.addCleanup(site.release_answers, START)
        captures = os.path.join(ann_home, "frames")
        run = live.GameRun(GAME, ann_home, self.services.view(DATA_SET, home=ann_home, sdk=True), script, frames=frame_count,
                           extra=["--capture-every", "10", "--capture-dir", captures])
        self.addCleanup(lambda: run.process.poll() is None and run.process.kill())
        if release_at is not None:
            run.at_frame(captures, release_at, lambda: site.release_answers(START), PATIENCE_SECONDS)
        status, output, _ = run.finish(PATIENCE_SECONDS)
        site.release_answers(START)
        self.assertEqual(status, 0, output)
        self.assertIn(f"after {frame_count} frames ({frame_count} presented)", output)
        return output, captures, (ann, bob)

    def assert_shown(self, captures, frame, region, golden):
        self.assertTrue(frames.shows(os.path.join(captures, f"frame_{frame:08d}.png"), region,
                                     os.path.join(GOLDEN, golden)), f"{golden} is not what frame {frame} shows")

    def held_starts(self):
        return [e for e in self.services.log_entries() if e.get("event") == "answer held" and e.get("action") == START]

    def test_a_late_answer_is_taken_after_the_screen_is_left_and_entered_again(self):
        output, captures, (ann, bob) = self.play_held(TO_THE_START + LEAVE_AND_COME_BACK, 3300, RELEASE_AT)
        self.assertEqual(len(self.held_starts()), 2, "the start, and once more after its time-out")
        self.assertEqual(output.count("ServerOperation FAILED"), 1, "only the first sending failed")
        # Entered again, the screen waits behind the start; then the answer takes Ann on.
        self.assert_shown(captures, 2900, CONNECTING, "challenge_wait_connecting.png")
        self.assert_shown(captures, 3290, LOCATION_CARD, "challenge_wait_location.png")
        # One challenge of the pair, started and waiting for Ann's result, though asked for twice.
        started = self.services.services.store._all("SELECT challenger_id, rival_id, state FROM challenges")
        self.assertEqual([tuple(row) for row in started], [(ann, bob, "starting")])

    def test_a_start_never_answered_ends_with_its_failure_and_frees_the_screen(self):
        output, captures, _ = self.play_held(TO_THE_START, 3400)
        self.assertEqual(len(self.held_starts()), 2)
        self.assertEqual(output.count("ServerOperation FAILED"), 2, "the start and its second sending failed")
        # The wait's spinner is gone from the send page, whose way back is free.
        self.assert_shown(captures, 3390, SEND_PAGE, "challenge_wait_send_page.png")
        self.assert_shown(captures, 3390, BACK_BUTTON, "online_screen_back.png")


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: challenge_wait.py GAME DATA_SET")
    shard.main()
