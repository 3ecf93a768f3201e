"""The mobile SDK's user service (JSON): user ids, sign-in and its tokens, registration, profiles,
privacy and discoverability, and finding other players.

User ids: a device asks for the id last signed in on it (getLatestUid) or for an anonymous one
(getAnonUid); registering an account takes the device's anonymous id. Signing in with the
e-mail (or user name) and password, or registering, gives an encrypted token: the long-lived
secret the SDK keeps and signs in with on its next start (authenticateUser), and trades for an
auth token (getAuthToken) that the other services ask for and that lapses after
AUTH_TOKEN_SECONDS. Only the tokens' digests are kept.

Refused on purpose: getEncryptedToken answers the SDK's hash of the user id and the device id,
which anyone who knows both can make, so it never hands out a token of an account (the SDK then
signs in with the token it kept, or the player with the password). An e-mail address is only
shown, and an account only found by its e-mail or Facebook id, when its owner allowed it.

A refusal is a JSON reply with a negative result code and a message.
"""

import datetime
import re
import time

from .sdk_http import (MISSING_PARAMETER, NOT_AUTHORISED, Refusal, decimal_id, json_reply, result)
from .sdk_store import AUTH_TOKEN_SECONDS, EVERYONE, NO_ONE

SIGN_IN_REFUSED = -10010
NO_DEVICE_TOKEN = -10005
NO_ACCOUNT = -10006
CANNOT_REGISTER = -10020
UNKNOWN_ACCOUNT = -10028
FACEBOOK_ID_TAKEN = -10030
UNKNOWN_DOCUMENT = -10031
PROFILE_PRIVATE = -10033
BAD_SETTING = -10034
# The codes the SDK's account screens tell apart.
WRONG_PASSWORD = -20017
USERNAME_TAKEN = -20049
USERNAME_RESTRICTIONS = -20051
USERNAME_NOT_ALLOWED = -20052
BAD_EMAIL = -20053
EMAIL_REQUIRED = -20055
EMAIL_TAKEN = -20056
PASSWORD_REQUIRED = -20058
PASSWORD_RESTRICTIONS = -20060
PASSWORD_INVALID = -20061
PASSWORD_SPACES = -20062
BIRTH_DATE_REQUIRED = -20064
BAD_BIRTH_DATE = -20065
TOO_YOUNG = -20066
TERMS_NOT_ACCEPTED = -20068
REAL_NAME_TOO_LONG = -20086
TOO_MANY_ATTEMPTS = -20090

# The account screens' own rules: user names of letters, digits, "-" and "_" (suggested ones may be
# longer than typed ones), passwords of 4 to 16 of the characters below, players of 13 or more.
MIN_USERNAME, MAX_USERNAME = 4, 16
MIN_PASSWORD, MAX_PASSWORD = 4, 16
PASSWORD_CHARACTERS = re.compile(r"[A-Za-z0-9'`!@#$%^&*()_={}:;<>+\-\[\]]*")
MIN_AGE = 13
MAX_REAL_NAME = 64
USERNAME_CHARACTERS = re.compile(r"[A-Za-z0-9_-]*")
EMAIL_PATTERN = re.compile(r"[^@\s]{1,64}@[^@\s.]+(\.[^@\s.]+)+")
# Wrong passwords: after MAX_FAILURES within LOCK_SECONDS the account refuses sign-ins until
# LOCK_SECONDS after the last one.
MAX_FAILURES, LOCK_SECONDS = 5, 900
# Words a user name may not hold, whatever their case.
PROFANITY = ("fuck", "shit", "cunt", "bitch", "bastard", "asshole", "dick", "piss", "slut", "whore", "nazi")
SEARCH_PAGE_SIZE = 20
LIST_LIMIT = 500
STORY_CATEGORIES = ("pelmar_promotion", "pelmar_score", "pelmar_achievement", "pelmar_news", "pelmar_info",
                    "pelmar_gameplay", "pelmar_challenge")

