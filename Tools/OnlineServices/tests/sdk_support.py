"""The mobile SDK's services on plain HTTP in a scratch folder, and a client that speaks to them
as the SDK does (the same paths, queries, bodies and headers)."""

import http.client
import json
import os
import sqlite3
import tempfile
import unittest
from urllib.parse import urlencode

from zarvo_services.sdk_services import SdkServices

PASSWORD = "crash-pw-1"


class Answer:
    def __init__(self, status, body, content_type):
        self.status = status
        self.raw = body
        self.content_type = content_type
        try:
            self.json = json.loads(body)
        except ValueError:
            self.json = None
        self.text = body.decode("utf-8", "replace")

    @property
    def code(self):
        return self.json.get("resultCode") if isinstance(self.json, dict) else None

    def __getitem__(self, key):
        return self.json[key]


class SdkTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.events = []
        self.database = os.path.join(self.scratch.name, "services.db")
        self.services = SdkServices(self.database, self.events.append, country="US")
        self.port = int(self.services.base_address.rsplit(":", 1)[1])

    def tearDown(self):
        self.services.stop()
        self.scratch.cleanup()

    # ---- the wire ---------------------------------------------------------------------------------

    def call(self, method, path, query=None, body=None, headers=None):
        """One exchange; body is a dictionary (sent as JSON), bytes or None."""
        target = path + ("?" + (query if isinstance(query, str) else urlencode(query)) if query else "")
        data = json.dumps(body).encode() if isinstance(body, dict) else body
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        try:
            connection.request(method, target, body=data,
                               headers=dict({"Content-Type": "application/json"}, **(headers or {})))
            reply = connection.getresponse()
            return Answer(reply.status, reply.read(), reply.getheader("Content-Type"))
        finally:
            connection.close()

    def get(self, path, query=None, **headers):
        return self.call("GET", path, query, headers=headers)

    def post(self, path, body, query=None, **headers):
        return self.call("POST", path, query, body, headers)

    def rows(self, sql, args=()):
        connection = sqlite3.connect(self.database)
        connection.row_factory = sqlite3.Row
        try:
            return connection.execute(sql, args).fetchall()
        finally:
            connection.close()

    def database_bytes(self):
        data = b""
        for suffix in ("", "-wal"):
            if os.path.exists(self.database + suffix):
                with open(self.database + suffix, "rb") as kept:
                    data += kept.read()
        return data

    # ---- players ---------------------------------------------------------------------------------

    def anonymous_uid(self, device):
        answer = self.get("/user/api/iphone/getAnonUid", {"hwId": 1, "apiVer": "1.0.0", "udid": device,
                                                          "updatePriority": "false"})
        self.assertEqual(answer.code, 0, answer.text)
        return answer["uid"]

    def register(self, name, email=None, device=None, **changes):
        """A new player: its uid, account id, encrypted token and auth token, by name."""
        device = device or f"device-{name}"
        uid = self.anonymous_uid(device)
        body = {"uid": uid, "email": email or f"{name.lower()}@example.org", "password": PASSWORD,
                "dob": "2000-02-03", "country": "US", "language": "en", "tosVersion": "termsandconditions/US/en/1",
                "status": "ACTIVE", "globalOptin": True, "thirdPartyOptin": False, "userName": name, "hwId": 1,
                "clientApiVersion": "1.0.2"}
        body.update(changes)
        answer = self.post("/user/api/core/registerUser", body)
        self.assertEqual(answer.code, 0, answer.text)
        token = answer["encryptedToken"]
        auth = self.get("/user/api/core/getAuthToken", {"uid": uid, "encryptedToken": token})
        self.assertEqual(auth.code, 0, auth.text)
        return Player(uid, answer["user"]["quorvexId"], token, auth["authToken"], device)

    def befriend(self, one, other):
        invited = self.friends("inviteFriend", one, other)
        self.assertNotIn("<error", invited.text)
        accepted = self.friends("confirmInvitation", other, one)
        self.assertNotIn("<error", accepted.text)

    def friends(self, call, player, other, **query):
        return self.get(f"/friends/{call}", dict({"quorvexId": player.quorvex_id, "friendId": other.quorvex_id},
                                                 **query), AuthToken=player.auth)


class Player:
    def __init__(self, uid, quorvex_id, token, auth, device):
        self.uid = uid
        self.quorvex_id = quorvex_id
        self.token = token
        self.auth = auth
        self.device = device
