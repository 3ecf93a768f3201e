"""The mobile SDK's friends and avatar services (XML), and its social id service, against a scratch
database: invitations, friendships and blocks, profile visibility, avatars, social ids."""

import re
import unittest
import xml.etree.ElementTree as ElementTree

from tests.sdk_support import SdkTest


def error_code(answer):
    """The code of the reply's error element, or None for a reply without one."""
    root = ElementTree.fromstring(answer.raw)
    return int(root.get("code")) if root.tag == "error" else None


def ids(answer, path=".//userId"):
    return [element.text for element in ElementTree.fromstring(answer.raw).findall(path)]


class FriendsTest(SdkTest):
    def friend_ids(self, player):
        return ids(self.get(f"/friends/user/{player.quorvex_id}/globalgroup/friendIds", AuthToken=player.auth))

    def test_an_invitation_accepted_makes_friends_of_both(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        self.assertIsNone(error_code(self.friends("inviteFriend", ann, bob, comment="race me")))
        received = self.get("/friends/retrieveInvitation", {"quorvexId": bob.quorvex_id}, AuthToken=bob.auth)
        self.assertEqual((ids(received, ".//inviter/userId"), ids(received, ".//comment")),
                         ([ann.quorvex_id], ["race me"]))
        sent = self.get(f"/friends/user/{ann.quorvex_id}/pendingfriends", AuthToken=ann.auth)
        self.assertEqual(ids(sent), [bob.quorvex_id])
        self.assertIsNone(error_code(self.friends("confirmInvitation", bob, ann)))
        self.assertEqual((self.friend_ids(ann), self.friend_ids(bob)), ([bob.quorvex_id], [ann.quorvex_id]))
        self.assertEqual(ids(self.get(f"/friends/user/{ann.quorvex_id}/pendingfriends", AuthToken=ann.auth)), [])
        self.assertEqual(error_code(self.friends("inviteFriend", ann, bob)), 22003)
        self.assertIsNone(error_code(self.friends("deleteFriend", bob, ann)))
        self.assertEqual(self.friend_ids(ann), [])
        self.assertEqual(error_code(self.friends("deleteFriend", bob, ann)), 22013)

    def test_declined_and_crossed_invitations(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        self.friends("inviteFriend", ann, bob)
        self.assertIsNone(error_code(self.friends("rejectInvitation", bob, ann)))
        self.assertEqual(error_code(self.friends("confirmInvitation", bob, ann)), 22005)
        self.assertEqual(self.friend_ids(bob), [])
        # Two players who invite each other are friends at once.
        self.friends("inviteFriend", ann, bob)
        self.friends("inviteFriend", bob, ann)
        self.assertEqual(self.friend_ids(ann), [bob.quorvex_id])

    def test_blocks(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        self.befriend(ann, bob)
        self.assertIsNone(error_code(self.friends("blockUser", ann, bob)))
        self.assertEqual(self.friend_ids(bob), [], "a block ends the friendship")
        self.assertEqual(error_code(self.friends("inviteFriend", ann, bob)), 22011, "the SDK unblocks on this code")
        self.assertEqual(error_code(self.friends("inviteFriend", bob, ann)), 22012)
        self.assertIsNone(error_code(self.friends("unblockUser", ann, bob)))
        self.assertIsNone(error_code(self.friends("inviteFriend", ann, bob)))

    def test_refusals(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        cases = [
            ("another player's token", lambda: self.get("/friends/inviteFriend", {"quorvexId": ann.quorvex_id,
                                                                                   "friendId": bob.quorvex_id},
                                                        AuthToken=bob.auth), 22001),
            ("no token", lambda: self.get("/friends/inviteFriend", {"quorvexId": ann.quorvex_id,
                                                                     "friendId": bob.quorvex_id}), 22001),
            ("an unknown player", lambda: self.get("/friends/inviteFriend", {"quorvexId": ann.quorvex_id,
                                                                              "friendId": "123"},
                                                   AuthToken=ann.auth), 22002),
            ("oneself", lambda: self.friends("inviteFriend", ann, ann), 22004),
            ("another's friend list", lambda: self.get(f"/friends/user/{bob.quorvex_id}/globalgroup/friendIds",
                                                       AuthToken=ann.auth), 22001),
            ("a friend id that is no number", lambda: self.get("/friends/deleteFriend",
                                                               {"quorvexId": ann.quorvex_id, "friendId": "1;2"},
                                                               AuthToken=ann.auth), -10001),
        ]
        for what, request, code in cases:
            with self.subTest(what):
                self.assertEqual(error_code(request()), code)

    def test_profile_visibility(self):
        ann, bob, cat = self.register("Anna"), self.register("Bobby"), self.register("Cathy")
        self.befriend(ann, bob)

        def visible(viewer, owner):
            answer = self.get(f"/friends/user/{viewer.quorvex_id}/visibility/friend/{owner.quorvex_id}",
                              AuthToken=viewer.auth)
            return ElementTree.fromstring(answer.raw).text

        self.assertEqual(ElementTree.fromstring(self.get(f"/friends/user/{ann.quorvex_id}/visibility",
                                                         AuthToken=ann.auth).raw).text, "Everyone")
        self.assertEqual(visible(cat, ann), "true")
        self.assertIsNone(error_code(self.post(f"/friends/user/{ann.quorvex_id}/visibility", b"NoOne",
                                               AuthToken=ann.auth)))
        self.assertEqual((visible(cat, ann), visible(bob, ann)), ("false", "true"))
        self.assertEqual(error_code(self.post(f"/friends/user/{ann.quorvex_id}/visibility", b"Friends",
                                              AuthToken=ann.auth)), 22020)
        self.assertEqual(error_code(self.post(f"/friends/user/{ann.quorvex_id}/visibility", b"Everyone",
                                              AuthToken=bob.auth)), 22001)


class AvatarTest(SdkTest):
    def test_the_gallery_and_a_chosen_avatar(self):
        ann = self.register("Anna")
        galleries = ElementTree.fromstring(self.get("/avatar/galleries/frontend", AuthToken=ann.auth,
                                                    locale="en_US").raw)
        self.assertEqual(galleries.find(".//galleryName").text, "gallery.name.wexlamobile")
        self.assertRegex(galleries.find(".//lastUpdateTime").text, r"^[A-Z][a-z]{2} [A-Z][a-z]{2} \d{1,2} "
                                                                    r"\d\d:\d\d:\d\d UTC \d{4}$")
        avatars = ElementTree.fromstring(self.get("/avatar/gallery/1/avatars", {"size": "0,1,2"},
                                                  AuthToken=ann.auth).raw)
        numbers = [a.text for a in avatars.findall(".//avatarId")]
        self.assertEqual(len(numbers), 8)
        links = avatars.find(".//link").text.split(";")
        self.assertEqual(len(links), 3)
        picture = self.get(re.sub(r"^https?://[^/]+", "", links[2]))
        self.assertEqual((picture.status, picture.raw[:8], picture.content_type), (200, b"\x89PNG\r\n\x1a\n", "image/png"))

        mine = self.get(f"/avatar/user/{ann.quorvex_id}/avatars", {"size": "0,1,2"}, AuthToken=ann.auth)
        self.assertEqual(ids(mine, ".//avatarId"), [numbers[0]], "the gallery's first until one is chosen")
        chosen = self.post(f"/avatar/{numbers[3]}/user/{ann.quorvex_id}", {"hwId": 1}, {"hwId": 1},
                           AuthToken=ann.auth)
        self.assertEqual(chosen.status, 200)
        mine = self.get(f"/avatar/user/{ann.quorvex_id};999/avatars", AuthToken=ann.auth)
        self.assertEqual(ids(mine, ".//avatarId"), [numbers[3]], "unknown players are left out")

    def test_choosing_an_avatar_for_another_or_one_that_is_not_there_fails_outright(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        # The SDK reads no error element in this reply: the refusal is an HTTP failure too.
        cases = [("another player", f"/avatar/101/user/{bob.quorvex_id}", 403),
                 ("an avatar that is not there", f"/avatar/999/user/{ann.quorvex_id}", 404)]
        for what, path, status in cases:
            with self.subTest(what):
                answer = self.post(path, {"hwId": 1}, AuthToken=ann.auth)
                self.assertEqual(answer.status, status)
                self.assertIsNotNone(error_code(answer))
        self.assertIsNone(self.rows("SELECT avatar_id FROM zelk_accounts WHERE quorvex_id = ?",
                                    (bob.quorvex_id,))[0]["avatar_id"])


class SocialIdTest(SdkTest):
    def test_a_player_gets_a_social_id_and_its_session_key(self):
        ann = self.register("Anna")
        lookup = {"application": "haldrim", "applicationUserId": ann.uid}
        self.assertEqual(list(ElementTree.fromstring(self.get("/br/users", lookup).raw)), [])
        form = f"game=zarvo&application=haldrim&applicationUserId={ann.uid}".encode()
        made = self.post("/br/users", form, br_auth_method="haldrim", br_auth_params=ann.auth)
        uri = ElementTree.fromstring(made.raw).find("URI").text
        self.assertRegex(uri, r"^/users/\d+$")
        self.assertEqual(ElementTree.fromstring(self.get("/br/users", lookup).raw).find("URI").text, uri)
        brisel_id = uri[len("/users/"):]
        token = ElementTree.fromstring(self.get(f"/br/users/{brisel_id}/token", {"game": "zarvo", "sellId": 2101},
                                                br_auth_method="haldrim", br_auth_params=ann.auth,
                                                haldrim_uid=ann.uid).raw)
        self.assertEqual(token.find("expirationDate").text, "0:1:00:00")
        self.assertNotIn(token.find("sessionKey").text.encode(), self.database_bytes())
        users = self.post("/br/userlist", f"game=zarvo&application=haldrim&applicationUserIds={ann.uid},5&".encode())
        self.assertEqual(ids(users, ".//briselUserId"), [brisel_id])
        by_id = self.post("/br/userlist", f"game=zarvo&application=haldrim&userIds={brisel_id}".encode())
        self.assertEqual(ids(by_id, ".//applicationUserId"), [ann.uid])

    def test_the_proof_of_who_asks(self):
        ann = self.register("Anna", device="phone-a")
        anonymous = self.anonymous_uid("phone-b")
        cases = [
            ("an anonymous id from its own device", anonymous, "haldrim_device", "phone-b", None),
            ("an anonymous id from another device", anonymous, "haldrim_device", "phone-a", 20401),
            ("an account from its device, without its token", ann.uid, "haldrim_device", "phone-a", 20401),
            ("an account with another's token", ann.uid, "haldrim", "auth-made-up", 20401),
            ("no proof", ann.uid, "", "", 20401),
        ]
        for what, uid, method, proof, code in cases:
            with self.subTest(what):
                answer = self.post("/br/users", f"application=haldrim&applicationUserId={uid}".encode(),
                                   br_auth_method=method, br_auth_params=proof)
                self.assertEqual(error_code(answer), code)
        self.assertEqual(error_code(self.post("/br/users", f"application=facebook&applicationUserId=12".encode(),
                                              br_auth_method="haldrim", br_auth_params=ann.auth)), 20409)
        self.assertEqual(error_code(self.get("/br/users/1/token", br_auth_method="haldrim",
                                             br_auth_params=ann.auth)), 20404)

    def test_calls_not_served_get_the_error_reply(self):
        for method, path in (("GET", "/br/stats"), ("GET", "/br/achievementtypes"), ("POST", "/br/users/1/stats")):
            with self.subTest(path):
                answer = self.call(method, path, {"game": "zarvo"})
                self.assertEqual(answer.status, 404)
                self.assertIsNotNone(error_code(answer))
        location = ElementTree.fromstring(self.get("/br/iplocation").raw)
        self.assertEqual(location.find("country").text, "US")


if __name__ == "__main__":
    unittest.main()
