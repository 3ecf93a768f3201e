"""The services' state: one SQLite database in the player's home folder.

accounts        one row per account: e-mail, password (salted PBKDF2, never the password), country,
                birth year, opt-ins; its online id is ONLINE_ID_BASE + its row id
personas        an account's display names (unique over all accounts)
device_logins   the devices signed in to an account: the SHA-256 of each device's token
sessions        the keys and tokens the services issued (login session, web session, silent-login
                token): only their SHA-256 is kept, with the account and persona they stand for
game_reports    each game report received: the account, its game type and the decoded report
settings        the user settings an account saved (key and text)
first_party     the mobile SDK's accounts (by their first-party id) and the account each plays as

Every query binds its values; no outside text is ever made part of SQL.
"""

import contextlib
import hashlib
import hmac
import json
import os
import secrets
import sqlite3
import threading
import time

ONLINE_ID_BASE = 1_000_000
PERSONA_ID_BASE = 5_000
PBKDF2_ROUNDS = 100_000

SCHEMA = """
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    email TEXT UNIQUE COLLATE NOCASE,
    password_salt BLOB,
    password_hash BLOB,
    country TEXT NOT NULL DEFAULT 'us',
    birth_year INTEGER,
    opt_in_email INTEGER NOT NULL DEFAULT -1,
    opt_in_third_party INTEGER NOT NULL DEFAULT -1,
    guest INTEGER NOT NULL DEFAULT 0,
    created REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS personas (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    name TEXT NOT NULL UNIQUE COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS device_logins (
    token_hash TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    device TEXT NOT NULL DEFAULT '',
    last_login REAL
);
CREATE TABLE IF NOT EXISTS sessions (
    key_hash TEXT PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('login', 'web', 'silent')),
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    persona_id INTEGER REFERENCES personas(id),
    created REAL NOT NULL,
    ended REAL
);
CREATE TABLE IF NOT EXISTS game_reports (
    id INTEGER PRIMARY KEY,
    account_id INTEGER REFERENCES accounts(id),
    game_type TEXT NOT NULL,
    report TEXT NOT NULL,
    received REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS settings (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    key TEXT NOT NULL,
    data TEXT NOT NULL,
    PRIMARY KEY (account_id, key)
);
CREATE TABLE IF NOT EXISTS first_party (
    first_party_id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL UNIQUE REFERENCES accounts(id)
);
"""


def digest(secret):
    return hashlib.sha256(secret.encode() if isinstance(secret, str) else secret).hexdigest()


def password_hash(password, salt):
    return hashlib.pbkdf2_hmac("sha256", password.encode(), salt, PBKDF2_ROUNDS)


