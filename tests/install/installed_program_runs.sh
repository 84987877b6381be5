#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# headless: it must find its application folder under the prefix, and the
# desktop entry must be there.
#   installed_program_runs.sh BUILD_DIR
set -euo pipefail
build_dir="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/brisola-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/brisola_mobile" ] || fail "no bin/brisola_mobile"
[ -d "$prefix/share/brisola_mobile/config" ] || fail "no share/brisola_mobile/config"
[ -f "$prefix/share/brisola_mobile/fonts/fonts.json" ] || fail "no fonts"
[ -f "$prefix/share/brisola_mobile/locale/default.json" ] || fail "no locale"
[ -d "$prefix/share/brisola_mobile/style/assets" ] || fail "no style assets"
[ ! -e "$prefix/share/brisola_mobile/config/.gitkeep" ] || fail ".gitkeep installed"
grep -qx "Exec=brisola_mobile" "$prefix/share/applications/brisola_mobile.desktop" || fail "no desktop entry"

mkdir "$work/home"
err="$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  XDG_CACHE_HOME="$work/home/cache" "$prefix/bin/brisola_mobile" --verbose --headless 2 2>&1 >/dev/null)"
expected="application folder $prefix/share/brisola_mobile"
case "$err" in
  *"$expected "*) ;;
  *) fail "the installed program did not use its own folder: $err" ;;
esac
echo "installed program ran from $prefix"
