#!/usr/bin/env bash
# Both programs as a teacher meets them in a terminal, without a display:
# --help and --version answer, an unknown option gets one line pointing to
# --help and status 2, and the manual page lists every option of --help.
# Usage: manpages_test.sh BUILD_DIR
set -uo pipefail
build=$(realpath "$1")
command -v man >/dev/null || { echo "SKIP: man missing (scripts/setup installs man-db)" >&2; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# No display: netrel must not reach QApplication for these.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

for program in "$build/src/app/netrel" "$build/tools/netrel-calc/netrel-calc"; do
    name=$(basename "$program")
    page=$build/packaging/$name.1.gz
    [[ -x $program ]] || fail "no program at $program"
    [[ -f $page ]] || fail "no manual page at $page"

    help=$(timeout 10 "$program" --help 2>&1) || fail "$name --help failed: $help"
    [[ $(timeout 10 "$program" --version 2>&1) == "$name $version" ]] ||
        fail "$name --version says '$(timeout 10 "$program" --version 2>&1)', not '$name $version'"

    for bad in --no-such-option -q; do
        err=$(timeout 10 "$program" "$bad" 2>&1 >/dev/null)
        status=$?
        ((status == 2)) || fail "$name $bad: status $status, not 2"
        (($(wc -l <<<"$err") == 1)) || fail "$name $bad: not one line: $err"
        grep -q -- "--help" <<<"$err" || fail "$name $bad: the line does not point to --help: $err"
    done

    # The page renders without a warning and names every option of --help.
    text=$(MANWIDTH=200 man --warnings -E UTF-8 -l "$page" 2>"$build/$name.man-warnings") ||
        fail "man cannot show $page"
    [[ ! -s $build/$name.man-warnings ]] || fail "man warns on $page: $(cat "$build/$name.man-warnings")"
    options=$(grep -oE -- '(^|[ [,|])--?[a-z][a-z0-9-]*' <<<"$help" | grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u)
    [[ -n $options ]] || fail "$name --help names no option"
    for option in $options; do
        grep -qF -- "$option" <<<"$text" || fail "the manual page of $name lacks $option"
    done
    echo "$name: --help, --version, unknown options and the manual page ok ($(wc -w <<<"$options") options)"
done
