"""A loopback stand-in of the hosted backend's REST interface over a real PostgreSQL database:
exactly the subset the desktop client uses, with the same statuses and error bodies.

  GET    /rest/v1/<table>?select=*&order=<column>.asc&limit=<n>[&offset=<n>][&<filters>]
  POST   /rest/v1/<table>?on_conflict=<key>&columns=<a,b,...>[&select=<key>]
         (Prefer: resolution=merge-duplicates or resolution=ignore-duplicates, and
         return=minimal or return=representation: the rows inserted or updated, their key only)
  PATCH  /rest/v1/<table>?<filters>[&select=<key>]   (one JSON object: the columns to set)
  DELETE /rest/v1/<table>?<filters>[&select=<key>]
         (Prefer: return=representation answers with the rows matched, their key only)
  Filters, ANDed: <column>=eq.<value>, <column>=gt.<value>, <column>=is.null, <column>=in.("a",...), and
  or=(and(<column>.eq."v",<column>.is.null),...) with values quoted as the client quotes them.
  A PATCH or DELETE without a filter is refused, as the hosted backend refuses it. Each row's
  updated_at moves on every insert and update, whoever writes it (schema.sql).

Every request needs the publishable key in "apikey" and an HS256 token in "Authorization:
Bearer"; the token's "sub" becomes the row-level-security user of the request's one transaction.
Test-only controls besides those of stand_in.py:
  GET  /_stand_in/rows/<table>      every row of every account (bypassing row-level security)
  GET  /_stand_in/rows/<table>/<user_id>   the rows of that account alone
  POST /_stand_in/expire_seen       every token seen so far counts as expired from now on
  POST /_stand_in/sql               {"sql": ..., "params": [...]} run as the database owner
"""

import base64
import hashlib
import hmac
import json
import math
import os
import re
import time
import urllib.parse

import psycopg2

import stand_in

IDENT = re.compile(r"^[a-z_][a-z0-9_]*$")


def b64url_decode(text):
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


def expiry_seconds(value):
    """A token's expiry as seconds, or None when it is no number a clock could reach: JSON here
    reads NaN and Infinity, which no comparison with the clock would refuse, and whole numbers
    of any length, which no float holds."""
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return None
    try:
        seconds = float(value)
    except OverflowError:
        return None
    return seconds if math.isfinite(seconds) else None


def error_body(code, message, details=None, hint=None):
    return json.dumps({"code": code, "message": message, "details": details, "hint": hint}).encode()


