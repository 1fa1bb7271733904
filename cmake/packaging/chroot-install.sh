#!/bin/sh
# Installs the .deb into a clean Debian chroot and starts the relay there the way its unit would.
#
# Usage (as root): cmake/packaging/chroot-install.sh [BUILD_DIR]   (default build/default)
#
# Builds the package with cpack, debootstraps a minimal bookworm once (kept in $CACHE, default
# /tmp/cellbreak-chroot, and copied afresh for every run), installs the package with apt so that its
# Depends are resolved from the archive, then, since systemd cannot boot inside a chroot: checks the
# installed unit with systemd-analyze verify, runs the unit's ExecStart line by hand with the unit's
# EnvironmentFile as an unprivileged uid (the unit has DynamicUser=yes), checks that the relay listens
# on its port and answers its status page, and drains it with SIGTERM. Not run by CI (it needs root,
# the archive and a few minutes). The archive comes from this machine's apt sources, or $MIRROR.
set -eu

build=${1:-build/default}
cache=${CACHE:-/tmp/cellbreak-chroot}
suite=bookworm
base=$cache/base-$suite
root=$cache/run
step() { printf '== %s\n' "$*"; }
fail() {
    printf 'FAIL: %s\n' "$*"
    exit 1
}

[ "$(id -u)" = 0 ] || fail "run as root (debootstrap and chroot need it)"
command -v debootstrap >/dev/null || fail "debootstrap is not installed (apt-get install debootstrap)"

mirror=${MIRROR:-}
if [ -z "$mirror" ]; then
    # The first plain Debian archive this machine's apt knows (deb822 or one-line form).
    mirror=$(sed -n 's/^URIs: *\([^ ]*debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $3 == "'$suite'" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
fi
[ -n "$mirror" ] || fail "no Debian archive found in the apt sources; set MIRROR"

step "package"
# Everything first, at a frugal -j: cpack builds the whole project (its preinstall step) otherwise.
cmake --build "$build" -j 4 >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/cellbreak_*.deb | head -n 1)
[ -f "$deb" ] || fail "cpack wrote no .deb"
echo "$deb: $(dpkg-deb -f "$deb" Version) $(du -h "$deb" | cut -f1)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

mkdir -p "$cache"
if [ ! -f "$base/.complete" ]; then
    step "debootstrap $suite (minbase) into $base"
    rm -rf "$base"
    debootstrap --variant=minbase "$suite" "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        fail "debootstrap failed, see $cache/debootstrap.log"
    touch "$base/.complete"
fi

step "fresh chroot $root"
relay_pid=
cleanup() {
    [ -n "$relay_pid" ] && kill -KILL "$relay_pid" 2>/dev/null || true
    umount "$root/proc" 2>/dev/null || true
}
trap cleanup EXIT
umount "$root/proc" 2>/dev/null || true
rm -rf "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" "$@"; }

step "apt-get install the package"
in_root apt-get update -qq >"$cache/apt.log" 2>&1 || fail "apt-get update failed, see $cache/apt.log"
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" \
    >>"$cache/apt.log" 2>&1 || fail "apt-get install failed, see $cache/apt.log"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' cellbreak
for f in /usr/bin/cellbreak /usr/bin/cellbreak-relay /usr/bin/cellbreak-sim /lib/systemd/system/cellbreak-relay.service \
    /etc/default/cellbreak-relay /usr/share/applications/cellbreak.desktop /usr/share/cellbreak/assets; do
    [ -e "$root$f" ] || fail "$f is not installed"
done
# Every library the programs need came with the Depends.
for p in cellbreak cellbreak-relay cellbreak-sim; do
    missing=$(in_root ldd "/usr/bin/$p" | grep 'not found' || true)
    [ -z "$missing" ] || fail "$p lacks libraries: $missing"
done
echo "installed; every program finds its libraries"

step "systemd-analyze verify the installed unit"
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y --no-install-recommends systemd >>"$cache/apt.log" 2>&1 ||
    fail "installing systemd for the check failed, see $cache/apt.log"
in_root systemd-analyze verify /lib/systemd/system/cellbreak-relay.service || fail "the unit does not verify"
echo "cellbreak-relay.service verifies"

step "ExecStart by hand as the unit would run it"
unit=$root/lib/systemd/system/cellbreak-relay.service
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
env_file=$(sed -n 's/^EnvironmentFile=-\{0,1\}//p' "$unit")
echo "ExecStart=$exec_start (EnvironmentFile $env_file)"
# The shipped ports may be taken on a shared machine, and this check stays on loopback: an admin's edit
# of the settings file moves them and binds 127.0.0.1.
free_port() { python3 -c 'import socket,sys; s=socket.socket(socket.AF_INET,getattr(socket,sys.argv[1])); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' "$1"; }
port=$(free_port SOCK_DGRAM)
admin=$(free_port SOCK_STREAM)
sed -i "s/--port 5055/--port $port --bind 127.0.0.1 --workers 2 --worker-port-base 0/; s/127.0.0.1:9055/127.0.0.1:$admin/" \
    "$root$env_file"
grep '^CELLBREAK_RELAY_OPTIONS' "$root$env_file"
# DynamicUser: a uid with no name, no home and no groups; the unit's UMask.
uid=61999
log=$cache/relay.log
chroot --userspec=$uid:$uid "$root" /bin/sh -c "umask 0077; set -a; . $env_file; set +a; exec $exec_start" \
    >"$log" 2>&1 &
relay_pid=$!
i=0
until grep -q "listening on" "$log" && grep -q "admin on" "$log"; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the relay did not come up: $(cat "$log")"
    kill -0 "$relay_pid" 2>/dev/null || fail "the relay ended: $(cat "$log")"
    sleep 0.1
done
ss -uln | grep -q "[:.]$port " || fail "nothing listens on UDP $port"
echo "listening on UDP $port as uid $(ps -o uid= -p "$(pgrep -P "$relay_pid" -n || echo "$relay_pid")" | tr -d ' ')"
page=$(curl -s --max-time 5 "http://127.0.0.1:$admin/") || fail "the status page did not answer"
echo "$page" | grep -q "cellbreak-relay status" || fail "the status page is wrong: $page"
i=0
until curl -s --max-time 5 "http://127.0.0.1:$admin/metrics" | grep -q 'cellbreak_relay_worker_up{worker="2"} 1'; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "the workers did not come up"
    sleep 0.1
done
echo "status page and metrics answer on 127.0.0.1:$admin; both workers up"

step "SIGTERM drains and ends"
kill -TERM "$relay_pid"
i=0
while kill -0 "$relay_pid" 2>/dev/null; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the relay did not end within 10 s of SIGTERM"
    sleep 0.1
done
wait "$relay_pid" && rc=0 || rc=$?
relay_pid=
[ "$rc" = 0 ] || fail "the relay ended with $rc: $(tail -n 5 "$log")"
grep -q "shut down" "$log" || fail "no shut down line: $(tail -n 5 "$log")"
echo "drained and ended with 0"

step "remove and purge"
in_root apt-get purge -y cellbreak >>"$cache/apt.log" 2>&1 || fail "purge failed, see $cache/apt.log"
[ ! -e "$root/etc/default/cellbreak-relay" ] || fail "purge left /etc/default/cellbreak-relay"
echo "purged"
echo "PASS: the package installs, starts the relay and leaves cleanly in a fresh $suite chroot"
