#!/usr/bin/env python3
"""bus_wire against GLib's own D-Bus: what it writes GLib reads back, what GLib writes it reads
as GLib.Variant.unpack() does, and on a private bus daemon it calls, hears signals, reports
errors and gives up on a call nobody answers."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

try:
    import gi
except ImportError:  # python3-gi, which the accessibility check needs too
    print("bus_wire_test: needs python3-gi (skipped)", file=sys.stderr)
    sys.exit(77)

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import bus_wire  # noqa: E402

# Bodies as the program's answers carry them: a piece of text, states, children, an attribute
# run, a property's variant, a signal's event, texts beyond ASCII and past the BMP.
BODIES = [
    ("sii", ("Week 3: reading", 4, 19)),
    ("sii", ("", -1, -1)),
    ("au", ([1 << 31, 7],)),
    ("a(so)", ([(":1.5", "/org/a11y/atspi/accessible/1"), (":1.5", "/org/a11y/atspi/null")],)),
    ("a{ss}ii", ({"placeholder-text": "Title", "level": "2"}, 0, 12)),
    ("a{ss}ii", ({}, 3, 3)),
    ("v", (GLib.Variant("s", "Calculus II"),)),
    ("v", (GLib.Variant("(so)", (":1.5", "/org/a11y/atspi/accessible/9")),)),
    ("siiva{sv}", ("insert", 0, 5, GLib.Variant("s", "naïve 😀"), {})),
    ("b", (True,)),
    ("as", (["org.a11y.atspi.Accessible", "org.a11y.atspi.Text"],)),
    ("i", (-4,)),
    ("yqxtd", (255, 65535, -(1 << 40), 1 << 60, 0.25)),
]

# Calls as the check sends them.
CALLS = [
    ("iu", (17, 6)),
    ("ib", (0, False)),
    ("ii", (0, -1)),
    ("ss", ("org.a11y.atspi.Text", "CaretOffset")),
    ("s", ("naïve 😀 \u2028",)),
    ("", ()),
    ("sii", ("ab", 1, 2)),
    ("as", (["a", "bc"],)),
]


def plain(value):
    """A body as GLib unpacks it, a variant unpacked too."""
    if isinstance(value, GLib.Variant):
        return value.unpack()
    if isinstance(value, tuple):
        return tuple(plain(v) for v in value)
    if isinstance(value, list):
        return [plain(v) for v in value]
    if isinstance(value, dict):
        return {k: plain(v) for k, v in value.items()}
    return value


class Wire(unittest.TestCase):
    def test_reads_what_glib_writes(self):
        orders = (("<", Gio.DBusMessageByteOrder.LITTLE_ENDIAN),
                  (">", Gio.DBusMessageByteOrder.BIG_ENDIAN))
        for (order, glib_order), (signature, values) in ((o, b) for o in orders for b in BODIES):
            with self.subTest(signature=signature, order=order):
                call = Gio.DBusMessage.new_method_call(":1.5", "/x", "org.example.I", "M")
                call.set_serial(41)
                reply = Gio.DBusMessage.new_method_reply(call)
                body = GLib.Variant(f"({signature})", values)
                reply.set_body(body)
                reply.set_serial(42)
                reply.set_byte_order(glib_order)
                blob = bytes(reply.to_blob(Gio.DBusCapabilityFlags.NONE))
                kind, fields, start, end = bus_wire.header_fields(blob, 0, order)
                self.assertEqual((kind, end), (bus_wire.METHOD_RETURN, len(blob)))
                self.assertEqual(fields[bus_wire.FIELD_REPLY_SERIAL], 41)
                self.assertEqual(fields[bus_wire.FIELD_SIGNATURE], signature)
                read = bus_wire.read_body(blob, start, order, signature)
                self.assertEqual(read, body.unpack())

    def test_glib_reads_what_it_writes(self):
        connection = bus_wire.Connection.__new__(bus_wire.Connection)
        connection.serial, connection.fields = 0, {}
        for signature, values in CALLS:
            with self.subTest(signature=signature):
                blob, serial = connection.message(":1.5", "/org/a11y/atspi/accessible/3",
                                                  "org.a11y.atspi.Text", "GetTextAtOffset",
                                                  signature, values)
                message = Gio.DBusMessage.new_from_blob(blob, Gio.DBusCapabilityFlags.NONE)
                self.assertEqual(message.get_serial(), serial)
                self.assertEqual(message.get_message_type(), Gio.DBusMessageType.METHOD_CALL)
                self.assertEqual((message.get_destination(), message.get_path(),
                                  message.get_interface(), message.get_member()),
                                 (":1.5", "/org/a11y/atspi/accessible/3", "org.a11y.atspi.Text",
                                  "GetTextAtOffset"))
                body = message.get_body()
                self.assertEqual(body.unpack() if body is not None else (), values)
                self.assertEqual(message.get_signature(), signature)

    def test_an_escaped_address(self):
        self.assertEqual(bus_wire.unix_socket("unix:path=/tmp/dbus%2dab%3d,guid=1"), "/tmp/dbus-ab=")


@unittest.skipIf(shutil.which("dbus-daemon") is None, "needs dbus-daemon")
class OnABus(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="bus-wire-")
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address",
             f"--address=unix:path={self.scratch.name}/bus"],
            stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
        self.address = self.daemon.stdout.readline().decode().strip()
        self.glib = Gio.DBusConnection.new_for_address_sync(
            self.address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.wire = bus_wire.Connection(self.address)

    def tearDown(self):
        self.wire.close()
        self.glib.close_sync(None)
        self.daemon.terminate()
        self.daemon.wait(10)
        self.daemon.stdout.close()
        self.scratch.cleanup()

    def test_calls_answered_in_order_and_errors_told(self):
        bus = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
        got = {}
        calls = [bus + ("GetNameOwner", "s", (self.glib.get_unique_name(),)),
                 bus + ("GetNameOwner", "s", ("org.example.Nobody",)),
                 bus + ("ListNames", "", ())]
        self.wire.send(calls, lambda i, reply, error: got.__setitem__(i, (reply, error)), 10)
        self.assertEqual(got[0], ((self.glib.get_unique_name(),), None))
        self.assertIsNone(got[1][0])
        self.assertTrue(got[1][1].startswith("GDBus.Error:org.freedesktop.DBus.Error.NameHasNoOwner:"))
        self.assertIn(self.wire.unique_name, got[2][0][0])

    def test_a_call_grown_from_a_reply(self):
        bus = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
        calls, got = [bus + ("ListNames", "", ())], []

        def heard(index, reply, error):
            got.append((index, error))
            if index == 0:
                calls.append(bus + ("GetId", "", ()))

        self.wire.send(calls, heard, 10)
        self.assertEqual(got, [(0, None), (1, None)])

    def test_signals_heard_before_a_later_reply(self):
        heard = []
        self.wire.subscribe(self.glib.get_unique_name(), "org.example.Events", "Changed",
                            lambda sender, path, interface, member, body: heard.append((path, body)))
        self.glib.emit_signal(self.wire.unique_name, "/org/example/thing", "org.example.Events",
                              "Changed", GLib.Variant("(siiv)", ("insert", 1, 2, GLib.Variant("s", "ab"))))
        self.glib.emit_signal(self.wire.unique_name, "/org/example/thing", "org.example.Events",
                              "Other", GLib.Variant("(s)", ("not asked for",)))
        self.glib.flush_sync(None)
        # A round trip to their sender after the signals (GLib answers a ping itself): the bus
        # passes on what one connection sends in order, so they come before its answer.
        self.wire.call_sync(self.glib.get_unique_name(), "/", "org.freedesktop.DBus.Peer", "Ping")
        self.assertEqual(heard, [("/org/example/thing", ("insert", 1, 2, "ab"))])

    def test_an_unanswered_call_times_out(self):
        # A connection of its own owns the name and reads nothing: the call is never answered.
        silent = bus_wire.Connection(self.address)
        try:
            silent.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "RequestName", "su", ("org.example.Silent", 0))
            got = []
            self.wire.send([("org.example.Silent", "/x", "org.example.I", "M", "", ())],
                           lambda i, reply, error: got.append((reply, error)), 0.3)
            self.assertEqual(got, [(None, "Timeout was reached")])
        finally:
            silent.close()


if __name__ == "__main__":
    unittest.main()
