#!/usr/bin/env bash
# scripts/run's seed database, headless, in a private home: the first run
# makes the seed with a data-build run and the application starts warm from
# it; a data-build run of the user's own beside the seed ends; a later run
# with no database of its own reuses the seed (and the backend's port), here
# with the demo kiosk served and named to the application; a seed older than
# the program is made again; --no-seed
# starts cold; a backend named gets a seed of its own; a data-build run that
# fails stops scripts/run with its message before the application starts.
#   run_makes_and_reuses_the_seed.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/brisola-seed-test-XXXXXX")"
other_pid=""
cleanup() {
  [ -z "$other_pid" ] || { kill "$other_pid" 2>/dev/null; wait "$other_pid" 2>/dev/null; }
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; echo "--- output" >&2; cat "$work/err" >&2; exit 1; }

# One scripts/run with no database of the user's yet; its stderr in $work/err.
run() {
  rm -rf "$work/home"
  mkdir -p "$work/home"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config" \
    BRISOLA_SKIP_BUILD=1 BRISOLA_RUN_DIR="$build" BRISOLA_DEMO_STATE="$work/state" \
    "$src/scripts/run" "$@" >"$work/out" 2>"$work/err" || status=$?
}
has() { grep -q -e "$1" "$work/err"; }
backend_line='^scripts/run: demo backend at https://127.0.0.1:[0-9]*$'
expect_warm_start() {
  [ "$status" -eq 0 ] || fail "exit status $status"
  has ':LocalDataStore DEBUG\] Bundled database found' || fail "the seed was not copied"
  has ':CheckLocalStockDataCompletenessCommand DEBUG\] Stock data complete' || fail "not warm"
  ! has 'RetrieveAllStockDataCommand' || fail "the stock was downloaded"
  ! has 'localStockDataIncomplete' || fail "incomplete stock"
  has ':startup INFO\] startupComplete' || fail "start-up did not complete"
  ! has ' ERROR\]' || fail "an error line"
}
seed="$work/state/seed"

run --verbose --headless 300
has "$backend_line" || fail "no demo backend started"
address="$(sed -n 's|^scripts/run: demo backend at https://||p' "$work/err")"
has "^scripts/run: making the seed database against https://$address\$" || fail "no seed made"
expect_warm_start
[ "$(cat "$seed/made-against")" = "$address" ] || fail "the seed does not name its backend"
[ -f "$seed/brisola_database_cache.db" ] && [ -d "$seed/locale" ] && [ -d "$seed/stock/maincats" ] &&
  [ -n "$(ls "$seed/assets")" ] || fail "the seed lacks part of the data-build output"
[ ! -e "$seed/brisola_database_cache.db-wal" ] && [ -z "$(find "$seed" -name '*.partial')" ] ||
  fail "the seed database is not one whole file"
python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); sys.exit(db.execute("PRAGMA integrity_check").fetchone()[0] != "ok" or db.execute("SELECT COUNT(*) FROM Product").fetchone()[0] == 0)' \
  "$seed/brisola_database_cache.db" || fail "the seed database is not sound or holds no products"

# A data-build run of the user's own beside the seed: its folder starts from
# the seed (copied in as the bundled database), and the run must still end.
run storage "$work/own-out"
[ "$status" -eq 0 ] || fail "a data-build run beside the seed ended with status $status"
[ -s "$work/own-out/brisola_database_cache.db" ] || fail "the data-build run beside the seed stored nothing"

run --kiosk --verbose --headless 300
has "^scripts/run: demo backend at https://$address\$" || fail "the backend did not get its last port"
has '^scripts/run: the demo kiosk answers discovery on 127.0.0.1:[0-9]*$' || fail "no demo kiosk"
has "^scripts/run: seed database from $seed\$" || fail "the seed was not reused"
! has 'making the seed' || fail "the seed was made again"
expect_warm_start

touch -d '2000-01-01' "$seed/made-against"
run --verbose --headless 300
has 'making the seed database' || fail "a seed older than the program was reused"
expect_warm_start

run --no-seed --verbose --headless 300
[ "$status" -eq 0 ] || fail "exit status $status"
! has 'seed database' || fail "--no-seed made or used a seed"
has 'localStockDataIncomplete' || fail "--no-seed did not start cold"
has ':startup INFO\] startupComplete' || fail "start-up did not complete"

# A backend named: its seed is made against it, then reused; no demo backend of the run's own.
"$build/demo/brisola_demo_backend" --port 0 --port-file "$work/other-port" --state "$work/other-state" \
  >/dev/null 2>&1 &
other_pid=$!
while [ ! -s "$work/other-port" ]; do kill -0 "$other_pid" || fail "the named backend did not start"; sleep 0.05; done
other="127.0.0.1:$(cat "$work/other-port")"
for pass in made reused; do
  BRISOLA_SEED_DIR="$work/named-seed" run --backend "$other" --backend-ca "$work/other-state/tls/ca.pem" \
    --verbose --headless 300
  ! has 'demo backend at' || fail "a demo backend started beside the named one"
  if [ "$pass" = made ]; then
    has "^scripts/run: making the seed database against https://$other\$" || fail "no seed made for the named backend"
  else
    has "^scripts/run: seed database from $work/named-seed\$" || fail "the named backend's seed was not reused"
  fi
  expect_warm_start
done

run --kiosk --backend 127.0.0.1:1 --headless 300
[ "$status" -eq 2 ] && has '^scripts/run: --kiosk needs the demo backend$' || fail "--kiosk beside a named backend"

# Nothing listens on port 1 of the loopback.
BRISOLA_SEED_DIR="$work/other-seed" run --backend 127.0.0.1:1 --headless 300
[ "$status" -ne 0 ] || fail "a failed data-build run let scripts/run succeed"
has '^scripts/run: the data-build run for the seed database failed (status [1-9][0-9]*):$' || fail "no failure line"
has "^brisola_mobile: storage .*: - App mode settings could not be fetched" || fail "not the run's own message"
! has ':startup INFO\]' || fail "the application started after the failed data-build run"
[ ! -e "$work/other-seed" ] || fail "a failed data-build run left a seed"
echo "scripts/run made, reused and remade the seed database"
