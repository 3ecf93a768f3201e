"""The online services: the redirector and the main server, answered from the store.

The redirector answers getServerInstance with the main server's address; the main server signs
players in (device token, the mobile SDK's auth token, e-mail and password, silent-login token,
persona), creates accounts and
personas, issues the web session key the web components accept, keeps user settings and game
reports, keeps each player's friend list (the association list "friendList", whose changes are
always mutual), looks players up by name or id, and answers the utility calls every connection
makes. An SDK account plays as the persona linked to it (first_party.py). Each connection keeps the account
it signed in to; a request that needs one before that is refused. A request no component here
answers gets the framework's "command not found" error reply, one whose payload is no record or
whose members have other types than its call's record the framework's own failure.

Every decoded request is logged as one JSON line with its secrets replaced by a digest.
"""

import json
import threading
import time

from . import heat2
from .fire import (COMMAND_NOT_FOUND, NOTIFICATION, FrameError, frame, integer, number_of, persona, pre_auth_answer,
                   read_frame, record, record_list, record_member, reply_frame, string_map, string_member, text_of, value_json,
                   instance_info)
from .first_party import FirstParty
from .social import Social
from .store import account_id_of, online_id

REDIRECTOR, GET_SERVER_INSTANCE = 5, 1
AUTHENTICATION = 1
CREATE_ACCOUNT, UPDATE_ACCOUNT, GET_ACCOUNT, GET_PASSWORD_RULES = 10, 20, 30, 38
LOGIN, ACCEPT_TOS, GET_TOS_INFO, SILENT_LOGIN, CHECK_AGE_REQ = 40, 41, 42, 50, 51
EXPRESS_LOGIN, LOGOUT, CREATE_PERSONA, LIST_PERSONAS, LOGIN_PERSONA, LOGOUT_PERSONA = 60, 70, 80, 100, 110, 120
LIST_DEVICE_ACCOUNTS, PELMAR_LOGIN, CREATE_WAL_USER_SESSION, DEVICE_LOGIN_GUEST = 143, 152, 230, 300
ACCEPT_LEGAL_DOCS, GET_LEGAL_DOCS_INFO = 241, 242
UTIL, FETCH_CLIENT_CONFIG, PING, PRE_AUTH, POST_AUTH = 9, 1, 2, 7, 8
USER_SETTINGS_LOAD, USER_SETTINGS_SAVE, FILTER_FOR_PROFANITY = 10, 11, 20
USER_SESSIONS, UPDATE_NETWORK_INFO, RESUME_SESSION = 30722, 20, 35
NOTIFY_USER_ADDED, NOTIFY_USER_REMOVED = 2, 3
ASSOCIATION_LISTS, ADD_USERS_TO_LIST, REMOVE_USERS_FROM_LIST, GET_LISTS = 25, 1, 2, 6
LOOKUP_USER, LOOKUP_USERS = 12, 13
GAME_REPORTING, SUBMIT_OFFLINE_GAME_REPORT = 28, 2

# Authentication errors (component 1).
INVALID_USER, INVALID_PASSWORD, INVALID_TOKEN, PERSONA_NOT_FOUND = 11, 12, 13, 18
INVALID_FIELD, ACCOUNT_EXISTS = 21, 15
AUTH_REQUIRED = 0x4004  # the framework's "authentication required"
SYSTEM_ERROR = 0x4001  # the framework's own failure (ERR_SYSTEM)
CONFIG_NOT_FOUND, SETTINGS_RECORD_NOT_FOUND = 100, 200
FIELD_PASSWORD, FIELD_EMAIL, FIELD_DISPLAY_NAME, CAUSE_DUPLICATE_VALUE, CAUSE_TOO_SHORT = 1, 2, 4, 4, 7
MIN_PASSWORD, MAX_PASSWORD = 6, 16
MAX_PERSONA_NAME = 19
FRIEND_LIST_NAME, FRIEND_LIST_TYPE = "friendList", 1
# The most friends a list holds: the game keeps at most 100.
MAX_FRIENDS = 100


# The refusals of a sign-in that the game's account flow tells apart (component 1), by the names
# a test gives them to refuse_sign_in.
SIGN_IN_REFUSALS = {"too young": 0x10, "persona inactive": 0x13, "persona banned": 0x20, "deactivated": 0x29,
                    "banned": 0x2B, "disabled": 0x2C}


