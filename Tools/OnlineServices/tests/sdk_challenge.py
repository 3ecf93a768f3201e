"""Friends made in the mobile SDK's own screens are the game's friends and can be challenged: two
profiles (two home folders on one set of local services), the real program headless on the stepped
clock, every step through the drawn screens and nothing written into the services' database.

1. Bob signs up through the SDK's screens and goes back to the game (the logo), which asks whether
   the new account plays as a guest or with a new profile: a new profile. The game then signs in
   to the online services again, now as the SDK account: the persona "bobsignup", linked to his
   SDK account.
2. Ann signs up the same way, finds Bob with the add-friends search and adds him.
3. Bob, in a later visit, which the SDK signs in to by itself and which goes on with his profile,
   accepts her invitation on the news feed; the game's friends list sends its SDK friends to
   the online services, which now hold the friendship of the two personas.
4. Ann comes back (signed in by the SDK), opens FERROBY, CHALLENGES, finds
   Bob there, plays the first classic event for him and sends the result.
5. Bob comes back, finds her challenge, plays it with her touches up to the aftermath, which he
   leaves alone, and sees that she wins.
6. Ann comes back to her challenges, is shown his result and leaves it with Escape.

On the way each screen is left by its way back (its back button and Escape, where they lead
somewhere) and entered again, and the captured frames show the screen before and then the screen
again: the SDK's sign-in screen and registration form in Bob's sign-up; Add Friends and the news
feed in Bob's acceptance, where Escape leaves the SDK for the game's main menu and the social icon
opens it again (on Add Friends: his invitation has been shown and he has no friends yet);
FERROBY's hub, CHALLENGES and the rival's history in Ann's challenge and in Bob's completion of
it.

Usage: sdk_challenge.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes the missing golden parts)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import frames, online_challenge, online_screens, sdk_sign_up  # noqa: E402
from tests.sdk_window import menu  # noqa: E402
from zarvo_services import social as social_module, store as store_module  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
GOLDEN = os.path.join(HERE, "golden")

tap = sdk_sign_up.tap
ANN, BOB = "ann.signup@example.org", "bob.signup@example.org"
LOGO, NEW_PROFILE = sdk_sign_up.LOGO, sdk_sign_up.NEW_PROFILE
shifted, unasked = sdk_sign_up.shifted, sdk_sign_up.unasked
# A later visit is signed in by the SDK at its start and shows the main menu, with no question
# once the account has its profile; the plain challenge test's scripts run this many frames later.
LATER = 200


def escape(frame):
    return f"{frame} key escape\n"


class Detours:
    """A visit's script with detours: at a frame where a screen rests, a way back (its back button
    or Escape) and the touches that come to the screen again, every later line of the script that
    much later. Each detour is checked on the captured frames (every tenth): the screen before
    shows once the way back has been taken, and the screen itself once it is entered again."""

    def __init__(self, script):
        self.script = script
        self.detours = []  # (the frame of the plain script each detour starts at, its length)
        # (what, captured frame, the captured frame it is to look like or None for the main menu,
        # the part of the frame compared or None for all of it)
        self.checks = []

    def at(self, frame):
        """Where a frame of the plain script is once the detours so far are in."""
        return frame + sum(length for start, length in self.detours if start <= frame)

    def add(self, at, back, again, again_at, length, before, what, part=None, like=-10):
        """At frame at of the plain script (a multiple of ten): back (a script from frame 0), then
        again (a script from frame 0) again_at frames later, the detour length frames long. The
        screen before (as frame before of the plain script shows it, None for the main menu) is
        to show 10 frames before again, and the screen itself 10 frames before the detour ends as
        the frame like (counted from the detour's start: by default 10 frames before it began)
        shows it; part, where given, is the part of the frames compared."""
        start = self.at(at)
        lines = [f"{int(line.split()[0]) + (length if int(line.split()[0]) >= start else 0)} "
                 f"{line.split(None, 1)[1]}" for line in self.script.splitlines() if line.strip()]
        lines += shifted(back, start).splitlines() + shifted(again, start + again_at).splitlines()
        self.script = "".join(line + "\n" for line in sorted(lines, key=lambda line: int(line.split()[0])))
        self.checks.append((f"{what}: the screen before", start + again_at - 10,
                            None if before is None else self.at(before), part))
        self.checks.append((f"{what}: the screen again", start + length - 10, start + like, part))
        self.detours.append((at, length))

    def both(self, at, button, again, again_at, length, before, what, part=None):
        """Two detours from the frame on: the screen's back button, then Escape."""
        self.add(at, tap(0, button), again, again_at, length, before, f"{what}, its back button", part)
        self.add(at, escape(0), again, again_at, length, before, f"{what}, Escape", part)


# The question comes over the title some 190 frames after the logo; New profile once it is shown.
BOB_SIGNS_UP = (sdk_sign_up.sign_up(BOB) + tap(800, sdk_sign_up.START_NOW) +
                tap(830, sdk_sign_up.ADD_FRIENDS_TIP_CLOSE) + tap(900, LOGO) + tap(1150, NEW_PROFILE))


def bob_signs_up():
    """Bob's sign-up, with the way back taken from the sign-in screen (its logo, then Escape: to
    the game's main menu, which the social icon leaves again) and from the registration form
    (Escape: to the sign-in screen as it showed with the address typed, which its field keeps, and
    Continue opens the form again)."""
    visit = Detours(BOB_SIGNS_UP)
    visit.both(510, LOGO, tap(0, sdk_sign_up.SOCIAL_ICON), 60, 110, None, "the sign-in screen")
    visit.add(590, escape(0), tap(0, sdk_sign_up.CONTINUE), 40, 120, 530, "the registration form, Escape")
    return visit


ANN_SIGNS_UP_AND_INVITES = sdk_sign_up.invite_then_new_profile(ANN, "bobsignup")
BOB_ACCEPTS = unasked(sdk_sign_up.accept()) + tap(900, LOGO)
# The top of a captured frame: the title row and the first lines, without a banner that may show
# below them for a while after a screen opens.
TOP = (0, 0, 960, 240)


# The category bar's Friends, and the friends screen's Add Friends tab.
FRIENDS = (40, 175)
ADD_FRIENDS_TAB = (275, 15)


def bob_accepts():
    """Bob's acceptance, with Escape taken from Add Friends and from the news feed. Each leaves the
    SDK for the game's main menu, where the social icon opens the SDK again on the screen its
    opening rules choose, whatever screen was left: the invitations tab only while an invitation
    has not been shown (the logo's badge), which the first opening did; then the news feed when
    the social cache holds friends, and Add Friends otherwise, as for Bob, whose invitation is not
    accepted yet. So Add Friends (the category bar's Friends, with no friends, and its tab) comes
    again after Escape; from the news feed the category bar's News opens the news feed again."""
    visit = Detours(BOB_ACCEPTS)
    visit.add(600, tap(0, FRIENDS) + tap(30, ADD_FRIENDS_TAB) + escape(60), tap(0, sdk_sign_up.SOCIAL_ICON), 120,
              160, None, "Add Friends, Escape", TOP, like=50)
    visit.add(690, escape(0), tap(0, sdk_sign_up.SOCIAL_ICON) + tap(80, sdk_sign_up.NEWS), 60, 220, None,
              "the news feed, Escape", TOP)
    return visit


ANN_CHALLENGES = shifted(online_challenge.ANN_CHALLENGES, LATER)
# FERROBY's back button at the bottom left of its pages, and the back arrow of a rival's history.
FERROBY_BACK = (20, 302)
HISTORY_BACK = (70, 63)


def ferroby_detours(script):
    """A visit that opens a rival's history from CHALLENGES (Ann's challenge, Bob's completion of
    it), with the way back taken (the back button, then Escape) from FERROBY's hub (to the main
    menu, which FERROBY leaves again), from CHALLENGES (to the hub; the page then asks the
    services again) and from the rival's history over it (to the page, where the rival's line
    opens it again)."""
    visit = Detours(script)
    visit.both(1100, FERROBY_BACK, tap(0, online_challenge.FERROBY), 80, 180, None, "FERROBY's hub")
    visit.both(2000, FERROBY_BACK, tap(0, online_challenge.CHALLENGES), 80, 300, 1100, "CHALLENGES")
    # The line touched stays large until the next touch: the pages are told by their tops.
    visit.both(2600, HISTORY_BACK, tap(0, online_challenge.FIRST_ENTRY), 60, 140, 2400, "the rival's history", TOP)
    return visit


def ann_challenges():
    return ferroby_detours(ANN_CHALLENGES)


BOB_COMPLETES = shifted(online_challenge.BOB_COMPLETES, LATER)


def bob_completes():
    return ferroby_detours(BOB_COMPLETES)


ANN_COMES_BACK = shifted(online_challenge.ANN_COMES_BACK, LATER)


class SdkChallengeTest(sdk_sign_up.SdkPlayers, unittest.TestCase):
    # The visits of a profile, as the sign-up test makes them.
    setUp = sdk_sign_up.SignUpTest.setUp
    play = sdk_sign_up.SignUpTest.play
    rows = sdk_sign_up.SignUpTest.rows
    log_entries = sdk_sign_up.SignUpTest.log_entries

    def assert_result(self, captures, frame, golden):
        self.assertTrue(frames.shows(os.path.join(captures, f"frame_{frame:08d}.png"), online_challenge.RESULT_LINE,
                                     os.path.join(GOLDEN, golden)), f"{golden} is not what frame {frame} shows")

    def assert_detours(self, captures, visit):
        """Each of the visit's detours showed the screen before, then the screen again."""
        def image(frame, part=None):
            whole = frames.read(os.path.join(captures, f"frame_{frame:08d}.png"))
            return whole if part is None else whole.crop(*part)
        for what, frame, like, part in visit.checks:
            if like is None:
                self.assertTrue(menu(image(frame)), f"{what}: the main menu is not shown in frame {frame}")
            else:
                self.assertTrue(frames.matches(image(frame, part), image(like, part)),
                                f"{what}: frame {frame} does not show what frame {like} shows")

    def play_with_detours(self, home, visit, frame_count, *extra):
        """The visit's script with its detours, the frames they add included; its detours checked."""
        output, captures = self.play(home, visit.script, visit.at(frame_count), *extra)
        self.assert_detours(captures, visit)
        return output, captures

    def test_friends_made_in_the_sdk_challenge_each_other_in_ferroby(self):
        output, _ = self.play_with_detours("bob", bob_signs_up(), 1300)
        self.assertIn("another player signed in, the last one's log-in ends", output)
        bob, names = self.player("bobsignup")
        self.assertEqual(names, ["bobsignup"])
        self.assertTrue(self.logged_in_as("bobsignup"))
        self.assertTrue(self.has_profile("bob", "bobsignup"), "the new profile taken")

        self.play("ann", ANN_SIGNS_UP_AND_INVITES, 1400)
        ann, names = self.player("annsignup")
        self.assertEqual(names, ["annsignup"])
        self.assertTrue(self.logged_in_as("annsignup"))
        self.assertTrue(self.has_profile("ann", "annsignup"), "the new profile taken")
        self.assertEqual(self.rows("SELECT COUNT(*) FROM friends"), [(0,)], "no friends before Bob accepts")

        self.play_with_detours("bob", bob_accepts(), 1400)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM zelk_friends"), [(1,)])
        # Bob's game sent his SDK friend to the online services: each is the other's friend there.
        self.assertEqual(sorted(self.rows("SELECT account_id, friend_id FROM friends")), sorted([(ann, bob), (bob, ann)]))

        frame_count = 7800 + LATER
        output, _ = self.play_with_detours("ann", ann_challenges(), frame_count)
        self.assertIn("level classic1, game mode 0, score 11378100", output)
        store = store_module.Store(os.path.join(self.services, "services.db"))
        self.addCleanup(store.close)
        social = social_module.Social(store)
        [waiting] = social.challenge_lists(bob)["YourTurn"]
        self.assertEqual((waiting["TheirId"], waiting["NewScore"], waiting["EventId"]),
                         (str(store_module.online_id(ann)), "11378100", "101"))

        visit = bob_completes()
        frame_count = visit.at(7600 + LATER)
        output, captures = self.play_with_detours("bob", visit, 7600 + LATER)
        self.assertIn("level classic1, game mode 0, score 3816700", output)
        self.assertIn("aftermath x2 gave 40000", output)
        self.assert_result(captures, frame_count - 10, "sdk_challenge_they_win.png")
        ann_side, bob_side = social.rivalry(ann, bob)
        self.assertEqual((ann_side["won"], bob_side["won"], bob_side["last_score"]), (1, 0, 3816700))

        # Shown the result, she leaves it with Escape, as its continue does: to CHALLENGES, as the
        # page showed before the result came over it.
        frame_count = 1900 + LATER
        _, captures = self.play("ann", ANN_COMES_BACK + escape(frame_count), frame_count + 150)
        self.assert_result(captures, frame_count - 10, "sdk_challenge_you_win.png")
        title = [frames.read(os.path.join(captures, f"frame_{frame:08d}.png")).crop(*online_screens.TITLE)
                 for frame in (1060 + LATER, frame_count + 140)]
        self.assertTrue(frames.matches(*title), "Escape on the result leaves to CHALLENGES")


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: sdk_challenge.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
