"""The online screens never hold the player: the real program, headless on the stepped clock, goes
through FERROBY's hub, MAKE FRIENDS, RECOMMENDATIONS and CHALLENGES by the touches and Escape a
player uses, with the services up, stopped and frozen once the player has signed in, and with a
player who is not signed in at all.

A screen that waits for an answer (a page of the web components, the sign-in) must get one however
the services fail: each page is seen free (its title, and its back button not dimmed by a panel
or a pop-up) before the Escape that leaves it, and the run ends on the main menu, reached by
Escape alone. A stopped service is a closed door (nothing listens, the connections there are cut);
a frozen one is a door that accepts and never answers again, on new connections or on those there
are (a stopped process).

MORE GAMES's catalogue, over the main menu, is left by its back button and by Escape, after
Escape has answered the alert that comes over it.

Usage: online_screens.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes missing golden parts from the
run instead of comparing with them)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import frames, live, shard  # noqa: E402
from tests.sdk_window import menu  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
GOLDEN = os.path.join(HERE, "golden")
# Only keeps a fault from hanging the test: a run that works takes under a minute.
PATIENCE_SECONDS = 600
CAPTURE_EVERY = 30

# Where to touch, in view points of the 480 x 320 screen.
FERROBY = (267, 200)
MORE_GAMES = (442, 252)
CATALOGUE_BACK = (144, 14)  # the games catalogue's back button, at its top left
MAKE_FRIENDS, RECOMMENDS, CHALLENGES = (240, 146), (240, 196), (240, 246)
CONTINUE = (240, 205)  # a Ferroby tutorial's only button
POP_UP_OK = (240, 220)  # the connection-error pop-up's only button
SIGN_IN_YES = (98, 189)  # the not-signed-in player's question: sign in now?
NO_FRIENDS_YES, NO_FRIENDS_NO = (200, 220), (284, 220)  # the no-friends pop-up's answers
# The page's title plate and its back button, in pixels of the 960 x 640 frame.
TITLE = (40, 12, 300, 44)
BACK = (0, 570, 80, 70)
# The no-friends pop-up, in pixels of the 960 x 640 frame.
NO_FRIENDS_POP_UP = (310, 160, 340, 320)
TITLES = {"make friends": "online_screen_make_friends.png", "recommendations": "online_screen_recommendations.png",
          "challenges": "online_screen_challenges.png"}


def tap(frame, point):
    return live.tap(frame, point)


def escape(frame):
    return f"{frame} key escape\n"


class OnlineScreensTest(unittest.TestCase):
    def setUp(self):
        self.scratch = live.scratch(self, "online-screens-")

    def run_game(self, name, script, frame_count, device=True, fault=None, sdk_friends=None):
        """The game on a fresh home with its own services; fault (frame, door mode) breaks the
        services at that frame (the game waits while they break). With sdk_friends (user names),
        the player is signed in to the mobile SDK as "Driver", friends there with new accounts of
        those names, as a player who reaches FERROBY's pages is. The captures' folder and the
        game's output."""
        home = os.path.join(self.scratch, name)
        os.makedirs(home)
        services = live.LiveServices(home)
        self.addCleanup(services.stop)
        if sdk_friends is not None:
            friends = [services.services.sdk.seed_signed_in_player(friend, f"device-of-{friend}")[1]
                       for friend in sdk_friends]
            services.sdk_player(home, "Driver", friends)
        view = services.view(DATA_SET, device=device, sdk=sdk_friends is not None)
        captures = os.path.join(home, "frames")
        run = live.GameRun(GAME, home, view, script, frames=frame_count,
                           extra=["--capture-every", str(CAPTURE_EVERY), "--capture-dir", captures])
        self.addCleanup(lambda: run.process.poll() is None and run.process.kill())
        if fault is not None:
            at, mode = fault
            run.at_frame(captures, at, lambda: services.set_mode(mode), PATIENCE_SECONDS)
        status, output, _ = run.finish(PATIENCE_SECONDS)
        self.assertEqual(status, 0, output)
        self.assertIn(f"after {frame_count} frames ({frame_count} presented)", output)
        return captures, output

    @staticmethod
    def frame(captures, number):
        return os.path.join(captures, f"frame_{number:08d}.png")

    def assert_page_free(self, captures, page, first, last):
        """Some frame captured from first to last shows the page's title and its back button free."""
        golden_title = os.path.join(GOLDEN, TITLES[page])
        golden_back = os.path.join(GOLDEN, "online_screen_back.png")
        for number in range(first + (-first) % CAPTURE_EVERY, last + 1, CAPTURE_EVERY):
            path = self.frame(captures, number)
            if frames.shows(path, TITLE, golden_title) and frames.shows(path, BACK, golden_back):
                return
        self.fail(f"{page}: no frame from {first} to {last} shows the page with its way back")

    def assert_menu(self, captures, number, shown=True):
        self.assertEqual(menu(frames.read(self.frame(captures, number))), shown,
                         f"the main menu {'is not' if shown else 'is'} shown in frame {number}")

    # The three pages in turn from the hub, each left by Escape; the hub by Escape at the end. Each
    # tutorial (the first visit's) is closed by its button. Answers come in game time however the
    # services fail: at most two 20 s time-outs (a request and the silent sign-in it starts), after
    # which the connection-error pop-up may stand over the hub or a page: its OK is touched before
    # each page is looked at (a touch there on a page without the pop-up meets nothing).
    PAGES = [("make friends", MAKE_FRIENDS), ("recommendations", RECOMMENDS), ("challenges", CHALLENGES)]

    def tour(self, page_frames):
        """The script from the main menu: FERROBY, the hub's tutorial, then each page for
        page_frames frames. The frames each page is to be seen free in, and the frame the run
        ends at."""
        script = tap(1200, FERROBY) + tap(1300, CONTINUE) + tap(1450, POP_UP_OK)
        at = 1500
        windows = []
        for page, button in self.PAGES:
            leave = at + page_frames
            script += tap(at, button) + tap(at + 100, CONTINUE) + tap(leave - 100, POP_UP_OK) + escape(leave)
            windows.append((page, leave - 90, leave - 10))
            at = leave + 100
        script += escape(at)
        end = at + 100 + (-(at + 100)) % CAPTURE_EVERY  # a captured frame
        return script, windows, end

    def check_tour(self, name, page_frames, fault=None):
        script, windows, end = self.tour(page_frames)
        captures, output = self.run_game(name, script, end + 1, fault=fault, sdk_friends=["Pal"])
        for page, first, last in windows:
            self.assert_page_free(captures, page, first, last)
        self.assert_menu(captures, end)
        return output

    def test_with_the_services_up_every_page_shows_and_escape_leaves_it(self):
        self.check_tour("up", 1400)

    def test_with_the_services_stopped_every_page_ends_its_wait_and_gives_the_way_back(self):
        # Stopped once the hub shows: the connection-error pop-up comes over the hub, and each
        # page's request then fails at once.
        output = self.check_tour("stopped", 900, fault=(1350, live.CLOSED))
        self.assertIn("the connection to the online services failed", output)

    def test_with_the_services_frozen_every_page_ends_its_wait_by_the_time_out_and_gives_the_way_back(self):
        # Frozen once the hub shows: the next request and the sign-in it starts run to their
        # time-outs, and the connection-error pop-up comes.
        output = self.check_tour("frozen", 1600, fault=(1350, live.FROZEN))
        self.assertIn("a request got no answer in time", output)

    def test_a_player_without_first_party_friends_is_offered_new_ones_instead_of_the_challenges(self):
        # Signed in to the SDK with no friends there: once the hub's tutorial is closed the hub
        # offers to make new friends, and Yes opens MAKE FRIENDS (its tutorial closed by its
        # button); back on the hub, CHALLENGES offers it again instead of the page, and No stays
        # on the hub, which Escape leaves.
        script = (tap(1200, FERROBY) + tap(1300, CONTINUE) + tap(1450, NO_FRIENDS_YES) + tap(1550, CONTINUE) +
                  escape(1800) +
                  tap(1950, CHALLENGES) + tap(2150, NO_FRIENDS_NO) + escape(2300))
        captures, _ = self.run_game("friendless", script, 2431, sdk_friends=[])
        golden = os.path.join(GOLDEN, "online_no_friends_pop_up.png")
        for number in (1410, 2100):
            self.assertTrue(frames.shows(self.frame(captures, number), NO_FRIENDS_POP_UP, golden),
                            f"frame {number} does not show the no-friends pop-up")
        self.assert_page_free(captures, "make friends", 1700, 1790)
        self.assertFalse(frames.shows(self.frame(captures, 2100), TITLE, os.path.join(GOLDEN, TITLES["challenges"])),
                         "CHALLENGES opened for a player without friends")
        self.assertFalse(frames.shows(self.frame(captures, 2250), NO_FRIENDS_POP_UP, golden), "No left the pop-up")
        self.assert_menu(captures, 2250, shown=False)
        self.assert_menu(captures, 2430)

    def test_a_player_not_signed_in_is_asked_and_escape_leaves_the_question_and_the_sdk_screens(self):
        # FERROBY asks to sign in; Yes opens the SDK's sign-in screen (its network unreachable
        # here, so an error shows on it): Escape closes the error and leaves the SDK's screens,
        # and the question that comes back; FERROBY again, and Escape leaves the question.
        script = (tap(1200, FERROBY) + tap(1400, SIGN_IN_YES) + escape(1500) + escape(1600) + escape(1700) +
                  escape(1800) + tap(1900, FERROBY) + escape(2050))
        captures, _ = self.run_game("signed-out", script, 2191, device=False)
        self.assert_menu(captures, 1440, shown=False)
        self.assert_menu(captures, 1860)
        self.assert_menu(captures, 1980, shown=False)
        self.assert_menu(captures, 2190)

    def test_more_games_shows_its_page_and_its_back_button_and_escape_leave_it(self):
        # MORE GAMES opens the games catalogue over the main menu, with the services up and with
        # none at all; the alert that the list cannot be reached comes over it, and Escape
        # answers it. The catalogue is left by its back button, then (opened again) by Escape.
        for name, device in (("catalogue-up", True), ("catalogue-none", False)):
            with self.subTest(name):
                script = (tap(1200, MORE_GAMES) + escape(1400) + tap(1500, CATALOGUE_BACK) +
                          tap(1700, MORE_GAMES) + escape(1900) + escape(2000))
                captures, _ = self.run_game(name, script, 2131, device=device)
                for frame, shown in ((1170, True), (1380, False), (1470, False), (1620, True), (1860, False),
                                     (1980, False), (2130, True)):
                    self.assert_menu(captures, frame, shown)


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: online_screens.py GAME DATA_SET")
    shard.main()