class Backend(stand_in.SharedStandIn):
    """Served by a process for each connection (stand_in.ForkingServer): the log, the fault rules
    and the tokens seen and expired live in files of the owner-only folder `folder`, and each
    process opens its own database connection."""

    def __init__(self, dsn_api, dsn_owner, anon_key, secret, folder):
        super().__init__(folder)
        self.anon_key = anon_key
        self.secret = secret.encode()
        self.dsn_api = dsn_api
        self.dsn_owner = dsn_owner
        self._conn = None
        self._conn_pid = None
        self.prepared = {}
        self.columns = {}
        self.keys = {}
        with psycopg2.connect(dsn_owner) as conn, conn.cursor() as cur:
            cur.execute(
                "SELECT table_name, column_name FROM information_schema.columns "
                "WHERE table_schema = 'public' ORDER BY table_name, ordinal_position")
            for table, column in cur.fetchall():
                self.columns.setdefault(table, []).append(column)
            cur.execute(
                "SELECT tc.table_name, kcu.column_name FROM information_schema.table_constraints tc "
                "JOIN information_schema.key_column_usage kcu "
                "ON tc.constraint_name = kcu.constraint_name AND tc.table_schema = kcu.table_schema "
                "WHERE tc.constraint_type = 'PRIMARY KEY' AND tc.table_schema = 'public'")
            for table, column in cur.fetchall():
                self.keys[table] = column
        conn.close()
        self.replace("seen", b"")
        self.replace("expired", b"")
        self._seen_here = set()
        self._verified = {}

    def connection(self):
        """This process's connection as the API's role, opened on first use."""
        if self._conn is None or self._conn_pid != os.getpid() or self._conn.closed:
            self._conn = None
            conn = psycopg2.connect(self.dsn_api)
            conn.autocommit = True
            self._conn, self._conn_pid = conn, os.getpid()
            self.prepared = {}
        return self._conn

    def prepare_process(self):
        try:
            # Connected, with the tables and their policies read in, before a client waits.
            with self.connection().cursor() as cur:
                for table in self.columns:
                    cur.execute("SELECT 1 FROM %s LIMIT 0" % table)
        except psycopg2.Error:
            pass  # tried again, and reported, when a request needs it

    def close_process(self):
        if self._conn is not None and self._conn_pid == os.getpid():
            self._conn.close()
        self._conn = None

    def token_expired(self, token):
        """Notes the token as seen, and whether it counts as expired."""
        if token in self._seen_here and self.empty("expired"):
            return False
        with self.locked():
            if token not in self._seen_here:
                self.append("seen", token)
                self._seen_here.add(token)
            return not self.empty("expired") and token in self.values("expired")

    def check_token(self, authorization):
        """The token's subject, or (status, code, message) of the refusal."""
        if not authorization.startswith("Bearer "):
            return None, (401, "PGRST301", "No authorization token")
        token = authorization[len("Bearer "):]
        if self.token_expired(token):
            return None, (401, "PGRST301", "JWT expired")
        claims = self._verified.get(token)
        if claims is None:
            claims, refusal = self.verify(token)
            if refusal:
                return None, refusal
            # A process answers one connection, whose requests mostly carry one token.
            self._verified[token] = claims
        exp = expiry_seconds(claims.get("exp"))
        if exp is None or exp <= time.time():
            return None, (401, "PGRST301", "JWT expired")
        sub = claims.get("sub")
        if not isinstance(sub, str) or not sub:
            return None, (401, "PGRST301", "JWT has no subject")
        return sub, None

    def verify(self, token):
        """The claims of a token signed with the secret, or (status, code, message) of the
        refusal."""
        parts = token.split(".")
        if len(parts) != 3:
            return None, (401, "PGRST301", "JWT invalid")
        try:
            header = json.loads(b64url_decode(parts[0]))
            claims = json.loads(b64url_decode(parts[1]))
            signature = b64url_decode(parts[2])
        except (ValueError, UnicodeDecodeError):
            return None, (401, "PGRST301", "JWT invalid")
        if not isinstance(header, dict) or header.get("alg") != "HS256" or not isinstance(claims, dict):
            return None, (401, "PGRST301", "JWT invalid")
        expected = hmac.new(self.secret, (parts[0] + "." + parts[1]).encode(), hashlib.sha256).digest()
        if not hmac.compare_digest(expected, signature):
            return None, (401, "PGRST301", "JWT invalid signature")
        return claims, None

    def expire_seen(self, also=None):
        with self.locked():
            expired = set(self.values("expired")) | set(self.values("seen"))
            if also:
                expired.add(also)
            self.replace("expired", "".join(json.dumps(t) + "\n" for t in sorted(expired)).encode())


def read_quoted(text, i):
    """The value quoted at text[i] (backslash escapes the next character) and the index after
    its closing quote; (None, i) when it is not closed."""
    value, i = [], i + 1
    while i < len(text) and text[i] != '"':
        if text[i] == "\\" and i + 1 < len(text):
            i += 1
        value.append(text[i])
        i += 1
    if i >= len(text):
        return None, i
    return "".join(value), i + 1


def parse_in_list(text):
    """The values of a PostgREST list "(a,"b c","d\\"e")"; None when it does not read."""
    if not (text.startswith("(") and text.endswith(")")):
        return None
    inner = text[1:-1]
    values, i = [], 0
    while i <= len(inner):
        if i < len(inner) and inner[i] == '"':
            value, i = read_quoted(inner, i)
            if value is None:
                return None
            values.append(value)
        else:
            end = inner.find(",", i)
            end = len(inner) if end < 0 else end
            values.append(inner[i:end])
            i = end
        if i < len(inner) and inner[i] != ",":
            return None
        i += 1
    return values


