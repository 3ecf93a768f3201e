"""The authority and certificate of the mobile SDK's HTTPS services, made once per home folder.

FOLDER/sdk-ca.key, sdk-ca.pem          the authority (its key mode 0600; it never leaves the folder);
                                       its certificate is the only one the SDK trusts for them
FOLDER/sdk-server.key, sdk-server.pem  the services' certificate for 127.0.0.1, signed by it

The SDK talks TLS through libcurl and the system's OpenSSL, which refuses the 1024-bit, SHA-1
certificates the game's SSL 3.0 layer needs, so these are 2048-bit RSA signed with SHA-256, next
to (not instead of) the services' other authority.
"""

import os

from .certs import OPENSSL, CertError, _run

CA_SUBJECT = "/C=US/O=Zarvo Local Services/CN=Zarvo Local SDK Authority"
SERVER_SUBJECT = "/CN=127.0.0.1"
DAYS = "3650"
FILES = ("sdk-ca.pem", "sdk-server.pem", "sdk-server.key")
SECRET_FILES = ("sdk-ca.key", "sdk-server.key")


def missing(folder):
    """The pieces the folder needs and lacks, a certificate also when it cannot be read."""
    lacking = [name for name in FILES if not os.path.exists(os.path.join(folder, name))]
    for name in ("sdk-ca.pem", "sdk-server.pem"):
        if name not in lacking:
            try:
                _run([OPENSSL, "x509", "-in", os.path.join(folder, name), "-noout"], folder)
            except CertError:
                lacking.append(f"a readable {name}")
    return lacking


def ensure(folder, note=None):
    """Makes the authority and the certificate unless they are there; returns (authority's
    certificate, server's certificate, server's key), all paths. When some were there and others
    lacking, note (if given) is called with one line saying so."""
    folder = os.path.abspath(folder)
    lacking = missing(folder)
    if lacking:
        if note is not None and any(os.path.exists(os.path.join(folder, name)) for name in FILES + SECRET_FILES):
            note(f"{folder} lacked {', '.join(lacking)}: made a new authority and certificate for the mobile "
                 "SDK's services there")
        make(folder)
    return tuple(os.path.join(folder, name) for name in FILES)


def make(folder):
    os.makedirs(folder, mode=0o700, exist_ok=True)
    os.chmod(folder, 0o700)
    old = os.umask(0o077)
    try:
        path = lambda name: os.path.join(folder, name)  # noqa: E731
        _run([OPENSSL, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path("sdk-ca.key"), "-out",
              path("sdk-ca.pem"), "-subj", CA_SUBJECT, "-days", DAYS, "-sha256", "-addext",
              "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"], folder)
        _run([OPENSSL, "req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", path("sdk-server.key"), "-out",
              path("sdk-server.csr"), "-subj", SERVER_SUBJECT], folder)
        with open(path("sdk-server.ext"), "w") as ext:
            ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                      "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n")
        _run([OPENSSL, "x509", "-req", "-in", path("sdk-server.csr"), "-CA", path("sdk-ca.pem"), "-CAkey",
              path("sdk-ca.key"), "-set_serial", str(int.from_bytes(os.urandom(8), "big")), "-days", DAYS, "-sha256",
              "-extfile", path("sdk-server.ext"), "-out", path("sdk-server.pem")], folder)
        for name in ("sdk-server.csr", "sdk-server.ext"):
            os.remove(path(name))
        for name in SECRET_FILES:
            os.chmod(path(name), 0o600)
    finally:
        os.umask(old)
