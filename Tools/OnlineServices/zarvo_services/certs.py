"""The services' certificate authority and the servers' certificate, made once per home folder.

FOLDER/ca.key, ca.pem   the authority (its key mode 0600; it never leaves the folder)
FOLDER/ca.der           the authority's certificate as DER: the game's trusted authority
FOLDER/server.key, .pem the servers' certificate for 127.0.0.1, signed by the authority
FOLDER/nssdb            the NSS database the SSL 3.0 servers read it from ("server")

The game's SSL layer checks RSA signatures with SHA-1 and keys of up to 1024 bits, so that is what
is made. The tools' output goes to the caller's log only on failure and never holds key material.
"""

import os
import subprocess

OPENSSL, CERTUTIL, PK12UTIL = "/usr/bin/openssl", "/usr/bin/certutil", "/usr/bin/pk12util"
CA_SUBJECT = "/C=US/O=Zarvo Local Services/CN=Zarvo Local Authority"
SERVER_SUBJECT = "/CN=127.0.0.1"
DAYS = "3650"
SECRET_FILES = ("ca.key", "server.key", "server.p12")


class CertError(RuntimeError):
    """A certificate tool failed."""


def _run(args, folder):
    done = subprocess.run(args, cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, check=False)
    if done.returncode != 0:
        raise CertError(f"{os.path.basename(args[0])} {args[1]} failed: {done.stdout.decode(errors='replace')[-400:]}")


def ready(folder):
    return all(os.path.exists(os.path.join(folder, name)) for name in ("ca.der", "server.pem", "nssdb/cert9.db"))


def ensure(folder):
    """Makes the authority, the servers' certificate and the NSS database unless they are there;
    returns (path of the authority's DER certificate, "sql:" NSS database)."""
    folder = os.path.abspath(folder)
    if not ready(folder):
        make(folder)
    return os.path.join(folder, "ca.der"), "sql:" + os.path.join(folder, "nssdb")


def make(folder):
    os.makedirs(folder, mode=0o700, exist_ok=True)
    os.chmod(folder, 0o700)
    old = os.umask(0o077)
    try:
        path = lambda name: os.path.join(folder, name)  # noqa: E731
        _run([OPENSSL, "req", "-x509", "-newkey", "rsa:1024", "-nodes", "-keyout", path("ca.key"), "-out",
              path("ca.pem"), "-subj", CA_SUBJECT, "-days", DAYS, "-sha1"], folder)
        _run([OPENSSL, "x509", "-in", path("ca.pem"), "-outform", "DER", "-out", path("ca.der")], folder)
        _run([OPENSSL, "req", "-new", "-newkey", "rsa:1024", "-nodes", "-keyout", path("server.key"), "-out",
              path("server.csr"), "-subj", SERVER_SUBJECT], folder)
        with open(path("server.ext"), "w") as ext:
            ext.write("subjectAltName=DNS:127.0.0.1,IP:127.0.0.1\n")
        _run([OPENSSL, "x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
              "-set_serial", str(int.from_bytes(os.urandom(8), "big")), "-days", DAYS, "-sha1", "-extfile",
              path("server.ext"), "-out", path("server.pem")], folder)
        _run([OPENSSL, "pkcs12", "-export", "-in", path("server.pem"), "-inkey", path("server.key"), "-name",
              "server", "-passout", "pass:", "-certpbe", "PBE-SHA1-3DES", "-keypbe", "PBE-SHA1-3DES", "-macalg",
              "sha1", "-out", path("server.p12")], folder)
        database = path("nssdb")
        os.makedirs(database, mode=0o700, exist_ok=True)
        _run([CERTUTIL, "-N", "-d", "sql:" + database, "--empty-password"], folder)
        _run([PK12UTIL, "-i", path("server.p12"), "-d", "sql:" + database, "-W", ""], folder)
        for name in ("server.csr", "server.ext"):
            os.remove(path(name))
        for name in SECRET_FILES:
            os.chmod(path(name), 0o600)
    finally:
        os.umask(old)
