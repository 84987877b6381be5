#!/usr/bin/env bash
# scripts/run --help prints its own options at once and builds nothing: on a
# fresh clone it says that the application's options come once it is built;
# with the program built it lists them after its own. The script runs from a
# copy of scripts/ whose set-up and build only leave a mark.
#   run_help_builds_nothing.sh SOURCE_DIR
set -euo pipefail
src="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/brisola-run-help-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- output" >&2; cat "$work/out" >&2; exit 1; }

mkdir -p "$work/root/scripts" "$work/run"
cp "$src/scripts/run" "$work/root/scripts/"
for step in setup build; do
  printf '#!/bin/sh\necho %s >>"%s/built"\nexit 3\n' "$step" "$work" >"$work/root/scripts/$step"
  chmod +x "$work/root/scripts/$step"
done

help() { BRISOLA_RUN_DIR="$work/run" "$work/root/scripts/run" "$@" >"$work/out" 2>&1; }

help --help || fail "--help ended with status $? on a fresh clone"
[ ! -e "$work/built" ] || fail "--help set up or built: $(tr '\n' ' ' <"$work/built")"
grep -q '^usage: scripts/run' "$work/out" || fail "no usage line"
grep -q -- '--kiosk' "$work/out" || fail "the run options are not listed"
grep -q 'once the application is built' "$work/out" || fail "nothing said of the application's options"

# Built: its options follow the script's, and still nothing is built.
printf '#!/bin/sh\necho "  --headless FRAMES  (the program'"'"'s own, given $*)"\n' >"$work/run/brisola_mobile"
chmod +x "$work/run/brisola_mobile"
help --kiosk -h || fail "-h ended with status $? with the program built"
[ ! -e "$work/built" ] || fail "-h set up or built with the program there"
grep -q '^usage: scripts/run' "$work/out" || fail "no usage line before the program's options"
grep -q '^Application options:$' "$work/out" || fail "no heading of the application's options"
grep -q -- "--headless FRAMES  (the program's own, given --help)" "$work/out" || fail "the program's options missing"
echo "scripts/run --help builds nothing"
