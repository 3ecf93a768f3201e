"""The services' certificate authority and the servers' certificate, made once per home folder.

FOLDER/ca.key, ca.pem   the authority (its key mode 0600; it never leaves the folder)
FOLDER/ca.der           the authority's certificate as DER: the game's trusted authority
FOLDER/server.key, .pem the servers' certificate for 127.0.0.1, signed by the authority
FOLDER/nssdb            the NSS database the SSL 3.0 servers read it from ("server")

The game's SSL layer checks RSA signatures with SHA-1 and keys of up to 1024 bits, so that is what
is made. The tools' output goes to the caller's log only on failure and never holds key material.
A folder that lacks one of its pieces (one deleted by hand) is made again whole: the new pieces are
made in a folder of their own beside them and only then put in place, so a tool never meets an
earlier database (certutil would ask for its password) and a failure leaves the old pieces as they
were. Each tool runs without a terminal and within TOOL_SECONDS, so none can wait for an answer.
"""

import os
import shutil
import subprocess
import tempfile

OPENSSL, CERTUTIL, PK12UTIL = "/usr/bin/openssl", "/usr/bin/certutil", "/usr/bin/pk12util"
CA_SUBJECT = "/C=US/O=Zarvo Local Services/CN=Zarvo Local Authority"
SERVER_SUBJECT = "/CN=127.0.0.1"
DAYS = "3650"
SECRET_FILES = ("ca.key", "server.key", "server.p12")
# What make puts in the folder, and what must be there for the folder to be used as it is.
MADE = ("ca.key", "ca.pem", "ca.der", "server.key", "server.pem", "server.p12", "nssdb")
NEEDED = ("ca.der", "server.pem", "nssdb/cert9.db", "nssdb/key4.db")
TOOL_SECONDS = 120


class CertError(RuntimeError):
    """A certificate tool failed."""


def _run(args, folder):
    tool = f"{os.path.basename(args[0])} {args[1]}"
    try:
        # A session of its own: no controlling terminal, so a tool that wants a password fails
        # rather than waiting for one.
        done = subprocess.run(args, cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, check=False, timeout=TOOL_SECONDS, start_new_session=True)
    except subprocess.TimeoutExpired:
        raise CertError(f"{tool} did not finish within {TOOL_SECONDS} s") from None
    if done.returncode != 0:
        said = " ".join(done.stdout.decode(errors="replace").split())
        raise CertError(f"{tool} failed: {said[-400:]}")


def missing(folder):
    """The pieces the folder needs and lacks, the game's authority also when it is no certificate."""
    lacking = [name for name in NEEDED if not os.path.exists(os.path.join(folder, name))]
    if "ca.der" not in lacking:
        try:
            _run([OPENSSL, "x509", "-inform", "DER", "-in", os.path.join(folder, "ca.der"), "-noout"], folder)
        except CertError:
            lacking.insert(0, "a readable ca.der")
    return lacking


def ready(folder):
    return not missing(folder)


def ensure(folder, note=None):
    """Makes the authority, the servers' certificate and the NSS database unless they are there;
    returns (path of the authority's DER certificate, "sql:" NSS database). When the folder held
    some of them but lacked others, note (if given) is called with one line saying so."""
    folder = os.path.abspath(folder)
    lacking = missing(folder)
    if lacking:
        if note is not None and any(os.path.exists(os.path.join(folder, name)) for name in MADE):
            note(f"{folder} lacked {', '.join(lacking)}: made a new authority and server certificate there "
                 "(the game trusts the new authority from this run on)")
        make(folder)
    return os.path.join(folder, "ca.der"), "sql:" + os.path.join(folder, "nssdb")


def make(folder):
    """Makes every piece in a new folder beside them, then puts each in place of the old one."""
    os.makedirs(folder, mode=0o700, exist_ok=True)
    os.chmod(folder, 0o700)
    made = tempfile.mkdtemp(prefix=".new-", dir=folder)
    try:
        _make_in(made)
        for name in MADE:
            target = os.path.join(folder, name)
            if os.path.isdir(target) and not os.path.islink(target):
                shutil.rmtree(target)
            elif os.path.lexists(target):
                os.remove(target)
            os.replace(os.path.join(made, name), target)
    finally:
        shutil.rmtree(made, ignore_errors=True)


def _make_in(folder):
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
