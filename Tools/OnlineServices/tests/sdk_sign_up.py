"""Players sign up and befriend each other through the mobile SDK's own screens, drawn over the
game, in the real program headless on the stepped clock against the local services.

A sign-up: the game's social icon opens the sign-in screen, a new e-mail address leads on to the
registration form, which is filled in (password twice, age, the terms' box), scrolled by a finger
to its Sign up button and sent. The services' database then holds the account with the address,
the suggested user name and a birth date for the age; the program shows the account-created
message over the friends screen, and the SDK, signed in, asked for its friends with the
account's token.

A friendship: two profiles (two home folders on one set of services) sign up, Ann after Bob; Ann
finds Bob by his user name with the add-friends search and adds him, and Bob, signed in by the
SDK's start-up in a later run (with the token it kept, no address or password asked), accepts her
invitation on his news feed's invitations tab. The database then holds the friendship, which each
sees from their side, and no invitation is left.

Usage: sdk_sign_up.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes the missing golden parts)
"""

import datetime
import json
import os
import sqlite3
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.dirname(HERE)
sys.path.insert(0, PACKAGE)
from tests import frames, live  # noqa: E402
from zarvo_services import sdk_store  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
GOLDEN = os.path.join(HERE, "golden")
PATIENCE_SECONDS = 600

EMAIL = "ann.signup@example.org"
PASSWORD = "Signup-Pass-7"
AGE = 30

# Where to touch, in view points of the 480 x 320 screen. The welcome alert the SDK shows over the
# main menu comes at frame 410; its Cancel, then the social icon in the first corner.
WELCOME_CANCEL = (240, 209)
SOCIAL_ICON = (38, 28)
# The sign-in screen: its e-mail field and Continue.
EMAIL_FIELD = (240, 219)
CONTINUE = (240, 270)
# The registration form as it first shows (each field's Return scrolls it back there).
PASSWORD_FIELD = (270, 156)
CONFIRM_FIELD = (270, 204)
TERMS_BOX = (102, 298)
AGE_FIELD = (210, 252)
# The form's Sign up button once the form is dragged up by its whole room (the age being edited:
# the keyboard's room is added below the form).
SIGN_UP = (320, 157)
# The form's Cancel and Sign up once dragged up, in pixels of the 960 x 640 frame.
FORM_BUTTONS = (200, 260, 600, 100)
# Ann's search result row (Bob, pending) and the invitation Bob opens (name, Accept, Reject).
SEARCH_RESULT = (160, 130, 640, 110)
INVITATION = (160, 64, 640, 120)
# The account-created message over the friends screen, in pixels of the 960 x 640 frame.
ACCOUNT_CREATED = (200, 160, 560, 320)

tap = live.tap


def typed(frame, text, done=True):
    return f"{frame} type {text}\n" + (f"{frame + 1} key return\n" if done else "")


def drag(frame, x, from_y, to_y, step=20):
    """A finger from one height to another, a step every other frame."""
    heights = list(range(from_y, to_y, -step)) + [to_y]
    out = f"{frame} began {x} {heights[0]}\n"
    for index, y in enumerate(heights[1:], 1):
        out += f"{frame + 2 * index} {'ended' if index == len(heights) - 1 else 'moved'} {x} {y}\n"
    return out


SIGN_UP_SCRIPT = (tap(440, WELCOME_CANCEL) + tap(480, SOCIAL_ICON) +
                  tap(520, EMAIL_FIELD) + typed(525, EMAIL, done=False) + tap(540, CONTINUE) +
                  tap(600, PASSWORD_FIELD) + typed(605, PASSWORD) +
                  tap(620, CONFIRM_FIELD) + typed(625, PASSWORD) +
                  tap(640, TERMS_BOX) +
                  tap(660, AGE_FIELD) + typed(665, str(AGE), done=False) +
                  drag(680, 300, 229, 29) +
                  tap(710, SIGN_UP))
SIGN_UP_FRAMES = 800

# After the sign-up: the message's Start now and the tip's close (the tip that the logo returns to
# the game; no in-app message follows, the services ask a signed-in player nothing), which opens
# below the add-friends search row; then the search field, where Return searches, and the first
# result's Add. Over the news feed the tip opens right below its tabs.
START_NOW = (240, 212)
ADD_FRIENDS_TIP_CLOSE = (275, 128)
TIP_CLOSE = (275, 58)
SEARCH_FIELD = (234, 78)
FIRST_RESULT_ADD = (350, 93)
# A later run of a signed-up profile: the question the game asks over the title (Guest), then the
# social icon opens the SDK signed in; the category bar's News, the news feed's Invitations tab,
# the first invitation and its Accept.
GUEST = (112, 197)
# The SDK's logo, which takes the player back to the game, and the question's New profile.
LOGO = (40, 35)
NEW_PROFILE = (330, 198)
# Signing in with a password on a home that did not sign up itself: the sign-in screen's password
# field and Sign in for a known address.
SIGN_IN_PASSWORD = (240, 167)
SIGN_IN = (240, 222)
NEWS = (40, 105)
INVITATIONS_TAB = (275, 15)
FIRST_INVITATION = (240, 63)
ACCEPT = (135, 76)


