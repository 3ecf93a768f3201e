"""The friend list of the online services (association list "friendList", always mutual) and the
look-ups of players, request by request."""

import unittest

from zarvo_services import corva, fire, heat2
from zarvo_services.fire import integer, record, record_list, record_member, string_member
from zarvo_services.store import online_id

from tests.test_corva import ServicesTest


def member(blid=0, name="", xref=0):
    members = []
    if blid:
        members.append(integer("BLID", blid))
    if name:
        members.append(string_member("PNAM", name))
    if xref:
        members.append(integer("XREF", xref))
    return record(*members)


def update(members, mutual=True, list_name=corva.FRIEND_LIST_NAME, list_type=corva.FRIEND_LIST_TYPE):
    return record(record_list("BIDL", members),
                  record_member("LID", record(string_member("LNM", list_name), integer("TYPE", list_type))),
                  integer("MUTA", 1 if mutual else 0))


class FriendListTest(ServicesTest):
    def setUp(self):
        super().setUp()
        self.ann = self.device("Ann", "pelmar-ann")
        self.bob = self.device("Bob", "pelmar-bob")
        self.cat = self.device("Cat", "pelmar-cat")
        self.states = {}
        for account, token in ((self.ann, "pelmar-ann"), (self.bob, "pelmar-bob"), (self.cat, "pelmar-cat")):
            state = corva.Connection()
            self.call(state, corva.AUTHENTICATION, corva.PELMAR_LOGIN, record(string_member("AUTH", token)))
            self.states[account] = state

    def friend_names(self, account):
        error, lists, _ = self.call(self.states[account], corva.ASSOCIATION_LISTS, corva.GET_LISTS, heat2.Record([]))
        self.assertEqual(error, 0)
        [one] = lists.get("LMAP").value.items
        self.assertEqual(fire.text_of(one.get("INFO").value.get("LID").value, "LNM"), corva.FRIEND_LIST_NAME)
        members = one.get("MEML")  # an empty list is left out of the record
        names = [fire.text_of(m.get("LMID").value, "PNAM") for m in (members.value.items if members else [])]
        self.assertEqual(fire.number_of(one, "TOCT"), len(names))
        return names

    def test_an_added_friend_is_a_friend_of_both_until_removed(self):
        error, reply, _ = self.call(self.states[self.ann], corva.ASSOCIATION_LISTS, corva.ADD_USERS_TO_LIST,
                                    update([member(blid=online_id(self.bob))]))
        self.assertEqual(error, 0)
        [added] = reply.get("LMID").value.items
        self.assertEqual(fire.number_of(added.get("LMID").value, "BLID"), online_id(self.bob))
        self.assertEqual((self.friend_names(self.ann), self.friend_names(self.bob), self.friend_names(self.cat)),
                         (["Bob"], ["Ann"], []))
        # By name, as the game's batch of its own friends adds them; whatever the case.
        error, _, _ = self.call(self.states[self.cat], corva.ASSOCIATION_LISTS, corva.ADD_USERS_TO_LIST,
                                update([member(name="ann"), member(name="BOB")]))
        self.assertEqual(error, 0)
        self.assertEqual(sorted(self.friend_names(self.ann)), ["Bob", "Cat"])
        error, reply, _ = self.call(self.states[self.bob], corva.ASSOCIATION_LISTS, corva.REMOVE_USERS_FROM_LIST,
                                    update([member(blid=online_id(self.ann))]))
        self.assertEqual(error, 0)
        self.assertEqual([fire.text_of(m, "PNAM") for m in reply.get("REM").value.items], ["Ann"])
        self.assertEqual((self.friend_names(self.ann), self.friend_names(self.bob)), (["Cat"], ["Cat"]))

    def test_updates_the_list_cannot_take_are_refused(self):
        self.call(self.states[self.ann], corva.ASSOCIATION_LISTS, corva.ADD_USERS_TO_LIST,
                  update([member(blid=online_id(self.bob))]))
        cases = [
            ("a friend already", corva.ADD_USERS_TO_LIST, update([member(name="Bob")]), corva.LIST_MEMBER_ALREADY_IN),
            ("the player itself", corva.ADD_USERS_TO_LIST, update([member(name="Ann")]), corva.LIST_CANNOT_INCLUDE_SELF),
            ("nobody of that name", corva.ADD_USERS_TO_LIST, update([member(name="Zed")]), corva.LIST_USER_NOT_FOUND),
            ("an id no player has", corva.ADD_USERS_TO_LIST, update([member(blid=online_id(999))]),
             corva.LIST_USER_NOT_FOUND),
            ("a one-sided friendship", corva.ADD_USERS_TO_LIST, update([member(name="Cat")], mutual=False),
             corva.LIST_NON_MUTUAL_NOT_SUPPORTED),
            ("another list", corva.ADD_USERS_TO_LIST, update([member(name="Cat")], list_name="blockList", list_type=2),
             corva.LIST_NOT_FOUND),
            ("no friend to remove", corva.REMOVE_USERS_FROM_LIST, update([member(name="Cat")]),
             corva.LIST_MEMBER_NOT_FOUND),
            ("a member list that is a number", corva.ADD_USERS_TO_LIST,
             record(integer("BIDL", 3), record_member("LID", corva.OnlineServices.friend_list_id()),
                    integer("MUTA", 1)), corva.SYSTEM_ERROR),
        ]
        for what, command, request, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.call(self.states[self.ann], corva.ASSOCIATION_LISTS, command, request)[0],
                                 expected)
        self.assertEqual(self.friend_names(self.ann), ["Bob"], "nothing refused changed the list")
        self.assertEqual(self.friend_names(self.cat), [])

    def test_a_list_holds_at_most_the_games_hundred_friends(self):
        for number in range(corva.MAX_FRIENDS - 1):
            self.social().befriend(self.ann, self.device(f"P{number}", f"pelmar-p{number}"))
        self.assertEqual(self.call(self.states[self.ann], corva.ASSOCIATION_LISTS, corva.ADD_USERS_TO_LIST,
                                   update([member(name="Bob")]))[0], 0)
        self.assertEqual(self.call(self.states[self.ann], corva.ASSOCIATION_LISTS, corva.ADD_USERS_TO_LIST,
                                   update([member(name="Cat")]))[0], corva.LIST_FULL)
        self.assertEqual(len(self.friend_names(self.ann)), corva.MAX_FRIENDS)

    def social(self):
        return self.services.social

    def test_players_are_looked_up_by_name_or_id(self):
        cases = [
            ("a name", record(string_member("NAME", "bob")), 0, self.bob),
            ("an online id", record(integer("ID", online_id(self.cat))), 0, self.cat),
            ("an external id", record(integer("EXID", online_id(self.bob))), 0, self.bob),
            ("an unknown name", record(string_member("NAME", "Zed")), corva.USER_NOT_FOUND, None),
            ("nothing", heat2.Record([]), corva.USER_NOT_FOUND, None),
        ]
        for what, request, error, account in cases:
            with self.subTest(what):
                got, reply, _ = self.call(self.states[self.ann], corva.USER_SESSIONS, corva.LOOKUP_USER, request)
                self.assertEqual(got, error)
                if account is not None:
                    user = reply.get("USER").value
                    self.assertEqual((fire.number_of(user, "ID"), fire.text_of(user, "NAME")),
                                     (online_id(account), self.social().name_of(account)))
        error, reply, _ = self.call(self.states[self.ann], corva.USER_SESSIONS, corva.LOOKUP_USERS,
                                    record(integer("LTYP", 1), record_list("ULST", [
                                        record(string_member("NAME", "Cat")), record(string_member("NAME", "Zed")),
                                        record(string_member("NAME", "BOB"))])))
        self.assertEqual(error, 0)
        self.assertEqual([fire.text_of(d.get("USER").value, "NAME") for d in reply.get("ULST").value.items],
                         ["Cat", "Bob"])

    def test_friend_calls_need_a_signed_in_player(self):
        state = corva.Connection()
        for component, command, request in ((corva.ASSOCIATION_LISTS, corva.GET_LISTS, heat2.Record([])),
                                            (corva.ASSOCIATION_LISTS, corva.ADD_USERS_TO_LIST,
                                             update([member(name="Bob")])),
                                            (corva.USER_SESSIONS, corva.LOOKUP_USER,
                                             record(string_member("NAME", "Bob")))):
            with self.subTest(command=command):
                self.assertEqual(self.call(state, component, command, request)[0], corva.AUTH_REQUIRED)


