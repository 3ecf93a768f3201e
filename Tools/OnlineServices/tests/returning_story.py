"""Two players' story over six runs of the real program, headless on the stepped clock, in two home
folders sharing one set of local services, each step checked by what the captured frames show and
what the services keep.

1. Ann's first visit: she signs up through the mobile SDK's screens, goes back to the game with
   the SDK's logo, takes the guest's save to the account and quits.
2. Bob's first visit, in his own home: he signs up the same way, finds Ann by her user name with
   the add-friends search and adds her, goes back to the game and takes a new profile. The
   services hold his account, playing as a persona of its own, and his invitation.
3. Ann's second launch, which the SDK signs in to by itself: she plays the demo's level; the
   services (the game's and the SDK's) stop in the middle of it, so the score stays pending in the
   account's save; she quits.
4. Her third launch, with the services back: the SDK signs her in by itself (with the token it
   kept: no address or password asked, no sign-in screen), the game asks nothing of the guest's
   save again and reaches the main menu, and it sends the pending report, once, for the account;
   the save no longer holds it pending. The SDK opens on Bob's invitation, which she accepts: the
   two are friends there and on the online services. She saves a real name and a gender in the
   SDK's profile settings and quits.
5. She comes back, in the program's window (on an X server of its own, Xvfb, with xdotool's
   clicks and key presses; by a script where either is missing): signed in by itself again, the
   settings show the change, and nothing more is reported. She signs out on the profile screen
   and closes the window.
6. The following start, on the same device, stays signed out: the SDK greets a player who is not
   signed in, and the social icon opens the sign-in screen.

Usage: returning_story.py GAME DATA_SET
"""

import ctypes
import ctypes.util
import json
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.dirname(HERE)
sys.path.insert(0, PACKAGE)
from tests import frames, live, returning_player, sdk_profile, sdk_sign_up, sdk_window  # noqa: E402
from zarvo_services import sdk_services  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
ROOT = os.path.dirname(os.path.dirname(PACKAGE))
DEMO = os.path.join(ROOT, "ZarvoIOS", "scripts", "demo.txt")
GOLDEN = os.path.join(HERE, "golden")
# Only keeps a fault from hanging the test: each run that works takes well under a minute.
PATIENCE_SECONDS = 600
DEMO_SCORE = 11378100
# The two homes, Ann's and Bob's, and their SDK accounts.
ANN, BOB = "ann", "bob"
EMAIL = "ann.story@example.org"
USERNAME = "annstory"
BOB_EMAIL = "bob.story@example.org"
BOB_USERNAME = "bobstory"

tap = live.tap
typed = sdk_sign_up.typed
# Where to touch, in view points of the 480 x 320 screen: the SDK's logo (back to the game), the
# guest-or-new question's Guest, and the profile screen's Sign out.
SDK_LOGO, GUEST = sdk_sign_up.LOGO, sdk_sign_up.GUEST
SIGN_OUT = (130, 173)
# The SDK's sign-in screen's title, words and e-mail field, in pixels of the 960 x 640 frame.
SIGN_IN_SCREEN = (160, 0, 640, 480)

# Each visit captures only every so many frames (a capture costs about 45 ms, ten times a frame),
# those it looks at among them.
# The first visit: the sign-up, the message's Start now and the tip's close, the logo, Guest. Every
# 79th frame: the account-created message at 790, the question of the guest's save at 1027, the
# main menu at 1264.
FIRST_EVERY, CREATED_AT, QUESTION_AT, FIRST_MENU_AT = 79, 790, 1027, 1264
FIRST_VISIT = (sdk_sign_up.sign_up(EMAIL) + tap(800, sdk_sign_up.START_NOW) +
               tap(830, sdk_sign_up.ADD_FRIENDS_TIP_CLOSE) + tap(900, SDK_LOGO) + tap(1100, GUEST) +
               "1300 quit\n")
