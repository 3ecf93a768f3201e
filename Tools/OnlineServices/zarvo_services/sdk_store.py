"""The state of the mobile SDK's services, in the same SQLite database as the other services.

zelk_apps            the maker's games: the game itself and the others the catalogue shows, with
                     their sell, product and catalogue ids
zelk_hardware        the hardware ids the director gave out, one per device model
zelk_devices         each device (by the digest of its id): its anonymous user id and the user id
                     last signed in on it
zelk_push_tokens     the digest of each device's push token and the user id it belongs to
zelk_users           the mobile user ids (anonymous until an account takes one)
zelk_accounts        the social accounts: a user id, the e-mail address, the user name, the password
                     as a salted PBKDF2 digest, the profile, privacy and discoverability settings
zelk_tokens          the encrypted tokens, auth tokens and social id session keys issued: only their
                     SHA-256 digest, the user id, when they lapse and when they were ended
zelk_brisel_users    the social id service's users: one per application user id
zelk_friends         friendships (each pair once, the smaller account id first)
zelk_invitations     invitations waiting for an answer
zelk_blocks          who blocked whom
zelk_reports         reports about users
zelk_stories         the news-feed stories; owner "0" is a story for everyone
zelk_story_privacy   per user and category, whether friends see the user's stories
zelk_owned_games     which games each user id has played
zelk_pushes          the push notifications asked for (this machine delivers none)
zelk_telemetry       every telemetry event posted
zelk_catalogue_logins  the catalogue's log-ins: the device's and the install id's digests
zelk_messages_shown  the in-app messages served to each user id (each is shown once)

Every query binds its values; no outside text is ever made part of SQL. Secrets (passwords,
tokens, session keys, install ids) are only kept as digests.
"""

import hashlib
import hmac
import json
import secrets
import sqlite3
import threading
import time
from contextlib import contextmanager

from .store import password_hash

USER_ID_BASE = 600_000
ACCOUNT_ID_BASE = 9_000_000
BRISEL_ID_BASE = 12_000
STORY_ID_BASE = 70_000

# How long the issued keys live, in seconds (the SDK renews its auth token every 1140 s).
AUTH_TOKEN_SECONDS = 1800
BRISEL_SESSION_SECONDS = 3600
# The most rows the telemetry table keeps; older ones go first.
MAX_TELEMETRY_ROWS = 200_000

EVERYONE, NO_ONE = "EVERYONE", "NO_ONE"

