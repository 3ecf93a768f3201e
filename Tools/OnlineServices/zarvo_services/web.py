"""The web components' answers on this machine, from the store.

page_request_interface  the hub's pages: the zudav walls and the player's place on each, the
                        challenge lists, the score stories and the friend recommendations
speedwall               one event's zudav wall
friend_recommends       whether the player may be recommended to others, and the list of players
                        to befriend without those the player just added or set aside
challenges              head-to-head challenges between friends (social.py keeps them): start,
                        the challenger's result, the rival's view of it, completion, forfeit,
                        a start given up, and the history against one rival
friend_upload           the game's own friend list, taken and answered (the friendships
                        themselves come from the online services' association lists)

A zudav wall lists, per event, the best score of the player and of each friend, best first, with
their attempts and the vehicle of the best, from the game reports received. Star totals are not
known here (the reports carry scores, not stars), so no "Stars" are sent and the game shows none.
A call without a live web session key gets 403, one not listed 404, one whose numbers do not read
400, and one the state does not allow (a challenge against a player who is no friend, a second
result) 409.
"""

import json
import threading
from urllib.parse import parse_qs, urlsplit

from .social import CATEGORIES, INT32_MAX, Refused, Social, when_text
from .store import online_id

# The game's JSON reader holds at most 256 elements per array.
MAX_ELEMENTS = 256
MAX_STORIES = 20
# The legal documents served under /legal/: the terms of use and the privacy policy of this
# machine's services.
LEGAL_DOCUMENTS = {
    "terms.txt": "Terms of use of the local services. These services run on this machine only, for "
                 "playing and testing the game; what they keep stays in their folder.",
    "privacy.txt": "Privacy policy of the local services. They keep the accounts, scores and friends "
                   "you make here in their own folder on this machine and send nothing elsewhere.",
}
# The longest a held answer waits for its release: a test that never releases it does not keep the
# server's thread for ever.
HOLD_SECONDS = 600


class BadRequest(Exception):
    """A query whose parameters do not read."""


def level_results(report, account_id):
    """(event, score, vehicle) of the account's result in one stored game report, or None."""
    game = report.get("GAME", {})
    results = game.get("record", {}).get("RES", []) if isinstance(game, dict) else []
    for entry in results if isinstance(results, list) else []:
        if isinstance(entry, list) and len(entry) == 2 and entry[0] == online_id(account_id) \
                and isinstance(entry[1], dict) and isinstance(entry[1].get("PILE"), int):
            return entry[1]["PILE"], int(entry[1].get("SCRE", 0)), int(entry[1].get("VEHI", 0))
    return None


def best_results(store, account_id):
    """{event: {corvaid, attempts, score, vehicle, received}} of the account's reports: its best
    score of each event, with its attempts and the vehicle and time of the best."""
    best = {}
    for row in store.game_reports(account_id):
        result = level_results(json.loads(row["report"]), account_id)
        if result is None:
            continue
        event, score, vehicle = result
        entry = best.setdefault(event, {"corvaid": online_id(account_id), "attempts": 0, "score": -1, "vehicle": 0,
                                        "received": 0})
        entry["attempts"] += 1
        if score > entry["score"]:
            entry["score"], entry["vehicle"], entry["received"] = score, vehicle, row["received"]
    return best


def wall_players(social, account_id):
    return [account_id] + [friend for friend, _, _ in social.friends(account_id)][:MAX_ELEMENTS - 1]


def zudav_walls(store, account_id, social=None, event=None):
    """{event: [{corvaid, attempts, score, vehicle}]} of the player and the player's friends,
    best first (the player first among equal scores); only the event given when one is."""
    walls = {}
    players = wall_players(social, account_id) if social is not None else [account_id]
    for player in players:
        for played, entry in best_results(store, player).items():
            if event is None or played == event:
                walls.setdefault(played, []).append(
                    {key: entry[key] for key in ("corvaid", "attempts", "score", "vehicle")})
    mine = online_id(account_id)
    for entries in walls.values():
        entries.sort(key=lambda e: (-e["score"], e["corvaid"] != mine, e["corvaid"]))
    return {str(played): entries for played, entries in sorted(walls.items())}


def wall_positions(walls, account_id):
    mine = online_id(account_id)
    return [{"evnt": int(event), "pos": next(i for i, e in enumerate(entries) if e["corvaid"] == mine)}
            for event, entries in walls.items() if any(e["corvaid"] == mine for e in entries)]


