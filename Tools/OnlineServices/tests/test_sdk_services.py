"""The mobile SDK's director, telemetry and catalogue, and what every service shares: the error
reply of each protocol, damaged and oversized requests, the log, and HTTPS with the services' own
authority."""

import http.client
import json
import os
import ssl
import stat
import tempfile
import unittest

from tests.sdk_support import PASSWORD, SdkTest
from zarvo_services import sdk_certs
from zarvo_services.sdk_services import SdkServices

DIRECTOR = "/director/api/iphone/getDirectionByBundle"
GAME = {"apiVer": "1.1.3", "deviceString": "x86_64", "bundleId": "org.zarvo.game", "sdkVer": "4.3.1", "sdkCfg": "DL",
        "serverEnvironment": "live", "uid": ""}


def telemetry_event(event_type, step, value=""):
    return {"session": "20240101000000600001123456", "eventType": str(event_type), "step": str(step),
            "eventKeyType01": "15", "eventValue01": value, "eventKeyType02": "0", "eventValue02": "",
            "timestamp": "20240101_120000"}


class DirectorTest(SdkTest):
    def test_the_director_names_the_game_s_ids_and_this_server_for_every_role(self):
        answer = self.get(DIRECTOR, GAME)
        self.assertEqual(answer.code, 0)
        self.assertEqual((answer["sellId"], answer["productId"], answer["DMGId"], answer["bundleId"], answer["appUpgrade"],
                          answer["briselGameCode"]), (2101, 2100, 31, "org.zarvo.game", 0, "zarvo"))
        servers = {pair["key"]: pair["value"] for pair in answer["serverData"]}
        self.assertEqual(set(servers), {"haldrim.m2u", "haldrim.user", "haldrim.product", "haldrim.tracking",
                                        "haldrim.drm", "haldrim.cipgl", "brisel.url"})
        self.assertEqual(set(servers.values()), {self.services.base_address})
        self.assertEqual(answer["pollIntervals"], [{"key": "badgePollInterval", "value": "300"}])
        self.assertEqual(self.get(DIRECTOR, GAME)["hwId"], answer["hwId"], "one hardware id per model")
        self.assertNotEqual(self.get(DIRECTOR, dict(GAME, deviceString="arm64"))["hwId"], answer["hwId"])

    def test_the_director_refuses_unknown_devices_and_games(self):
        cases = [("no device", {"deviceString": ""}, -70002), ("no game", {"bundleId": ""}, -10003),
                 ("another game", {"bundleId": "com.example.other"}, -10003)]
        for what, change, code in cases:
            with self.subTest(what):
                self.assertEqual(self.get(DIRECTOR, dict(GAME, **change)).code, code)

    def test_switches_telemetry_filters_and_location(self):
        switches = self.get("/director/api/core/getSwitchesBasedOnSellId", {"hwId": 1, "apiVer": "1.1.3", "sellId": 2101})
        self.assertEqual({s["switchName"]: s["switchOn"] for s in switches["switchPair"]},
                         {"pelmarLoginDisabled": False, "pelmarDeroRurinDisabled": False, "pelmarUIDisabled": False,
                          "pelmarLogoDisabled": False})
        status = self.get("/tracking/api/core/getSellIdStatus", {"hwId": 1, "apiVer": "1.0.0", "sellId": 2101})
        self.assertEqual((status["appDisabled"], status["eventsDisabled"]), (0, []))
        for path in ("/director/api/core/getSwitchesBasedOnSellId", "/tracking/api/core/getSellIdStatus"):
            with self.subTest(path):
                self.assertEqual(self.get(path, {"sellId": 9}).code, -10003)
                self.assertEqual(self.get(path, {"sellId": "x"}).code, -10001)
        self.assertEqual(self.get("/cipgl/api/core/getGeolocationFromRequest", {"hwId": 1})["countryCode"], "US")

    def test_a_switch_a_test_turns_on_is_on_for_every_game_until_turned_off(self):
        path, query = "/director/api/core/getSwitchesBasedOnSellId", {"hwId": 1, "apiVer": "1.1.3", "sellId": 2101}
        on = lambda: {s["switchName"] for s in self.get(path, query)["switchPair"] if s["switchOn"]}  # noqa: E731
        self.services.director.switch_on("pelmarUIDisabled")
        self.assertEqual(on(), {"pelmarUIDisabled"})
        self.services.director.switch_on("pelmarUIDisabled", on=False)
        self.assertEqual(on(), set())
        with self.assertRaises(ValueError):
            self.services.director.switch_on("noSuchSwitch")


