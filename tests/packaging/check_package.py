#!/usr/bin/env python3
"""The Debian package of a built tree, checked with the tools the desktop and Debian use.

Usage: check_package.py STEP BUILD_DIR SOURCE_DIR WORK_DIR
  build      makes the package with cpack into WORK_DIR and unpacks it into WORK_DIR/root
  contents   the files it holds and its dependencies
  lintian    Debian's checker: no errors
  desktop    the launcher entry (desktop-file-validate) and its icon
  metainfo   the software-centre metadata (appstreamcli validate --no-net)
  manual     the manual page (man --warnings) against the options and variables the program reads
  run        the unpacked program: its modules found beside it, its snapshot the built program's

A step whose tool is missing exits 77, which the test suite counts as skipped.
"""
import glob
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIP = 77
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
DESKTOP_ID = "quillmark"
COMPONENT_ID = "app.quillmark.QuillMark"


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def need(*tools):
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (scripts/setup installs them)")
        sys.exit(SKIP)


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, **kwargs)


def package_file(work):
    found = glob.glob(os.path.join(work, "quillmark_*.deb"))
    if len(found) != 1:
        fail(f"expected one quillmark_*.deb in {work}, found {found}")
    return found[0]


def field(deb, name):
    return run(["dpkg-deb", "--field", deb, name]).stdout.strip()


def depends_names(deb):
    """Every package name Depends allows, alternatives included, without versions."""
    names = set()
    for clause in field(deb, "Depends").split(","):
        for choice in clause.split("|"):
            choice = choice.strip()
            if choice:
                names.add(re.split(r"[\s(:]", choice, maxsplit=1)[0])
    return names


def owning_package(path):
    out = run(["dpkg-query", "-S", path])
    if out.returncode != 0:
        return None
    return out.stdout.split(":", 1)[0].split(",")[0].strip()


def library_path(soname):
    """Where the loader finds `soname`, for this machine's word size."""
    native = "x86-64" if os.uname().machine == "x86_64" else ""
    ldconfig = shutil.which("ldconfig") or "/sbin/ldconfig"
    for line in run([ldconfig, "-p"]).stdout.splitlines():
        name, _, rest = line.strip().partition(" ")
        if name == soname and " => " in rest and native in rest:
            return rest.split(" => ", 1)[1]
    return None


def elf_files(root):
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            if not os.path.islink(path):
                with open(path, "rb") as f:
                    if f.read(4) == b"\x7fELF":
                        yield path


def needed_sonames(path):
    out = run(["readelf", "-d", path]).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


# The formats QImageReader reads without a plugin.
QT_GUI_READERS = {"png", "bmp", "pbm", "pgm", "ppm", "xbm", "xpm"}


def plugin_keys(plugin):
    """The formats a Qt image plugin reads: the "Keys" of the metadata note it carries."""
    with tempfile.NamedTemporaryFile() as note:
        copied = run(["objcopy", "-O", "binary", "--only-section=.note.qt.metadata", plugin,
                      note.name])
        data = note.read() if copied.returncode == 0 else b""
    at = data.find(b"dKeys")
    if at < 0 or len(data) <= at + 5 or not 0x80 <= data[at + 5] < 0x98:
        return []
    # A short CBOR array of short text strings.
    keys, at = [], at + 6
    for _ in range(data[at - 1] - 0x80):
        length = data[at] - 0x60
        if not 0 <= length < 24:
            return keys
        keys.append(data[at + 1:at + 1 + length].decode("ascii", "replace").lower())
        at += 1 + length
    return keys


