#!/usr/bin/env bash
# Measures netrel in a real X window (Xvfb, no window manager):
#   1. start-up: from starting the program to its main window being mapped,
#      median of several runs (target: at most 0.5 s);
#   2. idle CPU with the work window and the editor open, over 10 s
#      (target: at most 2 % of one core);
#   3. peak memory (VmHWM) after the work window, the editor and a
#      calculation (target: at most 80 MB).
#
# Usage: bench/measure.sh [NETREL [DATA_DIR]]
# Defaults: build-e2e/src/app/netrel and data/ of this tree. Environment:
# RUNS (start-up runs, 10), IDLE_SECONDS (10).
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
netrel=$(realpath "${1:-$root/build-e2e/src/app/netrel}")
data=$(realpath "${2:-$root/data}")
runs=${RUNS:-10}
idle_seconds=${IDLE_SECONDS:-10}
caption="Лабораторная работа по теме: Структурная надёжность сети"

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
[[ -x $netrel ]] || { echo "no program at $netrel" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
die() { echo "measure: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || die "Xvfb did not start"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
cp -r "$data" "$work/data"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

find_window() {
    local pattern
    # xdotool takes a regular expression; the captions hold parentheses.
    # shellcheck disable=SC2001
    pattern="^$(sed 's/[][().*^$+?{}|\\]/\\&/g' <<<"$1")\$"
    xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1
}

# Polls every 10 ms (xdotool's own --sync polls only every half second).
wait_for_window() {
    local id end=$(($(now_ms) + 20000))
    while (($(now_ms) < end)); do
        id=$(find_window "$1")
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.01
    done
    die "no window \"$1\""
}

start_app() {
    (cd "$work/data" && QT_QPA_PLATFORM=xcb exec "$netrel" >>"$work/netrel.log" 2>&1) &
    app_pid=$!
}

stop_app() {
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
}

# Window position as "X Y" (no window manager: the client area's corner).
origin() { xdotool getwindowgeometry --shell "$1" | awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }'; }

click() {
    local x y
    read -r x y <<<"$(origin "$1")"
    xdotool mousemove $((x + $2)) $((y + $3)) sleep 0.05 click 1
}

red_in() {
    local X Y
    read -r X Y <<<"$(origin "$1")"
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "$4x$5+$((X + $2))+$((Y + $3))" +repage -alpha off \
        -fill black +opaque 'rgb(255,0,0)' -fill white -opaque 'rgb(255,0,0)' \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# utime + stime of the process, in clock ticks (the command name in field 2
# has no blanks here).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# --- 1. start-up time -------------------------------------------------------
# Besides the wall time, the CPU time the program used until then, which a
# busy machine does not inflate.
times=()
cpu_ms=()
ready_ms=()
hz=$(getconf CLK_TCK)
for ((i = 0; i < runs; i++)); do
    t0=$(now_ms)
    start_app
    wait_for_window "$caption" >/dev/null
    wall=$(($(now_ms) - t0))
    times+=("$wall")
    cpu_ms+=($(($(cpu_ticks "$app_pid") * 1000 / hz)))
    # The main thread's time waiting for a CPU (schedstat: run, wait, slices).
    waited=$(awk '{ print int($2 / 1000000) }' "/proc/$app_pid/schedstat")
    ready_ms+=($((wall - waited)))
    stop_app
done
median() {
    local sorted n
    mapfile -t sorted < <(printf '%s\n' "$@" | sort -n)
    n=${#sorted[@]}
    if ((n % 2)); then
        echo "${sorted[n / 2]}"
    else
        echo $(((sorted[n / 2 - 1] + sorted[n / 2]) / 2))
    fi
}
median=$(median "${times[@]}")
median_cpu=$(median "${cpu_ms[@]}")
median_ready=$(median "${ready_ms[@]}")

# --- 2. idle CPU with the work window and the editor open ---------------------
start_app
main=$(wait_for_window "$caption")
click "$main" $((62 + 90)) $((536 + 17))          # "Начать работу"
sleep 0.3
click "$main" $((312 + 180)) $((176 + 22))
xdotool type --delay 20 Ivanov
click "$main" $((312 + 180)) $((240 + 22))
xdotool type --delay 20 IKT-21
click "$main" $((280 + 90)) $((360 + 17))         # "Продолжить"
sleep 0.3
click "$main" $((8 + 512 + 80)) $((8 + 24 + 12)) # "Выполнение работы"
workwin=$(wait_for_window "Выполнение работы")
click "$workwin" $((144 + 128)) $((3 + 16))      # "  Редактировать план сети"
editor=$(wait_for_window "Редактирование сети (Опыт N1)")
# Three stations and two links, so that both plans have something to draw.
for x in 100 250 400; do click "$editor" $((2 + x)) 100; done
click "$editor" $((144 + 8)) $((552 + 8))        # link mode
click "$editor" 102 100; click "$editor" 252 100
click "$editor" 252 100; click "$editor" 402 100
sleep 1 # let the editor settle into its 100 ms timer
xdotool mousemove 1000 760                      # pointer off the windows
before=$(cpu_ticks "$app_pid")
sleep "$idle_seconds"
after=$(cpu_ticks "$app_pid")
idle_pct=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')

# --- 3. peak memory after a calculation --------------------------------------
click "$editor" $((368 + 48)) $((528 + 21))      # "Завершить"
sleep 0.3
click "$workwin" $((262 + 36)) $((313 + 8)); xdotool type --delay 20 95
click "$workwin" $((176 + 28)) $((337 + 8)); xdotool type --delay 20 500
click "$workwin" $((344 + 20)) $((337 + 8)); xdotool type --delay 20 2
click "$workwin" 64 548                         # "Расcчитать"
for _ in $(seq 100); do
    (($(red_in "$workwin" 466 350 300 190) > 0)) && break
    sleep 0.1
done
(($(red_in "$workwin" 466 350 300 190) > 0)) || die "the calculation drew no curve"
hwm_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$app_pid/status")
rss_kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$app_pid/status")
stop_app

verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "ok" : "MISSED" }'; }
startup_s=$(awk -v m="$median" 'BEGIN { printf "%.3f", m / 1000 }')
hwm_mb=$(awk -v k="$hwm_kb" 'BEGIN { printf "%.1f", k / 1024 }')
rss_mb=$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')
echo "start-up to main window mapped: median $startup_s s of $runs runs (${times[*]} ms)  target <= 0.5 s: $(verdict "$startup_s" 0.5)"
echo "  CPU time netrel used until then: median $median_cpu ms (${cpu_ms[*]} ms); load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  the same wall time less the main thread's wait for a CPU: median $median_ready ms (${ready_ms[*]} ms)"
echo "idle CPU, work window + editor open: $idle_pct % of one core over ${idle_seconds} s  target <= 2 %: $(verdict "$idle_pct" 2)"
echo "peak memory (VmHWM) after a calculation: $hwm_mb MB (VmRSS $rss_mb MB)  target <= 80 MB: $(verdict "$hwm_mb" 80)"
