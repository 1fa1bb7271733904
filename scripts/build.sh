#!/usr/bin/env bash
# Installs what is missing, configures and builds one preset (default: "default"); targets named
# after the preset are built alone (scripts/play.sh builds only the programs it runs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
shift || true
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" --target "$@"
else
    cmake --build --preset "$preset"
fi
