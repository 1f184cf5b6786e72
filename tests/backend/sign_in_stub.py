"""A loopback stand-in of the sign-in service's frontend API: it redeems one-time tickets for a
device token and issues short-lived HS256 session tokens, signed with the secret the REST front
verifies.

  POST /v1/client/sign_ins                    strategy=ticket&ticket=...
  POST /v1/client/sessions/<session>/tokens   Authorization: <device token>, x-clerk-client-id

Test-only controls besides those of stand_in.py:
  POST /_stand_in/tickets    {"user_id", "email"?, "first_name"?, "last_name"?} -> {"ticket"}
  POST /_stand_in/lifetime   {"seconds": n}, the lifetime of the tokens issued from now on
"""

import base64
import hashlib
import hmac
import itertools
import json
import re
import secrets
import threading
import time
import urllib.parse

import stand_in

TOKENS_PATH = re.compile(r"^/v1/client/sessions/([^/]+)/tokens$")


def b64url(data):
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode()


def signed_token(claims, secret):
    head = b64url(b'{"alg":"HS256","typ":"JWT"}') + "." + b64url(json.dumps(claims).encode())
    mac = hmac.new(secret, head.encode(), hashlib.sha256).digest()
    return head + "." + b64url(mac)


def rejection(status, message):
    body = {"errors": [{"message": message, "long_message": message + "."}]}
    return status, {}, json.dumps(body).encode()


class SignInService(stand_in.StandIn):
    def __init__(self, secret):
        super().__init__()
        self.secret = secret.encode()
        self.lifetime = 60
        self.lock = threading.Lock()
        self.tickets = {}
        self.sessions = {}
        self.counter = itertools.count(1)

    def issue_ticket(self, user):
        with self.lock:
            ticket = "tkt_%d_%s" % (next(self.counter), secrets.token_urlsafe(12))
            self.tickets[ticket] = user
            return ticket


class Handler(stand_in.Handler):
    def more_control(self, method, what, body):
        service = self.server.stand_in
        if what == "tickets" and method == "POST":
            user = json.loads(body)
            if not isinstance(user.get("user_id"), str) or not user["user_id"]:
                return 400, {}, b'{"message":"user_id is needed"}'
            return 200, {}, json.dumps({"ticket": service.issue_ticket(user)}).encode()
        if what == "lifetime" and method == "POST":
            service.lifetime = int(json.loads(body)["seconds"])
            return 204, {}, b""
        return super().more_control(method, what, body)

    def answer(self, method, path, query, body, entry):
        service = self.server.stand_in
        form = urllib.parse.parse_qs(body.decode("utf-8", "replace"), keep_blank_values=True)
        if method == "POST" and path == "/v1/client/sign_ins":
            return self.sign_in(service, form, entry)
        match = TOKENS_PATH.match(path)
        if method == "POST" and match:
            return self.tokens(service, match.group(1), entry)
        return rejection(404, "Not found")

    def sign_in(self, service, form, entry):
        ticket = (form.get("ticket") or [""])[-1]
        with service.lock:
            user = service.tickets.pop(ticket, None) if form.get("strategy") == ["ticket"] else None
            if user is None:
                return rejection(422, "Sign in token is invalid")
            n = next(service.counter)
            session_id = "sess_%d" % n
            session = {
                "user_id": user["user_id"],
                "client_id": "client_%d" % n,
                "device_token": "dvc_%d_%s" % (n, secrets.token_urlsafe(16)),
            }
            service.sessions[session_id] = session
        entry["sub"] = user["user_id"]
        account = {
            "id": user["user_id"],
            "first_name": user.get("first_name", ""),
            "last_name": user.get("last_name", ""),
            "primary_email_address_id": "idn_1",
            "email_addresses": [{"id": "idn_1", "email_address": user.get("email", "")}],
        }
        reply = {
            "response": {"status": "complete", "created_session_id": session_id},
            "client": {
                "id": session["client_id"],
                "sessions": [{"id": session_id, "status": "active", "user": account}],
            },
        }
        return 200, {"Authorization": session["device_token"]}, json.dumps(reply).encode()

    def tokens(self, service, session_id, entry):
        with service.lock:
            session = service.sessions.get(session_id)
            if (session is None
                    or self.headers.get("Authorization") != session["device_token"]
                    or self.headers.get("x-clerk-client-id") != session["client_id"]):
                return rejection(401, "Signed out")
            now = int(time.time())
            claims = {
                "sub": session["user_id"],
                "sid": session_id,
                "iat": now,
                "exp": now + service.lifetime,
                "jti": "jti_%d" % next(service.counter),
            }
        entry["sub"] = session["user_id"]
        token = signed_token(claims, service.secret)
        return 200, {"Authorization": session["device_token"]}, json.dumps({"jwt": token}).encode()
