#!/bin/sh
# Checks the relay's systemd unit with systemd-analyze verify, its ExecStart pointed at the built program.
# Usage: verify-unit.sh UNIT PROGRAM. Prints a skip notice (and succeeds) where systemd-analyze is missing.
set -eu
unit=$1
program=$2
if ! command -v systemd-analyze >/dev/null 2>&1; then
    echo "skipped: systemd-analyze is not installed"
    exit 0
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
sed "s|/usr/bin/cellbreak-relay|$program|" "$unit" >"$dir/cellbreak-relay.service"
systemd-analyze verify "$dir/cellbreak-relay.service"
echo "cellbreak-relay.service verifies"
