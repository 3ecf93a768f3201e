"""A challenge between two profiles of this machine, played by the real program headless on the
stepped clock against one set of local services: two home folders, each with its own device
account (Ann and Bob, friends of each other on the services, as their social platform's
friendship would make them), three runs one after the other.

1. Ann signs in by herself, opens FERROBY, CHALLENGES, finds Bob among the friends she can
   challenge, plays the first classic event for him (its stored script: 11,378,100 points) and
   sends the result.
2. Bob signs in, finds Ann's challenge waiting for him, plays the same event on the same traffic
   with her touches up to its aftermath, which he leaves alone (3,816,700 points, 40,000 of them
   the aftermath's, where hers gave 7,601,400), and completes it: he sees that Ann wins.
3. Ann comes back to her challenges and is shown Bob's result: she wins and takes the trophy.

What each player is shown is checked on the captured frames (the result line of each against a
golden part) and what the services keep in their database.

Usage: online_challenge.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes the missing golden parts)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import frames, live  # noqa: E402
from zarvo_services import store as store_module  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
LEVEL_SCRIPT = os.path.join(ROOT, "ZarvoIOS", "scripts", "levels", "classic1.txt")
GOLDEN = os.path.join(HERE, "golden")
# The result line of the challenge results screen, names, scores and headline, in pixels of the
# 960 x 640 frame.
RESULT_LINE = (216, 262, 720, 210)
PATIENCE_SECONDS = 600

# Where to touch, in view points of the 480 x 320 screen.
FERROBY = (267, 200)
TUTORIAL_CONTINUE = (240, 206)
CHALLENGES = (240, 246)
FIRST_ENTRY = (240, 158)
HISTORY_PLAY = (322, 258)
WINDRUSH = (240, 160)
VOVA_RA = (208, 197)
CHOSEN_VEHICLE = (240, 128)
CHALLENGE_OVER_CONTINUE = (240, 210)
REWARDS_CONTINUE = (360, 290)
HISCORES_CONTINUE = (358, 287)
# The stored level script's frames follow its level load, which starts this many frames after the
# touch that picks the event (or the vehicle) less the script's own start.
LEVEL_OFFSET = 260
# The script's lines (frame, event, point), the quit left out.
LEVEL_LINES = [line.split() for line in open(LEVEL_SCRIPT, encoding="utf-8").read().splitlines()
               if line.split() and not line.startswith("#") and line.split()[1] != "quit"]
# The script's last touch continues from the zudav-over message, which a challenge shows higher:
# the challenge's own continue comes in its place.
LEVEL_END_TOUCH = max(int(fields[0]) for fields in LEVEL_LINES if fields[1] == "began")
# The script's first touch after the aftermath's message: the first of its blasts of the wrecks
# and buildings the traffic left.
AFTERMATH_TOUCH = 2169


tap = live.tap


def level(picked_at, until=LEVEL_END_TOUCH):
    """The stored classic1 script after the touch that picked the event at that frame, its
    touches before frame until of the script (by default all up to the zudav-over message); then
    the challenge's continue, the rewards' and the high scores'."""
    out = ""
    for fields in LEVEL_LINES:
        if int(fields[0]) < until:
            out += f"{int(fields[0]) + picked_at - LEVEL_OFFSET} {' '.join(fields[1:])}\n"
    end = LEVEL_END_TOUCH + picked_at - LEVEL_OFFSET
    return (out + tap(end + 37, CHALLENGE_OVER_CONTINUE) + tap(end + 337, REWARDS_CONTINUE) +
            tap(end + 637, REWARDS_CONTINUE) + tap(end + 937, HISCORES_CONTINUE))


# The hub and the challenges each show their first-visit tutorial first.
TO_THE_CHALLENGES = (tap(400, FERROBY) + tap(800, TUTORIAL_CONTINUE) + tap(1000, CHALLENGES) +
                     tap(1400, TUTORIAL_CONTINUE))
ANN_CHALLENGES = TO_THE_CHALLENGES + tap(2200, FIRST_ENTRY) + tap(2600, HISTORY_PLAY) + tap(3100, WINDRUSH) + \
    tap(3260, VOVA_RA) + level(3260)
