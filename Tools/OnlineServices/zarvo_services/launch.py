"""Plays the game online against the local services.

  python3 -m zarvo_services --home DIR --bundle APP -- GAME [GAME ARGUMENTS]

(a --bundle among the game's arguments names APP instead).

DIR/online holds everything the services keep: services.db (the SQLite state), certs/ (the
authority and the servers' certificate), device.token (the device's own log-in, mode 0600),
services.log (every request, secrets as digests) and zarvo.app, a view of the bundle APP (links to
its files) with the SKUCONFIG.INI that points the game at the services and an Info that points the
mobile SDK at its own. With ZARVO_SERVICES=FOLDER the database, certificates and log are kept there
instead, so that the profiles of several home folders play with each other; each home keeps its own
device log-in and view. The game runs with --bundle DIR/online/zarvo.app added; when it ends (or
this process is interrupted or terminated) the services stop and this process exits with the
game's status.

--serve-only starts the services, prints "ready" and the redirector's address, and serves until
standard input closes, for tests that drive a client of their own.

--keep-ports (./run gives it) keeps the services' ports in the home's online/ports and listens on
them again at the next start when they are free, so a game still running when its services stopped
finds them again where it left them; a port something else took is replaced by a new one, with a
line saying so. Without it every start takes new ports (port 0), as the tests do.

A damaged piece of that state ends the launcher before the game starts with one line saying what is
wrong and how to reset it (services.db, device.token, certs/nssdb); a certs/ folder that lacks one
of its pieces is made again whole, with a line saying so.
"""

import argparse
import json
import os
import secrets
import signal
import sqlite3
import ssl
import subprocess
import sys
import threading

from . import certs, corva, ferroby, sdk_certs, sdk_services, store as store_module, web
from .fire import init_nss_server, ssl_listener

DEVICE_PERSONA = "Driver"
CONFIG_BYTES, VALUE_BYTES = 512, 256


class StateError(RuntimeError):
    """A piece of the services' state that cannot be used: what is wrong and how to reset it."""


def say(line):
    print(f"online services: {line}", file=sys.stderr, flush=True)


def open_store(path):
    """The services' database, or StateError when SQLite cannot read it whole."""
    try:
        store = store_module.Store(path)
        damage = store.damage()
    except sqlite3.OperationalError as error:
        raise StateError(f"{path} cannot be opened ({error})") from None
    except sqlite3.DatabaseError as error:
        damage = str(error)
    else:
        if damage is None:
            return store
        store.close()
    raise StateError(f"{path} is damaged ({damage}): move it aside or delete it to start the services "
                     "with no accounts (its accounts, friends and results go with it)")


PORT_NAMES = ("redirector", "main", "web", "sdk")


def read_ports(path):
    """The ports kept in path by name (only whole, plausible ones); none when there is no file."""
    try:
        with open(path, encoding="utf-8") as kept:
            ports = json.load(kept)
    except (OSError, ValueError):
        return {}
    if not isinstance(ports, dict):
        return {}
    return {name: port for name, port in ports.items()
            if name in PORT_NAMES and isinstance(port, int) and 0 < port < 65536}


def write_ports(path, ports):
    descriptor = os.open(path + ".new", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descriptor, "w", encoding="utf-8") as kept:
        json.dump(ports, kept, sort_keys=True)
        kept.write("\n")
    os.replace(path + ".new", path)


def open_nss(certificates, database, ports):
    """Opens the servers' NSS database and the redirector's and main server's listeners, on the
    kept ports where they are free; StateError when the database cannot be read or lacks the
    certificate."""
    from nss.error import NSPRError

    try:
        init_nss_server(database)
    except NSPRError as error:
        raise StateError(f"{database[len('sql:'):]} cannot be used: {error.strerror.rstrip('.')}; delete "
                         f"{certificates} to make new certificates at the next start") from None

    def listener(name):
        if ports.get(name):
            try:
                return ssl_listener(ports[name])
            except NSPRError:
                pass  # taken: a new port
        try:
            return ssl_listener(0)
        except NSPRError as error:
            raise StateError(f"{database[len('sql:'):]} cannot be used: {error.strerror.rstrip('.')}; delete "
                             f"{certificates} to make new certificates at the next start") from None

    return listener("redirector"), listener("main")


