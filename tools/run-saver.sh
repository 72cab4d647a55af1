#!/usr/bin/env bash
# Runs the screen saver with a switch (default /S): builds it first when
# needed, and starts it under Wine on the current display when not on Windows.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
switch=${1-/S}

case "$(uname -s)" in
MINGW* | MSYS* | CYGWIN*)
    cmd //c "$(cygpath -w build/windows/bin/quessa1.scr)" "$switch"
    exit
    ;;
esac

bash tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
if [ -z "${DISPLAY:-}" ]; then
    echo "run-saver: no X display (DISPLAY is not set)" >&2
    exit 1
fi
WINEDEBUG=${WINEDEBUG:--all} exec wine build/windows/bin/quessa1.scr "$switch"
