#!/usr/bin/env python3
"""A fresh Unix Makefiles tree of the source builds in any order make chooses: every file one
target's rules need that another target's rules make is reached through a dependency between
the two targets. Make runs each target's rules alone (CMakeFiles/<target>.dir/build.make) and
orders the targets only by those dependencies (CMakeFiles/Makefile2), so a file of another
folder's target named as a file ("No rule to make target 'src/app/quillmark'") is built too late
or not at all, where Ninja, seeing every rule at once, finds it. Configuring is all it needs:
nothing is compiled.
Usage: makefile_targets.py SOURCE_DIR [cmake options...]; with --planted, checks that a planted
tree with such a file dependency is refused."""

import os
import pathlib
import re
import subprocess
import sys
import tempfile

RULE = re.compile(r"^(\S(?:[^:\\]|\\.)*?):\s*(.*)$")
ORDER = re.compile(r"^(\S+)/all:\s*(\S+)/all\s*$")


def unescape(name):
    return re.sub(r"\\(.)", r"\1", name.strip().strip('"'))


def read_rules(build_make, top):
    """(targets made here, prerequisites named) of one target's build.make, relative to top."""
    made, needed = set(), set()
    for line in build_make.read_text(errors="replace").splitlines():
        if line.startswith(("\t", "#", ".")) or "=" in line.split(":", 1)[0]:
            continue
        match = RULE.match(line)
        if not match:
            continue
        target = relative(unescape(match.group(1)), top)
        made.add(target)
        for prerequisite in match.group(2).split():
            needed.add(relative(unescape(prerequisite), top))
    return made, needed


def relative(path, top):
    if path.startswith(str(top) + "/"):
        return path[len(str(top)) + 1:]
    return path


def target_orders(makefile2):
    """Each target's directory (".../CMakeFiles/name.dir") and the ones it waits for."""
    waits = {}
    for line in makefile2.read_text(errors="replace").splitlines():
        match = ORDER.match(line)
        if match:
            waits.setdefault(match.group(1), set()).add(match.group(2))
    return waits


def reachable(waits, start):
    seen, todo = set(), [start]
    while todo:
        for after in waits.get(todo.pop(), ()):
            if after not in seen:
                seen.add(after)
                todo.append(after)
    return seen


def name(target_dir):
    return target_dir.rsplit("CMakeFiles/", 1)[1].removesuffix(".dir")


def faults(top):
    """Lines naming each file a target needs from another target it does not wait for."""
    rules = {}
    for build_make in top.rglob("CMakeFiles/*.dir/build.make"):
        target_dir = str(build_make.parent.relative_to(top))
        rules[target_dir] = read_rules(build_make, top)
    maker = {}
    for target_dir, (made, _) in rules.items():
        for file in made:
            # Rules every target's file has (its own CMakeFiles folder) are not its outputs.
            if not file.startswith(target_dir + "/") and "/" in file:
                maker.setdefault(file, set()).add(target_dir)
    waits = target_orders(top / "CMakeFiles" / "Makefile2")
    found = []
    for target_dir, (made, needed) in sorted(rules.items()):
        before = reachable(waits, target_dir)
        for file in sorted(needed - made):
            makers = maker.get(file, set()) - {target_dir}
            if makers and not makers & before:
                found.append(f"{name(target_dir)} needs {file}, made by "
                             f"{', '.join(sorted(name(m) for m in makers))}, "
                             "with no dependency between the targets")
    return found


def configure(source, build, options):
    env = dict(os.environ)
    env.pop("CMAKE_GENERATOR", None)
    result = subprocess.run(["cmake", "-S", str(source), "-B", str(build), "-G", "Unix Makefiles",
                             *options], capture_output=True, text=True, env=env)
    if result.returncode != 0:
        sys.exit(f"configuring {source} failed:\n{result.stdout}\n{result.stderr}")


PLANTED = {
    "CMakeLists.txt": "cmake_minimum_required(VERSION 3.25)\nproject(planted CXX)\n"
                      "add_subdirectory(program)\nadd_subdirectory(bench)\n",
    "program/CMakeLists.txt": "add_executable(program main.cpp)\n",
    "program/main.cpp": "int main() { return 0; }\n",
    "bench/CMakeLists.txt": "add_executable(bench main.cpp)\n"
                            "set_property(TARGET bench APPEND PROPERTY LINK_DEPENDS "
                            "$<TARGET_FILE:program>)\n",
    "bench/main.cpp": "int main() { return 0; }\n",
}


def main():
    args = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="makefile-targets-") as scratch:
        scratch = pathlib.Path(scratch)
        if args == ["--planted"]:
            for name, text in PLANTED.items():
                (scratch / "src" / name).parent.mkdir(parents=True, exist_ok=True)
                (scratch / "src" / name).write_text(text)
            configure(scratch / "src", scratch / "build", [])
            found = faults(scratch / "build")
            if found != ["bench needs program/program, made by program, "
                         "with no dependency between the targets"]:
                sys.exit(f"the planted file dependency was not found as expected: {found}")
            print("planted: refused as expected")
            return
        if not args:
            sys.exit(__doc__)
        configure(pathlib.Path(args[0]), scratch / "build", args[1:])
        found = faults(scratch / "build")
        for line in found:
            print(line)
        if found:
            sys.exit(1)
        print("every file from another target is reached through a target dependency")


if __name__ == "__main__":
    main()
