"""The mobile SDK's content services (JSON): the news feed and its stories, the sign-up screens'
texts, the logo messages, banners, tickers and in-app messages, message templates and push
notifications (m2u); which games players own (drm); and the maker's games (product).

News feed: the stories of the owners asked for that the asking user may see: the user's own, and
those of friends unless the friend keeps that category to themselves; with includeGlobal, the
stories for everyone. Posting a story needs the actor's auth token, and its owner is the actor or
one of the actor's friends. A story's text is its template's, with the override values put in;
a label that names no template is the story's own text.

Requests that carry no token (deleting or clearing stories, the story privacy, recording an
owned game) change only what belongs to the user id the SDK says it is (its VYM-USER-ID header).
Push notifications need the sender's auth token; this machine has no push service, so they are
kept, not delivered.
"""

import base64
import json
import re

from .sdk_http import MISSING_PARAMETER, NOT_AUTHORISED, Refusal, decimal_id, result, Reply
from .sdk_pictures import badge, colour
from .sdk_store import digest
from .sdk_users import STORY_CATEGORIES, display_name, text_list

UNKNOWN_APPLICATION = -10003
NO_STORY_OWNER = -10041
NOT_YOUR_STORY = -10042
NO_MESSAGE = -10050
UNKNOWN_TEMPLATE = -10051
UNKNOWN_USER = -10052

MAX_PAGE_SIZE = 200
# The newest stories a feed request looks through.
MAX_STORIES_READ = 5000
ID_PATTERN = re.compile(r"[0-9]{1,18}")

STORY_TEMPLATES = {
    "pelmar_news_friendaccept": ("New friends", "%USERNAME% and %USERNAME2% are now friends."),
    "pelmar_news_welcome": ("Welcome", "%USERNAME% joined Pelmar."),
    "pelmar_score_new_best": ("New best score", "%USERNAME% scored %SCORE% on %LEVEL%."),
    "pelmar_challenge_sent": ("Challenge", "%USERNAME% challenges you to beat %SCORE%."),
}
MESSAGE_TEMPLATES = {
    "friend_invite": "%USERNAME% wants to be your friend on Pelmar.",
    "challenge": "%USERNAME% challenges you to beat %SCORE%!",
    "brag": "I just scored %SCORE%. Can you beat it?",
}
REGISTRATION_MESSAGES = (
    {"messageId": 1001, "type": 10, "title": "Welcome to Pelmar",
     "message": "Sign in to share your scores, find friends and see what they are playing.", "url": ""},
    {"messageId": 1002, "type": 11, "title": "Create your account",
     "message": "Your account is kept by the services on this machine.", "url": ""},
    {"messageId": 1013, "type": 13, "title": "Pelmar is resting",
     "message": "Signing in is switched off for now. Please try again later.", "url": ""},
)
LOGO_MESSAGES = {
    "pelmar_logo_message": ({"messageId": 2001, "title": "Pelmar", "body": "See what your friends are playing.",
                             "imageURL": "", "buttonTitle": "Open", "actionLink": "vypelmar://friends/myfriends",
                             "requiredLoginStatusToView": 0},),
    "": ({"messageId": 2002, "title": "Crash with friends", "body": "Invite your friends and beat their scores.",
          "imageURL": "", "buttonTitle": "Invite", "actionLink": "vypelmar://friends/addfriends",
          "requiredLoginStatusToView": 0},),
}
# Each in-app message names its audience by the request's isWexlaMessage (whether a player is
# signed in to the social module): "everyone", "signed_in" or "signed_out"; and each is served once
# to a user id, as the SDK itself leaves out a message once its alert was dismissed.
IN_APP_MESSAGES = (
    ("everyone", {"messageId": 3001, "title": "Welcome",
                  "message": "Thanks for playing! Wreck the junction and share your best.", "url": ""}),
    ("signed_out", {"messageId": 3002, "title": "Find friends",
                    "message": "Sign in to Pelmar to play with your friends.", "url": ""}),
)
TICKERS = ({"tickerId": 4001, "title": "Tip", "url": "", "message": "Hold a finger to steer; tap to blast.", "type": 0},
           {"tickerId": 4002, "title": "Tip", "url": "", "message": "Blast the wreck back into the crossing.",
            "type": 0})
