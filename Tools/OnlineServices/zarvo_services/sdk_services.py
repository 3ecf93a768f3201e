"""The mobile SDK's services: every REST service of the SDK on one HTTPS server on 127.0.0.1, with
their state in the services' SQLite database.

  sdk_director   director, server switches, location, telemetry
  sdk_users      user ids, sign-in and tokens, registration, profiles, privacy, finding players
  sdk_content    news feed and stories, texts, messages, promotions, templates, pushes, games
  sdk_friends    friends and invitations, profile visibility, avatars
  sdk_brisel     the social id service
  sdk_catalogue  the more-games catalogue

The maker's games the director and the catalogue know are DEFAULT_APPS (the game itself first);
a test may add its own with --app.

  python3 -m zarvo_services.sdk_services --home DIR [--plain] [--app BUNDLE:SELL:PRODUCT] ...

serves them alone (for the SDK's own tests): it prints "ready BASE AUTHORITY" (the base address
and the authority's certificate, "-" over plain HTTP) and serves until standard input closes.
Everything is kept in DIR (services.db, sdk.log, certs/).
"""

import argparse
import os
import secrets
import sys

from . import sdk_certs
from .corva import json_log
from .sdk_brisel import SocialIdService
from .sdk_catalogue import Catalogue
from .sdk_content import ContentServices
from .sdk_director import Director
from .sdk_friends import FriendsServices
from .sdk_http import Server, Site
from .sdk_store import SdkStore
from .sdk_users import Context, UserService

# (sell id, product id, bundle id, catalogue id, title, social id game code, category, challengeable,
# colour)
DEFAULT_APPS = (
    (2101, 2100, "org.zarvo.game", 31, "Zarvo", "zarvo", "hot", True, "#c02020"),
    (2201, 2200, "org.zarvo.rally", 32, "Zarvo Rally", "rally", "new", False, "#2060c0"),
    (2301, 2300, "org.zarvo.towtruck", 33, "Tow Truck Panic", "towtruck", "hot", False, "#e0a020"),
    (2401, 2400, "org.zarvo.harbour", 34, "Harbour Crane", "harbour", "soon", False, "#20a0a0"),
)


def machine_country():
    """The country of this machine's locale ("US" of en_US.UTF-8), or UNKNOWN."""
    name = os.environ.get("LC_ALL") or os.environ.get("LANG", "")
    region = name.split(".")[0].split("_")
    return region[1].upper() if len(region) == 2 and len(region[1]) == 2 and region[1].isalpha() else "UNKNOWN"


class SdkServices:
    """The services on a thread of this process, until stop()."""

    def __init__(self, database, log, certificate=None, key=None, apps=(), country=None, port=0):
        self.store = SdkStore(database)
        self.context = Context(self.store, log, country or machine_country())
        self.site = Site(log)
        for service in (Director, UserService, ContentServices, FriendsServices, SocialIdService, Catalogue):
            instance = service(self.context)
            instance.install(self.site)
            if hasattr(instance, "seed"):
                instance.seed()
            if service is Director:
                self.director = instance  # its switches are a test's to turn on
        for app in tuple(DEFAULT_APPS) + tuple(apps):
            self.store.add_app(*app)
        try:
            self.server = Server(self.site, port=port, certificate=certificate, key=key)
        except OSError:
            if port == 0:
                raise
            self.server = Server(self.site, certificate=certificate, key=key)  # that port is taken
        self.context.base = self.server.base_address
        self.server.start()

    @property
    def base_address(self):
        return self.context.base

    def info_settings(self, bundle, authority):
        """What the game's Info must say for its SDK to use these services: their address (for the
        director, the social services and the catalogue), the authority the SDK trusts for them,
        and the link schemes of the ids the director gives the game (the SDK stops a game that
        does not declare them)."""
        settings = [("ZelkServerAddress", self.base_address), ("ZelkServerAuthority", authority),
                    ("MGServerAddr", self.base_address)]
        entries = read_info(os.path.join(bundle, "Info"))
        app = self.store.app_by_bundle(entries.get("CFBundleIdentifier", ""))
        if app is not None:
            schemes = [s.strip() for s in entries.get("CFBundleURLSchemes", "").split(",") if s.strip()]
            for scheme in (f"vy{app['product_id']}", f"vy{app['sell_id']}"):
                if scheme not in schemes:
                    schemes.append(scheme)
            settings.append(("CFBundleURLSchemes", ",".join(schemes)))
        return settings

    def seed_signed_in_player(self, username, device_id, friends=()):
        """Test control (nothing else calls it): what a sign-up through the SDK's screens on that
        device leaves on these services, made at once: a user id and its account of that user
        name, the id last signed in on the device, and the encrypted token the sign-up gave, which
        the SDK keeps for its automatic sign-in at the next start; with a friendship to each of
        friends (first-party ids). (user id, first-party id, encrypted token)."""
        uid = self.store.new_user()
        quorvex_id = self.store.create_account(
            uid, f"{username.lower()}@example.org", secrets.token_urlsafe(18), username, dob="2000-02-03",
            country="US", language="en", tos_version="termsandconditions/US/en/1", status="ACTIVE")
        self.store.device_signed_in(device_id, uid)
        token = self.store.issue("encrypted", uid, prefix="enc-")
        for friend in friends:
            self.store.befriend(quorvex_id, friend)
        return uid, quorvex_id, token

    def stop(self):
        self.server.stop()
        self.store.close()


