#!/usr/bin/env bash
# Makes the Debian package from a build tree and checks it as an installer
# would see it: its file list, its Depends field, and that the unpacked tree
# starts from a folder that is not its data folder.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail
build=$(realpath "$1")
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing (scripts/setup installs it)" >&2; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp"/out/netrel_*_amd64.deb 2>/dev/null | head -n 1)
[[ -n $deb ]] || fail "no netrel_<version>_amd64.deb in $(ls "$tmp/out")"

files=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for f in ./usr/bin/netrel ./usr/bin/netrel-calc \
    ./usr/share/netrel/vopros.txt ./usr/share/netrel/Texts/1.htm ./usr/share/netrel/Texts/2.htm \
    ./usr/share/netrel/Texts/metoda.htm ./usr/share/netrel/images/graphfon.bmp \
    ./usr/share/netrel/images/ats/1.bmp ./usr/share/netrel/images/icons/calc.bmp \
    ./usr/share/applications/netrel.desktop ./usr/share/icons/hicolor/64x64/apps/netrel.png; do
    grep -qxF "$f" <<<"$files" || fail "the package lacks $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libjpeg62-turbo libc6 \
    fonts-urw-base35 fonts-wine fonts-sil-andika fonts-paratype qt6-translations-l10n; do
    grep -q "\\b$d\\b" <<<"$depends" || fail "Depends lacks $d: $depends"
done

# Unpacked anywhere and started from an empty folder, as from the menu.
dpkg-deb -x "$deb" "$tmp/root"
mkdir "$tmp/home"
(cd "$tmp/home" && QT_QPA_PLATFORM=offscreen NETREL_EXIT_AFTER_START=1 \
    timeout 60 "$tmp/root/usr/bin/netrel") || fail "the unpacked program did not start and leave cleanly"
echo "package $(basename "$deb") ok; Depends: $depends"