class TelemetryTest(SdkTest):
    POST = {"uid": "600001", "sellId": "2101", "now_timestamp": "20240101_120001", "timezone": "UTC",
            "networkAccess": "W", "buildId": "1.0.0", "hwId": "3", "firmwareVer": "6.1", "sdkVer": "4.3.1",
            "sdkCfg": "DL", "carrier": "", "deviceId": "device-secret-id"}

    def test_posted_events_are_kept_in_the_database(self):
        events = [telemetry_event(10004, 1), telemetry_event(80039, 2, "Manual")]
        answer = self.post("/tracking/api/core/logEvent", dict(self.POST, events=events))
        self.assertEqual((answer.code, answer["received"]), (0, 2))
        rows = self.rows("SELECT * FROM zelk_telemetry ORDER BY id")
        self.assertEqual([(r["event_type"], r["step"], r["key_type_1"], r["value_1"], r["uid"], r["sell_id"],
                           r["hw_id"], r["timestamp"]) for r in rows],
                         [(10004, 1, 15, "", "600001", 2101, 3, "20240101_120000"),
                          (80039, 2, 15, "Manual", "600001", 2101, 3, "20240101_120000")])
        self.assertNotIn(b"device-secret-id", self.database_bytes(), "the device is kept as a digest")
        self.assertEqual(self.post("/tracking/api/core/logEvent", self.POST).code, 0, "a post without events")

    def test_a_post_that_is_not_a_list_of_events_keeps_nothing(self):
        cases = [
            ("events that are no list", {"events": "10004"}),
            ("an event that is no object", {"events": [telemetry_event(1, 1), "x"]}),
            ("a type that is no number", {"events": [telemetry_event(1, 1), dict(telemetry_event(1, 2),
                                                                                  eventType="ten")]}),
            ("an event without a type", {"events": [dict(telemetry_event(1, 1), eventType="")]}),
            ("a value that is an object", {"events": [dict(telemetry_event(1, 1), eventValue01={"a": 1})]}),
            ("too many events", {"events": [telemetry_event(1, n) for n in range(1001)]}),
        ]
        for what, change in cases:
            with self.subTest(what):
                self.assertEqual(self.post("/tracking/api/core/logEvent", dict(self.POST, **change)).code, -10040)
        self.assertEqual(self.rows("SELECT COUNT(*) AS n FROM zelk_telemetry")[0]["n"], 0)


class CatalogueTest(SdkTest):
    PAGE = "/velmak-iphone-gameframe/moregames.jsp"

    def test_the_page_lists_the_other_games_by_category(self):
        query = {"gameid": 31, "gamelocale": "en", "country": "US", "udid": "d", "sellid": 2101, "width": 320,
                 "height": 480, "deviceId": 3}
        for category, titles in (("you", ["Zarvo Rally", "Tow Truck Panic", "Harbour Crane"]),
                                 ("soon", ["Harbour Crane"]), ("new", ["Zarvo Rally"])):
            with self.subTest(category):
                page = self.get(self.PAGE, dict(query, cat=category))
                self.assertEqual(page.status, 200)
                shown = [title for title in ("Zarvo Rally", "Tow Truck Panic", "Harbour Crane", ">Zarvo<")
                         if title in page.text]
                self.assertEqual(shown, titles)
                self.assertIn("back()", page.text)
        tablet = self.get(self.PAGE, query)
        self.assertIn("Tow Truck Panic", tablet.text, "no category: all of them")
        for what, change in (("an unknown game", {"gameid": 99}), ("an unknown category", {"cat": "cheap"})):
            with self.subTest(what):
                page = self.get(self.PAGE, dict(query, **change))
                self.assertEqual(page.status, 404)
                self.assertIn("HTTP ERROR", page.text)
        icon = self.get("/velmak-iphone-gameframe/icon/2201.png")
        self.assertEqual((icon.status, icon.raw[:4]), (200, b"\x89PNG"))
        self.assertIn("Zarvo Rally", self.get("/velmak-iphone-gameframe/store", {"p": 2200}).text)

    def test_a_device_logs_in_with_its_install_id_only(self):
        login = "socialid={}&password={}&networkname=apple&screenname=guest&gameid=31&clienttype=iphone"
        self.assertEqual(self.post("/velmak-rest/auth/login", login.format("dev-1", "install-1").encode()).status, 200)
        self.assertEqual(self.post("/velmak-rest/auth/login", login.format("dev-1", "install-1").encode()).status, 200)
        self.assertEqual(self.post("/velmak-rest/auth/login", login.format("dev-1", "install-2").encode()).status, 401)
        self.assertEqual(self.post("/velmak-rest/auth/login", b"socialid=dev-2").status, 400)
        kept = self.database_bytes()
        self.assertNotIn(b"install-1", kept)
        self.assertNotIn(b"dev-1", kept)


