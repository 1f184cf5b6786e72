#!/usr/bin/env python3
"""A status-notifier host of the least kind on the session bus: it answers as the desktop's
watcher does (a host is registered), so that a program shows its tray icon there, and writes the
bus name of each item registered with it to standard output, a line each.

Usage: status_notifier_host.py (the session bus from DBUS_SESSION_BUS_ADDRESS); it runs until
it is ended.
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

WATCHER = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""

items = []


def call(connection, sender, _path, _interface, method, parameters, invocation):
    if method == "RegisterStatusNotifierItem":
        # An item names its object by path alone: its bus name is the caller's.
        (service,) = parameters.unpack()
        name = sender if service.startswith("/") else service
        items.append(name)
        print(name, flush=True)
        connection.emit_signal(None, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                               "StatusNotifierItemRegistered", GLib.Variant("(s)", (name,)))
    invocation.return_value(None)


def get_property(_connection, _sender, _path, _interface, name):
    return {
        "RegisteredStatusNotifierItems": GLib.Variant("as", items),
        "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
        "ProtocolVersion": GLib.Variant("i", 0),
    }[name]


def main():
    loop = GLib.MainLoop()
    node = Gio.DBusNodeInfo.new_for_xml(WATCHER)

    def acquired(connection, _name):
        connection.register_object("/StatusNotifierWatcher", node.interfaces[0], call,
                                   get_property, None)

    def lost(_connection, _name):
        print("the watcher's name is taken", file=sys.stderr, flush=True)
        loop.quit()

    Gio.bus_own_name(Gio.BusType.SESSION, "org.kde.StatusNotifierWatcher",
                     Gio.BusNameOwnerFlags.NONE, acquired, None, lost)
    loop.run()


if __name__ == "__main__":
    main()