def score_stories(store, social, account_id):
    """Stories of the friends' best scores the player has not beaten, newest first, then the
    event most played on this machine that the player has not tried and no story names, as a
    popular one."""
    mine = best_results(store, account_id)
    stories = []
    for friend, name, _ in social.friends(account_id):
        for event, entry in best_results(store, friend).items():
            if event in mine and mine[event]["score"] >= entry["score"]:
                continue
            stories.append({
                "RecommendsHeadline": f"Beat {name}", "Story": f"{name} scored {entry['score']:,} points",
                "Reason": "Your friend's best is higher than yours" if event in mine else "You have not played it yet",
                "CallToAction": "Play", "Gamertag": name, "Type": "SCORE", "Timestamp": int(entry["received"]),
                "EventID": event, "TimeString": when_text(entry["received"])})
    stories.sort(key=lambda story: (-story["Timestamp"], story["EventID"]))
    stories = stories[:MAX_STORIES - 1]
    told = {story["EventID"] for story in stories}
    counts = {}
    for row in store.game_reports():
        result = level_results(json.loads(row["report"]), row["account_id"]) if row["account_id"] else None
        if result is not None and result[0] not in mine and result[0] not in told:
            counts[result[0]] = counts.get(result[0], 0) + 1
    if counts:
        event = max(sorted(counts), key=lambda e: counts[e])
        stories.append({"RecommendsHeadline": "Popular", "Story": f"Played {counts[event]} times on this machine",
                        "Reason": "You have not played it yet", "CallToAction": "Play", "Gamertag": "",
                        "Type": "POPULAR", "Timestamp": 0, "EventID": event, "TimeString": ""})
    return stories


def friend_suggestions(social, account_id):
    out = []
    for entry in social.friend_recommendations(account_id):
        suggestion = {"FriendToAdd": entry["name"], "MutualFriends": len(entry["mutual"]),
                      "NumOtherMutualFriends": max(0, len(entry["mutual"]) - 2)}
        for key, name in zip(("Friend1", "Friend2"), entry["mutual"]):
            suggestion[key] = name
        out.append(suggestion)
    return out


def query_number(query, key, low=-INT32_MAX - 1, high=INT32_MAX):
    """The query's decimal number under key (its last value), within [low, high]."""
    text = query.get(key, [""])[-1]
    digits = text[1:] if text.startswith("-") else text
    if not digits.isdigit() or not digits.isascii() or len(digits) > 19:
        raise BadRequest(f"{key} is no number")
    value = int(text)
    if not low <= value <= high:
        raise BadRequest(f"{key} is out of range")
    return value


def query_player(social, query, key):
    """The account an online id of the query names; BadRequest when none has it."""
    account = social.account_of_online_id(query_number(query, key, 0, (1 << 63) - 1))
    if account is None:
        raise BadRequest(f"{key} names no player")
    return account


def numbers_page(site, account, query):
    walls = zudav_walls(site.store, account, site.social)
    page = {"ZudavWallPositions": wall_positions(walls, account), "ZudavWalls": walls,
            "Stories": score_stories(site.store, site.social, account),
            "friends": friend_suggestions(site.social, account)}
    page.update(site.social.challenge_lists(account))
    return page


def zudav_wall(site, account, query):
    event = query_number(query, "locationId", 0) if query.get("locationId") else None
    return {"ZudavWalls": zudav_walls(site.store, account, site.social, event)}


def set_can_recommend(site, account, query):
    answer = query.get("recommendFriends", [""])[-1]
    if answer not in ("true", "false"):
        raise BadRequest("recommendFriends is true or false")
    site.social.set_allows_recommendation(account, answer == "true")
    return {}


def ignore_recommendation(site, account, query):
    site.social.ignore_recommendation(account, query.get("ignoreGamertag", [""])[-1])
    return {"friends": friend_suggestions(site.social, account)}


def start_challenge(site, account, query):
    rival = query_player(site.social, query, "corvaid")
    try:
        site.social.start(account, rival)
    except Refused as refused:
        site.log({"port": "web", "event": "challenge not started", "why": str(refused)})
        return {"Succeeded": False}
    return {"Succeeded": True}


def set_results(site, account, query):
    rival = query_player(site.social, query, "corvaid")
    names = {"crashes": "crashes", "explosions": "explosions", "combos": "combos", "demolitions": "demolitions",
             "skill_shots": "skill_shots", "features": "features", "super_features": "s_features"}
    categories = {name: query_number(query, names[name]) for name in CATEGORIES}
    site.social.set_results(account, rival, query_number(query, "event", 0), query_number(query, "score"),
                            categories, query_number(query, "vehicle"))
    return {}


def compete_with_rival(site, account, query):
    challenger = query_player(site.social, query, "corvaid")
    challenge = site.social.waiting_for(account, challenger)
    if challenge is None:
        raise Refused("no challenge of that player waits")
    return {"RivalData": site.social.rival_data(challenge)}


def complete_challenge(site, account, query):
    challenger = query_player(site.social, query, "corvaid")
    if not site.social.complete(account, challenger, query_number(query, "score")):
        site.log({"port": "web", "event": "no open challenge", "action": "Complete"})
    return {}


