"""What the two loopback stand-ins share: an HTTP server on 127.0.0.1 (threaded, or a process of
its own for each connection), a log of every request, scripted faults per request, and the
test-only control paths under /_stand_in/. With a process for each connection, the log and the
rules live in files of the launcher's owner-only folder, shared by every process.

Control paths (never used by the program) answer only a request whose "X-Stand-In-Key" header
holds the launcher's random control key, which only the test program that started the launcher
reads (from its private pipe): the log holds bearer tokens and the REST front runs SQL as the
database owner, so another local user must reach neither.
  GET    /_stand_in/log      the log, a JSON array of {method, path, query, headers, body_bytes,
                             status, fault, peer, ...} in arrival order
  DELETE /_stand_in/log      empties the log
  POST   /_stand_in/faults   appends fault rules (a JSON object or array of them)
  DELETE /_stand_in/faults   removes every rule

A fault rule matches a request by "method" and "target" (the REST table or the path; both
optional), lets "skip" matching requests through first, then answers the next "times" (default 1)
of them: after "delay_ms", either "drop": "before" (the connection closes with no reply),
"drop": "during" (the reply's head and part of its body, then the connection closes),
"oversize": n (status 200 and a body of n bytes), or "status" with "body" (a JSON value, sent as
its text, or a plain text when "text" is given). A rule with only a delay lets the request
proceed. "sql" (with "params") runs as the database owner after the delay and before the request
is answered: another device's write landing at that very moment. "expire_tokens": true makes the REST front treat every token it has seen, this
request's included, as expired before it answers (a token running out mid-run).
"""

import contextlib
import ctypes
import fcntl
import hmac
import http.server
import json
import os
import signal
import socket
import socketserver
import threading
import time
import urllib.parse


def normalised_rules(rules):
    """Rules as a control request gives them (one or a list), each with its counts."""
    if isinstance(rules, dict):
        rules = [rules]
    return [{"skip": 0, "times": 1, **rule} for rule in rules]


def take_matching(rules, method, target):
    """The rule a request takes from `rules`, counted down in place; None when none matches."""
    for rule in rules:
        if rule.get("method") not in (None, method):
            continue
        if rule.get("target") not in (None, target):
            continue
        if rule["skip"] > 0:
            rule["skip"] -= 1
            continue
        rule["times"] -= 1
        if rule["times"] <= 0:
            rules.remove(rule)
        return rule
    return None


class StandIn:
    """The log and the fault rules of one stand-in; every method is thread-safe."""

    def __init__(self):
        self.control_key = ""
        self._lock = threading.Lock()
        self._log = []
        self._rules = []

    def record(self, entry):
        with self._lock:
            self._log.append(entry)

    def log(self):
        with self._lock:
            return list(self._log)

    def clear_log(self):
        with self._lock:
            self._log.clear()

    def add_rules(self, rules):
        with self._lock:
            self._rules.extend(normalised_rules(rules))

    def clear_rules(self):
        with self._lock:
            self._rules.clear()

    def prepare_process(self):
        """Readies a process that will serve one connection, before it takes the connection."""

    def close_process(self):
        """Lets go of what the process serving one connection holds, before it ends."""

    def take_fault(self, method, target):
        with self._lock:
            return take_matching(self._rules, method, target)


