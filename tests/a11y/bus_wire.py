"""A D-Bus client connection that speaks the wire protocol on its socket itself.

The accessibility check asks a program tens of thousands of questions a table; through GDBus and
PyGObject each costs the check more than the program takes to answer it (a call, a callback and a
reply unpacked a level at a time in Python). Here a call is a few packed bytes, the replies are
read from one buffer, and many calls are in flight at once. Replies and signals come back as the
Python values GLib.Variant.unpack() gives (tuples, lists, dicts; a variant as its value).
"""

import functools
import os
import re
import selectors
import socket
import struct
import time
import urllib.parse

METHOD_CALL, METHOD_RETURN, ERROR, SIGNAL = 1, 2, 3, 4
FIELD_PATH, FIELD_INTERFACE, FIELD_MEMBER, FIELD_ERROR_NAME, FIELD_REPLY_SERIAL = 1, 2, 3, 4, 5
FIELD_DESTINATION, FIELD_SENDER, FIELD_SIGNATURE = 6, 7, 8

ALIGN = {"y": 1, "b": 4, "n": 2, "q": 2, "i": 4, "u": 4, "x": 8, "t": 8, "d": 8, "h": 4,
         "s": 4, "o": 4, "g": 1, "a": 4, "(": 8, "{": 8, "v": 1}
FIXED = {"y": "B", "n": "h", "q": "H", "i": "i", "u": "I", "x": "q", "t": "Q", "d": "d", "h": "I"}


class BusError(RuntimeError):
    pass


@functools.lru_cache(maxsize=None)
def single_types(signature):
    """The complete types a signature holds, in order."""
    types, i = [], 0
    while i < len(signature):
        end = type_end(signature, i)
        types.append(signature[i:end])
        i = end
    return tuple(types)


def type_end(signature, i):
    c = signature[i]
    if c == "a":
        return type_end(signature, i + 1)
    if c in "({":
        close = ")" if c == "(" else "}"
        i += 1
        while signature[i] != close:
            i = type_end(signature, i)
        return i + 1
    return i + 1


class Writer:
    """Writes values of a signature, little-endian, from the start of a body (or of a header's
    fields, which start on an 8-byte boundary too)."""

    def __init__(self):
        self.data = bytearray()
        self.order = "<"

    def pad(self, align):
        self.data += b"\0" * (-len(self.data) % align)

    def write(self, signature, value):
        c = signature[0]
        data = self.data
        if c in FIXED:
            self.pad(ALIGN[c])
            data += struct.pack(self.order + FIXED[c], value)
        elif c == "b":
            self.pad(4)
            data += struct.pack(self.order + "I", 1 if value else 0)
        elif c in "so":
            raw = value.encode("utf-8")
            self.pad(4)
            data += struct.pack(self.order + "I", len(raw)) + raw + b"\0"
        elif c == "g":
            raw = value.encode("ascii")
            data += bytes((len(raw),)) + raw + b"\0"
        elif c == "(":
            self.pad(8)
            for element, item in zip(single_types(signature[1:-1]), value):
                self.write(element, item)
        elif c == "a":
            element = signature[1:]
            self.pad(4)
            at = len(data)
            data += b"\0\0\0\0"
            self.pad(ALIGN[element[0]])
            start = len(data)
            items = value.items() if element[0] == "{" else value
            for item in items:
                if element[0] == "{":
                    self.pad(8)
                    key_type, value_type = single_types(element[1:-1])
                    self.write(key_type, item[0])
                    self.write(value_type, item[1])
                else:
                    self.write(element, item)
            struct.pack_into(self.order + "I", data, at, len(data) - start)
        else:
            raise BusError(f"cannot write D-Bus type {signature!r}")


U32 = {order: struct.Struct(order + "I") for order in "<>"}