def sign_up(email):
    return SIGN_UP_SCRIPT.replace(EMAIL, email)


def invite(email, name):
    """Signs up and adds the player of that user name from the add-friends search."""
    return (sign_up(email) + tap(800, START_NOW) + tap(830, ADD_FRIENDS_TIP_CLOSE) +
            tap(890, SEARCH_FIELD) + typed(895, name) + tap(960, FIRST_RESULT_ADD))


INVITE_FRAMES = 1100


def invite_then_new_profile(email, name):
    """Signs up, adds the player of that user name, goes back to the game with the logo and
    answers the game's question about the new account with New profile."""
    return invite(email, name) + tap(1000, LOGO) + tap(1250, NEW_PROFILE)


def accept():
    """In a later run of the profile, signed in by the SDK's start-up: Guest, the social icon, then
    the first invitation accepted."""
    return (tap(420, GUEST) + tap(520, SOCIAL_ICON) + tap(600, NEWS) + tap(680, TIP_CLOSE) +
            tap(700, INVITATIONS_TAB) + tap(740, FIRST_INVITATION) + tap(780, ACCEPT))


ACCEPT_FRAMES = 900


def shifted(script, frames):
    """A touch script whose every line comes that many frames later."""
    out = ""
    for line in script.splitlines():
        fields = line.split()
        if fields:
            out += f"{int(fields[0]) + frames} {' '.join(fields[1:])}\n"
    return out


def unasked(script):
    """A later visit's script without its Guest, as a profile that has answered the question of the
    guest's save is not asked again."""
    guest = tap(420, GUEST)
    assert script.startswith(guest)
    return script[len(guest):]


class SdkPlayers:
    """What the services hold of SDK players and their homes, for a test with rows(sql, args) on
    the services' database, log_entries() of their log and its homes in the folder scratch."""

    def player(self, username):
        """(the online services' account the SDK account of that user name plays as, its persona
        names)."""
        [(account,)] = self.rows("SELECT f.account_id FROM first_party f JOIN zelk_accounts z "
                                 "ON z.quorvex_id = f.first_party_id WHERE z.username = ?", (username,))
        return account, [name for (name,) in self.rows("SELECT name FROM personas WHERE account_id = ?", (account,))]

    def logged_in_as(self, name):
        """Whether the last log-in to the online services was that persona's."""
        entries = [e for e in self.log_entries() if e.get("port") == "main" and e.get("command") == 110]
        return bool(entries) and entries[-1]["record"].get("PNAM") == name

    def has_profile(self, home, username):
        """Whether the home holds a save of the SDK account of that user name (its new profile)."""
        [(quorvex_id,)] = self.rows("SELECT quorvex_id FROM zelk_accounts WHERE username = ?", (username,))
        return f"{quorvex_id}_25.SAV" in os.listdir(os.path.join(self.scratch, home, "Documents"))