class SharedStandIn(StandIn):
    """The log and the fault rules kept in files of an owner-only folder, so that every process
    serving requests sees and changes the same ones; a lock on a file of that folder orders them."""

    def __init__(self, folder):
        super().__init__()
        self._folder = folder
        self._lock_fd = None
        self._lock_pid = None
        self._log_fd = None
        self._log_pid = None
        for name in ("lock", "log", "rules"):
            self._write(name, b"")

    def _path(self, name):
        return os.path.join(self._folder, "stand-in-" + name)

    def _write(self, name, data):
        fd = os.open(self._path(name), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        try:
            os.write(fd, data)
        finally:
            os.close(fd)

    def _read(self, name):
        with open(self._path(name), "rb") as f:
            return f.read()

    def replace(self, name, data):
        # Written beside and renamed into place: a process that looks at the file unlocked sees
        # the old contents or the new, never a file emptied half-way through.
        self._write(name + ".new", data)
        os.replace(self._path(name + ".new"), self._path(name))

    def empty(self, name):
        """Whether a file holds nothing; safe without the lock for a file only ever replaced."""
        return os.stat(self._path(name)).st_size == 0

    @contextlib.contextmanager
    def locked(self):
        # A lock belongs to its open file: each process opens the file for itself, or a parent
        # and the children it forked would all hold the one lock at once.
        if self._lock_pid != os.getpid():
            self._lock_fd = os.open(self._path("lock"), os.O_RDWR)
            self._lock_pid = os.getpid()
        fcntl.flock(self._lock_fd, fcntl.LOCK_EX)
        try:
            yield
        finally:
            fcntl.flock(self._lock_fd, fcntl.LOCK_UN)

    def append(self, name, value):
        """Adds one JSON value to a file of values, one a line (the caller holds the lock)."""
        fd = os.open(self._path(name), os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600)
        try:
            os.write(fd, (json.dumps(value) + "\n").encode())
        finally:
            os.close(fd)

    def values(self, name):
        """The values of a file of values, but for a last line still being written (the caller
        holds the lock)."""
        lines = self._read(name).split(b"\n")
        return [json.loads(line) for line in lines[:-1] if line]

    def record(self, entry):
        # One appending write a line, on a descriptor this process keeps: the system puts each
        # at the file's end whole, so the processes need not take the lock for it, and they
        # would queue on it at every request. Emptying the log truncates the same file, which
        # every descriptor then appends to from its start.
        if self._log_pid != os.getpid():
            self._log_fd = os.open(self._path("log"), os.O_WRONLY | os.O_APPEND | os.O_CLOEXEC)
            self._log_pid = os.getpid()
        line = (json.dumps(entry) + "\n").encode()
        while line:
            line = line[os.write(self._log_fd, line):]

    def log(self):
        with self.locked():
            return self.values("log")

    def clear_log(self):
        with self.locked():
            os.truncate(self._path("log"), 0)

    def _stored_rules(self):
        text = self._read("rules")
        return json.loads(text) if text else []

    def _store_rules(self, rules):
        self.replace("rules", json.dumps(rules).encode() if rules else b"")

    def add_rules(self, rules):
        with self.locked():
            self._store_rules(self._stored_rules() + normalised_rules(rules))

    def clear_rules(self):
        with self.locked():
            self._store_rules([])

    def take_fault(self, method, target):
        # The rules' file is empty whenever no rule is left: most requests stop here, unlocked.
        if self.empty("rules"):
            return None
        with self.locked():
            rules = self._stored_rules()
            taken = take_matching(rules, method, target)
            self._store_rules(rules)
            return taken


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 64

    def __init__(self, handler, stand_in):
        super().__init__(("127.0.0.1", 0), handler)
        self.stand_in = stand_in

    @property
    def port(self):
        return self.server_address[1]

    def serve_in_thread(self):
        thread = threading.Thread(target=self.serve_forever, daemon=True)
        thread.start()
        return thread

    def stop(self):
        self.shutdown()
        self.server_close()


PR_SET_PDEATHSIG = 1


class ForkingServer(Server):
    """Serves each connection in a process of its own: the requests a client sends side by side
    on several kept-alive connections are answered side by side, not one at a time under the
    interpreter's lock. A few processes wait ready, each in `accept` with its database
    connection open, so a client's new connections need wait for neither; each one tells the
    server when it takes a connection and when it waits again, and the server forks another
    while fewer than `spares` wait. The stand-in's state must
    then live where every process sees it (SharedStandIn)."""

    spares = 8

    def __init__(self, handler, stand_in):
        super().__init__(handler, stand_in)
        self.children = set()
        self._waiting = set()
        self._taken_r, self._taken_w = os.pipe()
        self._stopping = threading.Event()
        self._stopped = threading.Event()

    def _fork_spare(self):
        pid = os.fork()
        if pid:
            self.children.add(pid)
            self._waiting.add(pid)
            return
        status = 1
        try:
            # A child does not outlive the server's thread that forked it.
            ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
            os.close(self._taken_r)
            self.stand_in.prepare_process()
            # Back to waiting after each connection, its database connection still open and
            # read in, so that the next client finds it as warm as a pooled one.
            while True:
                request, client_address = self.socket.accept()
                os.write(self._taken_w, b"-%d\n" % os.getpid())
                try:
                    self.finish_request(request, client_address)
                except Exception:
                    self.handle_error(request, client_address)
                finally:
                    self.shutdown_request(request)
                os.write(self._taken_w, b"+%d\n" % os.getpid())
        finally:
            try:
                self.stand_in.close_process()
            finally:
                os._exit(status)

    def _reap(self):
        for pid in list(self.children):
            try:
                done, _ = os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                done = pid
            if done:
                self.children.discard(pid)
                self._waiting.discard(pid)

    def serve_forever(self, poll_interval=0.5):
        import select
        self._stopped.clear()
        taken = b""
        try:
            while not self._stopping.is_set():
                while len(self._waiting) < self.spares:
                    self._fork_spare()
                ready, _, _ = select.select([self._taken_r], [], [], poll_interval)
                if ready:
                    taken += os.read(self._taken_r, 4096)
                    *lines, taken = taken.split(b"\n")
                    for line in lines:
                        pid = int(line[1:])
                        if line.startswith(b"-"):
                            self._waiting.discard(pid)
                        elif pid in self.children:
                            self._waiting.add(pid)
                self._reap()
        finally:
            self._stopped.set()

    def shutdown(self):
        self._stopping.set()
        self._stopped.wait()

    def stop(self):
        self.shutdown()
        for pid in self.children:
            try:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            except OSError:
                pass
        self.server_close()


class Headers:
    """A request's header fields: `get` by name in any case (the first field of a name) and
    `items` in arrival order, the part of the standard library's message these servers use."""

    def __init__(self):
        self._fields = []
        self._first = {}

    def add(self, name, value):
        self._fields.append((name, value))
        self._first.setdefault(name.lower(), value)

    def get(self, name, default=None):
        return self._first.get(name.lower(), default)

    def items(self):
        return list(self._fields)

    def __len__(self):
        return len(self._fields)


class Handler(http.server.BaseHTTPRequestHandler):
    """Parses the request, serves the control paths, applies faults, and logs. Subclasses
    implement `answer(method, path, query, body, entry)` returning (status, headers, body bytes)
    and `target(path)`, the name fault rules match."""

    protocol_version = "HTTP/1.1"
    max_body = 64 * 1024 * 1024
    max_header_fields = 100

    def parse_request(self):
        # The standard library reads the header through its e-mail parser, the larger part of
        # the time a request took here; the requests these servers take need plain fields.
        self.command = None
        self.request_version = self.default_request_version
        self.close_connection = True
        self.requestline = str(self.raw_requestline, "iso-8859-1").rstrip("\r\n")
        words = self.requestline.split()
        if len(words) != 3 or words[2] not in ("HTTP/1.0", "HTTP/1.1"):
            self.send_error(400, "Bad request syntax")
            return False
        self.command, self.path, self.request_version = words
        headers = Headers()
        while True:
            line = self.rfile.readline(65537)
            if len(line) > 65536:
                self.send_error(431, "Line too long")
                return False
            if line in (b"\r\n", b"\n", b""):
                break
            name, colon, value = line.decode("iso-8859-1").partition(":")
            if not colon or not name or name != name.strip():
                self.send_error(400, "Bad header field")
                return False
            headers.add(name, value.strip())
            if len(headers) > self.max_header_fields:
                self.send_error(431, "Too many headers")
                return False
        self.headers = headers
        connection = (headers.get("Connection") or "").lower()
        self.close_connection = connection == "close" or (
            self.request_version == "HTTP/1.0" and connection != "keep-alive")
        if (headers.get("Expect") or "").lower() == "100-continue":
            return self.handle_expect_100()
        return True

    def setup(self):
        super().setup()
        # Some replies (errors, faults) go out as several writes; without this a later one waits
        # for the client's delayed acknowledgement of the first, some 40 ms a request.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def do_GET(self):
        self._serve("GET")

    def do_POST(self):
        self._serve("POST")

    def do_DELETE(self):
        self._serve("DELETE")

    def do_PATCH(self):
        self._serve("PATCH")

    def _read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length < 0 or length > self.max_body:
            raise ValueError("body too large")
        return self.rfile.read(length) if length else b""

    def _serve(self, method):
        stand_in = self.server.stand_in
        parsed = urllib.parse.urlsplit(self.path)
        path = parsed.path
        try:
            body = self._read_body()
        except ValueError:
            self._reply(413, {}, b'{"message":"request too large"}')
            return
        if path.startswith("/_stand_in/"):
            given = (self.headers.get("X-Stand-In-Key") or "").encode()
            key = stand_in.control_key.encode()
            if not key or not hmac.compare_digest(given, key):
                self._reply(403, {}, b'{"message":"control key required"}')
                return
            status, headers, out = self.control(method, path[len("/_stand_in/"):], body)
            self._reply(status, headers, out)
            return
        entry = {
            "method": method,
            "path": path,
            "query": parsed.query,
            "headers": {k.lower(): v for k, v in self.headers.items()},
            "body_bytes": len(body),
            "time": time.time(),
            # The client's port: requests that share it came over one kept-alive connection.
            "peer": self.client_address[1],
        }
        target = self.target(path)
        entry["target"] = target
        rule = stand_in.take_fault(method, target)
        if rule is not None:
            entry["fault"] = rule
            if rule.get("delay_ms"):
                time.sleep(rule["delay_ms"] / 1000.0)
            if rule.get("sql"):
                self.run_sql(rule["sql"], rule.get("params"))
            if rule.get("expire_tokens"):
                self.expire_tokens()
            if self._fault_answer(rule, entry):
                return
        try:
            status, headers, out = self.answer(method, path, parsed.query, body, entry)
        except Exception as error:  # a fault of the stand-in itself: reported, never hidden
            status, headers, out = 500, {}, json.dumps({"message": "stand-in fault: %r" % (error,)}).encode()
        entry["status"] = status
        stand_in.record(entry)
        self._reply(status, headers, out)

    @staticmethod
    def _fault_status(rule):
        """The status a fault rule answers with (0 for a connection dropped unanswered), or None
        when the rule changes nothing in the answer."""
        drop = rule.get("drop")
        if drop == "before":
            return 0
        if drop == "during" or "oversize" in rule:
            return 200
        return rule.get("status")

    def _fault_answer(self, rule, entry):
        status = self._fault_status(rule)
        if status is None:
            return False
        entry["status"] = status
        # Logged before it goes out: a client that has its answer may read the log at once, and
        # must find the request there.
        self.server.stand_in.record(entry)
        drop = rule.get("drop")
        if drop == "before":
            self._drop()
        elif drop == "during":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"[" + b" " * 100)
            self.wfile.flush()
            self._drop()
        elif "oversize" in rule:
            size = max(int(rule["oversize"]), 2)
            self._reply(200, {}, b"[" + b" " * (size - 2) + b"]")
        else:
            out = rule["text"].encode() if "text" in rule else json.dumps(rule.get("body", {})).encode()
            self._reply(int(status), {}, out)
        return True

    def _drop(self):
        self.close_connection = True
        try:
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def _reply(self, status, headers, out):
        headers = dict(headers)
        headers.setdefault("Content-Type", "application/json")
        headers["Content-Length"] = str(len(out))
        if self.close_connection:
            headers["Connection"] = "close"
        phrase = self.responses.get(status, ("",))[0]
        head = "".join(["%s %d %s\r\n" % (self.protocol_version, status, phrase)] +
                       ["%s: %s\r\n" % field for field in headers.items()] + ["\r\n"])
        try:
            # The head and the body in one write, so in one segment when they fit.
            self.wfile.write(head.encode("latin-1", "strict") + out)
        except OSError:
            # The client hung up first (it refuses an oversized body part-way).
            self.close_connection = True

    def control(self, method, what, body):
        stand_in = self.server.stand_in
        if what == "log" and method == "GET":
            return 200, {}, json.dumps(stand_in.log()).encode()
        if what == "log" and method == "DELETE":
            stand_in.clear_log()
            return 204, {}, b""
        if what == "faults" and method == "POST":
            stand_in.add_rules(json.loads(body))
            return 204, {}, b""
        if what == "faults" and method == "DELETE":
            stand_in.clear_rules()
            return 204, {}, b""
        return self.more_control(method, what, body)

    def more_control(self, method, what, body):
        return 404, {}, b'{"message":"no such control"}'

    def expire_tokens(self):
        pass

    def run_sql(self, sql, params):
        raise NotImplementedError("this stand-in has no database")

    def target(self, path):
        return path

    def answer(self, method, path, query, body, entry):
        raise NotImplementedError
