# Sourced by the end-to-end test runner:
#
#   source tests/e2e/environment.sh
#   trap stop_test_environment EXIT
#   start_test_environment || exit 1
#
# start_test_environment brings up two virtual X displays, a 640x480 main one
# and a 4000x3000 large one, and the fresh Wine prefixes of _quessa_sessions,
# each served by a persistent wineserver whose services wineboot has already
# started. Starting them up front keeps Wine's background services from
# inheriting the pipes of the first test, which would otherwise hang ctest.
# It exports
#   QUESSA_DISPLAY, QUESSA_WINEPREFIX              the main display and prefix
#   QUESSA_LARGE_DISPLAY, QUESSA_LARGE_WINEPREFIX  the large ones
#   QUESSA_WINEPREFIX_120DPI,                      prefixes whose programs see
#   QUESSA_LARGE_WINEPREFIX_168DPI                 the screen at that dpi, on
#                                                  the main or large display
#   DISPLAY, WINEPREFIX, WINEDEBUG=-all            the main ones, for test
#                                                  programs ctest runs under wine
# stop_test_environment ends all of it; calling it again does nothing.
#
# Being sourced, it leaves the caller's shell options alone, and works under
# set -u and set -e alike. The helpers report through variables rather than $(...): a command
# substitution runs in a subshell, which would lose the pids and folders
# recorded for stop_test_environment.

# The prefixes, one a line: the display it shows on and the dots per inch
# its programs see. 96 is Wine's own; any other is set in the prefix's
# registry right after its boot, before any test program starts there, and
# programs started afterwards see it.
_quessa_sessions=("main 96" "large 96" "main 120" "large 168")

# Sourcing the file again must not forget what an earlier start recorded.
declare -p _quessa_xvfb_pids >/dev/null 2>&1 || _quessa_xvfb_pids=()
declare -p _quessa_wineprefixes >/dev/null 2>&1 || _quessa_wineprefixes=()

