# The helpers of e2e.sh, sourced by it: the X server, screenshots and their
# pixels, the texts the windows show, and windows found, clicked and typed
# into with xdotool. They use e2e.sh's globals (artifacts, timeout, app_pid, texts).

# --- the X server -----------------------------------------------------------

# start_xvfb WIDTHxHEIGHT NAME: starts an X server of that size and sets
# DISPLAY and xvfb_pid.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$tmp/$2.display" 2>"$tmp/$2.log" &
    xvfb_pid=$!
    local deadline=$((SECONDS + timeout))
    until [[ -s $tmp/$2.display ]]; do
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$tmp/$2.log" >&2; fail "$2 did not start"; }
        ((SECONDS >= deadline)) && fail "$2 did not report its display"
        sleep 0.05
    done
    DISPLAY=:$(head -n 1 "$tmp/$2.display")
    export DISPLAY
}

# --- screen helpers ---------------------------------------------------------
# fail inside $(...) ends only that subshell; callers that take a window id or
# a position that way add "|| exit 1".

# Takes a screenshot into $shot.
snap() {
    shot=$artifacts/current.png
    import -window root "$shot" 2>/dev/null || fail "could not take a screenshot"
}

# Keeps the last screenshot under a step name, for a person to look at.
keep() {
    step=$((step + 1))
    cp "$shot" "$(printf '%s/%02d-%s.png' "$artifacts" "$step" "$1")"
}

# pixel X Y [X Y...]: prints "r,g,b" of the screenshot's pixels at screen
# x, y, separated by blanks (one convert for all of them).
pixel() {
    local format="" sep=""
    while (($# >= 2)); do
        format+="$sep%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]"
        sep=" "
        shift 2
    done
    convert "$shot" -format "$format" info:
}

# Prints how many pixels of the screen rectangle x y w h have exactly the
# colour r,g,b.
count_colour() {
    local x=$1 y=$2 w=$3 h=$4 colour="rgb($5)"
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -alpha off \
        -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Prints how many pixels of the screen rectangle x y w h are dark, as text
# is (under 40 % grey), and the light faces and grey borders of controls are
# not.
count_dark() {
    convert "$shot" -crop "${3}x${4}+${1}+${2}" +repage -alpha off -colorspace gray \
        -threshold 40% -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}

# wait_until DESCRIPTION COMMAND...: takes screenshots until COMMAND succeeds.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + timeout))
    while true; do
        snap
        if "$@"; then
            return 0
        fi
        if ((SECONDS >= deadline)); then
            fail "timed out after ${timeout}s waiting for $what"
        fi
        sleep 0.1
    done
}

# Prints a hash of the screenshot's pixels in the rectangle x y w h.
region_hash() {
    convert "$shot" -crop "${3}x${4}+${1}+${2}" +repage -format '%#' info:
}

pixel_is() { [[ $(pixel "$1" "$2") == "$3" ]]; }
pixels_differ() {
    local a b
    read -r a b <<<"$(pixel "$@")"
    [[ $a != "$b" ]]
}
some_colour() { (($(count_colour "$@") > 0)); }
no_colour() { (($(count_colour "$@") == 0)); }

# wait_for_pixel X Y R,G,B
wait_for_pixel() {
    wait_until "pixel ($1,$2) to become $3" pixel_is "$@"
}

# --- what the windows show as text ---------------------------------------------

# shows_text PATTERN: the windows show a line matching the extended regular
# expression (lines are "object: text").
shows_text() { [[ -f $texts ]] && grep -Eq -- "$1" "$texts"; }
wait_for_text() {
    wait_until "the text /$1/ on screen" shows_text "$1"
}
# The texts of the cells of a table that hold a fraction.
fraction_cells() { grep -E "^$1\[[0-9]+,[0-9]+\]: .*[0-9][.,][0-9]" "$texts" | sed 's/^[^:]*: //'; }

# --- window helpers ---------------------------------------------------------

# xdotool with a bound: its --sync waits can otherwise wait for ever.
xdo() {
    timeout 10 xdotool "$@" || fail "xdotool $* failed"
}

# Prints the id of the visible window whose caption is exactly $1.
find_window() {
    local pattern
    # xdotool takes a regular expression; the captions hold parentheses.
    # shellcheck disable=SC2001
    pattern="^$(sed 's/[][().*^$+?{}|\\]/\\&/g' <<<"$1")\$"
    timeout 10 xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1
}

# wait_for_window CAPTION: prints the window's id once it is shown.
wait_for_window() {
    local deadline=$((SECONDS + timeout)) id
    while true; do
        id=$(find_window "$1")
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        kill -0 "$app_pid" 2>/dev/null || fail "netrel ended while waiting for the window \"$1\""
        ((SECONDS >= deadline)) && fail "timed out after ${timeout}s waiting for the window \"$1\""
        sleep 0.05
    done
}

wait_for_no_window() {
    local deadline=$((SECONDS + timeout))
    while [[ -n $(find_window "$1") ]]; do
        ((SECONDS >= deadline)) && fail "the window \"$1\" is still shown after ${timeout}s"
        sleep 0.05
    done
}

# Sets ox, oy to the screen position of the window's client area (there is no
# window manager, so there is no frame).
origin() {
    local geometry
    geometry=$(xdo getwindowgeometry --shell "$1" | xy) || exit 1
    read -r ox oy <<<"$geometry"
}

# Reads xdotool's --shell output and prints "X Y".
xy() { awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }'; }

# click WINDOW X Y [BUTTON]: clicks at client coordinates of the window.
click() {
    origin "$1"
    move_pointer $((ox + $2)) $((oy + $3))
    xdo click "${4:-1}"
}

# Moves the pointer and waits until it is there (xdotool's --sync would wait
# for ever when the pointer is already in place).
move_pointer() {
    local x y location
    location=$(xdo getmouselocation --shell | xy) || exit 1
    read -r x y <<<"$location"
    if [[ $x != "$1" || $y != "$2" ]]; then
        xdo mousemove --sync "$1" "$2"
    fi
}

# Gives the window the keyboard focus, as a click on its caption would.
focus() {
    xdo windowraise "$1" windowfocus --sync "$1"
}

# Types text into the field at client x, y of the window.
type_into() {
    click "$1" "$2" "$3"
    xdo type --delay 30 "$4"
}