# Bob's first visit, in his own home: he signs up, finds Ann by her user name with the add-friends
# search and adds her, goes back to the game with the logo and takes a new profile. Every 79th
# frame: the account-created message at 790, Ann found by the search at 948, the game's question at
# 1185, the main menu at 1343.
BOB_EVERY, FOUND_AT, BOB_QUESTION_AT, BOB_MENU_AT = 79, 948, 1185, 1343
BOB_VISIT = sdk_sign_up.invite_then_new_profile(BOB_EMAIL, USERNAME) + "1400 quit\n"
# The level: the demo's, its pop-up, rewards and event page, back on the main menu from 5564. The
# services stop at LOST_AT, in the level, and the connection error it waits for shows at POP_UP.
LEVEL_VISIT = live.demo_level_then_main_menu(DEMO) + "5764 quit\n"
LOST_AT, POP_UP, LEVEL_EVERY = 1500, 3750, 750
# The visit after the services came back: the social icon opens the SDK signed in, on Bob's
# invitation, which is accepted on the news feed as the SDK's friends test does; then Profile,
# Edit, a real name and a gender saved, as in the settings' own test, ACCEPTED frames later; the
# logo. Every 70th frame: no welcome alert at 420, the main menu at 490, the SDK's first screen at
# 560, Female chosen at 1260.
P = sdk_profile
ACCEPTED = 280
CHANGE_EVERY, GREETED_AT, MENU_AT, OPENED_AT, GENDER_CHOSEN = 70, 420, 490, 560, 980 + ACCEPTED
CHANGE_VISIT = (sdk_sign_up.unasked(sdk_sign_up.accept()) + sdk_sign_up.shifted(
    tap(600, P.PROFILE) + tap(680, P.PROFILE_EDIT) + tap(760, P.REAL_NAME_EDIT) + tap(800, P.NAME_FIELD) +
    typed(805, "Ann Lee") + tap(830, P.NAME_SAVE) + tap(920, P.GENDER_EDIT) + tap(970, P.FEMALE) +
    tap(990, P.GENDER_SAVE) + tap(1060, SDK_LOGO) + "1200 quit\n", ACCEPTED))
# The next visit: the settings again, back to the profile, Sign out. In the program's window (on
# Xvfb, with xdotool's clicks and key presses, each step waiting for what the frames show) where
# both are installed, else by a script: every 65th frame, the settings' rows at 780, the main menu
# after the sign-out at 975.
SIGN_OUT_EVERY, ROWS_AT, SIGNED_OUT_MENU_AT = 65, 780, 975
WINDOW_EVERY = sdk_window.CAPTURE_EVERY
SIGN_OUT_VISIT = (tap(520, sdk_sign_up.SOCIAL_ICON) + tap(600, P.PROFILE) + tap(700, P.PROFILE_EDIT) +
                  "800 key escape\n" + tap(860, SIGN_OUT) + "1000 quit\n")
# The last: signed out, the SDK's welcome alert (its Cancel), then the social icon. Every 43rd
# frame: the alert at 430, the sign-in screen at 602.
SIGNED_OUT_EVERY, WELCOME_AT, SIGN_IN_AT = 43, 430, 602
SIGNED_OUT_VISIT = tap(440, sdk_sign_up.WELCOME_CANCEL) + tap(520, sdk_sign_up.SOCIAL_ICON) + "700 quit\n"

LEVEL_FIELDS = ("miHighScore", "meLevelState", "meScoreSyncState", "meVehicleID", "miAttemptsTotal",
                "miAttemptsPendingUpload")


def level_records(path):
    """The level records of a save file, by level name: each a dictionary of LEVEL_FIELDS. (A save
    is a stream of keyed fields, each key and text a byte count and UTF-16 units, each number four
    bytes, little-endian.)"""
    with open(path, "rb") as save:
        data = save.read()

    def text(at):
        (size,) = struct.unpack_from("<I", data, at)
        return data[at + 4:at + 4 + size].decode("utf-16-le"), at + 4 + size

    marker = struct.pack("<I", 10) + "mName".encode("utf-16-le")
    levels = {}
    at = data.find(marker)
    while at >= 0:
        name, position = text(at + len(marker))
        fields = {}
        for field in LEVEL_FIELDS:
            key, after = text(position)
            if key != field:
                break
            (fields[field],) = struct.unpack_from("<i", data, after)
            position = after + 4
        if len(fields) == len(LEVEL_FIELDS):
            levels[name] = fields
        at = data.find(marker, at + 1)
    return levels


