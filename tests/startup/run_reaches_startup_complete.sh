#!/usr/bin/env bash
# scripts/run against the demo backend, headless, in a private home: the
# backend starts on a free loopback port, the application reaches
# "startupComplete" without an error line, and navigation opens the splash,
# the initial flow and home, whose screen is the last one enabled and shows
# the demo retailer's main categories.
#   run_reaches_startup_complete.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/brisola-run-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- output" >&2; cat "$work/err" >&2; exit 1; }

mkdir -p "$work/home"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config" \
  BRISOLA_SKIP_BUILD=1 BRISOLA_RUN_DIR="$build" BRISOLA_DEMO_STATE="$work/state" \
  "$src/scripts/run" --headless 300 >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q '^scripts/run: demo backend at https://127.0.0.1:[0-9]*$' "$work/err" || fail "no demo backend started"
grep -q ':startup INFO] startupComplete' "$work/err" || fail "start-up did not complete"
! grep -q ' ERROR\]' "$work/err" || fail "an error line"
nav="$(sed -n 's/^\[corvane:NavManager INFO\] \(.*\) : [0-9]*$/\1/p' "$work/err")"
expected_nav="process started: SplashProcess (current)
screen enabled: SplashScreenController
process started: InitialProcess (current)
process started: HomeProcess (pushed)
screen enabled: HomeScreenController"
[ "$nav" = "$expected_nav" ] || fail "navigation lines were:
$nav"
# The demo retailer's main categories: those of its stock data and its catalogue.
maincats="$(python3 -c 'import json, sys; print(sum(len(json.load(open(f))["methods"]["getMaincats"]["data"]) for f in sys.argv[1:]))' \
  "$src/demo/data/stock.json" "$src/demo/data/catalogue.json")"
grep -q ":HomeScreenController INFO] main categories shown: $maincats : " "$work/err" ||
  fail "the home did not show the demo retailer's $maincats main categories"
[ -f "$work/state/tls/ca.pem" ] || fail "the backend made no authority"
echo "scripts/run reached startupComplete and the home screen against the demo backend"
