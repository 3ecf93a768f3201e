"""A player signs in through the mobile SDK's screens in the real program's window, on an X server
of its own (Xvfb), with real mouse clicks and key presses (xdotool), against the local services.

The account is made first in the services' database. Then, in the window: the welcome message's
Cancel, the game's social icon, the e-mail typed on the sign-in screen and Continue, the password
typed and Sign in. The SDK is then signed in (the services' log holds the account's auth token
and the friends' requests made with it, all answered; the services show a signed-in player no
sign-in message); the category bar's logo gives the screen back to the game, which asks the
signed-in player how to play; as a guest, the game's menu shows again.

Each step waits for what the game shows (its own captured frames) before the next click, with a
bound that only a fault reaches. Where Xvfb or xdotool is missing the test skips and says why.

Usage: sdk_window.py GAME DATA_SET
"""

import glob
import json
import os
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.dirname(HERE)
sys.path.insert(0, PACKAGE)
from tests import frames, live  # noqa: E402
from tests.sdk_sign_up import (CONTINUE, EMAIL_FIELD, GUEST, LOGO, SIGN_IN, SIGN_IN_PASSWORD,  # noqa: E402
                               SOCIAL_ICON, WELCOME_CANCEL)
from zarvo_services import sdk_store  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
GOLDEN = os.path.join(HERE, "golden")

EMAIL = "ann.window@example.org"
PASSWORD = "Window-Pass-7"
USERNAME = "annwindow"
# Only a fault makes a wait this long: the bound is generous for a loaded machine (with every core
# busy with other tests and builds, one step of a run that passed alone in 25 s took past 120 s).
PATIENCE_SECONDS = 300
# The game's frames, captured every few: the newest whole one is what the window shows.
CAPTURE_EVERY = 5
# The game's menu in the 960 x 640 frame, (x, y, width, height): the social icon and the title.
MENU = (0, 0, 760, 150)


def pixel(image, point):
    x, y = point
    return image.rows[y][3 * x:3 * x + 3]


def near(colour, expected, tolerance=24):
    return all(abs(value - wanted) <= tolerance for value, wanted in zip(colour, expected))


WHITE, FIELD_WHITE = (243, 243, 244), (255, 255, 255)


def message_shown(image):
    """A message box is in the middle of the screen."""
    return all(near(pixel(image, point), WHITE, 16) for point in ((260, 200), (700, 200), (480, 300), (700, 440)))


def sign_in_screen(image):
    """The SDK's sign-in screen: the e-mail field, no message over it."""
    return near(pixel(image, (740, 430)), FIELD_WHITE, 8) and not message_shown(image)


def password_screen(image):
    """The SDK's password screen: the password field above the Sign in button."""
    return near(pixel(image, (740, 330)), FIELD_WHITE, 8) and not near(pixel(image, (740, 430)), FIELD_WHITE, 40)


def profile_question(image):
    """The game's question to a newly signed-in player: its title's red line on black."""
    return (all(near(pixel(image, point), (204, 25, 30), 40) for point in ((380, 292), (580, 292))) and
            near(pixel(image, (480, 150)), (8, 8, 8), 24))


def menu(image):
    """The game's main menu: its title, Play and the other game's button."""
    return (near(pixel(image, (480, 100)), (255, 209, 68), 24) and near(pixel(image, (400, 290)), (48, 161, 70), 24)
            and near(pixel(image, (380, 430)), (221, 120, 33), 24))