@functools.lru_cache(maxsize=None)
def compiled(signature, order):
    """A reader of one complete type in byte order `order` ("<" or ">"): f(data, at, base) ->
    (value, next place), offsets counting alignment from `base` (a body's start, which lies on an
    8-byte boundary of the message); made once a type, since a table reads the same few tens of
    thousands of times."""
    c = signature[0]
    u32 = U32[order].unpack_from
    if c in "so":
        def read_text(data, at, base):
            at += -(at - base) % 4
            (n,) = u32(data, at)
            return bytes(data[at + 4:at + 4 + n]).decode("utf-8", "surrogatepass"), at + 5 + n
        return read_text
    if c in FIXED:
        unpack, size = struct.Struct(order + FIXED[c]).unpack_from, ALIGN[c]

        def read_fixed(data, at, base):
            at += -(at - base) % size
            return unpack(data, at)[0], at + size
        return read_fixed
    if c == "b":
        def read_bool(data, at, base):
            at += -(at - base) % 4
            return u32(data, at)[0] != 0, at + 4
        return read_bool
    if c == "g":
        def read_signature(data, at, base):
            n = data[at]
            return bytes(data[at + 1:at + 1 + n]).decode("ascii"), at + 2 + n
        return read_signature
    if c == "v":
        def read_variant(data, at, base):
            inner, at = read_signature(data, at, base)
            return compiled(inner, order)(data, at, base)
        read_signature = compiled("g", order)
        return read_variant
    if c == "(":
        parts = [compiled(t, order) for t in single_types(signature[1:-1])]

        def read_struct(data, at, base):
            at += -(at - base) % 8
            values = []
            for part in parts:
                value, at = part(data, at, base)
                values.append(value)
            return tuple(values), at
        return read_struct
    if c == "a":
        element = signature[1:]
        align = ALIGN[element[0]]
        if element[0] == "{":
            key, value = (compiled(t, order) for t in single_types(element[1:-1]))

            def read_dict(data, at, base):
                at += -(at - base) % 4
                (n,) = u32(data, at)
                at += 4
                at += -(at - base) % 8
                end, result = at + n, {}
                while at < end:
                    at += -(at - base) % 8
                    k, at = key(data, at, base)
                    result[k], at = value(data, at, base)
                return result, at
            return read_dict
        item = compiled(element, order)

        def read_array(data, at, base):
            at += -(at - base) % 4
            (n,) = u32(data, at)
            at += 4
            at += -(at - base) % align
            end, items = at + n, []
            while at < end:
                value, at = item(data, at, base)
                items.append(value)
            return items, at
        return read_array
    raise BusError(f"cannot read D-Bus type {signature!r}")


@functools.lru_cache(maxsize=None)
def compiled_body(signature, order):
    parts = [compiled(t, order) for t in single_types(signature)]

    def read_body(data, at, base):
        values = []
        for part in parts:
            value, at = part(data, at, base)
            values.append(value)
        return tuple(values)
    return read_body


def read_body(data, start, order, signature):
    """A message body read from `start`, as GLib.Variant.unpack() gives it."""
    if not signature:
        return ()
    return compiled_body(signature, order)(data, start, start)


def header_fields(data, at, order):
    """(type, fields, body start, message end) of the message at `at` of `data`, or None while
    it is incomplete."""
    if len(data) - at < 16:
        return None
    body_length, _serial, fields_length = struct.unpack_from(order + "III", data, at + 4)
    body_start = at + 16 + fields_length + (-(16 + fields_length) % 8)
    end = body_start + body_length
    if len(data) < end:
        return None
    fields = {}
    place, stop = at + 16, at + 16 + fields_length
    # Every header field is a variant of one basic type: its code, the signature's length (1),
    # its type and a nul, then the value.
    unpack = U32[order].unpack_from
    while place < stop:
        place += -(place - at) % 8
        code, kind = data[place], data[place + 2]
        place += 4
        if kind == 0x67:  # g
            n = data[place]
            fields[code] = bytes(data[place + 1:place + 1 + n]).decode("ascii")
            place += n + 2
            continue
        place += -(place - at) % 4
        (value,) = unpack(data, place)
        place += 4
        if kind == 0x75:  # u
            fields[code] = value
        else:  # s, o
            if code != FIELD_DESTINATION:
                fields[code] = bytes(data[place:place + value]).decode("utf-8", "surrogatepass")
            place += value + 1
    return data[at + 1], fields, body_start, end


