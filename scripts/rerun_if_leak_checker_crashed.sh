#!/usr/bin/env bash
# Runs a command of the sanitized test suite; if the leak checker itself crashed while the
# program exited, runs it once or twice more.
#
# LeakSanitizer checks for leaks from a tracer thread that stops the process; that tracer
# sometimes faults by itself on a loaded machine ("Tracer caught signal 11", then "LeakSanitizer
# has encountered a fatal error"), a rare fault of the sanitizer runtime that no change of the
# program provokes or avoids. Any other failure, a leak report among them, is the command's own
# result and is passed on at once.
#   scripts/rerun_if_leak_checker_crashed.sh COMMAND [ARGUMENTS...]
set -uo pipefail
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
# What a repeated attempt printed goes to standard error, so that standard output holds the
# last attempt's alone (the test list that CTest reads from the suite, for one).
for attempt in 1 2 3; do
  "$@" >"$output" 2>&1
  status=$?
  if [ "$attempt" -eq 3 ] || [ "$status" -eq 0 ] ||
    ! grep -q "LeakSanitizer has encountered a fatal error" "$output" ||
    ! grep -q "Tracer caught signal" "$output" ||
    grep -q "ERROR: \(Address\|Leak\)Sanitizer:\|runtime error:" "$output"; then
    cat "$output"
    exit "$status"
  fi
  cat "$output" >&2
  echo "== the leak checker crashed on exit (attempt $attempt of 3); running the command again" >&2
done
