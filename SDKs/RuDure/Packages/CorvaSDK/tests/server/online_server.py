"""The project's online test server: a redirector and a main-server port on 127.0.0.1, both SSL 3.0
(suites 0x0005, 0x0004, 0x002F, 0x0035) with the NSS database's certificate "server", made with
python3-nss. It reads Fire frames, decodes their records with the project's Python codec, logs
every decoded request as one JSON line on standard output, and answers the redirector's
getServerInstance (component 5, command 1) as the scripted mode says.

The main-server port answers the utility component's preAuth (component 9, command 7) with a
server version, an instance name, a "CorvaSDK" configuration whose pingPeriod is PING_PERIOD and
no QoS sites, its ping (9/2) with STIM 1234567, and the user-sessions resumeSession
(30722/35) and updateNetworkInfo (30722/20) with an empty reply.

The services the game's platform layer calls are answered too: fetchClientConfig (9/1) for "Url"
(ferroby_host_secure, view_model, friend_upload; the host is FERROBY_HOST, which the environment
variable ZARVO_FERROBY_HOST may name) and "Game"
(GAME_CONFIG), any other id refused with UTIL_CONFIG_NOT_FOUND (100); userSettingsLoad (9/10)
and userSettingsSave (9/11) of the one user's settings (first those the environment variable
ZARVO_USER_SETTINGS names), a missing key refused with
UTIL_USS_RECORD_NOT_FOUND (200); createWalUserSession (1/230), whose SessionInfo carries
WAL_SESSION_KEY; and submitOfflineGameReport (28/2), whose decoded report is logged as a
"game report" event (GTYP, GAME's record id and RES) before the empty reply.

It also signs users in (authentication component 1): login, silentLogin, pelmarLogin,
expressLogin, loginPersona, deviceLoginGuest, listDeviceAccounts, logout, logoutPersona,
listPersonas, getAccount (country "us", first opt-in 1) and updateAccount (a new token), and the utility
component's postAuth (9/8) and filterForProfanity (9/20): "darn" comes back starred as offensive
(1), every other text passed (0); a list whose first text starts with "slow" is answered a second
late. The one account has the e-mail ACCOUNT_EMAIL, the password
ACCOUNT_PASSWORD, the personas "hero" and "sidekick" and the device ACCOUNT_DEVICE, which signs
in by e-mail alone; a login that carries the mobile platform's access token ("pelmar-" and more,
no e-mail) signs in to it too; a login reply that completes a session
carries its key and a token for a later silent login, and is followed by the user-sessions
UserAdded notification of the signed-in user, which the client's authentication gate waits for;
a logout's reply is followed by UserRemoved.
A wrong password is refused with AUTH_ERR_INVALID_PASSWORD (12), an unknown token with
AUTH_ERR_INVALID_TOKEN (13). Passwords, tokens and keys never appear in the log: each is written as
"<redacted:" and the first 8 hex digits of its SHA-256.

Friend lists (answer_friend_lists): user look-ups by name or id and the association list
"friendList" (getLists, addUsersToList, removeUsersFromList), which starts with the names in the
environment variable ZARVO_FRIEND_LIST and is logged as a "friend list" event after each change.

Accounts and legal documents (answer_accounts): createAccount, checkAgeReq, getLegalDocsInfo,
getTosInfo, getTermsOfServiceContent, getPrivacyPolicyContent, acceptLegalDocs, acceptTos,
passwordForgot, getPasswordRules and updateParentalEmail, and the logins of the accounts that
need them: TERMS_EMAIL (legal documents on the host), CONTENT_EMAIL (legal documents as content),
HUGE_TERMS_EMAIL (a document past the client's cap) and CHILD_EMAIL (awaiting a parent, refused
with AUTH_ERR_PENDING). The legal-document host is the one the environment variable
ZARVO_LEGAL_DOC_HOST names (a plain HTTP server on 127.0.0.1 serving LEGAL_PATHS); a country "XX"
is sent a path the host does not have, an empty one or "NO" no host at all. A birth year from UNDER_AGE_YEAR on is
under age; a persona name TAKEN_NAME is refused with a field error; a guest device GUEST_DEVICE
signs in only once its account is created.

A player's createAccount (an e-mail, not a guest) creates the account: it is kept with new ids
(the first online id FIRST_CREATED_BUID) and no persona, and logged as an "account created" event;
the next createPersona gives it the persona named in the request ("persona created"), and a
loginPersona of that name signs in to the new account, whose ids and e-mail the session then
carries. A login with a mobile-platform token that starts with UNLINKED_TOKEN_MARK (a device whose
player has no account) is refused with AUTH_ERR_INVALID_USER (11).

Account changes of the game's sign-in service (answer_account_changes): the terms-and-conditions
content (getTermsAndConditionsContent, TC_CONTENT), createPersona (the persona "hero" while no
account was created here), and
getAccount reporting the opt-ins an earlier updateAccount set (OptIns), and account creations
refused for their
password: SHORT_PASSWORD with AUTH_ERR_INVALID_FIELD and the field error {PASSWORD, TOO_SHORT},
WEAK_PASSWORD with AUTH_ERR_INVALID_PASSWORD and {PASSWORD, INVALID_VALUE}.
When the environment variable ZARVO_ACCOUNT_UPDATE_RELEASE names a file, an updateAccount is
answered only once that file exists (30 s at most); a wait is logged as the events "held" and
"released". ZARVO_FRIEND_ADD_RELEASE holds an addUsersToList the same way.

Usage: online_server.py DB REDIRECTOR_PORT MAIN_PORT MODE [LIFETIME_SECONDS [PING_PERIOD [TELEMETRY_PORT]]]
  DB     "sql:DIR", the NSS database holding the server certificate "server"
  MODE   normal    ServerInstanceInfo: ADDR IpAddress{HOST 127.0.0.1, PORT MAIN_PORT}, SECU 1
         insecure  the same with SECU 0
         error     ERROR_REPLY with error field 11 and a ServerInstanceError with one message
         down      the same with error field 9 (REDIRECTOR_SERVER_DOWN) and the message
                   "the service is down"
         silent    reads the request and never answers
         drop      reads the request and closes the connection
         oversize  answers with a header announcing a 524,289-byte payload
         stall     accepts the TCP connection on the redirector port and never speaks
         kill      as normal, but the main port closes its first connection after answering
                   the second ping (the first keep-alive)
postAuth names the telemetry (lobby) server 127.0.0.1:TELEMETRY_PORT (default 9988).
Prints "listening" once both ports listen. Stops by itself after LIFETIME_SECONDS (default 60),
whatever the client does, and never listens on anything but 127.0.0.1.
"""

