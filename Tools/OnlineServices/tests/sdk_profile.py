"""A player's own profile and another's, through the mobile SDK's screens drawn over the game, in
the real program headless on the stepped clock against the local services.

A profile change: a player signs up, opens the profile's settings (Profile, Edit), gives a real
name (the row's Edit, the field, Save) and a gender (Edit, Female, Save). The services then hold
both; in a later visit, signed in by the SDK's start-up, the settings screen shows them, as the
services give them back.

Another's profile: Ann and Bob sign up and are friends (made in the services' store); in a later
visit Ann opens Bob's profile from her friends (his row, Profile), opens its info panel (the
panel's switch), reports him with a comment and blocks him. The services then hold the report with
its comment and the block, and the friendship is over.

Usage: sdk_profile.py GAME DATA_SET  (ZARVO_MAKE_GOLDEN=1 writes the missing golden parts)
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import sdk_sign_up  # noqa: E402
from zarvo_services import sdk_store  # noqa: E402

GAME, DATA_SET = (sys.argv[1], sys.argv[2]) if len(sys.argv) > 2 else ("", "")

tap, typed = sdk_sign_up.tap, sdk_sign_up.typed
EMAIL = "ann.profile@example.org"
# Where to touch, in view points of the 480 x 320 screen: the category bar's Profile, the profile's
# Edit (its settings), and on the settings screen as it opens the real name's and, once that row is
# saved, the gender's Edit; the open real-name row's field and Save, the open gender row's Female
# and Save.
PROFILE = (40, 240)
PROFILE_EDIT = (355, 173)
REAL_NAME_EDIT = (360, 203)
NAME_FIELD = (205, 84)
NAME_SAVE = (360, 102)
GENDER_EDIT = (360, 96)
FEMALE = (212, 98)
GENDER_SAVE = (360, 108)
# In pixels of the 960 x 640 frame: the open gender row with its two choices, and the real-name and
# gender rows of the settings screen as it opens.
GENDER_ROW = (160, 110, 640, 130)
NAME_AND_GENDER_ROWS = (160, 370, 640, 160)


def change_profile(email):
    """Signs up, then from the friends screen opens the settings and saves a name and a gender."""
    return (sdk_sign_up.sign_up(email) + tap(800, sdk_sign_up.START_NOW) +
            tap(830, sdk_sign_up.ADD_FRIENDS_TIP_CLOSE) +
            tap(880, PROFILE) + tap(960, PROFILE_EDIT) +
            tap(1040, REAL_NAME_EDIT) + tap(1080, NAME_FIELD) + typed(1085, "Ann Lee") + tap(1110, NAME_SAVE) +
            tap(1200, GENDER_EDIT) + tap(1250, FEMALE) + tap(1270, GENDER_SAVE))


CHANGE_FRAMES = 1330
# A later visit: Guest for the question of the guest's save, the social icon, Profile, Edit.
LOOK_AGAIN = (tap(420, sdk_sign_up.GUEST) + tap(520, sdk_sign_up.SOCIAL_ICON) + tap(600, PROFILE) +
              tap(700, PROFILE_EDIT))
LOOK_FRAMES = 800


# A later visit of Ann's: Guest, the social icon, Friends, Bob's row and its Profile (clear of the
# row's Remove friend beside it), the info panel's switch, then Report, the comment typed and the
# pop-up's Report (while the keyboard shows the pop-up rises to the screen's top edge, no further),
# the result's OK, then Block and the pop-up's Block.
FRIENDS = (40, 170)
FRIEND_ROW = (240, 95)
ROW_PROFILE = (247, 108)
PANEL_SWITCH = (380, 48)
PANEL_BLOCK = (240, 193)
PANEL_REPORT = (340, 193)
COMMENT_FIELD = (240, 190)
COMMENT = "Rude words in the chat"
SEND_REPORT = (175, 168)
RESULT_OK = (240, 216)
CONFIRM_BLOCK = (175, 245)
REPORT_AND_BLOCK = (tap(420, sdk_sign_up.GUEST) + tap(520, sdk_sign_up.SOCIAL_ICON) + tap(600, FRIENDS) +
                    tap(700, FRIEND_ROW) + tap(760, ROW_PROFILE) + tap(860, PANEL_SWITCH) +
                    tap(900, PANEL_REPORT) + tap(940, COMMENT_FIELD) + typed(945, COMMENT) +
                    tap(960, SEND_REPORT) + tap(1040, RESULT_OK) + tap(1080, PANEL_BLOCK) +
                    tap(1110, CONFIRM_BLOCK))
REPORT_FRAMES = 1180
# In pixels of the 960 x 640 frame: the open panel's Remove friend, Block and Report; the block
# pop-up with its title, question and buttons.
PANEL_LINKS = (170, 360, 580, 50)
BLOCK_POP_UP = (200, 155, 560, 400)


class ProfileTest(unittest.TestCase):
    setUp = sdk_sign_up.SignUpTest.setUp
    play = sdk_sign_up.SignUpTest.play
    rows = sdk_sign_up.SignUpTest.rows
    log_entries = sdk_sign_up.SignUpTest.log_entries
    assert_shown = sdk_sign_up.SignUpTest.assert_shown

    def sdk_paths(self, since=0):
        return [(e["path"], e["result"]) for e in self.log_entries()[since:] if e.get("port") == "sdk" and "path" in e]

    def test_a_name_and_gender_saved_in_the_settings_come_back_at_a_later_visit(self):
        _, captures = self.play("ann", change_profile(EMAIL), CHANGE_FRAMES)
        # Female chosen on the open gender row, before its Save.
        self.assert_shown(captures, 1260, GENDER_ROW, "sdk_settings_gender_chosen.png")
        changes = [result for path, result in self.sdk_paths() if path == "/user/api/core/changeUserProfile"]
        self.assertEqual(changes, [0, 0], "the name's and the gender's change, each taken")
        self.assertEqual(self.rows("SELECT first_name, last_name, gender FROM zelk_accounts WHERE email = ?",
                                   (EMAIL,)), [("Ann", "Lee", 1)])

        before = len(self.log_entries())
        _, captures = self.play("ann", LOOK_AGAIN, LOOK_FRAMES)
        paths = self.sdk_paths(before)
        self.assertIn(("/user/api/iphone/authenticateUser", 0), paths, "signed in by the SDK's start-up")
        self.assertIn(("/user/api/core/getUserProfile", 0), paths, "the profile asked of the services")
        self.assertNotIn("/user/api/core/changeUserProfile", [path for path, _ in paths])
        self.assert_shown(captures, 790, NAME_AND_GENDER_ROWS, "sdk_settings_name_and_gender.png")


    def test_a_friend_s_profile_opens_to_report_and_block_him(self):
        self.play("bob", sdk_sign_up.sign_up("bob.report@example.org"), sdk_sign_up.SIGN_UP_FRAMES)
        self.play("ann", sdk_sign_up.sign_up("ann.report@example.org"), sdk_sign_up.SIGN_UP_FRAMES)
        [(ann,)] = self.rows("SELECT quorvex_id FROM zelk_accounts WHERE username = 'annreport'")
        [(bob,)] = self.rows("SELECT quorvex_id FROM zelk_accounts WHERE username = 'bobreport'")
        store = sdk_store.SdkStore(os.path.join(self.services, "services.db"))
        try:
            store.befriend(ann, bob)
        finally:
            store.close()

        _, captures = self.play("ann", REPORT_AND_BLOCK, REPORT_FRAMES)
        self.assert_shown(captures, 890, PANEL_LINKS, "sdk_profile_panel_links.png")
        self.assert_shown(captures, 1100, BLOCK_POP_UP, "sdk_profile_block_pop_up.png")
        self.assertEqual(self.rows("SELECT reporter, target, message FROM zelk_reports"), [(ann, bob, COMMENT)])
        self.assertEqual(self.rows("SELECT blocker, blocked FROM zelk_blocks"), [(ann, bob)])
        self.assertEqual(self.rows("SELECT COUNT(*) FROM zelk_friends"), [(0,)], "the block ends the friendship")


if __name__ == "__main__":
    if not GAME:
        sys.exit("usage: sdk_profile.py GAME DATA_SET")
    unittest.main(argv=sys.argv[:1])
