#!/usr/bin/env bash
# Builds the game and plays it. With no display it runs headless and prints the round.
# Any arguments are passed to the client. With none: in a window the game opens at the main menu
# with two practice robbers waiting in the worldwide room "Practice Yard" (Worldwide, US); headless,
# three practice robbers play a round at once and the account is printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Only the programs a round runs: the client and the practice robbers it starts (not the tests,
# benchmarks and fuzzers, which scripts/test.sh builds).
"$root/scripts/build.sh" default cellbreak cellbreak-sim >&2
client="$root/build/default/apps/cellbreak/cellbreak"
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    [ ${#args[@]} -eq 0 ] && args=(--practice-robbers 3)
    args=(--headless "${args[@]}")
else
    [ ${#args[@]} -eq 0 ] && args=(--lobby-robbers 2)
fi
exec "$client" "${args[@]}"