class SignUpTest(unittest.TestCase):
    def setUp(self):
        self.scratch = live.scratch(self, "sdk-sign-up-")
        self.services = os.path.join(self.scratch, "services")

    def play(self, name, script, frame_count, *extra):
        """One run of a profile with its own home folder on the shared services, with the game's
        extra arguments; (its output, the folder of its captured frames)."""
        home = os.path.join(self.scratch, name)
        os.makedirs(home, mode=0o700, exist_ok=True)
        path = os.path.join(home, "script.txt")
        with open(path, "w", encoding="utf-8") as out:
            out.write(script)
        captures = os.path.join(home, f"frames-{len(os.listdir(home))}")
        command = [sys.executable, "-m", "zarvo_services", "--home", home, "--bundle", DATA_SET, "--", GAME,
                   "--home", home, "--headless", "--clock", "stepped", "--draw-captures-only",
                   "--frames", str(frame_count), "--touch-script", path,
                   "--capture-every", "10", "--capture-dir", captures, *extra]
        done = subprocess.run(command, env=dict(os.environ, PYTHONPATH=PACKAGE, PYTHONDONTWRITEBYTECODE="1",
                                                ZARVO_SERVICES=self.services),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=PATIENCE_SECONDS, check=False)
        output = done.stdout.decode(errors="replace")
        self.assertEqual(done.returncode, 0, output)
        self.assertIn(f"after {frame_count} frames ({frame_count} presented)", output)
        return output, captures

    def rows(self, sql, args=()):
        db = sqlite3.connect(os.path.join(self.services, "services.db"))
        try:
            return db.execute(sql, args).fetchall()
        finally:
            db.close()

    def log_entries(self):
        with open(os.path.join(self.services, "services.log"), encoding="utf-8") as log:
            return [json.loads(line) for line in log if line.strip()]

    def assert_shown(self, captures, frame, region, golden):
        self.assertTrue(frames.shows(os.path.join(captures, f"frame_{frame:08d}.png"), region,
                                     os.path.join(GOLDEN, golden)), f"{golden} is not what frame {frame} shows")

    def test_a_new_player_signs_up_through_the_sdk_s_screens(self):
        output, captures = self.play("ann", SIGN_UP_SCRIPT, SIGN_UP_FRAMES)
        self.assertNotIn("mobile SDK has no server", output)
        [(quorvex_id, uid, username, dob, tos)] = self.rows(
            "SELECT quorvex_id, uid, username, dob, tos_version FROM zelk_accounts WHERE email = ?", (EMAIL,))
        self.assertEqual(username, "annsignup", "the name suggested from the address")
        born = datetime.date.fromisoformat(dob)
        self.assertIn(datetime.date.today().year - born.year, (AGE, AGE + 1), dob)
        self.assertNotEqual(tos, "", "the terms were agreed to")
        self.assertEqual(self.rows("SELECT COUNT(*) FROM zelk_accounts"), [(1,)])
        # The password is kept only as a salted hash, and no log line holds it.
        with open(os.path.join(self.services, "services.log"), encoding="utf-8") as log:
            self.assertNotIn(PASSWORD, log.read())
        self.assertNotIn(PASSWORD, output)

        sdk = [entry for entry in self.log_entries() if entry.get("port") == "sdk" and "path" in entry]
        registered = [entry for entry in sdk if entry["path"] == "/user/api/core/registerUser"]
        self.assertEqual([entry["status"] for entry in registered], [200], "one registration, answered")
        # Signed in: the SDK has the account's auth token and asks for its friends with it.
        after = sdk[sdk.index(registered[0]):]
        self.assertIn("/user/api/core/getAuthToken", [entry["path"] for entry in after])
        self.assertTrue(any(entry["path"].startswith("/friends/") and entry["status"] < 400 for entry in after),
                        [entry["path"] for entry in after])
        self.assertEqual([entry for entry in sdk if entry["status"] >= 400], [],
                         "every request of the SDK was answered")
        self.assertEqual(self.rows("SELECT latest_uid FROM zelk_devices"), [(uid,)],
                         "the device's latest user is the new account's")
        self.assertIsNotNone(quorvex_id)

        # The form's Sign up button was in sight before it was touched, and the message that the
        # account was made shows over the friends screen afterwards.
        self.assert_shown(captures, 700, FORM_BUTTONS, "sdk_sign_up_button.png")
        self.assert_shown(captures, 790, ACCOUNT_CREATED, "sdk_account_created.png")

    def test_one_player_finds_and_adds_another_who_accepts_on_the_news_feed(self):
        self.play("bob", sign_up("bob.signup@example.org"), SIGN_UP_FRAMES)
        _, captures = self.play("ann", invite("ann.signup@example.org", "bobsignup"), INVITE_FRAMES)
        [(ann,)] = self.rows("SELECT quorvex_id FROM zelk_accounts WHERE username = 'annsignup'")
        [(bob,)] = self.rows("SELECT quorvex_id FROM zelk_accounts WHERE username = 'bobsignup'")
        self.assertEqual(self.rows("SELECT inviter, invitee FROM zelk_invitations"), [(ann, bob)])
        self.assertEqual(self.rows("SELECT COUNT(*) FROM zelk_friends"), [(0,)])
        # Ann's search shows Bob with his invitation pending.
        self.assert_shown(captures, 1090, SEARCH_RESULT, "sdk_friend_pending.png")

        before = len(self.log_entries())
        _, captures = self.play("bob", accept(), ACCEPT_FRAMES)
        # Bob's start signed him in with the token his first run kept: no address was looked up
        # and no password sent, and the services took the token.
        returning = [entry for entry in self.log_entries()[before:] if entry.get("port") == "sdk" and "path" in entry]
        paths = [entry["path"] for entry in returning]
        self.assertNotIn("/user/api/core/getRegisteredUsersByEmail", paths)
        signed_in = [entry for entry in returning if entry["path"] == "/user/api/iphone/authenticateUser"]
        self.assertEqual([entry["result"] for entry in signed_in], [0], paths)
        self.assertLess(paths.index("/user/api/iphone/authenticateUser"), paths.index("/user/api/core/getAuthToken"))
        self.assertEqual(self.rows("SELECT a, b FROM zelk_friends"), [(min(ann, bob), max(ann, bob))])
        self.assertEqual(self.rows("SELECT COUNT(*) FROM zelk_invitations"), [(0,)])
        # The invitation Bob accepted, as he was shown it.
        self.assert_shown(captures, 770, INVITATION, "sdk_friend_request.png")
        # Each is the other's friend, as the services' store reads the friendship from either side.
        store = sdk_store.SdkStore(os.path.join(self.services, "services.db"))
        try:
            self.assertEqual((store.friends(ann), store.friends(bob)), ([bob], [ann]))
        finally:
            store.close()
        sdk = [entry for entry in self.log_entries() if entry.get("port") == "sdk" and "path" in entry]
        self.assertEqual([entry for entry in sdk if entry["status"] >= 400], [],
                         "every request of the SDK was answered")
        confirmed = [entry for entry in sdk if "confirm" in entry["path"].lower()]
        self.assertEqual(len(confirmed), 1, [entry["path"] for entry in sdk[-30:]])


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: sdk_sign_up.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