class PersonaNameTest(ServicesTest):
    def test_a_persona_name_another_account_has_gives_the_first_free_variant(self):
        given = []
        for number in range(3):
            state = corva.Connection()
            error, _, _ = self.call(state, corva.AUTHENTICATION, corva.CREATE_ACCOUNT,
                                    record(string_member("MAIL", f"p{number}@example.test"),
                                           string_member("PASS", "Secret-99")))
            self.assertEqual(error, 0)
            error, reply, _ = self.call(state, corva.AUTHENTICATION, corva.CREATE_PERSONA,
                                        record(string_member("PNAM", "ZarvoDriver01")))
            self.assertEqual(error, 0)
            given.append(fire.text_of(reply, "DSNM"))
        self.assertEqual(given, ["ZarvoDriver01", "ZarvoDriver02", "ZarvoDriver03"])
        cases = [("Bob", ["Bob", "Bob02", "Bob03"]), ("Bob9", ["Bob9", "Bob10", "Bob11"]),
                 ("A" * 19, ["A" * 19, "A" * 17 + "02", "A" * 17 + "03"]), ("", [])]
        for asked, first in cases:
            with self.subTest(asked=asked):
                self.assertEqual(list(corva.persona_names(asked))[:3], first)


if __name__ == "__main__":
    unittest.main()
