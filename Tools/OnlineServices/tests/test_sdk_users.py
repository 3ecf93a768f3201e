"""The mobile SDK's user service: user ids, sign-up and sign-in with their tokens, profiles,
privacy and finding players, against a scratch database."""

import datetime
import json
import unittest

from tests.sdk_support import PASSWORD, SdkTest

IDS = {"hwId": 1, "apiVer": "1.0.0"}


class UserIdTest(SdkTest):
    def test_a_device_keeps_its_ids_and_an_account_takes_its_anonymous_one(self):
        latest = self.get("/user/api/iphone/getLatestUid", dict(IDS, udid="phone-1"))
        self.assertEqual((latest.code, latest["isAnon"], latest["byPass"]), (0, True, False))
        self.assertEqual(self.get("/user/api/iphone/getLatestUid", dict(IDS, udid="phone-1"))["uid"], latest["uid"])
        self.assertNotEqual(self.get("/user/api/iphone/getLatestUid", dict(IDS, udid="phone-2"))["uid"],
                            latest["uid"], "another device, another id")
        self.assertEqual(self.anonymous_uid("phone-1"), latest["uid"], "the device's anonymous id again")

        player = self.register("Anna", device="phone-1")
        self.assertEqual(player.uid, latest["uid"])
        self.assertNotEqual(self.anonymous_uid("phone-1"), player.uid, "the account took it: a new one")
        # Signing in on the device makes the account the device's latest id.
        self.get("/user/api/iphone/authenticateUser", {"uid": player.uid, "encryptedToken": player.token,
                                                       "udid": "phone-1"})
        latest = self.get("/user/api/iphone/getLatestUid", dict(IDS, udid="phone-1"))
        self.assertEqual((latest["uid"], latest["isAnon"]), (player.uid, False))

    def test_requests_without_a_device_are_refused(self):
        for path in ("/user/api/iphone/getLatestUid", "/user/api/iphone/getAnonUid"):
            with self.subTest(path):
                for query in (IDS, dict(IDS, udid="")):
                    self.assertEqual(self.get(path, query).code, -10001)


