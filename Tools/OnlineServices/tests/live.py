"""The real program against the local services, for the program tests: the services run in the
test's own process behind doors the test opens, breaks and mends, and the game runs headless on
the stepped clock as a child whose output the test reads as it comes.

A door is a TCP port in front of one of the services' ports. Open, it relays each connection to
the service byte for byte (the SSL session is the game's and the service's: the door sees only
ciphertext). Broken, it does what a faulty server would: nothing listens (closed, every
connection cut as when the server stops), it accepts and never answers (silent), it answers
bytes that are no SSL (garbage), it hands the connection to a server whose certificate names
another host (other-host), it relays the handshake and cuts the first reply short (cut), or it
stands for a stopped process (frozen): nothing is answered, on new connections or on those there
are.
"""

import os
import secrets
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.dirname(HERE)
sys.path.insert(0, PACKAGE)
from tests import sdk_sandbox  # noqa: E402
from zarvo_services import certs, fire, launch, sdk_services  # noqa: E402

OPEN, CLOSED, SILENT, GARBAGE, OTHER_HOST, CUT = "open", "closed", "silent", "garbage", "other-host", "cut"
# A frozen service (a stopped process): new connections are accepted and never answered, and the
# connections there are carry nothing more either way until the door opens again.
FROZEN = "frozen"
GARBAGE_BYTES = b"this is no secure connection at all\r\n" * 4
OTHER_HOST_NAME = "services.invalid"
SSL_APPLICATION_DATA = 23