import json
import os
import socket
import sys
import threading
import time

import nss.io as io

from nss.error import NSPRError

# The redirector and the main server print side by side: the network SDK's test peers' writer puts
# out each line whole. The frames and records are the local services' own (Tools/OnlineServices).
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "GreltSDK", "tests", "peers"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "..", "..", "Tools", "OnlineServices"))
from peer_output import say  # noqa: E402
from zarvo_services import heat2  # noqa: E402
from zarvo_services.fire import (ERROR_REPLY, NOTIFICATION, REPLY, SECRET_TAGS, frame_header,  # noqa: E402,F401
                                 init_nss_server, integer, member_json, number_of, persona, read_exact,
                                 read_frame, redacted, ssl_listener, string_member, text_of, value_json)
from zarvo_services import fire  # noqa: E402

REDIRECTOR, GET_SERVER_INSTANCE = 5, 1
UTIL, PING, PRE_AUTH = 9, 2, 7
USER_SESSIONS, UPDATE_NETWORK_INFO, RESUME_SESSION = 30722, 20, 35
OVERSIZE_LENGTH = 524289
AUTHENTICATION = 1
UPDATE_ACCOUNT, GET_ACCOUNT, LIST_PERSONAS, LOGOUT_PERSONA = 20, 30, 100, 120
LOGIN, SILENT_LOGIN, EXPRESS_LOGIN, LOGOUT, LOGIN_PERSONA = 40, 50, 60, 70, 110
LIST_DEVICE_ACCOUNTS, PELMAR_LOGIN, DEVICE_LOGIN_GUEST = 143, 152, 300
POST_AUTH = 8
FILTER_FOR_PROFANITY = 20
# The filter's one offensive word; a list whose first text starts with SLOW_MARK is answered
# SLOW_SECONDS late, past the client's deadline on a clock the client steps on.
OFFENSIVE_WORD = "darn"
SLOW_MARK, SLOW_SECONDS = "slow", 1.0
NOTIFY_USER_ADDED, NOTIFY_USER_REMOVED = 2, 3
INVALID_PASSWORD, INVALID_TOKEN = 12, 13
ACCOUNT_EMAIL = "player@example.test"
ACCOUNT_PASSWORD = "Hunter-two-9"
USER_ID, CORVA_ID = 301, 901
ACCOUNT_DEVICE = 4242
PERSONAS = (("hero", 501), ("sidekick", 502))
SESSION_KEY = "sk-6be1f0c4d2"
PC_TOKEN = "pctk-0d93aa17"
TELEMETRY_KEY = "tele-3c5e77b1"
UPDATED_TOKEN = "pctk-2f61bb09"
GAME_REPORTING, SUBMIT_OFFLINE_GAME_REPORT = 28, 2
FETCH_CLIENT_CONFIG, USER_SETTINGS_LOAD, USER_SETTINGS_SAVE = 1, 10, 11
CREATE_WAL_USER_SESSION = 230
CONFIG_NOT_FOUND, SETTINGS_RECORD_NOT_FOUND = 100, 200
WAL_SESSION_KEY = "wal-5d0e7a31c9"
# The web components' host the "Url" configuration names: the environment variable
# ZARVO_FERROBY_HOST when set (the web-components test server's address), else a fixed one.
FERROBY_HOST = os.environ.get("ZARVO_FERROBY_HOST", "http://127.0.0.1:8123")
URL_CONFIG = (("ferroby_host_secure", FERROBY_HOST), ("view_model", "ferroby/view_model"),
              ("friend_upload", "ferroby/friend_upload"))
GAME_CONFIG = (("CrashBonus", "250"), ("SlowMotionScale", "0.5"), ("ShowTips", "1"))


def log(entry):
    say(json.dumps(entry, sort_keys=True))


def instance_info(main_port, secure):
    return fire.instance_info("127.0.0.1", main_port, secure)


def pre_auth_answer(ping_period):
    return fire.pre_auth_answer(ping_period, "zarvo-test")


class MainState:
    pings = 0
    killed = False