GLOBAL_STORY = ("pelmar_news", "Pelmar", "Welcome to Pelmar on this machine: find friends and share your scores.")


def overrides_of(value):
    """The override values ([{"name", "value"}]) as a dictionary."""
    found = {}
    if isinstance(value, list):
        for entry in value:
            if isinstance(entry, dict) and isinstance(entry.get("name"), str):
                found[entry["name"]] = str(entry.get("value", ""))
    return found


def filled(template, values):
    for name, value in values.items():
        template = template.replace(f"%{name}%", value)
    return template


def id_list(text):
    return [item for item in (text or "").split(",") if ID_PATTERN.fullmatch(item)]


class ContentServices:
    def __init__(self, context):
        self.context = context
        self.store = context.store

    def install(self, site):
        routes = [
            ("GET", r"/m2u/api/core/getUserFeedsForAllGames", self.feeds),
            ("POST", r"/m2u/api/core/postStory", self.post_story),
            ("DELETE", r"/m2u/api/core/deleteStory", self.delete_story),
            ("POST", r"/m2u/api/core/clearFeeds", self.clear_feeds),
            ("GET", r"/m2u/api/core/getRegistrationMessages", self.registration_messages),
            ("GET", r"/m2u/api/core/getOptionalRegistrationFields",
             lambda request: result(optionalRegistrationFields=[])),
            ("GET", r"/m2u/api/core/getLogoMessages", self.logo_messages),
            ("GET", r"/m2u/api/core/getBanner", self.banner),
            ("GET", r"/m2u/api/core/getBanners", self.banners),
            ("GET", r"/m2u/api/core/getTickers", lambda request: result(tickers=list(TICKERS))),
            ("GET", r"/m2u/api/core/getMessage", self.message),
            ("POST", r"/m2u/api/iphone/getMessageFromTemplate", self.message_from_template),
            ("POST", r"/m2u/api/iphone/sendPushNotificationTemplateByUid", self.push),
            ("GET", r"/m2u/api/iphone/storePushToken", self.push_token),
            ("POST", r"/drm/api/core/isAppUser", self.is_app_user),
            ("GET", r"/drm/api/core/getOwnedGamesById", self.owned_games),
            ("POST", r"/drm/api/core/getOwnedGamesById", self.owned_games),
            ("POST", r"/drm/api/core/setOwnedGame", self.set_owned_game),
            ("GET", r"/product/api/core/getGameInfo", self.game_info),
            ("POST", r"/product/api/core/getGameInfo", self.game_info),
        ]
        for method, path, handler in routes:
            site.add(method, path, handler, "json")
        site.add("GET", r"/m2u/icons/([a-z_]{1,40})\.png", self.category_icon, "plain")

    def seed(self):
        if not self.store.stories(["0"], [GLOBAL_STORY[0]], 0, 0, 1):
            self.store.add_story("0", "", 0, 0, GLOBAL_STORY[0], "", GLOBAL_STORY[1], GLOBAL_STORY[2])

    # ---- stories ---------------------------------------------------------------------------------

    def story_map(self, row):
        links = json.loads(row["action_links"])
        return {"newsFeedId": str(row["id"]), "productId": row["product_id"], "sellId": row["sell_id"],
                "actor": row["actor"], "owner": row["owner"],
                "categoryIconUrl": f"{self.context.base}/m2u/icons/{row['category']}.png",
                "categoryLabel": row["category"], "imageUrl": row["image_url"], "message": row["message"],
                "metadata": row["metadata"], "createdDate": int(row["created"]), "title": row["title"],
                "actionLinks": [{"actionId": index + 1, "action": link.get("action", ""), "link": link.get("link", "")}
                                for index, link in enumerate(links)],
                "challengeable": bool(row["challengeable"])}

    def visible_owners(self, viewer_uid, owners):
        """The owners whose stories the viewer sees, with the categories each keeps to themselves."""
        viewer = self.store.account_by_uid(viewer_uid) if viewer_uid is not None else None
        visible = {}
        for owner in owners:
            uid = int(owner)
            if uid == viewer_uid:
                visible[owner] = set()
                continue
            account = self.store.account_by_uid(uid)
            if viewer is not None and account is not None and \
                    self.store.are_friends(viewer["quorvex_id"], account["quorvex_id"]):
                hidden = {category for category, shown in self.store.story_privacy(uid).items() if not shown}
                visible[owner] = hidden
        return visible

    def feeds(self, request):
        owners = id_list(request.param("owners", required=False))
        categories = [c for c in (request.param("categories", required=False) or "").split(",") if c]
        page_text = request.param("page", required=False) or "0"
        size_text = request.param("pageSize", required=False) or "50"
        since_text = request.param("lastUpdatedTime", required=False) or "0"
        if not all(re.fullmatch(r"-?[0-9]{1,12}", text) for text in (page_text, size_text, since_text)):
            raise Refusal(MISSING_PARAMETER, "page, pageSize and lastUpdatedTime are numbers")
        page, size = max(0, int(page_text)), min(MAX_PAGE_SIZE, max(1, int(size_text)))
        visible = self.visible_owners(self.context.caller_uid(request), owners)
        wanted = list(visible)
        if request.param("includeGlobal", required=False) == "true":
            wanted.append("0")
        # Newest first over every owner, then the page: a story another keeps hidden never counts.
        rows = [row for row in self.store.stories(wanted, categories, int(since_text), 0, MAX_STORIES_READ)
                if row["category"] not in visible.get(row["owner"], set())]
        return result(newsFeed=[self.story_map(row) for row in rows[page * size:(page + 1) * size]])

    def post_story(self, request):
        body = request.json()
        actor = decimal_id(body.get("actor"), "actor")
        if self.context.auth_uid(str(body.get("authToken") or "")) != actor:
            raise Refusal(NOT_AUTHORISED, "the auth token is not the actor's")
        owner_text = str(body.get("owner") or "")
        if not ID_PATTERN.fullmatch(owner_text):
            raise Refusal(NO_STORY_OWNER, "the story has no owner")
        owner = int(owner_text)
        actor_account = self.store.account_by_uid(actor)
        if owner != actor:
            owner_account = self.store.account_by_uid(owner)
            if actor_account is None or owner_account is None or \
                    not self.store.are_friends(actor_account["quorvex_id"], owner_account["quorvex_id"]):
                raise Refusal(NOT_YOUR_STORY, "a story goes to the player's own feed or a friend's")
        category = str(body.get("category") or "")
        if category not in STORY_CATEGORIES:
            raise Refusal(MISSING_PARAMETER, "the category is not one of the feed's")
        label = str(body.get("storyTemplateLabel") or "")[:200]
        values = overrides_of(body.get("overrideValues"))
        name = display_name(actor_account) if actor_account is not None else "A player"
        values.setdefault("USERNAME", name)
        title, message = STORY_TEMPLATES.get(label, (name, label))
        links = body.get("actionLinks") if isinstance(body.get("actionLinks"), list) else []
        links = [{"action": str(link.get("action", ""))[:40], "link": str(link.get("link", ""))[:500]}
                 for link in links[:5] if isinstance(link, dict)]
        sell_id = int(body.get("sellId")) if ID_PATTERN.fullmatch(str(body.get("sellId", ""))) else 0
        product_id = int(body.get("productId")) if ID_PATTERN.fullmatch(str(body.get("productId", ""))) else 0
        app = self.store.app(sell_id)
        story_id = self.store.add_story(owner, actor, sell_id, product_id, category, label,
                                        filled(title, values)[:200], filled(message, values)[:2000],
                                        str(body.get("metadata") or "")[:2000], str(body.get("imageUrl") or "")[:500],
                                        links, challengeable=bool(app and app["challengeable"]))
        return result(newsFeedId=str(story_id))

    def own_story(self, request, story_id):
        story = self.store.story(story_id)
        caller = self.context.caller_uid(request)
        if story is None or caller is None or str(caller) not in (story["owner"], story["actor"]):
            raise Refusal(NOT_YOUR_STORY, "only the story's owner or its author removes it")
        return story

    def delete_story(self, request):
        self.own_story(request, decimal_id(request.param("newsFeedId"), "newsFeedId"))
        self.store.delete_story(int(request.param("newsFeedId")))
        return result()

    def clear_feeds(self, request):
        owner = decimal_id(request.param("owner"), "owner")
        if self.context.caller_uid(request) != owner:
            raise Refusal(NOT_YOUR_STORY, "only the feed's owner clears it")
        return result(cleared=self.store.clear_stories(owner))

    def category_icon(self, request, category):
        shades = {"pelmar_score": "#e0a020", "pelmar_achievement": "#20a0e0", "pelmar_challenge": "#e04040"}
        return Reply(200, badge(32, 32, colour(shades.get(category, "#40a040"))), "image/png", 0)

    # ---- texts, messages, promotions -----------------------------------------------------------------

    def registration_messages(self, request):
        types = {int(t) for t in request.param("type", required=False).split(",") if re.fullmatch(r"[0-9]{1,4}", t)}
        return result(registrationMessages=[dict(m) for m in REGISTRATION_MESSAGES if m["type"] in types])

    def logo_messages(self, request):
        kind = request.param("messageType", required=False)
        return result(logoMessages=[dict(message, messageType=kind) for message in LOGO_MESSAGES.get(kind, ())])

    def banner_map(self, app, kind):
        picture = badge(320, 50, colour(app["colour"]))
        return {"bannerId": 5000 + app["sell_id"] % 1000, "title": app["title"],
                "url": f"{self.context.base}/velmak-iphone-gameframe/store?p={app['product_id']}",
                "image": base64.b64encode(picture).decode(), "type": kind}

    def other_apps(self, request):
        own = request.param("sellId", required=False)
        return [app for app in self.store.apps() if str(app["sell_id"]) != own]

    def banner(self, request):
        kind = int(request.param("type")) if re.fullmatch(r"[0-9]{1,4}", request.param("type", required=False)) else 0
        apps = self.other_apps(request)
        if not apps:
            raise Refusal(NO_MESSAGE, "there is no banner to show")
        return result(**self.banner_map(apps[0], kind))

    def banners(self, request):
        return result(banners=[self.banner_map(app, 0) for app in self.other_apps(request)])

    def message(self, request):
        excluded = {item for item in request.param("excludeIds", required=False).split(",") if item}
        signed_in = request.param("isWexlaMessage", required=False) == "true"
        uid_text = request.param("uid", required=False)
        uid = int(uid_text) if ID_PATTERN.fullmatch(uid_text) and int(uid_text) else None
        shown = self.store.messages_shown(uid) if uid is not None else set()
        for audience, message in IN_APP_MESSAGES:
            if audience != "everyone" and (audience == "signed_in") != signed_in:
                continue
            if str(message["messageId"]) in excluded or message["messageId"] in shown:
                continue
            if uid is not None:
                self.store.mark_message_shown(uid, message["messageId"])
            return result(**message)
        raise Refusal(NO_MESSAGE, "there is no message to show")

    def message_from_template(self, request):
        body = request.json()
        template = MESSAGE_TEMPLATES.get(str(body.get("templateTypeCode") or ""))
        if template is None:
            raise Refusal(UNKNOWN_TEMPLATE, "there is no such message template")
        return result(message=filled(template, overrides_of(body.get("overrideValues"))))

    def push(self, request):
        body = request.json()
        sender = decimal_id(body.get("uid"), "uid")
        # The verification code is made of ids anyone knows: only the sender's token counts.
        if self.context.auth_uid(str(body.get("authToken") or "")) != sender:
            raise Refusal(NOT_AUTHORISED, "the auth token is not the sender's")
        target = decimal_id(body.get("targetUserId"), "targetUserId")
        if not self.store.user_exists(target):
            raise Refusal(UNKNOWN_USER, "there is no such user")
        template = str(body.get("templateCode") or "")[:100]
        message = filled(MESSAGE_TEMPLATES.get(template, template), overrides_of(body.get("overrideValues")))
        self.store.add_push(sender, target, template, message[:1000])
        self.context.log({"port": "sdk", "event": "push kept, not delivered (no push service on this machine)",
                          "target": target})
        return result()

    def push_token(self, request):
        uid = decimal_id(request.param("uid"), "uid")
        token = request.param("token")
        if not token or not self.store.user_exists(uid):
            raise Refusal(MISSING_PARAMETER, "the request has no push token or user")
        self.store.set_push_token(token, uid)
        return result()

    # ---- games -------------------------------------------------------------------------------------

    def is_app_user(self, request):
        body = request.json()
        product = str(body.get("productId") or "")
        app = self.store.app_by_product(int(product)) if ID_PATTERN.fullmatch(product) else None
        if app is None:
            raise Refusal(UNKNOWN_APPLICATION, "there is no such game")
        uids = [uid for uid in text_list(body.get("uids", []), "uids") if ID_PATTERN.fullmatch(uid)]
        return result(uids=[uid for uid in uids if app["sell_id"] in self.store.owned_games(int(uid))])

    def owned_games(self, request):
        if request.method == "GET":
            uids = [request.param("uid")]
        else:
            uids = text_list(request.json().get("uids", []), "uids")
        return result(games={uid: self.store.owned_games(int(uid)) for uid in uids if ID_PATTERN.fullmatch(uid)})

    def set_owned_game(self, request):
        body = request.json()
        uid = decimal_id(body.get("uid"), "uid")
        if self.context.caller_uid(request) != uid or not self.store.user_exists(uid):
            raise Refusal(NOT_AUTHORISED, "only the user's own games can be recorded")
        sell_id = decimal_id(body.get("sellId"), "sellId")
        if self.store.app(sell_id) is None:
            raise Refusal(UNKNOWN_APPLICATION, "there is no such game")
        self.store.set_owned_game(uid, sell_id, str(body.get("buildId") or "")[:40])
        return result()

    def game_map(self, app):
        base = self.context.base
        return {"plovSellId": app["sell_id"], "velmakDMGId": app["dmg_id"], "plovProductId": app["product_id"],
                "bundleId": app["bundle_id"], "bundleIdentifier": app["bundle_id"], "title": app["title"],
                "dmgIconURL": f"{base}/velmak-iphone-gameframe/icon/{app['sell_id']}.png",
                "gameURL": f"{base}/velmak-iphone-gameframe/game?sellid={app['sell_id']}",
                "storeURL": f"{base}/velmak-iphone-gameframe/store?p={app['product_id']}",
                "challengeable": bool(app["challengeable"])}

    def game_info(self, request):
        if request.method == "GET":
            ids = [request.param("sellId")]
        else:
            ids = text_list(request.json().get("sellIds", []), "sellIds")
        apps = [self.store.app(int(text)) for text in ids if ID_PATTERN.fullmatch(text)]
        return result(games=[self.game_map(app) for app in apps if app is not None])


__all__ = ["ContentServices", "digest"]
