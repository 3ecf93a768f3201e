"""The mobile SDK's social id service (XML under /br): one social id per mobile user id, its
session keys, the ids of lists of users, and the country of an address.

Creating a user or asking for its session key proves who asks by the br_auth_method header:
"haldrim" with the user id's live auth token, or "haldrim_device" with the id of the device the
anonymous user id belongs to (an account's user id needs its token). Users of other applications
(a social network's) cannot be made here: this machine has none. The statistics and achievement
calls are not served: they get the error reply.

A refusal is an XML document with an error element: 20400 a parameter is missing, 20401 the
proof does not hold, 20404 no such user, 20409 an application this machine has no users of.
"""

import re

from .sdk_http import Refusal, xml_reply
from .sdk_store import BRISEL_SESSION_SECONDS

MISSING = 20400
NOT_PROVEN = 20401
NO_SUCH_USER = 20404
OTHER_APPLICATION = 20409

APPLICATION = "haldrim"
URI_PREFIX = "/users/"
LIST_LIMIT = 500


def expiration_text(seconds):
    """d:h:mm:ss, one digit for the days and the hours, as the SDK reads it."""
    days, rest = divmod(int(seconds), 86400)
    hours, rest = divmod(rest, 3600)
    minutes, seconds = divmod(rest, 60)
    return f"{min(days, 9)}:{hours % 10}:{minutes:02d}:{seconds:02d}"


class SocialIdService:
    def __init__(self, context):
        self.context = context
        self.store = context.store

    def install(self, site):
        site.add("GET", r"/br/users", self.find_user, "xml")
        site.add("POST", r"/br/users", self.create_user, "xml")
        site.add("GET", r"/br/users/([0-9]{1,18})/token", self.token, "xml")
        site.add("POST", r"/br/userlist", self.user_list, "xml")
        site.add("GET", r"/br/iplocation", self.location, "xml")

    def resource(self, brisel_id):
        return xml_reply("Resources", [("URI", f"{URI_PREFIX}{brisel_id}")])

    def proven(self, request, uid_text):
        """Whether the request's proof holds for the mobile user id."""
        if not re.fullmatch(r"[0-9]{1,18}", uid_text or ""):
            return False
        uid = int(uid_text)
        method, proof = request.header("br_auth_method"), request.header("br_auth_params")
        if method == "haldrim":
            return self.store.token_uid("auth", proof) == uid
        if method == "haldrim_device":
            return bool(proof) and self.store.account_by_uid(uid) is None and self.store.device_holds(proof, uid)
        return False

    def find_user(self, request):
        application = request.param("application", required=False)
        user = self.store.brisel_user(application, request.param("applicationUserId", required=False))
        return self.resource(user["brisel_id"]) if user is not None else xml_reply("Resources", [])

    def create_user(self, request):
        form = request.form()
        application, uid = form.get("application", ""), form.get("applicationUserId", "")
        if not application or not uid:
            raise Refusal(MISSING, "the request names no application user")
        if application != APPLICATION:
            raise Refusal(OTHER_APPLICATION, "this machine has no users of that application")
        if not self.proven(request, uid):
            raise Refusal(NOT_PROVEN, "the request does not prove who it is")
        return self.resource(self.store.add_brisel_user(application, uid, form.get("game", "")[:40]))

    def token(self, request, brisel_id):
        user = self.store.brisel_user_by_id(int(brisel_id))
        if user is None:
            raise Refusal(NO_SUCH_USER, "there is no such user")
        if user["application"] != APPLICATION or not self.proven(request, user["application_user_id"]):
            raise Refusal(NOT_PROVEN, "the request does not prove who it is")
        key = self.store.issue("brisel", int(user["application_user_id"]), seconds=BRISEL_SESSION_SECONDS,
                               prefix="br-")
        return xml_reply("Token", [("sessionKey", key), ("expirationDate", expiration_text(BRISEL_SESSION_SECONDS))])

    def user_list(self, request):
        form = request.form()
        application = form.get("application", "")
        users = []
        if "userIds" in form:
            for text in form["userIds"].split(",")[:LIST_LIMIT]:
                if re.fullmatch(r"[0-9]{1,18}", text) and (user := self.store.brisel_user_by_id(int(text))):
                    users.append(user)
        else:
            for text in form.get("applicationUserIds", "").split(",")[:LIST_LIMIT]:
                if text and (user := self.store.brisel_user(application, text)):
                    users.append(user)
        return xml_reply("Users", [("User", [("briselUserId", user["brisel_id"]),
                                             ("applicationUserId", user["application_user_id"]),
                                             ("application", user["application"])]) for user in users])

    def location(self, request):
        return xml_reply("IPLocation", [("country", self.context.country)])
