"""The mobile SDK's screens while the server has switched them off, in the real program headless on
the stepped clock: the services answer the UI switch on (their test control), the game's social
icon then opens the service-disabled screen with the services' message and its way back to the
game, whole on the landscape screen, and that button takes the player back to the main menu.

Usage: sdk_disabled.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes the missing golden parts)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import frames, live  # noqa: E402
from zarvo_services import sdk_services  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")
GOLDEN = os.path.join(HERE, "golden")
# In view points of the 480 x 320 screen: the welcome message's Cancel, the game's social icon, and
# the disabled screen's Return to game.
WELCOME_CANCEL, SOCIAL_ICON, RETURN_TO_GAME = (240, 209), (38, 28), (240, 280)
SCRIPT = live.tap(440, WELCOME_CANCEL) + live.tap(480, SOCIAL_ICON) + live.tap(640, RETURN_TO_GAME)
FRAMES = 760
# The disabled screen's content column (the message and the button), and the main menu's PLAY and
# FERROBY buttons, in pixels of the 960 x 640 frame.
DISABLED_SCREEN = (160, 0, 640, 640)
MENU_BUTTONS = (340, 160, 390, 300)
# Only keeps a fault from hanging the test: a run takes a few seconds.
PATIENCE_SECONDS = 300


class SdkDisabledTest(unittest.TestCase):
    def test_the_switched_off_ui_shows_the_services_message_and_returns_to_the_game(self):
        home = live.scratch(self, "sdk-disabled-")
        services = live.LiveServices(home)
        self.addCleanup(services.stop)
        services.services.sdk.director.switch_on("pelmarUIDisabled")
        view = services.view(DATA_SET)
        sdk_services.write_view_info(view, DATA_SET,
                                     services.services.sdk.info_settings(DATA_SET, services.services.sdk_authority))
        output, captures = live.play(self, GAME, home, view, SCRIPT, FRAMES, 20, PATIENCE_SECONDS)
        self.assertNotIn("mobile SDK has no server", output)
        asked = [entry for entry in services.log_entries() if entry.get("port") == "sdk" and "path" in entry]
        paths = [entry["path"] for entry in asked]
        self.assertIn("/director/api/core/getSwitchesBasedOnSellId", paths)
        # The screen asked for its message: the registration messages of the disabled type.
        self.assertIn("/m2u/api/core/getRegistrationMessages", paths)
        self.assertTrue(frames.shows(os.path.join(captures, "frame_00000600.png"), DISABLED_SCREEN,
                                     os.path.join(GOLDEN, "sdk_disabled_screen.png")),
                        "the disabled screen is not what frame 600 shows")
        self.assertTrue(frames.shows(os.path.join(captures, "frame_00000740.png"), MENU_BUTTONS,
                                     os.path.join(GOLDEN, "sdk_disabled_menu.png")),
                        "the main menu is not back after Return to game")


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: sdk_disabled.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