DOCUMENTS = {
    "tos": ("termsandconditions", "Terms of Service",
            "You may play, share scores and befriend other players. Be kind: reports of abuse are read, and "
            "accounts that abuse others are closed. Everything you send stays on this machine."),
    "license": ("license", "Licence", "This game and its services are for your own use on this machine."),
    "webprivacy": ("webprivacy", "Privacy",
                   "The services keep your e-mail address, your user name, your profile, your friends, your stories "
                   "and the game's usage events, on this machine only. Passwords and sign-in tokens are kept only as "
                   "digests. Your e-mail address is shown to others only when you allow it."),
}


class Context:
    """What the SDK's services share: the store, the log, their own address and settings."""

    def __init__(self, store, log, country="UNKNOWN"):
        self.store = store
        self.log = log
        self.base = ""
        self.country = country

    # ---- who is asking -------------------------------------------------------------------------

    def auth_uid(self, token):
        """The user id a live auth token stands for; refused otherwise."""
        uid = self.store.token_uid("auth", token)
        if uid is None:
            raise Refusal(NOT_AUTHORISED, "sign in again: the auth token is not valid")
        return uid

    def auth_account(self, token, quorvex_id=None):
        """The account a live auth token signs in to (and, when given, it must be this one)."""
        account = self.store.account_by_uid(self.auth_uid(token))
        if account is None or (quorvex_id is not None and account["quorvex_id"] != quorvex_id):
            raise Refusal(NOT_AUTHORISED, "the auth token is not this account's")
        return account

    def account(self, quorvex_id):
        account = self.store.account(quorvex_id)
        if account is None:
            raise Refusal(UNKNOWN_ACCOUNT, "there is no such player")
        return account

    def caller_uid(self, request):
        """The user id the SDK says it is (its VYM-USER-ID header): a claim, not a proof."""
        text = request.header("VYM-USER-ID").strip()
        return int(text) if re.fullmatch(r"[0-9]{1,18}", text) else None


def display_name(account):
    names = " ".join(part for part in (account["first_name"], account["last_name"]) if part)
    if account["display_name_switch"] == 1 and names:
        return names
    return account["username"] or account["email"].split("@")[0]


def login_time(seconds):
    return time.strftime("%Y-%m-%dT%H:%MZ", time.gmtime(seconds)) if seconds else None


def user_map(account, own=False):
    """A player as the user service describes one; the e-mail address only to its owner or when
    its owner shows it to everyone."""
    user = {"uid": str(account["uid"]), "quorvexId": str(account["quorvex_id"]),
            "username": account["username"] or "", "displayName": display_name(account)}
    if account["last_login"]:
        user["lastLogin"] = login_time(account["last_login"])
    if own or account["show_email"] == EVERYONE:
        user["email"] = account["email"]
    if account["facebook_id"] and (own or account["discoverable_facebook"] == EVERYONE):
        user["facebookId"] = account["facebook_id"]
    return user


def profile_visible(store, viewer_quorvex_id, target):
    """Whether the viewer (an account id, or None) sees the target's profile: its owner and the
    owner's friends do, and everyone when its owner says "Everyone"."""
    return (target["profile_visibility"] == "Everyone" or viewer_quorvex_id == target["quorvex_id"] or
            (viewer_quorvex_id is not None and store.are_friends(viewer_quorvex_id, target["quorvex_id"])))


def check_username(name):
    if not MIN_USERNAME <= len(name or "") <= MAX_USERNAME:
        raise Refusal(USERNAME_RESTRICTIONS, f"a user name has {MIN_USERNAME} to {MAX_USERNAME} characters")
    if not USERNAME_CHARACTERS.fullmatch(name) or any(word in name.lower() for word in PROFANITY):
        raise Refusal(USERNAME_NOT_ALLOWED, "a user name has letters, digits, '-' and '_', and no rude words")


def check_password(password):
    if not password:
        raise Refusal(PASSWORD_REQUIRED, "a password is needed")
    if " " in password:
        raise Refusal(PASSWORD_SPACES, "a password has no spaces")
    if not MIN_PASSWORD <= len(password) <= MAX_PASSWORD:
        raise Refusal(PASSWORD_RESTRICTIONS, f"a password has {MIN_PASSWORD} to {MAX_PASSWORD} characters")
    if not PASSWORD_CHARACTERS.fullmatch(password):
        raise Refusal(PASSWORD_INVALID, "a password has letters, digits and the usual signs only")


