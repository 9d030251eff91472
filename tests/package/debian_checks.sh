#!/usr/bin/env bash
# Makes the Debian package from a build tree and runs Debian's own checks on
# it: lintian on the package, appstreamcli on the unpacked tree (the AppStream
# entry with its desktop file). Any error or warning fails. A build without
# NETREL_PACKAGE_CONTACT has the placeholder address at localhost, and only
# the two tags of that address (maintainer and changelog) are then allowed.
# Usage: debian_checks.sh BUILD_DIR
set -uo pipefail
build=$(realpath "$1")
for tool in cpack dpkg-deb lintian appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing (scripts/setup installs it)" >&2; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp"/out/netrel_*_amd64.deb 2>/dev/null | head -n 1)
[[ -n $deb ]] || fail "no netrel_<version>_amd64.deb in $(ls "$tmp/out")"

allowed='^$'
if dpkg-deb -f "$deb" Maintainer | grep -q '@localhost>'; then
    allowed='^E: netrel: bogus-mail-host(-in-debian-changelog)? (Maintainer )?netrel@localhost'
    echo "note: no NETREL_PACKAGE_CONTACT given; the maintainer address is at localhost"
fi
# lintian refuses nothing as root but says so on stderr; its tags go to stdout.
lintian --no-cfg --display-level '>=warning' "$deb" >"$tmp/lintian.txt" 2>"$tmp/lintian.err"
status=$?
cat "$tmp/lintian.txt"
((status <= 2)) || { cat "$tmp/lintian.err" >&2; fail "lintian did not run (status $status)"; }
bad=$(grep -E '^[EW]: ' "$tmp/lintian.txt" | grep -Ev "$allowed")
[[ -z $bad ]] || fail "lintian reports errors or warnings:"$'\n'"$bad"

dpkg-deb -x "$deb" "$tmp/root"
metainfo=$(ls "$tmp"/root/usr/share/metainfo/*.metainfo.xml 2>/dev/null)
[[ -n $metainfo ]] || fail "the package has no AppStream entry in /usr/share/metainfo"
appstreamcli validate-tree --no-net "$tmp/root" >"$tmp/appstream.txt" 2>&1
status=$?
cat "$tmp/appstream.txt"
((status == 0)) || fail "appstreamcli validate-tree found errors or warnings"
grep -Eq '^[EW]: ' "$tmp/appstream.txt" && fail "appstreamcli reports errors or warnings"
echo "package $(basename "$deb") passes lintian and appstreamcli"
