#!/usr/bin/env bash
# Practice rounds on loopback through a sharded relay (--workers 4) and through a three-node cluster on a
# Redis started here. Usage: bench/server/practice-on-loopback.sh [build-dir]   (default build/default)
# Every process it starts is ended by its process id when the script ends.
set -euo pipefail
build=${1:-build/default}
relay=$build/server/cellbreak-relay
sim=$build/apps/cellbreak-sim/cellbreak-sim
logs=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Robbers play at 8x game speed, so their calls come 8x as often as a real device's.
limits=(--bind 127.0.0.1 --calls-per-second 1000 --worker-port-base 0 --status-interval 0)

rounds() {  # rounds NAME PORT...: one practice round of four robbers per port, all at once
    local name=$1 i=0 rc=0 sims=()
    shift
    for port in "$@"; do
        i=$((i + 1))
        "$sim" --relay "127.0.0.1:$port" --room "$name $i" --robbers 4 --time-scale 8 --round-minutes 1 \
            --max-seconds 90 >"$logs/$name-$i.log" 2>&1 &
        sims+=($!)
    done
    for p in "${sims[@]}"; do wait "$p" || rc=1; done
    for ((k = 1; k <= i; k++)); do echo "$name $k: $(grep -c 'result:' "$logs/$name-$k.log") results"; done
    return $rc
}

echo "== cellbreak-relay --workers 4"
port=$(free_port)
"$relay" --port "$port" --workers 4 "${limits[@]}" >"$logs/workers.log" 2>&1 &
pids+=($!)
sleep 0.5
rounds workers "$port" "$port"
grep -E 'worker [0-9] create' "$logs/workers.log"

echo "== three nodes on one Redis"
redis_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no >"$logs/redis.log" 2>&1 &
pids+=($!)
sleep 0.3
nodes=()
for n in 1 2 3; do
    p=$(free_port)
    "$relay" --port "$p" --workers 2 --redis "127.0.0.1:$redis_port" --cluster-ttl 3 "${limits[@]}" \
        >"$logs/node$n.log" 2>&1 &
    pids+=($!)
    nodes+=("$p")
done
sleep 1.5
rounds cluster "${nodes[@]}"
for n in 1 2 3; do grep -E 'worker [0-9] create' "$logs/node$n.log" | sed "s/^/node $n: /"; done
echo "logs in $logs"