def abort_challenge(site, account, query):
    challenger = query_player(site.social, query, "friend")
    if not site.social.forfeit(account, challenger):
        site.log({"port": "web", "event": "no open challenge", "action": "AbortChallenge"})
    return {}


def cancel_attempt(site, account, query):
    rival = query_player(site.social, query, "corvaid")
    if not site.social.cancel(account, rival):
        site.log({"port": "web", "event": "no open challenge", "action": "CancelChallengeAttempt"})
    return {}


def history(site, account, query):
    return site.social.history(account, query_player(site.social, query, "corvaid"))


PAGES = {
    ("page_request_interface", "GetIOSFerrobyNumbers"): numbers_page,
    ("page_request_interface", "GetIOSChallenges"): lambda site, account, query: site.social.challenge_lists(account),
    ("page_request_interface", "GetIOSRecommendations"):
        lambda site, account, query: {"Stories": score_stories(site.store, site.social, account)},
    ("page_request_interface", "GetIOSFriendRecommendations"):
        lambda site, account, query: {"friends": friend_suggestions(site.social, account)},
    ("speedwall", "GetZudavWall"): zudav_wall,
    ("friend_recommends", "GetCanRecommendFriends"):
        lambda site, account, query: {"RecommendFriends": 1 if site.social.allows_recommendation(account) else 0},
    ("friend_recommends", "SetCanRecommendFriends"): set_can_recommend,
    ("friend_recommends", "Ignore"): ignore_recommendation,
    ("challenges", "StartChallenge"): start_challenge,
    ("challenges", "SetResults"): set_results,
    ("challenges", "CompeteWithRival"): compete_with_rival,
    ("challenges", "Complete"): complete_challenge,
    ("challenges", "AbortChallenge"): abort_challenge,
    ("challenges", "CancelChallengeAttempt"): cancel_attempt,
    ("challenges", "GetHistory"): history,
}


class LocalSite:
    def __init__(self, store, log):
        self.store = store
        self.social = Social(store)
        self.log = log
        self.held = {}  # a call's action -> the event that releases its answers (tests only)

    def note(self, *parts):
        # The query carries the web session key: only the path and the call it names are logged.
        if parts and parts[0] == "url":
            url = urlsplit(str(parts[1]))
            query = parse_qs(url.query)
            self.log({"port": "web", "event": "request", "path": url.path,
                      "component": query.get("getComponent", [""])[-1], "action": query.get("action", [""])[-1]})

    def session_valid(self, key):
        return self.store.session("web", key) is not None

    def extra_get(self, segments):
        # The legal documents a log-in may ask the player to accept (corva.LEGAL_PATHS).
        if len(segments) == 2 and segments[0] == "legal" and segments[1] in LEGAL_DOCUMENTS:
            return 200, LEGAL_DOCUMENTS[segments[1]].encode(), "text/plain; charset=utf-8"
        return None

    def view_model(self, component, action, query):
        page = PAGES.get((component, action))
        session = self.store.session("web", query.get("session", [""])[0])
        if page is None or session is None:
            self.log({"port": "web", "event": "not answered", "component": component, "action": action})
            return None
        try:
            body = page(self, session["account_id"], query)
        except BadRequest as bad:
            self.log({"port": "web", "event": "refused", "action": action, "why": str(bad)})
            return 400, json.dumps({"error": str(bad)}).encode()
        except Refused as refused:
            self.log({"port": "web", "event": "refused", "action": action, "why": str(refused)})
            return 409, json.dumps({"error": str(refused)}).encode()
        self.log({"port": "web", "event": "answered", "component": component, "action": action})
        return json.dumps(body).encode()

    def friend_upload(self, query, form):
        """The game's friend list or one change of it: taken with a live web session only."""
        if self.store.session("web", query.get("session", [""])[-1]) is None:
            return 403, b'{"error":"session"}'
        self.log({"port": "web", "event": "friends uploaded", "type": form.get("type", [""])[-1]})
        return None

    def hold_answers(self, action):
        """Test control: from now on every answer of that call (a view-model action) waits, the
        call itself already carried out, until release_answers(action) (or HOLD_SECONDS): a slow
        server. Nothing else sets it."""
        self.held.setdefault(action, threading.Event())

    def release_answers(self, action):
        released = self.held.pop(action, None)
        if released is not None:
            released.set()

    def before_answer(self, path):
        action = parse_qs(urlsplit(path).query).get("action", [""])[-1]
        held = self.held.get(action)
        if held is None:
            return
        self.log({"port": "web", "event": "answer held", "action": action})
        held.wait(HOLD_SECONDS)
        self.log({"port": "web", "event": "answer sent", "action": action})