def parse_tree(text):
    """A logic tree "(term,term,...)" as ("or"|"and", [terms]); a term is a nested tree or
    (column, operator, value). None when it does not read."""
    pos = [0]

    def peek(word):
        return text.startswith(word, pos[0])

    def value():
        if peek('"'):
            out, pos[0] = read_quoted(text, pos[0])
            return out
        i = pos[0]
        while i < len(text) and text[i] not in ",()":
            i += 1
        out, pos[0] = text[pos[0]:i], i
        return out

    def group():
        if not peek("("):
            return None
        pos[0] += 1
        terms = []
        while True:
            for word in ("and(", "or("):
                if peek(word):
                    pos[0] += len(word) - 1
                    inner = group()
                    if inner is None:
                        return None
                    terms.append((word[:-1], inner))
                    break
            else:
                dot = text.find(".", pos[0])
                if dot < 0:
                    return None
                column = text[pos[0]:dot]
                op_end = text.find(".", dot + 1)
                if op_end < 0:
                    return None
                op = text[dot + 1:op_end]
                pos[0] = op_end + 1
                v = value()
                if v is None:
                    return None
                terms.append((column, op, v))
            if peek(","):
                pos[0] += 1
                continue
            if peek(")"):
                pos[0] += 1
                return terms
            return None

    terms = group()
    if terms is None or pos[0] != len(text):
        return None
    return terms


def condition(column, op, value, columns, args, prefix):
    """One filter as SQL, its argument appended; None when the stand-in does not know it."""
    if column not in columns or not IDENT.match(column):
        return None
    name = prefix + column
    if op == "eq":
        args.append(value)
        return "%s = %%s" % name
    if op == "gt":
        args.append(value)
        return "%s > %%s" % name
    if op == "is" and value == "null":
        return "%s IS NULL" % name
    if op == "in":
        values = parse_in_list(value)
        if values is None:
            return None
        args.append(values)
        return "%s::text = ANY(%%s)" % name
    return None


def tree_sql(kind, terms, columns, args, prefix):
    parts = []
    for term in terms:
        if len(term) == 2:
            inner = tree_sql(term[0], term[1], columns, args, prefix)
        else:
            inner = condition(term[0], term[1], term[2], columns, args, prefix)
        if inner is None:
            return None
        parts.append("(%s)" % inner)
    return "(%s)" % (" %s " % kind.upper()).join(parts) if parts else "TRUE"


def where(one, columns, entry, prefix=""):
    """The request's filters as (sql, args), or an error answer as (None, (status, body))."""
    clauses, args = [], []
    for name, text in one.items():
        if name in ("select", "order", "limit", "offset", "on_conflict", "columns"):
            continue
        if name in ("or", "and"):
            terms = parse_tree(text)
            sql = None if terms is None else tree_sql(name, terms, columns, args, prefix)
            if sql is not None:
                entry["ids"] = [t[2] for group in terms if len(group) == 2 for t in group[1]
                                if len(t) == 3 and t[0] == "id" and t[1] == "eq"]
        else:
            op, _, value = text.partition(".")
            sql = condition(name, op, value, columns, args, prefix)
            if sql is not None and name == "id" and op == "in":
                entry["ids"] = args[-1]
        if sql is None:
            return None, (400, error_body("PGRST100", "failed to parse filter (%s=%s)" % (name, text)))
        clauses.append(sql)
    return " AND ".join(clauses), args


def represent(handler):
    prefer = [p.strip() for p in (handler.headers.get("Prefer") or "").split(",")]
    return "return=representation" in prefer


PLACEHOLDER = re.compile(r"%[s%]")


