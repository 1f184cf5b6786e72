#!/usr/bin/env bash
# Runs the whole suite of a built tree once at each moment of a table of wall clocks (through
# libfaketime: each program starts at that moment and its clock runs on from there), so that a
# verdict that follows the day or the hour shows here rather than on the day CI meets it.
# Usage: tests/clocks/run_at_clocks.sh BUILD_DIR [ctest arguments...]
# The manual page's check and the sync backend's start are left out: libfaketime's own warnings
# reach their output.
set -uo pipefail
build="${1:?usage: run_at_clocks.sh BUILD_DIR [ctest arguments...]}"
shift
lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -e "$lib" ] || { echo "libfaketime is not installed (the faketime package)" >&2; exit 2; }
# zone|moment|what it stands for
clocks=(
  "UTC|2027-01-02 12:00:00|a Saturday"
  "UTC|2027-01-03 12:00:00|a Sunday"
  "UTC|2027-01-04 23:59:00|a minute before midnight"
  "UTC|2027-01-05 00:01:00|a minute after midnight"
  "UTC|2027-01-04 08:00:00|a Monday morning"
  "UTC|2027-02-28 23:59:50|the last seconds of February"
  "UTC|2028-02-29 12:00:00|a leap day"
  "America/New_York|2027-03-14 01:59:00|a minute before the clocks go forward"
  "Europe/Berlin|2027-10-31 02:59:00|the repeated hour as the clocks go back"
  "UTC|2027-12-31 23:59:30|the year's end"
)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}:verify_asan_link_order=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for entry in "${clocks[@]}"; do
  IFS='|' read -r zone moment what <<<"$entry"
  echo "=== $moment $zone ($what)"
  if ! TZ="$zone" LD_PRELOAD="$lib" FAKETIME="@$moment" \
      ctest --test-dir "$build" --output-on-failure -j "$(($(nproc) + 1))" \
      -E '^(package_manual|sync_backend_tests)$' "$@"; then
    failed+=("$moment $zone ($what)")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  printf 'failed at: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "passed at every clock"
