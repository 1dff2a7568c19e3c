#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, of the screen size given: Xvfb picks a free
# display number itself (-displayfd), so that runs at the same time, of this checkout or another,
# never share one. The display goes when the command ends; its status is the command's.
# Not a test itself. Usage: virtual_display.bash WxH COMMAND [ARG...]
set -euo pipefail
size=$1
shift
numbers=$(mktemp -u)
mkfifo "$numbers"
Xvfb -screen 0 "${size}x24" -nolisten tcp -displayfd 3 3>"$numbers" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$numbers"' EXIT
read -r -t 30 number <"$numbers" || { echo "virtual display: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$number" "$@"