# Bob plays Ann's touches up to the aftermath and leaves it alone.
BOB_COMPLETES = TO_THE_CHALLENGES + tap(2200, FIRST_ENTRY) + tap(2600, HISTORY_PLAY) + tap(2900, CHOSEN_VEHICLE) + \
    level(2900, AFTERMATH_TOUCH)
ANN_COMES_BACK = tap(400, FERROBY) + tap(1000, CHALLENGES)


class ChallengeTest(unittest.TestCase):
    def setUp(self):
        self.scratch = live.scratch(self, "online-challenge-")
        self.services = live.LiveServices(os.path.join(self.scratch, "services"))
        self.addCleanup(self.services.stop)

    def profile(self, name, friends=()):
        """A home folder whose player is signed in to the mobile SDK as an account of that user
        name, friends there with the SDK accounts of the first-party ids given, as after a sign-up
        through the SDK's screens: the SDK signs in by itself at each start, and the game then
        signs in to the online services as that account's persona. (The home, the online account,
        the first-party id.)"""
        home = os.path.join(self.scratch, name.lower())
        os.makedirs(os.path.join(home, "online"), mode=0o700)
        first_party_id, account = self.services.sdk_player(home, name, friends)
        return home, account, first_party_id

    def play(self, home, script, frame_count, *extra):
        """One run of the profile; (its output, the folder of its captured frames)."""
        captures = os.path.join(home, f"frames-{len(os.listdir(home))}")
        run = live.GameRun(GAME, home, self.services.view(DATA_SET, home=home, sdk=True), script, frames=frame_count,
                           extra=["--capture-every", "30", "--capture-dir", captures, *extra])
        status, output, _ = run.finish(PATIENCE_SECONDS)
        self.assertEqual(status, 0, output)
        self.assertIn(f"after {frame_count} frames ({frame_count} presented)", output)
        return output, captures

    def assert_shown(self, captures, frame, golden):
        self.assertTrue(frames.shows(os.path.join(captures, f"frame_{frame:08d}.png"), RESULT_LINE,
                                     os.path.join(GOLDEN, golden)), f"{golden} is not what frame {frame} shows")

    def test_two_profiles_play_a_challenge_and_each_sees_the_others_result(self):
        ann_home, ann, ann_first_party = self.profile("Ann")
        bob_home, bob, _ = self.profile("Bob", friends=[ann_first_party])
        self.services.services.online.social.befriend(ann, bob)
        social = self.services.services.online.social

        output, _ = self.play(ann_home, ANN_CHALLENGES, 7800)
        self.assertIn("level classic1, game mode 0, score 11378100", output)
        self.assertIn("aftermath x2 gave 7601400", output)
        [waiting] = social.challenge_lists(bob)["YourTurn"]
        self.assertEqual((waiting["TheirId"], waiting["NewScore"], waiting["EventId"]),
                         (str(store_module.online_id(ann)), "11378100", "101"))

        output, captures = self.play(bob_home, BOB_COMPLETES, 7600)
        self.assertIn("level classic1, game mode 0, score 3816700", output)
        self.assertIn("aftermath x2 gave 40000", output)
        self.assert_shown(captures, 7590, "challenge_they_win.png")
        ann_side, bob_side = social.rivalry(ann, bob)
        self.assertEqual((ann_side["played"], ann_side["last_score"], ann_side["streak"], ann_side["won"]),
                         (1, 11378100, 1, 1))
        self.assertEqual((bob_side["played"], bob_side["last_score"], bob_side["streak"], bob_side["won"]),
                         (1, 3816700, 0, 0))
        self.assertEqual(social.challenge_lists(ann)["TheirTurn"], [], "the challenge is over")

        _, captures = self.play(ann_home, ANN_COMES_BACK, 1900)
        self.assert_shown(captures, 1890, "challenge_you_win.png")
        actions = [(e.get("action"), e.get("event")) for e in self.services.log_entries() if e.get("port") == "web"]
        for action in ("StartChallenge", "SetResults", "CompeteWithRival", "Complete"):
            self.assertEqual(actions.count((action, "answered")), 1, action)
        self.assertEqual(actions.count(("GetIOSChallenges", "answered")), 3, "each visit fetched the challenges")


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: online_challenge.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