class WindowSignInTest(unittest.TestCase):
    def setUp(self):
        for program in ("Xvfb", "xdotool"):
            if shutil.which(program) is None:
                self.skipTest(f"{program} is not installed (Debian: xvfb, xdotool; scripts/setup installs them)")
        self.scratch = live.scratch(self, "sdk-window-")
        self.services = os.path.join(self.scratch, "services")
        self.home = os.path.join(self.scratch, "ann")
        self.captures = os.path.join(self.home, "frames")
        for folder in (self.services, self.home):
            os.makedirs(folder, mode=0o700)
        self.display = self.start_x_server()
        self.wait_for_display()

    def start_x_server(self):
        """Xvfb on a free display, which it writes to the pipe it is given; stopped after the test.
        It does not reset when its last client goes (the X server's default): the game's window
        system opens and closes a connection before it opens the window's, and a reset between the
        two could leave the game without a display."""
        read, write = os.pipe()
        self.xvfb_log = os.path.join(self.scratch, "xvfb.log")
        log = open(self.xvfb_log, "wb")
        self.addCleanup(log.close)
        try:
            server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24",
                                       "-nolisten", "tcp", "-noreset"], pass_fds=(write,), stdout=log, stderr=log)
        except OSError as error:
            os.close(read)
            os.close(write)
            self.skipTest(f"Xvfb cannot start: {error}")
        os.close(write)
        self.addCleanup(self.stop, server)
        number = b""
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            if not select.select([read], [], [], 0.2)[0]:
                continue
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.endswith(b"\n"):
            self.skipTest("Xvfb did not start")
        return ":" + number.decode().strip()

    def display_answers(self):
        return self.xdotool("getdisplaygeometry", check=False).strip() != ""

    def wait_for_display(self):
        """The X server answers a client before the game is started on it."""
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not self.display_answers():
            if time.monotonic() > deadline:
                self.fail(f"Xvfb's display {self.display} does not answer: {self.x_server_log()}")
            time.sleep(0.2)

    def x_server_log(self):
        with open(self.xvfb_log, encoding="utf-8", errors="replace") as log:
            return log.read()[-3000:]

    @staticmethod
    def stop(process, signal_number=signal.SIGTERM):
        if process.poll() is None:
            process.send_signal(signal_number)
            try:
                process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def make_account(self):
        """The player's account, as a sign-up makes it: (its user id, its account id)."""
        store = sdk_store.SdkStore(os.path.join(self.services, "services.db"))
        try:
            uid = store.new_user()
            return uid, store.create_account(uid, EMAIL, PASSWORD, USERNAME, dob="1990-06-01", tos_version="1")
        finally:
            store.close()

    def rows(self, sql):
        db = sqlite3.connect(os.path.join(self.services, "services.db"))
        try:
            return db.execute(sql).fetchall()
        finally:
            db.close()

    def start_game(self):
        """The launcher with the services and the game in a window on the stepped clock."""
        self.output = open(os.path.join(self.home, "game.out"), "wb")
        self.addCleanup(self.output.close)
        command = [sys.executable, "-m", "zarvo_services", "--home", self.home, "--bundle", DATA_SET, "--", GAME,
                   "--home", self.home, "--clock", "stepped", "--capture-every", str(CAPTURE_EVERY),
                   "--capture-dir", self.captures]
        self.game = subprocess.Popen(command, stdout=self.output, stderr=subprocess.STDOUT,
                                     env=dict(os.environ, DISPLAY=self.display, PYTHONPATH=PACKAGE,
                                              PYTHONDONTWRITEBYTECODE="1", ZARVO_SERVICES=self.services))
        self.addCleanup(self.stop, self.game)
        self.window = self.wait(lambda: self.xdotool("search", "--onlyvisible", "--name", "^Zarvo$",
                                                     check=False).split()[:1], "the game's window")[0]
        self.xdotool("windowfocus", "--sync", self.window)

    def game_output(self):
        with open(os.path.join(self.home, "game.out"), encoding="utf-8", errors="replace") as out:
            return out.read()

    def xdotool(self, *arguments, check=True):
        done = subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=self.display),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30, check=False)
        if check:
            self.assertEqual(done.returncode, 0, f"xdotool {arguments[0]}: {done.stderr.decode()}")
        return done.stdout.decode()

    def click(self, point):
        """A click at a point of the 480 x 320 view: the window shows the frame at twice that."""
        self.xdotool("mousemove", "--window", self.window, str(2 * point[0]), str(2 * point[1]), "click", "1")

    def type(self, text):
        """Key presses, one a character."""
        self.xdotool("type", "--window", self.window, "--delay", "40", text)

    def wait(self, found, what):
        """What found gives once it gives something, asking again until the patience runs out."""
        deadline = time.monotonic() + PATIENCE_SECONDS
        while time.monotonic() < deadline:
            self.assertIsNone(self.game.poll(), f"the game ended waiting for {what}: {self.game_output()}")
            if "zarvo: no window (" in self.game_output():
                self.fail(f"the game opened no window on {self.display} (the display answers now: "
                          f"{self.display_answers()}): {self.game_output()[-3000:]}\nXvfb: {self.x_server_log()}")
            value = found()
            if value:
                return value
            time.sleep(0.2)
        self.fail(f"no {what} after {PATIENCE_SECONDS} s: {self.game_output()[-3000:]}")

    def newest_frame(self):
        """The newest whole captured frame (the newest file may still be being written): (its number,
        its path) or None."""
        names = sorted(glob.glob(os.path.join(self.captures, "frame_*.png")))
        return (int(os.path.basename(names[-2])[6:14]), names[-2]) if len(names) > 1 else None

    def shown(self, condition, what, after=-1):
        """Waits until a frame drawn after the given one shows what the condition looks for: (its
        number, its path)."""
        def check():
            newest = self.newest_frame()
            if newest is None or newest[0] <= after:
                return None
            return newest if condition(frames.read(newest[1])) else None
        return self.wait(check, what)

    def drawn_on(self, after):
        """Waits until the game has drawn a few frames more than the given one (an input sent
        before has been read)."""
        return self.wait(lambda: (self.newest_frame() or (0,))[0] > after + 2 * CAPTURE_EVERY and self.newest_frame(),
                         f"frames after {after}")

    def sdk_requests(self):
        with open(os.path.join(self.services, "services.log"), encoding="utf-8") as log:
            entries = [json.loads(line) for line in log if line.strip()]
        return [entry for entry in entries if entry.get("port") == "sdk" and "path" in entry]

    def signed_in(self, quorvex_id):
        """The requests from the SDK's auth token on, once it has also asked for the account's
        friends (its other friends' requests, such as the invitations, may come before that one)."""
        requests = self.sdk_requests()
        tokens = [index for index, entry in enumerate(requests) if entry["path"] == "/user/api/core/getAuthToken"]
        if not tokens:
            return None
        after = requests[tokens[0]:]
        friends = f"/friends/user/{quorvex_id}/"
        return after if any(entry["path"].startswith(friends) for entry in after) else None

    def test_a_player_signs_in_through_the_sdk_s_screens_in_the_window_and_goes_back_to_the_game(self):
        uid, quorvex_id = self.make_account()
        self.start_game()

        frame, _ = self.shown(message_shown, "welcome message")
        self.click(WELCOME_CANCEL)
        frame, _ = self.shown(lambda image: not message_shown(image), "menu without the message", frame)
        self.click(SOCIAL_ICON)
        frame, _ = self.shown(sign_in_screen, "sign-in screen", frame)
        self.click(EMAIL_FIELD)
        frame, _ = self.drawn_on(frame)
        self.type(EMAIL)
        frame, _ = self.drawn_on(frame)
        self.click(CONTINUE)
        frame, _ = self.shown(password_screen, "password screen", frame)
        self.click(SIGN_IN_PASSWORD)
        frame, _ = self.drawn_on(frame)
        self.type(PASSWORD)
        frame, _ = self.drawn_on(frame)
        self.click(SIGN_IN)

        # Signed in: the SDK has the account's token and asks for its friends with it, and each
        # of its requests was answered.
        after = self.wait(lambda: self.signed_in(quorvex_id), "sign-in at the services")
        self.assertEqual([entry for entry in self.sdk_requests() if entry["status"] >= 400], [],
                         "every request of the SDK was answered")
        self.assertIn("/user/api/iphone/authenticateUser", [entry["path"] for entry in self.sdk_requests()])
        self.assertEqual(self.rows("SELECT latest_uid FROM zelk_devices"), [(uid,)],
                         "the device's latest user is the account's")

        frame, _ = self.shown(lambda image: not message_shown(image), "the SDK's screen with no message over it",
                              frame)
        self.click(LOGO)
        frame, _ = self.shown(profile_question, "the game's question to the signed-in player", frame)
        self.click(GUEST)
        # The menu comes in moving: its title and the social icon stand still once it is in.
        golden = frames.read(os.path.join(GOLDEN, "sdk_window_menu.png"))
        self.shown(lambda image: menu(image) and frames.matches(image.crop(*MENU), golden), "the game's menu", frame)
        # The password went to the services only as the SDK sends it: no log holds it.
        self.assertNotIn(PASSWORD, self.game_output())
        with open(os.path.join(self.services, "services.log"), encoding="utf-8") as log:
            self.assertNotIn(PASSWORD, log.read())


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: sdk_window.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