SCHEMA = """
CREATE TABLE IF NOT EXISTS zelk_apps (
    sell_id INTEGER PRIMARY KEY,
    product_id INTEGER NOT NULL UNIQUE,
    bundle_id TEXT NOT NULL UNIQUE,
    dmg_id INTEGER NOT NULL,
    title TEXT NOT NULL,
    brisel_code TEXT NOT NULL,
    category TEXT NOT NULL DEFAULT 'all',
    challengeable INTEGER NOT NULL DEFAULT 0,
    colour TEXT NOT NULL DEFAULT '#c02020'
);
CREATE TABLE IF NOT EXISTS zelk_hardware (
    id INTEGER PRIMARY KEY,
    device_string TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS zelk_users (
    uid INTEGER PRIMARY KEY,
    created REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS zelk_devices (
    device_hash TEXT PRIMARY KEY,
    anon_uid INTEGER REFERENCES zelk_users(uid),
    latest_uid INTEGER REFERENCES zelk_users(uid),
    updated REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS zelk_push_tokens (
    token_hash TEXT PRIMARY KEY,
    uid INTEGER NOT NULL REFERENCES zelk_users(uid),
    updated REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS zelk_accounts (
    quorvex_id INTEGER PRIMARY KEY,
    uid INTEGER NOT NULL UNIQUE REFERENCES zelk_users(uid),
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    username TEXT UNIQUE COLLATE NOCASE,
    password_salt BLOB NOT NULL,
    password_hash BLOB NOT NULL,
    dob TEXT NOT NULL DEFAULT '',
    country TEXT NOT NULL DEFAULT '',
    language TEXT NOT NULL DEFAULT '',
    tos_version TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT '',
    global_optin INTEGER NOT NULL DEFAULT 0,
    third_party_optin INTEGER NOT NULL DEFAULT 0,
    first_name TEXT,
    last_name TEXT,
    mobile_number TEXT,
    gender INTEGER NOT NULL DEFAULT 2,
    display_name_switch INTEGER NOT NULL DEFAULT 0,
    show_email TEXT NOT NULL DEFAULT 'NO_ONE',
    discoverable_email TEXT NOT NULL DEFAULT 'NO_ONE',
    discoverable_facebook TEXT NOT NULL DEFAULT 'NO_ONE',
    profile_visibility TEXT NOT NULL DEFAULT 'Everyone',
    avatar_id INTEGER,
    facebook_id TEXT UNIQUE,
    failures INTEGER NOT NULL DEFAULT 0,
    first_failure REAL,
    locked_until REAL,
    created REAL NOT NULL,
    last_login REAL
);
CREATE TABLE IF NOT EXISTS zelk_tokens (
    token_hash TEXT PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('encrypted', 'auth', 'brisel')),
    uid INTEGER NOT NULL REFERENCES zelk_users(uid),
    created REAL NOT NULL,
    lapses REAL,
    ended REAL
);
CREATE TABLE IF NOT EXISTS zelk_brisel_users (
    brisel_id INTEGER PRIMARY KEY,
    application TEXT NOT NULL,
    application_user_id TEXT NOT NULL,
    game TEXT NOT NULL DEFAULT '',
    created REAL NOT NULL,
    UNIQUE (application, application_user_id)
);
CREATE TABLE IF NOT EXISTS zelk_friends (
    a INTEGER NOT NULL REFERENCES zelk_accounts(quorvex_id),
    b INTEGER NOT NULL REFERENCES zelk_accounts(quorvex_id),
    created REAL NOT NULL,
    PRIMARY KEY (a, b),
    CHECK (a < b)
);
CREATE TABLE IF NOT EXISTS zelk_invitations (
    inviter INTEGER NOT NULL REFERENCES zelk_accounts(quorvex_id),
    invitee INTEGER NOT NULL REFERENCES zelk_accounts(quorvex_id),
    comment TEXT NOT NULL DEFAULT '',
    source TEXT NOT NULL DEFAULT '',
    created REAL NOT NULL,
    PRIMARY KEY (inviter, invitee)
);
CREATE TABLE IF NOT EXISTS zelk_blocks (
    blocker INTEGER NOT NULL REFERENCES zelk_accounts(quorvex_id),
    blocked INTEGER NOT NULL REFERENCES zelk_accounts(quorvex_id),
    created REAL NOT NULL,
    PRIMARY KEY (blocker, blocked)
);
CREATE TABLE IF NOT EXISTS zelk_reports (
    id INTEGER PRIMARY KEY,
    reporter INTEGER NOT NULL,
    target INTEGER NOT NULL,
    country TEXT NOT NULL DEFAULT '',
    language TEXT NOT NULL DEFAULT '',
    message TEXT NOT NULL DEFAULT '',
    received REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS zelk_stories (
    id INTEGER PRIMARY KEY,
    owner TEXT NOT NULL,
    actor TEXT NOT NULL DEFAULT '',
    sell_id INTEGER NOT NULL DEFAULT 0,
    product_id INTEGER NOT NULL DEFAULT 0,
    category TEXT NOT NULL,
    template TEXT NOT NULL DEFAULT '',
    title TEXT NOT NULL DEFAULT '',
    message TEXT NOT NULL DEFAULT '',
    metadata TEXT NOT NULL DEFAULT '',
    image_url TEXT NOT NULL DEFAULT '',
    action_links TEXT NOT NULL DEFAULT '[]',
    challengeable INTEGER NOT NULL DEFAULT 0,
    created REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS zelk_stories_owner ON zelk_stories (owner, created);
CREATE TABLE IF NOT EXISTS zelk_story_privacy (
    uid INTEGER NOT NULL,
    category TEXT NOT NULL,
    shown INTEGER NOT NULL,
    PRIMARY KEY (uid, category)
);
CREATE TABLE IF NOT EXISTS zelk_owned_games (
    uid INTEGER NOT NULL REFERENCES zelk_users(uid),
    sell_id INTEGER NOT NULL,
    build_id TEXT NOT NULL DEFAULT '',
    updated REAL NOT NULL,
    PRIMARY KEY (uid, sell_id)
);
CREATE TABLE IF NOT EXISTS zelk_pushes (
    id INTEGER PRIMARY KEY,
    sender INTEGER NOT NULL,
    target INTEGER NOT NULL,
    template TEXT NOT NULL DEFAULT '',
    message TEXT NOT NULL DEFAULT '',
    created REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS zelk_telemetry (
    id INTEGER PRIMARY KEY,
    received REAL NOT NULL,
    uid TEXT NOT NULL DEFAULT '',
    sell_id INTEGER NOT NULL DEFAULT 0,
    hw_id INTEGER NOT NULL DEFAULT 0,
    device_hash TEXT NOT NULL DEFAULT '',
    build_id TEXT NOT NULL DEFAULT '',
    sdk_version TEXT NOT NULL DEFAULT '',
    session TEXT NOT NULL DEFAULT '',
    event_type INTEGER NOT NULL,
    step INTEGER NOT NULL DEFAULT 0,
    key_type_1 INTEGER NOT NULL DEFAULT 0,
    value_1 TEXT NOT NULL DEFAULT '',
    key_type_2 INTEGER NOT NULL DEFAULT 0,
    value_2 TEXT NOT NULL DEFAULT '',
    timestamp TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS zelk_messages_shown (
    uid INTEGER NOT NULL,
    message_id INTEGER NOT NULL,
    shown REAL NOT NULL,
    PRIMARY KEY (uid, message_id)
);
CREATE TABLE IF NOT EXISTS zelk_catalogue_logins (
    device_hash TEXT PRIMARY KEY,
    install_hash TEXT NOT NULL,
    game_id INTEGER NOT NULL DEFAULT 0,
    first REAL NOT NULL,
    last REAL NOT NULL
);
"""