def add_other_host_certificate(folder):
    """A certificate for another host, signed by the services' own authority, in their NSS
    database as "otherhost": what a server shows that the game must refuse."""
    path = lambda name: os.path.join(folder, name)  # noqa: E731
    run = lambda args: certs._run(args, folder)  # noqa: E731
    run([certs.OPENSSL, "req", "-new", "-newkey", "rsa:1024", "-nodes", "-keyout", path("other.key"), "-out",
         path("other.csr"), "-subj", "/CN=" + OTHER_HOST_NAME])
    with open(path("other.ext"), "w") as ext:
        ext.write(f"subjectAltName=DNS:{OTHER_HOST_NAME}\n")
    run([certs.OPENSSL, "x509", "-req", "-in", path("other.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
         "-set_serial", "7", "-days", "30", "-sha1", "-extfile", path("other.ext"), "-out", path("other.pem")])
    run([certs.OPENSSL, "pkcs12", "-export", "-in", path("other.pem"), "-inkey", path("other.key"), "-name",
         "otherhost", "-passout", "pass:", "-certpbe", "PBE-SHA1-3DES", "-keypbe", "PBE-SHA1-3DES", "-macalg", "sha1",
         "-out", path("other.p12")])
    run([certs.PK12UTIL, "-i", path("other.p12"), "-d", "sql:" + path("nssdb"), "-W", ""])


class Door:
    def __init__(self, target_port, other_host_port=None):
        self.target = target_port
        self.other_host_port = other_host_port
        self.mode = OPEN
        self.lock = threading.Lock()
        self.connections = []  # (client socket, server socket or None)
        self.accepted = 0
        self.listener = self.listen(0)
        self.port = self.listener.getsockname()[1]
        # Holds the port while the door is closed: bound, never listening (so connections are
        # refused), so that no other program's bind or outgoing connection takes the port before
        # the door opens on it again.
        self.holder = self.bound(self.port)
        self.stopping = False
        threading.Thread(target=self.accept_loop, daemon=True).start()

    @staticmethod
    def bound(port):
        # SO_REUSEPORT on every socket of the door's port lets the holder and a listener share
        # it; a program whose sockets do not ask for it cannot bind the port.
        bound = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        bound.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        bound.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
        bound.bind(("127.0.0.1", port))
        return bound

    @classmethod
    def listen(cls, port):
        listener = cls.bound(port)
        listener.listen(16)
        return listener

    def set_mode(self, mode):
        """From now on new connections meet this; closing also stops listening and cuts the
        connections there are (shut down here, closed by the threads that serve them), and
        opening again listens on the same port."""
        with self.lock:
            self.mode = mode
            if mode != CLOSED:
                return
            if self.listener is not None:
                # Wakes the accept, whose thread closes the listener.
                try:
                    self.listener.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            for client, server in self.connections:
                for side in (client, server):
                    try:
                        if side is not None:
                            side.shutdown(socket.SHUT_RDWR)
                    except OSError:
                        pass
            self.connections = []

    def stop(self):
        self.stopping = True
        self.set_mode(CLOSED)
        self.holder.close()

    def accept_loop(self):
        while not self.stopping:
            with self.lock:
                closed = self.mode == CLOSED
                if not closed and self.listener is None:
                    self.listener = self.listen(self.port)
                listener = self.listener
            if listener is None:
                time.sleep(0.02)
                continue
            ready, _, _ = select.select([listener], [], [], 0.1)
            with self.lock:
                if self.mode == CLOSED:
                    listener.close()
                    self.listener = None
                    continue
            if not ready:
                continue
            try:
                client, _ = listener.accept()
            except OSError:
                # A listener that a close shut down and an open followed before this loop saw the
                # close: it accepts nothing any more, so it is made again on the held port.
                with self.lock:
                    if self.listener is listener:
                        listener.close()
                        self.listener = None
                continue
            with self.lock:
                mode = self.mode
                self.accepted += 1
            threading.Thread(target=self.serve, args=(client, mode), daemon=True).start()

    def serve(self, client, mode):
        server = None
        if mode in (OPEN, CUT, OTHER_HOST):
            port = self.other_host_port if mode == OTHER_HOST else self.target
            try:
                server = socket.create_connection(("127.0.0.1", port), timeout=5)
            except OSError:
                client.close()
                return
        with self.lock:
            self.connections.append((client, server))
        try:
            if mode == GARBAGE:
                client.sendall(GARBAGE_BYTES)
            if server is None:
                while client.recv(4096):
                    pass  # silent or garbage: read what comes and answer nothing more
                return
            self.relay(client, server, cut=(mode == CUT), frozen=lambda: self.mode == FROZEN)
        except (OSError, ValueError):
            pass
        finally:
            for side in (client, server):
                if side is not None:
                    side.close()

    @staticmethod
    def relay(client, server, cut, frozen=lambda: False):
        """Byte for byte both ways; with cut, the records from the server are passed whole until
        the first that carries application data, of which only half goes on before both sides
        are closed. While frozen() holds nothing is read or passed on."""
        pending = b""
        for side in (client, server):
            side.settimeout(None)
        while True:
            if frozen():
                time.sleep(0.05)
                continue
            ready, _, _ = select.select([client, server], [], [], 0.2)
            for side in ready:
                data = side.recv(65536)
                if not data:
                    return
                if side is client:
                    server.sendall(data)
                    continue
                if not cut:
                    client.sendall(data)
                    continue
                pending += data
                while len(pending) >= 5:
                    length = 5 + int.from_bytes(pending[3:5], "big")
                    if pending[0] == SSL_APPLICATION_DATA:
                        client.sendall(pending[:length // 2])
                        return
                    if len(pending) < length:
                        break
                    client.sendall(pending[:length])
                    pending = pending[length:]


class LiveServices:
    """The services of one test's home folder, in this process, behind a door for the
    redirector and one for the main server (the redirector names the main server's door).

    The SSL layer of a process reads one certificate database, the first one it is given: every
    home folder of the process gets a copy of the first one's authority and certificates (with
    the other host's among them)."""

    certificates = None  # the process's certificate folder, made with the first home

    def __init__(self, home, other_host=False):
        self.folder = os.path.join(home, "online")
        os.makedirs(self.folder, mode=0o700, exist_ok=True)
        if LiveServices.certificates is None:
            LiveServices.certificates = tempfile.TemporaryDirectory(prefix="live-certs-")
            made = os.path.join(LiveServices.certificates.name, "certs")
            certs.ensure(made)
            add_other_host_certificate(made)
        shutil.copytree(os.path.join(LiveServices.certificates.name, "certs"), os.path.join(self.folder, "certs"),
                        dirs_exist_ok=True)
        other_host_port = None
        self.services = launch.Services(self.folder)
        if other_host:
            self.other_host = fire.ssl_listener(0, "otherhost")
            other_host_port = self.other_host.get_sock_name().port
            threading.Thread(target=self.refuse_all, daemon=True).start()
        self.redirector = Door(self.services.redirector_port, other_host_port)
        self.main = Door(self.services.online.main_port, other_host_port)
        self.services.online.main_port = self.main.port

    def refuse_all(self):
        """The other host's server: it shakes hands with what it has and reads until the peer
        leaves, which the game does as soon as it has seen the certificate."""
        import nss.io as io
        from nss.error import NSPRError

        while True:
            try:
                conn, _ = self.other_host.accept(io.seconds_to_interval(1))
            except NSPRError:
                continue

            def drain(conn=conn):
                try:
                    while conn.recv(1024):
                        pass
                except NSPRError:
                    pass

            threading.Thread(target=drain, daemon=True).start()

    def set_mode(self, mode):
        for door in (self.redirector, self.main):
            door.set_mode(mode)

    def device_account(self, home=None):
        """The device account of a home folder (by default the services' own; made on first
        use, its token kept in the home's online folder): (online id, token)."""
        folder = self.folder if home is None else os.path.join(home, "online")
        os.makedirs(folder, mode=0o700, exist_ok=True)
        return launch.device_login(folder, self.services.store)

    def view(self, bundle, device=True, home=None, sdk=False):
        """The data set's view whose configuration points at the redirector's door, with the
        device account of the home folder (the services' own by default), kept in that home's
        online folder; without device, a player who has no account. With sdk, its Info points the
        mobile SDK at the SDK's services (without, the SDK has no server)."""
        folder = self.folder if home is None else os.path.join(home, "online")
        settings = [("OnlineRedirector", f"127.0.0.1:{self.redirector.port}"),
                    ("OnlineAuthority", self.services.authority)]
        if device:
            account, token = self.device_account(home)
            settings += [("DeviceAccountId", account), ("DeviceAccountToken", token)]
        view = launch.bundle_view(folder, bundle, settings)
        if sdk:
            sdk_services.write_view_info(view, bundle, self.services.sdk.info_settings(bundle,
                                                                                      self.services.sdk_authority))
        return view

    def sdk_player(self, home, username, friends=()):
        """The home's player signed in to the mobile SDK as a new account of that user name, as a
        sign-up through the SDK's screens in an earlier run leaves it (the SDK's services' test
        control, and the SDK's files in the home), friends with the SDK accounts of the first-party
        ids given; the SDK signs in by itself at the start of a run with an sdk view. (The
        first-party id, the online services' account the SDK account plays as.)"""
        device = "seeded-" + secrets.token_hex(8)
        uid, first_party_id, token = self.services.sdk.seed_signed_in_player(username, device, friends)
        sdk_sandbox.write_signed_in(home, device, uid, first_party_id, token)
        return first_party_id, self.services.online.first_party.account_of_id(first_party_id)

    def log_entries(self):
        import json
        with open(os.path.join(self.folder, "services.log"), encoding="utf-8") as log:
            return [json.loads(line) for line in log if line.strip()]

    def stop(self):
        for door in (self.redirector, self.main):
            door.stop()
        self.services.stop()


def tap(frame, point):
    """A touch script's tap at a point of the 480 x 320 view: down in the frame, up in the next."""
    return f"{frame} began {point[0]} {point[1]}\n{frame + 1} ended {point[0]} {point[1]}\n"


# The taps after the demo's level, in view points of the 480 x 320 screen: the connection-error
# pop-up's OK, the rewards' continue buttons, the event page's back.
POP_UP_OK, REWARDS_CONTINUE, EVENT_PAGE_BACK = (240, 220), (360, 290), (20, 300)


def demo_level_then_main_menu(demo):
    """The demo's touch script (the file demo) into its level and through it (its lines before
    frame 4000), then the connection-error pop-up that waited for the level's end closed, the
    rewards continued and the event page left: the main menu from frame 5564."""
    kept = []
    for line in open(demo, encoding="utf-8").read().splitlines():
        fields = line.split()
        if not fields or fields[0].startswith("#"):
            continue
        if int(fields[0]) >= 4000:  # the rewards and the quit follow the level
            break
        kept.append(line + "\n")
    return ("".join(kept) + tap(3924, POP_UP_OK) + tap(4228, REWARDS_CONTINUE) + tap(4528, REWARDS_CONTINUE) +
            tap(4828, (358, 287)) + tap(5264, EVENT_PAGE_BACK) + tap(5464, EVENT_PAGE_BACK))


def scratch(test, prefix):
    """A scratch folder for the test (under ZARVO_TEST_TMP when set), removed after it."""
    base = os.environ.get("ZARVO_TEST_TMP") or None
    if base:
        os.makedirs(base, exist_ok=True)
    folder = tempfile.TemporaryDirectory(prefix=prefix, dir=base)
    test.addCleanup(folder.cleanup)
    return folder.name


def play(test, game, home, view, script, frames, every, patience):
    """The game on the script for that many frames, a frame captured every so many into the home's
    "frames" folder; the test fails unless the run ended by its frame limit. (The output, the
    captures' folder.)"""
    captures = os.path.join(home, "frames")
    run = GameRun(game, home, view, script, frames=frames, extra=["--capture-every", str(every), "--capture-dir",
                                                                  captures])
    status, output, _ = run.finish(patience)
    test.assertEqual(status, 0, output)
    test.assertIn(f"after {frames} frames ({frames} presented)", output)
    return output, captures


class GameRun:
    """The game as a child, its output (both streams) read line by line as it comes."""

    def __init__(self, game, home, view, script_text, frames=None, extra=()):
        script = os.path.join(home, "script.txt")
        with open(script, "w", encoding="utf-8") as out:
            out.write(script_text)
        command = [game, "--home", home, "--bundle", view, "--headless", "--clock", "stepped",
                   "--draw-captures-only", "--touch-script", script, *extra]
        if frames is not None:
            command += ["--frames", str(frames)]
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.lines = []
        self.changed = threading.Condition()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for raw in self.process.stdout:
            with self.changed:
                self.lines.append(raw.decode(errors="replace").rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.lines.append(None)  # the end of the output
            self.changed.notify_all()

    def output(self):
        with self.changed:
            return "\n".join(line for line in self.lines if line is not None)

    def wait_for(self, text, timeout=240, count=1):
        """The count-th line holding text, waiting for it; None when the run ends or the time is
        up without it."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                found = [line for line in self.lines if line is not None and text in line]
                if len(found) >= count:
                    return found[count - 1]
                if (self.lines and self.lines[-1] is None) or time.monotonic() > deadline:
                    return None
                self.changed.wait(0.1)

    def pause(self):
        self.process.send_signal(signal.SIGSTOP)

    def at_frame(self, captures, frame, change, timeout=600):
        """Once the frame is captured in the folder (or the run ends, or the time is up), the
        game waits while change() is made: it happens at that frame, give or take the few the
        game ran before the pause."""
        marker = os.path.join(captures, f"frame_{frame:08d}.png")
        deadline = time.monotonic() + timeout
        while not os.path.exists(marker) and self.process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.01)
        self.pause()
        change()
        self.resume()

    def resume(self):
        self.process.send_signal(signal.SIGCONT)

    def finish(self, timeout=300):
        """Waits for the end of the run: (exit status, output, seconds it took)."""
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
        self.wait_for("\0never", timeout=5)
        return status, self.output(), time.monotonic() - self.started
