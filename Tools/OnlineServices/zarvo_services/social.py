"""Friends and head-to-head challenges, kept in the services' database.

friends                   one row per direction: an account and a friend of it. Friendships are
                          made and ended in both directions at once, so the two rows always go
                          together.
recommendation_choices    whether an account may be recommended to other players as a friend
                          (allowed until the player says otherwise)
ignored_recommendations   the players an account asked not to be recommended again
challenges                the open challenge between two friends, at most one per pair:
                          "starting" once the challenger has been allowed to start one and until
                          the result is sent (or the attempt is given up), then "waiting" for the
                          rival to play the same event and beat the score
rivalries                 one row per direction: what a player has against one rival (challenges
                          played, the last scores, streaks, wins and the best streak)

A challenge ends when the rival completes it (the higher score wins, equal scores are a draw) or
forfeits it (a score of -1). Every change that reads and then writes runs in one transaction.
"""

import time

from .store import account_id_of, online_id

SCHEMA = """
CREATE TABLE IF NOT EXISTS friends (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    friend_id INTEGER NOT NULL REFERENCES accounts(id),
    added REAL NOT NULL,
    PRIMARY KEY (account_id, friend_id),
    CHECK (account_id != friend_id)
);
CREATE TABLE IF NOT EXISTS recommendation_choices (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    allowed INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS ignored_recommendations (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    ignored_id INTEGER NOT NULL REFERENCES accounts(id),
    PRIMARY KEY (account_id, ignored_id)
);
CREATE TABLE IF NOT EXISTS challenges (
    id INTEGER PRIMARY KEY,
    challenger_id INTEGER NOT NULL REFERENCES accounts(id),
    rival_id INTEGER NOT NULL REFERENCES accounts(id),
    state TEXT NOT NULL CHECK (state IN ('starting', 'waiting')),
    event INTEGER NOT NULL DEFAULT 0,
    score INTEGER NOT NULL DEFAULT 0,
    crashes INTEGER NOT NULL DEFAULT 0,
    explosions INTEGER NOT NULL DEFAULT 0,
    combos INTEGER NOT NULL DEFAULT 0,
    demolitions INTEGER NOT NULL DEFAULT 0,
    skill_shots INTEGER NOT NULL DEFAULT 0,
    features INTEGER NOT NULL DEFAULT 0,
    super_features INTEGER NOT NULL DEFAULT 0,
    vehicle INTEGER NOT NULL DEFAULT 0,
    started REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS rivalries (
    player_id INTEGER NOT NULL REFERENCES accounts(id),
    rival_id INTEGER NOT NULL REFERENCES accounts(id),
    played INTEGER NOT NULL DEFAULT 0,
    last_score INTEGER NOT NULL DEFAULT 0,
    streak INTEGER NOT NULL DEFAULT 0,
    last_streak INTEGER NOT NULL DEFAULT 0,
    won INTEGER NOT NULL DEFAULT 0,
    best_streak INTEGER NOT NULL DEFAULT 0,
    last_complete REAL,
    PRIMARY KEY (player_id, rival_id)
);
"""

# The categories of a sent result, in the order the game sends them.
CATEGORIES = ("crashes", "explosions", "combos", "demolitions", "skill_shots", "features", "super_features")
# A start the challenger never followed with a result stops holding the pair after this long.
STALE_START_SECONDS = 3600
FORFEIT = -1
INT32_MAX = (1 << 31) - 1


class Refused(Exception):
    """A request the state does not allow; its text says why."""


def when_text(moment):
    """A time the game shows as it is: the calendar date and the time of day, local time."""
    return time.strftime("%Y-%m-%d %H:%M", time.localtime(moment)) if moment else ""


