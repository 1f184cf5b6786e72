#!/usr/bin/env python3
"""What a screen reader sees: starts the real program on a private X display, session bus and
accessibility bus, reads its accessibility tree and keyboard focus over AT-SPI, and compares them
with the screen tables in screens/*.txt (their format is described in screens/README.md).

Usage: a11y_check.py --program PATH --toast-window PATH [--out DIR] [--group K/N] [SCREEN.txt ...]
Exit status: 0 all screens match, 1 a mismatch or a broken run, 77 skipped (tools missing and
CI not set).
"""

import argparse
import array
import difflib
import importlib.util
import json
import os
import re
import secrets
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
HERE = Path(__file__).resolve().parent

# The states a table may name; the others (enabled, focusable, showing, ...) say little and
# change with the window's activation, so they are left out of the comparison.
STATE_WORDS = ("focused", "selected", "checkable", "checked", "pressed", "expandable", "expanded", "hidden",
               "disabled")

LAUNCH_VARIABLES = {
    "screen": "QUILLMARK_SCREEN",
    "sheet": "QUILLMARK_SHEET",
    "size": "QUILLMARK_SIZE",
    "state": "QUILLMARK_STATE",
    "text": "QUILLMARK_TEXT",
    "section": "QUILLMARK_SECTION",
    "note": "QUILLMARK_NOTE",
}
# `launch toast=...` starts the window alone with the undo toast instead of the program.
TOAST_WORDS = ("offer", "failed")
# `launch at=2026-12-14T10:30` runs the program at that wall-clock time (UTC), so screens that
# show the date, the day's classes and what is due read the same on every day of the year.
FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
AT = re.compile(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}$")

# Each is the longest wait for a state that polling sees as soon as it holds, so they are sized
# for a sanitized build on a machine other work keeps busy, not for the usual case.
APP_TIMEOUT = 240.0    # start-up
TREE_TIMEOUT = 60.0
# A screen that never rests (a clock, an animation) is driven after this, as a student would.
SETTLE_TIMEOUT = 15.0
FOCUS_TIMEOUT = 30.0
# How long a window that becomes active has to tell where its keyboard is.
ACTIVATION_TIMEOUT = 10.0
POLL = 0.05
# Every text question of a table's last screen is asked at once; all must be answered within
# this (a question that never comes back holds every later one).
TEXT_TIMEOUT = 60.0


class Failure(Exception):
    pass


def program_cpu(group):
    """The one core each program a group starts runs on: its threads (the main one, the one that
    hands it each D-Bus question, the QML loader) spread over several cores otherwise, and each
    question then wakes a thread on another core, and each fresh page ASan's allocator writes
    flushes the other cores' address caches; together about a fifth of a group's CPU time. The
    groups are dealt over the cores this check may use, so that side by side they still use
    them all. None: one core (or no taskset) leaves nothing to choose."""
    try:
        cpus = sorted(os.sched_getaffinity(0))
    except (AttributeError, OSError):
        return None
    if len(cpus) < 2 or shutil.which("taskset") is None:
        return None
    return cpus[(group[0] - 1 if group else 0) % len(cpus)]


# ---------------------------------------------------------------------------------------------
# Screen tables

LINE = re.compile(r'^(?P<indent> *)(?P<role>[a-z][a-z0-9 -]*?) "(?P<name>(?:[^"\\]|\\.)*)"(?P<states>(?: +[a-z]+)*) *$')


def node_line(role, name, states, depth=0):
    text = "  " * depth + role + " " + json.dumps(name, ensure_ascii=False)
    return text + "".join(" " + s for s in states)


