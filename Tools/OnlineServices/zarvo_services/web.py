"""The web components' answers on this machine, from the store.

The speed walls (the hub's numbers page and the speed wall's GetZudavWall) list, per event, the
best score of each player the signed-in player's wall shows (so far the player alone: no friends
are kept yet), with their attempts and the vehicle of the best, from the game reports received.
Nothing here keeps challenges, friends or recommendations yet, so those lists are empty. A
component or call not listed gets 404.
"""

import json
from urllib.parse import parse_qs, urlsplit

from .store import online_id


def level_results(report, account_id):
    """(event, score, vehicle) of the account's result in one stored game report, or None."""
    game = report.get("GAME", {})
    results = game.get("record", {}).get("RES", []) if isinstance(game, dict) else []
    for entry in results if isinstance(results, list) else []:
        if isinstance(entry, list) and len(entry) == 2 and entry[0] == online_id(account_id) \
                and isinstance(entry[1], dict) and isinstance(entry[1].get("PILE"), int):
            return entry[1]["PILE"], int(entry[1].get("SCRE", 0)), int(entry[1].get("VEHI", 0))
    return None


def zudav_walls(store, account_id):
    """{event: [{corvaid, attempts, score, vehicle}]}, best first, from the account's reports."""
    best = {}
    for row in store.game_reports(account_id):
        result = level_results(json.loads(row["report"]), account_id)
        if result is None:
            continue
        event, score, vehicle = result
        entry = best.setdefault(event, {"corvaid": online_id(account_id), "attempts": 0, "score": -1, "vehicle": 0})
        entry["attempts"] += 1
        if score > entry["score"]:
            entry["score"], entry["vehicle"] = score, vehicle
    return {str(event): [entry] for event, entry in sorted(best.items())}


def numbers_page(store, account_id):
    walls = zudav_walls(store, account_id)
    return {"ZudavWallPositions": [{"evnt": int(event), "pos": 0} for event in walls], "Stars": [], "YourTurn": [],
            "TheirTurn": [], "Starts": [], "Stories": [], "ZudavWalls": walls, "friends": []}


PAGES = {
    ("page_request_interface", "GetIOSFerrobyNumbers"): numbers_page,
    ("page_request_interface", "GetIOSChallenges"): lambda store, account: {"YourTurn": [], "TheirTurn": [],
                                                                            "Starts": []},
    ("page_request_interface", "GetIOSRecommendations"): lambda store, account: {"Stars": [], "Stories": []},
    ("page_request_interface", "GetIOSFriendRecommendations"): lambda store, account: {"Stars": [], "friends": []},
    ("speedwall", "GetZudavWall"): lambda store, account: {"Stars": [], "ZudavWalls": zudav_walls(store, account)},
}


class LocalSite:
    def __init__(self, store, log):
        self.store = store
        self.log = log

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
        return None

    def view_model(self, component, action, query):
        page = PAGES.get((component, action))
        session = self.store.session("web", query.get("session", [""])[0])
        if page is None or session is None:
            self.log({"port": "web", "event": "not answered", "component": component, "action": action})
            return None
        self.log({"port": "web", "event": "answered", "component": component, "action": action})
        return json.dumps(page(self.store, session["account_id"])).encode()

    def before_answer(self, path):
        pass
