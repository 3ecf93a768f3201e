"""The online services' answers, request by request, against a store in a scratch folder."""

import os
import sqlite3
import struct
import tempfile
import unittest

from zarvo_services import corva, fire, heat2
from zarvo_services.fire import integer, record, string_member
from zarvo_services.store import Store, online_id

MAIN = "main"


class Bytes:
    """The frames a server sent, read back as a client reads them."""

    def __init__(self, data):
        self.data = data

    def recv(self, count):
        piece, self.data = self.data[:count], self.data[count:]
        return piece


def frames_of(sent):
    """(header fields with the error field, record) of each frame sent."""
    stream = Bytes(b"".join(sent))
    out = []
    while stream.data:
        error = struct.unpack(">H", stream.data[6:8])[0]
        fields, payload = fire.read_frame(stream)
        out.append((dict(fields, error=error), heat2.decode_record(payload)))
    return out


class ServicesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.store = Store(os.path.join(self.folder.name, "services.db"))
        self.events = []
        self.services = corva.OnlineServices(self.store, "http://127.0.0.1:1", self.events.append)
        self.services.main_port = 4321
        self.number = 0

    def tearDown(self):
        self.store.close()
        self.folder.cleanup()

    def call(self, state, component, command, request, port=MAIN):
        """The reply (error field, record) and any notifications that followed it."""
        self.number += 1
        fields = {"component": component, "command": command, "type": fire.MESSAGE, "user": 0,
                  "number": self.number}
        got = frames_of(self.services.answer(fields, request, state, port))
        reply_fields, reply = got[0]
        self.assertEqual((reply_fields["component"], reply_fields["command"], reply_fields["number"]),
                         (component, command, self.number))
        self.assertEqual(reply_fields["type"], fire.ERROR_REPLY if reply_fields["error"] else fire.REPLY)
        return reply_fields["error"], reply, got[1:]

    def database_bytes(self):
        """Every byte the database keeps on disk, its write-ahead log included."""
        data = b""
        for suffix in ("", "-wal"):
            if os.path.exists(self.store.path + suffix):
                with open(self.store.path + suffix, "rb") as kept:
                    data += kept.read()
        return data

    def device(self, persona_name="Driver", token="pelmar-abc"):
        account = self.store.create_account()
        self.store.create_persona(account, persona_name)
        self.store.add_device_login(token, account)
        return account


class SignInTest(ServicesTest):
    def test_device_token_signs_in_to_its_account_and_persona(self):
        account = self.device()
        state = corva.Connection()
        error, reply, _ = self.call(state, corva.AUTHENTICATION, corva.LOGIN, record(string_member("TOKN", "pelmar-abc")))
        self.assertEqual(error, 0)
        self.assertEqual([fire.text_of(p, "DSNM") for p in reply.get("PLST").value.items], ["Driver"])
        self.assertIsNone(state.account, "no session before a persona is picked")
        error, session, notes = self.call(state, corva.AUTHENTICATION, corva.LOGIN_PERSONA,
                                          record(string_member("PNAM", "Driver")))
        self.assertEqual(error, 0)
        self.assertEqual(fire.number_of(session, "BUID"), online_id(account))
        self.assertEqual(fire.text_of(session.get("PDTL").value, "DSNM"), "Driver")
        self.assertEqual([(f["component"], f["command"], f["type"]) for f, _ in notes],
                         [(corva.USER_SESSIONS, corva.NOTIFY_USER_ADDED, fire.NOTIFICATION)])
        self.assertEqual(fire.number_of(notes[0][1].get("USER").value, "ID"), online_id(account))
        # The session key is kept only as its digest.
        key = fire.text_of(session, "KEY")
        self.assertIsNotNone(self.store.session("login", key))
        self.assertNotIn(key.encode(), self.database_bytes())

    def test_unknown_device_token_and_foreign_persona_are_refused(self):
        self.device("Driver", "pelmar-abc")
        other = self.store.create_account()
        self.store.create_persona(other, "Stranger")
        state = corva.Connection()
        error, _, _ = self.call(state, corva.AUTHENTICATION, corva.LOGIN, record(string_member("TOKN", "pelmar-xyz")))
        self.assertEqual(error, corva.INVALID_USER)
        self.call(state, corva.AUTHENTICATION, corva.LOGIN, record(string_member("TOKN", "pelmar-abc")))
        error, _, notes = self.call(state, corva.AUTHENTICATION, corva.LOGIN_PERSONA,
                                    record(string_member("PNAM", "Stranger")))
        self.assertEqual((error, notes, state.account), (corva.PERSONA_NOT_FOUND, [], None))

    def test_silent_token_of_a_login_signs_in_on_a_later_connection(self):
        account = self.device()
        _, reply, _ = self.call(corva.Connection(), corva.AUTHENTICATION, corva.PELMAR_LOGIN,
                                record(string_member("AUTH", "pelmar-abc")))
        token = fire.text_of(reply, "PCTK")
        later = corva.Connection()
        error, reply, notes = self.call(later, corva.AUTHENTICATION, corva.SILENT_LOGIN,
                                        record(string_member("AUTH", token)))
        self.assertEqual((error, later.account, len(notes)), (0, account, 1))
        self.assertEqual(fire.number_of(reply.get("SESS").value, "BUID"), online_id(account))
        error, _, _ = self.call(corva.Connection(), corva.AUTHENTICATION, corva.SILENT_LOGIN,
                                record(string_member("AUTH", token + "0")))
        self.assertEqual(error, corva.INVALID_TOKEN)