# Starts Xvfb with screen geometry $2 on the first display number from $1 on
# that looks free, and sets _quessa_display_number once its socket is up.
# Another server may take the same number between the check and the start:
# the display is ours only when the lock file holds our server's pid, and a
# server that ends early moves the search on.
_quessa_start_xvfb() {
    local number=$1 geometry=$2 pid attempt owner
    while [ "$number" -lt 1000 ]; do
        if [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; then
            number=$((number + 1))
            continue
        fi
        Xvfb ":$number" -screen 0 "$geometry" -nolisten tcp </dev/null >/dev/null 2>&1 &
        pid=$!
        # Up to 10 s for the socket.
        for ((attempt = 0; attempt < 200; attempt++)); do
            kill -0 "$pid" 2>/dev/null || break
            if [ -S "/tmp/.X11-unix/X$number" ] && read -r owner 2>/dev/null <"/tmp/.X$number-lock" &&
                [ "$owner" = "$pid" ]; then
                _quessa_xvfb_pids+=("$pid")
                _quessa_display_number=$number
                return 0
            fi
            sleep 0.05
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        number=$((number + 1))
    done
    echo "environment.sh: no display could be started for a $geometry screen" >&2
    return 1
}

# Creates a fresh prefix with its persistent server and sets
# _quessa_wineprefix to its folder. wineserver puts itself in the background
# once it holds the prefix, so wineboot cannot start a server of its own that
# is tied to our output.
_quessa_create_wineprefix() {
    _quessa_wineprefix=$(mktemp -d) || return 1
    _quessa_wineprefixes+=("$_quessa_wineprefix")
    WINEPREFIX=$_quessa_wineprefix setsid wineserver -p </dev/null >/dev/null 2>&1
}

# Runs wineboot for prefix $2 on display number $1, and gives its programs
# the screen at $3 dots per inch. A program that crashes then ends with its
# exception code instead of waiting in a crash dialog that no test would
# close.
_quessa_boot_wineprefix() {
    local number=$1 prefix=$2 dpi=$3
    _quessa_wine "$number" "$prefix" wineboot &&
        _quessa_wine "$number" "$prefix" wine reg add 'HKCU\Software\Wine\WineDbg' \
            /v ShowCrashDialog /t REG_DWORD /d 0 /f &&
        { [ "$dpi" -eq 96 ] || _quessa_wine "$number" "$prefix" wine reg add 'HKCU\Control Panel\Desktop' \
            /v LogPixels /t REG_DWORD /d "$dpi" /f; }
}

# Runs command $3... with prefix $2 on display number $1, its output detached.
_quessa_wine() {
    DISPLAY=":$1" WINEPREFIX=$2 WINEDEBUG=-all "${@:3}" </dev/null >/dev/null 2>&1
}

# Sets _quessa_variable to the name under which the prefix of screen $1 (main
# or large) at $2 dots per inch is exported.
_quessa_prefix_variable() {
    _quessa_variable=QUESSA_WINEPREFIX
    [ "$1" = main ] || _quessa_variable=QUESSA_LARGE_WINEPREFIX
    [ "$2" -eq 96 ] || _quessa_variable+="_$2DPI"
}

# Debian's wineserver keeps its socket in a folder of its own under the
# temporary directory and names that folder in the prefix's file wineserver.
_quessa_remove_server_folder() {
    local name
    read -r name 2>/dev/null <"$1/wineserver" || return 0
    case $name in
        wine-*) [[ $name == */* ]] || rm -rf -- "${TMPDIR:-/tmp}/$name" ;;
    esac
}

# Ends prefix $1's server and removes the prefix.
_quessa_end_wineprefix() {
    WINEPREFIX=$1 wineserver -k </dev/null >/dev/null 2>&1 || true
    # Up to 10 s for the server to let go of the prefix before it goes.
    WINEPREFIX=$1 timeout 10 wineserver -w </dev/null >/dev/null 2>&1 || true
    _quessa_remove_server_folder "$1"
    rm -rf -- "$1"
}

start_test_environment() {
    local main_number large_number session index screen dpi number failed=0
    local -a prefixes=() boots=()
    if ! { _quessa_start_xvfb 90 640x480x24 && main_number=$_quessa_display_number &&
        _quessa_start_xvfb $((main_number + 1)) 4000x3000x24 && large_number=$_quessa_display_number; }; then
        stop_test_environment
        return 1
    fi
    for session in "${_quessa_sessions[@]}"; do
        if ! _quessa_create_wineprefix; then
            echo "environment.sh: could not start a Wine prefix's server" >&2
            stop_test_environment
            return 1
        fi
        prefixes+=("$_quessa_wineprefix")
    done
    # All at once: four boots take hardly longer than one.
    for index in "${!_quessa_sessions[@]}"; do
        read -r screen dpi <<<"${_quessa_sessions[index]}"
        number=$main_number
        [ "$screen" = main ] || number=$large_number
        _quessa_boot_wineprefix "$number" "${prefixes[index]}" "$dpi" &
        boots+=($!)
    done
    for index in "${!boots[@]}"; do
        wait "${boots[index]}" || failed=1
    done
    if [ "$failed" -ne 0 ]; then
        echo "environment.sh: wineboot failed" >&2
        stop_test_environment
        return 1
    fi
    for index in "${!_quessa_sessions[@]}"; do
        read -r screen dpi <<<"${_quessa_sessions[index]}"
        _quessa_prefix_variable "$screen" "$dpi"
        export "$_quessa_variable=${prefixes[index]}"
    done
    export QUESSA_DISPLAY=":$main_number" QUESSA_LARGE_DISPLAY=":$large_number"
    export DISPLAY=$QUESSA_DISPLAY WINEPREFIX=$QUESSA_WINEPREFIX WINEDEBUG=-all
}

stop_test_environment() {
    local prefix pid session screen dpi
    local -a ends=()
    # All at once: each server takes most of a second to end.
    for prefix in "${_quessa_wineprefixes[@]}"; do
        _quessa_end_wineprefix "$prefix" &
        ends+=($!)
    done
    for pid in "${ends[@]}"; do
        wait "$pid" || true
    done
    _quessa_wineprefixes=()
    for pid in "${_quessa_xvfb_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    _quessa_xvfb_pids=()
    for session in "${_quessa_sessions[@]}"; do
        read -r screen dpi <<<"$session"
        _quessa_prefix_variable "$screen" "$dpi"
        unset "$_quessa_variable"
    done
    unset QUESSA_DISPLAY QUESSA_LARGE_DISPLAY
    return 0
}