def digest(secret):
    return hashlib.sha256(secret.encode() if isinstance(secret, str) else secret).hexdigest()


def friend_pair(one, other):
    return (one, other) if one < other else (other, one)


class SdkStore:
    """The SDK's tables, shared by the server's threads (one connection under a lock)."""

    def __init__(self, path):
        self.path = path
        self._lock = threading.RLock()
        self._depth = 0
        self._db = sqlite3.connect(path, check_same_thread=False, isolation_level=None, timeout=30)
        self._db.row_factory = sqlite3.Row
        self._db.execute("PRAGMA foreign_keys = ON")
        self._db.execute("PRAGMA journal_mode = WAL")
        self._db.executescript(SCHEMA)

    def close(self):
        with self._lock:
            self._db.close()

    @contextmanager
    def transaction(self):
        """One atomic change: everything inside happens, or nothing (on an exception). A
        transaction inside another is part of the outer one."""
        with self._lock:
            if self._depth:
                self._depth += 1
                try:
                    yield
                finally:
                    self._depth -= 1
                return
            self._db.execute("BEGIN IMMEDIATE")
            self._depth = 1
            try:
                yield
            except BaseException:
                self._depth = 0
                self._db.execute("ROLLBACK")
                raise
            self._depth = 0
            self._db.execute("COMMIT")

    def one(self, sql, args=()):
        with self._lock:
            return self._db.execute(sql, args).fetchone()

    def all(self, sql, args=()):
        with self._lock:
            return self._db.execute(sql, args).fetchall()

    def write(self, sql, args=()):
        """The number of rows the statement changed."""
        with self._lock:
            return self._db.execute(sql, args).rowcount

    def insert(self, sql, args=()):
        """The row id of the row the statement inserted."""
        with self._lock:
            return self._db.execute(sql, args).lastrowid

    def next_id(self, table, column, base):
        row = self.one(f"SELECT COALESCE(MAX({column}), ?) + 1 AS next FROM {table}", (base,))
        return row["next"]

    # ---- applications and hardware -----------------------------------------------------------

    def add_app(self, sell_id, product_id, bundle_id, dmg_id, title, brisel_code, category="all",
                challengeable=False, colour="#c02020"):
        self.write("INSERT OR IGNORE INTO zelk_apps (sell_id, product_id, bundle_id, dmg_id, title, brisel_code, "
                   "category, challengeable, colour) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   (sell_id, product_id, bundle_id, dmg_id, title, brisel_code, category, 1 if challengeable else 0,
                    colour))

    def app_by_bundle(self, bundle_id):
        return self.one("SELECT * FROM zelk_apps WHERE bundle_id = ?", (bundle_id,))

    def app(self, sell_id):
        return self.one("SELECT * FROM zelk_apps WHERE sell_id = ?", (sell_id,))

    def app_by_product(self, product_id):
        return self.one("SELECT * FROM zelk_apps WHERE product_id = ?", (product_id,))

    def app_by_dmg(self, dmg_id):
        return self.one("SELECT * FROM zelk_apps WHERE dmg_id = ?", (dmg_id,))

    def apps(self):
        return self.all("SELECT * FROM zelk_apps ORDER BY sell_id")

    def hardware_id(self, device_string):
        with self.transaction():
            row = self.one("SELECT id FROM zelk_hardware WHERE device_string = ?", (device_string,))
            if row is not None:
                return row["id"]
            return self.insert("INSERT INTO zelk_hardware (device_string) VALUES (?)", (device_string,))

    # ---- user ids and devices ------------------------------------------------------------------

    def new_user(self):
        uid = self.next_id("zelk_users", "uid", USER_ID_BASE)
        self.write("INSERT INTO zelk_users (uid, created) VALUES (?, ?)", (uid, time.time()))
        return uid

    def user_exists(self, uid):
        return self.one("SELECT uid FROM zelk_users WHERE uid = ?", (uid,)) is not None

    def device(self, device_id):
        return self.one("SELECT * FROM zelk_devices WHERE device_hash = ?", (digest(device_id),))

    def _touch_device(self, device_id, **columns):
        now = time.time()
        self.write("INSERT OR IGNORE INTO zelk_devices (device_hash, updated) VALUES (?, ?)", (digest(device_id), now))
        for column, value in columns.items():
            assert column in ("anon_uid", "latest_uid")
            self.write(f"UPDATE zelk_devices SET {column} = ?, updated = ? WHERE device_hash = ?",
                       (value, now, digest(device_id)))

    def anonymous_uid(self, device_id, make_latest):
        """The device's anonymous user id (a new one when it has none, or when an account took
        its last one); with make_latest it becomes the id last signed in on the device."""
        with self.transaction():
            row = self.device(device_id)
            uid = row["anon_uid"] if row is not None else None
            if uid is None or self.account_by_uid(uid) is not None:
                uid = self.new_user()
                self._touch_device(device_id, anon_uid=uid)
            if make_latest:
                self._touch_device(device_id, latest_uid=uid)
            return uid

    def latest_uid(self, device_id):
        """(the user id last signed in on the device, whether it is anonymous)."""
        with self.transaction():
            row = self.device(device_id)
            if row is None or row["latest_uid"] is None:
                uid = self.anonymous_uid(device_id, make_latest=True)
            else:
                uid = row["latest_uid"]
            return uid, self.account_by_uid(uid) is None

    def device_signed_in(self, device_id, uid):
        self._touch_device(device_id, latest_uid=uid)

    def device_holds(self, device_id, uid):
        """Whether the user id is the device's own anonymous or last signed-in one."""
        row = self.device(device_id)
        return row is not None and uid in (row["anon_uid"], row["latest_uid"])

    def set_push_token(self, token, uid):
        """The device with this push token now belongs to the user id (and to no other)."""
        self.write("INSERT OR REPLACE INTO zelk_push_tokens (token_hash, uid, updated) VALUES (?, ?, ?)",
                   (digest(token), uid, time.time()))

    # ---- accounts --------------------------------------------------------------------------------

    def create_account(self, uid, email, password, username, dob="", country="", language="", tos_version="",
                       status="", global_optin=False, third_party_optin=False):
        """The new account's id; raises sqlite3.IntegrityError when the e-mail, the user name or
        the user id is taken."""
        salt = secrets.token_bytes(16)
        with self.transaction():
            quorvex_id = self.next_id("zelk_accounts", "quorvex_id", ACCOUNT_ID_BASE)
            self.write("INSERT INTO zelk_accounts (quorvex_id, uid, email, username, password_salt, password_hash, "
                       "dob, country, language, tos_version, status, global_optin, third_party_optin, created) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       (quorvex_id, uid, email, username or None, salt, password_hash(password, salt), dob, country,
                        language, tos_version, status, 1 if global_optin else 0, 1 if third_party_optin else 0,
                        time.time()))
            return quorvex_id

    def account(self, quorvex_id):
        return self.one("SELECT * FROM zelk_accounts WHERE quorvex_id = ?", (quorvex_id,))

    def account_by_uid(self, uid):
        return self.one("SELECT * FROM zelk_accounts WHERE uid = ?", (uid,))

    def account_by_email(self, email):
        return self.one("SELECT * FROM zelk_accounts WHERE email = ? COLLATE NOCASE", (email,))

    def account_by_username(self, username):
        return self.one("SELECT * FROM zelk_accounts WHERE username = ? COLLATE NOCASE", (username,))

    def account_by_facebook(self, facebook_id):
        return self.one("SELECT * FROM zelk_accounts WHERE facebook_id = ?", (facebook_id,))

    def sign_in(self, login, password, max_failures, lock_seconds):
        """(the account whose e-mail or user name and password these are, None) or (None, why:
        "wrong" or "locked"). Wrong passwords count against the account: max_failures of them
        within lock_seconds lock it until lock_seconds after the last one."""
        now = time.time()
        with self.transaction():
            row = self.account_by_email(login) or self.account_by_username(login)
            if row is None:
                # The same work either way, so the time taken tells nothing.
                password_hash(password, b"\0" * 16)
                return None, "wrong"
            if row["locked_until"] is not None and row["locked_until"] > now:
                return None, "locked"
            if hmac.compare_digest(password_hash(password, row["password_salt"]), row["password_hash"]):
                self.write("UPDATE zelk_accounts SET failures = 0, first_failure = NULL, locked_until = NULL "
                           "WHERE quorvex_id = ?", (row["quorvex_id"],))
                return row, None
            recent = row["first_failure"] is not None and now - row["first_failure"] < lock_seconds
            failures = row["failures"] + 1 if recent else 1
            if failures >= max_failures:
                self.write("UPDATE zelk_accounts SET failures = 0, first_failure = NULL, locked_until = ? "
                           "WHERE quorvex_id = ?", (now + lock_seconds, row["quorvex_id"]))
                return None, "locked"
            self.write("UPDATE zelk_accounts SET failures = ?, first_failure = ? WHERE quorvex_id = ?",
                       (failures, row["first_failure"] if recent else now, row["quorvex_id"]))
            return None, "wrong"

    def set_password(self, quorvex_id, password):
        salt = secrets.token_bytes(16)
        self.write("UPDATE zelk_accounts SET password_salt = ?, password_hash = ? WHERE quorvex_id = ?",
                   (salt, password_hash(password, salt), quorvex_id))

    def update_account(self, quorvex_id, **columns):
        allowed = ("username", "first_name", "last_name", "mobile_number", "gender", "display_name_switch",
                   "show_email", "discoverable_email", "discoverable_facebook", "profile_visibility", "avatar_id",
                   "facebook_id", "last_login")
        for column, value in columns.items():
            assert column in allowed, column
            self.write(f"UPDATE zelk_accounts SET {column} = ? WHERE quorvex_id = ?", (value, quorvex_id))

    def search_accounts(self, text, offset, count):
        """Accounts whose user name starts with the text, or whose e-mail is the text and may be
        found by it; by user name."""
        prefix = text.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_") + "%"
        return self.all("SELECT * FROM zelk_accounts WHERE username LIKE ? ESCAPE '\\' OR "
                        "(email = ? COLLATE NOCASE AND discoverable_email = 'EVERYONE') "
                        "ORDER BY username COLLATE NOCASE, quorvex_id LIMIT ? OFFSET ?", (prefix, text, count, offset))

    # ---- tokens ----------------------------------------------------------------------------------

    def issue(self, kind, uid, seconds=None, prefix=""):
        """A fresh secret of the kind for the user id; only its digest is kept."""
        token = prefix + secrets.token_urlsafe(24)
        now = time.time()
        self.write("INSERT INTO zelk_tokens (token_hash, kind, uid, created, lapses) VALUES (?, ?, ?, ?, ?)",
                   (digest(token), kind, uid, now, None if seconds is None else now + seconds))
        return token

    def token_uid(self, kind, token):
        """The user id a live secret of the kind stands for, or None."""
        if not token:
            return None
        row = self.one("SELECT uid, lapses FROM zelk_tokens WHERE token_hash = ? AND kind = ? AND ended IS NULL",
                       (digest(token), kind))
        if row is None or (row["lapses"] is not None and row["lapses"] < time.time()):
            return None
        return row["uid"]

    def end_tokens(self, uid, kinds):
        for kind in kinds:
            self.write("UPDATE zelk_tokens SET ended = ? WHERE uid = ? AND kind = ? AND ended IS NULL",
                       (time.time(), uid, kind))

    # ---- the social id service -------------------------------------------------------------------

    def brisel_user(self, application, application_user_id):
        return self.one("SELECT * FROM zelk_brisel_users WHERE application = ? AND application_user_id = ?",
                        (application, application_user_id))

    def brisel_user_by_id(self, brisel_id):
        return self.one("SELECT * FROM zelk_brisel_users WHERE brisel_id = ?", (brisel_id,))

    def add_brisel_user(self, application, application_user_id, game):
        with self.transaction():
            row = self.brisel_user(application, application_user_id)
            if row is not None:
                return row["brisel_id"]
            brisel_id = self.next_id("zelk_brisel_users", "brisel_id", BRISEL_ID_BASE)
            self.write("INSERT INTO zelk_brisel_users (brisel_id, application, application_user_id, game, created) "
                       "VALUES (?, ?, ?, ?, ?)", (brisel_id, application, application_user_id, game, time.time()))
            return brisel_id

    # ---- friends, invitations, blocks ------------------------------------------------------------

    def are_friends(self, one, other):
        return self.one("SELECT 1 FROM zelk_friends WHERE a = ? AND b = ?", friend_pair(one, other)) is not None

    def friends(self, quorvex_id):
        rows = self.all("SELECT a, b FROM zelk_friends WHERE a = ? OR b = ? ORDER BY created, a, b",
                        (quorvex_id, quorvex_id))
        return [row["b"] if row["a"] == quorvex_id else row["a"] for row in rows]

    def befriend(self, one, other):
        with self.transaction():
            self.write("INSERT OR IGNORE INTO zelk_friends (a, b, created) VALUES (?, ?, ?)",
                       friend_pair(one, other) + (time.time(),))
            self.write("DELETE FROM zelk_invitations WHERE (inviter = ? AND invitee = ?) OR (inviter = ? AND invitee = ?)",
                       (one, other, other, one))

    def unfriend(self, one, other):
        return self.write("DELETE FROM zelk_friends WHERE a = ? AND b = ?", friend_pair(one, other))

    def invitation(self, inviter, invitee):
        return self.one("SELECT * FROM zelk_invitations WHERE inviter = ? AND invitee = ?", (inviter, invitee))

    def invite(self, inviter, invitee, comment, source):
        self.write("INSERT OR REPLACE INTO zelk_invitations (inviter, invitee, comment, source, created) "
                   "VALUES (?, ?, ?, ?, ?)", (inviter, invitee, comment, source, time.time()))

    def drop_invitation(self, inviter, invitee):
        return self.write("DELETE FROM zelk_invitations WHERE inviter = ? AND invitee = ?", (inviter, invitee))

    def received_invitations(self, invitee):
        return self.all("SELECT * FROM zelk_invitations WHERE invitee = ? ORDER BY created, inviter", (invitee,))

    def sent_invitations(self, inviter):
        return self.all("SELECT * FROM zelk_invitations WHERE inviter = ? ORDER BY created, invitee", (inviter,))

    def blocked(self, blocker, blocked):
        return self.one("SELECT 1 FROM zelk_blocks WHERE blocker = ? AND blocked = ?", (blocker, blocked)) is not None

    def block(self, blocker, blocked):
        with self.transaction():
            self.write("INSERT OR IGNORE INTO zelk_blocks (blocker, blocked, created) VALUES (?, ?, ?)",
                       (blocker, blocked, time.time()))
            self.unfriend(blocker, blocked)
            self.write("DELETE FROM zelk_invitations WHERE (inviter = ? AND invitee = ?) OR (inviter = ? AND invitee = ?)",
                       (blocker, blocked, blocked, blocker))

    def unblock(self, blocker, blocked):
        return self.write("DELETE FROM zelk_blocks WHERE blocker = ? AND blocked = ?", (blocker, blocked))

    def add_report(self, reporter, target, country, language, message):
        return self.insert("INSERT INTO zelk_reports (reporter, target, country, language, message, received) "
                          "VALUES (?, ?, ?, ?, ?, ?)", (reporter, target, country, language, message, time.time()))

    # ---- stories ---------------------------------------------------------------------------------

    def add_story(self, owner, actor, sell_id, product_id, category, template, title, message, metadata="",
                  image_url="", action_links=(), challengeable=False, created=None):
        with self.transaction():
            story_id = self.next_id("zelk_stories", "id", STORY_ID_BASE)
            self.write("INSERT INTO zelk_stories (id, owner, actor, sell_id, product_id, category, template, title, "
                       "message, metadata, image_url, action_links, challengeable, created) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       (story_id, str(owner), str(actor), sell_id, product_id, category, template, title, message,
                        metadata, image_url, json.dumps(list(action_links)), 1 if challengeable else 0,
                        time.time() if created is None else created))
            return story_id

    def story(self, story_id):
        return self.one("SELECT * FROM zelk_stories WHERE id = ?", (story_id,))

    def stories(self, owners, categories, since, offset, count):
        """Stories of the owners in the categories, newest first."""
        if not owners or not categories:
            return []
        owner_marks = ",".join("?" * len(owners))
        category_marks = ",".join("?" * len(categories))
        return self.all(f"SELECT * FROM zelk_stories WHERE owner IN ({owner_marks}) AND category IN ({category_marks}) "
                        "AND created > ? ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                        tuple(owners) + tuple(categories) + (since, count, offset))

    def delete_story(self, story_id):
        return self.write("DELETE FROM zelk_stories WHERE id = ?", (story_id,))

    def clear_stories(self, owner):
        return self.write("DELETE FROM zelk_stories WHERE owner = ?", (str(owner),))

    def story_privacy(self, uid):
        return {row["category"]: row["shown"] for row in
                self.all("SELECT category, shown FROM zelk_story_privacy WHERE uid = ?", (uid,))}

    def set_story_privacy(self, uid, category, shown):
        self.write("INSERT OR REPLACE INTO zelk_story_privacy (uid, category, shown) VALUES (?, ?, ?)",
                   (uid, category, 1 if shown else 0))

    # ---- games, pushes -----------------------------------------------------------------------------

    def set_owned_game(self, uid, sell_id, build_id):
        self.write("INSERT OR REPLACE INTO zelk_owned_games (uid, sell_id, build_id, updated) VALUES (?, ?, ?, ?)",
                   (uid, sell_id, build_id, time.time()))

    def owned_games(self, uid):
        return [row["sell_id"] for row in
                self.all("SELECT sell_id FROM zelk_owned_games WHERE uid = ? ORDER BY sell_id", (uid,))]

    def add_push(self, sender, target, template, message):
        return self.insert("INSERT INTO zelk_pushes (sender, target, template, message, created) VALUES (?, ?, ?, ?, ?)",
                          (sender, target, template, message, time.time()))

    # ---- in-app messages ------------------------------------------------------------------------------

    def messages_shown(self, uid):
        return {row["message_id"] for row in self.all("SELECT message_id FROM zelk_messages_shown WHERE uid = ?",
                                                       (uid,))}

    def mark_message_shown(self, uid, message_id):
        self.write("INSERT OR IGNORE INTO zelk_messages_shown (uid, message_id, shown) VALUES (?, ?, ?)",
                   (uid, message_id, time.time()))

    # ---- telemetry and the catalogue ---------------------------------------------------------------

    def add_telemetry(self, common, events):
        """Keeps the posted events (all or none); the oldest rows go once the table is full."""
        now = time.time()
        with self.transaction():
            for event in events:
                self.write("INSERT INTO zelk_telemetry (received, uid, sell_id, hw_id, device_hash, build_id, "
                           "sdk_version, session, event_type, step, key_type_1, value_1, key_type_2, value_2, "
                           "timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           (now, common["uid"], common["sell_id"], common["hw_id"], common["device_hash"],
                            common["build_id"], common["sdk_version"], event["session"], event["event_type"],
                            event["step"], event["key_type_1"], event["value_1"], event["key_type_2"],
                            event["value_2"], event["timestamp"]))
            self.write("DELETE FROM zelk_telemetry WHERE id <= (SELECT MAX(id) FROM zelk_telemetry) - ?",
                       (MAX_TELEMETRY_ROWS,))

    def telemetry(self):
        return self.all("SELECT * FROM zelk_telemetry ORDER BY id")

    def catalogue_login(self, device_id, install_id, game_id):
        """Whether the device may log in with this install id: the first log-in of a device
        records it; a later one must give the same."""
        now = time.time()
        with self.transaction():
            row = self.one("SELECT install_hash FROM zelk_catalogue_logins WHERE device_hash = ?", (digest(device_id),))
            if row is None:
                self.write("INSERT INTO zelk_catalogue_logins (device_hash, install_hash, game_id, first, last) "
                           "VALUES (?, ?, ?, ?, ?)", (digest(device_id), digest(install_id), game_id, now, now))
                return True
            if not hmac.compare_digest(row["install_hash"], digest(install_id)):
                return False
            self.write("UPDATE zelk_catalogue_logins SET last = ?, game_id = ? WHERE device_hash = ?",
                       (now, game_id, digest(device_id)))
            return True