class Social:
    def __init__(self, store):
        self.store = store
        store.add_schema(SCHEMA)

    # ---- players --------------------------------------------------------------------------

    def name_of(self, account_id):
        """The account's first persona name (its gamertag here), or empty."""
        row = self.store._one("SELECT name FROM personas WHERE account_id = ? ORDER BY id LIMIT 1", (account_id,))
        return row["name"] if row is not None else ""

    def account_named(self, name):
        """The account whose persona has that name (whatever its case), or None."""
        row = self.store.persona_by_name(name) if name else None
        return row["account_id"] if row is not None else None

    def account_of_online_id(self, online):
        """The account an online id stands for, or None when no account has it."""
        account = account_id_of(online)
        return account if account > 0 and self.store.account(account) is not None else None

    # ---- friends --------------------------------------------------------------------------

    def friends(self, account_id):
        """[(friend account, name, when added)] in the order they became friends."""
        rows = self.store._all(
            "SELECT f.friend_id, f.added, (SELECT name FROM personas WHERE account_id = f.friend_id ORDER BY id "
            "LIMIT 1) AS name FROM friends f WHERE f.account_id = ? ORDER BY f.added, f.friend_id", (account_id,))
        return [(row["friend_id"], row["name"] or "", row["added"]) for row in rows]

    def are_friends(self, a, b):
        return self.store._one("SELECT 1 FROM friends WHERE account_id = ? AND friend_id = ?", (a, b)) is not None

    def befriend(self, a, b):
        """Makes a and b friends of each other; False when they already were."""
        if a == b:
            raise Refused("a player cannot befriend itself")
        now = time.time()
        with self.store.transaction() as db:
            added = db.execute("INSERT OR IGNORE INTO friends (account_id, friend_id, added) VALUES (?, ?, ?)",
                               (a, b, now)).rowcount
            db.execute("INSERT OR IGNORE INTO friends (account_id, friend_id, added) VALUES (?, ?, ?)", (b, a, now))
        return added == 1

    def unfriend(self, a, b):
        """Ends the friendship both ways, with any challenge still open between them; False when
        they were no friends."""
        with self.store.transaction() as db:
            removed = db.execute("DELETE FROM friends WHERE account_id = ? AND friend_id = ?", (a, b)).rowcount
            db.execute("DELETE FROM friends WHERE account_id = ? AND friend_id = ?", (b, a))
            db.execute("DELETE FROM challenges WHERE (challenger_id = ? AND rival_id = ?) OR "
                       "(challenger_id = ? AND rival_id = ?)", (a, b, b, a))
        return removed == 1

    # ---- friend recommendations -----------------------------------------------------------

    def allows_recommendation(self, account_id):
        row = self.store._one("SELECT allowed FROM recommendation_choices WHERE account_id = ?", (account_id,))
        return row is None or row["allowed"] == 1

    def set_allows_recommendation(self, account_id, allowed):
        self.store._write("INSERT OR REPLACE INTO recommendation_choices (account_id, allowed) VALUES (?, ?)",
                          (account_id, 1 if allowed else 0))

    def ignore_recommendation(self, account_id, name):
        other = self.account_named(name)
        if other is not None and other != account_id:
            self.store._write("INSERT OR IGNORE INTO ignored_recommendations (account_id, ignored_id) VALUES (?, ?)",
                              (account_id, other))

    def friend_recommendations(self, account_id, limit=20):
        """The players the account may want as friends: every other player with a name who is
        no friend yet, was not set aside and allows it; those with most friends in common first.
        [{"name", "mutual": [names of friends in common]}]."""
        mine = {friend for friend, _, _ in self.friends(account_id)}
        rows = self.store._all(
            "SELECT a.id, (SELECT name FROM personas WHERE account_id = a.id ORDER BY id LIMIT 1) AS name "
            "FROM accounts a WHERE a.id != ? AND a.id NOT IN (SELECT ignored_id FROM ignored_recommendations "
            "WHERE account_id = ?)", (account_id, account_id))
        found = []
        for row in rows:
            if not row["name"] or row["id"] in mine or not self.allows_recommendation(row["id"]):
                continue
            theirs = self.friends(row["id"])
            found.append({"name": row["name"],
                          "mutual": [name for friend, name, _ in theirs if friend in mine and name]})
        found.sort(key=lambda entry: (-len(entry["mutual"]), entry["name"].lower()))
        return found[:limit]

    # ---- challenges -----------------------------------------------------------------------

    @staticmethod
    def _open(db, a, b):
        """The open challenge between a and b, either way round, or None."""
        return db.execute("SELECT * FROM challenges WHERE (challenger_id = ? AND rival_id = ?) OR "
                          "(challenger_id = ? AND rival_id = ?)", (a, b, b, a)).fetchone()

    @staticmethod
    def _stale(row, now):
        return row["state"] == "starting" and now - row["started"] > STALE_START_SECONDS

    def start(self, challenger, rival):
        """Lets the challenger start a challenge against a friend: refused while another one is
        open between them (a start of the challenger's own is renewed)."""
        if not self.are_friends(challenger, rival):
            raise Refused("not friends")
        now = time.time()
        with self.store.transaction() as db:
            row = self._open(db, challenger, rival)
            if row is not None and self._stale(row, now):
                db.execute("DELETE FROM challenges WHERE id = ?", (row["id"],))
                row = None
            if row is None:
                db.execute("INSERT INTO challenges (challenger_id, rival_id, state, started) VALUES "
                           "(?, ?, 'starting', ?)", (challenger, rival, now))
            elif row["challenger_id"] == challenger and row["state"] == "starting":
                db.execute("UPDATE challenges SET started = ? WHERE id = ?", (now, row["id"]))
            else:
                raise Refused("a challenge is open between them")

    def set_results(self, challenger, rival, event, score, categories, vehicle):
        """The challenger's result: the challenge waits for the rival. Sent again (after a reply
        that was lost) the same result is taken once."""
        if not self.are_friends(challenger, rival):
            raise Refused("not friends")
        now = time.time()
        values = [event, score] + [categories[name] for name in CATEGORIES] + [vehicle]
        with self.store.transaction() as db:
            row = self._open(db, challenger, rival)
            if row is not None and row["challenger_id"] != challenger and self._stale(row, now):
                db.execute("DELETE FROM challenges WHERE id = ?", (row["id"],))
                row = None
            if row is None:
                db.execute("INSERT INTO challenges (challenger_id, rival_id, state, started) VALUES "
                           "(?, ?, 'starting', ?)", (challenger, rival, now))
                row = self._open(db, challenger, rival)
            if row["challenger_id"] != challenger:
                raise Refused("the rival's challenge is open")
            if row["state"] == "waiting":
                if (row["event"], row["score"], row["vehicle"]) == (event, score, vehicle):
                    return
                raise Refused("a result was already sent")
            db.execute("UPDATE challenges SET state = 'waiting', event = ?, score = ?, crashes = ?, explosions = ?, "
                       "combos = ?, demolitions = ?, skill_shots = ?, features = ?, super_features = ?, vehicle = ?, "
                       "started = ? WHERE id = ?", values + [now, row["id"]])

    def waiting_for(self, player, challenger):
        """The challenge the challenger sent the player, waiting for the player to play, or None."""
        return self.store._one("SELECT * FROM challenges WHERE challenger_id = ? AND rival_id = ? AND "
                               "state = 'waiting'", (challenger, player))

    def complete(self, player, challenger, score):
        """The player's score against the challenger's waiting challenge ends it; False when no
        such challenge is open (a completion sent again after its reply was lost)."""
        with self.store.transaction() as db:
            row = db.execute("SELECT * FROM challenges WHERE challenger_id = ? AND rival_id = ? AND "
                             "state = 'waiting'", (challenger, player)).fetchone()
            if row is None:
                return False
            self._finish(db, player, score, challenger, row["score"])
            db.execute("DELETE FROM challenges WHERE id = ?", (row["id"],))
        return True

    def forfeit(self, player, challenger):
        """The player gives up the challenger's waiting challenge: a loss with a score of -1."""
        return self.complete(player, challenger, FORFEIT)

    def cancel(self, challenger, rival):
        """The challenger gives up a start before sending a result; False when none was open."""
        with self.store.transaction() as db:
            return db.execute("DELETE FROM challenges WHERE challenger_id = ? AND rival_id = ? AND "
                              "state = 'starting'", (challenger, rival)).rowcount > 0

    @staticmethod
    def _side(db, player, rival):
        row = db.execute("SELECT * FROM rivalries WHERE player_id = ? AND rival_id = ?", (player, rival)).fetchone()
        if row is None:
            db.execute("INSERT INTO rivalries (player_id, rival_id) VALUES (?, ?)", (player, rival))
            row = db.execute("SELECT * FROM rivalries WHERE player_id = ? AND rival_id = ?",
                             (player, rival)).fetchone()
        return dict(row)

    def _finish(self, db, player, player_score, challenger, challenger_score):
        now = time.time()
        sides = {player: self._side(db, player, challenger), challenger: self._side(db, challenger, player)}
        scores = {player: player_score, challenger: challenger_score}
        winner = None
        if player_score != challenger_score:
            winner = player if player_score > challenger_score else challenger
        for who, side in sides.items():
            side["last_streak"] = side["streak"]
            if winner is not None:
                side["streak"] = side["streak"] + 1 if who == winner else 0
                side["won"] += 1 if who == winner else 0
            side["best_streak"] = max(side["best_streak"], side["streak"])
            side["last_score"] = scores[who]
            side["played"] += 1
            side["last_complete"] = now
            db.execute("UPDATE rivalries SET played = ?, last_score = ?, streak = ?, last_streak = ?, won = ?, "
                       "best_streak = ?, last_complete = ? WHERE player_id = ? AND rival_id = ?",
                       (side["played"], side["last_score"], side["streak"], side["last_streak"], side["won"],
                        side["best_streak"], side["last_complete"], side["player_id"], side["rival_id"]))

    def rivalry(self, player, rival):
        """(the player's side, the rival's side) as dicts; zeros for a rival never played."""
        empty = {"played": 0, "last_score": 0, "streak": 0, "last_streak": 0, "won": 0, "best_streak": 0,
                 "last_complete": None}
        out = []
        for a, b in ((player, rival), (rival, player)):
            row = self.store._one("SELECT * FROM rivalries WHERE player_id = ? AND rival_id = ?", (a, b))
            out.append(dict(row) if row is not None else dict(empty))
        return out[0], out[1]

    def challenge_entry(self, player, rival, challenge=None):
        """One challenge object of the lists as the player sees it: digit strings, as sent."""
        mine, theirs = self.rivalry(player, rival)
        entry = {"TheirId": str(online_id(rival)), "TotalPlayed": str(mine["played"]),
                 "YourLastScore": str(mine["last_score"]), "TheirLastScore": str(theirs["last_score"]),
                 "YourStreak": str(mine["streak"]), "TheirStreak": str(theirs["streak"]),
                 "YourLastStreak": str(mine["last_streak"]), "TheirLastStreak": str(theirs["last_streak"]),
                 "LastCompleteTime": when_text(mine["last_complete"])}
        if challenge is not None:
            entry.update({"NewScore": str(challenge["score"]), "EventId": str(challenge["event"])})
            if challenge["rival_id"] == player:
                entry.update({"Vehicle": str(challenge["vehicle"]), "StartTime": when_text(challenge["started"])})
        return entry

    def challenge_lists(self, player):
        """{"YourTurn", "TheirTurn", "Starts"} of the player: the challenges waiting for the
        player, those waiting for a rival, and the friends a challenge can be started against."""
        waiting = self.store._all("SELECT * FROM challenges WHERE state = 'waiting' AND (challenger_id = ? OR "
                                  "rival_id = ?) ORDER BY started, id", (player, player))
        busy = set()
        yours, theirs = [], []
        for row in waiting:
            rival = row["challenger_id"] if row["rival_id"] == player else row["rival_id"]
            busy.add(rival)
            (yours if row["rival_id"] == player else theirs).append(self.challenge_entry(player, rival, row))
        starts = [self.challenge_entry(player, friend) for friend, _, _ in self.friends(player) if friend not in busy]
        return {"YourTurn": yours, "TheirTurn": theirs, "Starts": starts}

    def history(self, player, rival):
        mine, theirs = self.rivalry(player, rival)
        return {"TheirId": online_id(rival), "Played": str(mine["played"]),
                "You": {"Won": str(mine["won"]), "Best": str(mine["best_streak"]), "Current": str(mine["streak"])},
                "Them": {"Won": str(theirs["won"]), "Best": str(theirs["best_streak"]),
                         "Current": str(theirs["streak"])}}

    def rival_data(self, challenge):
        """The challenger's result as the rival about to play it sees it."""
        data = {"TheirCorvaId": online_id(challenge["challenger_id"]), "TheirScore": str(challenge["score"])}
        for key, name in (("TheirCrashes", "crashes"), ("TheirExplosions", "explosions"), ("TheirCombos", "combos"),
                          ("TheirDemolisions", "demolitions"), ("TheirSkillShots", "skill_shots"),
                          ("TheirFeatures", "features"), ("TheirSuperFeatures", "super_features")):
            data[key] = str(challenge[name])
        return data