def chooser_image_extensions(source):
    """The file name extensions of the photo chooser's "Images" filter."""
    extensions = set()
    for folder, _, files in os.walk(os.path.join(source, "src")):
        for name in files:
            if name.endswith(".cpp"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    for listed in re.findall(r'\{"Images",\s*\{([^}]*)\}\}', f.read()):
                        extensions.update(re.findall(r'"([A-Za-z0-9]+)"', listed))
    if not extensions:
        fail("no file chooser offers images, so their formats cannot be checked")
    return sorted(e.lower() for e in extensions)


def desktop_entry(root):
    path = os.path.join(root, "usr/share/applications", DESKTOP_ID + ".desktop")
    if not os.path.isfile(path):
        fail(f"no desktop entry at {path}")
    keys = {}
    for line in open(path, encoding="utf-8"):
        if "=" in line and not line.startswith("#"):
            key, value = line.rstrip("\n").split("=", 1)
            keys[key] = value
    return path, keys


def changelog_top(root):
    """(version, date as YYYY-MM-DD) of the changelog's newest entry."""
    with gzip.open(os.path.join(root, "usr/share/doc/quillmark/changelog.gz"), "rt") as f:
        text = f.read()
    version = re.match(r"quillmark \(([^)]+)\)", text)
    date = re.search(r"^ -- .+?  \w{3}, (\d{1,2}) (\w{3}) (\d{4})", text, re.M)
    if not version or not date:
        fail("the changelog's newest entry has no version or no date line")
    months = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()
    day, month, year = date.groups()
    return version.group(1), f"{year}-{months.index(month) + 1:02d}-{int(day):02d}"


def step_build(build, source, work):
    need("cpack", "dpkg-deb", "dpkg-shlibdeps", "file")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    made = run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", work])
    print(made.stdout[-3000:], made.stderr[-3000:])
    if made.returncode != 0:
        fail("cpack could not make the package")
    deb = package_file(work)
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    expected = f"quillmark_{field(deb, 'Version')}_{arch}.deb"
    if os.path.basename(deb) != expected:
        fail(f"the package is {os.path.basename(deb)}, not {expected}")
    if run(["dpkg-deb", "-x", deb, os.path.join(work, "root")]).returncode != 0:
        fail("dpkg-deb could not unpack the package")
    print(f"built {deb}")


def step_contents(build, source, work):
    need("dpkg-deb", "readelf", "dpkg-query", "qtpaths6", "objcopy")
    deb = package_file(work)
    root = os.path.join(work, "root")
    listing = run(["dpkg-deb", "--contents", deb]).stdout
    print(listing)
    paths = set()
    for line in listing.splitlines():
        columns = line.split(None, 5)
        owner, path = columns[1], columns[5].split(" -> ")[0]
        if owner != "root/root":
            fail(f"{path} belongs to {owner}, not root/root")
        paths.add(path.rstrip("/").removeprefix("."))
    wanted = [
        "/usr/bin/quillmark",
        f"/usr/share/applications/{DESKTOP_ID}.desktop",
        f"/usr/share/icons/hicolor/scalable/apps/{DESKTOP_ID}.svg",
        f"/usr/share/metainfo/{COMPONENT_ID}.metainfo.xml",
        "/usr/share/man/man1/quillmark.1.gz",
        "/usr/share/doc/quillmark/copyright",
        "/usr/share/doc/quillmark/changelog.gz",
    ] + [f"/usr/share/icons/hicolor/{s}x{s}/apps/{DESKTOP_ID}.png" for s in SIZES]
    for path in wanted:
        if path not in paths:
            fail(f"the package has no {path}")
    for module in ("libquillmark_pdf_text.so", "libquillmark_sound.so"):
        if not any(p.endswith("/quillmark/" + module) and p.startswith("/usr/lib/") for p in paths):
            fail(f"the package has no module {module} under /usr/lib/…/quillmark")
    outside = sorted(p for p in paths if p and not p.startswith("/usr"))
    if outside:
        fail(f"files outside /usr: {outside}")

    # Every library any of its programs or modules links comes with a Depends entry (what
    # dpkg-shlibdeps found), and so do those the program opens by name when first used.
    names = depends_names(deb)
    print("Depends:", field(deb, "Depends"))
    sonames = {"libcurl.so.4", "libsecret-1.so.0"}
    for elf in elf_files(root):
        sonames.update(needed_sonames(elf))
    for soname in sorted(sonames):
        path = library_path(soname)
        if path is None:
            fail(f"{soname} is not installed here, so its package cannot be named")
        owner = owning_package(os.path.realpath(path)) or owning_package(path)
        if owner is None:
            fail(f"no package owns {path}")
        if owner not in names:
            fail(f"{soname} comes from {owner}, which Depends does not name")

    # The Qt Quick modules the screens import are no libraries the program links.
    scanner = run(["qtpaths6", "--query", "QT_INSTALL_LIBEXECS"]).stdout.strip()
    qml = run(["qtpaths6", "--query", "QT_INSTALL_QML"]).stdout.strip()
    scanned = run([os.path.join(scanner, "qmlimportscanner"), "-rootPath",
                   os.path.join(source, "src/app/ui"), "-importPath", qml])
    if scanned.returncode != 0:
        fail("qmlimportscanner could not read the screens: " + scanned.stderr)
    for module in json.loads(scanned.stdout):
        path = module.get("path")
        if module.get("type") != "module" or not path or not os.path.isdir(path):
            continue
        # A module's folder can be shared by several packages (QtQuick's holds the folders of
        # Controls, Dialogs, Layouts...); its qmldir belongs to the module's own package alone.
        qmldir = os.path.join(path, "qmldir")
        owner = owning_package(qmldir if os.path.isfile(qmldir) else path)
        if owner is None:
            fail(f"no package holds the QML module {module['name']} ({path})")
        if owner not in names:
            fail(f"the screens import {module['name']}, from {owner}, which Depends does not name")

    # Every image format the photo chooser offers is read by Qt itself or by a plugin of a package
    # Depends names: a plugin is loaded by name, so no library dependency shows its absence.
    plugins = os.path.join(run(["qtpaths6", "--query", "QT_INSTALL_PLUGINS"]).stdout.strip(),
                           "imageformats")
    readers = {}
    for plugin in glob.glob(os.path.join(plugins, "*.so")):
        for key in plugin_keys(plugin):
            readers.setdefault(key, plugin)
    for extension in chooser_image_extensions(source):
        if extension in QT_GUI_READERS:
            reader, owner = "Qt's own reader", "libqt6gui6"
        elif extension in readers:
            reader = readers[extension]
            owner = owning_package(reader)
        else:
            fail(f"the photo chooser offers .{extension}, which no Qt image plugin here reads")
        if owner not in names:
            fail(f"the photo chooser offers .{extension}, read by {reader} from {owner}, "
                 "which Depends does not name")


def step_lintian(build, source, work):
    need("lintian")
    deb = package_file(work)
    out = run(["lintian", "--fail-on", "error", "--display-info", "--no-tag-display-limit", deb])
    print(out.stdout, out.stderr)
    if out.returncode != 0:
        fail("lintian reports errors")


def step_desktop(build, source, work):
    need("desktop-file-validate")
    root = os.path.join(work, "root")
    path, keys = desktop_entry(root)
    print(open(path, encoding="utf-8").read())
    out = run(["desktop-file-validate", path])
    print(out.stdout, out.stderr)
    # Hints too: the entry is ours to keep clean.
    if out.returncode != 0 or out.stdout.strip() or out.stderr.strip():
        fail("desktop-file-validate has remarks on the entry")
    if keys.get("Exec") != "/usr/bin/quillmark %u":
        fail(f"Exec is {keys.get('Exec')!r}, not the packaged program")
    if not os.access(os.path.join(root, keys["Exec"].split()[0].lstrip("/")), os.X_OK):
        fail("Exec names no program in the package")
    icon = keys.get("Icon")
    if icon != DESKTOP_ID:
        fail(f"Icon is {icon!r}, not the installed icon's name")
    hicolor = os.path.join(root, "usr/share/icons/hicolor")
    for size in SIZES:
        png = os.path.join(hicolor, f"{size}x{size}/apps/{icon}.png")
        with open(png, "rb") as f:
            header = f.read(24)
        width, height = int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")
        if header[:8] != b"\x89PNG\r\n\x1a\n" or (width, height) != (size, size):
            fail(f"{png} is not a {size}x{size} PNG")
    if "x-scheme-handler/quillmark-native" not in keys.get("MimeType", "").split(";"):
        fail("the entry does not claim the quillmark-native link scheme")


def step_metainfo(build, source, work):
    need("appstreamcli")
    root = os.path.join(work, "root")
    path = os.path.join(root, f"usr/share/metainfo/{COMPONENT_ID}.metainfo.xml")
    out = run(["appstreamcli", "validate", "--no-net", "--explain", path])
    print(out.stdout, out.stderr)
    if out.returncode != 0:
        fail("appstreamcli finds errors or warnings in the metadata")
    component = ET.parse(path).getroot()
    if component.findtext("id") != COMPONENT_ID:
        fail("the component id is not the file's name")
    launchable = component.find("launchable[@type='desktop-id']")
    if launchable is None or launchable.text != DESKTOP_ID + ".desktop":
        fail("the metadata does not launch the packaged desktop entry")
    if not os.path.isfile(os.path.join(root, "usr/share/applications", launchable.text)):
        fail("the desktop entry the metadata launches is not in the package")
    if component.find("provides/mediatype").text != "x-scheme-handler/quillmark-native":
        fail("the metadata does not name the link scheme")
    release = component.find("releases/release")
    version, date = changelog_top(root)
    deb_version = field(package_file(work), "Version")
    if (release.get("version"), release.get("date")) != (deb_version, date) or version != deb_version:
        fail(f"release {release.get('version')} of {release.get('date')} in the metadata, "
             f"{version} of {date} in the changelog, {deb_version} in the package")
    for image in component.iter("image"):
        name = image.text.rsplit("/", 1)[-1]
        if not os.path.isfile(os.path.join(source, "packaging/screenshots", name)):
            fail(f"screenshot {name} is not in packaging/screenshots")


def step_manual(build, source, work):
    need("man")
    page = os.path.join(work, "root/usr/share/man/man1/quillmark.1.gz")
    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    out = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page], env=env)
    if out.returncode != 0 or out.stderr.strip():
        fail("man warns about the page:\n" + out.stderr)
    # Wide enough that no paragraph wraps, so no name is hyphenated.
    text = run(["man", "-l", page], env=dict(env, MANWIDTH="2000")).stdout
    text = re.sub(r".\x08", "", text)
    print(text)
    for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES",
                    "EXIT STATUS"):
        if not re.search(rf"^{heading}$", text, re.M):
            fail(f"the page has no {heading} section")
    sections = re.split(r"^([A-Z][A-Z ]+)$", text, flags=re.M)
    body = dict(zip(sections[1::2], sections[2::2]))
    for option in ("--sample", "--hidden", "--quillmark-read-pdf"):
        if option not in body["OPTIONS"]:
            fail(f"OPTIONS does not describe {option}")
    if "Internal" not in body["OPTIONS"].split("--quillmark-read-pdf", 1)[1]:
        fail("the PDF reading mode is not marked internal")
    # Every variable the program reads is described.
    read = set()
    for folder, _, files in os.walk(os.path.join(source, "src")):
        for name in files:
            if name.endswith((".cpp", ".hpp")):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    read.update(re.findall(r'"((?:QUILLMARK|XDG)_[A-Z0-9_]+)"', f.read()))
    described = re.sub(r"\s+", " ", body["ENVIRONMENT"])
    missing = sorted(v for v in read if v not in described)
    if missing:
        fail(f"ENVIRONMENT does not describe {missing}")
    for path in ("app.quillmark.QuillMark", "autostart/quillmark.desktop"):
        if path not in body["FILES"]:
            fail(f"FILES does not name {path}")