class SignInTest(SdkTest):
    def test_sign_up_sign_in_and_the_tokens(self):
        player = self.register("Anna")
        signed_in = self.get("/user/api/iphone/authenticateUser", {"uid": player.uid, "encryptedToken": player.token,
                                                                   "udid": player.device})
        self.assertEqual(signed_in.code, 0)
        self.assertEqual(signed_in["user"], {"uid": player.uid, "quorvexId": player.quorvex_id, "username": "Anna",
                                             "displayName": "Anna", "email": "anna@example.org",
                                             "lastLogin": signed_in["user"]["lastLogin"]})
        by_password = self.get("/user/api/iphone/authenticateUser",
                               {"uid": "600099", "email": "ANNA@example.org", "password": PASSWORD, "udid": "other"})
        self.assertEqual(by_password.code, 0, "e-mail addresses match whatever their case")
        self.assertEqual(by_password["user"]["uid"], player.uid)
        self.assertNotEqual(by_password["encryptedToken"], player.token, "a device of its own, a token of its own")
        by_name = self.get("/user/api/iphone/authenticateUser", {"uid": "1", "email": "anna", "password": PASSWORD})
        self.assertEqual(by_name.code, 0, "the user name signs in too")

    def test_a_seeded_player_is_signed_in_on_its_device_as_a_sign_up_there_leaves_it(self):
        # The test control stands for a sign-up through the SDK's screens on a device: the
        # device's latest id is the account's, its kept token signs in and gets auth tokens, and
        # the friends given are its friends; another device still starts anonymous.
        friend = int(self.register("Bruno").quorvex_id)
        uid, quorvex_id, token = self.services.seed_signed_in_player("Carla", "phone-9", [friend])
        latest = self.get("/user/api/iphone/getLatestUid", dict(IDS, udid="phone-9"))
        self.assertEqual((latest.code, latest["uid"], latest["isAnon"]), (0, str(uid), False))
        self.assertTrue(self.get("/user/api/iphone/getLatestUid", dict(IDS, udid="phone-8"))["isAnon"])
        signed_in = self.get("/user/api/iphone/authenticateUser", {"uid": uid, "encryptedToken": token,
                                                                   "udid": "phone-9"})
        self.assertEqual(signed_in.code, 0, signed_in.text)
        self.assertEqual((signed_in["user"]["username"], signed_in["user"]["quorvexId"]), ("Carla", str(quorvex_id)))
        self.assertEqual(self.get("/user/api/core/getAuthToken", {"uid": uid, "encryptedToken": token}).code, 0)
        self.assertEqual(self.get("/user/api/iphone/authenticateUser", {"uid": uid, "encryptedToken": token + "x"}).code,
                         -10010, "only the token given signs in")
        self.assertEqual([row["b"] if row["a"] == quorvex_id else row["a"]
                          for row in self.rows("SELECT a, b FROM zelk_friends")], [friend])

    def test_sign_in_refusals(self):
        ann = self.register("Anna")
        bob = self.register("Bobby")
        cases = [
            ("a wrong password", {"uid": ann.uid, "email": "anna@example.org", "password": "wrong-pw"}, -20017),
            ("an unknown e-mail", {"uid": ann.uid, "email": "nobody@example.org", "password": PASSWORD}, -20017),
            ("another player's token", {"uid": ann.uid, "encryptedToken": bob.token}, -10010),
            ("a made-up token", {"uid": ann.uid, "encryptedToken": "enc-guess"}, -10010),
            ("an empty token", {"uid": ann.uid, "encryptedToken": ""}, -10010),
            ("no user id", {"encryptedToken": ann.token}, -10001),
            ("a user id that is no number", {"uid": "(null)", "encryptedToken": ann.token}, -10001),
        ]
        for what, query, code in cases:
            with self.subTest(what):
                self.assertEqual(self.get("/user/api/iphone/authenticateUser", query).code, code)
        for what, query in [("another player's token", {"uid": ann.uid, "encryptedToken": bob.token}),
                            ("an auth token", {"uid": ann.uid, "encryptedToken": ann.auth})]:
            with self.subTest("auth token with " + what):
                self.assertEqual(self.get("/user/api/core/getAuthToken", query).code, -10010)

    def test_the_device_hash_never_buys_a_token(self):
        player = self.register("Anna")
        anonymous = self.anonymous_uid("phone-9")
        for uid, code in ((player.uid, -10005), (anonymous, -10006)):
            with self.subTest(uid=uid):
                answer = self.get("/user/api/iphone/getEncryptedToken", dict(IDS, uid=uid, udid="0" * 32))
                self.assertEqual(answer.code, code)
                self.assertNotIn("encryptedToken", answer.json)

    def test_registration_refusals(self):
        self.register("Anna")
        taken_uid = self.rows("SELECT uid FROM zelk_accounts")[0]["uid"]
        cases = [
            ("an e-mail that is no address", {"email": "anna-at-example"}, -20053),
            ("no e-mail", {"email": ""}, -20055),
            ("no password", {"password": ""}, -20058),
            ("a password of three", {"password": "123"}, -20060),
            ("a password of seventeen", {"password": "a" * 17}, -20060),
            ("a password with a space", {"password": "crash pw"}, -20062),
            ("a password with a character it may not hold", {"password": "crash~pw"}, -20061),
            ("a user name of three", {"userName": "Ann"}, -20051),
            ("a user name with a space", {"userName": "An na"}, -20052),
            ("a rude user name", {"userName": "Shitty"}, -20052),
            ("a taken e-mail, in another case", {"email": "ANNA@example.org"}, -20056),
            ("a taken user name, in another case", {"userName": "ANNA"}, -20049),
            ("no birth date", {"dob": ""}, -20064),
            ("a birth date that is no date", {"dob": "02/03/2000"}, -20065),
            ("a birth date that is not in the calendar", {"dob": "2000-02-30"}, -20065),
            ("a player of twelve", {"dob": f"{datetime.date.today().year - 12}-01-01"}, -20066),
            ("no terms accepted", {"tosVersion": ""}, -20068),
            ("a user id with an account", {"uid": str(taken_uid)}, -10020),
            ("a user id never given", {"uid": "999999"}, -10020),
            ("no user id", {"uid": None}, -10001),
        ]
        for what, change, code in cases:
            with self.subTest(what):
                uid = self.anonymous_uid("phone-new")
                body = {"uid": uid, "email": "new@example.org", "password": PASSWORD, "dob": "2000-02-03",
                        "tosVersion": "termsandconditions/US/en/1", "userName": "Newcomer", "globalOptin": True}
                body.update(change)
                self.assertEqual(self.post("/user/api/core/registerUser", body).code, code)
        self.assertEqual(len(self.rows("SELECT * FROM zelk_accounts")), 1)

    def test_damaged_bodies_are_answered_as_damaged(self):
        for what, body in (("not JSON", b"{uid:"), ("a list", b"[1, 2]"), ("not UTF-8", b"\xff\xfe{}"),
                           ("empty", b"")):
            with self.subTest(what):
                answer = self.post("/user/api/core/registerUser", body)
                self.assertEqual((answer.status, answer.code), (400, -2))

    def test_secrets_are_kept_and_logged_only_as_digests(self):
        player = self.register("Anna")
        self.get("/user/api/core/changeUserPassword", {"uid": player.uid, "newPassword": "other-pw-2",
                                                       "authToken": player.auth})
        kept = self.database_bytes()
        logged = json.dumps(self.events)
        for secret in (PASSWORD, "other-pw-2", player.token, player.auth):
            with self.subTest(secret=secret[:4]):
                self.assertNotIn(secret.encode(), kept)
                self.assertNotIn(secret, logged)

    def test_a_new_password_ends_every_devices_token(self):
        player = self.register("Anna")
        change = {"uid": player.uid, "newPassword": "other-pw-2", "authToken": player.auth}
        self.assertEqual(self.call("PUT", "/user/api/core/changeUserPassword", change).code, 0)
        self.assertEqual(self.get("/user/api/iphone/authenticateUser",
                                  {"uid": player.uid, "encryptedToken": player.token}).code, -10010)
        self.assertEqual(self.get("/user/api/iphone/authenticateUser",
                                  {"uid": "1", "email": "anna@example.org", "password": PASSWORD}).code, -20017)
        self.assertEqual(self.get("/user/api/iphone/authenticateUser",
                                  {"uid": "1", "email": "anna@example.org", "password": "other-pw-2"}).code, 0)
        bob = self.register("Bobby")
        for what, query, code in [("another's auth token", dict(change, authToken=bob.auth), -10002),
                                  ("a short password", dict(change, newPassword="abc"), -20060)]:
            with self.subTest(what):
                self.assertEqual(self.call("PUT", "/user/api/core/changeUserPassword", query).code, code)

    def test_the_account_screens_learn_whether_an_address_has_an_account_and_nothing_more(self):
        anna = self.register("Anna")
        answer = self.post("/user/api/core/getRegisteredUsersByEmail",
                           {"emails": ["ANNA@example.org", "nobody@example.org"]})
        self.assertEqual(answer["registeredUsersData"], [{"quorvexId": anna.quorvex_id, "email": "ANNA@example.org",
                                                          "wexlaUsername": "Anna", "displayName": "Anna"}])

    def test_wrong_passwords_lock_the_account_for_a_while(self):
        self.register("Anna")
        wrong = {"uid": "1", "email": "anna@example.org", "password": "wrong-pw"}
        codes = [self.get("/user/api/iphone/authenticateUser", wrong).code for _ in range(6)]
        self.assertEqual(codes, [-20017] * 4 + [-20090, -20090])
        self.assertEqual(self.get("/user/api/iphone/authenticateUser", dict(wrong, password=PASSWORD)).code, -20090,
                         "even the right password, until the lock lapses")
        # The lock is kept in the database; moved into the past, it has lapsed.
        locked = self.rows("SELECT locked_until FROM zelk_accounts")[0]["locked_until"]
        self.assertIsNotNone(locked)
        self.services.store.write("UPDATE zelk_accounts SET locked_until = ?", (locked - 10_000,))
        self.assertEqual(self.get("/user/api/iphone/authenticateUser", dict(wrong, password=PASSWORD)).code, 0)
        self.assertEqual(self.get("/user/api/iphone/authenticateUser", wrong).code, -20017, "counted afresh")

    def test_set_user_name_signs_in_and_names_an_account_once(self):
        player = self.register("Anna")
        answer = self.post("/user/api/core/setUserName", {"uid": player.uid, "email": "anna@example.org",
                                                          "password": PASSWORD, "userName": "Other"})
        self.assertEqual(answer.code, 0)
        self.assertEqual(answer["user"]["username"], "Anna", "an account keeps the name it has")
        self.assertEqual(self.post("/user/api/core/setUserName", {"uid": player.uid, "email": "anna@example.org",
                                                                  "password": "nope-nope"}).code, -20017)