def check_birth_date(dob, today=None):
    if not dob:
        raise Refusal(BIRTH_DATE_REQUIRED, "the birth date is needed")
    match = re.fullmatch(r"([0-9]{4})-([0-9]{2})-([0-9]{2})", dob)
    try:
        born = datetime.date(*(int(part) for part in match.groups())) if match else None
    except ValueError:
        born = None
    today = today or datetime.date.today()
    if born is None or born > today or born.year < 1900:
        raise Refusal(BAD_BIRTH_DATE, "the birth date is not a yyyy-MM-dd date")
    if (today.year - born.year) - ((today.month, today.day) < (born.month, born.day)) < MIN_AGE:
        raise Refusal(TOO_YOUNG, f"players are {MIN_AGE} or older")


def relation(text):
    if text not in (EVERYONE, NO_ONE):
        raise Refusal(BAD_SETTING, "the setting is EVERYONE or NO_ONE")
    return text


def text_list(value, what):
    if not isinstance(value, list) or len(value) > LIST_LIMIT or not all(isinstance(v, (str, int)) for v in value):
        raise Refusal(MISSING_PARAMETER, f"{what} is not a list of texts")
    return [str(v) for v in value]


class UserService:
    def __init__(self, context):
        self.context = context
        self.store = context.store

    def install(self, site):
        routes = [
            ("GET", "/user/api/iphone/getLatestUid", self.latest_uid),
            ("GET", "/user/api/iphone/getAnonUid", self.anonymous_uid),
            ("GET", "/user/api/iphone/getEncryptedToken", self.encrypted_token),
            ("GET", "/user/api/iphone/authenticateUser", self.authenticate),
            ("GET", "/user/api/core/getAuthToken", self.auth_token),
            ("POST", "/user/api/core/setUserName", self.set_user_name),
            ("POST", "/user/api/core/registerUser", self.register),
            ("GET", "/user/api/core/isUsernameAvailableWithProfanity", self.username_available),
            ("GET", "/user/api/core/getAvailableUsername", self.available_username),
            ("POST", "/user/api/core/getUserInfo", self.user_info),
            ("GET", "/user/api/core/searchUserByEmailOrUsername", self.search),
            ("POST", "/user/api/core/getRegisteredUsersByEmail", self.registered_by_email),
            ("POST", "/user/api/core/searchUserByEmails", self.search_by_emails),
            ("POST", "/user/api/core/searchUserByFacebookIds", self.search_by_facebook_ids),
            ("POST", "/user/api/core/mapFacebookUser", self.map_facebook_user),
            ("GET", "/user/api/core/forgotPassword", self.forgot_password),
            ("GET", "/user/api/core/getDocument", self.document),
            ("PUT", "/user/api/core/changeUserPassword", self.change_password),
            ("GET", "/user/api/core/getFacebookOptinStatus", self.facebook_optin),
            ("PUT", "/user/api/core/changeFacebookOptinStatus", self.change_facebook_optin),
            ("GET", "/user/api/core/getEmailOptinStatus", self.email_optin),
            ("PUT", "/user/api/core/changeEmailOptinStatus", self.change_email_optin),
            ("POST", "/user/api/core/reportUser", self.report_user),
            ("GET", "/user/api/core/isFacebookEnabled", lambda request: result(enabled=False)),
            ("GET", "/user/api/core/getProfile", self.profile),
            ("GET", "/user/api/core/getUserProfile", self.user_profile),
            ("POST", "/user/api/core/changeUserProfile", self.change_user_profile),
            ("GET", "/user/api/core/getPostStoryPrivacySettings", self.story_privacy),
            ("POST", "/user/api/core/changePostStoryPrivacySettings", self.change_story_privacy),
        ]
        for method, path, handler in routes:
            site.add(method, re.escape(path), handler, "json")

    # ---- user ids --------------------------------------------------------------------------------

    def latest_uid(self, request):
        device = request.param("udid")
        if not device:
            raise Refusal(MISSING_PARAMETER, "the request has no device id")
        uid, anonymous = self.store.latest_uid(device)
        return result(uid=str(uid), isAnon=anonymous, byPass=False)

    def anonymous_uid(self, request):
        device = request.param("udid")
        if not device:
            raise Refusal(MISSING_PARAMETER, "the request has no device id")
        make_latest = request.param("updatePriority", required=False).lower() != "false"
        return result(uid=str(self.store.anonymous_uid(device, make_latest)))

    def encrypted_token(self, request):
        uid = decimal_id(request.param("uid"), "uid")
        if self.store.account_by_uid(uid) is None:
            raise Refusal(NO_ACCOUNT, "this user id has no account to sign in to")
        raise Refusal(NO_DEVICE_TOKEN, "sign in with the e-mail address and password")

    # ---- signing in --------------------------------------------------------------------------------

    def signed_in(self, account, device, token=None):
        """The reply of a sign-in: the encrypted token (a new one unless given) and the player."""
        if token is None:
            token = self.store.issue("encrypted", account["uid"], prefix="enc-")
        self.store.update_account(account["quorvex_id"], last_login=time.time())
        if device:
            self.store.device_signed_in(device, account["uid"])
        return result(encryptedToken=token, user=user_map(self.store.account(account["quorvex_id"]), own=True))

    def authenticate(self, request):
        device = request.param("udid", required=False)
        if "encryptedToken" in request.query:
            uid = decimal_id(request.param("uid"), "uid")
            token = request.param("encryptedToken")
            account = self.store.account_by_uid(uid)
            if account is None or self.store.token_uid("encrypted", token) != uid:
                raise Refusal(SIGN_IN_REFUSED, "the sign-in token is not valid: sign in again")
            return self.signed_in(account, device, token)
        account = self.password_account(request.param("email"), request.param("password"))
        return self.signed_in(account, device)

    def password_account(self, login, password):
        account, why = self.store.sign_in(login, password, MAX_FAILURES, LOCK_SECONDS)
        if why == "locked":
            raise Refusal(TOO_MANY_ATTEMPTS, "too many wrong passwords: try again later")
        if account is None:
            raise Refusal(WRONG_PASSWORD, "the e-mail address or the password is wrong")
        return account

    def auth_token(self, request):
        uid = decimal_id(request.param("uid"), "uid")
        if self.store.account_by_uid(uid) is None or \
                self.store.token_uid("encrypted", request.param("encryptedToken")) != uid:
            raise Refusal(SIGN_IN_REFUSED, "the sign-in token is not valid: sign in again")
        token = self.store.issue("auth", uid, seconds=AUTH_TOKEN_SECONDS, prefix="auth-")
        return result(authToken=token, uid=str(uid))

    def set_user_name(self, request):
        body = request.json()
        account = self.password_account(str(body.get("email", "")), str(body.get("password", "")))
        name = str(body.get("userName") or "")
        if name and not account["username"]:
            check_username(name)
            if self.store.account_by_username(name) is not None:
                raise Refusal(USERNAME_TAKEN, "that user name is taken")
            self.store.update_account(account["quorvex_id"], username=name)
        return self.signed_in(account, "")

    def register(self, request):
        body = request.json()
        uid = decimal_id(body.get("uid"), "uid")
        email = str(body.get("email") or "").strip()
        password = str(body.get("password") or "")
        name = str(body.get("userName") or "").strip()
        dob = str(body.get("dob") or "")
        if not self.store.user_exists(uid) or self.store.account_by_uid(uid) is not None:
            raise Refusal(CANNOT_REGISTER, "this user id cannot take an account")
        if not email:
            raise Refusal(EMAIL_REQUIRED, "the e-mail address is needed")
        if not EMAIL_PATTERN.fullmatch(email) or len(email) > 254:
            raise Refusal(BAD_EMAIL, "that is not an e-mail address")
        check_password(password)
        check_username(name)
        check_birth_date(dob)
        if not str(body.get("tosVersion") or ""):
            raise Refusal(TERMS_NOT_ACCEPTED, "the terms of service were not accepted")
        if self.store.account_by_email(email) is not None:
            raise Refusal(EMAIL_TAKEN, "that e-mail address has an account: sign in")
        if self.store.account_by_username(name) is not None:
            raise Refusal(USERNAME_TAKEN, "that user name is taken")
        quorvex_id = self.store.create_account(
            uid, email, password, name, dob=dob, country=str(body.get("country") or "")[:8],
            language=str(body.get("language") or "")[:8], tos_version=str(body.get("tosVersion"))[:100],
            status=str(body.get("status") or "")[:20], global_optin=body.get("globalOptin") is True,
            third_party_optin=body.get("thirdPartyOptin") is True)
        self.context.log({"port": "sdk", "event": "account made", "quorvexId": quorvex_id, "uid": uid})
        return self.signed_in(self.store.account(quorvex_id), "")

    def suggestions(self, base):
        """Three free user names made of the base (at most 12 characters, as the screens type)."""
        stem = re.sub(r"[^A-Za-z0-9_-]", "", base)[:8]
        if len(stem) < 3:
            stem = (stem + "Driver")[:8]
        found = []
        for number in range(1, 10_000):
            candidate = f"{stem}{number}"
            if self.store.account_by_username(candidate) is None:
                found.append(candidate)
                if len(found) == 3:
                    break
        return found

    def username_available(self, request):
        name = request.param("userName")
        try:
            check_username(name)
        except Refusal:
            return result(available=False, suggestedUsernames=self.suggestions(name))
        if self.store.account_by_username(name) is not None:
            return result(available=False, suggestedUsernames=self.suggestions(name))
        return result(available=True, suggestedUsernames=[])

    def available_username(self, request):
        text = request.param("quorvexUid", required=False)
        account = self.store.account(int(text)) if re.fullmatch(r"[0-9]{1,18}", text) else None
        base = (account["username"] or account["email"].split("@")[0]) if account else "Driver"
        return result(available=True, suggestedUsernames=self.suggestions(base))

    # ---- players -----------------------------------------------------------------------------------

    def user_info(self, request):
        body = request.json()
        accounts = []
        for text in text_list(body.get("quorvexIds", []), "quorvexIds"):
            if re.fullmatch(r"[0-9]{1,18}", text) and (found := self.store.account(int(text))) is not None:
                accounts.append(found)
        for text in text_list(body.get("uids", []), "uids"):
            if re.fullmatch(r"[0-9]{1,18}", text) and (found := self.store.account_by_uid(int(text))) is not None:
                accounts.append(found)
        seen, users = set(), []
        for account in accounts:
            if account["quorvex_id"] not in seen:
                seen.add(account["quorvex_id"])
                users.append(user_map(account))
        return result(userInfo=users)

    def search(self, request):
        text = request.param("searchString").strip()
        page_text = request.param("pageNumber", required=False)
        page = max(1, int(page_text)) if re.fullmatch(r"-?[0-9]{1,6}", page_text) else 1
        if len(text) < 2:
            return result(userInfo=[])
        rows = self.store.search_accounts(text, (page - 1) * SEARCH_PAGE_SIZE, SEARCH_PAGE_SIZE)
        return result(userInfo=[user_map(row) for row in rows], pageNumber=page)

    def discoverable_by_email(self, emails):
        for email in emails:
            account = self.store.account_by_email(email)
            if account is not None and account["discoverable_email"] == EVERYONE:
                yield email, account

    def registered_by_email(self, request):
        # The account screens ask whether the address typed has an account (to sign in) or not
        # (to sign up): that much is answered for every address; nothing else of the account.
        found = []
        for email in text_list(request.json().get("emails", []), "emails"):
            account = self.store.account_by_email(email)
            if account is not None:
                found.append({"quorvexId": str(account["quorvex_id"]), "email": email,
                              "wexlaUsername": account["username"] or "", "displayName": display_name(account)})
        return result(registeredUsersData=found)

    def search_by_emails(self, request):
        emails = text_list(request.json().get("emails", []), "emails")
        return result(bulkEmailSearchResults=[
            {"userId": str(account["quorvex_id"]), "emailAddress": email.lower(), "displayName": display_name(account)}
            for email, account in self.discoverable_by_email(emails)])

    def search_by_facebook_ids(self, request):
        found = []
        for facebook_id in text_list(request.json().get("facebookIds", []), "facebookIds"):
            account = self.store.account_by_facebook(facebook_id)
            if account is not None and account["discoverable_facebook"] == EVERYONE:
                found.append({"userId": str(account["quorvex_id"]), "facebookId": facebook_id})
        return result(bulkPersonas=found)

    def map_facebook_user(self, request):
        body = request.json()
        account = self.context.auth_account(request.header("AuthToken") or str(body.get("authToken") or ""))
        if decimal_id(body.get("uid"), "uid") != account["uid"]:
            raise Refusal(NOT_AUTHORISED, "the auth token is not this user's")
        facebook_id = str(body.get("facebookId") or "")
        if not re.fullmatch(r"[0-9]{1,20}", facebook_id):
            raise Refusal(MISSING_PARAMETER, "facebookId is not an id")
        other = self.store.account_by_facebook(facebook_id)
        if other is not None and other["quorvex_id"] != account["quorvex_id"]:
            raise Refusal(FACEBOOK_ID_TAKEN, "that Facebook account belongs to another player")
        self.store.update_account(account["quorvex_id"], facebook_id=facebook_id)
        return result()

    def forgot_password(self, request):
        email = request.param("email")
        known = self.store.account_by_email(email) is not None
        # Nothing leaves this machine: the mail that would be sent is only noted. The answer is
        # the same whether the address has an account or not.
        self.context.log({"port": "sdk", "event": "password reset mail not sent (no mail on this machine)",
                          "known": known})
        return result()

    def document(self, request):
        kind = request.param("docType")
        language = re.sub(r"[^a-z]", "", request.param("language", required=False).lower())[:3] or "en"
        if kind not in DOCUMENTS:
            raise Refusal(UNKNOWN_DOCUMENT, "there is no such document")
        name, title, text = DOCUMENTS[kind]
        content = f"<html><body><h1>{title}</h1><p>{text}</p></body></html>"
        return result(version=f"{name}/US/{language}/1", content=content)

    # ---- the own account -----------------------------------------------------------------------------

    def change_password(self, request):
        uid = decimal_id(request.param("uid"), "uid")
        if self.context.auth_uid(request.param("authToken")) != uid:
            raise Refusal(NOT_AUTHORISED, "the auth token is not this user's")
        account = self.store.account_by_uid(uid)
        if account is None:
            raise Refusal(NO_ACCOUNT, "this user id has no account")
        password = request.param("newPassword")
        check_password(password)
        self.store.set_password(account["quorvex_id"], password)
        # Every device signs in again with the new password.
        self.store.end_tokens(uid, ("encrypted",))
        return result()

    def optin_account(self, request):
        return self.context.account(decimal_id(request.param("quorvexUid"), "quorvexUid"))

    def facebook_optin(self, request):
        return result(facebookOptin=self.optin_account(request)["discoverable_facebook"])

    def change_facebook_optin(self, request):
        account = self.optin_account(request)
        self.context.auth_account(request.param("authToken"), account["quorvex_id"])
        self.store.update_account(account["quorvex_id"], discoverable_facebook=relation(request.param("discoverable")))
        return result()

    def email_optin(self, request):
        account = self.optin_account(request)
        return result(showEmail=account["show_email"], discoverableEmail=account["discoverable_email"])

    def change_email_optin(self, request):
        account = self.optin_account(request)
        self.context.auth_account(request.param("authToken"), account["quorvex_id"])
        if "discoverable" in request.query:
            self.store.update_account(account["quorvex_id"], discoverable_email=relation(request.param("discoverable")))
        if "visible" in request.query:
            self.store.update_account(account["quorvex_id"], show_email=relation(request.param("visible")))
        return result()

    def report_user(self, request):
        body = request.json()
        reporter = decimal_id(body.get("quorvexId"), "quorvexId")
        self.context.auth_account(request.header("AuthToken") or str(body.get("authToken") or ""), reporter)
        target = self.context.account(decimal_id(body.get("targetQuorvexId"), "targetQuorvexId"))
        self.store.add_report(reporter, target["quorvex_id"], str(body.get("country") or "")[:8],
                              str(body.get("language") or "")[:8], str(body.get("message") or "")[:2000])
        return result()

    def profile(self, request):
        text = request.param("uid")
        account = self.store.account_by_uid(int(text)) if re.fullmatch(r"[0-9]{1,18}", text) else None
        if account is None:
            return result(authSrc=[])
        return result(authSrc=["pelmar"], displayName=display_name(account))

    def user_profile(self, request):
        target = self.context.account(decimal_id(request.param("quorvexId"), "quorvexId"))
        viewer = None
        if request.param("authToken", required=False):
            viewer = self.context.auth_account(request.param("authToken"))
        own = viewer is not None and viewer["quorvex_id"] == target["quorvex_id"]
        if not profile_visible(self.store, viewer["quorvex_id"] if viewer is not None else None, target):
            raise Refusal(PROFILE_PRIVATE, "this player's profile is private")
        profile = {"uid": str(target["uid"]), "quorvexId": str(target["quorvex_id"]),
                   "gender": {0: "MALE", 1: "FEMALE"}.get(target["gender"], "UNKNOWN"),
                   "firstName": target["first_name"] or "", "lastName": target["last_name"] or "",
                   "displayNameSwitch": str(target["display_name_switch"]), "serverApiVersion": "1.0.0"}
        if own:
            profile["mobileNumber"] = target["mobile_number"] or ""
        return result(**profile)

    def change_user_profile(self, request):
        body = request.json()
        uid = decimal_id(body.get("uid"), "uid")
        if self.context.auth_uid(str(body.get("authToken") or "")) != uid:
            raise Refusal(NOT_AUTHORISED, "the auth token is not this user's")
        account = self.store.account_by_uid(uid)
        if account is None:
            raise Refusal(NO_ACCOUNT, "this user id has no account")
        changes = {}
        for key, column in (("firstName", "first_name"), ("lastName", "last_name")):
            if key in body:
                # The settings screen lets names of up to 64 characters through and says so when
                # the service finds one longer: a name is kept whole or refused, never cut.
                name = str(body[key])
                if len(name) > MAX_REAL_NAME:
                    raise Refusal(REAL_NAME_TOO_LONG, "a name is at most 64 characters")
                changes[column] = name
        if "mobileNumber" in body:
            changes["mobile_number"] = str(body["mobileNumber"])[:60]
        if "gender" in body:
            changes["gender"] = {"male": 0, "female": 1}.get(str(body["gender"]).lower(), 2)
        if "displayNameSwitch" in body:
            changes["display_name_switch"] = 1 if str(body["displayNameSwitch"]) == "1" else 0
        self.store.update_account(account["quorvex_id"], **changes)
        return result()

    def story_privacy(self, request):
        uid = decimal_id(request.param("uid"), "uid")
        kept = self.store.story_privacy(uid)
        return result(vymUserId=str(uid), feedPrivacyData=[
            {"categoryLabel": category, "status": "1" if kept.get(category, 1) else "0"}
            for category in STORY_CATEGORIES])

    def change_story_privacy(self, request):
        body = request.json()
        uid = decimal_id(body.get("userId"), "userId")
        # The request carries no token: only the user id the SDK says it is may change its own.
        if self.context.caller_uid(request) != uid or not self.store.user_exists(uid):
            raise Refusal(NOT_AUTHORISED, "only the user's own settings can be changed")
        entries = body.get("feedsPrivacyData", [])
        if not isinstance(entries, list):
            raise Refusal(MISSING_PARAMETER, "feedsPrivacyData is not a list")
        for entry in entries:
            if isinstance(entry, dict) and entry.get("categoryLabel") in STORY_CATEGORIES:
                self.store.set_story_privacy(uid, entry["categoryLabel"], str(entry.get("status")) == "1")
        return result()


__all__ = ["Context", "UserService", "user_map", "display_name", "json_reply"]
