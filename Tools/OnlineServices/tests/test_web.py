"""The web components over HTTP on loopback, answered from a store in a scratch folder."""

import json
import os
import tempfile
import threading
import unittest
import urllib.error
import urllib.request

from zarvo_services import ferroby, web
from zarvo_services.store import Store, online_id


def level_report(account, event, score, vehicle):
    result = {"ATMP": 1, "PILE": event, "SCRE": score, "VEHI": vehicle}
    return {"GAME": {"id": 3885379511, "record": {"RES": [[online_id(account), result]]}}, "GTYP": "single"}


class WebTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.store = Store(os.path.join(self.scratch.name, "services.db"))
        self.events = []
        self.server = ferroby.Server(web.LocalSite(self.store, self.events.append))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.account = self.store.create_account()
        self.key = self.store.issue("web", self.account, prefix="wal-")

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.store.close()
        self.scratch.cleanup()

    def get(self, component, action, key=None, version="062"):
        url = (f"http://127.0.0.1:{self.server.server_address[1]}/ferroby/view_model?session={key or self.key}"
               f"&version={version}&getComponent={component}&action={action}")
        try:
            with urllib.request.urlopen(url, timeout=30) as answer:
                return answer.status, json.loads(answer.read())
        except urllib.error.HTTPError as refused:
            return refused.code, None

    def test_speed_wall_holds_the_best_of_each_event_from_the_reports(self):
        for event, score, vehicle in ((101, 9000, 3), (101, 15934200, 5), (101, 12000, 7), (305, 500, 2)):
            self.store.add_game_report(self.account, "single", level_report(self.account, event, score, vehicle))
        other = self.store.create_account()
        self.store.add_game_report(other, "single", level_report(other, 101, 99999999, 1))
        self.store.add_game_report(self.account, "single", {"GAME": {}, "GTYP": "no result"})
        expected = {"101": [{"corvaid": online_id(self.account), "attempts": 3, "score": 15934200, "vehicle": 5}],
                    "305": [{"corvaid": online_id(self.account), "attempts": 1, "score": 500, "vehicle": 2}]}
        status, wall = self.get("speedwall", "GetZudavWall")
        self.assertEqual((status, wall["ZudavWalls"]), (200, expected))
        status, numbers = self.get("page_request_interface", "GetIOSFerrobyNumbers")
        self.assertEqual((status, numbers["ZudavWalls"]), (200, expected))
        self.assertEqual(numbers["YourTurn"], [])

    def test_requests_without_a_live_session_or_a_known_call_are_refused(self):
        ended = self.store.issue("web", self.account, prefix="wal-")
        self.store.end_sessions(self.account, kinds=("web",))
        live = self.store.issue("web", self.account, prefix="wal-")
        cases = [
            ("an unknown key", ("speedwall", "GetZudavWall"), {"key": "wal-0"}, 403),
            ("an ended key", ("speedwall", "GetZudavWall"), {"key": ended}, 403),
            ("another version", ("speedwall", "GetZudavWall"), {"key": live, "version": "061"}, 403),
            ("an unknown call", ("speedwall", "Climb"), {"key": live}, 404),
            ("a known call", ("speedwall", "GetZudavWall"), {"key": live}, 200),
        ]
        for what, call, options, status in cases:
            with self.subTest(what):
                self.assertEqual(self.get(*call, **options)[0], status)
        # The key travels in the query: the log keeps the path and the call only.
        self.assertFalse([e for e in self.events if live in json.dumps(e)])


    def test_the_legal_documents_are_served_and_nothing_else_under_legal(self):
        base = f"http://127.0.0.1:{self.server.server_address[1]}/legal/"
        for name in ("terms.txt", "privacy.txt"):
            with urllib.request.urlopen(base + name, timeout=30) as answer:
                self.assertEqual(answer.status, 200)
                self.assertEqual(answer.read().decode("utf-8"), web.LEGAL_DOCUMENTS[name])
        for name in ("other.txt", "../services.db", "terms.txt/x"):
            with self.subTest(name=name), self.assertRaises(urllib.error.HTTPError) as refused:
                urllib.request.urlopen(base + name, timeout=30)
            self.assertEqual(refused.exception.code, 404)

    def test_a_held_call_is_carried_out_and_answered_only_once_released(self):
        rival = self.store.create_account()
        self.store.create_persona(rival, "Rival")
        web.Social(self.store).befriend(self.account, rival)
        site = self.server.site
        site.hold_answers("StartChallenge")
        held = threading.Event()
        site.log = lambda entry: (self.events.append(entry), entry.get("event") == "answer held" and held.set())
        answers = []
        started = threading.Thread(target=lambda: answers.append(
            self.get("challenges", f"StartChallenge&corvaid={online_id(rival)}")))
        started.start()
        # The call is carried out while its answer waits (the server says it holds it); another
        # call is answered meanwhile.
        self.assertTrue(held.wait(30))
        self.assertTrue(started.is_alive())
        self.assertIsNotNone(self.store._one("SELECT id FROM challenges"), "carried out")
        self.assertEqual(self.get("page_request_interface", "GetIOSChallenges")[0], 200)
        site.release_answers("StartChallenge")
        started.join(30)
        self.assertEqual(answers, [(200, {"Succeeded": True})])
        self.assertEqual([e["event"] for e in self.events if e.get("action") == "StartChallenge" and
                          e["event"] in ("answer held", "answer sent")], ["answer held", "answer sent"])
        # Released, the call's answers are no longer held.
        self.assertEqual(self.get("challenges", f"StartChallenge&corvaid={online_id(rival)}")[0], 200)


if __name__ == "__main__":
    unittest.main()