class Services:
    """The servers on loopback, on threads of this process."""

    def __init__(self, folder, ports=None):
        """ports: the ports to listen on again by name, where they are free (none: new ports)."""
        ports = ports or {}
        self.folder = folder
        self.log_file = open(os.path.join(folder, "services.log"), "a", encoding="utf-8")
        os.chmod(self.log_file.name, 0o600)
        self.log = corva.json_log(self.log_file)
        self.store = open_store(os.path.join(folder, "services.db"))
        certificates = os.path.join(folder, "certs")
        self.authority, database = certs.ensure(certificates, note=say)
        self.redirector, self.main = open_nss(certificates, database, ports)
        site = web.LocalSite(self.store, self.log)
        try:
            self.web = ferroby.Server(site, ports.get("web", 0))
        except OSError:
            self.web = ferroby.Server(site)  # the kept port is taken: a new one
        self.online = corva.OnlineServices(self.store, f"http://127.0.0.1:{self.web.server_address[1]}", self.log)
        self.online.main_port = self.main.get_sock_name().port
        self.sdk_authority, sdk_certificate, sdk_key = sdk_certs.ensure(certificates, note=say)
        try:
            self.sdk = sdk_services.SdkServices(self.store.path, self.log, sdk_certificate, sdk_key,
                                                port=ports.get("sdk", 0))
        except ssl.SSLError as error:
            raise StateError(f"{sdk_key} does not go with {sdk_certificate} ({error.reason or error}): delete both "
                             "to make new ones at the next start") from None
        self.redirector_port = self.redirector.get_sock_name().port
        self.threads = [threading.Thread(target=self.web.serve_forever, daemon=True),
                        threading.Thread(target=self.online.serve, args=(self.redirector, "redirector"), daemon=True),
                        threading.Thread(target=self.online.serve, args=(self.main, "main"), daemon=True)]
        for thread in self.threads:
            thread.start()
        self.log({"event": "started", "redirector": self.redirector_port, "main": self.online.main_port,
                  "web": self.web.server_address[1], "sdk": self.sdk.base_address})

    def ports(self):
        return {"redirector": self.redirector_port, "main": self.online.main_port, "web": self.web.server_address[1],
                "sdk": self.sdk.server.server_address[1]}

    def stop(self):
        self.online.stop()
        self.sdk.stop()
        self.web.shutdown()
        for thread in self.threads:
            thread.join(timeout=3)
        self.log({"event": "stopped"})
        self.online.close()
        self.store.close()
        self.log_file.close()


def device_login(folder, store):
    """The device's own account (made on first use) and its token: (online id, token)."""
    path = os.path.join(folder, "device.token")
    if os.path.exists(path):
        try:
            with open(path, encoding="utf-8") as kept:
                account_id, token = kept.read().split()
            account_id = int(account_id)
        except (ValueError, UnicodeDecodeError):
            raise StateError(f"{path} is damaged (it holds no account number and token): delete it to give "
                             "this device a new account") from None
        if store.device_login(token) is not None:
            return store_module.online_id(account_id), token
    account_id = store.create_account()
    name = DEVICE_PERSONA
    while store.create_persona(account_id, name) is None:
        name = DEVICE_PERSONA + secrets.token_hex(2)
    token = "pelmar-" + secrets.token_hex(24)
    store.add_device_login(token, account_id, device="this machine")
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descriptor, "w", encoding="utf-8") as kept:
        kept.write(f"{account_id} {token}\n")
    return store_module.online_id(account_id), token


