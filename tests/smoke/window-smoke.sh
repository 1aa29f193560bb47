#!/usr/bin/env bash
# The game in a real window on a virtual X server: wait for the main menu,
# click the play button, check that the level selection started and showed the
# advert, close the window and check that the game ended cleanly.
#
# Usage: window-smoke.sh TINDLEBROOK CLOSE_WINDOW [ASSET_DIR]
#   TINDLEBROOK   the game binary
#   CLOSE_WINDOW  the helper that sends a window its close request
#   ASSET_DIR     passed to the game as --assets (optional)
# Xvfb and xdotool are taken from $XVFB and $XDOTOOL, or from the PATH.
set -u

game_bin=${1:?usage: window-smoke.sh TINDLEBROOK CLOSE_WINDOW [ASSET_DIR]}
close_window=${2:?usage: window-smoke.sh TINDLEBROOK CLOSE_WINDOW [ASSET_DIR]}
asset_dir=${3:-}
xvfb=${XVFB:-Xvfb}
xdotool=${XDOTOOL:-xdotool}

work=$(mktemp -d "${TMPDIR:-/tmp}/tb-smoke-XXXXXX")
xvfb_pid=""
game_pid=""

# Stops a process of this test: politely, then for sure.
stop() {
    kill "$1" 2>/dev/null
    local tries=50
    while ((tries-- > 0)) && kill -0 "$1" 2>/dev/null; do
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

cleanup() {
    if [[ -n $game_pid ]] && kill -0 "$game_pid" 2>/dev/null; then
        stop "$game_pid"
    fi
    if [[ -n $xvfb_pid ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
        stop "$xvfb_pid"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "window smoke test: $*" >&2
    if [[ -s $work/trace ]]; then
        echo "--- trace" >&2
        cat "$work/trace" >&2
    fi
    if [[ -s $work/stderr ]]; then
        echo "--- game's standard error" >&2
        cat "$work/stderr" >&2
    fi
    exit 1
}

# Polls a command for up to $1 seconds.
wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    while ((tries-- > 0)); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

trace_has() { grep -qE "^[0-9]+\.[0-9]{3} $1\$" "$work/trace"; }
# While the game runs: stops the test at once when it has gone.
running_and() {
    if [[ -n $game_pid ]] && ! kill -0 "$game_pid" 2>/dev/null; then
        wait "$game_pid"
        local status=$?
        game_pid=""
        fail "the game exited early, with $status"
    fi
    "$@"
}
file_not_empty() { [[ -s $1 ]]; }

# Xvfb picks a free display itself and writes its number to fd 3.
"$xvfb" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 10 file_not_empty "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY

args=(--trace)
if [[ -n $asset_dir ]]; then
    args+=(--assets "$asset_dir")
fi
# On X11, SDL opens the system's D-Bus library and leaves its global state
# behind at exit (SDL 2.26 does not shut D-Bus down), which a sanitizer build
# would report as leaks. The game's own memory is leak-checked by the unit
# tests, which run the same windowed game on SDL's dummy video driver.
SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$game_bin" "${args[@]}" >"$work/trace" 2>"$work/stderr" &
game_pid=$!

find_window() { window=$("$xdotool" search --onlyvisible --name '^Tindlebrook$' 2>/dev/null | head -n 1) && [[ -n $window ]]; }
window=""
# The window is shown once the launch has run the main menu.
wait_for 20 running_and find_window || fail "no window titled Tindlebrook appeared"
trace_has "scene MainScreen" || fail "the main menu did not start"
# Xvfb offers OpenGL only through a software rasteriser, if at all: the game draws with SDL's software renderer.
trace_has "renderer software \(.*\)" || fail "the trace does not say that the software renderer draws"

# The play button is at layout (468, 274) on the 1024x768 window; y points up.
# A click that arrives while the window is still being mapped can be lost, so
# it is repeated until the main menu logs it (the menu logs every touch).
# mousemove --sync waits for the pointer to arrive, forever if it is there
# already, so each attempt starts from the corner, outside the window.
clicked() { trace_has "log locationX:468 locationY:274"; }
for _ in 1 2 3; do
    "$xdotool" mousemove 0 0 || fail "xdotool could not move the pointer"
    "$xdotool" mousemove --sync --window "$window" 468 $((768 - 274)) click 1 || fail "xdotool could not click"
    if wait_for 2 running_and clicked; then
        break
    fi
done
clicked || fail "the main menu did not hear the click"
wait_for 10 running_and trace_has "scene LevelScreen" || fail "the click did not start the level selection"
wait_for 5 running_and trace_has "host showInterstitial" || fail "the level selection did not show the advert"

"$close_window" "$window" || fail "could not ask the window to close"
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
wait_for 10 ended || fail "the game did not end after its window was closed"
wait "$game_pid"
status=$?
game_pid=""
((status == 0)) || fail "the game exited with $status"
trace_has "end" || fail "the trace does not show the end of the engine"
echo "window smoke test: passed"
