#!/usr/bin/env python3
"""Starts the sync tests' backend: a PostgreSQL server of its own in a temporary directory (when
run as root, as a system user made for the run and removed after it) holding schema.sql, the
REST front and the sign-in stand-in. The server listens on no network address, only on a Unix socket inside that owner-only
directory, so no other local user can reach it; and every role logs in with a password made for
the run, so no other process of the server's own user gets in either. Prints one JSON line
{"rest": port, "sign_in": port, "anon_key": ..., "control_key": ..., "database": directory,
"owner_password": ...} when everything answers, or {"error": ...} when something could not
start, then serves until its standard input closes, and tears everything down.

The token secret comes from the environment (QM_BACKEND_SECRET), never the command line. The
control key that the stand-ins' /_stand_in/ paths require and the database passwords are made
here at random; the control key and the owner's password go only to the standard output, a pipe
that the test program alone reads.
"""

import json
import os
import pwd
import secrets
import shutil
import signal
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.dont_write_bytecode = True

PG_BIN = os.environ.get("QM_PG_BIN", "/usr/lib/postgresql/15/bin")
ANON_KEY = "stand-in-publishable-key"


def say(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def as_user(argv, user):
    return ["runuser", "-u", user, "--"] + argv if user else argv


def run(argv, user, log, given=None):
    result = subprocess.run(as_user(argv, user), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            input=given, stdin=None if given is not None else subprocess.DEVNULL,
                            timeout=120)
    if result.returncode != 0:
        raise RuntimeError("%s failed: %s" % (os.path.basename(argv[0]), result.stdout.decode()[-2000:]))
    log.append(result.stdout.decode())


RUN_USER_PREFIX = "qm-backend-"


def users_tool(argv):
    """Runs useradd or userdel, again while another program holds the user database's lock;
    returns its exit status."""
    for _ in range(100):
        result = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                stdin=subprocess.DEVNULL, timeout=60)
        if result.returncode not in (1, 10):  # 1 and 10: the passwd or group file is locked
            return result.returncode
        time.sleep(0.1)
    return result.returncode


def remove_run_user(name):
    users_tool(["userdel", name])


def make_run_user():
    """A system user made for this run alone, named after this process, or None when the
    system makes none. Users left by launchers that were killed go first."""
    for entry in pwd.getpwall():
        stem = entry.pw_name[len(RUN_USER_PREFIX):]
        if (entry.pw_name.startswith(RUN_USER_PREFIX) and stem.isdigit()
                and not os.path.exists("/proc/%s" % stem)):
            remove_run_user(entry.pw_name)
    name = RUN_USER_PREFIX + str(os.getpid())
    try:
        status = users_tool(["useradd", "--system", "--user-group", "--no-create-home",
                             "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", name])
    except (OSError, subprocess.SubprocessError):
        return None
    return name if status == 0 else None


def main():
    secret = os.environ.get("QM_BACKEND_SECRET")
    if not secret:
        say({"error": "QM_BACKEND_SECRET is not set"})
        return 2
    for tool in ("initdb", "postgres", "pg_ctl"):
        if not os.access(os.path.join(PG_BIN, tool), os.X_OK):
            say({"error": "PostgreSQL is not installed (no %s in %s); scripts/setup installs it"
                 % (tool, PG_BIN)})
            return 2
    try:
        import psycopg2  # noqa: F401
    except ImportError:
        say({"error": "python3-psycopg2 is not installed; scripts/setup installs it"})
        return 2

    user = None
    run_user = None
    if os.geteuid() == 0:
        # The server's files are its user's to read: a user other programs run as too (nobody)
        # would hand every one of them the planners stored there.
        user = os.environ.get("QM_BACKEND_USER")
        if not user:
            run_user = make_run_user()
            user = run_user or "nobody"
    root = tempfile.mkdtemp(prefix="quillmark-backend-")
    data = os.path.join(root, "data")
    started = False
    log = []
    servers = []
    try:
        if user:
            entry = pwd.getpwnam(user)
            os.chown(root, entry.pw_uid, entry.pw_gid)
        os.chmod(root, 0o700)
        # Every role logs in with a password made for this run: the socket's folder keeps other
        # users out, and the password every other process of the server's own user (nobody,
        # when no user could be made for the run).
        run([os.path.join(PG_BIN, "initdb"), "-D", data, "-U", "owner", "--auth-local=reject",
             "--auth-host=reject", "--encoding=UTF8", "--locale=C", "--no-sync",
             "--no-instructions"], user, log)
        owner_password = secrets.token_hex(32)
        api_password = secrets.token_hex(32)
        # Set before the server first listens, through its standard input alone.
        run([os.path.join(PG_BIN, "postgres"), "--single", "-D", data, "postgres"], user, log,
            given=("ALTER ROLE owner PASSWORD '%s'\n" % owner_password).encode())
        hba = os.path.join(data, "pg_hba.conf")
        with open(hba, "w") as out:
            out.write("local all all scram-sha-256\n")
        if user:
            os.chown(hba, entry.pw_uid, entry.pw_gid)
        os.chmod(hba, 0o600)
        port = 5432  # names the socket file only
        # The REST front holds a connection for each client connection it serves and for each
        # process it keeps waiting, and a test runs several devices of six connections at once.
        options = ("-c listen_addresses='' -c port=%d -c unix_socket_directories=%s "
                   "-c unix_socket_permissions=0700 -c fsync=off -c synchronous_commit=off "
                   "-c full_page_writes=off -c max_connections=200" % (port, root))
        run([os.path.join(PG_BIN, "pg_ctl"), "-D", data, "-l", os.path.join(root, "server.log"),
             "-w", "-t", "60", "-o", options, "start"], user, log)
        started = True
        owner = "host=%s port=%d dbname=postgres user=owner password=%s" % (
            root, port, owner_password)
        api = "host=%s port=%d dbname=postgres user=authenticated password=%s" % (
            root, port, api_password)

        import psycopg2
        import rest_front
        import sign_in_stub
        import stand_in

        conn = psycopg2.connect(owner)
        conn.autocommit = True
        with conn.cursor() as cur, open(os.path.join(here, "schema.sql")) as schema:
            cur.execute(schema.read())
            cur.execute("ALTER ROLE authenticated PASSWORD %s", (api_password,))
        conn.close()

        backend = rest_front.Backend(api, owner, ANON_KEY, secret, root)
        rest = stand_in.ForkingServer(rest_front.Handler, backend)
        sign_in = stand_in.Server(sign_in_stub.Handler, sign_in_stub.SignInService(secret))
        servers = [rest, sign_in]
        control_key = secrets.token_hex(32)
        backend.control_key = control_key
        sign_in.stand_in.control_key = control_key
        for server in servers:
            server.serve_in_thread()
        say({"rest": rest.port, "sign_in": sign_in.port, "anon_key": ANON_KEY,
             "control_key": control_key, "database": root, "owner_password": owner_password})
        signal.signal(signal.SIGTERM, lambda *_: sys.stdin.close())
        try:
            while sys.stdin.read(4096):
                pass
        except (ValueError, OSError):
            pass
        return 0
    except Exception as error:  # reported to the fixture, which fails the test with it
        say({"error": "the backend did not start: %s" % error})
        return 1
    finally:
        for server in servers:
            server.stop()
        if started:
            try:
                run([os.path.join(PG_BIN, "pg_ctl"), "-D", data, "-m", "immediate", "-w", "stop"],
                    user, [])
            except Exception:
                pass
        shutil.rmtree(root, ignore_errors=True)
        if run_user:
            remove_run_user(run_user)


if __name__ == "__main__":
    sys.exit(main())