class AsUser:
    """A cursor for the one statement of a request: the statement goes in the same message as
    the setting that names the request's user (local to that message's one transaction).

    A statement is prepared on its connection the first time it is seen there and run by name
    after: its arguments stay values of the types the statement gives them, as before, and the
    database parses and plans it once a connection rather than once a request (as PostgREST
    prepares its statements too)."""

    def __init__(self, cursor, sub, prepared):
        self.cursor = cursor
        prefix = cursor.mogrify("SELECT set_config('request.jwt.claim.sub', %s, true); ", (sub,))
        self.prefix = prefix.decode("utf-8").replace("%", "%%")
        self.prepared = prepared
        self.used = False

    def _prepare(self, sql):
        """The name the connection knows the statement by and its number of arguments; None
        when the database would not prepare it (it then runs as it stands, and says why)."""
        if sql in self.prepared:
            return self.prepared[sql]
        count = [0]

        def number(match):
            if match.group() == "%%":
                return "%"
            count[0] += 1
            return "$%d" % count[0]

        name = "q%d" % len(self.prepared)
        try:
            self.cursor.execute("PREPARE %s AS %s" % (name, PLACEHOLDER.sub(number, sql)))
        except psycopg2.Error:
            self.prepared[sql] = None
            return None
        self.prepared[sql] = (name, count[0])
        return self.prepared[sql]

    def execute(self, sql, args=(), prepare=True):
        if self.used:
            raise RuntimeError("a request runs one statement")
        self.used = True
        prepared = self._prepare(sql) if prepare else None
        if prepared is None:
            self.cursor.execute(self.prefix + sql, args)
            return
        name, count = prepared
        given = "(%s)" % ", ".join(["%s"] * count) if count else ""
        self.cursor.execute(self.prefix + "EXECUTE %s%s" % (name, given), args)

    def fetchone(self):
        return self.cursor.fetchone()