# A body of 32-bit numbers alone is packed at once.
INTS = re.compile(r"^[iub]*$")
INT_CODES = str.maketrans({"i": "i", "u": "I", "b": "I"})


def call_fields(destination, path, interface, member, signature):
    """A method call's header fields, their length first, padded to the body's start."""
    header = Writer()
    for code, kind, value in ((FIELD_PATH, "o", path), (FIELD_MEMBER, "s", member),
                              (FIELD_INTERFACE, "s", interface),
                              (FIELD_DESTINATION, "s", destination),
                              (FIELD_SIGNATURE, "g", signature)):
        if value:
            header.pad(8)
            header.data += bytes((code,))
            header.write("g", kind)
            header.write(kind, value)
    length = len(header.data)
    # The fixed part before these fields is 16 bytes: their length is its last four (12 of
    # them precede this), so padding counts from there.
    header.data = bytearray(struct.pack("<I", length)) + header.data
    header.data += b"\0" * (-(16 + length) % 8)
    return bytes(header.data)


class Connection:
    """One connection to a bus (`unix:path=` or `unix:abstract=` addresses), authenticated as
    this user. Calls are sent many at a time; replies and the signals asked for are dispatched as
    they are read."""

    # Calls in flight at once: enough to keep the program busy, well below the bus's limit of
    # replies a connection may await.
    IN_FLIGHT = 4096

    def __init__(self, address):
        self.socket = self._connect(address)
        self._authenticate()
        self.buffer = bytearray()
        self.serial = 0
        self.pending = {}
        self.signals = []
        self.fields = {}
        self.socket.setblocking(False)
        self.unique_name = self.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                          "org.freedesktop.DBus", "Hello")[0]

    @staticmethod
    def _connect(address):
        path = unix_socket(address)
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        sock.connect(path)
        return sock

    def _authenticate(self):
        uid = str(os.geteuid()).encode().hex().encode()
        self.socket.sendall(b"\0AUTH EXTERNAL " + uid + b"\r\n")
        reply = b""
        while not reply.endswith(b"\r\n"):
            chunk = self.socket.recv(4096)
            if not chunk:
                raise BusError("the bus closed the connection while authenticating")
            reply += chunk
        if not reply.startswith(b"OK "):
            raise BusError(f"the bus refused the connection: {reply!r}")
        self.socket.sendall(b"BEGIN\r\n")

    def close(self):
        self.socket.close()

    # -- sending --------------------------------------------------------------------------------

    def message(self, destination, path, interface, member, signature="", args=(), flags=0):
        """A method call's bytes and its serial."""
        self.serial += 1
        if INTS.match(signature):
            body = struct.pack("<" + signature.translate(INT_CODES), *args)
        else:
            writer = Writer()
            for element, value in zip(single_types(signature), args):
                writer.write(element, value)
            body = bytes(writer.data)
        key = (destination, path, interface, member, signature)
        fields = self.fields.get(key)
        if fields is None:
            fields = self.fields[key] = call_fields(destination, path, interface, member, signature)
        return (struct.pack("<cBBBII", b"l", METHOD_CALL, flags, 1, len(body), self.serial)
                + fields + body), self.serial

    def send(self, calls, on_reply, timeout):
        """Sends each (destination, path, interface, member, signature, args) and calls
        on_reply(index, reply, error) as each answer comes (error a message, else None), until
        all are answered or `timeout` seconds pass; `calls` may grow while it runs (on_reply can
        append to it). Unanswered calls end with the error "Timeout was reached"."""
        deadline = time.monotonic() + timeout
        sent = 0
        waiting = {}
        out = bytearray()
        selector = selectors.DefaultSelector()
        selector.register(self.socket, selectors.EVENT_READ)
        writing = False
        try:
            while sent < len(calls) or waiting or out:
                while sent < len(calls) and len(waiting) < self.IN_FLIGHT:
                    data, serial = self.message(*calls[sent])
                    waiting[serial] = sent
                    self.pending[serial] = (on_reply, sent, waiting)
                    out += data
                    sent += 1
                want = selectors.EVENT_READ | (selectors.EVENT_WRITE if out else 0)
                if writing != bool(out):
                    selector.modify(self.socket, want)
                    writing = bool(out)
                left = deadline - time.monotonic()
                if left <= 0:
                    break
                for _key, mask in selector.select(min(left, 1.0)):
                    if mask & selectors.EVENT_WRITE and out:
                        try:
                            written = self.socket.send(out)
                        except BlockingIOError:
                            written = 0
                        del out[:written]
                    if mask & selectors.EVENT_READ:
                        self._receive()
        finally:
            selector.close()
        for serial, index in list(waiting.items()):
            self.pending.pop(serial, None)
            on_reply(index, None, "Timeout was reached")
        while sent < len(calls):
            on_reply(sent, None, "Timeout was reached")
            sent += 1

    def call_sync(self, destination, path, interface, member, signature="", args=(), timeout=25.0):
        result = []
        self.send([(destination, path, interface, member, signature, args)],
                  lambda _i, reply, error: result.append((reply, error)), timeout)
        reply, error = result[0]
        if error is not None:
            raise BusError(error)
        return reply

    # -- receiving ------------------------------------------------------------------------------

    def _receive(self):
        while True:
            try:
                chunk = self.socket.recv(1 << 20)
            except BlockingIOError:
                break
            if not chunk:
                raise BusError("the bus closed the connection")
            self.buffer += chunk
            if len(chunk) < (1 << 20):
                break
        self._dispatch()

    def _dispatch(self):
        """Hands each whole message read to its caller or its signal's handlers; a message is
        counted taken before it is handed on, so that a handler that fails loses none but its
        own."""
        buffer = self.buffer
        taken = 0
        try:
            while len(buffer) - taken >= 16:
                at = taken
                order = "<" if buffer[at] == 0x6C else ">"
                parsed = header_fields(buffer, at, order)
                if parsed is None:
                    break
                kind, fields, body_start, taken = parsed
                signature = fields.get(FIELD_SIGNATURE, "")
                if kind in (METHOD_RETURN, ERROR):
                    entry = self.pending.pop(fields.get(FIELD_REPLY_SERIAL), None)
                    if entry is not None:
                        on_reply, index, waiting = entry
                        waiting.pop(fields[FIELD_REPLY_SERIAL], None)
                        body = read_body(buffer, body_start, order, signature)
                        if kind == ERROR:
                            text = body[0] if body and isinstance(body[0], str) else ""
                            on_reply(index, None, f"GDBus.Error:{fields.get(FIELD_ERROR_NAME)}: {text}")
                        else:
                            on_reply(index, body, None)
                elif kind == SIGNAL:
                    for sender, interface, member, handler in self.signals:
                        if ((sender is None or sender == fields.get(FIELD_SENDER))
                                and interface == fields.get(FIELD_INTERFACE)
                                and (member is None or member == fields.get(FIELD_MEMBER))):
                            body = read_body(buffer, body_start, order, signature)
                            handler(fields.get(FIELD_SENDER), fields.get(FIELD_PATH), interface,
                                    fields.get(FIELD_MEMBER), body)
        finally:
            del buffer[:taken]

    def subscribe(self, sender, interface, member, handler):
        """handler(sender, path, interface, member, body) for each such signal from now on."""
        rule = f"type='signal',sender='{sender}',interface='{interface}'"
        if member is not None:
            rule += f",member='{member}'"
        self.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "AddMatch", "s", (rule,))
        self.signals.append((sender, interface, member, handler))

    def drain(self):
        """Dispatches whatever has already come."""
        self._receive()


def unix_socket(address):
    """The socket of the first Unix address (`path=` or `abstract=`) of a D-Bus address list,
    its %XX escapes undone."""
    for part in address.split(";"):
        kind, _, rest = part.partition(":")
        if kind != "unix":
            continue
        keys = dict(pair.split("=", 1) for pair in rest.split(",") if "=" in pair)
        if "path" in keys:
            return urllib.parse.unquote(keys["path"])
        if "abstract" in keys:
            return "\0" + urllib.parse.unquote(keys["abstract"])
    raise BusError(f"no Unix socket in the bus address {address!r}")
