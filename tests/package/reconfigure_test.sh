#!/usr/bin/env bash
# The README's way to a package, in a scratch build tree of the same sources:
# configure without a contact and build (as scripts/run does), re-configure
# with a contact, then cpack straight away. cpack does not build, so every
# file of the package that takes a configured value must follow the
# re-configure: lintian must find no error and no warning, and the
# maintainer, the changelog and the AppStream entry show the new values. Then:
#   - the scratch tree's package, made with the build tree's contact, equals
#     the build tree's own (control fields, file list, every file but the
#     programs): two builds of one source, in two folders at two times;
#   - SOURCE_DATE_EPOCH given at a re-configure dates the changelog, the
#     manual pages and the AppStream entry, and a manual page left from
#     before the re-configure stops the install with a message.
# The scratch tree sits beside the build trees, directly in the source
# folder (as /build*/, which git ignores), so that ccache, which keys on
# paths relative to the sources, hands it the objects the build tree
# compiled: only the linking and moc run again. Reconfiguring the build tree
# itself would leave it with the test's contact if the test were killed.
# Usage: reconfigure_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
for tool in cmake cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing (scripts/setup installs it)" >&2; exit 77; }
done
tmp=$(mktemp -d)
if [[ -w $source ]]; then scratch=$(mktemp -d "$source/build-package-check.XXXXXX"); else scratch=$tmp/build; fi
trap 'rm -rf "$tmp" "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cache() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }
contact="netrel project <netrel@example.org>"
screenshot="https://netrel.example.org/shots/work-window.png"

configure() {
    cmake -S "$source" -B "$scratch" "$@" >"$tmp/cmake.log" 2>&1 ||
        { cat "$tmp/cmake.log" >&2; fail "cmake $* failed"; }
}
# pack TREE NAME: cpack -G DEB in TREE, as the README does; sets deb.
pack() {
    (cd "$1" && cpack -G DEB -B "$tmp/$2") >"$tmp/$2.log" 2>&1 ||
        { cat "$tmp/$2.log" >&2; fail "cpack in $1 failed"; }
    deb=$(ls "$tmp/$2"/netrel_*_amd64.deb 2>/dev/null | head -n 1)
    [[ -n $deb ]] || fail "cpack in $1 made no netrel_<version>_amd64.deb"
}
# The contact at the end of the changelog's entry.
changelog_contact() { zcat "$1/usr/share/doc/netrel/changelog.gz" | sed -n 's/^ -- \(.*\)  .*/\1/p'; }

# 1. As scripts/run: the build tree's compiler and build type, no contact,
#    no tests and no benchmarks, and everything else built.
launcher=$(cache "$build" CMAKE_CXX_COMPILER_LAUNCHER)
[[ $launcher == *ccache* ]] && export CCACHE_BASEDIR=$source CCACHE_NOHASHDIR=1
configure -G "$(cache "$build" CMAKE_GENERATOR)" \
    -DCMAKE_BUILD_TYPE="$(cache "$build" CMAKE_BUILD_TYPE)" \
    -DCMAKE_CXX_COMPILER="$(cache "$build" CMAKE_CXX_COMPILER)" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
    -DCMAKE_CXX_FLAGS="$(cache "$build" CMAKE_CXX_FLAGS)" \
    -DNETREL_TESTS=OFF -DNETREL_BENCH=OFF
default=$(cache "$scratch" NETREL_PACKAGE_CONTACT)
start=$SECONDS
cmake --build "$scratch" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-2}" >"$tmp/build.log" 2>&1 ||
    { tail -n 40 "$tmp/build.log" >&2; fail "the build failed"; }
echo "built the scratch tree in $((SECONDS - start)) s"

# 2. The README's re-configure with a contact (and another screenshot), and
#    cpack straight after.
configure -DNETREL_PACKAGE_CONTACT="$contact" -DNETREL_SCREENSHOT_URL="$screenshot"
pack "$scratch" contact
lintian --no-cfg --display-level '>=warning' "$deb" >"$tmp/lintian.txt" 2>"$tmp/lintian.err"
status=$?
cat "$tmp/lintian.txt"
((status <= 2)) || { cat "$tmp/lintian.err" >&2; fail "lintian did not run (status $status)"; }
! grep -Eq '^[EW]: ' "$tmp/lintian.txt" ||
    fail "lintian reports errors or warnings after the re-configure from '$default' to '$contact'"
dpkg-deb -x "$deb" "$tmp/contact-root"
[[ $(dpkg-deb -f "$deb" Maintainer) == "$contact" ]] ||
    fail "Maintainer is '$(dpkg-deb -f "$deb" Maintainer)', not '$contact'"
[[ $(changelog_contact "$tmp/contact-root") == "$contact" ]] ||
    fail "the changelog is signed '$(changelog_contact "$tmp/contact-root")', not '$contact'"
grep -qF "<image>$screenshot</image>" "$tmp/contact-root/usr/share/metainfo/"*.metainfo.xml ||
    fail "the AppStream entry does not show $screenshot"