def close_window(display, window):
    """Asks the window to close as its close button does (the window manager's WM_DELETE_WINDOW)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise OSError(f"cannot open the display {display}")
    try:
        event = ClientMessage(type=33, window=window, format=32)  # ClientMessage
        event.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay(connection)


class ReturningStoryTest(sdk_sign_up.SdkPlayers, unittest.TestCase):
    # The window's own helpers, as the window sign-in test has them: the X server, xdotool, the
    # waits on the newest captured frame.
    W = sdk_window.WindowSignInTest
    start_x_server, wait_for_display, display_answers, x_server_log = (
        W.start_x_server, W.wait_for_display, W.display_answers, W.x_server_log)
    xdotool, click, wait, newest_frame, shown, drawn_on, game_output = (
        W.xdotool, W.click, W.wait, W.newest_frame, W.shown, W.drawn_on, W.game_output)
    stop = staticmethod(W.stop)

    def setUp(self):
        self.scratch = live.scratch(self, "returning-story-")
        # One services folder for both homes, as ZARVO_SERVICES gives two profiles of a machine.
        self.services = live.LiveServices(self.scratch)
        self.addCleanup(self.services.stop)
        # The SDK's services behind a door of their own, which stops with the game's.
        sdk = self.services.services.sdk
        self.sdk_door = live.Door(sdk.server.server_address[1])
        self.addCleanup(self.sdk_door.stop)
        address = f"https://127.0.0.1:{self.sdk_door.port}"
        info = [(key, address if key in ("ZelkServerAddress", "MGServerAddr") else value)
                for key, value in sdk.info_settings(DATA_SET, self.services.services.sdk_authority)]
        # Each home's view, with its own device account.
        self.views = {}
        for name in (ANN, BOB):
            home = os.path.join(self.scratch, name)
            os.makedirs(home)
            self.views[name] = self.services.view(DATA_SET, home=home)
            sdk_services.write_view_info(self.views[name], DATA_SET, info)
        self.home, self.view = os.path.join(self.scratch, ANN), self.views[ANN]
        self.database = os.path.join(self.services.folder, "services.db")
        self.visits = 0

    def visit(self, script, every, change_at=None, name=ANN):
        """One run of the game in the home of that name on the script, which quits; with change_at
        (frame, change), the change is made while the game waits at that frame. (Its output, the
        folder of its frames, its requests to the SDK's services as (path, result).)"""
        self.visits += 1
        home = os.path.join(self.scratch, name)
        captures = os.path.join(home, f"frames-{self.visits}")
        before = len(self.services.log_entries())
        run = live.GameRun(GAME, home, self.views[name], script, extra=["--capture-every", str(every),
                                                                         "--capture-dir", captures])
        self.addCleanup(lambda: run.process.poll() is None and run.process.kill())
        if change_at is not None:
            run.at_frame(captures, *change_at, PATIENCE_SECONDS)
        status, output, _ = run.finish(PATIENCE_SECONDS)
        run.process.stdout.close()
        self.assertEqual(status, 0, output)
        self.assertIn("ended by the game's quit", output)
        sdk = [(entry["path"], entry["result"]) for entry in self.services.log_entries()[before:]
               if entry.get("port") == "sdk" and "path" in entry]
        return output, captures, sdk

    def window_visit(self, steps):
        """One run of the game in its window on the X server, played by steps(), then closed as its
        close button does. (Its requests to the SDK's services as (path, result).)"""
        self.visits += 1
        self.captures = os.path.join(self.home, f"frames-{self.visits}")
        before = len(self.services.log_entries())
        if not hasattr(self, "display"):
            self.display = self.start_x_server()
            self.wait_for_display()
        with open(os.path.join(self.home, "game.out"), "wb") as output:
            self.game = subprocess.Popen([GAME, "--home", self.home, "--bundle", self.view, "--clock", "stepped",
                                          "--capture-every", str(WINDOW_EVERY), "--capture-dir", self.captures],
                                         stdout=output, stderr=subprocess.STDOUT,
                                         env=dict(os.environ, DISPLAY=self.display))
        self.addCleanup(self.stop, self.game)
        self.window = self.wait(lambda: self.xdotool("search", "--onlyvisible", "--name", "^Zarvo$",
                                                     check=False).split()[:1], "the game's window")[0]
        self.xdotool("windowfocus", "--sync", self.window)
        steps()
        close_window(self.display, int(self.window))
        try:
            status = self.game.wait(timeout=PATIENCE_SECONDS)
        except subprocess.TimeoutExpired:
            self.fail(f"the game did not end when its window closed: {self.game_output()[-3000:]}")
        self.assertEqual(status, 0, self.game_output())
        self.assertIn("ended by closing the window", self.game_output())
        return [(entry["path"], entry["result"]) for entry in self.services.log_entries()[before:]
                if entry.get("port") == "sdk" and "path" in entry]

    def sign_out_in_the_window(self):
        """The settings again, back to the profile and Sign out, by clicks and a key press in the
        window, each once the frames show the screen it is for."""
        golden = frames.read(os.path.join(GOLDEN, "sdk_settings_name_and_gender.png"))
        frame, _ = self.shown(sdk_window.menu, "the main menu")
        self.click(sdk_sign_up.SOCIAL_ICON)
        frame, _ = self.shown(lambda image: not sdk_window.menu(image), "the SDK's screens", frame)
        frame, _ = self.drawn_on(frame + 20 * WINDOW_EVERY)
        self.assertFalse(self.sign_in_shown(frames.read(self.newest_frame()[1])), "signed in by itself")
        self.click(P.PROFILE)
        frame, _ = self.drawn_on(frame + 20 * WINDOW_EVERY)
        self.click(P.PROFILE_EDIT)
        frame, _ = self.shown(lambda image: frames.matches(image.crop(*P.NAME_AND_GENDER_ROWS), golden),
                              "the settings with the name and gender saved before", frame)
        self.xdotool("key", "--window", self.window, "Escape")
        frame, _ = self.shown(lambda image: not frames.matches(image.crop(*P.NAME_AND_GENDER_ROWS), golden),
                              "the profile again", frame)
        frame, _ = self.drawn_on(frame + 20 * WINDOW_EVERY)
        self.click(SIGN_OUT)
        self.shown(sdk_window.menu, "the main menu after the sign-out", frame)

    def frame(self, captures, number):
        return os.path.join(captures, f"frame_{number:08d}.png")

    def assert_shown(self, captures, number, region, golden):
        self.assertTrue(frames.shows(self.frame(captures, number), region, os.path.join(GOLDEN, golden)),
                        f"{golden} is not what frame {number} of {captures} shows")

    @staticmethod
    def sign_in_shown(image):
        return frames.matches(image.crop(*SIGN_IN_SCREEN), frames.read(os.path.join(GOLDEN, "sdk_sign_in_screen.png")))

    def menu_shown(self, captures, number):
        return sdk_window.menu(frames.read(self.frame(captures, number)))

    def log_entries(self):
        return self.services.log_entries()

    def rows(self, sql, args=()):
        db = sqlite3.connect(self.database)
        try:
            return db.execute(sql, args).fetchall()
        finally:
            db.close()

    def reports(self):
        """The scores of the game reports received, in the order they came, with the account of each."""
        rows = self.rows("SELECT account_id, report FROM game_reports ORDER BY id")
        return [(account, score) for account, report in rows
                for score in returning_player.scores_in(json.loads(report))]

    def classic1(self, save):
        return level_records(os.path.join(self.home, "Documents", save))["classic1"]

    def test_a_player_signs_up_misses_the_server_comes_back_changes_the_profile_and_signs_out(self):
        # 1. The first visit signs up through the SDK's screens and takes the guest's save along.
        _, captures, _ = self.visit(FIRST_VISIT, FIRST_EVERY)
        [(quorvex_id, uid, username)] = self.rows(
            "SELECT quorvex_id, uid, username FROM zelk_accounts WHERE email = ?", (EMAIL,))
        self.assertEqual(username, USERNAME, "the name suggested from the address")
        save = f"{quorvex_id}_25.SAV"
        self.assert_shown(captures, CREATED_AT, sdk_sign_up.ACCOUNT_CREATED, "sdk_account_created.png")
        self.assertTrue(returning_player.warning_shown(self.frame(captures, QUESTION_AT)), "the guest's save question")
        self.assertTrue(self.menu_shown(captures, FIRST_MENU_AT), "back on the main menu")
        documents = os.listdir(os.path.join(self.home, "Documents"))
        self.assertIn(save, documents)
        self.assertNotIn("0_25.SAV", documents, "the account took the guest's save")
        [(device,)] = self.rows("SELECT device_hash FROM zelk_devices WHERE latest_uid = ?", (uid,))

        # 2. Bob, in his home on the same services, signs up, finds Ann and adds her, and takes a
        # new profile: the services hold his account, playing as a persona of its own, and his
        # invitation.
        output, captures, _ = self.visit(BOB_VISIT, BOB_EVERY, name=BOB)
        self.assert_shown(captures, CREATED_AT, sdk_sign_up.ACCOUNT_CREATED, "sdk_account_created.png")
        self.assert_shown(captures, FOUND_AT, sdk_sign_up.SEARCH_RESULT, "story_search_result.png")
        self.assertTrue(returning_player.warning_shown(self.frame(captures, BOB_QUESTION_AT)), "the game's question")
        self.assertTrue(self.menu_shown(captures, BOB_MENU_AT), "the new profile's main menu")
        self.assertIn("another player signed in, the last one's log-in ends", output)
        [(bob_quorvex_id, bob_uid)] = self.rows("SELECT quorvex_id, uid FROM zelk_accounts WHERE email = ?",
                                                (BOB_EMAIL,))
        bob, names = self.player(BOB_USERNAME)
        self.assertEqual(names, [BOB_USERNAME])
        self.assertTrue(self.logged_in_as(BOB_USERNAME))
        self.assertTrue(self.has_profile(BOB, BOB_USERNAME), "the new profile taken")
        self.assertIn("0_25.SAV", os.listdir(os.path.join(self.scratch, BOB, "Documents")), "the guest's save kept")
        self.assertEqual(self.rows("SELECT inviter, invitee FROM zelk_invitations"), [(bob_quorvex_id, quorvex_id)])
        # Each home is a device of its own, its latest user the account signed up on it.
        self.assertEqual(sorted(self.rows("SELECT latest_uid FROM zelk_devices")), [(uid,), (bob_uid,)])

        # 3. Ann's second launch, signed in by the SDK's start-up: the level, with the services
        # stopped in it. The score stays pending in the save.
        def stop():
            self.services.set_mode(live.CLOSED)
            self.sdk_door.set_mode(live.CLOSED)
        output, captures, sdk = self.visit(LEVEL_VISIT, LEVEL_EVERY, (LOST_AT, stop))
        self.assertIn(("/user/api/iphone/authenticateUser", 0), sdk, "signed in by the SDK's start-up")
        self.assertIn(f"score {DEMO_SCORE}", output)
        self.assertTrue(returning_player.warning_shown(self.frame(captures, POP_UP)), "the connection error")
        self.assertEqual(self.reports(), [])
        level = self.classic1(save)
        self.assertEqual((level["miHighScore"], level["meScoreSyncState"], level["miAttemptsPendingUpload"]),
                         (DEMO_SCORE, 0, 1), "pending in the account's save")

        # 4. The services are back: the start signs the player in by itself with the kept token (no
        # address looked up, no sign-in screen) and the pending report goes once, for the account.
        self.services.set_mode(live.OPEN)
        self.sdk_door.set_mode(live.OPEN)
        output, captures, sdk = self.visit(CHANGE_VISIT, CHANGE_EVERY)
        paths = [path for path, _ in sdk]
        self.assertIn(("/user/api/iphone/authenticateUser", 0), sdk, "signed in by the SDK's start-up")
        self.assertNotIn("/user/api/core/getRegisteredUsersByEmail", paths)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM zelk_devices"), [(2,)], "the same device at every start")
        self.assertEqual(self.rows("SELECT latest_uid FROM zelk_devices WHERE device_hash = ?", (device,)), [(uid,)])
        self.assertFalse(sdk_window.message_shown(frames.read(self.frame(captures, GREETED_AT))),
                         "no welcome alert for a signed-in player")
        self.assertFalse(self.sign_in_shown(frames.read(self.frame(captures, OPENED_AT))),
                         "no sign-in screen after the social icon")
        [(account,)] = self.rows("SELECT account_id FROM first_party WHERE first_party_id = ?", (quorvex_id,))
        self.assertEqual(self.reports(), [(account, DEMO_SCORE)], output)
        # Its third launch, which the SDK signed in to by itself in the second as well: the question
        # of the guest's save is not asked again and the main menu is reached.
        self.assertEqual([number for number in (GREETED_AT, MENU_AT)
                          if returning_player.warning_shown(self.frame(captures, number))], [], "no question")
        self.assertTrue(self.menu_shown(captures, MENU_AT), "the main menu")
        # The SDK opens on Bob's invitation, which she accepts: the two are friends in the SDK's
        # services, and her game sent her new friend to the online services, which now hold the
        # friendship of the two personas.
        self.assert_shown(captures, OPENED_AT, sdk_sign_up.INVITATION, "story_invitation.png")
        self.assertEqual(self.rows("SELECT a, b FROM zelk_friends"),
                         [(min(quorvex_id, bob_quorvex_id), max(quorvex_id, bob_quorvex_id))])
        self.assertEqual(self.rows("SELECT COUNT(*) FROM zelk_invitations"), [(0,)])
        self.assertEqual(sorted(self.rows("SELECT account_id, friend_id FROM friends")),
                         sorted([(account, bob), (bob, account)]))
        level = self.classic1(save)
        self.assertEqual((level["meScoreSyncState"], level["miAttemptsPendingUpload"]), (1, 0), "no longer pending")
        # The profile changed through the settings screen, kept by the services.
        self.assert_shown(captures, GENDER_CHOSEN, P.GENDER_ROW, "sdk_settings_gender_chosen.png")
        self.assertEqual([result for path, result in sdk if path == "/user/api/core/changeUserProfile"], [0, 0])
        self.assertEqual(self.rows("SELECT first_name, last_name, gender FROM zelk_accounts WHERE email = ?",
                                   (EMAIL,)), [("Ann", "Lee", 1)])

        # 5. Back again: signed in by itself, the settings show the change, nothing more is sent.
        # Then the player signs out on the profile screen.
        if shutil.which("Xvfb") and shutil.which("xdotool"):
            sdk = self.window_visit(self.sign_out_in_the_window)
        else:
            _, captures, sdk = self.visit(SIGN_OUT_VISIT, SIGN_OUT_EVERY)
            self.assert_shown(captures, ROWS_AT, P.NAME_AND_GENDER_ROWS, "sdk_settings_name_and_gender.png")
            self.assertTrue(self.menu_shown(captures, SIGNED_OUT_MENU_AT), "signed out, back on the main menu")
        self.assertIn(("/user/api/iphone/authenticateUser", 0), sdk)
        self.assertIn(("/user/api/core/getUserProfile", 0), sdk, "the profile asked of the services")
        self.assertNotIn("/user/api/core/changeUserProfile", [path for path, _ in sdk])
        self.assertEqual(self.reports(), [(account, DEMO_SCORE)], "sent once")
        self.assertIn(("/user/api/iphone/getAnonUid", 0), sdk, "signed out: the device's anonymous user")
        [(anonymous, latest)] = self.rows("SELECT anon_uid, latest_uid FROM zelk_devices WHERE device_hash = ?",
                                          (device,))
        self.assertEqual(latest, anonymous)
        self.assertNotEqual(latest, uid)

        # 6. The following start stays signed out: the SDK greets a player who is not signed in and
        # its social icon opens the sign-in screen.
        _, captures, sdk = self.visit(SIGNED_OUT_VISIT, SIGNED_OUT_EVERY)
        paths = [path for path, _ in sdk]
        self.assertNotIn("/user/api/iphone/authenticateUser", paths)
        self.assertNotIn("/user/api/core/getAuthToken", paths)
        self.assertTrue(sdk_window.message_shown(frames.read(self.frame(captures, WELCOME_AT))), "the welcome alert")
        self.assertTrue(self.sign_in_shown(frames.read(self.frame(captures, SIGN_IN_AT))), "the sign-in screen")
        self.assertEqual(self.rows("SELECT latest_uid FROM zelk_devices WHERE device_hash = ?", (device,)),
                         [(anonymous,)])
        self.assertEqual(self.reports(), [(account, DEMO_SCORE)])


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: returning_story.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
