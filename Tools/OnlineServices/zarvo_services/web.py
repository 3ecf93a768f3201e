"""The web components' answers on this machine, from the store.

The hub's numbers page (GetIOSFerrobyNumbers) and the other pages the hub asks for are answered
with what the services hold; nothing here keeps challenges, friends, speed walls or
recommendations yet, so their lists are empty. A component or call not listed gets 404.
"""

import json
from urllib.parse import parse_qs, urlsplit

EMPTY_PAGES = {
    ("page_request_interface", "GetIOSFerrobyNumbers"): lambda: {
        "ZudavWallPositions": [], "Stars": [], "YourTurn": [], "TheirTurn": [], "Starts": [], "Stories": [],
        "ZudavWalls": {}, "friends": []},
    ("page_request_interface", "GetIOSChallenges"): lambda: {"YourTurn": [], "TheirTurn": [], "Starts": []},
    ("page_request_interface", "GetIOSRecommendations"): lambda: {"Stories": []},
    ("page_request_interface", "GetIOSFriendRecommendations"): lambda: {"friends": []},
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
        page = EMPTY_PAGES.get((component, action))
        if page is None:
            self.log({"port": "web", "event": "not answered", "component": component, "action": action})
            return None
        self.log({"port": "web", "event": "answered", "component": component, "action": action})
        return json.dumps(page()).encode()

    def before_answer(self, path):
        pass
