#!/usr/bin/env bash
# Runs netrel in a real X window (Xvfb, no window manager) and goes through a
# student's session the way a person would: registration, the menu, a network
# of three stations drawn with the mouse, a calculation, the comparison, the
# whole test and the exit question. Every step is checked by what shows on the
# screen: window captions, pixels of a screenshot, and the texts the windows
# show (the program writes them to a file when NETREL_SCREEN_TEXT names one).
# The program runs as installed (bin/netrel beside share/netrel) and is
# started from a folder that does not hold its data, as a menu entry does.
#
# Usage: e2e.sh NETREL DATA_DIR ARTIFACT_DIR [LOCALE]
# LOCALE (default ru_RU.UTF-8) is the user's locale for the run; numbers are
# then expected with its decimal separator. The screenshots of the run (and
# the program's output) stay in ARTIFACT_DIR.
# Exit status: 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or ImageMagick
# missing).
set -uo pipefail

if (($# < 3 || $# > 5)); then
    echo "usage: $0 NETREL DATA_DIR ARTIFACT_DIR [LOCALE [NETREL_CALC]]" >&2
    exit 2
fi
netrel=$(realpath "$1")
data=$(realpath "$2")
artifacts=$3
user_locale=${4:-ru_RU.UTF-8}
netrel_calc=${5:+$(realpath "$5")}
case $user_locale in
ru_RU*) separator=, ;;
*) separator=. ;;
esac
if ! locale -a 2>/dev/null | grep -qix "$(sed 's/UTF-8/utf8/I' <<<"$user_locale")"; then
    echo "FAIL: the locale $user_locale is not installed (scripts/setup generates it)" >&2
    exit 1
fi
timeout=${NETREL_E2E_TIMEOUT:-20} # seconds for any one wait
# ImageMagick's threads only cost time on a busy machine.
export MAGICK_THREAD_LIMIT=1

for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup installs it)" >&2
        exit 77
    fi
done
[[ -x $netrel ]] || { echo "FAIL: no program at $netrel" >&2; exit 1; }
[[ -f $data/vopros.txt ]] || { echo "FAIL: no data folder at $data" >&2; exit 1; }