class ServerTest(SdkTest):
    def test_each_protocol_answers_an_unknown_request_with_its_own_error(self):
        cases = [("/user/api/core/noSuchCall", "application/json"), ("/m2u/api/iphone/nothing", "application/json"),
                 ("/friends/user/1/nothing", "application/xml"), ("/avatar/nothing", "application/xml"),
                 ("/br/nothing", "application/xml"), ("/", "text/plain; charset=utf-8"),
                 ("/no/such/service", "text/plain; charset=utf-8")]
        for path, content_type in cases:
            with self.subTest(path):
                answer = self.get(path)
                self.assertEqual((answer.status, answer.content_type), (404, content_type))
                if content_type == "application/json":
                    self.assertEqual(answer.code, -1)
                self.assertTrue(answer.raw, "never silence")
        wrong = self.call("DELETE", "/user/api/iphone/getLatestUid", {"udid": "d"})
        self.assertEqual((wrong.status, wrong.code), (405, -1))

    def test_oversized_and_unmeasured_bodies_are_refused_unread(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.putrequest("POST", "/tracking/api/core/logEvent")
        connection.putheader("Content-Length", str(2 << 20))
        connection.endheaders()
        self.assertEqual(connection.getresponse().status, 413)
        connection.close()
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request("POST", "/tracking/api/core/logEvent", body=iter([b"{}"]),
                           headers={"Transfer-Encoding": "chunked"})
        self.assertEqual(connection.getresponse().status, 413)
        connection.close()
        self.assertEqual(self.get(DIRECTOR, GAME).code, 0, "the server goes on")

    def test_a_failing_handler_is_answered_and_logged_and_the_server_goes_on(self):
        def fail(request):
            raise KeyError("boom")
        self.services.site.add("GET", r"/m2u/api/core/fail", fail, "json")
        answer = self.get("/m2u/api/core/fail")
        self.assertEqual((answer.status, answer.code), (500, -3))
        self.assertIn({"port": "sdk", "event": "handler failed", "path": "/m2u/api/core/fail", "failure": "KeyError"},
                      self.events)
        self.assertEqual(self.get(DIRECTOR, GAME).code, 0)

    def test_damaged_requests_are_answered_never_raised(self):
        player = self.register("Anna")
        body = json.dumps({"uid": player.uid, "email": "bobby@example.org", "password": PASSWORD,
                           "tosVersion": "t", "userName": "Bob"}).encode()
        form = f"game=zarvo&application=haldrim&applicationUserId={player.uid}".encode()
        requests = [("POST", "/user/api/core/registerUser", body), ("POST", "/br/userlist", form),
                    ("POST", "/tracking/api/core/logEvent", json.dumps({"events": [telemetry_event(1, 1)]}).encode()),
                    ("POST", "/m2u/api/core/postStory", json.dumps({"actor": player.uid, "owner": player.uid}).encode())]
        for method, path, data in requests:
            for cut in range(0, len(data), max(1, len(data) // 12)):
                for damaged in (data[:cut], data[:cut] + b"\xff" + data[cut + 1:]):
                    with self.subTest(path=path, cut=cut):
                        answer = self.call(method, path, body=damaged)
                        self.assertTrue(answer.raw)
                        self.assertLess(answer.status, 500)
        # Queries with odd texts.
        for query in ("uid=%ff%fe&udid=x", "uid=1&uid=2&encryptedToken=", "udid=" + "A" * 5000, "a=%zz&udid=%00"):
            with self.subTest(query=query[:20]):
                self.assertLess(self.call("GET", "/user/api/iphone/getLatestUid", query).status, 500)

    def test_the_log_holds_paths_without_queries(self):
        player = self.register("Anna")
        self.get("/user/api/iphone/authenticateUser", {"uid": player.uid, "email": "anna@example.org",
                                                       "password": PASSWORD})
        logged = json.dumps(self.events)
        self.assertIn("/user/api/iphone/authenticateUser", logged)
        for secret in (PASSWORD, "anna@example.org", player.token, player.auth, "?"):
            self.assertNotIn(secret, logged)


class HttpsTest(unittest.TestCase):
    def test_the_services_speak_https_with_their_own_authority_alone(self):
        with tempfile.TemporaryDirectory() as scratch:
            folder = os.path.join(scratch, "certs")
            authority, certificate, key = sdk_certs.ensure(folder)
            self.assertEqual(sdk_certs.ensure(folder), (authority, certificate, key), "made once")
            for name in sdk_certs.SECRET_FILES:
                self.assertEqual(stat.S_IMODE(os.stat(os.path.join(folder, name)).st_mode), 0o600, name)
            services = SdkServices(os.path.join(scratch, "services.db"), lambda entry: None, certificate, key)
            try:
                self.assertTrue(services.base_address.startswith("https://127.0.0.1:"))
                port = int(services.base_address.rsplit(":", 1)[1])
                for what, context, works in (("the authority", ssl.create_default_context(cafile=authority), True),
                                             ("the system's authorities", ssl.create_default_context(), False)):
                    with self.subTest(what):
                        connection = http.client.HTTPSConnection("127.0.0.1", port, context=context, timeout=30)
                        try:
                            connection.request("GET", DIRECTOR + "?deviceString=x&bundleId=org.zarvo.game")
                            self.assertTrue(works)
                            self.assertEqual(json.loads(connection.getresponse().read())["resultCode"], 0)
                        except ssl.SSLCertVerificationError:
                            self.assertFalse(works)
                        finally:
                            connection.close()
            finally:
                services.stop()


if __name__ == "__main__":
    unittest.main()