def session_info(persona_index=0):
    created = Accounts.created.get(Accounts.signed_in) if Accounts.signed_in else None
    if created is not None:
        # A session of an account created here: its own ids, e-mail and persona.
        name, pid = created["personas"][persona_index]
        return heat2.Record([integer("BUID", created["buid"]), string_member("KEY", SESSION_KEY),
                             string_member("MAIL", Accounts.signed_in),
                             heat2.Member.of("PDTL", heat2.RECORD, persona(name, pid)), integer("UID", created["uid"])])
    name, pid = PERSONAS[persona_index]
    return heat2.Record([integer("BUID", CORVA_ID), string_member("KEY", SESSION_KEY), string_member("MAIL", ACCOUNT_EMAIL),
                         heat2.Member.of("PDTL", heat2.RECORD, persona(name, pid)), integer("UID", USER_ID)])


def signed_in_id():
    """The online id of the account the session signs in to."""
    created = Accounts.created.get(Accounts.signed_in) if Accounts.signed_in else None
    return created["buid"] if created is not None else CORVA_ID


def full_login_reply(with_token):
    members = [heat2.Member.of("SESS", heat2.RECORD, session_info()), integer("SPAM", 1)]
    if with_token:
        members.append(string_member("PCTK", PC_TOKEN))
    return heat2.Record(members)


def user_added():
    user = heat2.Record([integer("ID", signed_in_id()), string_member("NAME", PERSONAS[0][0])])
    return heat2.Record([heat2.Member.of("DATA", heat2.RECORD, heat2.Record([])),
                         heat2.Member.of("USER", heat2.RECORD, user)])


def answer_authentication(command, request):
    """(error, reply record, whether the session is complete) for an authentication request, or None."""
    if command == LOGIN:
        # The account's own device signs in without a password; so does the mobile platform's
        # access token ("pelmar-" and more), which names the account without an e-mail.
        device = text_of(request, "DVID") == str(ACCOUNT_DEVICE) and not text_of(request, "PASS")
        platform_token = text_of(request, "TOKN").startswith("pelmar-") and not text_of(request, "MAIL")
        known = text_of(request, "MAIL") == ACCOUNT_EMAIL and (text_of(request, "PASS") == ACCOUNT_PASSWORD or device)
        if not platform_token and not known:
            return INVALID_PASSWORD, heat2.Record([]), False
        personas = heat2.ListValue(heat2.RECORD, [persona(n, p) for n, p in PERSONAS])
        return 0, heat2.Record([heat2.Member.of("PLST", heat2.LIST, personas), string_member("PCTK", PC_TOKEN),
                                integer("SPAM", 1), integer("UID", USER_ID)]), False
    if command == EXPRESS_LOGIN:
        if text_of(request, "PASS") != ACCOUNT_PASSWORD:
            return INVALID_PASSWORD, heat2.Record([]), False
        return 0, full_login_reply(True), True
    if command == SILENT_LOGIN:
        if text_of(request, "AUTH") not in (PC_TOKEN, UPDATED_TOKEN):
            return INVALID_TOKEN, heat2.Record([]), False
        return 0, full_login_reply(False), True
    if command == PELMAR_LOGIN:
        if not text_of(request, "AUTH").startswith("pelmar-"):
            return INVALID_TOKEN, heat2.Record([]), False
        return 0, full_login_reply(True), True
    if command == DEVICE_LOGIN_GUEST:
        return 0, heat2.Record([heat2.Member.of("SESS", heat2.RECORD, session_info()), integer("SPAM", 0)]), True
    if command == LOGIN_PERSONA:
        names = [n for n, _ in PERSONAS]
        name = text_of(request, "PNAM")
        if name not in names:
            return 18, heat2.Record([]), False  # AUTH_ERR_PERSONA_NOT_FOUND
        return 0, session_info(names.index(name)), True
    if command == LIST_DEVICE_ACCOUNTS:
        account = heat2.Record([string_member("MAIL", ACCOUNT_EMAIL)])
        return 0, heat2.Record([heat2.Member.of("USRL", heat2.LIST, heat2.ListValue(heat2.RECORD, [account]))]), False
    if command in (LOGOUT, LOGOUT_PERSONA):
        return 0, heat2.Record([]), False
    if command == LIST_PERSONAS:
        personas = heat2.ListValue(heat2.RECORD, [persona(n, p) for n, p in PERSONAS])
        return 0, heat2.Record([heat2.Member.of("PINF", heat2.LIST, personas)]), False
    if command == GET_ACCOUNT:
        # The first opt-in set, the second left at its default (-1).
        return 0, heat2.Record([string_member("CO", "us"), integer("GOPT", 1), integer("UID", USER_ID)]), False
    if command == UPDATE_ACCOUNT:
        return 0, heat2.Record([string_member("PCTK", UPDATED_TOKEN)]), False
    return None


# ---- accounts and legal documents -----------------------------------------------------------

CREATE_ACCOUNT, UPDATE_PARENTAL_EMAIL, GET_PASSWORD_RULES = 10, 28, 38
ACCEPT_TOS, GET_TOS_INFO, PASSWORD_FORGOT, GET_PRIVACY_POLICY_CONTENT = 41, 42, 45, 47
CHECK_AGE_REQ, ACCEPT_LEGAL_DOCS, GET_LEGAL_DOCS_INFO, GET_TERMS_OF_SERVICE_CONTENT = 51, 241, 242, 246
INVALID_COUNTRY, PERSONA_NOT_FOUND, INVALID_FIELD, PENDING = 10, 18, 21, 42
TERMS_EMAIL, CONTENT_EMAIL = "terms@example.test", "content@example.test"
HUGE_TERMS_EMAIL, CHILD_EMAIL = "huge@example.test", "child@example.test"
LEGAL_PATHS = {"tos": "/tos.txt", "privacy": "/privacy.txt", "huge": "/huge.txt", "missing": "/missing.txt"}
ON_DEMAND = "?on-demand"
CONTENT_VERSIONS = {GET_TERMS_OF_SERVICE_CONTENT: ("tos-v3", "Terms as content."),
                    GET_PRIVACY_POLICY_CONTENT: ("pp-v5", "Privacy as content.")}
