"""The mobile SDK's content services: the news feed and its stories, the sign-up texts, messages,
promotions, templates, pushes and the games players own, against a scratch database."""

import base64
import unittest

from tests.sdk_support import SdkTest

FEED = "/m2u/api/core/getUserFeedsForAllGames"
CATEGORIES = "pelmar_promotion,pelmar_score,pelmar_achievement,pelmar_news,pelmar_info,pelmar_gameplay"


class FeedTest(SdkTest):
    def story(self, author, text, owner_player=None, category="pelmar_news", **changes):
        body = {"clientApiVersion": "1.0.2", "hwId": "1", "productId": "2100", "sellId": "2101", "actor": author.uid,
                "owner": (owner_player or author).uid, "category": category, "storyTemplateLabel": text,
                "actionLinks": [{"action": "goto", "link": "vypelmar://friends/myfriends"}], "authToken": author.auth,
                "metadata": "", "imageUrl": "", "overrideValues": []}
        body.update(changes)
        return self.post("/m2u/api/core/postStory", body)

    def feed(self, reader, owners, include_global=False, **query):
        answer = self.get(FEED, dict({"hwId": 1, "apiVer": "1.0.1", "productId": 2100, "sellId": 2101,
                                      "owners": ",".join(o.uid for o in owners), "categories": CATEGORIES,
                                      "includeGlobal": "true" if include_global else "false", "locale": "en",
                                      "page": 0, "pageSize": 200}, **query), **{"VYM-USER-ID": reader.uid})
        self.assertEqual(answer.code, 0, answer.text)
        return [story["message"] for story in answer["newsFeed"]]

    def test_the_feed_shows_own_and_friends_stories_newest_first(self):
        ann, bob, cat = self.register("Anna"), self.register("Bobby"), self.register("Cathy")
        self.befriend(ann, bob)
        for author, text in ((ann, "Ann one"), (bob, "Bob one"), (cat, "Cat one"), (ann, "Ann two")):
            self.assertEqual(self.story(author, text).code, 0)
        self.assertEqual(self.feed(ann, [ann, bob, cat]), ["Ann two", "Bob one", "Ann one"],
                         "a stranger's story is not shown")
        messages = self.feed(ann, [ann], include_global=True)
        self.assertEqual(messages[:2], ["Ann two", "Ann one"])
        self.assertTrue(messages[2].startswith("Welcome to Pelmar"))
        # A friend who keeps a category to themselves.
        self.post("/user/api/core/changePostStoryPrivacySettings",
                  {"userId": bob.uid, "feedsPrivacyData": [{"categoryLabel": "pelmar_news", "status": "0"}]},
                  **{"VYM-USER-ID": bob.uid})
        self.assertEqual(self.feed(ann, [bob]), [])
        self.assertEqual(self.feed(bob, [bob]), ["Bob one"], "the owner still sees it")
        # Paging and the last update.
        self.assertEqual(self.feed(ann, [ann], page=1, pageSize=1), ["Ann one"])
        self.assertEqual(self.feed(ann, [ann], lastUpdatedTime="9999999999"), [])

    def test_a_story_s_fields_and_templates(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        self.befriend(ann, bob)
        answer = self.story(ann, "pelmar_news_friendaccept", owner_player=bob,
                            overrideValues=[{"name": "USERNAME2", "value": "Bob"}])
        self.assertEqual(answer.code, 0)
        stories = self.get(FEED, {"owners": bob.uid, "categories": "pelmar_news", "includeGlobal": "false",
                                  "page": 0, "pageSize": 10}, **{"VYM-USER-ID": bob.uid})["newsFeed"]
        self.assertEqual(len(stories), 1)
        story = stories[0]
        self.assertEqual((story["newsFeedId"], story["message"], story["title"]),
                         (answer["newsFeedId"], "Anna and Bob are now friends.", "New friends"))
        self.assertEqual((story["actor"], story["owner"], story["sellId"], story["productId"], story["challengeable"]),
                         (ann.uid, bob.uid, 2101, 2100, True))
        self.assertEqual(story["actionLinks"], [{"actionId": 1, "action": "goto", "link": "vypelmar://friends/myfriends"}])
        self.assertTrue(story["categoryIconUrl"].endswith("/m2u/icons/pelmar_news.png"))
        icon = self.get("/m2u/icons/pelmar_news.png")
        self.assertEqual((icon.status, icon.raw[:8]), (200, b"\x89PNG\r\n\x1a\n"))

    def test_posting_refusals(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        cases = [
            ("another's token", {"authToken": bob.auth}, -10002),
            ("no token", {"authToken": ""}, -10002),
            ("no owner", {"owner": ""}, -10041),
            ("a stranger's feed", {"owner": bob.uid}, -10042),
            ("an unknown category", {"category": "pelmar_secret"}, -10001),
        ]
        for what, change, code in cases:
            with self.subTest(what):
                self.assertEqual(self.story(ann, "text", **change).code, code)
        self.assertEqual(self.rows("SELECT COUNT(*) AS n FROM zelk_stories WHERE owner != '0'")[0]["n"], 0)

    def test_deleting_and_clearing_is_for_the_story_s_own_users(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        story = self.story(ann, "Ann one")["newsFeedId"]
        self.story(ann, "Ann two")
        query = {"hwId": 1, "apiVer": "1.0.1", "newsFeedId": story}
        self.assertEqual(self.call("DELETE", "/m2u/api/core/deleteStory", query,
                                   headers={"VYM-USER-ID": bob.uid}).code, -10042)
        self.assertEqual(self.call("DELETE", "/m2u/api/core/deleteStory", query).code, -10042)
        self.assertEqual(self.call("DELETE", "/m2u/api/core/deleteStory", query,
                                   headers={"VYM-USER-ID": ann.uid}).code, 0)
        self.assertEqual(self.feed(ann, [ann]), ["Ann two"])
        self.assertEqual(self.post("/m2u/api/core/clearFeeds", b"", {"owner": ann.uid}, **{"VYM-USER-ID": bob.uid}).code,
                         -10042)
        self.assertEqual(self.post("/m2u/api/core/clearFeeds", b"", {"owner": ann.uid}, **{"VYM-USER-ID": ann.uid}).code,
                         0)
        self.assertEqual(self.feed(ann, [ann]), [])


class PromotionTest(SdkTest):
    def test_sign_up_texts_logo_messages_and_in_app_messages(self):
        messages = self.get("/m2u/api/core/getRegistrationMessages", {"sellId": 2101, "language": "en", "type": "10,11"})
        self.assertEqual([m["type"] for m in messages["registrationMessages"]], [10, 11])
        disabled = self.get("/m2u/api/core/getRegistrationMessages", {"type": "13"})
        self.assertEqual([m["messageId"] for m in disabled["registrationMessages"]], [1013])
        self.assertEqual(self.get("/m2u/api/core/getOptionalRegistrationFields", {"screenType": "1,2"})
                         ["optionalRegistrationFields"], [])
        logo = self.get("/m2u/api/core/getLogoMessages", {"messageType": "pelmar_logo_message"})["logoMessages"]
        self.assertEqual([(m["messageType"], m["messageId"]) for m in logo], [("pelmar_logo_message", 2001)])
        self.assertEqual(self.get("/m2u/api/core/getLogoMessages", {"messageType": "no_such"})["logoMessages"], [])

        first = self.get("/m2u/api/core/getMessage", {"type": 0, "excludeIds": ""})
        self.assertEqual(first["messageId"], 3001)
        second = self.get("/m2u/api/core/getMessage", {"type": 0, "excludeIds": "3001"})
        self.assertEqual(second["messageId"], 3002)
        self.assertEqual(self.get("/m2u/api/core/getMessage", {"type": 0, "excludeIds": "3001,3002"}).code, -10050)

    def test_in_app_messages_go_once_to_the_audience_they_name(self):
        def served(uid, signed_in, excluded=""):
            answer = self.get("/m2u/api/core/getMessage", {"uid": uid, "sellId": 2101, "language": "en", "type": 4,
                                                           "excludeIds": excluded,
                                                           "isWexlaMessage": "true" if signed_in else "false"})
            return answer["messageId"] if answer.code == 0 else answer.code

        cases = (
            # (why, user id, signed in, excluded ids, the message served or the refusal)
            ("a signed-in player is welcomed", "600101", True, "", 3001),
            ("and is never asked to sign in", "600101", True, "", -10050),
            ("nor welcomed again at the next start, whatever the SDK excludes", "600101", False, "", 3002),
            ("each message once", "600101", False, "", -10050),
            ("a signed-out player: welcome first", "600102", False, "", 3001),
            ("then the sign-in hint", "600102", False, "", 3002),
            ("a message the SDK excludes is not served", "600103", False, "3001", 3002),
            ("nor later", "600103", False, "3001", -10050),
        )
        for why, uid, signed_in, excluded, expected in cases:
            with self.subTest(why):
                self.assertEqual(served(uid, signed_in, excluded), expected)

    def test_banners_show_the_other_games_with_their_pictures(self):
        banner = self.get("/m2u/api/core/getBanner", {"uid": "1", "sellId": 2101, "language": "en", "type": 2})
        self.assertEqual((banner.code, banner["title"], banner["type"]), (0, "Zarvo Rally", 2))
        self.assertEqual(base64.b64decode(banner["image"])[:8], b"\x89PNG\r\n\x1a\n")
        titles = [b["title"] for b in self.get("/m2u/api/core/getBanners", {"sellId": 2101})["banners"]]
        self.assertEqual(titles, ["Zarvo Rally", "Tow Truck Panic", "Harbour Crane"])
        self.assertEqual(len(self.get("/m2u/api/core/getTickers", {"type": 0})["tickers"]), 2)

    def test_templates_and_pushes(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        body = {"sellId": "2101", "templateTypeCode": "challenge", "language": "en",
                "overrideValues": [{"name": "USERNAME", "value": "Ann"}, {"name": "SCORE", "value": "15934200"}]}
        self.assertEqual(self.post("/m2u/api/iphone/getMessageFromTemplate", body)["message"],
                         "Ann challenges you to beat 15934200!")
        self.assertEqual(self.post("/m2u/api/iphone/getMessageFromTemplate",
                                   dict(body, templateTypeCode="nope")).code, -10051)
        push = {"uid": ann.uid, "targetUserId": bob.uid, "templateCode": "brag", "authToken": ann.auth,
                "verificationCode": "0" * 32, "overrideValues": [{"name": "SCORE", "value": "9"}]}
        self.assertEqual(self.post("/m2u/api/iphone/sendPushNotificationTemplateByUid", push).code, 0)
        for what, change, code in [("no token", {"authToken": ""}, -10002),
                                   ("another's token", {"authToken": bob.auth}, -10002),
                                   ("an unknown target", {"targetUserId": "999999"}, -10052)]:
            with self.subTest(what):
                self.assertEqual(self.post("/m2u/api/iphone/sendPushNotificationTemplateByUid",
                                           dict(push, **change)).code, code)
        self.assertEqual([(r["sender"], r["target"], r["message"]) for r in self.rows("SELECT * FROM zelk_pushes")],
                         [(int(ann.uid), int(bob.uid), "I just scored 9. Can you beat it?")])
        self.assertEqual(self.get("/m2u/api/iphone/storePushToken", {"uid": ann.uid, "token": "abcd"}).code, 0)
        self.assertNotIn(b"abcd", self.database_bytes())


class GamesTest(SdkTest):
    def test_owned_games_and_app_users(self):
        ann, bob = self.register("Anna"), self.register("Bobby")
        own = {"clientApiVersion": "1.0.2", "hwId": "1", "uid": ann.uid, "sellId": "2101", "buildId": "1.0.0"}
        self.assertEqual(self.post("/drm/api/core/setOwnedGame", own).code, -10002, "no user said")
        self.assertEqual(self.post("/drm/api/core/setOwnedGame", own, **{"VYM-USER-ID": bob.uid}).code, -10002)
        self.assertEqual(self.post("/drm/api/core/setOwnedGame", own, **{"VYM-USER-ID": ann.uid}).code, 0)
        self.assertEqual(self.post("/drm/api/core/setOwnedGame", dict(own, sellId="9999"),
                                   **{"VYM-USER-ID": ann.uid}).code, -10003)
        self.assertEqual(self.get("/drm/api/core/getOwnedGamesById", {"uid": ann.uid})["games"], {ann.uid: [2101]})
        self.assertEqual(self.post("/drm/api/core/getOwnedGamesById", {"uids": [ann.uid, bob.uid]})["games"],
                         {ann.uid: [2101], bob.uid: []})
        users = self.post("/drm/api/core/isAppUser", {"productId": "2100", "uids": [ann.uid, bob.uid]})
        self.assertEqual(users["uids"], [ann.uid])
        self.assertEqual(self.post("/drm/api/core/isAppUser", {"productId": "1", "uids": [ann.uid]}).code, -10003)

    def test_game_information(self):
        one = self.get("/product/api/core/getGameInfo", {"sellId": "2201", "langCode": "en"})["games"]
        self.assertEqual([(g["plovSellId"], g["plovProductId"], g["velmakDMGId"], g["title"]) for g in one],
                         [(2201, 2200, 32, "Zarvo Rally")])
        self.assertTrue(one[0]["dmgIconURL"].endswith("/velmak-iphone-gameframe/icon/2201.png"))
        many = self.post("/product/api/core/getGameInfo", {"sellIds": ["2101", "2401", "77", "x"], "langCode": "en"})
        self.assertEqual([g["bundleIdentifier"] for g in many["games"]], ["org.zarvo.game", "org.zarvo.harbour"])


if __name__ == "__main__":
    unittest.main()
