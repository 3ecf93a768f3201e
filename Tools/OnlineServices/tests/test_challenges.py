"""The web components' challenges, friend recommendations and walls between friends, over HTTP
against a store in a scratch folder, as two or three players see them."""

import json
import os
import tempfile
import threading
import unittest
import urllib.error
import urllib.request
from urllib.parse import urlencode

from zarvo_services import ferroby, social, web
from zarvo_services.store import Store, online_id

from tests.test_web import level_report


class Player:
    def __init__(self, store, name):
        self.account = store.create_account()
        store.create_persona(self.account, name)
        self.name = name
        self.id = online_id(self.account)
        self.key = store.issue("web", self.account, prefix="wal-")


class SocialSiteTest(unittest.TestCase):
    """Ann and Bob are friends; Cat knows nobody."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.store = Store(os.path.join(self.scratch.name, "services.db"))
        self.events = []
        self.site = web.LocalSite(self.store, self.events.append)
        self.server = ferroby.Server(self.site)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.ann, self.bob, self.cat = (Player(self.store, name) for name in ("Ann", "Bob", "Cat"))
        self.site.social.befriend(self.ann.account, self.bob.account)

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.store.close()
        self.scratch.cleanup()

    def get(self, player, component, action, **parameters):
        """(status, reply) of one view-model request of the player."""
        query = urlencode([("session", player.key), ("version", "062"), ("getComponent", component),
                           ("action", action)] + [(key, str(value)) for key, value in parameters.items()])
        url = f"http://127.0.0.1:{self.server.server_address[1]}/ferroby/view_model?{query}"
        try:
            with urllib.request.urlopen(url, timeout=30) as answer:
                return answer.status, json.loads(answer.read())
        except urllib.error.HTTPError as refused:
            return refused.code, json.loads(refused.read() or b"null")

    def lists(self, player):
        status, page = self.get(player, "page_request_interface", "GetIOSChallenges")
        self.assertEqual(status, 200)
        return page

    def send(self, challenger, rival, score, event=101, vehicle=12):
        return self.get(challenger, "challenges", "SetResults", corvaid=rival.id, event=event, score=score,
                        crashes=40, explosions=30, combos=10, demolitions=5, skill_shots=5, features=10,
                        s_features=0, vehicle=vehicle)[0]

    def play(self, challenger, rival, challenger_score, rival_score, event=101):
        """One whole challenge: started, sent, looked at and completed (or forfeited with -1)."""
        self.assertEqual(self.get(challenger, "challenges", "StartChallenge", corvaid=rival.id),
                         (200, {"Succeeded": True}))
        self.assertEqual(self.send(challenger, rival, challenger_score, event), 200)
        status, compete = self.get(rival, "challenges", "CompeteWithRival", corvaid=challenger.id)
        self.assertEqual((status, compete["RivalData"]["TheirScore"]), (200, str(challenger_score)))
        if rival_score == social.FORFEIT:
            self.assertEqual(self.get(rival, "challenges", "AbortChallenge", friend=challenger.id)[0], 200)
        else:
            self.assertEqual(self.get(rival, "challenges", "Complete", corvaid=challenger.id, score=rival_score)[0],
                             200)


class ChallengeTest(SocialSiteTest):
    def test_a_challenge_goes_from_the_challenger_to_the_rival_and_back_as_a_result(self):
        self.assertEqual(self.lists(self.ann)["Starts"][0]["TheirId"], str(self.bob.id))
        self.assertEqual(self.get(self.ann, "challenges", "StartChallenge", corvaid=self.bob.id),
                         (200, {"Succeeded": True}))
        self.assertEqual(self.send(self.ann, self.bob, 15934200, event=101, vehicle=12), 200)

        ann, bob = self.lists(self.ann), self.lists(self.bob)
        self.assertEqual((ann["YourTurn"], ann["Starts"], bob["TheirTurn"], bob["Starts"]), ([], [], [], []))
        [waiting] = ann["TheirTurn"]
        self.assertEqual((waiting["TheirId"], waiting["NewScore"], waiting["EventId"], waiting["TotalPlayed"]),
                         (str(self.bob.id), "15934200", "101", "0"))
        self.assertNotIn("Vehicle", waiting, "only the rival's turn carries the vehicle")
        [turn] = bob["YourTurn"]
        self.assertEqual((turn["TheirId"], turn["NewScore"], turn["EventId"], turn["Vehicle"]),
                         (str(self.ann.id), "15934200", "101", "12"))
        self.assertTrue(turn["StartTime"])

        status, compete = self.get(self.bob, "challenges", "CompeteWithRival", corvaid=self.ann.id)
        self.assertEqual(status, 200)
        self.assertEqual(compete["RivalData"], {
            "TheirCorvaId": self.ann.id, "TheirScore": "15934200", "TheirCrashes": "40", "TheirExplosions": "30",
            "TheirCombos": "10", "TheirDemolisions": "5", "TheirSkillShots": "5", "TheirFeatures": "10",
            "TheirSuperFeatures": "0"})
        self.assertEqual(self.get(self.bob, "challenges", "Complete", corvaid=self.ann.id, score=16000000)[0], 200)

        # Back to the starts, with the result: Bob won the first game.
        [ann_sees] = self.lists(self.ann)["Starts"]
        [bob_sees] = self.lists(self.bob)["Starts"]
        self.assertEqual({key: ann_sees[key] for key in ("TheirId", "TotalPlayed", "YourLastScore", "TheirLastScore",
                                                         "YourStreak", "TheirStreak")},
                         {"TheirId": str(self.bob.id), "TotalPlayed": "1", "YourLastScore": "15934200",
                          "TheirLastScore": "16000000", "YourStreak": "0", "TheirStreak": "1"})
        self.assertEqual((bob_sees["YourLastScore"], bob_sees["TheirLastScore"], bob_sees["YourStreak"]),
                         ("16000000", "15934200", "1"))
        self.assertTrue(ann_sees["LastCompleteTime"])
        self.assertEqual(self.get(self.ann, "challenges", "GetHistory", corvaid=self.bob.id),
                         (200, {"TheirId": self.bob.id, "Played": "1", "You": {"Won": "0", "Best": "0", "Current": "0"},
                                "Them": {"Won": "1", "Best": "1", "Current": "1"}}))

    def test_streaks_wins_draws_and_forfeits_add_up(self):
        # Bob wins twice, then a draw, then Ann wins, then Bob forfeits Ann's challenge.
        rounds = [(self.ann, self.bob, 100, 200), (self.bob, self.ann, 300, 250), (self.ann, self.bob, 500, 500),
                  (self.bob, self.ann, 100, 900), (self.ann, self.bob, 700, social.FORFEIT)]
        for challenger, rival, first, second in rounds:
            self.play(challenger, rival, first, second)
        [entry] = self.lists(self.ann)["Starts"]
        self.assertEqual({key: entry[key] for key in ("TotalPlayed", "YourLastScore", "TheirLastScore", "YourStreak",
                                                      "TheirStreak", "YourLastStreak", "TheirLastStreak")},
                         {"TotalPlayed": "5", "YourLastScore": "700", "TheirLastScore": "-1", "YourStreak": "2",
                          "TheirStreak": "0", "YourLastStreak": "1", "TheirLastStreak": "0"})
        self.assertEqual(self.get(self.bob, "challenges", "GetHistory", corvaid=self.ann.id)[1],
                         {"TheirId": self.ann.id, "Played": "5", "You": {"Won": "2", "Best": "2", "Current": "0"},
                          "Them": {"Won": "2", "Best": "2", "Current": "2"}})

    def test_a_start_given_up_frees_the_pair_and_a_stale_one_stops_holding_it(self):
        self.assertEqual(self.get(self.ann, "challenges", "StartChallenge", corvaid=self.bob.id)[1]["Succeeded"], True)
        self.assertEqual(self.get(self.bob, "challenges", "StartChallenge", corvaid=self.ann.id)[1]["Succeeded"], False,
                         "Ann's start holds the pair")
        self.assertEqual(self.get(self.ann, "challenges", "StartChallenge", corvaid=self.bob.id)[1]["Succeeded"], True,
                         "the challenger may start again")
        self.assertEqual(self.get(self.ann, "challenges", "CancelChallengeAttempt", corvaid=self.bob.id)[0], 200)
        self.assertEqual(self.get(self.bob, "challenges", "StartChallenge", corvaid=self.ann.id)[1]["Succeeded"], True)
        with self.store.transaction() as db:
            db.execute("UPDATE challenges SET started = started - ?", (social.STALE_START_SECONDS + 1,))
        self.assertEqual(self.get(self.ann, "challenges", "StartChallenge", corvaid=self.bob.id)[1]["Succeeded"], True)

    def test_what_the_state_does_not_allow_is_refused_and_changes_nothing(self):
        self.play(self.ann, self.bob, 100, 50)
        self.assertEqual(self.get(self.ann, "challenges", "StartChallenge", corvaid=self.bob.id)[0], 200)
        self.assertEqual(self.send(self.ann, self.bob, 777), 200)
        before = (self.lists(self.ann), self.lists(self.bob), self.lists(self.cat))
        cases = [
            ("a start against a player who is no friend", self.cat, "StartChallenge", {"corvaid": self.ann.id}, 200,
             {"Succeeded": False}),
            ("a start while a result waits", self.bob, "StartChallenge", {"corvaid": self.ann.id}, 200,
             {"Succeeded": False}),
            ("a result against a player who is no friend", self.cat, "SetResults",
             {"corvaid": self.ann.id, "event": 101, "score": 5, "crashes": 0, "explosions": 0, "combos": 0,
              "demolitions": 0, "skill_shots": 0, "features": 0, "s_features": 0, "vehicle": 0}, 409, None),
            ("a second, other result", self.ann, "SetResults",
             {"corvaid": self.bob.id, "event": 101, "score": 778, "crashes": 0, "explosions": 0, "combos": 0,
              "demolitions": 0, "skill_shots": 0, "features": 0, "s_features": 0, "vehicle": 12}, 409, None),
            ("the challenger looking at its own result", self.ann, "CompeteWithRival", {"corvaid": self.bob.id}, 409,
             None),
            ("a rival that is no number", self.ann, "GetHistory", {"corvaid": "12abc"}, 400, None),
            ("a rival no player is", self.ann, "GetHistory", {"corvaid": online_id(999)}, 400, None),
            ("a score past 32 bits", self.bob, "Complete", {"corvaid": self.ann.id, "score": 1 << 31}, 400, None),
            ("a score missing", self.bob, "Complete", {"corvaid": self.ann.id}, 400, None),
            ("an unknown action", self.ann, "Steal", {"corvaid": self.bob.id}, 404, {}),
        ]
        for what, player, action, parameters, status, body in cases:
            with self.subTest(what):
                got = self.get(player, "challenges", action, **parameters)
                self.assertEqual(got[0], status)
                if body is not None:
                    self.assertEqual(got[1], body)
        self.assertEqual((self.lists(self.ann), self.lists(self.bob), self.lists(self.cat)), before)

    def test_a_report_sent_again_after_its_reply_was_lost_counts_once(self):
        self.get(self.ann, "challenges", "StartChallenge", corvaid=self.bob.id)
        self.assertEqual(self.send(self.ann, self.bob, 4000), 200)
        self.assertEqual(self.send(self.ann, self.bob, 4000), 200, "the same result again")
        for _ in range(2):
            self.assertEqual(self.get(self.bob, "challenges", "Complete", corvaid=self.ann.id, score=5000)[0], 200)
        self.assertEqual(self.get(self.bob, "challenges", "AbortChallenge", friend=self.ann.id)[0], 200)
        [entry] = self.lists(self.bob)["Starts"]
        self.assertEqual((entry["TotalPlayed"], entry["YourLastScore"], entry["YourStreak"]), ("1", "5000", "1"))

    def test_ending_a_friendship_ends_the_challenge_between_them(self):
        self.get(self.ann, "challenges", "StartChallenge", corvaid=self.bob.id)
        self.send(self.ann, self.bob, 4000)
        self.site.social.unfriend(self.bob.account, self.ann.account)
        self.assertEqual(self.lists(self.ann), {"YourTurn": [], "TheirTurn": [], "Starts": []})
        self.assertEqual(self.lists(self.bob)["YourTurn"], [])


class RecommendationTest(SocialSiteTest):
    def names(self, player, action="GetIOSFriendRecommendations", component="page_request_interface", **parameters):
        status, page = self.get(player, component, action, **parameters)
        self.assertEqual(status, 200)
        return [(f["FriendToAdd"], f["MutualFriends"], f.get("Friend1")) for f in page["friends"]]

    def test_players_who_are_no_friends_are_recommended_with_friends_in_common_first(self):
        dan = Player(self.store, "Dan")
        self.site.social.befriend(self.bob.account, dan.account)
        self.assertEqual(self.names(self.ann), [("Dan", 1, "Bob"), ("Cat", 0, None)])
        self.assertEqual(self.names(self.bob), [("Cat", 0, None)])
        # Ann sets Dan aside after adding a friend: the refreshed list leaves him out.
        self.assertEqual(self.names(self.ann, "Ignore", "friend_recommends", refresh="true", ignoreGamertag="dan",
                                    rec1="Cat"), [("Cat", 0, None)])
        # Cat does not want to be recommended any more.
        self.assertEqual(self.get(self.cat, "friend_recommends", "GetCanRecommendFriends"),
                         (200, {"RecommendFriends": 1}))
        self.assertEqual(self.get(self.cat, "friend_recommends", "SetCanRecommendFriends",
                                  recommendFriends="false")[0], 200)
        self.assertEqual(self.get(self.cat, "friend_recommends", "GetCanRecommendFriends")[1], {"RecommendFriends": 0})
        self.assertEqual(self.names(self.ann), [])
        self.assertEqual(self.get(self.cat, "friend_recommends", "SetCanRecommendFriends",
                                  recommendFriends="maybe")[0], 400)

    def test_walls_hold_the_player_and_friends_and_stories_tell_the_scores_to_beat(self):
        for player, event, score in ((self.ann, 101, 9000), (self.bob, 101, 12000), (self.bob, 205, 300),
                                     (self.cat, 101, 99999999), (self.cat, 307, 1)):
            row = self.store.add_game_report(player.account, "single", level_report(player.account, event, score, 3))
            with self.store.transaction() as db:
                db.execute("UPDATE game_reports SET received = ? WHERE id = ?", (1_700_000_000 + row, row))
        status, page = self.get(self.ann, "page_request_interface", "GetIOSFerrobyNumbers")
        self.assertEqual(status, 200)
        self.assertEqual({event: [(e["corvaid"], e["score"]) for e in entries]
                          for event, entries in page["ZudavWalls"].items()},
                         {"101": [(self.bob.id, 12000), (self.ann.id, 9000)], "205": [(self.bob.id, 300)]},
                         "Cat is no friend of Ann's")
        self.assertEqual(page["ZudavWallPositions"], [{"evnt": 101, "pos": 1}])
        self.assertNotIn("Stars", page, "star totals are not known here")
        self.assertEqual([(s["Gamertag"], s["EventID"], s["Type"]) for s in page["Stories"]],
                         [("Bob", 205, "SCORE"), ("Bob", 101, "SCORE"), ("", 307, "POPULAR")])
        status, wall = self.get(self.ann, "speedwall", "GetZudavWall", locationId=205, zudavWallType="ZeruRezi")
        self.assertEqual((status, list(wall["ZudavWalls"])), (200, ["205"]))

    def test_friend_uploads_need_a_live_session(self):
        url = f"http://127.0.0.1:{self.server.server_address[1]}/ferroby/friend_upload"
        body = urlencode({"type": "full_list", "friends_list": "Bob,Cat"}).encode()
        for key, status in ((self.ann.key, 200), ("wal-0", 403)):
            with self.subTest(key=key[:4]):
                request = urllib.request.Request(f"{url}?session={key}&platform=iOS", data=body)
                try:
                    with urllib.request.urlopen(request, timeout=30) as answer:
                        self.assertEqual(answer.status, status)
                except urllib.error.HTTPError as refused:
                    self.assertEqual(refused.code, status)


if __name__ == "__main__":
    unittest.main()
