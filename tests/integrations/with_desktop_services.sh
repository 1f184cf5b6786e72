#!/bin/sh
# Runs a test program on a private session bus that has a Secret Service of its own, so the
# notifier and secret-store tests talk to real services without touching the user's keyring.
set -eu
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/data" "$scratch/runtime"
export XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
export QUILLMARK_TEST_DESKTOP_SERVICES=1
# The keyring is created and unlocked with a throw-away password read from standard input; an
# empty one would make the daemon ask for a password through a prompt window.
dbus-run-session -- sh -c '
  printf "%s" "test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"' sh "$@"