class Store:
    """The database, shared by the servers' threads (one connection under a lock)."""

    def __init__(self, path):
        self.path = path
        self._lock = threading.Lock()
        self._db = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        self._db.row_factory = sqlite3.Row
        self._db.execute("PRAGMA foreign_keys = ON")
        self._db.execute("PRAGMA journal_mode = WAL")
        self._db.executescript(SCHEMA)
        try:
            os.chmod(path, 0o600)
        except OSError:
            pass

    def close(self):
        with self._lock:
            self._db.close()

    def damage(self):
        """What SQLite's quick check finds wrong with the file, or None when it finds nothing."""
        with self._lock:
            found = [row[0] for row in self._db.execute("PRAGMA quick_check").fetchall()]
        return None if found == ["ok"] else "; ".join(found[:3])

    def _one(self, sql, args=()):
        with self._lock:
            return self._db.execute(sql, args).fetchone()

    def _all(self, sql, args=()):
        with self._lock:
            return self._db.execute(sql, args).fetchall()

    def _write(self, sql, args=()):
        with self._lock:
            return self._db.execute(sql, args).lastrowid

    def add_schema(self, script):
        """Creates the tables another module keeps here, unless they are there."""
        with self._lock:
            self._db.executescript(script)

    @contextlib.contextmanager
    def transaction(self):
        """The database for statements that stand or fall together: no other thread reads or
        writes until they are committed (or rolled back when the block raises)."""
        with self._lock:
            self._db.execute("BEGIN IMMEDIATE")
            try:
                yield self._db
            except BaseException:
                self._db.execute("ROLLBACK")
                raise
            self._db.execute("COMMIT")

    # ---- accounts and personas ------------------------------------------------------------

    def create_account(self, email=None, password=None, country="us", birth_year=None, guest=False):
        """A new account's row id; None when the e-mail is taken."""
        salt = secrets.token_bytes(16) if password else None
        hashed = password_hash(password, salt) if password else None
        try:
            return self._write("INSERT INTO accounts (email, password_salt, password_hash, country, birth_year, "
                               "guest, created) VALUES (?, ?, ?, ?, ?, ?, ?)",
                               (email, salt, hashed, country or "us", birth_year, 1 if guest else 0, time.time()))
        except sqlite3.IntegrityError:
            return None

    def account(self, account_id):
        return self._one("SELECT * FROM accounts WHERE id = ?", (account_id,))

    def account_by_email(self, email):
        return self._one("SELECT * FROM accounts WHERE email = ? COLLATE NOCASE", (email,))

    def check_password(self, email, password):
        """The account whose e-mail and password these are, or None."""
        row = self.account_by_email(email)
        if row is None or row["password_hash"] is None:
            return None
        if not hmac.compare_digest(password_hash(password, row["password_salt"]), row["password_hash"]):
            return None
        return row

    def set_opt_ins(self, account_id, email=None, third_party=None):
        if email is not None:
            self._write("UPDATE accounts SET opt_in_email = ? WHERE id = ?", (email, account_id))
        if third_party is not None:
            self._write("UPDATE accounts SET opt_in_third_party = ? WHERE id = ?", (third_party, account_id))

    def create_persona(self, account_id, name):
        """The new persona's id; None when the name is taken."""
        try:
            return self._write("INSERT INTO personas (id, account_id, name) VALUES ("
                               "(SELECT COALESCE(MAX(id), ?) + 1 FROM personas), ?, ?)",
                               (PERSONA_ID_BASE, account_id, name))
        except sqlite3.IntegrityError:
            return None

    def personas(self, account_id):
        return self._all("SELECT id, name FROM personas WHERE account_id = ? ORDER BY id", (account_id,))

    def persona_by_name(self, name):
        return self._one("SELECT * FROM personas WHERE name = ?", (name,))

    # ---- device log-ins -------------------------------------------------------------------

    def add_device_login(self, token, account_id, device=""):
        self._write("INSERT OR REPLACE INTO device_logins (token_hash, account_id, device) VALUES (?, ?, ?)",
                    (digest(token), account_id, device))

    def device_login(self, token):
        """The account a device token signs in to (and notes the log-in), or None."""
        row = self._one("SELECT account_id FROM device_logins WHERE token_hash = ?", (digest(token),))
        if row is None:
            return None
        self._write("UPDATE device_logins SET last_login = ? WHERE token_hash = ?", (time.time(), digest(token)))
        return self.account(row["account_id"])

    # ---- first-party accounts -------------------------------------------------------------

    def first_party_account(self, first_party_id):
        """The account the first-party id plays as, or None before it is linked."""
        row = self._one("SELECT account_id FROM first_party WHERE first_party_id = ?", (first_party_id,))
        return None if row is None else row["account_id"]

    def first_party_id(self, account_id):
        """The first-party id linked to the account, or None."""
        row = self._one("SELECT first_party_id FROM first_party WHERE account_id = ?", (account_id,))
        return None if row is None else row["first_party_id"]

    def link_first_party(self, first_party_id, names):
        """The account the first-party id plays as: on its first sight a new account, whose
        persona takes the first of the names no other persona has, linked to it. Two threads that
        link the same id at once get the same account."""
        with self.transaction() as db:
            row = db.execute("SELECT account_id FROM first_party WHERE first_party_id = ?",
                             (first_party_id,)).fetchone()
            if row is not None:
                return row["account_id"]
            account_id = db.execute("INSERT INTO accounts (created) VALUES (?)", (time.time(),)).lastrowid
            for name in names:
                taken = db.execute("SELECT 1 FROM personas WHERE name = ?", (name,)).fetchone()
                if taken is None:
                    db.execute("INSERT INTO personas (id, account_id, name) VALUES ("
                               "(SELECT COALESCE(MAX(id), ?) + 1 FROM personas), ?, ?)",
                               (PERSONA_ID_BASE, account_id, name))
                    break
            db.execute("INSERT INTO first_party (first_party_id, account_id) VALUES (?, ?)",
                       (first_party_id, account_id))
            return account_id

    # ---- sessions -------------------------------------------------------------------------

    def issue(self, kind, account_id, persona_id=None, prefix=""):
        """A fresh key of the kind for the account; only its digest is kept."""
        key = prefix + secrets.token_hex(16)
        self._write("INSERT INTO sessions (key_hash, kind, account_id, persona_id, created) VALUES (?, ?, ?, ?, ?)",
                    (digest(key), kind, account_id, persona_id, time.time()))
        return key

    def session(self, kind, key):
        """The live session row of that kind the key stands for, or None."""
        if not key:
            return None
        return self._one("SELECT * FROM sessions WHERE key_hash = ? AND kind = ? AND ended IS NULL",
                         (digest(key), kind))

    def end_sessions(self, account_id, kinds=("login", "web")):
        for kind in kinds:
            self._write("UPDATE sessions SET ended = ? WHERE account_id = ? AND kind = ? AND ended IS NULL",
                        (time.time(), account_id, kind))

    # ---- reports and settings -------------------------------------------------------------

    def add_game_report(self, account_id, game_type, report):
        return self._write("INSERT INTO game_reports (account_id, game_type, report, received) VALUES (?, ?, ?, ?)",
                           (account_id, game_type, json.dumps(report, sort_keys=True), time.time()))

    def game_reports(self, account_id=None):
        if account_id is None:
            return self._all("SELECT * FROM game_reports ORDER BY id")
        return self._all("SELECT * FROM game_reports WHERE account_id = ? ORDER BY id", (account_id,))

    def save_setting(self, account_id, key, data):
        self._write("INSERT OR REPLACE INTO settings (account_id, key, data) VALUES (?, ?, ?)", (account_id, key, data))

    def setting(self, account_id, key):
        row = self._one("SELECT data FROM settings WHERE account_id = ? AND key = ?", (account_id, key))
        return None if row is None else row["data"]


def online_id(account_id):
    return ONLINE_ID_BASE + account_id


def account_id_of(online):
    return online - ONLINE_ID_BASE