UNDER_AGE_YEAR = 2010
TAKEN_NAME = "taken"
GUEST_DEVICE = 777
CREATED_USER_ID, CHILD_USER_ID = 302, 555
FIELD_DISPLAY_NAME, CAUSE_DUPLICATE_VALUE = 4, 4


class Accounts:
    guest_devices = set()
    # The accounts created here, by e-mail: {"uid", "buid", "personas" [(name, persona id)]};
    # signed_in names the one the session signed in to, if any.
    created = {}
    signed_in = None


# The first ids of the accounts created here; a device token with UNLINKED_TOKEN_MARK names a
# device whose player has no account yet.
FIRST_CREATED_BUID, FIRST_CREATED_PERSONA_ID = 902, 601
UNLINKED_TOKEN_MARK = "pelmar-unlinked"
INVALID_USER = 11


def create_account(mail):
    """Keeps a new account with no persona yet and logs it; returns its user id."""
    count = len(Accounts.created)
    Accounts.created[mail] = {"uid": CREATED_USER_ID + count, "buid": FIRST_CREATED_BUID + count,
                              "personas": []}
    log({"port": "main", "event": "account created", "mail": mail, "user": FIRST_CREATED_BUID + count})
    return CREATED_USER_ID + count


def legal_host():
    return os.environ.get("ZARVO_LEGAL_DOC_HOST", "")


def legal_login_reply(tos_path, with_host):
    personas = heat2.ListValue(heat2.RECORD, [persona(n, p) for n, p in PERSONAS])
    members = [heat2.Member.of("PLST", heat2.LIST, personas), integer("NTOS", 1), integer("SPAM", 1),
               integer("UID", USER_ID)]
    if with_host:
        members += [string_member("LDHT", legal_host()), string_member("PRIV", LEGAL_PATHS["privacy"]),
                    string_member("TSUI", tos_path)]
    return heat2.Record(members)


