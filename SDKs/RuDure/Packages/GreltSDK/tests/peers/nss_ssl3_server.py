"""An SSL 3.0 server on 127.0.0.1 made with python3-nss, for one connection.

Arguments: the NSS database ("sql:DIR", holding the server certificate "server") and the port.
Prints "listening" once it listens, then, after the handshake and 5 bytes from the client, one
line
"version <protocol> suite 0x<suite id>" with what the client and it agreed.
"""
import sys

import nss.io as io
import nss.nss as nss
import nss.ssl as ssl


def ssl3_listener(database, port, suites=(0x0005, 0x0004, 0x002F, 0x0035)):
    """A listening SSL 3.0 socket on 127.0.0.1:port serving the certificate "server"."""
    nss.nss_init(database)
    ssl.set_domestic_policy()
    # A server needs its session cache configured before its first handshake.
    ssl.config_server_session_id_cache()
    for suite in suites:
        ssl.set_default_cipher_pref(suite, True)
    cert = nss.find_cert_from_nickname("server")
    key = nss.find_key_by_any_cert(cert)
    listener = ssl.SSLSocket(io.PR_AF_INET)
    listener.set_ssl_version_range("ssl3", "ssl3")
    listener.config_secure_server(cert, key, cert.find_kea_type())
    listener.bind(io.NetworkAddress(io.PR_IpAddrLoopback, port))
    listener.listen()
    return listener


def main():
    listener = ssl3_listener(sys.argv[1], int(sys.argv[2]))
    print("listening", flush=True)
    client, _ = listener.accept()
    # The first application bytes complete the handshake on this side.
    client.recv(5)
    info = client.get_ssl_channel_info()
    version = getattr(info, "protocol_version_str", str(info.protocol_version))
    print("version", version.lower().replace(" ", "").replace(".0", ""),
          "suite 0x%04x" % info.cipher_suite, flush=True)
    client.close()


if __name__ == "__main__":
    main()