# The legal documents the web server hosts, by their paths there (web.LEGAL_DOCUMENTS).
LEGAL_PATHS = {"terms": "/legal/terms.txt", "privacy": "/legal/privacy.txt"}


# Association-list errors and the user sessions' "user not found": the error field carries the
# code, the client adds the component of the reply.
LIST_USER_NOT_FOUND, LIST_CANNOT_INCLUDE_SELF, LIST_MEMBER_ALREADY_IN, LIST_MEMBER_NOT_FOUND = 1, 3, 5, 6
LIST_NOT_FOUND, LIST_FULL, LIST_NON_MUTUAL_NOT_SUPPORTED = 10, 11, 15
USER_NOT_FOUND = 1
# The largest request read: the client's own records are a few KiB.
MAX_REQUEST_BYTES = 256 * 1024
GAME_CONFIG = (("CrashBonus", "250"), ("SlowMotionScale", "0.5"), ("ShowTips", "1"))


class Connection:
    """What one client connection has signed in to."""

    def __init__(self):
        self.pending_account = None  # a login that still has to pick a persona
        self.account = None
        self.persona = None
        # A device token this connection logged in with that names no account yet: the account
        # the connection creates next becomes that device's.
        self.unknown_token = None


class OnlineServices:
    def __init__(self, store, ferroby_host, log, ping_period="15s"):
        self.store = store
        self.social = Social(store)
        self.first_party = FirstParty(store, lambda name: persona_names(name[:MAX_PERSONA_NAME]))
        self.ferroby_host = ferroby_host
        self.log = log
        self.ping_period = ping_period
        self.main_port = 0
        self.stopping = threading.Event()
        self.refusals = {}  # account id -> the refusal its sign-ins meet (set by tests only)
        self.terms_asked = set()  # accounts whose log-ins ask for the legal documents (tests only)

    def refuse_sign_in(self, account_id, refusal=None):
        """Test control: every later sign-in of the account is refused as named (a key of
        SIGN_IN_REFUSALS), or signs in again with None. Nothing else sets it."""
        if refusal is None:
            self.refusals.pop(account_id, None)
        else:
            self.refusals[account_id] = SIGN_IN_REFUSALS[refusal]

    def ask_terms(self, account_id, asked=True):
        """Test control: every later log-in of the account asks the player to accept the legal
        documents the web server hosts (LEGAL_PATHS), as a new version of them would; nothing else
        sets it."""
        if asked:
            self.terms_asked.add(account_id)
        else:
            self.terms_asked.discard(account_id)

    # ---- serving --------------------------------------------------------------------------

    def serve(self, listener, port_name):
        """Accepts and serves connections (each on a thread of its own) until stop()."""
        import nss.io as io
        from nss.error import NSPRError

        while not self.stopping.is_set():
            try:
                conn, _ = listener.accept(io.seconds_to_interval(1))
            except NSPRError:
                continue  # the accept timed out: look at the flag again
            threading.Thread(target=self.serve_connection, args=(conn, port_name), daemon=True).start()

    def stop(self):
        self.stopping.set()

    def close(self):
        """Closes the SDK tables' connection once nothing serves any more (after stop()): the
        database's last connection closing folds its write-ahead log back into the file."""
        self.first_party.close()

    def serve_connection(self, conn, port_name):
        from nss.error import NSPRError

        state = Connection()
        self.log({"port": port_name, "event": "accepted"})
        try:
            while not self.stopping.is_set():
                fields, payload = read_frame(conn, MAX_REQUEST_BYTES)
                entry = dict(fields, port=port_name)
                try:
                    request = heat2.decode_record(payload)
                    entry["record"] = value_json(heat2.RECORD, request)
                except heat2.Heat2Error as error:
                    request = None
                    entry["decode_error"] = str(error)
                self.log(entry)
                for out in self.answer(fields, request, state, port_name):
                    conn.send(out)
        except (EOFError, FrameError, NSPRError) as error:
            self.log({"port": port_name, "event": "closed", "why": str(error)})
        finally:
            if state.account is not None:
                self.store.end_sessions(state.account, kinds=("login",))
            try:
                conn.close()
            except NSPRError:
                pass

    # ---- answers --------------------------------------------------------------------------

    def answer(self, fields, request, state, port_name):
        """The frames that answer one request."""
        key = (fields["component"], fields["command"])
        if request is None:
            # The payload is no record: refused as the framework refuses what it cannot read.
            return [reply_frame(fields, SYSTEM_ERROR, heat2.Record([]))]
        if port_name == "redirector":
            if key != (REDIRECTOR, GET_SERVER_INSTANCE):
                return [reply_frame(fields, COMMAND_NOT_FOUND, heat2.Record([]))]
            return [reply_frame(fields, 0, instance_info("127.0.0.1", self.main_port, True))]
        handler = self.HANDLERS.get(key)
        if handler is None:
            self.log({"port": port_name, "event": "not answered", "component": key[0], "command": key[1]})
            return [reply_frame(fields, COMMAND_NOT_FOUND, heat2.Record([]))]
        if handler.__name__ not in self.OPEN and state.account is None:
            return [reply_frame(fields, AUTH_REQUIRED, heat2.Record([]))]
        try:
            result = handler(self, request, state)
        except (AttributeError, TypeError, ValueError) as error:
            # A member of another type than the call's record has: the request is refused.
            self.log({"port": port_name, "event": "refused", "component": key[0], "command": key[1],
                      "why": type(error).__name__})
            return [reply_frame(fields, SYSTEM_ERROR, heat2.Record([]))]
        error, reply = result[0], result[1]
        frames = [reply_frame(fields, error, reply)]
        if len(result) > 2 and result[2] == "signed in":
            frames.append(frame(USER_SESSIONS, NOTIFY_USER_ADDED, 0, NOTIFICATION, fields["user"], 0,
                                self.user_added(state)))
            self.log({"port": port_name, "event": "user added", "user": online_id(state.account)})
        elif len(result) > 2 and result[2] == "signed out":
            frames.append(frame(USER_SESSIONS, NOTIFY_USER_REMOVED, 0, NOTIFICATION, fields["user"], 0,
                                record(integer("BUID", result[3]))))
        return frames

    def user_added(self, state):
        user = record(integer("ID", online_id(state.account)), string_member("NAME", self.persona_name(state)))
        return record(record_member("DATA", heat2.Record([])), heat2.Member.of("USER", heat2.RECORD, user))

    def persona_name(self, state):
        for row in self.store.personas(state.account):
            if row["id"] == state.persona:
                return row["name"]
        return ""

    def personas_list(self, account_id):
        return [persona(row["name"], row["id"]) for row in self.store.personas(account_id)]

    def session_info(self, state, key=None):
        """The SessionInfo of the connection's sign-in, with a new login session key unless one
        is given."""
        account = self.store.account(state.account)
        key = key or self.store.issue("login", state.account, state.persona)
        return record(integer("BUID", online_id(state.account)), string_member("KEY", key),
                      string_member("MAIL", account["email"] or ""),
                      heat2.Member.of("PDTL", heat2.RECORD, persona(self.persona_name(state), state.persona)),
                      integer("UID", state.account))

    def sign_in(self, state, account_id, persona_id=None):
        """Completes a sign-in: the connection's account and persona (its first by default)."""
        state.pending_account = None
        state.account = account_id
        personas = self.store.personas(account_id)
        if persona_id is None and personas:
            persona_id = personas[0]["id"]
        state.persona = persona_id

    def full_login(self, state, account_id, with_token):
        if account_id in self.refusals:
            return self.refusals[account_id], heat2.Record([])
        self.sign_in(state, account_id)
        members = [heat2.Member.of("SESS", heat2.RECORD, self.session_info(state)), integer("SPAM", 1)]
        if with_token:
            members.append(string_member("PCTK", self.store.issue("silent", account_id)))
        return 0, record(*members), "signed in"

    def partial_login(self, state, account_id):
        """A log-in that names the account; the client picks the persona next."""
        if account_id in self.refusals:
            return self.refusals[account_id], heat2.Record([])
        state.pending_account = account_id
        members = [record_list("PLST", self.personas_list(account_id)),
                   string_member("PCTK", self.store.issue("silent", account_id)), integer("SPAM", 1),
                   integer("UID", account_id)]
        if account_id in self.terms_asked:
            # The documents to accept, on the web server: the client fetches and shows them.
            members += [integer("NTOS", 1), string_member("LDHT", self.ferroby_host),
                        string_member("PRIV", LEGAL_PATHS["privacy"]), string_member("TSUI", LEGAL_PATHS["terms"])]
        return 0, record(*members)

    def token_account(self, token):
        """The account a log-in token signs in to: a device's own, or the one linked to the SDK
        account whose auth token it is; None for any other token."""
        account = self.store.device_login(token)
        if account is not None:
            return account["id"]
        return self.first_party.account_of_token(token)

    def on_login(self, request, state):
        token, mail = text_of(request, "TOKN"), text_of(request, "MAIL")
        if token and not mail:
            account = self.token_account(token)
            if account is None:
                state.unknown_token = token
                return INVALID_USER, heat2.Record([])
            return self.partial_login(state, account)
        account = self.store.check_password(mail, text_of(request, "PASS"))
        if account is None:
            return INVALID_PASSWORD, heat2.Record([])
        return self.partial_login(state, account["id"])

    def on_express_login(self, request, state):
        account = self.store.check_password(text_of(request, "MAIL"), text_of(request, "PASS"))
        if account is None:
            return INVALID_PASSWORD, heat2.Record([])
        return self.full_login(state, account["id"], True)

    def on_silent_login(self, request, state):
        session = self.store.session("silent", text_of(request, "AUTH"))
        if session is None:
            return INVALID_TOKEN, heat2.Record([])
        return self.full_login(state, session["account_id"], False)

    def on_pelmar_login(self, request, state):
        account = self.token_account(text_of(request, "AUTH"))
        if account is None:
            return INVALID_TOKEN, heat2.Record([])
        return self.full_login(state, account, True)

    def on_login_persona(self, request, state):
        owner = state.pending_account if state.pending_account is not None else state.account
        row = self.store.persona_by_name(text_of(request, "PNAM"))
        if owner is None or row is None or row["account_id"] != owner:
            return PERSONA_NOT_FOUND, heat2.Record([])
        self.sign_in(state, owner, row["id"])
        return 0, self.session_info(state), "signed in"

    def on_logout(self, request, state):
        account = state.account
        self.store.end_sessions(account)
        state.account = state.persona = None
        return 0, heat2.Record([]), "signed out", online_id(account)

    def on_logout_persona(self, request, state):
        return 0, heat2.Record([])

    def on_list_personas(self, request, state):
        return 0, record(record_list("PINF", self.personas_list(state.account)))

    def on_get_account(self, request, state):
        account = self.store.account(state.account)
        return 0, record(string_member("CO", account["country"]), integer("GOPT", account["opt_in_email"]),
                         integer("TPOT", account["opt_in_third_party"]), integer("UID", state.account))

    def on_update_account(self, request, state):
        opt = {}
        for tag, name in (("OPT1", "email"), ("OPT3", "third_party")):
            if text_of(request, tag) and number_of(request, tag) != -1:
                opt[name] = number_of(request, tag)
        self.store.set_opt_ins(state.account, **opt)
        return 0, record(string_member("PCTK", self.store.issue("silent", state.account)))

    def on_create_account(self, request, state):
        mail, password, name = text_of(request, "MAIL"), text_of(request, "PASS"), text_of(request, "PNAM")
        if len(password) < MIN_PASSWORD or len(password) > MAX_PASSWORD:
            return INVALID_FIELD, field_errors(FIELD_PASSWORD, CAUSE_TOO_SHORT)
        if name and self.store.persona_by_name(name) is not None:
            return INVALID_FIELD, field_errors(FIELD_DISPLAY_NAME, CAUSE_DUPLICATE_VALUE)
        account = self.store.create_account(mail, password, text_of(request, "CTRY") or "us",
                                            number_of(request, "BYR") or None)
        if account is None:
            # A taken e-mail: "already exists", the e-mail field named as the duplicate.
            return ACCOUNT_EXISTS, field_errors(FIELD_EMAIL, CAUSE_DUPLICATE_VALUE)
        self.log({"port": "main", "event": "account created", "user": online_id(account)})
        if state.unknown_token is not None:
            # The device whose token named no account signs in to this one from now on.
            self.store.add_device_login(state.unknown_token, account, device="account created")
            state.unknown_token = None
            self.log({"port": "main", "event": "device linked", "user": online_id(account)})
        state.pending_account = account
        return 0, record(string_member("PNAM", name), integer("UID", account))

    def on_create_persona(self, request, state):
        owner = state.pending_account if state.pending_account is not None else state.account
        if owner is None:
            return AUTH_REQUIRED, heat2.Record([])
        # The game asks every new account for the same persona name: one taken by another account
        # gives the first free numbered variant of it, which the reply names.
        pid = None
        for name in persona_names(text_of(request, "PNAM")):
            pid = self.store.create_persona(owner, name)
            if pid is not None:
                break
        if pid is None:
            return INVALID_FIELD, field_errors(FIELD_DISPLAY_NAME, CAUSE_DUPLICATE_VALUE)
        self.log({"port": "main", "event": "persona created", "persona": pid})
        return 0, persona(name, pid)

    def on_check_age(self, request, state):
        under_age = number_of(request, "BYR") > time.gmtime().tm_year - 13
        return 0, record(integer("ANON", 0), integer("PEND", 1 if under_age else 0), integer("SPAM", 0 if under_age else 1))

    def on_legal_docs_info(self, request, state):
        # The documents a new account accepts: those the web server hosts, which the client
        # fetches from there.
        return 0, record(string_member("LHST", self.ferroby_host), integer("PMC", 0),
                         string_member("PPUI", LEGAL_PATHS["privacy"]), string_member("TSUI", LEGAL_PATHS["terms"]),
                         integer("VYMC", 0))

    def on_tos_info(self, request, state):
        return 0, record(integer("PMC", 0), string_member("PRIV", ""), string_member("THST", ""),
                         string_member("TURI", ""), integer("VYMC", 0))

    def on_accepted(self, request, state):
        return 0, heat2.Record([])

    def on_password_rules(self, request, state):
        return 0, record(integer("MAXS", MAX_PASSWORD), integer("MINS", MIN_PASSWORD),
                         string_member("VDCH", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"))

    def on_device_accounts(self, request, state):
        return 0, record(record_list("USRL", []))

    def on_web_session(self, request, state):
        return 0, self.session_info(state, self.store.issue("web", state.account, state.persona, prefix="wal-"))

    def on_pre_auth(self, request, state):
        return 0, pre_auth_answer(self.ping_period, "zarvo-local")

    def on_post_auth(self, request, state):
        return 0, heat2.Record([])

    def on_ping(self, request, state):
        return 0, record(integer("STIM", int(time.time())))

    def on_empty(self, request, state):
        return 0, heat2.Record([])

    def on_client_config(self, request, state):
        configs = {"Url": (("ferroby_host_secure", self.ferroby_host), ("view_model", "ferroby/view_model"),
                           ("friend_upload", "ferroby/friend_upload")),
                   "Game": GAME_CONFIG}
        pairs = configs.get(text_of(request, "CFID"))
        if pairs is None:
            return CONFIG_NOT_FOUND, heat2.Record([])
        return 0, record(string_map("CONF", pairs))

    def on_settings_load(self, request, state):
        key = text_of(request, "KEY")
        data = self.store.setting(state.account, key)
        if data is None:
            return SETTINGS_RECORD_NOT_FOUND, heat2.Record([])
        return 0, record(string_member("DATA", data), string_member("KEY", key))

    def on_settings_save(self, request, state):
        self.store.save_setting(state.account, text_of(request, "KEY"), text_of(request, "DATA"))
        return 0, heat2.Record([])

    def on_filter(self, request, state):
        member = request.get("TLST")
        judged = [record(integer("DIRT", 0), string_member("UTXT", text_of(entry, "UTXT")))
                  for entry in (member.value.items if member is not None else [])]
        return 0, record(record_list("TLST", judged))

    # ---- friends: the association list "friendList" and user look-ups -----------------------

    @staticmethod
    def friend_list_id():
        return record(string_member("LNM", FRIEND_LIST_NAME), integer("TYPE", FRIEND_LIST_TYPE))

    def external_id(self, account_id):
        """The player's first-party id: its SDK account's, or for a device's own account (which
        has no other system's id) the online id."""
        first_party_id = self.store.first_party_id(account_id)
        return first_party_id if first_party_id is not None else online_id(account_id)

    def member_id(self, account_id):
        """A ListMemberId: the online id, the persona name and the first-party id."""
        return record(integer("BLID", online_id(account_id)), string_member("PNAM", self.social.name_of(account_id)),
                      integer("XREF", self.external_id(account_id)), integer("XTYP", 0))

    def user_identification(self, account_id):
        return record(integer("AID", account_id), integer("EXID", self.external_id(account_id)),
                      integer("ID", online_id(account_id)), string_member("NAME", self.social.name_of(account_id)))

    def user_named(self, identification):
        """The account a UserIdentification or ListMemberId names: by online id, else by persona
        name or an SDK account's user name, else by first-party id (or a device account's online
        id); None when no player has it. An SDK account met here for the first time is linked to
        a persona of its own."""
        for tag in ("ID", "BLID"):
            if number_of(identification, tag):
                return self.social.account_of_online_id(number_of(identification, tag))
        for tag in ("NAME", "PNAM"):
            name = text_of(identification, tag)
            if name:
                account = self.social.account_named(name)
                return account if account is not None else self.first_party.account_named(name)
        for tag in ("EXID", "XREF"):
            external = number_of(identification, tag)
            if external:
                account = self.store.first_party_account(external)
                if account is None:
                    account = self.first_party.account_of_id(external)
                return account if account is not None else self.social.account_of_online_id(external)
        return None

    def on_get_lists(self, request, state):
        members = [record(record_member("LMID", self.member_id(friend)), integer("TIME", int(added)))
                   for friend, _, added in self.social.friends(state.account)]
        info = record(record_member("LID", self.friend_list_id()), integer("LMS", MAX_FRIENDS))
        one = record(record_member("INFO", info), record_list("MEML", members), integer("TOCT", len(members)))
        return 0, record(record_list("LMAP", [one]))

    def list_update(self, request, state):
        """The accounts an update names, or an error: the list must be the friend list and the
        action mutual (friendships here go both ways), and every member must be a player."""
        list_id = request.get("LID")
        named = list_id.value if list_id is not None and list_id.type == heat2.RECORD else None
        if named is None or not (text_of(named, "LNM") == FRIEND_LIST_NAME or number_of(named, "TYPE") == FRIEND_LIST_TYPE):
            return LIST_NOT_FOUND, None
        if number_of(request, "MUTA") != 1:
            return LIST_NON_MUTUAL_NOT_SUPPORTED, None
        members = request.get("BIDL")
        accounts = []
        for member in members.value.items if members is not None else []:
            account = self.user_named(member)
            if account is None:
                return LIST_USER_NOT_FOUND, None
            if account == state.account:
                return LIST_CANNOT_INCLUDE_SELF, None
            if account not in accounts:
                accounts.append(account)
        return 0, accounts

    def on_add_users_to_list(self, request, state):
        error, accounts = self.list_update(request, state)
        if error:
            return error, heat2.Record([])
        if len(self.social.friends(state.account)) + len(accounts) > MAX_FRIENDS:
            return LIST_FULL, heat2.Record([])
        added = [account for account in accounts if self.social.befriend(state.account, account)]
        if accounts and not added:
            return LIST_MEMBER_ALREADY_IN, heat2.Record([])
        self.log({"port": "main", "event": "friends added", "user": online_id(state.account),
                  "friends": [online_id(account) for account in added]})
        infos = [record(record_member("LMID", self.member_id(account)), integer("TIME", int(time.time())))
                 for account in added]
        return 0, record(record_list("LMID", infos), record_list("REM", []))

    def on_remove_users_from_list(self, request, state):
        error, accounts = self.list_update(request, state)
        if error:
            return error, heat2.Record([])
        removed = [account for account in accounts if self.social.unfriend(state.account, account)]
        if accounts and not removed:
            return LIST_MEMBER_NOT_FOUND, heat2.Record([])
        self.log({"port": "main", "event": "friends removed", "user": online_id(state.account),
                  "friends": [online_id(account) for account in removed]})
        return 0, record(record_list("LMID", []), record_list("REM", [self.member_id(a) for a in removed]))

    def user_data(self, account_id):
        return record(integer("FLGS", 0), record_member("USER", self.user_identification(account_id)))

    def on_lookup_user(self, request, state):
        account = self.user_named(request)
        if account is None:
            return USER_NOT_FOUND, heat2.Record([])
        return 0, self.user_data(account)

    def on_lookup_users(self, request, state):
        wanted = request.get("ULST")
        found = []
        for identification in wanted.value.items if wanted is not None else []:
            account = self.user_named(identification)
            if account is not None and account not in found:
                found.append(account)
        return 0, record(record_list("ULST", [self.user_data(account) for account in found]))

    def on_game_report(self, request, state):
        report = request.get("RPRT")
        game_type, decoded = "", {}
        if report is not None and report.type == heat2.RECORD:
            game_type = text_of(report.value, "GTYP")
            decoded = value_json(heat2.RECORD, report.value)
        row = self.store.add_game_report(state.account, game_type, decoded)
        self.log({"port": "main", "event": "game report", "report": row, "GTYP": game_type})
        return 0, heat2.Record([])

    HANDLERS = {
        (AUTHENTICATION, LOGIN): on_login,
        (AUTHENTICATION, EXPRESS_LOGIN): on_express_login,
        (AUTHENTICATION, SILENT_LOGIN): on_silent_login,
        (AUTHENTICATION, PELMAR_LOGIN): on_pelmar_login,
        (AUTHENTICATION, LOGIN_PERSONA): on_login_persona,
        (AUTHENTICATION, LOGOUT): on_logout,
        (AUTHENTICATION, LOGOUT_PERSONA): on_logout_persona,
        (AUTHENTICATION, LIST_PERSONAS): on_list_personas,
        (AUTHENTICATION, GET_ACCOUNT): on_get_account,
        (AUTHENTICATION, UPDATE_ACCOUNT): on_update_account,
        (AUTHENTICATION, CREATE_ACCOUNT): on_create_account,
        (AUTHENTICATION, CREATE_PERSONA): on_create_persona,
        (AUTHENTICATION, CHECK_AGE_REQ): on_check_age,
        (AUTHENTICATION, GET_LEGAL_DOCS_INFO): on_legal_docs_info,
        (AUTHENTICATION, GET_TOS_INFO): on_tos_info,
        (AUTHENTICATION, ACCEPT_LEGAL_DOCS): on_accepted,
        (AUTHENTICATION, ACCEPT_TOS): on_accepted,
        (AUTHENTICATION, GET_PASSWORD_RULES): on_password_rules,
        (AUTHENTICATION, LIST_DEVICE_ACCOUNTS): on_device_accounts,
        (AUTHENTICATION, CREATE_WAL_USER_SESSION): on_web_session,
        (UTIL, PRE_AUTH): on_pre_auth,
        (UTIL, POST_AUTH): on_post_auth,
        (UTIL, PING): on_ping,
        (UTIL, FETCH_CLIENT_CONFIG): on_client_config,
        (UTIL, USER_SETTINGS_LOAD): on_settings_load,
        (UTIL, USER_SETTINGS_SAVE): on_settings_save,
        (UTIL, FILTER_FOR_PROFANITY): on_filter,
        (USER_SESSIONS, RESUME_SESSION): on_empty,
        (USER_SESSIONS, UPDATE_NETWORK_INFO): on_empty,
        (ASSOCIATION_LISTS, GET_LISTS): on_get_lists,
        (ASSOCIATION_LISTS, ADD_USERS_TO_LIST): on_add_users_to_list,
        (ASSOCIATION_LISTS, REMOVE_USERS_FROM_LIST): on_remove_users_from_list,
        (USER_SESSIONS, LOOKUP_USER): on_lookup_user,
        (USER_SESSIONS, LOOKUP_USERS): on_lookup_users,
        (GAME_REPORTING, SUBMIT_OFFLINE_GAME_REPORT): on_game_report,
    }
    # The calls a connection makes before it has signed in.
    OPEN = {"on_login", "on_express_login", "on_silent_login", "on_pelmar_login", "on_login_persona",
            "on_create_account", "on_create_persona", "on_check_age", "on_legal_docs_info", "on_tos_info",
            "on_accepted", "on_password_rules", "on_device_accounts", "on_pre_auth", "on_post_auth", "on_ping",
            "on_client_config", "on_filter", "on_empty"}


def persona_names(asked, tries=1000):
    """The name asked for, then its numbered variants ("Driver01", "Driver02", ...), each within
    the longest persona name; nothing for an empty name."""
    if not asked:
        return
    yield asked
    stem = asked.rstrip("0123456789")
    digits = asked[len(stem):]
    first = int(digits) + 1 if digits else 2
    for number in range(first, first + tries):
        suffix = f"{number:0{max(len(digits), 2)}d}"
        yield stem[:MAX_PERSONA_NAME - len(suffix)] + suffix


def field_errors(field, cause):
    return record(record_list("LIST", [record(integer("ERR", cause), integer("FLD", field))]))


def json_log(stream):
    """A log function writing one JSON line per entry to the stream, under a lock."""
    lock = threading.Lock()

    def log(entry):
        with lock:
            stream.write(json.dumps(dict(entry, at=round(time.time(), 3)), sort_keys=True) + "\n")
            stream.flush()

    return log


__all__ = ["OnlineServices", "json_log", "account_id_of"]
