"""The account problems the initial connect screen tells the player, met in the real program,
headless on the stepped clock: the services refuse every sign-in of the device's account as
banned, disabled, too young or deactivated (their test control), FERROBY's sign-in shows that
problem's pop-up, and its OK goes back to the main menu's usual buttons.

The platform's problems likewise: the event script's test controls of the platform's stand-ins
say at the start that the account may not play online, or that the social platform refuses the
device; the services are down at the start (so the start's silent sign-in does not get in) and
back before FERROBY, whose connect screen then shows the platform's pop-up.

The terms: the services' test control has the account's log-in ask for the legal documents,
which their web server hosts; with the start's sign-in kept out the same way, FERROBY's connect
screen fetches both documents and shows the terms screen, and ACCEPT and CONTINUE sign the player
in and go on to the FERROBY hub.

A device whose token the services know no account for: FERROBY's sign-in is offered a new account
(the account description), CREATE A VY ACCOUNT shows the new account's terms, ACCEPT and CONTINUE
lead to the account creation form, and the e-mail and password typed there create the account at
the services, which sign the player in and from then on know the device's token as that account's.
The start's silent sign-in meets the same terms answer and cancels its log-in; the services refuse
that logout of a connection that never signed in, and the refusal's error takes the terms answer's
place, so the main menu waits for FERROBY (had the logout succeeded, the menu would send the player
to the sign-in by itself and the flow would end back on the menu).
The same form with an e-mail another account already has is refused as an account that exists,
the e-mail named, and shows the e-mail-already-used pop-up; no account is made.

Usage: online_account_flow.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes the missing golden parts)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import frames, live  # noqa: E402
from zarvo_services import launch  # noqa: E402
from zarvo_services.corva import SIGN_IN_REFUSALS  # noqa: E402
from zarvo_services.store import account_id_of  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
GOLDEN = os.path.join(HERE, "golden")
# Where to touch, in view points of the 480 x 320 screen: FERROBY on the main menu, the pop-up's OK.
FERROBY, OK = (267, 200), (240, 220)
# The pop-up (title, problem and text), and the main menu's PLAY and FERROBY buttons, in pixels of
# the 960 x 640 frame.
POP_UP = (300, 140, 360, 360)
MENU_BUTTONS = (340, 160, 390, 300)
# FERROBY once the menu has settled; the pop-up is up by frame 1500; OK, and the menu is back.
SCRIPT = live.tap(1200, FERROBY) + live.tap(1800, OK)
FRAMES = 2100
# Only keeps a fault from hanging the test: a run takes a few seconds.
PATIENCE_SECONDS = 300
# Each problem, the game's error code its refusal becomes, and its pop-up's golden part.
PROBLEMS = (("banned", 32, "account_banned_popup.png"), ("disabled", 33, "account_disabled_popup.png"),
            ("too young", 27, "account_too_young_popup.png"), ("deactivated", 20, "account_deactivated_popup.png"))

# Each test control of the platform's stand-ins and its pop-up's golden part; the services come
# back once this frame is captured.
PLATFORM_PROBLEMS = (("online-not-allowed", "platform_online_not_allowed_popup.png"),
                     ("platform-unavailable", "platform_unavailable_popup.png"))
SERVICES_BACK_AT = 1110
# The terms screen: its ACCEPT, then the CONTINUE it brings; the screen's panel and the hub's
# welcome over it, in pixels of the 960 x 640 frame.
TERMS_SCRIPT = live.tap(1400, (150, 207)) + live.tap(1450, (170, 262))
TERMS_PANEL = (155, 80, 650, 480)
HUB_WELCOME = (310, 190, 340, 260)

# A new device: the platform's id of its player and its token, which the services do not know.
NEW_DEVICE_ID, NEW_DEVICE_TOKEN = "7000123", "pelmar-new-device-5e1f07"
NEW_EMAIL, NEW_PASSWORD = "new.driver@example.test", "Brand-new-7"


def type_into(frame, point, text):
    """A tap on an edit box, the text typed on the keyboard it opens, and return."""
    return live.tap(frame, point) + f"{frame + 20} type {text}\n{frame + 21} key return\n"


def scroll_up(frame, x, start_y, end_y, steps=10):
    """A drag up the list from start_y to end_y, in view points."""
    lines = [f"{frame} began {x} {start_y}"]
    lines += [f"{frame + i} moved {x} {start_y - (start_y - end_y) * i // steps}" for i in range(1, steps + 1)]
    return "\n".join(lines) + f"\n{frame + steps + 1} ended {x} {end_y}\n"


# FERROBY at 1200; the account description is up by frame 1800, and CREATE A VY ACCOUNT; the terms
# (by frame 2130) scrolled to ACCEPT, ticked, then CONTINUE; the form (by frame 2670): the e-mail,
# the password twice (shown by frame 2850), CONTINUE; the FERROBY hub's welcome by frame 3000.
NEW_ACCOUNT_SCRIPT = (live.tap(1200, FERROBY) + live.tap(1850, (245, 118)) + scroll_up(2150, 300, 240, 100) +
                      live.tap(2250, (150, 158)) + live.tap(2300, (167, 225)) +
                      type_into(2700, (140, 146), NEW_EMAIL) + type_into(2760, (165, 178), NEW_PASSWORD) +
                      type_into(2820, (215, 210), NEW_PASSWORD) + live.tap(2880, (167, 246)))
NEW_ACCOUNT_FRAMES = 3300
# The refusal of a taken e-mail is answered by frame 3000, its pop-up up by this frame.
TAKEN_EMAIL_POP_UP_AT = 3090


class AccountProblemTest(unittest.TestCase):
    def new_device(self, prefix):
        """Services of their own and a view of the data set for the new device, whose token they
        do not know: (the services, the home folder, the view)."""
        home = os.path.join(live.scratch(self, prefix), "new")
        os.makedirs(home)
        services = live.LiveServices(home)
        self.addCleanup(services.stop)
        view = launch.bundle_view(services.folder, DATA_SET, [
            ("OnlineRedirector", f"127.0.0.1:{services.redirector.port}"),
            ("OnlineAuthority", services.services.authority),
            ("DeviceAccountId", NEW_DEVICE_ID), ("DeviceAccountToken", NEW_DEVICE_TOKEN)])
        return services, home, view

    def test_each_account_problem_shows_its_pop_up_and_ok_returns_to_the_menu(self):
        scratch = live.scratch(self, "online-account-flow-")
        for problem, code, golden in PROBLEMS:
            with self.subTest(problem=problem):
                home = os.path.join(scratch, problem.replace(" ", "-"))
                os.makedirs(home)
                services = live.LiveServices(home)
                self.addCleanup(services.stop)
                view = services.view(DATA_SET)
                online_id, _ = services.device_account()
                services.services.online.refuse_sign_in(account_id_of(online_id), problem)
                output, captures = live.play(self, GAME, home, view, SCRIPT, FRAMES, 30, PATIENCE_SECONDS)
                self.assertIn(f"ServerOperation FAILED {code}", output)
                self.assertTrue(frames.shows(os.path.join(captures, "frame_00001500.png"), POP_UP,
                                             os.path.join(GOLDEN, golden)), f"{golden} is not what frame 1500 shows")
                self.assertTrue(frames.shows(os.path.join(captures, "frame_00002070.png"), MENU_BUTTONS,
                                             os.path.join(GOLDEN, "account_flow_menu.png")),
                                "the main menu is not back after OK")
                # No sign-in of the account was let through.
                self.assertFalse([entry for entry in services.log_entries()
                                  if entry.get("event") == "user added"], problem)

    def test_each_platform_problem_shows_its_pop_up_and_ok_returns_to_the_menu(self):
        scratch = live.scratch(self, "online-platform-flow-")
        for control, golden in PLATFORM_PROBLEMS:
            with self.subTest(control=control):
                home = os.path.join(scratch, control)
                os.makedirs(home)
                services = live.LiveServices(home)
                self.addCleanup(services.stop)
                view = services.view(DATA_SET)
                services.set_mode(live.CLOSED)
                captures = os.path.join(home, "frames")
                run = live.GameRun(GAME, home, view, f"1 {control}\n" + SCRIPT, frames=FRAMES,
                                   extra=["--capture-every", "30", "--capture-dir", captures])
                self.addCleanup(lambda run=run: run.process.poll() is None and run.process.kill())
                run.at_frame(captures, SERVICES_BACK_AT, lambda services=services: services.set_mode(live.OPEN),
                             PATIENCE_SECONDS)
                status, output, _ = run.finish(PATIENCE_SECONDS)
                self.assertEqual(status, 0, output)
                self.assertIn(f"after {FRAMES} frames ({FRAMES} presented)", output)
                self.assertTrue(frames.shows(os.path.join(captures, "frame_00001500.png"), POP_UP,
                                             os.path.join(GOLDEN, golden)), f"{golden} is not what frame 1500 shows")
                self.assertTrue(frames.shows(os.path.join(captures, "frame_00002070.png"), MENU_BUTTONS,
                                             os.path.join(GOLDEN, "account_flow_menu.png")),
                                "the main menu is not back after OK")
                # The connect screen stopped at the platform's answer: nothing signed in.
                self.assertFalse([entry for entry in services.log_entries() if entry.get("event") == "user added"])

    def test_a_log_in_asking_for_the_terms_shows_them_and_accepting_signs_in(self):
        home = os.path.join(live.scratch(self, "online-terms-flow-"), "terms")
        os.makedirs(home)
        services = live.LiveServices(home)
        self.addCleanup(services.stop)
        view = services.view(DATA_SET)
        online_id, _ = services.device_account()
        services.services.online.ask_terms(account_id_of(online_id))
        services.set_mode(live.CLOSED)
        captures = os.path.join(home, "frames")
        run = live.GameRun(GAME, home, view, live.tap(1200, FERROBY) + TERMS_SCRIPT, frames=FRAMES,
                           extra=["--capture-every", "30", "--capture-dir", captures])
        self.addCleanup(lambda: run.process.poll() is None and run.process.kill())
        run.at_frame(captures, SERVICES_BACK_AT, lambda: services.set_mode(live.OPEN), PATIENCE_SECONDS)
        status, output, _ = run.finish(PATIENCE_SECONDS)
        self.assertEqual(status, 0, output)
        self.assertIn("ServerOperation FAILED 19", output, "the log-in asked for the terms")
        self.assertTrue(frames.shows(os.path.join(captures, "frame_00001350.png"), TERMS_PANEL,
                                     os.path.join(GOLDEN, "account_terms_screen.png")),
                        "the terms screen is not what frame 1350 shows")
        self.assertTrue(frames.shows(os.path.join(captures, "frame_00002070.png"), HUB_WELCOME,
                                     os.path.join(GOLDEN, "account_terms_hub.png")),
                        "the FERROBY hub is not what frame 2070 shows")
        entries = services.log_entries()
        fetched = [entry["path"] for entry in entries if entry.get("port") == "web" and
                   entry.get("path", "").startswith("/legal/")]
        self.assertEqual(sorted(fetched), ["/legal/privacy.txt", "/legal/terms.txt"])
        self.assertTrue([entry for entry in entries if entry.get("event") == "accepted"], "the terms accepted")
        self.assertEqual([entry["user"] for entry in entries if entry.get("event") == "user added"], [online_id])

    def test_a_device_the_services_do_not_know_creates_its_account_through_the_account_screens(self):
        services, home, view = self.new_device("online-new-account-")
        store = services.services.store
        self.assertIsNone(store.device_login(NEW_DEVICE_TOKEN))
        output, captures = live.play(self, GAME, home, view, NEW_ACCOUNT_SCRIPT, NEW_ACCOUNT_FRAMES, 30,
                                     PATIENCE_SECONDS)
        # The log-in asks for the new account's terms, and accepting them for the account itself.
        self.assertIn("ServerOperation FAILED 19", output)
        self.assertIn("ServerOperation FAILED 16", output)
        for frame, golden, what in ((1800, "new_account_description.png", "the account description"),
                                    (2280, "new_account_terms.png", "the new account's terms, accepted"),
                                    (2670, "new_account_form.png", "the account creation form"),
                                    (2850, "new_account_form_filled.png", "the form with what was typed")):
            self.assertTrue(frames.shows(os.path.join(captures, f"frame_{frame:08d}.png"), TERMS_PANEL,
                                         os.path.join(GOLDEN, golden)), f"{what} is not what frame {frame} shows")
        self.assertTrue(frames.shows(os.path.join(captures, f"frame_{NEW_ACCOUNT_FRAMES - 30:08d}.png"), HUB_WELCOME,
                                     os.path.join(GOLDEN, "account_terms_hub.png")),
                        "the FERROBY hub is not what the last frame shows")

        entries = services.log_entries()
        created = [entry["user"] for entry in entries if entry.get("event") == "account created"]
        self.assertEqual(len(created), 1, "one account created")
        self.assertEqual([entry["user"] for entry in entries if entry.get("event") == "user added"], created)
        fetched = [entry["path"] for entry in entries if entry.get("port") == "web" and
                   entry.get("path", "").startswith("/legal/")]
        self.assertIn("/legal/terms.txt", fetched)
        self.assertIn("/legal/privacy.txt", fetched)
        account = store.account(account_id_of(created[0]))
        self.assertEqual(account["email"], NEW_EMAIL)
        self.assertEqual(len(store.personas(account["id"])), 1, "the persona it signs in as")
        # The device's token is the new account's from now on.
        self.assertEqual(store.device_login(NEW_DEVICE_TOKEN)["id"], account["id"])
        with open(os.path.join(services.folder, "services.log"), encoding="utf-8") as log:
            self.assertNotIn(NEW_PASSWORD, log.read())

    def test_an_e_mail_another_account_has_shows_the_e_mail_already_used_pop_up(self):
        services, home, view = self.new_device("online-taken-email-")
        store = services.services.store
        owner = store.create_account(NEW_EMAIL, "Someone-elses-9")
        output, captures = live.play(self, GAME, home, view, NEW_ACCOUNT_SCRIPT, NEW_ACCOUNT_FRAMES, 30,
                                     PATIENCE_SECONDS)
        self.assertIn("ServerOperation FAILED 35", output, "an account exists with the e-mail")
        self.assertTrue(frames.shows(os.path.join(captures, f"frame_{TAKEN_EMAIL_POP_UP_AT:08d}.png"), POP_UP,
                                     os.path.join(GOLDEN, "email_already_used_popup.png")),
                        f"the e-mail-already-used pop-up is not what frame {TAKEN_EMAIL_POP_UP_AT} shows")
        entries = services.log_entries()
        self.assertFalse([entry for entry in entries if entry.get("event") == "account created"])
        self.assertIsNone(store.device_login(NEW_DEVICE_TOKEN), "the device is linked to no account")
        self.assertEqual(store.account(owner)["email"], NEW_EMAIL)

    def test_every_problem_is_a_refusal_the_services_know(self):
        self.assertLessEqual({problem for problem, _, _ in PROBLEMS}, set(SIGN_IN_REFUSALS))


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: online_account_flow.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