echo "re-configured from '$default' to '$contact': the package follows, lintian is clean"

# 3. Back to the build tree's values: the same package as the build tree's.
#    A build tree configured before the last commit (or with another
#    SOURCE_DATE_EPOCH) carries another date; the scratch tree then takes
#    that date, and everything else must still match.
epoch_of() { sed -n 's/.*set(ENV{SOURCE_DATE_EPOCH} \([0-9]*\)).*/\1/p' "$1/packaging/cpackoptions.cmake" 2>/dev/null; }
main_epoch=$(epoch_of "$build")
[[ -n $main_epoch ]] || fail "the build tree has no packaging/cpackoptions.cmake: configure it again"
values=(-DNETREL_PACKAGE_CONTACT="$(cache "$build" NETREL_PACKAGE_CONTACT)"
    -DNETREL_SCREENSHOT_URL="$(cache "$build" NETREL_SCREENSHOT_URL)")
if [[ $main_epoch == "$(epoch_of "$scratch")" ]]; then
    configure "${values[@]}"
else
    echo "note: the build tree is dated $main_epoch, its sources $(epoch_of "$scratch"); the scratch tree takes $main_epoch"
    SOURCE_DATE_EPOCH=$main_epoch configure "${values[@]}"
    cmake --build "$scratch" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-2}" >"$tmp/build.log" 2>&1 ||
        { tail -n 40 "$tmp/build.log" >&2; fail "the build at the build tree's date failed"; }
fi
pack "$scratch" scratch
scratch_deb=$deb
pack "$build" main
main_deb=$deb
diff <(dpkg-deb -f "$main_deb") <(dpkg-deb -f "$scratch_deb") >"$tmp/diff" ||
    { cat "$tmp/diff" >&2; fail "the control fields differ between the two builds"; }
# The programs carry their build folder in the build ID; all else must match.
listing() { dpkg-deb -c "$1" | awk '$6 ~ /^\.\/usr\/bin\/./ { print $6; next } { print }'; }
diff <(listing "$main_deb") <(listing "$scratch_deb") >"$tmp/diff" ||
    { cat "$tmp/diff" >&2; fail "the file lists (names, modes, owners, sizes, times) differ between the two builds"; }
dpkg-deb -x "$main_deb" "$tmp/main-root"
dpkg-deb -x "$scratch_deb" "$tmp/scratch-root"
diff -r "$tmp/main-root/usr/share" "$tmp/scratch-root/usr/share" >"$tmp/diff" ||
    { cat "$tmp/diff" >&2; fail "the files under /usr/share differ between the two builds"; }
if cmp -s "$main_deb" "$scratch_deb"; then same="the same bytes"; else same="the same but for the programs"; fi
echo "the build tree's package and the scratch tree's are $same"

# 4. SOURCE_DATE_EPOCH at a re-configure dates every generated file.
epoch=1700000000
iso=2023-11-14
rfc="Tue, 14 Nov 2023 22:13:20 +0000"
SOURCE_DATE_EPOCH=$epoch configure
install_packaging() {
    rm -rf "$tmp/$1"
    cmake -DCMAKE_INSTALL_PREFIX="$tmp/$1" -P "$scratch/packaging/cmake_install.cmake" >"$tmp/install.log" 2>&1
}
# Not built since: the manual pages still carry the old date.
if install_packaging stale; then
    fail "the manual pages made before the re-configure were installed"
fi
# cmake wraps long messages; the words are compared with the lines joined.
tr -s ' \n' '  ' <"$tmp/install.log" | grep -q "older than the configuration: build before packing" ||
    { cat "$tmp/install.log" >&2; fail "no clear message for the stale manual pages"; }
cmake --build "$scratch" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-2}" >"$tmp/build.log" 2>&1 ||
    { tail -n 40 "$tmp/build.log" >&2; fail "the manual pages were not made again"; }
install_packaging dated || { cat "$tmp/install.log" >&2; fail "the packaging files were not installed"; }
line=$(zcat "$tmp/dated/share/doc/netrel/changelog.gz" | grep '^ -- ')
[[ $line == *"  $rfc" ]] || fail "changelog: '$line' is not dated $rfc"
for page in netrel netrel-calc; do
    th=$(zcat "$tmp/dated/share/man/man1/$page.1.gz" | head -n 1)
    [[ $th == *" \"$iso\" "* ]] || fail "$page(1) is not dated $iso: $th"
done
grep -q "<release version=\"[^\"]*\" date=\"$iso\"/>" "$tmp/dated/share/metainfo/"*.metainfo.xml ||
    fail "the AppStream entry's release is not dated $iso: $(grep '<release ' "$tmp/dated/share/metainfo/"*.xml)"
grep -q "set(ENV{SOURCE_DATE_EPOCH} $epoch)" "$scratch/packaging/cpackoptions.cmake" ||
    fail "cpack is not given $epoch for the files' times"
echo "SOURCE_DATE_EPOCH=$epoch dates the changelog, the manual pages and the AppStream entry"
