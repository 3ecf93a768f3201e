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
5. Bob comes back, finds her challenge, plays it on other traffic and sees that she wins.
6. Ann comes back to her challenges and is shown his result.

Usage: sdk_challenge.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes the missing golden parts)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import frames, online_challenge, sdk_sign_up  # noqa: E402
from zarvo_services import social as social_module, store as store_module  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
GOLDEN = os.path.join(HERE, "golden")

tap, typed = sdk_sign_up.tap, sdk_sign_up.typed
ANN, BOB = "ann.signup@example.org", "bob.signup@example.org"
# The SDK's logo, which takes the player back to the game, and the game's question about the
# account that has just signed in: its New profile.
LOGO = (40, 35)
NEW_PROFILE = (330, 198)
GUEST = sdk_sign_up.GUEST
# A later visit is signed in by the SDK at its start and shows the main menu, with no question
# once the account has its profile; the plain challenge test's scripts run this many frames later.
LATER = 200


def shifted(script, frames):
    """A touch script whose every line comes that many frames later."""
    out = ""
    for line in script.splitlines():
        fields = line.split()
        if fields:
            out += f"{int(fields[0]) + frames} {' '.join(fields[1:])}\n"
    return out


def unasked(script):
    """A later visit's script from the sign-up test without its Guest, as a profile that chose a
    new profile is not asked again."""
    guest = tap(420, GUEST)
    assert script.startswith(guest)
    return script[len(guest):]


# The question comes over the title some 190 frames after the logo; New profile once it is shown.
BOB_SIGNS_UP = (sdk_sign_up.sign_up(BOB) + tap(800, sdk_sign_up.START_NOW) + tap(830, sdk_sign_up.TIP_CLOSE) +
                tap(900, LOGO) + tap(1150, NEW_PROFILE))
ANN_SIGNS_UP_AND_INVITES = sdk_sign_up.invite(ANN, "bobsignup") + tap(1000, LOGO) + tap(1250, NEW_PROFILE)
BOB_ACCEPTS = unasked(sdk_sign_up.accept()) + tap(900, LOGO)
ANN_CHALLENGES = shifted(online_challenge.ANN_CHALLENGES, LATER)
BOB_COMPLETES = shifted(online_challenge.BOB_COMPLETES, LATER)
ANN_COMES_BACK = shifted(online_challenge.ANN_COMES_BACK, LATER)


class SdkChallengeTest(unittest.TestCase):
    # The visits of a profile, as the sign-up test makes them.
    setUp = sdk_sign_up.SignUpTest.setUp
    play = sdk_sign_up.SignUpTest.play
    rows = sdk_sign_up.SignUpTest.rows
    log_entries = sdk_sign_up.SignUpTest.log_entries

    def assert_result(self, captures, frame, golden):
        self.assertTrue(frames.shows(os.path.join(captures, f"frame_{frame:08d}.png"), online_challenge.RESULT_LINE,
                                     os.path.join(GOLDEN, golden)), f"{golden} is not what frame {frame} shows")

    def player(self, username):
        """(the online services' account the SDK account of that user name plays as, its persona
        names), read from the database."""
        [(account,)] = self.rows("SELECT f.account_id FROM first_party f JOIN zelk_accounts z "
                                 "ON z.quorvex_id = f.first_party_id WHERE z.username = ?", (username,))
        return account, [name for (name,) in self.rows("SELECT name FROM personas WHERE account_id = ?", (account,))]

    def has_profile(self, home, username):
        """Whether the home holds a save of the SDK account of that user name (its new profile)."""
        [(quorvex_id,)] = self.rows("SELECT quorvex_id FROM zelk_accounts WHERE username = ?", (username,))
        return f"{quorvex_id}_25.SAV" in os.listdir(os.path.join(self.scratch, home, "Documents"))

    def logged_in_as(self, name):
        """Whether the last visit's log-ins to the online services ended with that persona."""
        entries = [e for e in self.log_entries() if e.get("port") == "main" and e.get("command") == 110]
        return entries and entries[-1]["record"].get("PNAM") == name

    def test_friends_made_in_the_sdk_challenge_each_other_in_ferroby(self):
        output, _ = self.play("bob", BOB_SIGNS_UP, 1300)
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

        self.play("bob", BOB_ACCEPTS, 1400)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM zelk_friends"), [(1,)])
        # Bob's game sent his SDK friend to the online services: each is the other's friend there.
        self.assertEqual(sorted(self.rows("SELECT account_id, friend_id FROM friends")), sorted([(ann, bob), (bob, ann)]))

        frame_count = 7800 + LATER
        output, _ = self.play("ann", ANN_CHALLENGES, frame_count)
        self.assertIn("level classic1, game mode 0, score 13821900", output)
        store = store_module.Store(os.path.join(self.services, "services.db"))
        self.addCleanup(store.close)
        social = social_module.Social(store)
        [waiting] = social.challenge_lists(bob)["YourTurn"]
        self.assertEqual((waiting["TheirId"], waiting["NewScore"], waiting["EventId"]),
                         (str(store_module.online_id(ann)), "13821900", "101"))

        frame_count = 7600 + LATER
        output, captures = self.play("bob", BOB_COMPLETES, frame_count, "--seed", "7")
        self.assertIn("level classic1, game mode 0, score 3698400", output)
        self.assert_result(captures, frame_count - 10, "sdk_challenge_they_win.png")
        ann_side, bob_side = social.rivalry(ann, bob)
        self.assertEqual((ann_side["won"], bob_side["won"], bob_side["last_score"]), (1, 0, 3698400))

        frame_count = 1900 + LATER
        _, captures = self.play("ann", ANN_COMES_BACK, frame_count)
        self.assert_result(captures, frame_count - 10, "sdk_challenge_you_win.png")


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: sdk_challenge.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
