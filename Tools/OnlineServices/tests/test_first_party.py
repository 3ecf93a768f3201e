"""The mobile SDK's accounts as players of the online services: a log-in with an SDK account's auth
token plays as the persona linked to that account, and the SDK's friends are found by their user
names and first-party ids, so they can be befriended before they have played."""

import unittest

from zarvo_services import corva, fire, heat2
from zarvo_services.fire import integer, record, record_list, string_member
from zarvo_services.sdk_store import SdkStore
from zarvo_services.store import online_id

from tests.test_corva import ServicesTest
from tests.test_friends import member, update

AUTH_SECONDS = 1800


class FirstPartyTest(ServicesTest):
    def setUp(self):
        super().setUp()
        self.sdk = SdkStore(self.store.path)
        self.addCleanup(self.sdk.close)
        self.addCleanup(self.services.first_party.close)

    def sdk_account(self, username):
        """A signed-up SDK account: (its first-party id, a live auth token of it)."""
        uid = self.sdk.new_user()
        quorvex_id = self.sdk.create_account(uid, f"{username}@example.test", "Secret-99", username)
        return quorvex_id, self.sdk.issue("auth", uid, seconds=AUTH_SECONDS, prefix="auth-")

    def sign_in(self, token):
        """Signs in with a log-in token as the game does (its persona picked from the list); the
        connection, its persona names and the session's online id (None when refused)."""
        state = corva.Connection()
        error, reply, _ = self.call(state, corva.AUTHENTICATION, corva.LOGIN,
                                    record(string_member("TOKN", token), integer("TYPE", 1)))
        if error:
            return state, error, None
        names = [fire.text_of(p, "DSNM") for p in reply.get("PLST").value.items]
        error, session, _ = self.call(state, corva.AUTHENTICATION, corva.LOGIN_PERSONA,
                                      record(string_member("PNAM", names[0])))
        self.assertEqual(error, 0)
        return state, names, fire.number_of(session, "BUID")

    def test_an_sdk_account_plays_as_one_persona_named_as_it(self):
        quorvex_id, token = self.sdk_account("annsignup")
        _, names, first = self.sign_in(token)
        self.assertEqual(names, ["annsignup"])
        # A later log-in, with a new auth token of the same account, is the same player.
        _, names, again = self.sign_in(self.sdk.issue("auth", self.sdk.account(quorvex_id)["uid"],
                                                      seconds=AUTH_SECONDS))
        self.assertEqual((names, again), (["annsignup"], first))
        self.assertEqual(online_id(self.store.first_party_account(quorvex_id)), first)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM accounts"), [(1,)])

    def test_tokens_that_are_no_live_auth_token_are_refused(self):
        quorvex_id, token = self.sdk_account("annsignup")
        uid = self.sdk.account(quorvex_id)["uid"]
        lapsed = self.sdk.issue("auth", uid, seconds=-1)
        encrypted = self.sdk.issue("encrypted", uid)
        ended = self.sdk.issue("auth", uid, seconds=AUTH_SECONDS)
        self.sdk.end_tokens(uid, ("auth",))
        for what, wrong in (("lapsed", lapsed), ("another kind", encrypted), ("ended", ended), ("unknown", "auth-x")):
            with self.subTest(what):
                _, error, _ = self.sign_in(wrong)
                self.assertEqual(error, corva.INVALID_USER)
        error, _, _ = self.call(corva.Connection(), corva.AUTHENTICATION, corva.PELMAR_LOGIN,
                                record(string_member("AUTH", ended)))
        self.assertEqual(error, corva.INVALID_TOKEN)
        self.assertIsNone(self.store.first_party_account(quorvex_id), "no player was made")

    def test_sdk_friends_are_found_befriended_and_then_play_as_themselves(self):
        ann_id, ann_token = self.sdk_account("annsignup")
        bob_id, bob_token = self.sdk_account("bobsignup")
        ann, _, ann_online = self.sign_in(ann_token)
        # Ann's game looks her SDK friends up by their user names (Bob has not played yet), then
        # adds those found by their online ids.
        error, reply, _ = self.call(ann, corva.USER_SESSIONS, corva.LOOKUP_USERS,
                                    record(integer("LTYP", 1), record_list("ULST", [
                                        record(string_member("NAME", "BOBSIGNUP")),
                                        record(string_member("NAME", "nobody"))])))
        self.assertEqual(error, 0)
        [found] = [d.get("USER").value for d in reply.get("ULST").value.items]
        self.assertEqual((fire.text_of(found, "NAME"), fire.number_of(found, "EXID")), ("bobsignup", bob_id))
        error, _, _ = self.call(ann, corva.ASSOCIATION_LISTS, corva.ADD_USERS_TO_LIST,
                                update([member(blid=fire.number_of(found, "ID"))]))
        self.assertEqual(error, 0)
        # Bob signs in with his own token: the same player, Ann's friend, known by her first-party id.
        bob, names, bob_online = self.sign_in(bob_token)
        self.assertEqual((names, bob_online), (["bobsignup"], fire.number_of(found, "ID")))
        error, lists, _ = self.call(bob, corva.ASSOCIATION_LISTS, corva.GET_LISTS, heat2.Record([]))
        [one] = lists.get("LMAP").value.items
        [friend] = [m.get("LMID").value for m in one.get("MEML").value.items]
        self.assertEqual((fire.number_of(friend, "BLID"), fire.text_of(friend, "PNAM"), fire.number_of(friend, "XREF")),
                         (ann_online, "annsignup", ann_id))
        # A first-party id finds its player too.
        error, reply, _ = self.call(bob, corva.USER_SESSIONS, corva.LOOKUP_USER, record(integer("EXID", ann_id)))
        self.assertEqual((error, fire.number_of(reply.get("USER").value, "ID")), (0, ann_online))

    def test_a_user_name_a_persona_already_has_gives_a_numbered_persona(self):
        device = self.device("Driver", "pelmar-abc")
        quorvex_id, token = self.sdk_account("Driver")
        player, names, online = self.sign_in(token)
        self.assertEqual(names, ["Driver02"])
        self.assertNotEqual(online, online_id(device))
        # The device's own account keeps its name, and its online id stands for its first-party id.
        _, names, _ = self.sign_in("pelmar-abc")
        self.assertEqual(names, ["Driver"])
        for what, request, found in (("first-party id", record(integer("EXID", quorvex_id)), online),
                                     ("device's online id", record(integer("EXID", online_id(device))),
                                      online_id(device))):
            with self.subTest(what):
                error, reply, _ = self.call(player, corva.USER_SESSIONS, corva.LOOKUP_USER, request)
                user = reply.get("USER").value
                self.assertEqual((error, fire.number_of(user, "ID")), (0, found))

    def rows(self, sql):
        return [tuple(row) for row in self.store._all(sql)]


if __name__ == "__main__":
    unittest.main()