def bundle_view(folder, bundle, settings):
    """DIR/zarvo.app: links to the bundle's files, and IOS/SKUCONFIG.INI with the settings."""
    view = os.path.join(folder, "zarvo.app")
    bundle = os.path.abspath(bundle)
    clear_view(view)
    os.makedirs(os.path.join(view, "IOS"))
    for name in os.listdir(bundle):
        if name != "IOS":
            os.symlink(os.path.join(bundle, name), os.path.join(view, name))
    resources = os.path.join(bundle, "IOS")
    for name in os.listdir(resources):
        if name.upper() != "SKUCONFIG.INI":
            os.symlink(os.path.join(resources, name), os.path.join(view, "IOS", name))
    text = "".join(f"{key}={value}\n" for key, value in settings)
    # The game reads at most CONFIG_BYTES of the file and VALUE_BYTES of a value: a longer one
    # (a home folder with a very long path) would be cut, and the game would quietly stay offline.
    if len(text.encode()) >= CONFIG_BYTES or any(len(str(value).encode()) >= VALUE_BYTES for _, value in settings):
        raise ValueError(f"the game's configuration does not fit {CONFIG_BYTES} bytes: use a shorter home folder")
    descriptor = os.open(os.path.join(view, "IOS", "SKUCONFIG.INI"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descriptor, "w", encoding="ascii") as config:
        config.write(text)
    return view


def clear_view(view):
    """Removes an earlier view: only its links and its own configuration and Info, never a linked
    file."""
    if not os.path.isdir(view) or os.path.islink(view):
        return
    for root, folders, files in os.walk(view, topdown=False):
        for name in files + folders:
            path = os.path.join(root, name)
            if os.path.islink(path) or name.upper() in ("SKUCONFIG.INI", "INFO"):
                os.remove(path)
            else:
                os.rmdir(path)
    os.rmdir(view)


def main(argv=None):
    parser = argparse.ArgumentParser(prog="zarvo_services")
    parser.add_argument("--home", required=True)
    parser.add_argument("--bundle")
    parser.add_argument("--serve-only", action="store_true")
    parser.add_argument("--keep-ports", action="store_true")
    parser.add_argument("game", nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    game = args.game[1:] if args.game[:1] == ["--"] else args.game
    game, bundle = without_bundle(game)
    args.bundle = bundle or args.bundle
    if not args.serve_only and (not game or not args.bundle):
        parser.error("give --bundle and the game's command after --, or --serve-only")
    folder = os.path.join(os.path.abspath(args.home), "online")
    # Profiles of one machine (home folders) that play with each other share the services' state
    # (database, certificates, log) in the folder ZARVO_SERVICES names; each keeps its own
    # device log-in and data-set view in its home.
    shared = os.path.abspath(os.environ["ZARVO_SERVICES"]) if os.environ.get("ZARVO_SERVICES") else folder
    # The home folder and these are private, as the game makes its own folders.
    old_mask = os.umask(0o077)
    try:
        for private in {folder, shared}:
            os.makedirs(private, mode=0o700, exist_ok=True)
    finally:
        os.umask(old_mask)
    ports_file = os.path.join(folder, "ports")
    kept = read_ports(ports_file) if args.keep_ports else {}
    try:
        services = Services(shared, kept)
    except StateError as error:
        say(error)
        return 1
    except (certs.CertError, OSError) as error:
        say(f"cannot start: {error}")
        return 1
    try:
        if args.keep_ports:
            now = services.ports()
            moved = [f"the {name} from {kept[name]} to {now[name]}" for name in PORT_NAMES
                     if kept.get(name) and kept[name] != now[name]]
            if moved:
                say(f"kept ports were taken, so {', '.join(moved)} moved (a game still running must be started "
                    "again to find them)")
            write_ports(ports_file, now)
        if args.serve_only:
            print(f"ready 127.0.0.1:{services.redirector_port}", flush=True)
            sys.stdin.read()
            return 0
        try:
            account, token = device_login(folder, services.store)
        except StateError as error:
            say(error)
            return 1
        try:
            view = bundle_view(folder, args.bundle, [("OnlineRedirector", f"127.0.0.1:{services.redirector_port}"),
                                                     ("OnlineAuthority", services.authority),
                                                     ("DeviceAccountId", account), ("DeviceAccountToken", token)])
            sdk_services.write_view_info(view, args.bundle, services.sdk.info_settings(args.bundle,
                                                                                       services.sdk_authority))
        except (OSError, ValueError) as error:
            say(f"cannot point the game at them: {error}")
            return 1
        say(f"on 127.0.0.1:{services.redirector_port}, kept in {shared}")
        return run_game(game + ["--bundle", view])
    finally:
        services.stop()


def without_bundle(command):
    """The game's command without its --bundle option, and the folder that option named: the
    game reads the view of that bundle instead."""
    kept, bundle, index = [], None, 0
    while index < len(command):
        if command[index] == "--bundle" and index + 1 < len(command) and index > 0:
            bundle = command[index + 1]
            index += 2
            continue
        kept.append(command[index])
        index += 1
    return kept, bundle


def run_game(command):
    """Runs the game to its end; an interrupt or a termination of this process goes to the game.

    The game runs in a process group of its own, so that Ctrl-C in a terminal reaches it once,
    through this process, rather than twice."""
    child = subprocess.Popen(command, process_group=0)

    def forward(number, _frame):
        if child.poll() is None:
            child.send_signal(number)

    previous = {number: signal.signal(number, forward) for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)}
    try:
        status = child.wait()
    finally:
        for number, handler in previous.items():
            signal.signal(number, handler)
    return status if status >= 0 else 128 - status