mkdir -p "$artifacts"
artifacts=$(realpath "$artifacts")
rm -f "$artifacts"/*.png "$artifacts"/netrel.log
tmp=$(mktemp -d)
xvfb_pid=""
app_pid=""
step=0

mounted=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    [[ -n $mounted ]] && umount "$mounted" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

log() { printf '[e2e %6d ms] %s\n' $((($(date +%s%N) - started) / 1000000)) "$*"; }

fail() {
    echo "FAIL: $*" >&2
    import -window root "$artifacts/failure.png" 2>/dev/null
    echo "screenshots and the program's output: $artifacts" >&2
    exit 1
}

# Screen, text and window helpers: snap, pixel, wait_until, click, focus, ...
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_helpers.sh"

started=$(date +%s%N)

# --- the X server and the program -------------------------------------------

start_xvfb 1024x768 Xvfb
log "Xvfb on $DISPLAY"

# An installed tree, with copies that keep the source tree untouched whatever
# happens, started from a home folder without the program's data.
mkdir -p "$tmp/tree/bin" "$tmp/tree/share" "$tmp/home"
cp "$netrel" "$tmp/tree/bin/netrel"
[[ -n $netrel_calc ]] && cp "$netrel_calc" "$tmp/tree/bin/netrel-calc"
cp -r "$data" "$tmp/tree/share/netrel"
texts=$tmp/screen.txt
(cd "$tmp/home" && LANG=$user_locale LC_ALL=$user_locale NETREL_SCREEN_TEXT=$texts \
    QT_QPA_PLATFORM=xcb exec "$tmp/tree/bin/netrel" >"$artifacts/netrel.log" 2>&1) &
app_pid=$!

# --- start screen and registration ------------------------------------------

main=$(wait_for_window "Лабораторная работа по теме: Структурная надёжность сети") || exit 1
origin "$main"
log "main window $main, client at $ox,$oy"
# The picture buttons stand on the start picture; wait until it is painted
# (not the button-face grey of an empty window).
wait_until "the start picture" pixels_differ $((ox + 400)) $((oy + 250)) $((ox + 790)) $((oy + 575))
keep start
title_shots=("start 1 $ox $oy")

click "$main" $((62 + 90)) $((536 + 17)) # "Начать работу"
# The registration fields are white boxes on the button-face ground.
wait_for_pixel $((ox + 312 + 180)) $((oy + 176 + 22)) 255,255,255
keep registration

focus "$main"
type_into "$main" $((312 + 180)) $((176 + 22)) "Ivanov"
type_into "$main" $((312 + 180)) $((240 + 22)) "IKT-21"
click "$main" $((280 + 90)) $((360 + 17)) # "Продолжить"
# The menu: "Выход" on its silver ground, the other entries white.
wait_for_pixel $((ox + 8 + 704 + 55)) $((oy + 8 + 24 + 2)) 192,192,192
keep menu

# A chosen entry turns sky blue and stays so under the pointer.
entry_x=$((ox + 8 + 16 + 3))
entry_y=$((oy + 8 + 24 + 2))
[[ $(pixel $entry_x $entry_y) == 255,255,255 ]] ||
    fail "the entry \"Основные понятия\" is $(pixel $entry_x $entry_y) before any click, not white"
click "$main" $((8 + 16 + 80)) $((8 + 24 + 12)) # "Основные понятия"
wait_for_pixel $entry_x $entry_y 166,202,240
keep menu-entry-chosen
log "menu entry chosen: sky blue"

# --- the work window and the editor ------------------------------------------

click "$main" $((8 + 512 + 80)) $((8 + 24 + 12)) # "Выполнение работы"
workwin=$(wait_for_window "Выполнение работы") || exit 1
origin "$workwin"
log "work window $workwin, client at $ox,$oy"
wx=$ox
wy=$oy
# Chart region of the work window: Panel2 at 440,320 holds the 350 x 250 chart,
# whose curves lie right of x 25 and below the legend (y 30..220).
chart_x=$((wx + 440 + 26))
chart_y=$((wy + 320 + 28))
wait_until "the empty chart of the work window" some_colour $((wx + 440)) $((wy + 320)) 350 250 0,0,0
no_colour $chart_x $chart_y 300 193 255,0,0 || fail "the chart shows red curve pixels before any calculation"
keep work-window
# The two lines of "Исследование опыта" keep off the button's border: no text
# in the three rows next to its top and bottom border lines (the button is
# at 2,485 and 127 x 40).
for row in 1 36; do
    (($(count_dark $((wx + 2 + 4)) $((wy + 485 + row)) 119 3) == 0)) ||
        fail "text of the button \"Исследование опыта\" is too close to its border (rows $row to $((row + 2)))"
done

click "$workwin" $((144 + 128)) $((3 + 16)) # "  Редактировать план сети"
editor=$(wait_for_window "Редактирование сети (Опыт N1)") || exit 1
origin "$editor"
ex=$ox
ey=$oy
log "editor $editor, client at $ex,$ey"
wait_for_pixel $((ex + 2 + 400)) $((ey + 300)) 0,255,255 # the aqua plan

# Seven stations: two rows of three, 150 plan pixels apart, and one beside
# them (Panel1 is at 2,0). The work window with their result is the README's
# picture.
stations=("100 100" "250 100" "400 100" "100 250" "250 250" "400 250" "550 175")
for s in "${stations[@]}"; do
    read -r px py <<<"$s"
    click "$editor" $((2 + px)) $((py))
done
for s in "${stations[@]}"; do
    read -r px py <<<"$s"
    # The station picture covers the aqua plan at its centre.
    wait_until "a station at plan $px,$py" pixels_differ $((ex + 2 + px)) $((ey + py)) $((ex + 2 + 600)) $((ey + 400))
done
keep stations

click "$editor" $((144 + 8)) $((552 + 8)) # "Добавление/удаление соед. путей"
for pair in "1 2" "2 3" "4 5" "5 6" "1 4" "2 5" "3 7" "6 7"; do
    read -r a b <<<"$pair"
    read -r ax ay <<<"${stations[a - 1]}"
    read -r bx by <<<"${stations[b - 1]}"
    click "$editor" $((2 + ax)) $((ay))
    click "$editor" $((2 + bx)) $((by))
done
# The links are red lines between the station centres, drawn by the timer.
for mid in "175 100" "325 100" "175 250" "325 250" "100 175" "250 175"; do
    read -r mx my <<<"$mid"
    wait_until "a red link line at plan $mx,$my" some_colour $((ex + 2 + mx - 5)) $((ey + my - 3)) 10 7 255,0,0
done
# No link between stations 3 and 6.
no_colour $((ex + 2 + 390)) $((ey + 150)) 20 50 255,0,0 || fail "a red line between stations 3 and 6 on the plan"
keep links

click "$editor" $((368 + 48)) $((528 + 21)) # "Завершить"
wait_for_no_window "Редактирование сети (Опыт N1)"
log "editor closed"

# --- the calculation ---------------------------------------------------------

# The work plan shows the links at half scale.
wait_until "the links on the work window's plan" some_colour $((wx + 8)) $((wy + 40)) 395 270 255,0,0
focus "$workwin"
type_into "$workwin" $((262 + 36)) $((313 + 8)) "95"
type_into "$workwin" $((176 + 28)) $((337 + 8)) "100"
type_into "$workwin" $((344 + 20)) $((337 + 8)) "2"
snap
keep inputs
no_colour $chart_x $chart_y 300 193 255,0,0 || fail "the chart shows red curve pixels before the calculation"

click "$workwin" $((0 + 64)) $((528 + 20)) # "Расcчитать"
# Rank 1 is drawn in red, rank 2 in green, from the origin up to 0.95.
wait_until "the red curve of rank 1 in the work window's chart" some_colour $chart_x $chart_y 300 193 255,0,0
some_colour $chart_x $chart_y 300 193 0,255,0 || fail "no green curve of rank 2 in the chart"
# The curves end at coefficient 0.95: nothing of them right of x = 25 + 285.
no_colour $((wx + 440 + 25 + 287)) $chart_y 30 193 255,0,0 || fail "red pixels right of the last point"
keep calculated
log "calculated: red and green curves drawn"
# The work window as a teacher sees it, for the README.
import -window "$workwin" "$artifacts/work-window.png" 2>/dev/null || fail "no screenshot of the work window"

# The availability tables: the user's separator, once, in every fraction
# (0.95 ^ (19.05 / 100) rounds to 0.99; the diagonal and missing links are -1).
wait_for_text "^StringGrid4\[[0-9]+,[0-9]+\]: 0[.,]99$"
fractions=$(fraction_cells StringGrid4)
sep_re=${separator/./\\.}
[[ -n $fractions ]] || fail "the link table shows no fraction"
bad=$(grep -Ev "^0${sep_re}[0-9]+$" <<<"$fractions")
[[ -z $bad ]] || fail "link table cells not written as 0${separator}xx in $user_locale: $(tr '\n' ' ' <<<"$bad")"
log "link table fractions: $(sort -u <<<"$fractions" | tr '\n' ' ')"

# A letter in the coefficient field: the message box carries the program's title.
type_into "$workwin" $((262 + 36)) $((313 + 8)) "x"
msgbox=$(wait_for_window "Структурная надёжность сети") || exit 1
wait_for_text "Сюда можно вводить ТОЛЬКО цифры"
snap
keep message-box
focus "$msgbox"
xdo key Return
wait_for_no_window "Структурная надёжность сети"
log "message box titled with the program's title"

# --- the comparison ------------------------------------------------------------

click "$workwin" $((456 + 160)) $((288 + 12)) # "Сравнение результатов"
compare=$(wait_for_window "Сравнение результатов") || exit 1
origin "$compare"
log "comparison window $compare, client at $ox,$oy"
# Quadrant 1: Panel1 at 8,32 holds experiment 1's chart.
wait_until "the red curve in quadrant 1" some_colour $((ox + 8 + 26)) $((oy + 32 + 28)) 300 193 255,0,0
# Quadrant 2 was never calculated: no curves there.
no_colour $((ox + 432 + 26)) $((oy + 32 + 28)) 300 193 255,0,0 || fail "quadrant 2 shows a curve"
wait_for_text "^[^:]*: Кгот\.: 0${sep_re}95$"
keep comparison

# "Изменить" goes back to experiment 1 without any message box.
click "$compare" $((8 + 280 + 32)) $((8 + 3 + 10))
sleep 1
[[ -z $(find_window "Структурная надёжность сети") ]] || { snap; keep change-box; fail "a message box after \"Изменить\""; }
shows_text "Сюда можно" && fail "the digits-only message is on screen after \"Изменить\""
wait_for_text "^Edit1: 95$"
log "\"Изменить\": no message box, coefficient field 95"

# --- saving, the report and opening, through the real file dialogs -----------

# file_dialog KEYS CAPTION PATH: the command's dialog opens with the file name
# field focused; the typed path and Return accept it.
file_dialog() {
    focus "$workwin"
    xdo key "$1"
    local dialog
    dialog=$(wait_for_window "$2") || exit 1
    snap
    keep "dialog-${1/+/-}"
    focus "$dialog"
    xdo key ctrl+a
    xdo type --delay 20 "$3"
    xdo key Return
    wait_for_no_window "$2"
}
mkdir -p "$tmp/out"
file_dialog ctrl+s "Сохранить опыты" "$tmp/out/work.netrel"
wait_until "the saved work file" test -s "$tmp/out/work.netrel"
head -n 1 "$tmp/out/work.netrel" | grep -qx "netrel-work 5" || fail "the saved file does not start with its version line"
# What the program saved, a teacher's check makes again number for number.
if [[ -n $netrel_calc ]]; then
    verdict=$(cd "$tmp/home" && LANG=$user_locale LC_ALL=$user_locale \
        "$tmp/tree/bin/netrel-calc" --verify "$tmp/out/work.netrel") ||
        fail "netrel-calc --verify does not pass the saved work: $verdict"
    [[ $verdict == *": результаты воспроизводятся" ]] || fail "netrel-calc --verify said: $verdict"
    log "the saved work verifies: $verdict"
fi
file_dialog ctrl+p "Отчёт в PDF" "$tmp/out/report.pdf"
wait_until "the PDF report" test -s "$tmp/out/report.pdf"
if command -v pdftotext >/dev/null; then
    report_text=$(pdftotext -layout "$tmp/out/report.pdf" - 2>/dev/null)
    grep -q "Ivanov" <<<"$report_text" || fail "the report does not name the student"
    grep -q "0${sep_re}95" <<<"$report_text" || fail "the report lacks the coefficient 0${separator}95"
fi
cp "$tmp/out/report.pdf" "$tmp/out/work.netrel" "$artifacts/"
log "saved the work and the report through the file dialogs"

# Another experiment chosen, then the saved work opened again: experiment 1
# comes back with its fields.
focus "$workwin"
type_into "$workwin" $((262 + 36)) $((313 + 8)) "7"
file_dialog ctrl+o "Открыть опыты" "$tmp/out/work.netrel"
sleep 0.5
[[ -z $(find_window "Структурная надёжность сети") ]] || { snap; keep open-box; fail "a message box after opening the saved work"; }
wait_for_text "^Edit1: 95$"
wait_for_text "^Edit3: 100$"
log "opened the saved work again"

# The window's commands with the focus in each of the three fields: a line
# edit on X11 would take Ctrl+E for the end of its line.
fields=("262 313 Edit1" "176 337 Edit3" "344 337 Edit2")
explore_caption=""
for field in "${fields[@]}"; do
    read -r fx fy fname <<<"$field"
    for command in "ctrl+s Сохранить опыты" "ctrl+o Открыть опыты" "ctrl+p Отчёт в PDF"; do
        read -r keys caption <<<"$command"
        focus "$workwin"
        click "$workwin" $((fx + 10)) $((fy + 8))
        xdo key "$keys"
        dialog=$(wait_for_window "$caption") || exit 1
        focus "$dialog"
        xdo key Escape
        wait_for_no_window "$caption"
    done
    # The exploration window shows its caption over the work window's plan
    # title; with the work window raised again, Ctrl+E must bring it back.
    focus "$workwin"
    click "$workwin" $((fx + 10)) $((fy + 8))
    xdo key ctrl+e
    explore=$(wait_for_window "Исследование опыта") || exit 1
    origin "$explore"
    caption_area() { region_hash $((ox + 8)) $((oy + 4)) 400 20; }
    if [[ -z $explore_caption ]]; then
        sleep 0.5
        snap
        explore_caption=$(caption_area)
        keep explore-from-field
    else
        shows_caption() { [[ $(caption_area) == "$explore_caption" ]]; }
        wait_until "Ctrl+E with the focus in $fname to bring the exploration window up" shows_caption
    fi
done
log "Ctrl+S, Ctrl+O, Ctrl+P and Ctrl+E work with the focus in each of the three fields"

# A full disk while saving over an earlier file (the overwrite confirmed with
# "Да"): a box names the file and the reason, and the earlier file stays byte
# for byte. Needs a small tmpfs, which only root may mount.
small=$tmp/small
mkdir -p "$small"
if mount -t tmpfs -o size=64k tmpfs "$small" 2>/dev/null; then
    mounted=$small
    file_dialog ctrl+s "Сохранить опыты" "$small/work.netrel"
    wait_until "the saved work on the small disk" test -s "$small/work.netrel"
    cp "$small/work.netrel" "$tmp/before-full.netrel"
    dd if=/dev/zero of="$small/filler" bs=1k 2>/dev/null
    focus "$workwin"
    xdo key ctrl+s
    dialog=$(wait_for_window "Сохранить опыты") || exit 1
    focus "$dialog"
    xdo key ctrl+a
    xdo type --delay 20 "$small/work.netrel"
    xdo key Return
    # Qt's question "work.netrel уже существует. Заменить его?" has "Нет"
    # focused: one step back to "Да".
    sleep 1
    xdo key shift+Tab space
    msgbox=$(wait_for_window "Структурная надёжность сети") || exit 1
    wait_for_text "Не удалось сохранить опыты в файл «$small/work.netrel»: .+"
    snap
    keep full-disk
    cmp -s "$small/work.netrel" "$tmp/before-full.netrel" || fail "the full disk changed the earlier file"
    focus "$msgbox"
    xdo key Return
    wait_for_no_window "Структурная надёжность сети"
    log "a full disk: the box names the file and the reason, the earlier file stays"
else
    log "a full disk: not tried (mounting a tmpfs needs root)"
fi

# --- the test --------------------------------------------------------------------

# Back to the main window, as a click on it would bring it up.
focus "$main"
origin "$main"
wait_for_pixel $((ox + 8 + 704 + 55)) $((oy + 8 + 24 + 2)) 192,192,192
click "$main" $((8 + 464 + 20)) $((8 + 24 + 12)) # "Тест"
test=$(wait_for_window "Тест по теме: Структурная надёжность сети") || exit 1
origin "$test"
tx=$ox
ty=$oy
log "test window $test, client at $tx,$ty"
# "Далее" shows its word in olive while it is enabled.
olive=128,128,0
wait_until "the enabled button \"Далее\"" some_colour $((tx + 24)) $((ty + 416)) 641 49 $olive
keep test-start

# Each press puts the next question number on screen (Label2 at 40,16); wait
# for that change before the next press, so every press is counted.
questions=15
number_area() { region_hash $((tx + 40)) $((ty + 10)) 300 50; }
number_changed() { [[ $(number_area) != "$before" ]]; }
for ((q = 1; q <= questions; q++)); do
    snap
    before=$(number_area)
    click "$test" $((24 + 320)) $((416 + 24)) # "Далее"
    wait_until "the test to move on after press $q" number_changed
    if ((q < questions)); then
        some_colour $((tx + 24)) $((ty + 416)) 641 49 $olive ||
            fail "\"Далее\" is disabled after $q of $questions questions"
    fi
done
wait_until "\"Далее\" to be disabled after $questions questions" no_colour $((tx + 24)) $((ty + 416)) 641 49 $olive
# The end screen: the surname line in red at the top.
wait_until "the red result line" some_colour $((tx + 30)) $((ty + 10)) 640 50 255,0,0
keep test-finished
log "test finished after $questions presses"

# --- leaving ---------------------------------------------------------------------

focus "$main"
origin "$main"
click "$main" $((8 + 704 + 28)) $((8 + 24 + 12)) # "Выход"
box=$(wait_for_window "Предупреждение") || exit 1
origin "$box"
[[ $ox -eq 300 && $oy -eq 300 ]] || fail "the exit box is at $ox,$oy, not at 300,300"
snap
keep exit-question
focus "$box"
xdo key Return

deadline=$((SECONDS + timeout))
while kill -0 "$app_pid" 2>/dev/null; do
    ((SECONDS >= deadline)) && fail "netrel is still running ${timeout}s after OK in the exit box"
    sleep 0.05
done
wait "$app_pid"
status=$?
app_pid=""
((status == 0)) || fail "netrel ended with status $status"

# --- the start screen at 200 % ------------------------------------------------
# A second X server large enough for the main window at twice its size; Qt
# scales as on a laptop whose desktop is set to 200 %.
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
start_xvfb 1700x1300 "the second Xvfb"
(cd "$tmp/home" && LANG=$user_locale LC_ALL=$user_locale QT_SCALE_FACTOR=2 \
    QT_QPA_PLATFORM=xcb exec "$tmp/tree/bin/netrel" >"$artifacts/netrel-200.log" 2>&1) &
app_pid=$!
main=$(wait_for_window "Лабораторная работа по теме: Структурная надёжность сети") || exit 1
origin "$main"
log "main window at 200 %: $main, client at $ox,$oy"
wait_until "the start picture at 200 %" pixels_differ $((ox + 800)) $((oy + 500)) $((ox + 1580)) $((oy + 1150))
# Twice the size: the picture buttons stand at twice their places.
wait_until "the button \"Начать работу\" at 200 %" some_colour $((ox + 124)) $((oy + 1072)) 360 70 0,0,230
keep start-200
title_shots+=("start-200 2 $ox $oy")
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=""

# --- the title, read as a student reads it ------------------------------------
# Tesseract (Russian) reads the title band of the start screen at 100 % and at
# 200 %. It confuses ё and е now and then, so both sides are compared with ё
# written as е; н read as и (the fault of a wrong italic face) still fails.
if command -v tesseract >/dev/null && tesseract --list-langs 2>/dev/null | grep -qx rus; then
    for title_shot in "${title_shots[@]}"; do
        read -r name scale cx cy <<<"$title_shot"
        file=$(ls "$artifacts"/[0-9][0-9]-"$name".png | head -n 1)
        title=$artifacts/$name-title.png
        convert "$file" -crop "$((800 * scale))x$((175 * scale))+$cx+$((cy + 20 * scale))" +repage \
            -colorspace Gray -negate "$title"
        read_text=$(tesseract "$title" - -l rus --psm 6 2>/dev/null | tr '\n' ' ' | sed 's/ё/е/g; s/Ё/Е/g')
        log "OCR of the title at ${scale}00 %: $read_text"
        grep -q "Структурная Надежность" <<<"$read_text" ||
            fail "OCR of the start screen at ${scale}00 % does not find \"Структурная Надёжность\": $read_text"
    done
else
    log "no OCR: tesseract with the Russian language is not installed (scripts/setup installs it)"
fi

rm -f "$artifacts/current.png"
log "PASS: netrel ended with status 0; screenshots in $artifacts"
