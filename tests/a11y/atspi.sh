#!/usr/bin/env bash
# Runs netrel in a real X window with the accessibility bus on and lets
# walk.py do a student's lab the way a screen reader user does: by the names,
# roles and actions the program gives its controls, and by keys.
# Starts its own D-Bus session (dbus-run-session), X server and the bus's
# registry, so it touches nothing of the desktop it runs on.
#
# Usage: atspi.sh NETREL DATA_DIR ARTIFACT_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (a tool is not installed).
set -uo pipefail

if (($# != 3)); then
    echo "usage: $0 NETREL DATA_DIR ARTIFACT_DIR" >&2
    exit 2
fi

python=/usr/bin/python3
for tool in Xvfb xdotool dbus-run-session import; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)" >&2; exit 77; }
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP: at-spi2-core is not installed" >&2; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed" >&2; exit 77; }

# Inside a session bus of our own from here on.
if [[ -z ${NETREL_ATSPI_SESSION:-} ]]; then
    NETREL_ATSPI_SESSION=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v "Failed to set fd limit" >&2)
fi

netrel=$(realpath "$1")
data=$(realpath "$2")
artifacts=$3
mkdir -p "$artifacts"
artifacts=$(realpath "$artifacts")
rm -f "$artifacts"/*.png "$artifacts"/netrel.log
tmp=$(mktemp -d)
pids=()
cleanup() {
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do
    [[ -s $tmp/display ]] && break
    sleep 0.05
done
[[ -s $tmp/display ]] || { cat "$tmp/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$tmp/display")

# The bus a screen reader listens on; Qt joins it when it is told that
# assistive technology is running, as a desktop with Orca on tells it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$tmp/bus.log" 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# An installed tree started from a home folder without the program's data.
mkdir -p "$tmp/tree/bin" "$tmp/tree/share" "$tmp/home"
cp "$netrel" "$tmp/tree/bin/netrel"
cp -r "$data" "$tmp/tree/share/netrel"
texts=$tmp/screen.txt
(cd "$tmp/home" && LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 NETREL_SCREEN_TEXT=$texts \
    QT_QPA_PLATFORM=xcb exec "$tmp/tree/bin/netrel" >"$artifacts/netrel.log" 2>&1) &
app=$!
pids+=($app)

LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$python" "$(dirname "${BASH_SOURCE[0]}")/walk.py" "$texts" ,
status=$?
import -window root "$artifacts/last.png" 2>/dev/null
if ((status != 0)); then
    echo "the program's output and the last screen: $artifacts" >&2
    kill -0 "$app" 2>/dev/null || echo "netrel is no longer running" >&2
fi
exit "$status"