class AccountTest(ServicesTest):
    def create(self, mail, password, name):
        state = corva.Connection()
        created = self.call(state, corva.AUTHENTICATION, corva.CREATE_ACCOUNT,
                            record(string_member("MAIL", mail), string_member("PASS", password),
                                   string_member("PNAM", name)))
        if created[0] == 0:
            self.call(state, corva.AUTHENTICATION, corva.CREATE_PERSONA, record(string_member("PNAM", name)))
        return created

    def test_created_account_signs_in_with_its_password_only(self):
        error, reply, _ = self.create("ann@example.test", "Secret-99", "Ann")
        self.assertEqual(error, 0)
        state = corva.Connection()
        error, reply, _ = self.call(state, corva.AUTHENTICATION, corva.EXPRESS_LOGIN,
                                    record(string_member("MAIL", "ANN@example.test"), string_member("PASS", "Secret-99")))
        self.assertEqual(error, 0)
        self.assertEqual(fire.text_of(reply.get("SESS").value.get("PDTL").value, "DSNM"), "Ann")
        error, _, _ = self.call(corva.Connection(), corva.AUTHENTICATION, corva.EXPRESS_LOGIN,
                                record(string_member("MAIL", "ann@example.test"), string_member("PASS", "secret-99")))
        self.assertEqual(error, corva.INVALID_PASSWORD)
        self.assertNotIn(b"Secret-99", self.database_bytes())

    def test_an_unknown_device_token_belongs_to_the_account_its_connection_creates(self):
        state = corva.Connection()
        error, _, _ = self.call(state, corva.AUTHENTICATION, corva.LOGIN, record(string_member("TOKN", "pelmar-new")))
        self.assertEqual(error, corva.INVALID_USER)
        # Another connection's account creation does not take the token.
        self.assertEqual(self.create("bob@example.test", "Secret-98", "Bob")[0], 0)
        error, created, _ = self.call(state, corva.AUTHENTICATION, corva.CREATE_ACCOUNT,
                                      record(string_member("MAIL", "new@example.test"),
                                             string_member("PASS", "Secret-97")))
        self.assertEqual(error, 0)
        self.call(state, corva.AUTHENTICATION, corva.CREATE_PERSONA, record(string_member("PNAM", "Driver")))
        error, reply, _ = self.call(corva.Connection(), corva.AUTHENTICATION, corva.LOGIN,
                                    record(string_member("TOKN", "pelmar-new")))
        self.assertEqual((error, fire.number_of(reply, "UID")), (0, fire.number_of(created, "UID")))
        self.assertEqual([fire.text_of(p, "DSNM") for p in reply.get("PLST").value.items], ["Driver"])
        self.assertNotIn(b"pelmar-new", self.database_bytes())

    def test_a_new_accounts_legal_documents_are_those_the_web_server_hosts(self):
        error, reply, _ = self.call(corva.Connection(), corva.AUTHENTICATION, corva.GET_LEGAL_DOCS_INFO,
                                    record(string_member("CTRY", "US"), string_member("PTFM", "pc")))
        self.assertEqual(error, 0)
        self.assertEqual((fire.text_of(reply, "LHST"), fire.text_of(reply, "TSUI"), fire.text_of(reply, "PPUI")),
                         ("http://127.0.0.1:1", "/legal/terms.txt", "/legal/privacy.txt"))

    def test_account_creation_refusals(self):
        self.assertEqual(self.create("ann@example.test", "Secret-99", "Ann")[0], 0)
        cases = [
            ("a short password", "bob@example.test", "abc", "Bob", corva.INVALID_FIELD, corva.FIELD_PASSWORD),
            ("a taken persona name", "bob@example.test", "Secret-98", "ann", corva.INVALID_FIELD,
             corva.FIELD_DISPLAY_NAME),
            ("a taken e-mail", "Ann@example.test", "Secret-98", "Bob", corva.ACCOUNT_EXISTS, corva.FIELD_EMAIL),
        ]
        for what, mail, password, name, error, field in cases:
            with self.subTest(what):
                got, reply, _ = self.create(mail, password, name)
                self.assertEqual(got, error)
                if field is not None:
                    self.assertEqual(fire.number_of(reply.get("LIST").value.items[0], "FLD"), field)
        rows = sqlite3.connect(self.store.path).execute("SELECT COUNT(*) FROM accounts").fetchone()
        self.assertEqual(rows[0], 1)


