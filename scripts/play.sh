#!/usr/bin/env bash
# Builds the game and plays it. With no display it runs headless and prints the round.
# Any arguments are passed to the client; with none, three practice robbers join the round.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Only the programs a round runs: the client and the practice robbers it starts (not the tests,
# benchmarks and fuzzers, which scripts/test.sh builds).
"$root/scripts/build.sh" default cellbreak cellbreak-sim >&2
client="$root/build/default/apps/cellbreak/cellbreak"
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--practice-robbers 3)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    args=(--headless "${args[@]}")
fi
exec "$client" "${args[@]}"
