"""A player signs up through the mobile SDK's own screens, drawn over the game, in the real program
headless on the stepped clock against the local services: the game's social icon opens the
sign-in screen, a new e-mail address leads on to the registration form, which is filled in
(password twice, age, the terms' box), scrolled by a finger to its Sign up button and sent. The
services' database then holds the account with the address, the suggested user name and a birth
date for the age; the program shows the account-created message over the friends screen, and
the SDK, signed in, asked for its friends with the account's token.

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
PASSWORD_FIELD = (270, 164)
CONFIRM_FIELD = (270, 212)
TERMS_BOX = (102, 306)
AGE_FIELD = (210, 260)
# The form's Sign up button once the form is dragged up by its whole room (the age being edited:
# the keyboard's room is added below the form).
SIGN_UP = (290, 191)
# The form's Cancel and Sign up once dragged up, in pixels of the 960 x 640 frame.
FORM_BUTTONS = (200, 330, 600, 100)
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


class SignUpTest(unittest.TestCase):
    def setUp(self):
        self.scratch = live.scratch(self, "sdk-sign-up-")
        self.services = os.path.join(self.scratch, "services")

    def play(self, name, script, frame_count):
        """One run of a profile with its own home folder on the shared services; (its output, the
        folder of its captured frames)."""
        home = os.path.join(self.scratch, name)
        os.makedirs(home, mode=0o700, exist_ok=True)
        path = os.path.join(home, "script.txt")
        with open(path, "w", encoding="utf-8") as out:
            out.write(script)
        captures = os.path.join(home, "frames")
        command = [sys.executable, "-m", "zarvo_services", "--home", home, "--bundle", DATA_SET, "--", GAME,
                   "--home", home, "--headless", "--clock", "stepped", "--draw-captures-only",
                   "--frames", str(frame_count), "--touch-script", path,
                   "--capture-every", "10", "--capture-dir", captures]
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


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: sdk_sign_up.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
