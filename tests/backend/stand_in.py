"""What the two loopback stand-ins share: a threaded HTTP server on 127.0.0.1, a log of every
request, scripted faults per request, and the test-only control paths under /_stand_in/.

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

import hmac
import http.server
import json
import socket
import socketserver
import threading
import time
import urllib.parse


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
        if isinstance(rules, dict):
            rules = [rules]
        with self._lock:
            for rule in rules:
                rule = dict(rule)
                rule.setdefault("skip", 0)
                rule.setdefault("times", 1)
                self._rules.append(rule)

    def clear_rules(self):
        with self._lock:
            self._rules.clear()

    def take_fault(self, method, target):
        with self._lock:
            for rule in self._rules:
                if rule.get("method") not in (None, method):
                    continue
                if rule.get("target") not in (None, target):
                    continue
                if rule["skip"] > 0:
                    rule["skip"] -= 1
                    continue
                rule["times"] -= 1
                if rule["times"] <= 0:
                    self._rules.remove(rule)
                return rule
        return None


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


class Handler(http.server.BaseHTTPRequestHandler):
    """Parses the request, serves the control paths, applies faults, and logs. Subclasses
    implement `answer(method, path, query, body, entry)` returning (status, headers, body bytes)
    and `target(path)`, the name fault rules match."""

    protocol_version = "HTTP/1.1"
    max_body = 64 * 1024 * 1024

    def setup(self):
        super().setup()
        # The reply's headers and body go out as two writes; without this the body waits for
        # the client's delayed acknowledgement of the headers, some 40 ms a request.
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
        self.send_response(status)
        headers = dict(headers)
        headers.setdefault("Content-Type", "application/json")
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(out)))
        self.end_headers()
        try:
            if out:
                self.wfile.write(out)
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
