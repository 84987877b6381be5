#!/usr/bin/env bash
# scripts/test's compile jobs: by default no more than the memory available
# holds at about 1.2 GB a job (and no more than the cores), JOBS overriding
# it; the sanitized build's at about 3 GB a job. The scripts run from a copy
# of scripts/ with a set-up that installs nothing and a cmake that only
# writes down the jobs it was given.
#   test_compile_jobs_follow_memory.sh SOURCE_DIR
set -euo pipefail
src="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/brisola-jobs-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/root/scripts" "$work/bin"
cp "$src/scripts/test" "$src/scripts/build" "$src/scripts/memory-jobs" "$work/root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/root/scripts/setup"
# Configuring succeeds; a build writes down its -j and stops the script there.
cat >"$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
if [ "${1:-}" = --build ]; then
  while [ $# -gt 0 ]; do [ "$1" = -j ] && echo "$2" >"$JOBS_SEEN"; shift; done
  exit 3
fi
exit 0
FAKE
chmod +x "$work/root/scripts/setup" "$work/bin/cmake"

# The compile jobs scripts/test (with its arguments) gives a fresh build
# folder, on a machine of `cores` cores with `available` kB of memory free.
jobs_of() {
  local cores="$1" available="$2"
  shift 2
  printf 'MemTotal:       24000000 kB\nMemAvailable:   %s kB\n' "$available" >"$work/meminfo"
  rm -rf "$work/root/build" "$work/root/build-sanitize" "$work/seen"
  env -u JOBS PATH="$work/bin:$PATH" OMP_NUM_THREADS="$cores" BRISOLA_MEMINFO="$work/meminfo" JOBS_SEEN="$work/seen" \
    BRISOLA_CCACHE=0 "$@" >/dev/null 2>&1 || true
  cat "$work/seen" 2>/dev/null || echo "no build"
}

t="$work/root/scripts/test"
gb=$((1024 * 1024))
[ "$(jobs_of 15 $((6 * gb)) "$t")" = 5 ] || fail "15 cores, 6 GB free: $(jobs_of 15 $((6 * gb)) "$t") jobs, not 5"
[ "$(jobs_of 15 $((23 * gb)) "$t")" = 15 ] || fail "15 cores, 23 GB free: not one job a core"
[ "$(jobs_of 4 $((23 * gb)) "$t")" = 4 ] || fail "4 cores: more jobs than cores"
[ "$(jobs_of 15 $((gb / 2)) "$t")" = 1 ] || fail "half a GB free: not one job"
[ "$(jobs_of 15 $((6 * gb)) env JOBS=7 "$t")" = 7 ] || fail "JOBS=7 was not taken"
[ "$(jobs_of 15 $((12 * gb)) "$t" --sanitize)" = 4 ] || fail "sanitized, 12 GB free: not 4 jobs"
[ "$(jobs_of 15 $((12 * gb)) env JOBS=2 "$t" --sanitize)" = 2 ] || fail "sanitized, JOBS=2 was not taken"
echo "compile jobs follow the memory"