def snapshot(program, work, name, extra_env):
    out_dir = tempfile.mkdtemp(prefix=name + "-", dir=work)
    picture = os.path.join(out_dir, "window.bmp")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QUILLMARK_SNAPSHOT=picture,
               QUILLMARK_DB=os.path.join(out_dir, "planner.sqlite"), HOME=out_dir,
               XDG_DATA_HOME=os.path.join(out_dir, "data"), XDG_CONFIG_HOME=os.path.join(out_dir, "config"),
               QUILLMARK_MEMORY_SECRETS="1", **extra_env)
    done = run([program, "--sample"], env=env, timeout=240)
    if done.returncode != 0 or not os.path.isfile(picture):
        fail(f"{program} wrote no snapshot (exit {done.returncode}):\n{done.stderr[-4000:]}")
    with open(picture, "rb") as f:
        data = f.read()
    return data


def pdf_with_text(text):
    """A one-page PDF showing `text`, with a correct cross-reference table."""
    stream = f"BT /F1 24 Tf 72 720 Td ({text}) Tj ET".encode()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    table = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, table)
    return out


def step_run(build, source, work):
    root = os.path.join(work, "root")
    program = os.path.join(root, "usr/bin/quillmark")
    # The PDF reading mode opens its module from the package's module folder, not the build tree.
    handout = os.path.join(work, "handout.pdf")
    with open(handout, "wb") as f:
        f.write(pdf_with_text("Week 3 reading list"))
    read = run([program, "--quillmark-read-pdf", handout], timeout=120)
    if read.returncode != 0 or "Week 3 reading list" not in read.stdout:
        fail(f"the unpacked program could not read a PDF (exit {read.returncode}): {read.stderr}")

    # The snapshot is the Today page of the sample term, the same picture the built program
    # takes: the three are taken again when a minute turns between them (the page shows the time).
    built = os.path.join(build, "src/app/quillmark")
    for _ in range(3):
        installed = snapshot(program, work, "installed", {})
        pictures = (snapshot(built, work, "built", {}),
                    snapshot(built, work, "today", {"QUILLMARK_SCREEN": "today"}))
        if all(picture == installed for picture in pictures):
            break
    else:
        fail("the unpacked program's snapshot is not the built program's Today page")
    if len(set(installed[54::4097])) < 4:
        fail("the snapshot is blank")
    print(f"snapshot of {len(installed)} bytes: the built program's Today page")


STEPS = {
    "build": step_build,
    "contents": step_contents,
    "lintian": step_lintian,
    "desktop": step_desktop,
    "metainfo": step_metainfo,
    "manual": step_manual,
    "run": step_run,
}

if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] not in STEPS:
        sys.exit(__doc__)
    STEPS[sys.argv[1]](*sys.argv[2:])