def parse_node(text, where):
    match = LINE.match(text)
    if not match:
        raise Failure(f"{where}: expected <role> \"<name>\" [states], got {text!r}")
    states = match["states"].split()
    for word in states:
        if word not in STATE_WORDS:
            raise Failure(f"{where}: unknown state {word!r} (known: {', '.join(STATE_WORDS)})")
    indent = len(match["indent"])
    if indent % 2:
        raise Failure(f"{where}: indent by two spaces per level")
    return node_line(match["role"], json.loads('"' + match["name"] + '"'), states, indent // 2)


# A name written "*" in a table stands for any name: texts that follow the date or the clock.
ANY_NAME = ' "*"'
QUOTED = re.compile(r' "(?:[^"\\]|\\.)*"')


def line_matches(want, got):
    if ANY_NAME not in want:
        return want == got
    head, _, tail = want.partition(ANY_NAME)
    match = QUOTED.search(got)
    return match is not None and got[:match.start()] == head and got[match.end():] == tail


def lines_match(want, got):
    return len(want) == len(got) and all(line_matches(w, g) for w, g in zip(want, got))


TEXT_STEP = re.compile(r'^"([^"]*)" characters=(\d+) caret=(\d+)$')
WALK_STEP = re.compile(r'^(\d+) at-most=(\d+)( back)?$')
PLACES_STEP = re.compile(r'^(?:"([^"]*)")?\s*(?:caret=(right|down))?$')
QUOTED_TEXT = r'"((?:[^"\\]|\\.)*)"'
FIELD_STEP = re.compile(rf'^text={QUOTED_TEXT} placeholder={QUOTED_TEXT} description={QUOTED_TEXT}$')
SPOKEN_STEP = re.compile(rf'^{QUOTED_TEXT}$')
# `piece KIND SIDE AT "TEXT" START END`: what the focused field answers by a boundary kind at,
# before or after a place.
PIECE_STEP = re.compile(r'^(CHAR|WORD_START|WORD_END|SENTENCE_START|SENTENCE_END|LINE_START'
                        r'|LINE_END)'
                        rf' (at|before|after) (-?\d+) {QUOTED_TEXT} (-?\d+) (-?\d+)$')
VALUE_STEP = re.compile(rf'^{QUOTED_TEXT} {QUOTED_TEXT}$')


def unquoted(text):
    return json.loads('"' + text + '"')


def handout_lines(length):
    """A long pasted handout: numbered lines, `length` characters in all."""
    text, i = "", 0
    while len(text) < length:
        text += f"Week {i}: reading on thermodynamics, chapters {i} and {i + 1}.\n"
        i += 1
    return text[:length]


def load_screen(path):
    """A screen file: `launch` first, then steps in order."""
    lines = path.read_text(encoding="utf-8").splitlines()
    launch, steps, i = None, [], 0
    while i < len(lines):
        where = f"{path.name}:{i + 1}"
        raw = lines[i]
        i += 1
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        word, _, rest = text.partition(" ")
        if word == "launch":
            launch = {}
            for pair in rest.split():
                key, eq, value = pair.partition("=")
                if key == "toast" and value in TOAST_WORDS:
                    pass
                elif key == "at" and AT.match(value):
                    pass
                elif key == "planner" and value == "empty":
                    pass
                elif key == "tray" and value == "host":
                    pass
                elif not eq or key not in LAUNCH_VARIABLES:
                    raise Failure(f"{where}: launch takes {', '.join(LAUNCH_VARIABLES)} as key=value, planner=empty,"
                                  f" toast={'|'.join(TOAST_WORDS)} or at=YYYY-MM-DDTHH:MM")
                # A text keeps to one word here: \n and \x20 stand for a line break and a space.
                launch[key] = value.encode().decode("unicode_escape") if key == "text" else value
        elif launch is None:
            raise Failure(f"{where}: a screen starts with `launch`")
        elif word == "tree":
            block = []
            while i < len(lines) and (lines[i].startswith("  ") or not lines[i].strip()):
                if lines[i].strip() and not lines[i].strip().startswith("#"):
                    block.append(parse_node(lines[i][2:], f"{path.name}:{i + 1}"))
                i += 1
            steps.append(("tree", block, where))
        elif word == "focus":
            steps.append(("focus", None if rest == "none" else parse_node(rest, where), where))
        elif word == "key":
            steps.append(("key", rest, where))
        elif word == "gone" and not rest:
            steps.append(("gone", None, where))
        elif word == "tab":
            steps.append(("key", "Tab", where))
            steps.append(("focus", parse_node(rest, where), where))
        elif word == "paste" and rest.isdigit():
            steps.append(("paste", int(rest), where))
        elif word == "texts" and not rest:
            steps.append(("texts", None, where))
        elif word == "events" and not rest:
            block = []
            while i < len(lines) and (lines[i].startswith("  ") or not lines[i].strip()):
                if lines[i].strip() and not lines[i].strip().startswith("#"):
                    block.append(lines[i].strip())
                i += 1
            steps.append(("events", block, where))
        elif word == "field" and FIELD_STEP.match(rest):
            steps.append(("field", tuple(unquoted(t) for t in FIELD_STEP.match(rest).groups()), where))
        elif word == "hint" and SPOKEN_STEP.match(rest):
            steps.append(("hint", unquoted(SPOKEN_STEP.match(rest).group(1)), where))
        elif word == "description" and SPOKEN_STEP.match(rest):
            steps.append(("description", unquoted(SPOKEN_STEP.match(rest).group(1)), where))
        elif word == "spoken" and SPOKEN_STEP.match(rest):
            steps.append(("spoken", unquoted(SPOKEN_STEP.match(rest).group(1)), where))
        elif word == "piece" and PIECE_STEP.match(rest):
            kind, side, place, text, start, end = PIECE_STEP.match(rest).groups()
            steps.append(("piece", (kind, side, int(place), unquoted(text), int(start), int(end)),
                          where))
        elif word == "value" and VALUE_STEP.match(rest):
            steps.append(("value", tuple(unquoted(t) for t in VALUE_STEP.match(rest).groups()), where))
        elif word == "text" and TEXT_STEP.match(rest):
            name, characters, caret = TEXT_STEP.match(rest).groups()
            steps.append(("text", (name, int(characters), int(caret)), where))
        elif word == "places" and PLACES_STEP.match(rest):
            name, moved = PLACES_STEP.match(rest).groups()
            steps.append(("places", (None if name is None else unquoted(name), moved), where))
        elif word == "walk" and WALK_STEP.match(rest):
            presses, budget, back = WALK_STEP.match(rest).groups()
            steps.append(("walk", (int(presses), int(budget), back is not None), where))
        elif word in OWN_CALL_STEPS:
            steps.append(parse_call_step(word, rest, where))
        elif word == "press" and rest.startswith("every"):
            tokens = CALL_TOKEN.findall(rest)[1:]
            start_at = None
            if tokens[:1] == ["from-focus"]:
                start_at, tokens = True, tokens[1:]
            elif tokens[:1] == ["from"] and tokens[1:2] and tokens[1].startswith('"'):
                start_at, tokens = unquoted(tokens[1][1:-1]), tokens[2:]
            if tokens[:1] not in ([], ["except"]) or not all(t.startswith('"') for t in tokens[1:]):
                raise Failure(f'{where}: press every takes [from-focus | from "name"] [except '
                              '"name"...] (a name ending in * begins so)')
            steps.append(("press every", (start_at, [unquoted(t[1:-1]) for t in tokens[1:]]), where))
        elif word == "tray" and rest == "open":
            steps.append(("tray", rest, where))
        elif word == "ended" and not rest:
            steps.append(("ended", None, where))
        elif word in ("press", "window") and SPOKEN_STEP.match(rest):
            steps.append((word, unquoted(SPOKEN_STEP.match(rest).group(1)), where))
        else:
            raise Failure(f"{where}: unknown step {word!r} (launch, tree, focus, key, tab, paste N,"
                          f' text "name" characters=N caret=N, texts, events,'
                          f' piece KIND at|before|after N "…" START END,'
                          f' field text="…" placeholder="…" description="…", description "…", spoken "…",'
                          f' value "name" "N%", places ["name"] [caret=right|down],'
                          f' walk N at-most=K [back], press "name", press every [except "name"...],'
                          f' window "title")')
    if launch is None:
        raise Failure(f"{path.name}: no `launch` line")
    # Every table ends by asking every text of its last screen for its pieces, but one that
    # presses every control, whose last screen is wherever its last press left it, and one whose
    # program ends.
    if (not steps or steps[-1][0] != "texts") and not any(k in ("press every", "ended")
                                                          for k, _, _ in steps):
        steps.append(("texts", None, f"{path.name}:end"))
    return launch, steps


# ---------------------------------------------------------------------------------------------
# The private desktop: X display, session bus, accessibility bus

def missing_tools():
    missing = [tool for tool in ("Xvfb", "dbus-daemon", "xdotool", "xclip") if shutil.which(tool) is None]
    if not os.access(LAUNCHER, os.X_OK):
        missing.append("at-spi-bus-launcher (at-spi2-core)")
    if not os.path.exists(FAKETIME_LIB):
        missing.append("libfaketime (faketime)")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append(f"pyatspi for {sys.executable} (python3-pyatspi)")
    return missing


def stop_group(process, grace=3.0):
    """Ends the process's group: asked to end, then killed after `grace` (None: killed now)."""
    if process is None or process.poll() is not None:
        return
    ways = ((signal.SIGTERM, grace), (signal.SIGKILL, 5.0)) if grace is not None else ((signal.SIGKILL, 5.0),)
    for sig, wait in ways:
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(wait)
            return
        except subprocess.TimeoutExpired:
            pass


def read_line(process, fd, timeout, what):
    deadline = time.monotonic() + timeout
    data = b""
    os.set_blocking(fd, False)
    while b"\n" not in data:
        if time.monotonic() > deadline or process.poll() is not None:
            raise Failure(f"{what} did not start")
        try:
            chunk = os.read(fd, 256)
            if chunk:
                data += chunk
                continue
        except BlockingIOError:
            pass
        time.sleep(POLL)
    return data.split(b"\n", 1)[0].decode().strip()


def session_bus(env):
    import gi
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio
    return Gio.DBusConnection.new_for_address_sync(
        env["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)


def wait_for_name(env, name, timeout=60.0):
    """Waits (bounded) until `name` has an owner on the session bus."""
    from gi.repository import GLib
    connection = session_bus(env)
    deadline = time.monotonic() + timeout
    try:
        while True:
            reply = connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                         "org.freedesktop.DBus", "NameHasOwner",
                                         GLib.Variant("(s)", (name,)), None, 0, 5000, None)
            if reply.unpack()[0]:
                return
            if time.monotonic() > deadline:
                raise Failure(f"{name} did not come on the session bus")
            time.sleep(POLL)
    finally:
        connection.close_sync(None)


def write_cookie(path):
    """An X authority file of one fresh cookie, private to this user. The entry names no host and
    no display number, so it serves whichever display the server picks."""
    def field(data):
        return struct.pack(">H", len(data)) + data
    entry = (struct.pack(">H", 0xFFFF) + field(b"") + field(b"") + field(b"MIT-MAGIC-COOKIE-1")
             + field(secrets.token_bytes(16)))
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(fd, "wb") as out:
        out.write(entry)


class Desktop:
    """Xvfb, a session bus and the accessibility bus launcher, each in its own process group so
    that ending the group also ends what it started (the accessibility bus and registry)."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.processes = []
        self.env = {}
        self._x_input = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _spawn(self, argv, env, **kwargs):
        log = open(self.scratch / (Path(argv[0]).name + ".log"), "wb")
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stderr=log,
                                   start_new_session=True, **kwargs)
        log.close()
        self.processes.append(process)
        return process

    def _start(self):
        runtime = self.scratch / "runtime"
        runtime.mkdir(mode=0o700)
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("QUILLMARK_", "DBUS_", "AT_SPI_", "XDG_", "WAYLAND_"))}
        base.pop("DISPLAY", None)
        base.update(XDG_RUNTIME_DIR=str(runtime), XDG_CONFIG_HOME=str(self.scratch / "config"),
                    XDG_DATA_HOME=str(self.scratch / "data"), XDG_CACHE_HOME=str(self.scratch / "cache"),
                    NO_AT_BRIDGE="0")

        # Without a cookie any local user could reach the display and read what it shows.
        cookie = self.scratch / "Xauthority"
        write_cookie(cookie)
        base.update(XAUTHORITY=str(cookie))

        read_fd, write_fd = os.pipe()
        xvfb = self._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x1000x24",
                            "-nolisten", "tcp", "-noreset", "-auth", str(cookie)], base,
                           pass_fds=(write_fd,), stdout=subprocess.DEVNULL)
        os.close(write_fd)
        try:
            display = ":" + read_line(xvfb, read_fd, 60.0, "Xvfb")
        finally:
            os.close(read_fd)

        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address",
                           f"--address=unix:path={self.scratch / 'session-bus'}"], base,
                          stdout=subprocess.PIPE)
        address = read_line(bus, bus.stdout.fileno(), 60.0, "the session bus")
        self.env = dict(base, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address)
        self._spawn([LAUNCHER, "--launch-immediately"], self.env, stdout=subprocess.DEVNULL)

        # The accessibility client library reads these once, when it is first loaded.
        os.environ.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, XAUTHORITY=str(cookie))
        for key in ("AT_SPI_BUS_ADDRESS",):
            os.environ.pop(key, None)
        self._wait_for_a11y_bus()

    def _wait_for_a11y_bus(self):
        import gi
        gi.require_version("Gio", "2.0")
        from gi.repository import Gio, GLib
        connection = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        deadline = time.monotonic() + 60.0
        while True:
            try:
                reply = connection.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                             "GetAddress", None, None,
                                             Gio.DBusCallFlags.NO_AUTO_START, 2000, None)
                self.a11y_address = reply.unpack()[0]
                break
            except GLib.Error as error:
                if time.monotonic() > deadline:
                    raise Failure(f"the accessibility bus did not start: {error.message}")
                time.sleep(POLL)
        connection.close_sync(None)

    def x_input(self):
        """The display's keyboard and clipboard (x_input), opened when first used."""
        if self._x_input is None:
            import x_input
            self._x_input = x_input.XInput(self.env["DISPLAY"])
        return self._x_input

    def __exit__(self, *exc):
        # Before the display goes: Xlib ends the process when its display vanishes.
        if self._x_input is not None:
            self._x_input.close()
        for process in reversed(self.processes):
            stop_group(process)
            if process.stdout:
                process.stdout.close()
        return False


# ---------------------------------------------------------------------------------------------
# Reading the program over AT-SPI

ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPERTIES = "org.freedesktop.DBus.Properties"
TEXT = "org.a11y.atspi.Text"
COMPONENT = "org.a11y.atspi.Component"
EDITABLE_TEXT = "org.a11y.atspi.EditableText"
NULL_PATH = "/org/a11y/atspi/null"

# AT-SPI's boundary kinds (TextBoundaryType), in its order, and the questions asked by them.
BOUNDARY_NAMES = ("CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END",
                  "LINE_START", "LINE_END")
TEXT_METHODS = ("GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset")
# The attribute run at a place, asked by both of AT-SPI's questions for it.
ATTRIBUTE_METHODS = ("GetAttributeRun", "GetAttributes")
# A text up to this long is asked at every place; a longer one (a pasted handout) at a sample.
TEXT_ALL_PLACES = 400
# A text area holds a long text a part at a time (TextWindow::kPart characters): the sample
# steps through the text by less than that, so it meets the window's edges and its neighbours.
TEXT_SAMPLE_STRIDE = 3000
# A text area holds a text longer than this a part at a time: only the part it holds is drawn.
WINDOWED_TEXT = 20000


def text_places(length, caret):
    """The places a text of `length` is asked at: from before its start to past its end; a long
    text at its start and end, round its caret and at every TEXT_SAMPLE_STRIDE characters (each
    with the places either side), since every place costs some 22 round trips."""
    if length <= TEXT_ALL_PLACES:
        return list(range(-1, length + 2))
    marks = [0, length, caret] + list(range(TEXT_SAMPLE_STRIDE, length, TEXT_SAMPLE_STRIDE))
    return sorted({place for mark in marks for place in range(mark - 2, mark + 3)
                   if -1 <= place <= length + 1})


def utf16(text):
    """`text` as AT-SPI counts its places: in UTF-16 code units, as Qt does."""
    units = array.array("H", text.encode("utf-16-le", "surrogatepass"))
    if sys.byteorder == "big":
        units.byteswap()
    return units


def text_answer_problem(method, place, whole, reply, at):
    """What is wrong with `reply` to `method` at `place` of a text of UTF-16 units `whole`, or
    None. A piece at a place holds it or meets it, one before it ends at or before the piece at
    the place, one after starts at or after it, each reads the text's characters there; nothing
    lies before (after) only when the piece at the place starts (ends) the text (or only line
    breaks follow it), and nothing lies at a place outside the text. The attribute run at a place
    of the text holds it (a run ends before the character after it)."""
    length = len(whole)
    if method == "GetCharacterAtOffset":
        want = whole[place] if 0 <= place < length else 0
        if 0xD800 <= want < 0xDC00 and place + 1 < length:
            want = 0x10000 + ((want - 0xD800) << 10) + (whole[place + 1] - 0xDC00)
        return None if reply[0] == want else f"wanted {want}"
    if method in ATTRIBUTE_METHODS:
        # A screen reader splits a line by these runs before it speaks it: a run that misses
        # the place leaves nothing of the line to speak.
        _, start, end = reply
        if 0 <= place <= length and not (start <= place <= end and (place == length or place < end)):
            return "the run does not hold the place"
        return None
    text, start, end = reply
    empty = text == "" and start == end
    # An empty text (a label reads none over the interface: its text is its name) has nothing
    # anywhere.
    if length == 0 or not 0 <= place <= length:
        return None if empty else "wanted nothing outside the text"
    if not empty and not (0 <= start < end <= length and utf16(text) == whole[start:end]):
        return "not the text's own characters there"
    if method == "GetTextAtOffset":
        if empty and place == length:
            return None  # no character at the end, as Qt words it
        if not start <= place <= end:
            return "does not hold or meet the place"
        if empty and place < length:
            return "nothing read inside the text"
        return None
    if at is None:
        return None  # the piece at the place is reported on its own
    _, at_start, at_end = at
    if at_start < 0:  # nothing at the end: what lies around the end itself
        at_start = at_end = place
    if method == "GetTextBeforeOffset":
        if empty != (at_start <= 0):
            return "nothing before, yet the piece at the place starts later" if empty else \
                "something before the text's first piece"
        return None if empty or end <= at_start else "runs into the piece at the place"
    # Line breaks alone after a document's last piece make no piece of their own.
    if empty and all(unit in (0x0A, 0x2029) for unit in whole[at_end:]):
        return None
    if empty != (at_end >= length):
        return "nothing after, yet the piece at the place ends sooner" if empty else \
            "something after the text's last piece"
    return None if empty or start >= at_end else "starts inside the piece at the place"


class TreeReader:
    """Reads the program's accessibility tree over the accessibility bus itself (bus_wire), each
    item asked as soon as its parent's children are known: asked one item and one property at a
    time, as the client library does, a sanitized program's tree of several hundred items takes
    seconds to read, and a table reads it after every key. The lines are those the client
    library's answers make."""

    def __init__(self, address, bus_name, root):
        import bus_wire
        self.bus = bus_wire.Connection(address)
        self.bus_name = bus_name
        self.root = root
        self.focused = None
        self.unnamed = []

    def _ask(self, calls, timeout=25.0):
        """Sends every (path, interface, method[, signature, arguments]) at once; their replies,
        in order."""
        replies, errors = self._ask_each(calls, timeout)
        if any(errors):
            raise RuntimeError(next(error for error in errors if error))
        return replies

    def _ask_each(self, calls, timeout):
        """As _ask, but each call's error (or None) is returned beside the replies."""
        replies, errors = [None] * len(calls), [None] * len(calls)

        def done(index, reply, error):
            replies[index], errors[index] = reply, error

        self.bus.send([(self.bus_name,) + call for call in calls], done, timeout)
        return replies, errors

    def read(self, whole=True):
        """(lines, focused) as in the tables: every window's items, each with its state words, and
        those of the items holding the focus. Not `whole`: only the items holding the focus are
        named (`lines` is then empty), all that a step waiting for the keyboard reads."""
        import pyatspi
        states, children, roles, names, attributes = {}, {}, {}, {}, {}
        heading, extended = int(pyatspi.ROLE_HEADING), int(pyatspi.ROLE_EXTENDED)
        last_role = int(pyatspi.Atspi.Role.LAST_DEFINED)
        focused_bit = 1 << int(pyatspi.STATE_FOCUSED)
        role_names = {}
        calls, asked, errors = [], [], []
        seen = {self.root}

        def ask(path, method, *arguments):
            calls.append((self.bus_name, path, ACCESSIBLE if method != "Get" else PROPERTIES,
                          method) + arguments)
            asked.append((path, method))

        def describe(path):
            ask(path, "GetRole")
            ask(path, "Get", "ss", (ACCESSIBLE, "Name"))

        def item(path):
            ask(path, "GetState")
            ask(path, "GetChildren")
            if whole and path != self.root:
                describe(path)

        def heard(index, reply, error):
            if error is not None:
                errors.append(error)
                return
            path, method = asked[index]
            if method == "GetState":
                low, high = (list(reply[0]) + [0, 0])[:2]
                states[path] = low | high << 32
                if not whole and path != self.root and states[path] & focused_bit:
                    describe(path)
            elif method == "GetChildren":
                kids = [child for _, child in reply[0] if child != NULL_PATH]
                children[path] = kids
                for child in kids:
                    if child not in seen:
                        seen.add(child)
                        item(child)
            elif method == "GetRole":
                roles[path] = reply[0]
                if not 0 <= reply[0] < last_role or reply[0] == extended:
                    ask(path, "GetRoleName")
                else:
                    role_names[path] = pyatspi.Atspi.role_get_name(pyatspi.Atspi.Role(reply[0]))
                # A heading says its level (its "level" attribute), as a screen reader speaks it.
                if reply[0] == heading:
                    ask(path, "GetAttributes")
            elif method == "Get":
                names[path] = reply[0]
            elif method == "GetRoleName":
                role_names[path] = reply[0]
            elif method == "GetAttributes":
                attributes[path] = reply[0]

        item(self.root)
        self.bus.send(calls, heard, 25.0)
        if errors:
            raise RuntimeError(errors[0])
        for path, found in attributes.items():
            if found.get("level"):
                role_names[path] += " level " + found["level"]

        # The items in the order a level at a time reads them.
        nodes, level = [], [self.root]
        ordered = {self.root}
        while level:
            next_level = []
            for path in level:
                for child in children[path]:
                    if child not in ordered:
                        ordered.add(child)
                        next_level.append(child)
            nodes += next_level
            level = next_level
        self.nodes = nodes
        self.children = children

        def has(path, state):
            return bool(states[path] >> int(state) & 1)

        self.role_names, self.names, self.states = role_names, names, states
        lines, focused = [], []
        self.focused = None

        def visit(path, depth, window):
            if whole or states[path] & focused_bit:
                words = [word for word, state in (
                    ("focused", pyatspi.STATE_FOCUSED), ("selected", pyatspi.STATE_SELECTED),
                    ("checkable", pyatspi.STATE_CHECKABLE), ("checked", pyatspi.STATE_CHECKED),
                    ("pressed", pyatspi.STATE_PRESSED),
                    ("expandable", pyatspi.STATE_EXPANDABLE), ("expanded", pyatspi.STATE_EXPANDED))
                    if has(path, state)]
                if not has(path, pyatspi.STATE_VISIBLE):
                    words.append("hidden")
                # Unavailable: a screen reader says so when either is missing.
                if not (has(path, pyatspi.STATE_ENABLED) and has(path, pyatspi.STATE_SENSITIVE)):
                    words.append("disabled")
                if whole:
                    lines.append(node_line(role_names[path], names[path] or "", words, depth))
                if "focused" in words:
                    if self.focused is None:
                        self.focused = (path, window)
                    focused.append(node_line(role_names[path], names[path] or "",
                                             [w for w in words if w != "focused"]))
            for child in children[path]:
                visit(child, depth + 1, window)

        for window in children[self.root]:
            visit(window, 0, window)
        return lines, focused

    def close(self):
        self.bus.close()

    def listen(self):
        """From now on the program's text events (a text changed, a caret moved, a selection
        changed), the name changes of the element holding the keyboard (the ones a screen reader
        speaks) and the state changes a screen reader speaks of that element (STATE_KINDS: the
        keyboard arriving, checked, pressed, collapsed, expanded) are kept, as (member, kind,
        detail1, detail2, data), in `self.events`, a state change's data being its element's name
        as it came; reading the tree takes them in too. `self.locus` is where the keyboard was last told to be (or was
        found before that), none once that element is told gone."""
        self.events = []
        self.locus = self.focused[0] if self.focused else None

        def heard(_sender, path, _interface, member, body):
            kind, detail1, detail2, data = body[:4]
            if member == "PropertyChange" and kind == "accessible-parent":
                self.tree_events.append(("parent", path, reference_path(data)))
            if member == "PropertyChange" and kind == "accessible-value":
                # Orca speaks a progress bar's new value wherever the keyboard is.
                self.unnamed.append((len(self.events), path))
                self.events.append((member, kind, detail1, detail2, None))
            elif member != "PropertyChange" or (kind == "accessible-name" and path == self.locus):
                self.events.append((member, kind, detail1, detail2, data))

        # What a screen reader keeps its tree by, in order (a `walk` step's): ("showing", path),
        # ("children", parent, kind, child), ("parent", path, parent) and ("focus", path).
        self.tree_events = []

        def heard_children(_sender, path, _interface, _member, body):
            self.tree_events.append(("children", path, body[0], reference_path(body[3])))

        def heard_state(_sender, path, _interface, member, body):
            kind, detail1, detail2 = body[:3]
            if kind == "showing":
                self.tree_events.append(("showing", path))
            elif kind == "focused" and detail1:
                self.tree_events.append(("focus", path))
            if kind not in STATE_KINDS:
                return
            # As a screen reader follows them: the keyboard arriving moves its place (leaving
            # says nothing), and it speaks the states of the element at its place alone.
            if kind == "focused":
                if not detail1:
                    return
                self.locus = path
            elif path != self.locus:
                return
            # The name is asked once the signals that came are handed on: no call is made from
            # inside the connection's dispatch.
            self.unnamed.append((len(self.events), path))
            self.events.append((member, kind, detail1, detail2, None))

        for member in ("TextChanged", "TextCaretMoved", "TextSelectionChanged", "PropertyChange"):
            self.bus.subscribe(self.bus_name, "org.a11y.atspi.Event.Object", member, heard)
        self.bus.subscribe(self.bus_name, "org.a11y.atspi.Event.Object", "StateChanged", heard_state)
        self.bus.subscribe(self.bus_name, "org.a11y.atspi.Event.Object", "ChildrenChanged",
                           heard_children)

        def heard_gone(_sender, _path, _interface, _member, body):
            # An element told gone is let go of: what its path tells later is another element's,
            # one the keyboard was never told to be at.
            if body[0][1] == self.locus:
                self.locus = None

        self.bus.subscribe(self.bus_name, "org.a11y.atspi.Cache", "RemoveAccessible", heard_gone)

    def name_states(self):
        """Gives each state and value change heard since the last time its element's name as it
        is now ("" once it is gone)."""
        while self.unnamed:
            unnamed, self.unnamed = self.unnamed, []
            replies, errors = self._ask_each(
                [(path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name")) for _, path in unnamed], 5.0)
            for (index, _), reply, error in zip(unnamed, replies, errors):
                self.events[index] = self.events[index][:4] + ("" if error or reply is None else reply[0],)

    def watch_gone(self):
        """From now on the paths of the items the program tells gone (the cache's
        RemoveAccessible, which a screen reader heeds before it asks an item it left where it
        was) are kept in `self.gone`."""
        self.gone = set()

        def heard(_sender, _path, _interface, _member, body):
            self.gone.add(body[0][1])

        self.bus.subscribe(self.bus_name, "org.a11y.atspi.Cache", "RemoveAccessible", heard)

    def take_events(self):
        """Takes in what has come (a round trip to the program first, so that what it sent
        before answering has come too)."""
        self._ask([(self.root, ACCESSIBLE, "GetState")])
        self.bus.drain()
        self.name_states()

    def check_texts(self):
        """Asks every element of the last reading that has the Text interface for its pieces by
        every boundary kind at, before and after its places (text_places) and for its characters,
        all at once; the problems found, as lines. Each text input also offers AT-SPI's Component
        (where it is and how large), which a screen reader or magnifier asks to show the input's
        place, and without which it is placed nowhere."""
        nodes = getattr(self, "nodes", [])
        interfaces = self._ask([(path, ACCESSIBLE, "GetInterfaces") for path in nodes])
        texts = [path for path, (names,) in zip(nodes, interfaces) if TEXT in names]
        placeless = [f"{self.describe(path)} offers no Component"
                     for path, (names,) in zip(nodes, interfaces)
                     if TEXT in names and COMPONENT not in names and self.role_names.get(path) == "text"]
        if not texts:
            return []
        counts = self._ask([(path, PROPERTIES, "Get", "ss", (TEXT, prop))
                            for path in texts for prop in ("CharacterCount", "CaretOffset")])
        wholes = self._ask([(path, TEXT, "GetText", "ii", (0, -1)) for path in texts])
        calls, asked = [], []
        for i, path in enumerate(texts):
            # The larger of what it counts and what it reads, so that a count past its text is
            # asked at too.
            length = max(counts[2 * i][0], len(wholes[i][0].encode("utf-16-le", "surrogatepass")) // 2)
            caret = counts[2 * i + 1][0]
            for place in text_places(length, caret):
                calls.append((path, TEXT, "GetCharacterAtOffset", "i", (place,)))
                asked.append((i, "GetCharacterAtOffset", place, None))
                calls.append((path, TEXT, "GetAttributeRun", "ib", (place, False)))
                asked.append((i, "GetAttributeRun", place, None))
                calls.append((path, TEXT, "GetAttributes", "i", (place,)))
                asked.append((i, "GetAttributes", place, None))
                for boundary in range(len(BOUNDARY_NAMES)):
                    for method in TEXT_METHODS:
                        calls.append((path, TEXT, method, "iu", (place, boundary)))
                        asked.append((i, method, place, boundary))
        replies, errors = self._ask_each(calls, TEXT_TIMEOUT)
        problems, at = placeless, {}
        for (i, method, place, boundary), reply, error in zip(asked, replies, errors):
            if method == "GetTextAtOffset" and reply is not None:
                at[i, place, boundary] = reply
        units = [utf16(whole) for (whole,) in wholes]

        def question(i, method, place, boundary):
            return (f"{method}({place}" + (f", {BOUNDARY_NAMES[boundary]})" if boundary is not None
                                           else ")") + f" of {self.describe(texts[i])}")

        # The question is worded only for an answer found wrong: some 7,000 are asked a table.
        for (i, method, place, boundary), reply, error in zip(asked, replies, errors):
            if error is not None:
                problems.append(f"{question(i, method, place, boundary)}: not answered ({error})")
                continue
            problem = text_answer_problem(method, place, units[i], reply, at.get((i, place, boundary)))
            if problem:
                problems.append(f"{question(i, method, place, boundary)} = {reply!r}: {problem}")
        return problems

    def describe(self, path):
        return f"the {self.role_names.get(path, 'element')} {json.dumps(self.names.get(path, ''), ensure_ascii=False)}"

    def focused_field(self):
        """What a screen reader reads of the focused item of the last reading as a field: its
        text, whether that text reads in attribute runs that hold it (a reader speaks a line run
        by run, and nothing of a run that holds no place), its `placeholder-text` object
        attribute and its description; None when no item holds the focus."""
        if self.focused is None:
            return None
        path = self.focused[0]
        (text,), (attributes,), (description,) = self._ask([
            (path, TEXT, "GetText", "ii", (0, -1)),
            (path, ACCESSIBLE, "GetAttributes"),
            (path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Description"))])
        length = len(utf16(text))
        places = sorted({0, length - 1}) if length else []
        runs = self._ask([(path, TEXT, "GetAttributeRun", "ib", (place, False)) for place in places])
        whole = all(start <= place < end for place, (_, start, end) in zip(places, runs))
        return text, whole, attributes.get("placeholder-text", ""), description

    def focused_description(self):
        """The focused item's description, which a screen reader speaks after its name and role,
        whatever the item offers besides; None when no item holds the focus."""
        if self.focused is None:
            return None
        (description,), = self._ask([(self.focused[0], PROPERTIES, "Get", "ss", (ACCESSIBLE, "Description"))])
        return description

    def focused_extents(self):
        if self.focused is None:
            return None
        replies = self._ask([(path, COMPONENT, "GetExtents", "u", (0,))
                             for path in self.focused])
        return tuple(tuple(reply[0]) for reply in replies)

    def window_of(self, path):
        """The window (the application's child) that holds the element at `path`."""
        while True:
            (parent,), = self._ask([(path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Parent"))])
            if parent[1] in (self.root, NULL_PATH):
                return path
            path = parent[1]

    def check_places(self, path, window):
        """Asks the text element at `path` (in `window`) where its characters are drawn, at
        every place of text_places, in the screen's, the window's and its parent's coordinates
        (AT-SPI's coordinate types 0, 1 and 2), and for the character at a point inside each it
        shows; the problems found, as lines, and the caret's place on the screen. A character
        has a place for each kind of coordinates, one moved from another by where the window and
        the parent are; it is as wide as something (a line break and the text's end as wide as
        nothing, the end right after the last character); a stretch of one character is placed
        as the character, and the whole text's place holds every character's shown; a point
        inside a character shown gives that character back, a point outside the element none;
        and a place outside the text is none (0, 0, 0, 0). Only a long text held in a window
        (past WINDOWED_TEXT) may have characters without a place, those it does not hold."""
        (count,), (caret,), (whole,), (shown,), (framed,), (parent,) = self._ask([
            (path, PROPERTIES, "Get", "ss", (TEXT, "CharacterCount")),
            (path, PROPERTIES, "Get", "ss", (TEXT, "CaretOffset")),
            (path, TEXT, "GetText", "ii", (0, -1)),
            (path, COMPONENT, "GetExtents", "u", (0,)),
            (window, COMPONENT, "GetExtents", "u", (0,)),
            (path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Parent"))])
        (parent_box,), = self._ask([(parent[1], COMPONENT, "GetExtents", "u", (0,))])
        units = utf16(whole)
        origins = {0: (0, 0), 1: tuple(framed[:2]), 2: tuple(parent_box[:2])}
        places = text_places(count, caret)
        calls = [(path, TEXT, "GetCharacterExtents", "iu", (place, kind))
                 for place in places for kind in origins]
        calls += [(path, TEXT, "GetRangeExtents", "iiu", (place, place + 1, 0)) for place in places]
        calls += [(path, TEXT, "GetRangeExtents", "iiu", (place, place, 0)) for place in places]
        calls += [(path, TEXT, "GetRangeExtents", "iiu", (0, count, kind)) for kind in (0, 1)]
        replies = iter(self._ask(calls))
        boxes = {place: {kind: tuple(next(replies)) for kind in origins} for place in places}
        ones = {place: tuple(next(replies)) for place in places}
        nones = {place: tuple(next(replies)) for place in places}
        whole_on_screen, whole_in_window = (tuple(next(replies)) for _ in (0, 1))
        problems, points, seen = [], [], []
        none = (0, 0, 0, 0)

        def moved(box, origin):
            return (box[0] - origin[0], box[1] - origin[1], box[2], box[3])

        for place in places:
            box = boxes[place][0]
            where = f"{self.describe(path)} at {place}"
            if nones[place] != none:
                problems.append(f"{where}: an empty stretch placed at {nones[place]}")
            if not 0 <= place <= count:
                if any(b != none for b in boxes[place].values()):
                    problems.append(f"{where}: a place outside the text, {boxes[place]}")
                continue
            if box == none:
                if count <= WINDOWED_TEXT:
                    problems.append(f"{where}: no place")
                continue
            for kind, origin in origins.items():
                if boxes[place][kind] != moved(box, origin):
                    problems.append(f"{where}: {boxes[place][kind]} in coordinates {kind}, "
                                    f"{box} on the screen, the origin at {origin}")
            breaks = place == count or units[place] in (0x0A, 0x2029)
            if box[3] <= 0 or (box[2] == 0) != breaks:
                problems.append(f"{where}: placed at {box}")
            if place < count and ones[place] != box:
                problems.append(f"{where}: its stretch placed at {ones[place]}, the character at {box}")
            if place == count and count > 0 and units[count - 1] != 0x0A and (count - 1) in boxes:
                last = boxes[count - 1][0]
                if last != none and (box[0], box[1]) != (last[0] + last[2], last[1]):
                    problems.append(f"{where}: the end at {box}, not right after {last}")
            if not breaks and inside(box, shown, slack=0):
                seen.append(box)
                middle = (box[0] + box[2] // 2, box[1] + box[3] // 2)
                points.append((place, middle))
        if count > 0 and not seen:
            problems.append(f"{self.describe(path)}: no character placed in its own place {shown}")
        for box in seen:
            if not inside(box, whole_on_screen, slack=0):
                problems.append(f"{self.describe(path)}: the whole text's place {whole_on_screen} "
                                f"misses a character's {box}")
        if whole_in_window != (moved(whole_on_screen, origins[1]) if whole_on_screen != none else none):
            problems.append(f"{self.describe(path)}: the whole text placed at {whole_in_window} in "
                            f"the window, {whole_on_screen} on the screen")
        outside = (shown[0] - 3, shown[1] - 3)
        found = self._ask(
            [(path, TEXT, "GetOffsetAtPoint", "iiu", (x, y, 0)) for _, (x, y) in points]
            + [(path, TEXT, "GetOffsetAtPoint", "iiu", (x - origins[1][0], y - origins[1][1], 1))
               for _, (x, y) in points]
            + [(path, TEXT, "GetOffsetAtPoint", "iiu", outside + (0,))])
        for (place, point), (on_screen,), (in_window,) in zip(points, found, found[len(points):]):
            if (on_screen, in_window) != (place, place):
                problems.append(f"{self.describe(path)}: the point {point} inside character {place} "
                                f"gives {on_screen} on the screen, {in_window} in the window")
        if found[-1][0] != -1:
            problems.append(f"{self.describe(path)}: the point {outside} outside it gives {found[-1][0]}")
        caret_box = boxes[caret][0] if caret in boxes else None
        return problems, caret_box


# What the program is asked to send for `events` steps, as a screen reader asks for them.
TEXT_EVENTS = ("object:text-changed", "object:text-caret-moved", "object:text-selection-changed",
               "object:property-change:accessible-name", "object:property-change:accessible-value",
               "object:state-changed:focused",
               "object:state-changed:checked", "object:state-changed:pressed",
               "object:state-changed:expanded", "object:state-changed:collapsed")
# What a screen reader keeping its tree listens for besides (a `walk` step's).
TREE_EVENTS = ("object:state-changed:showing", "object:children-changed",
               "object:property-change:accessible-parent")


def reference_path(data):
    """The object path of an AT-SPI object reference (sender, path) as bus_wire reads it."""
    if isinstance(data, (tuple, list)) and len(data) == 2:
        return data[1]
    return None


# The state changes an `events` step lists: a screen reader presents an element the keyboard
# arrives at, and speaks the checked, pressed and expanded changes of the one holding it; it
# keeps the states it read and changes only those it is told of, so a collapsed state not told
# gone stays, and is what it speaks.
STATE_KINDS = ("focused", "checked", "pressed", "expanded", "collapsed")


def event_line(event, pasted):
    """An event as an `events` step writes it: `insert AT "TEXT"`, `delete AT "TEXT"` (the text
    pasted last written `pasted`), with ` length=N` when the length it tells is not its text's;
    `caret AT`; `selection START END` (the caret twice when nothing is selected); `focus "NAME"`
    for the keyboard arriving at an element; `checked "NAME" 0|1`, `pressed "NAME" 0|1`,
    `collapsed "NAME" 0|1` and `expanded "NAME" 0|1`;
    `name "TEXT"` for a new name (`name none` where the event carries no text); `value "NAME"`
    for a new value of the element so named."""
    member, kind, detail1, detail2, data = event
    if member == "PropertyChange" and kind == "accessible-value":
        return "value " + json.dumps(data or "", ensure_ascii=False)
    if member == "StateChanged":
        name = json.dumps(data, ensure_ascii=False)
        return f"focus {name}" if kind == "focused" else f"{kind} {name} {detail1}"
    if member == "PropertyChange":
        return "name " + (json.dumps(data, ensure_ascii=False) if isinstance(data, str) else "none")
    if member == "TextCaretMoved":
        return f"caret {detail1}"
    if member == "TextSelectionChanged":
        return f"selection {detail1} {detail2}"
    text = data if isinstance(data, str) else ""
    shown = "pasted" if pasted and text == pasted else json.dumps(text)
    line = f"{kind} {detail1} {shown}"
    return line if detail2 == len(utf16(text)) else line + f" length={detail2}"


class Announcements:
    """The notifications a program shows, in order: AT-SPI's "showing" turned on for an element
    of the notification role, which Orca 43 speaks wherever the keyboard is (a text that only
    changes, or an alert that shows, it does not). Listened for only while a table asks."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi, self.GLib = pyatspi, GLib
        self.pid = None
        self.heard = []
        # The paths of the notifications heard: one told showing again once gone is heard too.
        self.notifications = set()
        pyatspi.Registry.registerEventListener(self._event, "object:state-changed:showing")

    def _event(self, event):
        if not event.detail1:
            return
        words = event.any_data if isinstance(event.any_data, str) else None
        try:
            source = event.source
            path = source.path
        except Exception:
            return
        try:
            if self.pid is not None and source.get_process_id() != self.pid:
                return
            role = source.getRoleName()
            # The words it showed, which its name may no longer hold when this is read.
            name = words if words is not None else source.name or ""
        except Exception:
            # Gone before it was asked: a screen reader that has met it still knows it for a
            # notification and says so, with no words ("notification.").
            if path in self.notifications:
                self.heard.append(node_line("notification", words or "", []))
            return
        if role == "notification":
            self.notifications.add(path)
            self.heard.append(node_line(role, name, []))

    def pump(self):
        context = self.GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def next(self, timeout):
        """The next notification shown, or None within `timeout`."""
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            if self.heard:
                return self.heard.pop(0)
            if time.monotonic() > deadline:
                return None
            time.sleep(POLL)

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self._event, "object:state-changed:showing")


# After a table's last key (or call), how long a notification shown twice has to show again.
SPOKEN_SETTLE = 1.0


def find_element(node, name, wanted):
    """The first element at or under `node` (pyatspi) named `name` for which `wanted` holds."""
    if node.name == name and wanted(node):
        return node
    for i in range(node.childCount):
        found = find_element(node.getChildAtIndex(i), name, wanted)
        if found is not None:
            return found
    return None


class Program:
    def __init__(self, desktop, programs, launch, scratch, listen=False, tree=False):
        self.desktop = desktop
        self.scratch = scratch
        # Asked for before the program starts, so that its bridge sends them from the first.
        self.listener = None
        self.listened = TEXT_EVENTS + (TREE_EVENTS if tree else ())
        if listen:
            import pyatspi
            self.listener = lambda _event: None
            pyatspi.Registry.registerEventListener(self.listener, *self.listened)
        env = dict(desktop.env)
        env.update(QUILLMARK_DB=str(scratch / "planner.sqlite"), QUILLMARK_MEMORY_SECRETS="1",
                   QUILLMARK_NO_NOTICES="1", QUILLMARK_REDUCE_MOTION="1",
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QUICK_BACKEND", None)
        argv = [programs.program, "--sample"]
        self.tray_host = None
        for key, value in launch.items():
            if key == "tray":
                # Before the program, which looks for a host once, as it starts.
                self.tray_host = subprocess.Popen(
                    [sys.executable, str(HERE / "status_notifier_host.py")], env=desktop.env,
                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, start_new_session=True)
                wait_for_name(desktop.env, "org.kde.StatusNotifierWatcher")
            elif key == "toast":
                argv = [programs.toast_window, value]
            elif key == "planner":
                argv = [a for a in argv if a != "--sample"]
            elif key == "at":
                # Only the wall clock is set back; timers keep running on the real monotonic one.
                # A clock the check itself runs under is not the program's.
                for name in [n for n in env if n.startswith("FAKETIME")]:
                    del env[name]
                env.update(LD_PRELOAD=FAKETIME_LIB, FAKETIME="@" + value.replace("T", " ") + ":00",
                           FAKETIME_DONT_FAKE_MONOTONIC="1", TZ="UTC")
                asan = env.get("ASAN_OPTIONS", "")
                env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "verify_asan_link_order=0"
            else:
                env[LAUNCH_VARIABLES[key]] = value
        cpu = getattr(programs, "cpu", None)
        if cpu is not None:
            # taskset executes the program in its own process: the pid stays the program's.
            argv = ["taskset", "--cpu-list", str(cpu)] + argv
        self.log_path = scratch / "program.log"
        log = open(self.log_path, "wb")
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        log.close()
        self.app = None
        self.reader = None
        self.met = {}  # each name's element as last read
        self.left = None
        self.window_id = None
        self.settled = False
        self.clipboards = []
        self.dialog_open = False  # a dialog of the program's was seen holding the keyboard

    def log_tail(self):
        try:
            lines = self.log_path.read_text(errors="replace").splitlines()
        except OSError:
            return ""
        return "\n".join("    " + line for line in lines[-15:])

    def check_running(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended (status {self.process.returncode}); its output:\n"
                          + self.log_tail())

    def find_app(self):
        import pyatspi
        deadline = time.monotonic() + APP_TIMEOUT
        while time.monotonic() < deadline:
            self.check_running()
            try:
                desktop = pyatspi.Registry.getDesktop(0)
                for i in range(desktop.childCount):
                    app = desktop.getChildAtIndex(i)
                    if app is not None and app.get_process_id() == self.process.pid and app.childCount > 0:
                        # Qt answers every property from the live items: a cache here would only
                        # go stale when items come and go.
                        app.set_cache_mask(pyatspi.Atspi.Cache.NONE)
                        self.app = app
                        self.last_action = time.monotonic()
                        return
            except Exception:  # the registry or the program is still coming up
                pass
            time.sleep(POLL)
        raise Failure("the program did not appear on the accessibility bus")

    def open_reader(self):
        """The program's TreeReader, made when first needed, watching for items told gone."""
        if self.reader is None:
            self.reader = TreeReader(self.desktop.a11y_address, self.app.app.bus_name, self.app.path)
            self.reader.watch_gone()
        return self.reader

    def read_tree(self, whole=True):
        """The tree as TreeReader.read reads it (not `whole`: only what holds the keyboard)."""
        reading = self.open_reader().read(whole)
        # What a screen reader met keeps its path, and may be asked again once it no longer shows
        # (a reading that is not whole names only what holds the keyboard).
        first = {}
        for path in self.reader.nodes:
            if path in self.reader.names:
                first.setdefault(self.reader.names[path], path)
        self.met.update(first)
        return reading

    def poll_gone(self):
        """Whether the item that held the keyboard when the last key was pressed is told gone,
        waiting (bounded) for it."""
        deadline = time.monotonic() + FOCUS_TIMEOUT
        while True:
            self.check_running()
            self.reader.take_events()
            if self.left is not None and self.left in self.reader.gone:
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(POLL)

    def poll_tree(self, timeout, done, whole=True):
        """Reads the tree until `done(lines, focused)` holds or time runs out; the last reading."""
        deadline = time.monotonic() + timeout
        last = ([], [])
        pause = POLL / 5
        while True:
            self.check_running()
            if self.dialog_open:
                self.dialog_closed()
            try:
                last = self.read_tree(whole)
                if done(*last):
                    return True, last
            except Exception as error:  # items vanish while the tree is read; read again
                last = ([f"(reading failed: {error})"], [])
            if time.monotonic() > deadline:
                return False, last
            # Most keys have done their work by the second reading; a longer change (a sheet
            # built) is read at POLL, as a reading costs the program too.
            time.sleep(pause)
            pause = min(POLL, pause * 2)

    def check_texts(self):
        """Reads the tree, then asks each of its texts for its pieces (TreeReader.check_texts)."""
        self.check_running()
        deadline = time.monotonic() + TREE_TIMEOUT
        while True:
            try:
                self.read_tree()
                return self.reader.check_texts()
            except RuntimeError:  # items vanished while the tree was read; read again
                if time.monotonic() > deadline:
                    raise
                time.sleep(POLL)

    def check_places(self, name, moved):
        """Asks the focused element (or the first named `name`) where its characters are drawn
        (TreeReader.check_places); the problems found, and with `moved` (right, down) whether the
        caret's place moved so since the last such step."""
        self.check_running()
        path = call_target(self, name)
        # A field's label may carry its name: the field is the text input so named.
        if name is not None:
            path = next((p for p in self.reader.nodes if self.reader.names.get(p) == name
                         and self.reader.role_names.get(p) == "text"), path)
        if path is None:
            return [f"no element {'holds the focus' if name is None else 'named ' + repr(name)}"]
        problems, caret = self.reader.check_places(path, self.reader.window_of(path))
        before, self.caret_place = getattr(self, "caret_place", None), caret
        if moved is not None and (before is None or caret is None):
            problems.append("no caret place to compare with")
        elif moved == "right" and not (caret[0] > before[0] and caret[1] == before[1]):
            problems.append(f"the caret's place {caret} is not right of {before} on its line")
        elif moved == "down" and not caret[1] > before[1]:
            problems.append(f"the caret's place {caret} is not below {before}")
        return problems

    def focused_extents(self):
        """The rectangle of the item found focused by the last reading of the tree and its
        window's, in screen pixels (x, y, w, h), or None when no item held the focus."""
        return None if self.reader is None else self.reader.focused_extents()

    def activate(self):
        """Gives the window the display's keyboard, as a window manager gives a window that
        opens (once): what the window then tells a screen reader is heard before the first key."""
        if self.window_id is not None:
            return
        env = self.desktop.env
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(self.process.pid)], env=env, capture_output=True,
                               text=True, timeout=60)
        ids = found.stdout.split()
        if not ids:
            raise Failure("no window of the program on the display")
        self.window_id = ids[-1]
        # What came as the window started is not what its activation told.
        self.forget_events()
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window_id], env=env,
                       capture_output=True, timeout=30, check=True)
        # The window tells where its keyboard is as it becomes active: waited for, so that it is
        # heard now and not after the first key.
        if self.reader is not None and hasattr(self.reader, "events"):
            self.read_tree(whole=False)
            if self.reader.focused is not None:
                if self.reader.locus is None:
                    self.reader.locus = self.reader.focused[0]
                deadline = time.monotonic() + ACTIVATION_TIMEOUT
                while time.monotonic() < deadline:
                    self.check_running()
                    self.reader.take_events()
                    if any(event[0] == "StateChanged" and event[1] == "focused"
                           for event in self.reader.events):
                        break
                    time.sleep(POLL)

    def settle(self, timeout=SETTLE_TIMEOUT):
        """Waits (bounded by `timeout`) until the program has done what it does after its first frame (it
        compiles the pages it does not show and makes an editor unseen, whose caret events would
        be heard as the first key's): every thread of it asleep, spending no time, twice over."""
        deadline = time.monotonic() + timeout
        rest = self.resting()
        while not rest() and time.monotonic() < deadline:
            self.check_running()
            time.sleep(POLL)

    def resting(self):
        """A test, asked once a POLL, of whether the program rests: every thread of it asleep,
        spending no time, at two askings running."""
        last, quiet = None, 0

        def rests():
            nonlocal last, quiet
            spent, busy = 0, False
            for stat in Path(f"/proc/{self.process.pid}/task").glob("*/stat"):
                try:
                    fields = stat.read_text().rsplit(")", 1)[1].split()
                except OSError:  # a thread that ended
                    continue
                busy = busy or fields[0] not in ("S", "I")
                spent += int(fields[11]) + int(fields[12])
            quiet = quiet + 1 if not busy and spent == last else 0
            last = spent
            return quiet >= 2
        return rests

    def press(self, key):
        env = self.desktop.env
        # Events are heard from the first key on: the start's own come before it.
        if self.listener is not None and not self.settled:
            self.settle()
            self.settled = True
            self.forget_events()
        focused = None if self.reader is None else self.reader.focused
        self.left = focused[0] if focused else None
        self.activate()
        if not self.desktop.x_input().press(key):
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=env, capture_output=True,
                           timeout=30, check=True)
        self.last_action = time.monotonic()
        if self.dialog_open:
            self.after_dialog(DIALOG_CLOSING)

    def open_tray(self):
        """Opens the tray icon's menu as a click on the icon in the host's tray does (the item's
        Activate)."""
        import select
        from gi.repository import GLib
        if self.tray_host is None:
            raise Failure("tray open needs launch tray=host")
        if not hasattr(self, "tray_item"):
            ready, _, _ = select.select([self.tray_host.stdout], [], [], APP_TIMEOUT)
            if not ready:
                raise Failure("no tray icon was registered with the host")
            self.tray_item = self.tray_host.stdout.readline().decode().strip()
        self.activate()
        connection = session_bus(self.desktop.env)
        try:
            connection.call_sync(self.tray_item, "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                                 "Activate", GLib.Variant("(ii)", (10, 10)), None, 0, 25000, None)
        finally:
            connection.close_sync(None)
        self.last_action = time.monotonic()

    def poll_ended(self, timeout=FOCUS_TIMEOUT):
        """The program's exit status once it has ended (waiting, bounded), else None."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def after_dialog(self, timeout):
        """Once the dialog a press opened has closed (waiting up to `timeout`), gives the main
        window the display's keyboard again, as a window manager does: there is none here. A key
        the dialog keeps (one typed into its name) is waited on only until the program has done
        its work and rests; a dialog that closes later is seen by the next reading's wait."""
        deadline = time.monotonic() + timeout
        rest = self.resting()
        while not self.dialog_closed():
            if rest() or time.monotonic() > deadline:
                return
            time.sleep(POLL)

    def dialog_closed(self):
        """Whether the dialog last seen holding the keyboard has closed; once it has, the main
        window has the display's keyboard again."""
        self.check_running()
        if len(program_windows(self)) > 1:
            return False
        self.dialog_open = False
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window_id], env=self.desktop.env,
                       capture_output=True, timeout=30)
        return True

    def paste(self, text):
        """Puts `text` on the clipboard and pastes it where the keyboard is."""
        self.pasted = text
        owner = self.desktop.x_input().clipboard_owner()
        clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "2"],
                                     env=self.desktop.env, stdin=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        clipboard.stdin.write(text.encode())
        clipboard.stdin.close()
        self.clipboards.append(clipboard)
        # Pasted only once it holds the clipboard (from the copy of itself it leaves behind):
        # before, the last paste's would answer.
        deadline = time.monotonic() + FOCUS_TIMEOUT
        while self.desktop.x_input().clipboard_owner() in (owner, 0):
            if time.monotonic() > deadline:
                raise Failure("xclip did not take the clipboard")
            time.sleep(0.005)
        self.press("ctrl+v")

    def poll_text(self, name, characters, caret):
        """Reads the Text interface of the element named `name` until it holds `characters`
        characters, ends with the end of what was pasted last and has its caret at `caret`."""
        import pyatspi
        pasted = getattr(self, "pasted", "")
        tail = pasted[-60:] if len(pasted) == characters else None

        def find(node):
            return find_element(node, name, lambda n: "Text" in pyatspi.listInterfaces(n))

        got = (None, None, None)
        deadline = time.monotonic() + TREE_TIMEOUT
        while time.monotonic() < deadline:
            self.check_running()
            try:
                node = find(self.app)
                if node is not None:
                    text = node.queryText()
                    count = text.characterCount
                    got = (count, text.caretOffset, text.getText(max(0, count - 60), count))
                    if got[0] == characters and got[1] == caret and (tail is None or got[2] == tail):
                        return True, got
            except Exception:  # the element is being replaced
                pass
            time.sleep(POLL)
        return False, got

    def poll_piece(self, boundary, side, place, want):
        """What the focused field answers by `boundary` `side` `place` (text, start, end), read
        until it is `want` or time runs out."""
        method = {"at": "GetTextAtOffset", "before": "GetTextBeforeOffset",
                  "after": "GetTextAfterOffset"}[side]
        got = ("", -1, -1)
        deadline = time.monotonic() + FOCUS_TIMEOUT
        while True:
            self.check_running()
            try:
                self.read_tree(whole=False)
                if self.reader.focused is not None:
                    (text, start, end), = self.reader._ask([(
                        self.reader.focused[0], TEXT, method, "iu",
                        (place, BOUNDARY_NAMES.index(boundary)))])
                    got = (text, start, end)
            except Exception:  # the item is being replaced
                pass
            if got == want or time.monotonic() > deadline:
                return got
            time.sleep(POLL)

    def poll_value(self, name, want):
        """Reads the value of the element named `name` as Orca speaks a progress bar's, until it
        reads `want`: the share of its Value interface's current value in its range, "N%"
        (Orca's getValueAsPercent: int(current / (maximum - minimum) * 100)); "none" without the
        interface or the element."""
        import pyatspi

        def find(node):
            return find_element(node, name, lambda _n: True)

        got = "none"
        deadline = time.monotonic() + FOCUS_TIMEOUT
        while time.monotonic() < deadline:
            self.check_running()
            try:
                node = find(self.app)
                got = "none"
                if node is not None and "Value" in pyatspi.listInterfaces(node):
                    v = node.queryValue()
                    span = v.maximumValue - v.minimumValue
                    got = f"{int(v.currentValue / span * 100)}%" if span else "none"
                if got == want:
                    return True, got
            except Exception:  # the element is being replaced
                pass
            time.sleep(POLL)
        return False, got

    def listen(self):
        self.open_reader().listen()

    def poll_events(self, want):
        """The events sent since the last key (events_line), read until they are `want` and no
        more come, or time runs out: (matched, lines)."""
        pasted = getattr(self, "pasted", "")
        deadline = time.monotonic() + FOCUS_TIMEOUT
        while True:
            self.take_events()
            got = [event_line(event, pasted) for event in self.reader.events]
            if got == want:
                # Anything sent twice comes at once: a moment more to see that nothing does.
                time.sleep(0.2)
                self.take_events()
                got = [event_line(event, pasted) for event in self.reader.events]
                return got == want, got
            if time.monotonic() > deadline:
                return False, got
            time.sleep(POLL)

    def take_events(self):
        """The reader's take_events, a program that ended meanwhile told as such."""
        self.check_running()
        try:
            self.reader.take_events()
        except RuntimeError:
            # A program that fails leaves the bus first, then writes its report and ends.
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                pass
            self.check_running()
            raise

    def walk(self, presses, budget, back=False):
        """Tabs `presses` times as a `walk` step does, then (`back`) Shift+Tabs as many times,
        each landing where the Tab it undoes started; (problems, showing and children-changed
        events sent by each key)."""
        reader = self.reader
        self.read_tree()
        # What a screen reader keeping its tree knows of each parent's children: what it read,
        # and what it was told came since.
        known = {path: set(kids) for path, kids in reader.children.items()}
        problems, counts = [], []
        start = reader.focused[0] if reader.focused else None
        # The name of where each Tab started: a list shows a row again in another element once
        # it has been out of view.
        starts = [json.dumps(reader.names.get(start, ""), ensure_ascii=False)]
        keys = ["Tab"] * presses + (["shift+Tab"] * presses if back else [])
        for press, key in enumerate(keys):
            label = f"Tab {press + 1}" if press < presses else f"Shift+Tab {press - presses + 1}"
            self.forget_events()
            reader.tree_events.clear()
            self.press(key)
            deadline = time.monotonic() + FOCUS_TIMEOUT
            seen, focused, told = 0, None, 0
            while focused is None and time.monotonic() < deadline:
                self.check_running()
                reader.take_events()
                for event in reader.tree_events[seen:]:
                    seen += 1
                    if event[0] == "children" and event[2] == "add":
                        known.setdefault(event[1], set()).add(event[3])
                    elif event[0] == "focus":
                        focused = event[1]
                        break
                if focused is None:
                    time.sleep(POLL)
            if focused is None:
                problems.append(f"{label}: the keyboard's arrival was never told")
                break
            # Asked as it is told, the way a screen reader presents it.
            (parent, index, name), errors = reader._ask_each(
                [(focused, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Parent")),
                 (focused, ACCESSIBLE, "GetIndexInParent"),
                 (focused, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))], 5.0)
            name = json.dumps(name[0] if name else "", ensure_ascii=False)
            parent = reference_path(parent[0]) if parent else None
            index = index[0] if index else -1
            child = None
            if parent and index >= 0:
                (child,), _ = reader._ask_each(
                    [(parent, ACCESSIBLE, "GetChildAtIndex", "i", (index,))], 5.0)
                child = reference_path(child[0]) if child else None
            if any(errors) or not parent or index < 0 or child != focused:
                problems.append(f"{label}: {name} is not its parent's child at its index"
                                f" (parent {parent}, index {index}, the child there {child})")
            elif focused not in known.get(parent, set()):
                problems.append(f"{label}: {name} took the keyboard before its coming "
                                "among its parent's children was told")
            if press < presses:
                starts.append(name)
            elif name != starts[len(keys) - press - 1]:
                problems.append(f"{label}: to {name}, where Tab {len(keys) - press} had started"
                                f" from {starts[len(keys) - press - 1]}")
            # What the key sent, all of it: counted once the program rests.
            self.settle()
            reader.take_events()
            for event in reader.tree_events[seen:]:
                if event[0] == "children" and event[2] == "add":
                    known.setdefault(event[1], set()).add(event[3])
            told = sum(1 for event in reader.tree_events if event[0] in ("showing", "children"))
            counts.append(told)
            if told > budget:
                problems.append(f"{label} (to {name}): {told} showing and children-changed"
                                f" events, more than {budget}")
        return problems, counts

    def forget_events(self):
        if self.reader is not None and hasattr(self.reader, "events"):
            self.reader.take_events()
            self.reader.events.clear()

    def stop(self):
        if self.listener is not None:
            import pyatspi
            pyatspi.Registry.deregisterEventListener(self.listener, *self.listened)
        # Killed: nothing a table checks comes after it, and a sanitized program took a quarter of
        # a second to quit.
        stop_group(self.process, grace=None)
        if self.tray_host is not None:
            stop_group(self.tray_host)
            self.tray_host.stdout.close()
        if self.reader is not None:
            self.reader.close()
        for clipboard in self.clipboards:
            stop_group(clipboard)


# ---------------------------------------------------------------------------------------------
# What a screen reader asks an element to do (set a selection, the caret, the text), and what
# the element and the planner hold after it

OWN_CALL_STEPS = ("call", "selection", "editable", "stored")
CALL_TOKEN = re.compile(r'-?\d+|"(?:[^"\\]|\\.)*"(?:\*\d+)?|\S+')
# A text argument `"ab"*3` stands for "ababab": a text past a field's limit.
REPEATED = re.compile(r'^"((?:[^"\\]|\\.)*)"(?:\*(\d+))?$')
CALL_REPLIES = ("true", "false", "none")
SELECTION_STEP = re.compile(r'^(?:(?P<start>\d+) (?P<end>\d+)|none) caret=(?P<caret>\d+)$')
STORED_STEP = re.compile(rf'^{QUOTED_TEXT} = {QUOTED_TEXT}$')


def parse_call_step(word, rest, where):
    """`call ["name"] Interface.Method ARG... = true|false|none`: the focused element (or the
    first named so) is asked, the numbers as AT-SPI's ints and the quoted texts as strings, and
    answers that (`none`: a reply that carries nothing; `"ab"*3` stands for "ababab"). `selection START END caret=N` (or
    `selection none caret=N`): the focused element's selection and caret. `editable yes|no` (or
    `editable "name" yes|no`): whether it offers EditableText, as its interfaces and its
    introspection both tell. `stored "SQL" = "value"`: the planner's database answers that."""
    usage = f"{where}: {word} takes " + {
        "call": '["name"] Interface.Method ARG... = true|false|none',
        "selection": "START END caret=N or none caret=N",
        "editable": '["name"] yes|no',
        "stored": '"SQL" = "value"'}[word]
    tokens = CALL_TOKEN.findall(rest)
    target = None
    if tokens and tokens[0].startswith('"') and word in ("call", "editable"):
        target = unquoted(tokens.pop(0)[1:-1])
    if word == "call":
        if len(tokens) < 3 or tokens[-2] != "=" or tokens[-1] not in CALL_REPLIES or "." not in tokens[0]:
            raise Failure(usage)
        interface, _, method = tokens[0].partition(".")
        args = []
        for token in tokens[1:-2]:
            if REPEATED.match(token):
                text, times = REPEATED.match(token).groups()
                args.append(unquoted(text) * int(times or 1))
            elif re.fullmatch(r"-?\d+", token):
                args.append(int(token))
            else:
                raise Failure(usage)
        return ("call", (target, interface, method, args, tokens[-1]), where)
    if word == "selection":
        match = SELECTION_STEP.match(rest)
        if not match:
            raise Failure(usage)
        selected = None if match["start"] is None else (int(match["start"]), int(match["end"]))
        return ("selection", (selected, int(match["caret"])), where)
    if word == "editable":
        if tokens not in (["yes"], ["no"]):
            raise Failure(usage)
        return ("editable", (target, tokens[0] == "yes"), where)
    match = STORED_STEP.match(rest)
    if not match:
        raise Failure(usage)
    return ("stored", (unquoted(match[1]), unquoted(match[2])), where)


def call_target(program_run, name):
    """The path of the focused element of a fresh reading, or of the first element named `name`
    (none in the tree now: the one so named that an earlier reading met)."""
    program_run.read_tree(whole=name is not None)
    reader = program_run.reader
    if name is None:
        return reader.focused[0] if reader.focused else None
    path = next((path for path in reader.nodes if reader.names.get(path) == name),
                program_run.met.get(name))
    if path is None:
        raise Failure(f'no element named "{name}" was met')
    return path


def call_reply(reply):
    return "none" if not reply else json.dumps(reply[0])


def read_selection(program_run):
    """(selection or None, caret) of the focused element."""
    path = call_target(program_run, None)
    (count,), (start, end), (caret,) = program_run.reader._ask([
        (path, TEXT, "GetNSelections"),
        (path, TEXT, "GetSelection", "i", (0,)),
        (path, PROPERTIES, "Get", "ss", (TEXT, "CaretOffset"))])
    return (None if count == 0 or start == end else (start, end)), caret


def read_editable(program_run, name):
    """Whether the element offers EditableText by its interfaces and by its introspection."""
    path = call_target(program_run, name)
    (interfaces,), (xml,) = program_run.reader._ask([
        (path, ACCESSIBLE, "GetInterfaces"),
        (path, "org.freedesktop.DBus.Introspectable", "Introspect")])
    return EDITABLE_TEXT in interfaces, f'name="{EDITABLE_TEXT}"' in xml


def read_stored(program_run, sql):
    import sqlite3
    database = program_run.scratch / "planner.sqlite"
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True, timeout=5) as connection:
        row = connection.execute(sql).fetchone()
    return None if row is None else str(row[0])


def run_call_step(program_run, kind, value, where, recorded, record):
    """Runs one of OWN_CALL_STEPS, waiting (bounded) for what reads back to be as written."""
    if kind == "call":
        target, interface, method, args, want = value
        path = call_target(program_run, target)
        if path is None:
            raise Failure(f"{where}: no element {'holds the focus' if target is None else 'named ' + repr(target)}")
        signature = "".join("s" if isinstance(a, str) else "i" for a in args)
        program_run.forget_events()
        replies, errors = program_run.reader._ask_each(
            [(path, "org.a11y.atspi." + interface, method, signature, tuple(args))], 25.0)
        program_run.last_action = time.monotonic()
        got = f"error {errors[0]}" if errors[0] else call_reply(replies[0])
        words = [json.dumps(target, ensure_ascii=False)] if target is not None else []
        words += [f"{interface}.{method}"] + [json.dumps(a, ensure_ascii=False) if isinstance(a, str)
                                               else str(a) for a in args]
        recorded.append("call " + " ".join(words) + " = " + got)
        if got != want and not record:
            raise Failure(f"{where}: {interface}.{method} answered {got}, wanted {want}")
        return
    if kind == "selection":
        want = value
        read = lambda: read_selection(program_run)
        show = lambda got: ("none" if got[0] is None else f"{got[0][0]} {got[0][1]}") + f" caret={got[1]}"
        head = "selection "
    elif kind == "editable":
        want = (value[1], value[1])
        read = lambda: read_editable(program_run, value[0])
        show = lambda got: {(True, True): "yes", (False, False): "no"}.get(
            got, f"interfaces {got[0]}, introspection {got[1]}")
        head = "editable " + (json.dumps(value[0], ensure_ascii=False) + " " if value[0] is not None else "")
    else:
        want = value[1]
        read = lambda: read_stored(program_run, value[0])
        show = lambda got: json.dumps(got, ensure_ascii=False)
        head = "stored " + json.dumps(value[0], ensure_ascii=False) + " = "
    got, error = None, None
    deadline = time.monotonic() + FOCUS_TIMEOUT
    while True:
        program_run.check_running()
        try:
            got, error = read(), None
        except Exception as problem:  # the element is being replaced, or the store is busy
            error = f"unread ({problem})"
        if (error is None and got == want) or time.monotonic() > deadline:
            break
        time.sleep(POLL)
    reads = error if error is not None else show(got)
    recorded.append(head + reads)
    if (error is not None or got != want) and not record:
        raise Failure(f"{where}: {kind} reads {reads}, wanted {show(want)}")


# ---------------------------------------------------------------------------------------------
# Pressing controls as a screen reader does (AT-SPI's Action), and the windows a press opens

ACTION = "org.a11y.atspi.Action"
# What a press is made of: the controls a screen reader activates.
PRESSABLE = ("push button", "toggle button", "check box", "radio button", "menu item",
             "check menu item", "radio menu item", "link")
MENU_ENTRIES = ("menu item", "check menu item", "radio menu item")
EXPANDABLE = 9  # AT-SPI's state of a control that shows more (a menu's opener)
# A press is answered before it acts, a press that opens a file dialog too (answered only once
# the dialog closed, it held a screen reader's call until that gave up): an answer not come
# within this fails it.
PRESS_REPLY = 10.0
# How long a press has to do its work before the next; a screen that never rests (a running
# clock) is pressed on after it.
PRESS_SETTLE = 3.0
# Escape presses a dialog the check opened gets before the check gives up on closing it.
DIALOG_ESCAPES = 3
# How long a key pressed in a dialog has to close it before the check takes it to stay open.
DIALOG_CLOSING = 2.0


def tree_order(reader):
    """Every path of the last reading in the order the tree reads, its windows first to last."""
    order = []

    def visit(path):
        order.append(path)
        for child in reader.children.get(path, ()):
            visit(child)

    for window in reader.children.get(reader.root, ()):
        visit(window)
    return order


def shown_controls(reader):
    """(key, path) of every control of the last reading that a press is made of, showing and
    enabled, in the tree's order: the key its role, its name and how many alike came before it,
    so that the same control is found again in a later reading or a later start."""
    import pyatspi
    shown = 1 << int(pyatspi.STATE_SHOWING)
    usable = (1 << int(pyatspi.STATE_ENABLED)) | (1 << int(pyatspi.STATE_SENSITIVE))
    controls, seen = [], {}
    for path in tree_order(reader):
        role, state = reader.role_names.get(path), reader.states.get(path, 0)
        if role not in PRESSABLE or not state & shown or state & usable != usable:
            continue
        name = reader.names.get(path) or ""
        count = seen.get((role, name), 0)
        seen[(role, name)] = count + 1
        controls.append(((role, name, count), path))
    return controls


def still_there(reader, path, key):
    """Whether the element at `path` is still the control `key` names, showing and enabled."""
    import pyatspi
    try:
        (role,), (name,), (state,) = reader._ask([
            (path, ACCESSIBLE, "GetRole"), (path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name")),
            (path, ACCESSIBLE, "GetState")])
    except RuntimeError:  # gone
        return False
    bits = state[0] | (state[1] << 32 if len(state) > 1 else 0)
    wanted = [pyatspi.STATE_SHOWING, pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE]
    try:
        role_name = pyatspi.Atspi.role_get_name(pyatspi.Atspi.Role(role))
    except ValueError:
        return False
    return (role_name, name) == key[:2] and all(bits >> int(w) & 1 for w in wanted)


def key_text(key):
    role, name, count = key
    return f'{role} "{name}"' + (f" (#{count + 1})" if count else "")


def key_matches(key, pattern):
    """Whether the control's name is `pattern` (a trailing `*`: begins so)."""
    name = key[1]
    return name.startswith(pattern[:-1]) if pattern.endswith("*") else name == pattern


def name_matches(name, pattern):
    return key_matches(("", name, 0), pattern)


def program_windows(program_run):
    """The paths of the program's windows on the bus now, asked alone (its main one first)."""
    (children,), = program_run.reader._ask([(program_run.reader.root, ACCESSIBLE, "GetChildren")])
    return [child for _, child in children if child != NULL_PATH]


def press_path(program_run, path):
    """Asks the element at `path` for its first action, as a screen reader activates a control,
    waiting a while for the answer (see PRESS_REPLY); the error it answered, if any."""
    program_run.activate()
    program_run.forget_events()
    _, errors = program_run.reader._ask_each([(path, ACTION, "DoAction", "i", (0,))], PRESS_REPLY)
    program_run.last_action = time.monotonic()
    error = errors[0]
    return f"nothing within {PRESS_REPLY:g} s" if error == "Timeout was reached" else error


def poll_window(program_run, title, timeout=FOCUS_TIMEOUT):
    """Waits (bounded) for a window of the program besides its main one, named `title`, to show
    and hold the keyboard; its name, or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        program_run.check_running()
        try:
            program_run.read_tree()
            reader = program_run.reader
            for window in reader.children.get(reader.root, ())[1:]:
                if (name_matches(reader.names.get(window) or "", title) and reader.focused is not None
                        and reader.focused[1] == window):
                    program_run.dialog_open = True
                    return reader.names.get(window) or ""
        except Exception:  # a window coming up, its items not all there yet
            pass
        time.sleep(POLL)
    return None


def close_dialogs(program_run):
    """Presses Escape while a window besides the main one is on the bus (a dialog a press
    opened), up to DIALOG_ESCAPES times; the names of those that would not close."""
    for _ in range(DIALOG_ESCAPES):
        program_run.check_running()
        extra = program_windows(program_run)[1:]
        if not extra:
            return []
        # The dialog's own keyboard: without a window manager nothing gives it the display's.
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(program_run.process.pid)], env=program_run.desktop.env,
                               capture_output=True, text=True, timeout=60)
        for window_id in found.stdout.split():
            if window_id != program_run.window_id:
                subprocess.run(["xdotool", "windowfocus", "--sync", window_id],
                               env=program_run.desktop.env, capture_output=True, timeout=30)
        program_run.dialog_open = True
        program_run.press("Escape")
    program_run.read_tree()
    return [program_run.reader.names.get(w) or "" for w in program_run.reader.children[program_run.reader.root][1:]]


def press_every(program_run, start, skip, start_at):
    """Presses every control of the screen (buttons, toggles, check boxes, links), each once, in
    the tree's order (from the element holding the keyboard at the start on where `start_at`
    is True, a sheet's controls, not those of the page under it; from the element so named
    where it is a name), and each menu entry a press shows,
    opening its menu again for each, but those named as in `skip`; a dialog a press opens is
    closed again with Escape. A control gone when its turn comes (an earlier press took the
    screen elsewhere) is looked for again after Escape (a sheet the press opened closes), then
    on a new start (`start()`, as the table launches it, on a planner of its own). After every
    press the program is running and its window answers. Returns the problems, what was
    pressed, how many starts there were, and the program running at the end."""
    known = {}  # each control's path as last read
    problems, presses, starts = [], [], 1
    menus_met = set()

    def find(key):
        """The control's path: where the last reading met it, asked whether it is still there
        (the window answers), else in a new reading; None where it is not there."""
        path = known.get(key)
        if path is not None and still_there(program_run.reader, path, key):
            return path
        read()
        return next((p for k, p in shown_controls(program_run.reader) if k == key), None)

    def read():
        """Reads the tree whole, again where items vanish as it is read: the window answers."""
        if not program_run.poll_tree(TREE_TIMEOUT, lambda _lines, _focused: True)[0]:
            raise Failure("the window's tree did not read")
        known.clear()
        known.update(shown_controls(program_run.reader))

    def press(key, what):
        """Presses the control so keyed; False where it is not there. A control that shows more
        (a menu's opener) is followed by a new reading, where its entries are."""
        path = find(key)
        if path is None:
            return False
        expands = program_run.reader.states.get(path, 0) >> EXPANDABLE & 1
        error = press_path(program_run, path)
        presses.append(what)
        if error is not None:
            problems.append(f"{what}: the press answered {error}")
        program_run.settle(PRESS_SETTLE)
        left_open = close_dialogs(program_run)
        if left_open:
            problems.append(f"{what}: {', '.join(left_open)} would not close with Escape")
        if expands:
            read()
        return True

    program_run.settle(PRESS_SETTLE)
    if start_at is True:
        ok, _ = program_run.poll_tree(FOCUS_TIMEOUT, lambda _lines, focused: bool(focused))
        if not ok:
            raise Failure("nothing holds the keyboard at the start")
    read()
    controls = shown_controls(program_run.reader)
    if start_at is not None:
        order = tree_order(program_run.reader)
        reader = program_run.reader
        first = reader.focused[0] if start_at is True else next(
            (p for p in order if reader.names.get(p) == start_at), None)
        if first is None:
            raise Failure(f"no element named {start_at!r} to start at")
        controls = [(k, p) for k, p in controls if order.index(p) >= order.index(first)]
    queue = [(None, key) for key, _ in controls
             if not any(key_matches(key, pattern) for pattern in skip)]

    def press_entry(opener, key, what):
        return (opener is None or press(opener, key_text(opener))) and press(key, what)

    def restart():
        nonlocal program_run, starts
        program_run.stop()
        program_run = start()
        starts += 1
        program_run.settle(PRESS_SETTLE)
        read()

    for opener, key in iter_growing(queue):
        what = key_text(key) if opener is None else f"{key_text(opener)} › {key_text(key)}"
        try:
            before = {k for k, _ in shown_controls(program_run.reader)}
            pressed = press_entry(opener, key, what)
            if not pressed:
                # A sheet an earlier press opened is closed.
                program_run.press("Escape")
                program_run.settle(PRESS_SETTLE)
                read()
                pressed = press_entry(opener, key, what)
            if not pressed:
                # Taken elsewhere by an earlier press: pressed where the table starts.
                restart()
                before = {k for k, _ in shown_controls(program_run.reader)}
                if not press_entry(opener, key, what):
                    problems.append(f"{what}: not found on a new start")
                    continue
            if opener is None and key not in menus_met:
                entries = [k for k, _ in shown_controls(program_run.reader)
                           if k[0] in MENU_ENTRIES and k not in before]
                if entries:
                    menus_met.add(key)
                    queue.extend((key, entry) for entry in entries)
                    # Each entry's turn opens the menu again.
                    program_run.press("Escape")
                    read()
        except Failure as failure:
            problems.append(f"{what}: {failure}")
            restart()
        except Exception as error:  # the window stopped answering
            problems.append(f"{what}: the window stopped answering ({error})")
            restart()
    # The window still answers after the last press.
    try:
        read()
    except Exception as error:
        problems.append(f"after the last press: the window stopped answering ({error})")
    return problems, presses, starts, program_run


def iter_growing(items):
    """Each of `items` in order, including those appended while the walk goes on."""
    at = 0
    while at < len(items):
        yield items[at]
        at += 1


def inside(item, area, slack=1):
    """Whether the rectangle `item` lies within `area` (both x, y, w, h), give or take `slack`."""
    return (item[0] >= area[0] - slack and item[1] >= area[1] - slack
            and item[0] + item[2] <= area[0] + area[2] + slack
            and item[1] + item[3] <= area[1] + area[3] + slack)


def poll_focused(program_run, done, read=lambda reader: reader.focused_field()):
    """Reads the item holding the keyboard (as a field, TreeReader.focused_field, unless `read`
    says what to read of it) until `done(reading)` holds or time runs out; the last reading
    (None: no item held it)."""
    field = None
    deadline = time.monotonic() + FOCUS_TIMEOUT
    while True:
        try:
            program_run.read_tree(whole=False)
            field = read(program_run.reader)
            if field is not None and done(field):
                return field
        except Exception:  # the item is being replaced
            pass
        if time.monotonic() > deadline:
            return field
        time.sleep(POLL)


def check_hint(program_run, want, where, recorded, record):
    """`hint "…"`: the item holding the keyboard has that `placeholder-text` object attribute,
    whatever its text and description say."""
    field = poll_focused(program_run, lambda f: f[2] == want)
    got = None if field is None else field[2]
    recorded.append("hint " + json.dumps(got or "", ensure_ascii=False))
    if got != want and not record:
        raise Failure(f"{where}: the focused field's hint reads {got!r}, wanted {want!r}")


def check_description(program_run, want, where, recorded, record):
    """`description "…"`: the item holding the keyboard has that description."""
    got = poll_focused(program_run, lambda d: d == want, lambda reader: reader.focused_description())
    recorded.append("description " + json.dumps(got or "", ensure_ascii=False))
    if got != want and not record:
        raise Failure(f"{where}: the focused item's description reads {got!r}, wanted {want!r}")


def tell_problems(recorded, record, step, problems, heading):
    """Notes a step's first problems in the recorded table, and fails on them (but recording)."""
    for problem in problems[:20]:
        recorded.append(f"# {step}: " + problem)
    if problems and not record:
        raise Failure(heading + "\n" + "\n".join("    " + p for p in problems[:20]))


def run_screen(desktop, programs, path, out_dir, record=False):
    """Runs one table. With `record`, mismatches are kept instead of raised and the table as the
    program reads it now is written to <screen>.recorded.txt, to be looked over and copied back."""
    launch, steps = load_screen(path)
    recorded = [line for line in path.read_text(encoding="utf-8").splitlines()
                if line.startswith("#") or line.startswith("launch")]
    with tempfile.TemporaryDirectory(prefix="quillmark-a11y-") as scratch_name:
        scratch = Path(scratch_name)
        walks = any(kind == "walk" for kind, _, _ in steps)
        listens = walks or any(kind == "events" for kind, _, _ in steps)
        # Listening before the program starts, so that its bridge sends every showing it would.
        announcements = Announcements() if any(kind == "spoken" for kind, _, _ in steps) else None
        program_run = Program(desktop, programs, launch, scratch, listens, walks)
        if announcements is not None:
            announcements.pid = program_run.process.pid
        try:
            program_run.find_app()
            if listens:
                program_run.listen()
            program_run.activate()
            for kind, value, where in steps:
                if kind == "tree":
                    ok, (lines, _) = program_run.poll_tree(TREE_TIMEOUT, lambda got, _f: lines_match(value, got))
                    recorded += ["tree"] + ["  " + line for line in (value if ok else lines)]
                    if not ok and not record:
                        actual = out_dir / (path.stem + ".actual.txt")
                        actual.write_text("\n".join(lines) + "\n", encoding="utf-8")
                        diff = difflib.unified_diff(value, lines, "expected", "actual", lineterm="")
                        raise Failure(f"{where}: the tree differs (whole tree in {actual}):\n"
                                      + "\n".join("    " + d for d in diff))
                elif kind == "focus":
                    want = [] if value is None else [value]
                    ok, (_, focused) = program_run.poll_tree(FOCUS_TIMEOUT, lambda _l, got: lines_match(want, got),
                                                             whole=False)
                    got = (want if ok else focused)[:1]
                    step = "tab" if recorded[-1] == "key Tab" else "focus"
                    if step == "tab":
                        recorded.pop()
                    recorded.append(step + " " + (got[0] if got else "none"))
                    if not ok and not record:
                        raise Failure(f"{where}: focus on {want[0] if want else 'nothing'}, "
                                      f"found it on {', '.join(focused) or 'nothing'}")
                    # Every Tab brings what it reaches into view: the item lies within the
                    # window (an item scrolled past the page's edge lies outside it).
                    if step == "tab" and ok and want:
                        deadline = time.monotonic() + FOCUS_TIMEOUT
                        boxes = program_run.focused_extents()
                        while boxes is not None and not inside(*boxes) and time.monotonic() < deadline:
                            time.sleep(POLL)
                            boxes = program_run.focused_extents()
                        if boxes is not None and not inside(*boxes):
                            recorded.append(f"# out of view: {boxes[0]} outside {boxes[1]}")
                            if not record:
                                raise Failure(f"{where}: Tab reached {want[0]} outside the visible "
                                              f"area (item {boxes[0]}, window {boxes[1]})")
                elif kind == "key":
                    recorded.append("key " + value)
                    program_run.forget_events()
                    program_run.press(value)
                elif kind == "gone":
                    recorded.append("gone")
                    if not program_run.poll_gone() and not record:
                        raise Failure(f"{where}: the item that held the keyboard before the last key "
                                      "was not told gone")
                elif kind == "texts":
                    if not where.endswith(":end"):
                        recorded.append("texts")
                    problems = program_run.check_texts()
                    if problems and not record:
                        raise Failure(f"{where}: {len(problems)} text questions answered wrongly or"
                                      " not at all:\n" + "\n".join("    " + p for p in problems[:20]))
                    for problem in problems[:20]:
                        recorded.append("# text: " + problem)
                elif kind == "field":
                    want = value
                    field = poll_focused(
                        program_run,
                        lambda f: (f[0], f[2], f[3]) == want and (f[1] or not f[0]))
                    got = None if field is None else (field[0], field[2], field[3])
                    shown = got or ("", "", "")
                    recorded.append("field " + " ".join(f"{k}={json.dumps(v, ensure_ascii=False)}" for k, v in
                                                        zip(("text", "placeholder", "description"), shown)))
                    if got != want and not record:
                        raise Failure(f"{where}: the focused field reads text, placeholder, description "
                                      f"{got!r}, wanted {want!r}")
                    if got == want and want[0] and not field[1] and not record:
                        raise Failure(f"{where}: the focused field's text {want[0]!r} lies in no "
                                      "attribute run: a screen reader reads it as empty")
                elif kind == "hint":
                    check_hint(program_run, value, where, recorded, record)
                elif kind == "description":
                    check_description(program_run, value, where, recorded, record)
                elif kind == "spoken":
                    got = announcements.next(FOCUS_TIMEOUT)
                    want = node_line("notification", value, [])
                    # Words ending in "*" are the start of what is heard, the rest following the
                    # clock.
                    heard = got == want or (value.endswith("*") and got is not None and got.startswith(
                        node_line("notification", value[:-1], [])[:-1]))
                    recorded.append("spoken " + json.dumps(value, ensure_ascii=False)
                                    + ("" if heard else f"  # heard {got or 'nothing'}"))
                    if not heard and not record:
                        raise Failure(f"{where}: wanted {want} shown once, heard "
                                      f"{got or 'no notification'}")
                elif kind == "value":
                    name, want = value
                    ok, got = program_run.poll_value(name, want)
                    recorded.append(f"value {json.dumps(name, ensure_ascii=False)} {json.dumps(got, ensure_ascii=False)}")
                    if not ok and not record:
                        raise Failure(f"{where}: {name!r} reads as {got!r} where a screen reader "
                                      f"reads its value, wanted {want!r}")
                elif kind == "paste":
                    recorded.append(f"paste {value}")
                    program_run.forget_events()
                    program_run.paste(handout_lines(value))
                elif kind == "events":
                    ok, got = program_run.poll_events(value)
                    recorded += ["events"] + ["  " + line for line in (value if ok else got)]
                    if not ok and not record:
                        diff = difflib.unified_diff(value, got, "expected", "actual", lineterm="")
                        raise Failure(f"{where}: the events since the last key differ:\n"
                                      + "\n".join("    " + d for d in diff))
                elif kind == "places":
                    name, moved = value
                    recorded.append(" ".join(["places"] + ([json.dumps(name, ensure_ascii=False)] if name else [])
                                             + ([f"caret={moved}"] if moved else [])))
                    # Read at rest: a sheet still settling (its card's height laid out anew)
                    # carries its fields a pixel across the screen between two steps.
                    program_run.settle()
                    problems = program_run.check_places(name, moved)
                    for problem in problems[:20]:
                        recorded.append("# places: " + problem)
                    if problems and not record:
                        raise Failure(f"{where}: {len(problems)} places answered wrongly:\n"
                                      + "\n".join("    " + p for p in problems[:20]))
                elif kind == "walk":
                    presses, budget, back = value
                    recorded.append(f"walk {presses} at-most={budget}" + (" back" if back else ""))
                    problems, counts = program_run.walk(presses, budget, back)
                    if counts:
                        recorded.append(f"# told by each key: {max(counts)} at most, "
                                        f"{sum(counts) / len(counts):.1f} on average")
                    tell_problems(recorded, record, "walk", problems,
                                  f"{where}: {len(problems)} keys of the walk went wrong (showing "
                                  f"and children-changed told by each key: {counts}):")
                elif kind in OWN_CALL_STEPS:
                    run_call_step(program_run, kind, value, where, recorded, record)
                elif kind == "press":
                    recorded.append("press " + json.dumps(value, ensure_ascii=False))
                    error = press_path(program_run, call_target(program_run, value))
                    if error is not None and not record:
                        raise Failure(f"{where}: pressing {value!r} answered {error}")
                elif kind == "tray":
                    recorded.append("tray open")
                    program_run.open_tray()
                elif kind == "ended":
                    status = program_run.poll_ended()
                    recorded.append("ended" + ("" if status == 0 else f"  # {status}"))
                    if status != 0 and not record:
                        raise Failure(f"{where}: the program did not end of itself (status "
                                      f"{status})")
                elif kind == "window":
                    found = poll_window(program_run, value)
                    recorded.append("window " + json.dumps(value if found is None else found,
                                                           ensure_ascii=False)
                                    + ("" if found is not None else "  # none"))
                    if found is None and not record:
                        raise Failure(f"{where}: no window {value!r} of the program showed holding "
                                      "the keyboard")
                elif kind == "press every":
                    start_at = value[0]
                    recorded.append("press every" + (
                        "" if start_at is None else " from-focus" if start_at is True
                        else " from " + json.dumps(start_at, ensure_ascii=False)) + "".join(
                        " except" * (i == 0) + " " + json.dumps(v, ensure_ascii=False)
                        for i, v in enumerate(value[1])))

                    def start():
                        # A planner of its own, as the table's first start had.
                        for stored in scratch.glob("planner.sqlite*"):
                            stored.unlink()
                        again = Program(desktop, programs, launch, scratch)
                        again.find_app()
                        again.activate()
                        return again

                    problems, presses, starts, program_run = press_every(
                        program_run, start, value[1], value[0])
                    recorded.append(f"# {len(presses)} presses, {starts} starts")
                    if record:
                        recorded += ["# pressed " + what for what in presses]
                    tell_problems(recorded, record, "press", problems,
                                  f"{where}: {len(problems)} presses went wrong ({len(presses)} "
                                  f"presses, {starts} starts):")
                elif kind == "piece":
                    boundary, side, place = value[:3]
                    got = program_run.poll_piece(boundary, side, place, value[3:])
                    recorded.append(f"piece {boundary} {side} {place} "
                                    f"{json.dumps(got[0], ensure_ascii=False)} {got[1]} {got[2]}")
                    if got != value[3:] and not record:
                        raise Failure(f"{where}: the focused field answers {got!r} {side} {place} "
                                      f"by {boundary}, wanted {value[3:]!r}")
                elif kind == "text":
                    name, characters, caret = value
                    ok, got = program_run.poll_text(name, characters, caret)
                    recorded.append(f'text "{name}" characters={got[0]} caret={got[1]}')
                    if not ok and not record:
                        raise Failure(f"{where}: {name!r} reads {got[0]} characters, the caret at "
                                      f"{got[1]}, its end {got[2]!r}; wanted {characters} and {caret}"
                                      " and the end of what was pasted")
            # Each message is spoken once: nothing more shows after the last one heard, up to
            # SPOKEN_SETTLE after the last thing done (the steps since count towards it).
            if announcements is not None:
                extra = announcements.next(max(0.0, program_run.last_action + SPOKEN_SETTLE
                                               - time.monotonic()))
                if extra is not None and not record:
                    raise Failure(f"{path.name}: {extra} shown again or unasked for")
        finally:
            if announcements is not None:
                announcements.close()
            program_run.stop()
            if record:
                (out_dir / (path.stem + ".recorded.txt")).write_text("\n".join(recorded) + "\n",
                                                                     encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--toast-window", required=True)
    parser.add_argument("--out", default=None, help="where a mismatching tree is written")
    parser.add_argument("--group", default=None, metavar="K/N",
                        help="only every Nth table from the Kth on (1 <= K <= N), so that ctest "
                             "runs the groups side by side, each on a desktop of its own")
    parser.add_argument("screens", nargs="*", type=Path)
    args = parser.parse_args()
    group = None
    if args.group is not None:
        k, _, n = args.group.partition("/")
        if not (k.isdigit() and n.isdigit() and 1 <= int(k) <= int(n)):
            parser.error(f"--group takes K/N with 1 <= K <= N, not {args.group!r}")
        group = (int(k), int(n))
    args.cpu = program_cpu(group)

    missing = missing_tools()
    if missing:
        message = "a11y: needs " + ", ".join(missing) + "; scripts/setup installs them"
        if os.environ.get("CI", "").lower() in ("true", "1", "yes"):
            print(message + " (CI is set: failing instead of skipping)", file=sys.stderr)
            return 1
        print(message + " (skipped)", file=sys.stderr)
        return SKIP

    # QUILLMARK_A11Y_RECORD=1 writes each table as read now instead of failing on a difference.
    record = os.environ.get("QUILLMARK_A11Y_RECORD") == "1"
    screens = args.screens or sorted((HERE / "screens").glob("*.txt"))
    if group is not None:
        screens = screens[group[0] - 1::group[1]]
    out_dir = Path(args.out) if args.out else Path(tempfile.gettempdir())
    out_dir.mkdir(parents=True, exist_ok=True)
    failed = 0
    with tempfile.TemporaryDirectory(prefix="quillmark-a11y-desktop-") as scratch:
        try:
            with Desktop(Path(scratch)) as desktop:
                for path in screens:
                    started = time.monotonic()
                    try:
                        run_screen(desktop, args, path, out_dir, record)
                        print(f"ok    {path.name} ({time.monotonic() - started:.1f} s)")
                    except Failure as failure:
                        failed += 1
                        print(f"FAIL  {path.name}: {failure}")
                    sys.stdout.flush()
        except Failure as failure:
            print(f"a11y: {failure}", file=sys.stderr)
            return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