class Handler(stand_in.Handler):
    def expire_tokens(self):
        self.server.stand_in.expire_seen((self.headers.get("Authorization") or "")[len("Bearer "):])

    def target(self, path):
        return path[len("/rest/v1/"):] if path.startswith("/rest/v1/") else path

    def run_sql(self, sql, params):
        with psycopg2.connect(self.server.stand_in.dsn_owner) as conn, conn.cursor() as cur:
            cur.execute(sql, params or [])
        conn.close()

    def more_control(self, method, what, body):
        backend = self.server.stand_in
        if what.startswith("rows/") and method == "GET":
            table, _, user = what[len("rows/"):].partition("/")
            if table not in backend.columns:
                return 404, {}, b'{"message":"no such table"}'
            # One account's rows are read alone: a test that looks at its own few rows after
            # another has stored ten thousand would read and parse them all.
            where, params = (" WHERE user_id = %s", [urllib.parse.unquote(user)]) if user else ("", [])
            with psycopg2.connect(backend.dsn_owner) as conn, conn.cursor() as cur:
                cur.execute(
                    "SELECT coalesce(json_agg(t), '[]'::json)::text FROM "
                    "(SELECT * FROM " + table + where + " ORDER BY " + backend.keys[table] + ") t",
                    params)
                out = cur.fetchone()[0].encode()
            conn.close()
            return 200, {}, out
        if what == "expire_seen" and method == "POST":
            backend.expire_seen()
            return 204, {}, b""
        if what == "sql" and method == "POST":
            request = json.loads(body)
            self.run_sql(request["sql"], request.get("params"))
            return 204, {}, b""
        return super().more_control(method, what, body)

    def answer(self, method, path, query, body, entry):
        backend = self.server.stand_in
        if not path.startswith("/rest/v1/"):
            return 404, {}, error_body("PGRST000", "not found")
        table = path[len("/rest/v1/"):]
        if self.headers.get("apikey") != backend.anon_key:
            return 401, {}, json.dumps({"message": "Invalid API key"}).encode()
        sub, refusal = backend.check_token(self.headers.get("Authorization") or "")
        if refusal:
            status, code, message = refusal
            return status, {}, error_body(code, message)
        entry["sub"] = sub
        if table not in backend.columns:
            return 404, {}, error_body(
                "42P01", 'relation "public.%s" does not exist' % table)
        params = urllib.parse.parse_qs(query, keep_blank_values=True)
        one = {name: values[-1] for name, values in params.items()}
        try:
            # Each request runs one statement, sent in one message with the setting that names
            # its user: the database runs the two as one transaction, as the hosted backend
            # runs a request, in one round trip.
            with backend.connection().cursor() as raw:
                cur = AsUser(raw, sub, backend.prepared)
                if method == "GET":
                    status, out = self.select(cur, table, one, entry)
                elif method == "POST":
                    status, out = self.upsert(cur, table, one, body, entry)
                elif method == "DELETE":
                    status, out = self.delete(cur, table, one, entry)
                elif method == "PATCH":
                    status, out = self.patch(cur, table, one, body, entry)
                else:
                    status, out = 405, error_body("PGRST117", "Unsupported HTTP method")
            return status, {}, out
        except psycopg2.Error as error:
            return self.database_error(error)

    @staticmethod
    def database_error(error):
        code = error.pgcode or "XX000"
        diag = error.diag
        message = diag.message_primary or str(error).strip()
        if code == "42501":
            status = 403
        elif code == "23505":
            status = 409
        elif code.startswith("23") or code.startswith("22") or code.startswith("42"):
            status = 400
        else:
            status = 500
        return status, {}, error_body(code, message, diag.message_detail, diag.message_hint)

    def select(self, cur, table, one, entry):
        backend = self.server.stand_in
        columns = backend.columns[table]
        select = one.get("select", "*")
        if select != "*":
            chosen = select.split(",")
            if any(c not in columns for c in chosen):
                return 400, error_body("42703", "column in select does not exist")
            select_sql = ", ".join(chosen)
        else:
            select_sql = "*"
        order_sql = ""
        if "order" in one:
            column, _, direction = one["order"].partition(".")
            if column not in columns or direction not in ("asc", "desc", ""):
                return 400, error_body("PGRST100", "failed to parse order (%s)" % one["order"])
            order_sql = " ORDER BY %s %s" % (column, direction or "asc")
        try:
            limit = int(one["limit"]) if "limit" in one else None
            offset = int(one.get("offset", "0"))
        except ValueError:
            return 400, error_body("PGRST100", "limit and offset must be whole numbers")
        if offset < 0 or (limit is not None and limit < 0):
            return 400, error_body("PGRST100", "limit and offset must not be negative")
        clause, args = where(one, columns, entry)
        if clause is None:
            return args
        where_sql = " WHERE " + clause if clause else ""
        sql = "SELECT coalesce(json_agg(t), '[]'::json)::text FROM (SELECT %s FROM %s%s%s" % (
            select_sql, table, where_sql, order_sql)
        if limit is not None:
            sql += " LIMIT %s"
            args.append(limit)
        sql += " OFFSET %s) t"
        args.append(offset)
        # A page is planned for its own limit and offset: a plan made for any would not know
        # how few rows it needs.
        cur.execute(sql, args, prepare=limit is None)
        out = cur.fetchone()[0]
        entry["rows"] = len(json.loads(out))
        return 200, out.encode()

    def upsert(self, cur, table, one, body, entry):
        backend = self.server.stand_in
        columns = backend.columns[table]
        prefer = [p.strip() for p in (self.headers.get("Prefer") or "").split(",")]
        merge = "resolution=merge-duplicates" in prefer
        if not merge and "resolution=ignore-duplicates" not in prefer:
            # Without a preference a POST is a plain insert; the client always asks for one.
            return 409, error_body("23505", "duplicate key value violates unique constraint")
        represent = "return=representation" in prefer
        returned = one.get("select", backend.keys[table]) if represent else None
        if represent and returned != backend.keys[table]:
            return 400, error_body("PGRST100", "this stand-in returns the key column only")
        key = one.get("on_conflict")
        if key != backend.keys[table]:
            return 400, error_body(
                "42P10", "on_conflict names no unique key of this table")
        if "columns" not in one:
            return 400, error_body("PGRST102", "this stand-in needs the columns parameter")
        chosen = one["columns"].split(",")
        if not chosen or any(c not in columns or not IDENT.match(c) for c in chosen):
            return 400, error_body("PGRST204", "a column in columns is not in the table")
        if len(set(chosen)) != len(chosen):
            return 400, error_body("PGRST204", "a column is named twice")
        try:
            rows = json.loads(body)
        except ValueError as error:
            return 400, error_body("PGRST102", "Empty or invalid json: %s" % error)
        # The body goes to the database as it came; a single object is wrapped in an array.
        text = body.decode("utf-8")
        if isinstance(rows, dict):
            rows = [rows]
            text = "[" + text + "]"
        if not isinstance(rows, list) or any(not isinstance(r, dict) for r in rows):
            return 400, error_body("PGRST102", "All object keys must match")
        entry["rows"] = len(rows)
        entry["columns"] = chosen
        if not rows:
            return 201, b"[]" if represent else b""
        names = ", ".join(chosen)
        updates = ", ".join("%s = EXCLUDED.%s" % (c, c) for c in chosen if c != key) or (
            "%s = EXCLUDED.%s" % (key, key))
        action = "DO UPDATE SET %s" % updates if merge else "DO NOTHING"
        sql = ("INSERT INTO %s (%s) SELECT %s FROM json_populate_recordset(NULL::%s, %%s::json) "
               "ON CONFLICT (%s) %s" % (table, names, names, table, key, action))
        if not represent:
            cur.execute(sql, (text,))
            return 201, b""
        cur.execute("WITH written AS (%s RETURNING %s) SELECT coalesce(json_agg(json_build_object("
                    "'%s', %s)), '[]'::json)::text FROM written" % (sql, key, key, key), (text,))
        out = cur.fetchone()[0]
        entry["written"] = len(json.loads(out))
        return 201, out.encode()

    def returned(self, table, one):
        """The key column a representation names, or an error answer."""
        backend = self.server.stand_in
        key = backend.keys[table]
        if one.get("select", key) != key:
            return None, (400, error_body("PGRST100", "this stand-in returns the key column only"))
        return key, None

    def delete(self, cur, table, one, entry):
        backend = self.server.stand_in
        key, refusal = self.returned(table, one)
        if refusal:
            return refusal
        clause, args = where(one, backend.columns[table], entry)
        if clause is None:
            return args
        if not clause:
            return 400, error_body("21000", "DELETE requires a WHERE clause")
        cur.execute("WITH gone AS (DELETE FROM %s WHERE %s RETURNING %s) SELECT "
                    "coalesce(json_agg(json_build_object('%s', %s)), '[]'::json)::text FROM gone"
                    % (table, clause, key, key, key), args)
        out = cur.fetchone()[0]
        entry["deleted"] = len(json.loads(out))
        if represent(self):
            return 200, out.encode()
        return 204, b""

    def patch(self, cur, table, one, body, entry):
        backend = self.server.stand_in
        columns = backend.columns[table]
        key, refusal = self.returned(table, one)
        if refusal:
            return refusal
        try:
            row = json.loads(body)
        except ValueError as error:
            return 400, error_body("PGRST102", "Empty or invalid json: %s" % error)
        if not isinstance(row, dict) or not row:
            return 400, error_body("PGRST102", "this stand-in updates from one JSON object")
        chosen = list(row)
        if any(c not in columns or not IDENT.match(c) for c in chosen):
            return 400, error_body("PGRST204", "a column in the body is not in the table")
        clause, args = where(one, columns, entry, "target.")
        if clause is None:
            return args
        if not clause:
            return 400, error_body("21000", "UPDATE requires a WHERE clause")
        entry["columns"] = chosen
        # The filter and the update are one statement: a row another request changed first no
        # longer matches once its lock is released.
        sets = ", ".join("%s = given.%s" % (c, c) for c in chosen)
        cur.execute("WITH written AS (UPDATE %s AS target SET %s FROM "
                    "json_populate_record(NULL::%s, %%s::json) AS given WHERE %s RETURNING "
                    "target.%s) SELECT coalesce(json_agg(json_build_object('%s', %s)), "
                    "'[]'::json)::text FROM written"
                    % (table, sets, table, clause, key, key, key), [body.decode("utf-8")] + args)
        out = cur.fetchone()[0]
        entry["written"] = len(json.loads(out))
        if represent(self):
            return 200, out.encode()
        return 204, b""
