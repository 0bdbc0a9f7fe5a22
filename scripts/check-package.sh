#!/usr/bin/env bash
# Checks what the project gives the desktop and the package manager, on a
# configured and built tree: the AppStream metadata and the desktop entry
# validate, the manual pages format without a warning and name every option
# their program's --help names, and `cpack -G DEB` makes a package that holds
# the three programs, the courses, the manual pages and the metadata, whose
# programs run from the unpacked tree.
#   scripts/check-package.sh BUILD_DIR
set -uo pipefail

build=$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
bad=0
fail() {
  echo "check-package: $*"
  bad=1
}

appstreamcli validate --no-net "$build/share/metainfo/com.ostrevik.qorvex.metainfo.xml" >/dev/null ||
  fail "the AppStream metadata does not validate"
desktop-file-validate "$root/src/res/qorvex.desktop" || fail "the desktop entry does not validate"

# A manual page formats without a warning and names every long option of
# its program's usage.
check_page() {
  local page=$1 program=$2 warnings opt
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$build/share/man/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  for opt in $("$build/bin/$program" --help | grep -oE -- '--[a-z-]+' | sort -u); do
    grep -qF -- "${opt//-/\\-}" "$build/share/man/$page" || fail "$page does not name $opt"
  done
}
check_page qorvex-check.1 qorvex-check
check_page qorvex.6 qorvex
check_page qorvex-term.6 qorvex-term

rm -f "$build"/qorvex_*.deb
if ! (cd "$build" && cpack -G DEB >cpack.log 2>&1); then
  cat "$build/cpack.log"
  fail "cpack -G DEB failed"
  exit 1
fi
deb=$(ls "$build"/qorvex_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || {
  fail "cpack made no package"
  exit 1
}
listing=$(dpkg-deb -c "$deb")
for f in usr/bin/qorvex usr/bin/qorvex-term usr/bin/qorvex-check \
  usr/share/qorvex/courses/01-hjkl.qvx usr/share/applications/qorvex.desktop \
  usr/share/metainfo/com.ostrevik.qorvex.metainfo.xml usr/share/man/man6/qorvex.6 \
  usr/share/man/man6/qorvex-term.6 usr/share/man/man1/qorvex-check.1; do
  grep -q "\./$f\$" <<<"$listing" || fail "the package lacks /$f"
done
# The beep's tone player, loaded on the first beep, and the audio library
# it needs.
grep -q '/qorvex/libqorvex-tone\.so$' <<<"$listing" || fail "the package lacks the tone module"
dpkg-deb -f "$deb" Depends | grep -q libqt6multimedia6 || fail "the package does not depend on Qt Multimedia"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt's widgets"

# The programs of the unpacked package run, and find the courses beside them.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
version=$(sed -nE 's/^project\(qorvex VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
for program in qorvex qorvex-term qorvex-check; do
  out=$("$tree/usr/bin/$program" --version)
  [ "$out" = "$program $version" ] || fail "$program --version printed '$out'"
done
HOME="$tree/home" "$tree/usr/bin/qorvex-check" "$tree/usr/share/qorvex/courses/09-delete.qvx" --verify >/dev/null ||
  fail "the packaged checker does not verify a packaged course"
first=$(HOME="$tree/home" QT_QPA_PLATFORM=offscreen QORVEX_EXIT_AFTER_FIRST_FRAME=1 timeout 20 "$tree/usr/bin/qorvex" 2>&1)
grep -q '^first frame after' <<<"$first" || fail "the packaged window did not paint: $first"

[ "$bad" -eq 0 ] && echo "check-package: $(basename "$deb") is complete"
exit "$bad"
