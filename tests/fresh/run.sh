#!/usr/bin/env bash
# `make test` on a bare Debian 12, as a new user meets it: a minbase system made with debootstrap
# from this machine's own package sources, with nothing added but what the README names as needed
# first. In it, an ordinary user's `make test` before anything is installed must stop with the command
# to run as root; root's `make test` installs what is missing and passes; then the ordinary user's
# `make test` passes too. The repository's committed state (HEAD) is what gets cloned in.
# Usage: run.sh   (as root; FRESH_DIR for the work folder's parent, FRESH_KEEP=1 keeps the system,
# FRESH_CI=1 runs CI's own script as root in place of `make test`)
set -euo pipefail

repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
if [ "$(id -u)" != 0 ]; then
  echo "test-fresh: debootstrap and chroot need root" >&2
  exit 1
fi

# What the README asks for before its two commands, as root.
prerequisites="apt-get update && apt-get install -y make git"
user=kerfline
root_command="make test"
if [ "${FRESH_CI:-0}" = 1 ]; then root_command="CI=true bash .ci/run"; fi

work=$(mktemp -d "${FRESH_DIR:-/var/tmp}/kerfline-fresh.XXXXXX")
root=$work/root
echo "test-fresh: work folder $work, cloning $(git -C "$repo" rev-parse --short HEAD)"

# The first deb.debian.org-style address of the machine's own sources.
mirror=$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list \
  2>/dev/null || true; } | grep -E '^(URIs:|deb )' | grep -v -- '-security' | head -1 |
  sed -E 's/^URIs: *//; s/^deb (\[[^]]*\] )?//; s/ .*//')
mirror=${mirror:-http://deb.debian.org/debian}

phase_start=$(date +%s)
phase() {
  local now
  now=$(date +%s)
  echo "test-fresh: $1 ($((now - phase_start)) s)"
  phase_start=$now
}

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
  tail -20 "$work/debootstrap.log" >&2
  exit 1
}
# The machine's package sources and its settings for reaching them, and its name server.
rm -f "$root/etc/apt/sources.list"
cp -a /etc/apt/sources.list.d/. "$root/etc/apt/sources.list.d/"
if [ -f /etc/apt/sources.list ]; then cp /etc/apt/sources.list "$root/etc/apt/"; fi
for conf in /etc/apt/apt.conf.d/*; do
  if grep -q '^Acquire::' "$conf" 2>/dev/null; then cp "$conf" "$root/etc/apt/apt.conf.d/"; fi
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The repository as a remote holds it: its committed state, readable by every user.
git -C "$repo" bundle create -q "$root/kerfline.bundle" HEAD $(git -C "$repo" symbolic-ref -q --short HEAD)
chmod 644 "$root/kerfline.bundle"
base_packages=$(chroot "$root" dpkg-query -W | wc -l)
phase "debootstrap --variant=minbase bookworm from $mirror: $base_packages packages"

# Everything from here runs in a mount and process namespace of its own: the mounts go and every
# process started in the system (X servers, sound servers) ends with it.
inside=$work/inside.sh
cat >"$inside" <<EOF
set -euo pipefail
root=$root
mount -t proc proc "\$root/proc"
mount -t sysfs -o ro sysfs "\$root/sys"
mount --rbind /dev "\$root/dev"
mount --make-rslave "\$root/dev"
mount -t tmpfs tmpfs "\$root/dev/shm"
mount -t tmpfs tmpfs "\$root/tmp"
in_root() { chroot "\$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 bash -c "\$1"; }
as_user() { chroot "\$root" setpriv --reuid=$user --regid=$user --init-groups \\
  env -i HOME=/home/$user USER=$user PATH=/usr/bin:/bin LANG=C.UTF-8 bash -c "cd && \$1"; }
case "\$1" in
  prerequisites) in_root "$prerequisites" && in_root "useradd -m -s /bin/bash $user" ;;
  clone-user) as_user "git clone -q /kerfline.bundle kerfline" ;;
  user-before) as_user "cd kerfline && make test" ;;
  root) in_root "git clone -q /kerfline.bundle /root/kerfline && cd /root/kerfline && $root_command" ;;
  user) as_user "cd kerfline && make test" ;;
esac
EOF
# in_system STEP LOG: one step in a namespace of its own.
in_system() { unshare --mount --pid --fork --propagation private bash "$inside" "$1" >"$work/$2" 2>&1; }

status=0
if in_system prerequisites prerequisites.log && in_system clone-user clone.log; then
  phase "the README's prerequisites: $prerequisites"
else
  tail -n 20 "$work/prerequisites.log" "$work/clone.log" >&2
  exit 1
fi

# An ordinary user first: nothing installed, no sudo. It must stop and name what to run as root.
if in_system user-before user-before.log; then
  echo "test-fresh: FAIL: make test as $user passed before the packages were installed" >&2
  status=1
elif grep -q "Run this as root" "$work/user-before.log"; then
  phase "make test as $user before set-up: stopped with the command for root"
else
  echo "test-fresh: FAIL: make test as $user failed without naming the command for root:" >&2
  tail -20 "$work/user-before.log" >&2
  status=1
fi

if in_system root root.log; then
  phase "$root_command as root: passed, $(chroot "$root" dpkg-query -W | wc -l) packages now"
else
  phase "$root_command as root: FAILED"
  grep -E "tests passed|Failed|FAIL|\*\*\*|Error" "$work/root.log" | tail -30 >&2
  status=1
fi

if in_system user user.log; then
  phase "make test as $user: passed"
else
  phase "make test as $user: FAILED"
  grep -E "tests passed|Failed|FAIL|\*\*\*|Error" "$work/user.log" | tail -30 >&2
  status=1
fi
grep -h "tests passed" "$work/root.log" "$work/user.log" | sed 's/^/test-fresh: /'

# Nothing may stay mounted below the system before it is removed.
if grep -q " $root" /proc/mounts; then
  echo "test-fresh: mounts left below $root; not removing it" >&2
  exit 1
fi
if [ "${FRESH_KEEP:-0}" = 1 ] || [ $status != 0 ]; then
  echo "test-fresh: logs and system kept in $work"
else
  rm -rf "$work"
fi
exit $status