def read_info(path):
    """The key=value entries of a bundle's Info (empty when there is none)."""
    entries = {}
    try:
        with open(path, encoding="utf-8") as info:
            for line in info:
                line = line.rstrip("\r\n")
                if line and not line.startswith("#") and "=" in line:
                    key, value = line.split("=", 1)
                    entries.setdefault(key, value)
    except FileNotFoundError:
        pass
    return entries


def write_view_info(view, bundle, settings):
    """Puts in the view an Info of its own in place of its link to the bundle's: the bundle's
    lines, with the settings' values in place of theirs and the others added. Raises ValueError
    for a value the file cannot hold."""
    given = dict(settings)
    if any("\n" in str(value) or "\r" in str(value) for value in given.values()):
        raise ValueError("an Info value holds a line break")
    lines = []
    try:
        with open(os.path.join(bundle, "Info"), encoding="utf-8") as info:
            for line in info:
                key = line.split("=", 1)[0] if "=" in line and not line.startswith("#") else None
                if key not in given:
                    lines.append(line.rstrip("\r\n") + "\n")
    except FileNotFoundError:
        pass
    lines += [f"{key}={value}\n" for key, value in settings]
    path = os.path.join(view, "Info")
    if os.path.islink(path):
        os.remove(path)
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descriptor, "w", encoding="utf-8") as info:
        info.write("".join(lines))


def app_option(text):
    """BUNDLE:SELL:PRODUCT, a game a test adds (its catalogue id is its sell id)."""
    bundle, sell, product = text.rsplit(":", 2)
    return (int(sell), int(product), bundle, int(sell), bundle, bundle.split(".")[-1][:20], "all", False, "#808080")


def main(argv=None):
    parser = argparse.ArgumentParser(prog="zarvo_services.sdk_services")
    parser.add_argument("--home", required=True)
    parser.add_argument("--plain", action="store_true", help="plain HTTP instead of HTTPS")
    parser.add_argument("--app", action="append", default=[], type=app_option)
    parser.add_argument("--country", default="US")
    args = parser.parse_args(argv)
    folder = os.path.abspath(args.home)
    old = os.umask(0o077)
    try:
        os.makedirs(folder, mode=0o700, exist_ok=True)
    finally:
        os.umask(old)
    authority, certificate, key = (None, None, None) if args.plain else sdk_certs.ensure(os.path.join(folder, "certs"))
    with open(os.path.join(folder, "sdk.log"), "a", encoding="utf-8") as log_file:
        services = SdkServices(os.path.join(folder, "services.db"), json_log(log_file), certificate, key, args.app,
                               args.country)
        try:
            print(f"ready {services.base_address} {authority or '-'}", flush=True)
            sys.stdin.read()
        finally:
            services.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