class RequestTest(ServicesTest):
    def test_requests_nothing_answers_get_an_error_reply(self):
        state = corva.Connection()
        cases = [
            ("an unknown command", corva.AUTHENTICATION, 9999, heat2.Record([]), MAIN, fire.COMMAND_NOT_FOUND),
            ("an unknown component", 777, 1, heat2.Record([]), MAIN, fire.COMMAND_NOT_FOUND),
            ("a payload that is no record", corva.UTIL, corva.PING, None, MAIN, corva.SYSTEM_ERROR),
            ("a main call at the redirector", corva.UTIL, corva.PING, heat2.Record([]), "redirector",
             fire.COMMAND_NOT_FOUND),
            ("a web session before signing in", corva.AUTHENTICATION, corva.CREATE_WAL_USER_SESSION,
             heat2.Record([]), MAIN, corva.AUTH_REQUIRED),
            ("a filter list that is a number", corva.UTIL, corva.FILTER_FOR_PROFANITY,
             record(integer("TLST", 3)), MAIN, corva.SYSTEM_ERROR),
            ("a game report before signing in", corva.GAME_REPORTING, corva.SUBMIT_OFFLINE_GAME_REPORT,
             heat2.Record([]), MAIN, corva.AUTH_REQUIRED),
            # The cancel of a refused log-in: its error takes the place of the log-in's in the
            # game's silent sign-in, so the main menu waits for FERROBY instead of sending the
            # player to the sign-in screens by itself.
            ("a logout before signing in", corva.AUTHENTICATION, corva.LOGOUT, heat2.Record([]), MAIN,
             corva.AUTH_REQUIRED),
        ]
        for what, component, command, request, port, error in cases:
            with self.subTest(what):
                self.assertEqual(self.call(state, component, command, request, port)[0], error)

    def test_damaged_requests_are_answered_never_raised(self):
        """Every truncation and every one-byte change of real requests: the record decodes or is
        refused, and the request is answered with one reply either way."""
        self.device()
        requests = [
            (corva.AUTHENTICATION, corva.LOGIN, record(string_member("MAIL", ""), string_member("TOKN", "pelmar-abc"))),
            (corva.GAME_REPORTING, corva.SUBMIT_OFFLINE_GAME_REPORT,
             record(fire.record_member("RPRT", record(string_member("GTYP", "level"), integer("SCOR", 7))))),
            (corva.UTIL, corva.FILTER_FOR_PROFANITY,
             record(fire.record_list("TLST", [record(string_member("UTXT", "hello"))]))),
        ]
        for component, command, request in requests:
            good = heat2.encode_record(request)
            damaged = [good[:cut] for cut in range(len(good))]
            damaged += [good[:at] + bytes([good[at] ^ flip]) + good[at + 1:] for at in range(len(good))
                        for flip in (0x01, 0x80, 0xFF)]
            for data in damaged:
                with self.subTest(component=component, command=command, data=data.hex()):
                    try:
                        decoded = heat2.decode_record(data)
                    except heat2.Heat2Error:
                        decoded = None
                    state = corva.Connection()
                    self.call(state, corva.AUTHENTICATION, corva.PELMAR_LOGIN, record(string_member("AUTH", "pelmar-abc")))
                    error, _, _ = self.call(state, component, command, decoded)
                    if decoded is None:
                        self.assertEqual(error, corva.SYSTEM_ERROR)

    def test_frame_past_the_limit_is_refused_before_its_payload_is_read(self):
        header = fire.frame_header(corva.MAX_REQUEST_BYTES + 1, corva.UTIL, corva.PING, 0, fire.MESSAGE, 0, 1)
        stream = Bytes(header + b"\x00" * 16)
        with self.assertRaises(fire.FrameError):
            fire.read_frame(stream, corva.MAX_REQUEST_BYTES)
        self.assertEqual(len(stream.data), 16, "the payload was not read")
        at_limit = fire.frame(corva.UTIL, corva.PING, 0, fire.MESSAGE, 0, 1, b"\x01" * corva.MAX_REQUEST_BYTES)
        fields, payload = fire.read_frame(Bytes(at_limit), corva.MAX_REQUEST_BYTES)
        self.assertEqual((fields["command"], len(payload)), (corva.PING, corva.MAX_REQUEST_BYTES))

    def test_redirector_names_the_main_server(self):
        _, reply, _ = self.call(corva.Connection(), corva.REDIRECTOR, corva.GET_SERVER_INSTANCE, heat2.Record([]),
                                "redirector")
        address = reply.get("ADDR").value.member.value
        self.assertEqual((fire.text_of(address, "HOST"), fire.number_of(address, "PORT")), ("127.0.0.1", 4321))
        self.assertEqual(fire.number_of(reply, "SECU"), 1)

    def test_game_report_is_kept_for_the_signed_in_account(self):
        account = self.device()
        state = corva.Connection()
        self.call(state, corva.AUTHENTICATION, corva.PELMAR_LOGIN, record(string_member("AUTH", "pelmar-abc")))
        report = record(string_member("GTYP", "level"), integer("SCOR", 120000))
        error, _, _ = self.call(state, corva.GAME_REPORTING, corva.SUBMIT_OFFLINE_GAME_REPORT,
                                record(fire.record_member("RPRT", report)))
        self.assertEqual(error, 0)
        rows = self.store.game_reports(account)
        self.assertEqual([(r["game_type"], r["account_id"]) for r in rows], [("level", account)])
        self.assertIn('"SCOR": 120000', rows[0]["report"])

    def test_web_session_key_lives_until_logout(self):
        self.device()
        state = corva.Connection()
        self.call(state, corva.AUTHENTICATION, corva.PELMAR_LOGIN, record(string_member("AUTH", "pelmar-abc")))
        _, info, _ = self.call(state, corva.AUTHENTICATION, corva.CREATE_WAL_USER_SESSION, heat2.Record([]))
        key = fire.text_of(info, "KEY")
        self.assertIsNotNone(self.store.session("web", key))
        self.assertIsNone(self.store.session("login", key), "a web key is no login session")
        _, _, notes = self.call(state, corva.AUTHENTICATION, corva.LOGOUT, heat2.Record([]))
        self.assertEqual([f["command"] for f, _ in notes], [corva.NOTIFY_USER_REMOVED])
        self.assertIsNone(self.store.session("web", key))

    def test_settings_are_kept_per_account(self):
        self.device("Driver", "pelmar-one")
        self.device("Rider", "pelmar-two")
        one, two = corva.Connection(), corva.Connection()
        self.call(one, corva.AUTHENTICATION, corva.PELMAR_LOGIN, record(string_member("AUTH", "pelmar-one")))
        self.call(two, corva.AUTHENTICATION, corva.PELMAR_LOGIN, record(string_member("AUTH", "pelmar-two")))
        self.call(one, corva.UTIL, corva.USER_SETTINGS_SAVE,
                  record(string_member("DATA", "volume=3"), string_member("KEY", "audio")))
        error, reply, _ = self.call(one, corva.UTIL, corva.USER_SETTINGS_LOAD, record(string_member("KEY", "audio")))
        self.assertEqual((error, fire.text_of(reply, "DATA")), (0, "volume=3"))
        error, _, _ = self.call(two, corva.UTIL, corva.USER_SETTINGS_LOAD, record(string_member("KEY", "audio")))
        self.assertEqual(error, corva.SETTINGS_RECORD_NOT_FOUND)


if __name__ == "__main__":
    unittest.main()
