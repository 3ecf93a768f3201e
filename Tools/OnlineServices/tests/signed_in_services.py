"""The local services for a program run in a test's own process (the C++ session test): the game's
and the mobile SDK's services on loopback, and a home folder whose player is signed in to both, as
after a sign-up through the SDK's screens in an earlier run. The SDK signs in by itself at the
start of the run with the kept token, and the game then signs in to the online services as that
account's persona (the device's own account is in the view as well).

  signed_in_services.py HOME BUNDLE

keeps the services' state in HOME/online, writes the view of BUNDLE that points the game and its
SDK at the services (HOME/online/zarvo.app) and the SDK's files of the signed-in player in HOME,
prints "ready VIEW" and serves until standard input closes. A failure to start prints one line
that does not begin with "ready" and exits with 1.

The SDK's server keeps an idle connection for an hour here rather than 30 s of wall time: the
game runs on the stepped clock, and a connection closed after a wall-clock wait would make the
SDK's client open a new one in whichever frame its next request comes, a later one the busier the
machine. So what the session's frames do follows the game's frames alone.
"""

import os
import secrets
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from tests import sdk_sandbox  # noqa: E402
from zarvo_services import certs, launch, sdk_http, sdk_services  # noqa: E402

USERNAME = "Driver"
IDLE_CONNECTION_SECONDS = 3600


def start(home, bundle):
    """The services of the home, its view and its signed-in player: (services, view)."""
    folder = os.path.join(home, "online")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    sdk_http.CONNECTION_TIMEOUT_SECONDS = IDLE_CONNECTION_SECONDS
    sdk_http.Handler.timeout = IDLE_CONNECTION_SECONDS
    services = launch.Services(folder)
    try:
        account, token = launch.device_login(folder, services.store)
        view = launch.bundle_view(folder, bundle, [("OnlineRedirector", f"127.0.0.1:{services.redirector_port}"),
                                                   ("OnlineAuthority", services.authority),
                                                   ("DeviceAccountId", account), ("DeviceAccountToken", token)])
        sdk_services.write_view_info(view, bundle, services.sdk.info_settings(bundle, services.sdk_authority))
        device = "seeded-" + secrets.token_hex(8)
        uid, first_party_id, sdk_token = services.sdk.seed_signed_in_player(USERNAME, device)
        sdk_sandbox.write_signed_in(home, device, uid, first_party_id, sdk_token)
    except BaseException:
        services.stop()
        raise
    return services, view


def main(argv):
    if len(argv) != 3:
        print("usage: signed_in_services.py HOME BUNDLE", flush=True)
        return 1
    try:
        services, view = start(os.path.abspath(argv[1]), os.path.abspath(argv[2]))
    except (launch.StateError, certs.CertError, OSError, ValueError) as error:
        print(f"cannot start the services: {error}", flush=True)
        return 1
    try:
        print(f"ready {view}", flush=True)
        sys.stdin.read()
    finally:
        services.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