class PlayersTest(SdkTest):
    def test_user_names_are_checked_and_suggested(self):
        self.register("Driver")
        free = self.get("/user/api/core/isUsernameAvailableWithProfanity", {"userName": "Speedy", "namespace": ""})
        self.assertEqual((free["available"], free["suggestedUsernames"]), (True, []))
        taken = self.get("/user/api/core/isUsernameAvailableWithProfanity", {"userName": "driver"})
        self.assertFalse(taken["available"])
        self.assertEqual(len(taken["suggestedUsernames"]), 3)
        for name in taken["suggestedUsernames"]:
            self.assertTrue(self.get("/user/api/core/isUsernameAvailableWithProfanity", {"userName": name})["available"])
        self.assertFalse(self.get("/user/api/core/isUsernameAvailableWithProfanity", {"userName": "x"})["available"])

    def test_e_mail_addresses_are_shown_and_found_only_when_their_owner_allows(self):
        ann = self.register("Anna")
        bob = self.register("Bobby")
        info = self.post("/user/api/core/getUserInfo", {"quorvexIds": [ann.quorvex_id], "uids": [bob.uid, "5"]})
        self.assertEqual([u["displayName"] for u in info["userInfo"]], ["Anna", "Bobby"])
        self.assertFalse(any("email" in u for u in info["userInfo"]))
        self.assertEqual(self.post("/user/api/core/searchUserByEmails", {"emails": ["anna@example.org"]})
                         ["bulkEmailSearchResults"], [])
        search = self.get("/user/api/core/searchUserByEmailOrUsername", {"searchString": "anna@example.org"})
        self.assertEqual(search["userInfo"], [])

        for query in ({"discoverable": "EVERYONE"}, {"visible": "EVERYONE"}):
            self.assertEqual(self.call("PUT", "/user/api/core/changeEmailOptinStatus",
                                       dict(query, quorvexUid=ann.quorvex_id, authToken=ann.auth)).code, 0)
        status = self.get("/user/api/core/getEmailOptinStatus", {"quorvexUid": ann.quorvex_id})
        self.assertEqual((status["showEmail"], status["discoverableEmail"]), ("EVERYONE", "EVERYONE"))
        found = self.post("/user/api/core/searchUserByEmails", {"emails": ["anna@example.org", "bobby@example.org"]})
        self.assertEqual(found["bulkEmailSearchResults"], [{"userId": ann.quorvex_id, "emailAddress": "anna@example.org",
                                                             "displayName": "Anna"}])
        search = self.get("/user/api/core/searchUserByEmailOrUsername", {"searchString": "anna@example.org"})
        self.assertEqual([u["email"] for u in search["userInfo"]], ["anna@example.org"])
        # Bob may not change Ann's settings, and a setting is one of the two words.
        for what, query, code in [("Bob's token", {"authToken": bob.auth, "visible": "NO_ONE"}, -10002),
                                  ("another word", {"authToken": ann.auth, "visible": "FRIENDS"}, -10034)]:
            with self.subTest(what):
                self.assertEqual(self.call("PUT", "/user/api/core/changeEmailOptinStatus",
                                           dict(query, quorvexUid=ann.quorvex_id)).code, code)

    def test_search_by_user_name_pages_and_escapes(self):
        for name in ("Racer1", "Racer2", "Rally_1", "Other"):
            self.register(name)
        self.assertEqual([u["username"] for u in self.get("/user/api/core/searchUserByEmailOrUsername",
                                                          {"searchString": "rac", "pageNumber": "0"})["userInfo"]],
                         ["Racer1", "Racer2"])
        self.assertEqual(self.get("/user/api/core/searchUserByEmailOrUsername",
                                  {"searchString": "Ra%", "pageNumber": "1"})["userInfo"], [],
                         "a % is a character, not a wildcard")
        self.assertEqual([u["username"] for u in self.get("/user/api/core/searchUserByEmailOrUsername",
                                                          {"searchString": "Rally_"})["userInfo"]], ["Rally_1"])

    def test_profiles_follow_their_owners_visibility(self):
        ann = self.register("Anna")
        bob = self.register("Bobby")
        cat = self.register("Cathy")
        change = {"uid": ann.uid, "authToken": ann.auth, "firstName": "Ann", "lastName": "Lee", "gender": "female",
                  "mobileNumber": "555", "displayNameSwitch": "1", "hwId": "1", "clientApiVersion": "1.0.2"}
        self.assertEqual(self.post("/user/api/core/changeUserProfile", change).code, 0)
        self.assertEqual(self.post("/user/api/core/changeUserProfile", dict(change, authToken=bob.auth)).code, -10002)
        # A name is kept whole up to the settings screen's 64 characters, and refused past them.
        self.assertEqual(self.post("/user/api/core/changeUserProfile", dict(change, lastName="L" * 65)).code, -20086)
        self.assertEqual(self.post("/user/api/core/changeUserProfile", dict(change, firstName="A" * 64)).code, 0)
        self.assertEqual(self.get("/user/api/core/getUserProfile",
                                  {"quorvexId": ann.quorvex_id, "authToken": ann.auth})["firstName"], "A" * 64)
        self.assertEqual(self.post("/user/api/core/changeUserProfile", change).code, 0)
        own = self.get("/user/api/core/getUserProfile", {"quorvexId": ann.quorvex_id, "authToken": ann.auth})
        self.assertEqual((own["gender"], own["lastName"], own["mobileNumber"]), ("FEMALE", "Lee", "555"))
        seen = self.get("/user/api/core/getUserProfile", {"quorvexId": ann.quorvex_id, "authToken": bob.auth})
        self.assertNotIn("mobileNumber", seen.json, "only its owner sees the number")
        self.assertEqual(self.post("/user/api/core/getUserInfo", {"uids": [ann.uid]})["userInfo"][0]["displayName"],
                         "Ann Lee", "the real name as display name")

        self.post(f"/friends/user/{ann.quorvex_id}/visibility", b"NoOne", AuthToken=ann.auth)
        self.befriend(ann, bob)
        cases = [("a friend", bob.auth, 0), ("a stranger", cat.auth, -10033), ("nobody signed in", "", -10033),
                 ("the owner", ann.auth, 0)]
        for what, token, code in cases:
            with self.subTest(what):
                self.assertEqual(self.get("/user/api/core/getUserProfile",
                                          {"quorvexId": ann.quorvex_id, "authToken": token}).code, code)

    def test_story_privacy_is_changed_only_by_the_user_it_says_it_is(self):
        ann = self.register("Anna")
        body = {"userId": ann.uid, "feedsPrivacyData": [{"categoryLabel": "pelmar_score", "status": "0"},
                                                        {"categoryLabel": "not_a_category", "status": "0"}]}
        self.assertEqual(self.post("/user/api/core/changePostStoryPrivacySettings", body, {"hwId": 1}).code, -10002)
        self.assertEqual(self.post("/user/api/core/changePostStoryPrivacySettings", body, {"hwId": 1},
                                   **{"VYM-USER-ID": ann.uid}).code, 0)
        settings = self.get("/user/api/core/getPostStoryPrivacySettings", {"uid": ann.uid})
        self.assertEqual(settings["vymUserId"], ann.uid)
        shown = {entry["categoryLabel"]: entry["status"] for entry in settings["feedPrivacyData"]}
        self.assertEqual((shown["pelmar_score"], shown["pelmar_news"]), ("0", "1"))
        self.assertNotIn("not_a_category", shown)

    def test_reports_facebook_ids_and_documents(self):
        ann = self.register("Anna")
        bob = self.register("Bobby")
        report = {"quorvexId": ann.quorvex_id, "targetQuorvexId": bob.quorvex_id, "message": "rude", "language": "en",
                  "authToken": ann.auth}
        self.assertEqual(self.post("/user/api/core/reportUser", report, AuthToken=ann.auth).code, 0)
        self.assertEqual(self.post("/user/api/core/reportUser", dict(report, authToken=bob.auth),
                                   AuthToken=bob.auth).code, -10002)
        self.assertEqual([(r["reporter"], r["target"]) for r in self.rows("SELECT * FROM zelk_reports")],
                         [(int(ann.quorvex_id), int(bob.quorvex_id))])

        mapping = {"uid": ann.uid, "facebookId": "123456", "authToken": ann.auth}
        self.assertEqual(self.post("/user/api/core/mapFacebookUser", mapping, AuthToken=ann.auth).code, 0)
        self.assertEqual(self.post("/user/api/core/mapFacebookUser", dict(mapping, uid=bob.uid, authToken=bob.auth),
                                   AuthToken=bob.auth).code, -10030)
        search = self.post("/user/api/core/searchUserByFacebookIds", {"facebookIds": ["123456"]})
        self.assertEqual(search["bulkPersonas"], [], "not discoverable by Facebook yet")
        self.call("PUT", "/user/api/core/changeFacebookOptinStatus",
                  {"quorvexUid": ann.quorvex_id, "discoverable": "EVERYONE", "authToken": ann.auth})
        search = self.post("/user/api/core/searchUserByFacebookIds", {"facebookIds": ["123456"]})
        self.assertEqual(search["bulkPersonas"], [{"userId": ann.quorvex_id, "facebookId": "123456"}])

        terms = self.get("/user/api/core/getDocument", {"docType": "tos", "language": "de"})
        self.assertEqual(terms["version"], "termsandconditions/US/de/1")
        self.assertIn("<html>", terms["content"])
        self.assertEqual(self.get("/user/api/core/getDocument", {"docType": "../etc/passwd"}).code, -10031)
        self.assertEqual(self.get("/user/api/core/forgotPassword", {"email": "anna@example.org"}).code, 0)
        self.assertEqual(self.get("/user/api/core/forgotPassword", {"email": "nobody@example.org"}).code, 0,
                         "the same answer whether the address has an account or not")


if __name__ == "__main__":
    unittest.main()
