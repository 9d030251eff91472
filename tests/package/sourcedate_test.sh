#!/usr/bin/env bash
# The date of the package comes from the sources (packaging/sourcedate.cmake):
# SOURCE_DATE_EPOCH, else the last commit of a checkout of its own, else the
# fixed release date; spelt in English whatever the locale. Each case
# configures a small project that includes the real file, and the expected
# dates are written by date(1), an independent implementation.
# Usage: sourcedate_test.sh SOURCE_DIR
set -uo pipefail
source=$(realpath "$1")
for tool in cmake git date; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing" >&2; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
fallback=$(sed -n 's/^set(NETREL_FALLBACK_EPOCH \([0-9]*\)).*/\1/p' "$source/packaging/sourcedate.cmake")
[[ -n $fallback ]] || { echo "FAIL: no NETREL_FALLBACK_EPOCH in sourcedate.cmake" >&2; exit 1; }

# A project in DIR that prints what netrel_source_date() found.
probe() {
    local dir=$1
    mkdir -p "$dir"
    cat >"$dir/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
include("$source/packaging/sourcedate.cmake")
netrel_source_date()
message(STATUS "DATE|\${NETREL_SOURCE_EPOCH}|\${NETREL_RELEASE_DATE}|\${NETREL_RELEASE_DATE_RFC2822}|\${NETREL_SOURCE_DATE_ORIGIN}")
EOF
}
# run DIR [VAR=VALUE...]: configures the probe in DIR with that environment
# (and SOURCE_DATE_EPOCH unset unless given);
# prints the DATE line, or the error, and returns cmake's status.
run() {
    local dir=$1
    shift
    rm -rf "$dir/_build"
    env -u SOURCE_DATE_EPOCH "$@" cmake -S "$dir" -B "$dir/_build" >"$tmp/out" 2>&1
    local status=$?
    if ((status == 0)); then sed -n 's/^-- DATE|//p' "$tmp/out"; else cat "$tmp/out"; fi
    return $status
}
# expect WHAT EPOCH ORIGIN-PATTERN LINE: LINE must carry EPOCH, its dates as
# date(1) writes them in the C locale, and an origin matching the pattern.
expect() {
    local what=$1 epoch=$2 origin=$3 line=$4
    local want="$epoch|$(date -u -d "@$epoch" +%F)|$(LC_ALL=C date -u -d "@$epoch" -R)"
    [[ $line == "$want|"* ]] || { fail "$what: got '$line', want '$want|...'"; return; }
    [[ ${line##*|} =~ $origin ]] || fail "$what: origin '${line##*|}' does not match '$origin'"
}

plain="$tmp/plain"
probe "$plain"

# SOURCE_DATE_EPOCH, read in a Russian locale: the names stay English.
for epoch in 0 951782400 1700000000 1797508351 4102444799 253402300799; do
    line=$(run "$plain" LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 SOURCE_DATE_EPOCH=$epoch) ||
        { fail "SOURCE_DATE_EPOCH=$epoch refused: $line"; continue; }
    expect "SOURCE_DATE_EPOCH=$epoch" "$epoch" '^SOURCE_DATE_EPOCH$' "$line"
done
line=$(run "$plain" SOURCE_DATE_EPOCH=0001700000000) || fail "leading zeros refused: $line"
expect "leading zeros" 1700000000 '^SOURCE_DATE_EPOCH$' "$line"

# A value that is not a count of seconds stops the configure with a message
# that names the variable.
for bad in abc -5 1.5 "17 00" 0x10 253402300800 99999999999999999999999; do
    if out=$(run "$plain" "SOURCE_DATE_EPOCH=$bad"); then
        fail "SOURCE_DATE_EPOCH='$bad' accepted: $out"
    elif ! grep -q "SOURCE_DATE_EPOCH is '$bad'; it must be a whole number" <<<"$out"; then
        fail "SOURCE_DATE_EPOCH='$bad': no clear message: $out"
    fi
done

# No SOURCE_DATE_EPOCH (empty counts as none) and no repository: the fixed date.
for empty in "" "SOURCE_DATE_EPOCH="; do
    line=$(run "$plain" $empty) || { fail "no repository: $line"; continue; }
    expect "no repository (${empty:-unset})" "$fallback" '^the fixed release date' "$line"
done

# A repository without a commit, then with two: the last commit's time, and
# it moves when the checkout does.
repo="$tmp/repo"
probe "$repo"
git -C "$repo" init -q
line=$(run "$repo" SOURCE_DATE_EPOCH=) || fail "repository without a commit: $line"
expect "repository without a commit" "$fallback" 'the fixed release date .*no commit' "$line"
commit() {
    GIT_COMMITTER_DATE="@$1 +0300" GIT_AUTHOR_DATE="@1000000000 +0000" \
        git -C "$repo" -c user.name=probe -c user.email=probe@example.org -c commit.gpgsign=false \
        commit -q --allow-empty -m "at $1"
}
commit 1600000000
commit 1650000000
line=$(run "$repo" SOURCE_DATE_EPOCH=) || fail "repository: $line"
expect "last commit" 1650000000 '^the last commit$' "$line"
git -C "$repo" checkout -q HEAD~1
line=$(run "$repo" SOURCE_DATE_EPOCH=) || fail "repository at HEAD~1: $line"
expect "checkout of the first commit" 1600000000 '^the last commit$' "$line"
# The build re-configures when the checkout moves.
grep -qs "logs/HEAD" "$repo/_build/CMakeFiles/Makefile.cmake" "$repo/_build/build.ninja" ||
    fail "the build does not re-configure when the checkout moves"
line=$(run "$repo" SOURCE_DATE_EPOCH=1700000000) || fail "repository with SOURCE_DATE_EPOCH: $line"
expect "SOURCE_DATE_EPOCH over the commit" 1700000000 '^SOURCE_DATE_EPOCH$' "$line"

# Sources unpacked inside some other repository do not take its commits.
probe "$repo/unpacked"
line=$(run "$repo/unpacked" SOURCE_DATE_EPOCH=) || fail "sources inside a repository: $line"
expect "sources inside another repository" "$fallback" 'inside another repository' "$line"

((failures == 0)) || { echo "$failures case(s) failed" >&2; exit 1; }
echo "source dates: SOURCE_DATE_EPOCH, commits, fallback and bad values ok"