def answer_accounts(command, request):
    """(error, reply record, whether the session is complete) for an account or legal-document
    request, or None when the command is not one of them."""
    mail = text_of(request, "MAIL")
    if command == LOGIN and text_of(request, "TOKN").startswith(UNLINKED_TOKEN_MARK) and not mail:
        return INVALID_USER, heat2.Record([]), False
    if command == LOGIN and mail in (TERMS_EMAIL, HUGE_TERMS_EMAIL, CONTENT_EMAIL):
        path = LEGAL_PATHS["huge"] if mail == HUGE_TERMS_EMAIL else LEGAL_PATHS["tos"]
        return 0, legal_login_reply(path, mail != CONTENT_EMAIL), False
    if command == LOGIN and mail == CHILD_EMAIL:
        return PENDING, heat2.Record([integer("UID", CHILD_USER_ID)]), False
    if command == DEVICE_LOGIN_GUEST and number_of(request, "DVID") == GUEST_DEVICE:
        if GUEST_DEVICE not in Accounts.guest_devices:
            return PERSONA_NOT_FOUND, heat2.Record([]), False
        return None  # the created guest signs in as every guest does
    if command == CHECK_AGE_REQ:
        if text_of(request, "CTRY").startswith("ZZ"):
            return INVALID_COUNTRY, heat2.Record([heat2.Member.of("LIST", heat2.LIST, heat2.ListValue(heat2.RECORD, []))]), False
        under_age = number_of(request, "BYR") >= UNDER_AGE_YEAR
        return 0, heat2.Record([integer("ANON", 0), integer("PEND", 1 if under_age else 0),
                                integer("SPAM", 0 if under_age else 1)]), False
    if command in (GET_LEGAL_DOCS_INFO, GET_TOS_INFO):
        country = text_of(request, "CTRY")
        tos = LEGAL_PATHS["missing"] if country == "XX" else LEGAL_PATHS["tos"]
        host = "" if country in ("", "NO") else legal_host()
        if command == GET_LEGAL_DOCS_INFO:
            members = [string_member("LHST", host), integer("PMC", 0x101), string_member("PPUI", LEGAL_PATHS["privacy"]),
                       string_member("TSUI", tos), integer("VYMC", 1)]
        else:
            # The signed-in fetches ask here: their downloads are told apart in the host's log.
            members = [integer("PMC", 0x101), string_member("PRIV", LEGAL_PATHS["privacy"] + ON_DEMAND),
                       string_member("THST", host), string_member("TURI", tos + ON_DEMAND), integer("VYMC", 1)]
        return 0, heat2.Record(members), False
    if command in CONTENT_VERSIONS:
        version, text = CONTENT_VERSIONS[command]
        return 0, heat2.Record([string_member("LDVC", version), integer("TCOL", len(text)),
                                string_member("TCOT", text)]), False
    if command in (ACCEPT_LEGAL_DOCS, ACCEPT_TOS, PASSWORD_FORGOT, UPDATE_PARENTAL_EMAIL):
        return 0, heat2.Record([]), False
    if command == GET_PASSWORD_RULES:
        return 0, heat2.Record([integer("MAXS", 16), integer("MINS", 6),
                                string_member("VDCH", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-")]), False
    if command == CREATE_ACCOUNT:
        if text_of(request, "PNAM") == TAKEN_NAME:
            error = heat2.Record([integer("ERR", CAUSE_DUPLICATE_VALUE), integer("FLD", FIELD_DISPLAY_NAME)])
            return INVALID_FIELD, heat2.Record([heat2.Member.of("LIST", heat2.LIST, heat2.ListValue(heat2.RECORD, [error]))]), False
        if mail == CHILD_EMAIL:
            return PENDING, heat2.Record([]), False
        if text_of(request, "GEST") not in ("", "0"):
            Accounts.guest_devices.add(number_of(request, "DVID"))
        if mail and text_of(request, "GEST") in ("", "0"):
            # A player's account: kept, without a persona until the client creates one.
            Accounts.signed_in = None
            return 0, heat2.Record([string_member("PNAM", text_of(request, "PNAM")),
                                    integer("UID", create_account(mail))]), False
        name = text_of(request, "PNAM") or "guest-777"
        return 0, heat2.Record([string_member("PNAM", name), integer("UID", CREATED_USER_ID)]), False
    return None


GET_TERMS_AND_CONDITIONS_CONTENT, CREATE_PERSONA = 46, 80
TC_CONTENT = ("tc-v2", "Conditions g\u00e9n\u00e9rales.")
SHORT_PASSWORD, WEAK_PASSWORD = "abc", "password"
FIELD_PASSWORD, CAUSE_INVALID_VALUE, CAUSE_TOO_SHORT = 1, 1, 7


def field_errors(field, cause):
    error = heat2.Record([integer("ERR", cause), integer("FLD", field)])
    return heat2.Record([heat2.Member.of("LIST", heat2.LIST, heat2.ListValue(heat2.RECORD, [error]))])


class OptIns:
    """The opt-ins an updateAccount set (-1 leaves one as it was); getAccount then reports them."""
    stored = {}


def wait_for_release(path, seconds=30.0):
    """Holds the answer until the file at path exists (a test orders this server's answer against
    another server's that way); no path or the file there, no wait."""
    if not path or os.path.exists(path):
        return
    log({"port": "main", "event": "held"})
    deadline = time.monotonic() + seconds
    while not os.path.exists(path) and time.monotonic() < deadline:
        time.sleep(0.01)
    log({"port": "main", "event": "released"})


def answer_account_changes(command, request):
    """(error, reply record, whether the session is complete) for the requests only the game's
    sign-in service makes, or None."""
    if command == UPDATE_ACCOUNT:
        wait_for_release(os.environ.get("ZARVO_ACCOUNT_UPDATE_RELEASE", ""))
        for tag, kept in (("OPT1", "GOPT"), ("OPT3", "TPOT")):
            if number_of(request, tag) != -1 and text_of(request, tag):
                OptIns.stored[kept] = number_of(request, tag)
        return None  # answered as every account update
    if command == GET_ACCOUNT and OptIns.stored:
        members = [string_member("CO", "us")] + [integer(tag, OptIns.stored.get(tag, -1)) for tag in ("GOPT", "TPOT")]
        return 0, heat2.Record(members + [integer("UID", USER_ID)]), False
    if command == GET_TERMS_AND_CONDITIONS_CONTENT:
        version, text = TC_CONTENT
        return 0, heat2.Record([string_member("LDVC", version), integer("TCOL", len(text.encode())),
                                string_member("TCOT", text)]), False
    if command == CREATE_PERSONA and Accounts.created:
        # The persona of the account created last, which the client signs in with next.
        mail, account = list(Accounts.created.items())[-1]
        pid = FIRST_CREATED_PERSONA_ID + sum(len(a["personas"]) for a in Accounts.created.values())
        account["personas"].append((text_of(request, "PNAM"), pid))
        log({"port": "main", "event": "persona created", "mail": mail, "persona": pid})
        return 0, persona(text_of(request, "PNAM"), pid), False
    if command == CREATE_PERSONA:
        # A new account's first persona is the account's usual one.
        return 0, persona(*PERSONAS[0]), False
    if command == LOGIN_PERSONA:
        name = text_of(request, "PNAM")
        for mail, account in Accounts.created.items():
            names = [n for n, _ in account["personas"]]
            if name in names:
                Accounts.signed_in = mail
                return 0, session_info(names.index(name)), True
    if command == CREATE_ACCOUNT and text_of(request, "PASS") == SHORT_PASSWORD:
        return INVALID_FIELD, field_errors(FIELD_PASSWORD, CAUSE_TOO_SHORT), False
    if command == CREATE_ACCOUNT and text_of(request, "PASS") == WEAK_PASSWORD:
        return INVALID_PASSWORD, field_errors(FIELD_PASSWORD, CAUSE_INVALID_VALUE), False
    return None


class Telemetry:
    port = 9988


def post_auth_answer():
    tele = heat2.Record([string_member("ADRS", "127.0.0.1"), integer("PORT", Telemetry.port),
                         string_member("SKEY", TELEMETRY_KEY)])
    return heat2.Record([heat2.Member.of("TELE", heat2.RECORD, tele)])


def filter_answer(request):
    """The texts of filterForProfanity (TLST of DIRT/UTXT) judged: OFFENSIVE_WORD starred."""
    member = request.get("TLST") if request is not None else None
    judged = []
    for entry in (member.value.items if member is not None else []):
        text = text_of(entry, "UTXT")
        offensive = OFFENSIVE_WORD in text
        judged.append(heat2.Record([integer("DIRT", 1 if offensive else 0),
                                    string_member("UTXT", text.replace(OFFENSIVE_WORD, "*" * len(OFFENSIVE_WORD)))]))
    slow = bool(judged) and text_of(judged[0], "UTXT").startswith(SLOW_MARK)
    return heat2.Record([heat2.Member.of("TLST", heat2.LIST, heat2.ListValue(heat2.RECORD, judged))]), slow


class UserSettings:
    """The one user's settings, first filled from ZARVO_USER_SETTINGS ("KEY=DATA", comma-separated)."""
    stored = dict(pair.split("=", 1) for pair in os.environ.get("ZARVO_USER_SETTINGS", "").split(",") if "=" in pair)


def config_answer(request):
    """fetchClientConfig: the named configuration as CONF, or UTIL_CONFIG_NOT_FOUND."""
    configs = {"Url": URL_CONFIG, "Game": GAME_CONFIG}
    pairs = configs.get(text_of(request, "CFID"))
    if pairs is None:
        return CONFIG_NOT_FOUND, heat2.Record([])
    return 0, heat2.Record([heat2.Member.of("CONF", heat2.MAP, heat2.MapValue(heat2.STRING, heat2.STRING, list(pairs)))])


def settings_answer(command, request):
    key = text_of(request, "KEY")
    if command == USER_SETTINGS_SAVE:
        UserSettings.stored[key] = text_of(request, "DATA")
        return 0, heat2.Record([])
    if key not in UserSettings.stored:
        return SETTINGS_RECORD_NOT_FOUND, heat2.Record([])
    return 0, heat2.Record([string_member("DATA", UserSettings.stored[key]), string_member("KEY", key)])


def report_event(request):
    """The decoded offline report as one "game report" event for the tests."""
    event = {"port": "main", "event": "game report"}
    report = request.get("RPRT") if request is not None else None
    if report is not None:
        event["GTYP"] = text_of(report.value, "GTYP")
        game = report.value.get("GAME")
        if game is not None and game.value.record is not None:
            event["id"] = game.value.tdf_id
            event["GAME"] = value_json(heat2.RECORD, game.value.record)
    return event


def answer_services(component, command, request):
    """(error, reply record) for the calls of the game's platform services, or None."""
    if (component, command) == (UTIL, FETCH_CLIENT_CONFIG):
        return config_answer(request)
    if (component, command) in ((UTIL, USER_SETTINGS_LOAD), (UTIL, USER_SETTINGS_SAVE)):
        return settings_answer(command, request)
    if (component, command) == (AUTHENTICATION, CREATE_WAL_USER_SESSION):
        session = session_info()
        session.members = [string_member("KEY", WAL_SESSION_KEY) if heat2.tag_text(m.tag) == "KEY" else m
                           for m in session.members]
        return 0, session
    if (component, command) == (GAME_REPORTING, SUBMIT_OFFLINE_GAME_REPORT):
        log(report_event(request))
        return 0, heat2.Record([])
    return None


# ---- friend lists: user look-ups and the association list "friendList" ---------------------

ASSOCIATION_LISTS, ADD_USERS_TO_LIST, REMOVE_USERS_FROM_LIST, GET_LISTS = 25, 1, 2, 6
LOOKUP_USER, LOOKUP_USERS = 12, 13
USER_NOT_FOUND = 1  # USER_ERR_USER_NOT_FOUND of the user-sessions component
FRIEND_LIST_NAME, FRIEND_LIST_TYPE = "friendList", 1
# The users a friend list may hold: name -> (online id, first-party id).
FRIEND_USERS = {"ann": (1101, 7101), "bob": (1102, 7102), "cy": (1103, 7103), "dee": (1104, 7104),
                "eve": (1105, 7105)}


class FriendLists:
    members = None  # online ids of the friend list, in the order added


def friend_members():
    """The friend list, first filled from the names in ZARVO_FRIEND_LIST (comma-separated)."""
    if FriendLists.members is None:
        names = [name for name in os.environ.get("ZARVO_FRIEND_LIST", "").split(",") if name in FRIEND_USERS]
        FriendLists.members = [FRIEND_USERS[name][0] for name in names]
    return FriendLists.members


def friend_name(user_id):
    return next((name for name, (uid, _) in FRIEND_USERS.items() if uid == user_id), "")


def user_identification(name):
    user_id, external = FRIEND_USERS[name]
    return heat2.Record([integer("EXID", external), integer("ID", user_id), string_member("NAME", name)])


def list_member_id(user_id):
    return heat2.Record([integer("BLID", user_id), string_member("PNAM", friend_name(user_id))])


def list_member_info(user_id):
    return heat2.Record([heat2.Member.of("LMID", heat2.RECORD, list_member_id(user_id))])


def listed_ids(request, tag):
    member = request.get(tag) if request is not None else None
    if member is None:
        return []
    return [number_of(item, "BLID") for item in member.value.items]


def friend_list_reply():
    identification = heat2.Record([string_member("LNM", FRIEND_LIST_NAME), integer("TYPE", FRIEND_LIST_TYPE)])
    info = heat2.Record([heat2.Member.of("LID", heat2.RECORD, identification)])
    members = heat2.ListValue(heat2.RECORD, [list_member_info(uid) for uid in friend_members()])
    one = heat2.Record([heat2.Member.of("INFO", heat2.RECORD, info), heat2.Member.of("MEML", heat2.LIST, members),
                        integer("TOCT", len(friend_members()))])
    return heat2.Record([heat2.Member.of("LMAP", heat2.LIST, heat2.ListValue(heat2.RECORD, [one]))])


def log_friend_list():
    log({"port": "main", "event": "friend list", "members": sorted(friend_name(uid) for uid in friend_members())})


def answer_friend_lists(conn, component, command, request, user, number):
    """Answers the user look-ups and the association lists; False for any other request.

    lookupUser (30722/12) and lookupUsers (30722/13) know the FRIEND_USERS by name or online id
    (an unknown single name is refused with USER_NOT_FOUND); getLists (25/6) answers the friend
    list after announcing each member with a UserAdded notification, as the client waits to know
    every named member; addUsersToList (25/1) and removeUsersFromList (25/2) change it and answer
    the members added or removed. After each change the list is logged as a "friend list" event
    with its members' names in order."""
    notes = []
    if (component, command) == (USER_SESSIONS, LOOKUP_USER):
        name = text_of(request, "NAME") or friend_name(number_of(request, "ID"))
        if name not in FRIEND_USERS:
            error, record = USER_NOT_FOUND, heat2.Record([])
        else:
            error, record = 0, heat2.Record([heat2.Member.of("USER", heat2.RECORD, user_identification(name))])
    elif (component, command) == (USER_SESSIONS, LOOKUP_USERS):
        wanted = request.get("ULST") if request is not None else None
        names = [text_of(item, "NAME") for item in (wanted.value.items if wanted is not None else [])]
        found = [heat2.Record([heat2.Member.of("USER", heat2.RECORD, user_identification(name))])
                 for name in names if name in FRIEND_USERS]
        error, record = 0, heat2.Record([heat2.Member.of("ULST", heat2.LIST, heat2.ListValue(heat2.RECORD, found))])
    elif (component, command) == (ASSOCIATION_LISTS, GET_LISTS):
        for uid in friend_members():
            announced = heat2.Record([heat2.Member.of("DATA", heat2.RECORD, heat2.Record([])),
                                      heat2.Member.of("USER", heat2.RECORD, user_identification(friend_name(uid)))])
            notes.append(heat2.encode_record(announced))
        error, record = 0, friend_list_reply()
        log_friend_list()
    elif (component, command) == (ASSOCIATION_LISTS, ADD_USERS_TO_LIST):
        wait_for_release(os.environ.get("ZARVO_FRIEND_ADD_RELEASE", ""))
        added = [uid for uid in listed_ids(request, "BIDL") if friend_name(uid)]
        for uid in added:
            if uid not in friend_members():
                friend_members().append(uid)
        members = heat2.ListValue(heat2.RECORD, [list_member_info(uid) for uid in added])
        error, record = 0, heat2.Record([heat2.Member.of("LMID", heat2.LIST, members)])
        log_friend_list()
    elif (component, command) == (ASSOCIATION_LISTS, REMOVE_USERS_FROM_LIST):
        removed = [uid for uid in listed_ids(request, "BIDL") if uid in friend_members()]
        for uid in removed:
            friend_members().remove(uid)
        ids = heat2.ListValue(heat2.RECORD, [list_member_id(uid) for uid in removed])
        error, record = 0, heat2.Record([heat2.Member.of("REM", heat2.LIST, ids)])
        log_friend_list()
    else:
        return False
    for note in notes:
        conn.send(frame_header(len(note), USER_SESSIONS, NOTIFY_USER_ADDED, 0, NOTIFICATION, user, 0) + note)
    body = heat2.encode_record(record)
    conn.send(frame_header(len(body), component, command, error, ERROR_REPLY if error else REPLY, user, number) + body)
    return True


def answer_main(conn, fields, mode, ping_period, request=None):
    """Answers a main-server request; False when the connection is to be closed."""
    number, user = fields["number"], fields["user"]
    component, command = fields["component"], fields["command"]
    if answer_friend_lists(conn, component, command, request, user, number):
        return True
    serviced = answer_services(component, command, request)
    if serviced is not None:
        error, record = serviced
        body = heat2.encode_record(record)
        conn.send(frame_header(len(body), component, command, error, ERROR_REPLY if error else REPLY, user, number)
                  + body)
        return True
    if component == AUTHENTICATION:
        answered = answer_account_changes(command, request)
        if answered is None:
            answered = answer_accounts(command, request)
        if answered is None:
            answered = answer_authentication(command, request)
        if answered is None:
            return True
        error, record, complete = answered
        body = heat2.encode_record(record)
        conn.send(frame_header(len(body), component, command, error, ERROR_REPLY if error else REPLY, user, number)
                  + body)
        if complete:
            # The user joins the session: the gate's other half.
            note = heat2.encode_record(user_added())
            conn.send(frame_header(len(note), USER_SESSIONS, NOTIFY_USER_ADDED, 0, NOTIFICATION, user, 0) + note)
            log({"port": "main", "event": "user added", "user": signed_in_id()})
        elif command == LOGOUT:
            # The user leaves the session (a later login announces it again).
            note = heat2.encode_record(heat2.Record([integer("BUID", signed_in_id())]))
            conn.send(frame_header(len(note), USER_SESSIONS, NOTIFY_USER_REMOVED, 0, NOTIFICATION, user, 0) + note)
        return True
    if (component, command) == (UTIL, FILTER_FOR_PROFANITY):
        record, slow = filter_answer(request)
        body = heat2.encode_record(record)
        if slow:
            time.sleep(SLOW_SECONDS)
            log({"port": "main", "event": "filter answered late"})
    elif (component, command) == (UTIL, POST_AUTH):
        body = heat2.encode_record(post_auth_answer())
    elif (component, command) == (UTIL, PRE_AUTH):
        body = heat2.encode_record(pre_auth_answer(ping_period))
    elif (component, command) == (UTIL, PING):
        body = heat2.encode_record(heat2.Record([heat2.Member.of("STIM", heat2.INTEGER, 1234567)]))
        MainState.pings += 1
    elif (component, command) in ((USER_SESSIONS, RESUME_SESSION), (USER_SESSIONS, UPDATE_NETWORK_INFO)):
        body = b""
    else:
        return True
    conn.send(frame_header(len(body), component, command, 0, REPLY, user, number) + body)
    if mode == "kill" and MainState.pings == 2 and not MainState.killed:
        MainState.killed = True
        log({"port": "main", "event": "killed"})
        return False
    return True


def answer(conn, fields, mode, main_port):
    number, user = fields["number"], fields["user"]
    if mode in ("normal", "insecure", "kill"):
        body = heat2.encode_record(instance_info(main_port, mode != "insecure"))
        conn.send(frame_header(len(body), REDIRECTOR, GET_SERVER_INSTANCE, 0, REPLY, user, number) + body)
    elif mode in ("error", "down"):
        message, error = ("unknown service", 11) if mode == "error" else ("the service is down", 9)
        record = heat2.Record([heat2.Member.of("MSGS", heat2.LIST, heat2.ListValue(heat2.STRING, [message]))])
        body = heat2.encode_record(record)
        conn.send(frame_header(len(body), REDIRECTOR, GET_SERVER_INSTANCE, error, ERROR_REPLY, user, number) + body)
    elif mode == "oversize":
        conn.send(frame_header(OVERSIZE_LENGTH, REDIRECTOR, GET_SERVER_INSTANCE, 0, REPLY, user, number))


def serve_connection(conn, port_name, mode, main_port, deadline, ping_period="15s"):
    """Reads and answers frames until the client closes or the server's time is up."""
    try:
        while time.monotonic() < deadline:
            fields, payload = read_frame(conn)
            entry = dict(fields, port=port_name)
            request = None
            try:
                request = heat2.decode_record(payload)
                entry["record"] = value_json(heat2.RECORD, request)
            except heat2.Heat2Error as error:
                entry["decode_error"] = str(error)
            # The bytes of a request that holds a secret show it in the clear: they are not logged.
            if request is None or "<redacted:" not in json.dumps(entry["record"]):
                entry["hex"] = payload.hex().upper()
            if port_name == "redirector" and fields["component"] == REDIRECTOR:
                info = conn.get_ssl_channel_info()
                entry["protocol"] = getattr(info, "protocol_version_str", str(info.protocol_version))
                entry["suite"] = info.cipher_suite
            log(entry)
            if port_name == "main":
                if not answer_main(conn, fields, mode, ping_period, request):
                    break
                continue
            if fields["component"] != REDIRECTOR:
                continue
            if mode == "drop":
                break
            if mode == "silent":
                while time.monotonic() < deadline:
                    time.sleep(0.05)
                break
            answer(conn, fields, mode, main_port)
    except (EOFError, NSPRError):
        pass
    finally:
        try:
            conn.close()
        except NSPRError:
            pass


def serve_ssl(listener, port_name, mode, main_port, deadline, ping_period="15s"):
    while time.monotonic() < deadline:
        try:
            conn, _ = listener.accept(io.seconds_to_interval(1))
        except NSPRError:
            continue  # the accept timed out: look at the clock again
        log({"port": port_name, "event": "accepted"})
        serve_connection(conn, port_name, mode, main_port, deadline, ping_period)
        log({"port": port_name, "event": "closed"})


def serve_stall(port, deadline):
    """A redirector that takes the TCP connection and never answers the handshake."""
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen()
    listener.settimeout(1)
    held = []
    say("listening")
    while time.monotonic() < deadline:
        try:
            conn, _ = listener.accept()
            held.append(conn)
            log({"port": "redirector", "event": "accepted"})
        except socket.timeout:
            pass


def main():
    database, redirector_port, main_port, mode = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    lifetime = float(sys.argv[5]) if len(sys.argv) > 5 else 60.0
    ping_period = sys.argv[6] if len(sys.argv) > 6 else "15s"
    if len(sys.argv) > 7:
        Telemetry.port = int(sys.argv[7])
    deadline = time.monotonic() + lifetime
    # Whatever a client does (a connection held open in silence blocks a read), the process ends
    # shortly after its lifetime.
    watchdog = threading.Timer(lifetime + 2, lambda: os._exit(0))
    watchdog.daemon = True
    watchdog.start()
    if mode == "stall":
        serve_stall(redirector_port, deadline)
        return
    init_nss_server(database)
    redirector = ssl_listener(redirector_port)
    main_server = ssl_listener(main_port)
    threads = [threading.Thread(target=serve_ssl, args=(main_server, "main", mode, main_port, deadline, ping_period),
                                daemon=True)]
    for thread in threads:
        thread.start()
    say("listening")
    serve_ssl(redirector, "redirector", mode, main_port, deadline)


if __name__ == "__main__":
    main()
