#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one of the README's commands on a freshly installed minimal Debian 12: copies a pristine
# root (made once with debootstrap --variant=minbase, then kept as a template), puts this tree's
# files into it, runs the command there with chroot and undoes every mount on the way out.
# Needs root; installs debootstrap when missing. Not part of CI: it downloads a whole system.
# Says at the end how long the command took and how many packages it installed.
# Usage: scripts/check_fresh_debian.sh [OPTIONS] [COMMAND]   (default: ./scripts/test.sh)
#   --template DIR  the pristine root (default /var/tmp/rotulex-fresh-debian/template; made
#                   with debootstrap from the mirror of this machine's apt sources if missing)
#   --trial DIR     the copy the command runs in (default: a new one beside the template)
#   --display :N    share this machine's X server (its socket in /tmp/.X11-unix) with the root
#   --sys           bind /sys as well (only /proc, /dev and /dev/pts otherwise)
#   --keep          keep the trial afterwards (default: it is removed once nothing is mounted)
# The command runs as root in /root/rotulex with a clean environment (HOME, PATH, TERM,
# LANG=C.UTF-8 and the DISPLAY given); package scripts in the root start no services.
# shellcheck disable=SC2317  # finish and what it calls run from the EXIT trap
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

template=/var/tmp/rotulex-fresh-debian/template
trial=
display=
bind_sys=0
keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --template) template=$2; shift 2 ;;
    --trial) trial=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --sys) bind_sys=1; shift ;;
    --keep) keep=1; shift ;;
    -h|--help)
      # The comment at the top, after the licence lines, up to the shellcheck line.
      awk 'NR > 3 { if (!/^#/ || /^# shellcheck/) exit; sub(/^# ?/, ""); print }' "$0"
      exit 0 ;;
    --*) echo "check_fresh_debian: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
command=${*:-./scripts/test.sh}

if [ "$(id -u)" -ne 0 ]; then
  echo "check_fresh_debian: needs root (chroot, mount)" >&2
  exit 2
fi
if [ -n "$display" ] && [ ! -S "/tmp/.X11-unix/X${display#:}" ]; then
  echo "check_fresh_debian: no X server on display $display" >&2
  exit 2
fi

# The first Debian mirror for bookworm in this machine's apt sources (one-line or deb822 form),
# or nothing, for debootstrap's own default.
host_mirror() {
  local file found
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    found=$(awk '$1 == "deb" && / bookworm / {
      for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' "$file")
    if [ -n "$found" ]; then echo "$found"; return; fi
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    found=$(awk 'BEGIN { RS = "" } {
      types = ""; uris = ""; suites = ""
      n = split($0, lines, "\n")
      for (i = 1; i <= n; i++) {
        line = lines[i]; key = tolower(line); sub(/:.*/, "", key); sub(/^[^:]*:[ \t]*/, "", line)
        if (key == "types") types = " " line " "
        else if (key == "uris") uris = line
        else if (key == "suites") suites = " " line " "
      }
      if (types ~ / deb / && suites ~ / bookworm / && split(uris, u, " ") > 0) { print u[1]; exit }
    }' "$file")
    if [ -n "$found" ]; then echo "$found"; return; fi
  done
}

if [ ! -x "$template/bin/bash" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
  mirror=$(host_mirror)
  echo "== making the template root $template (debootstrap minbase bookworm ${mirror:-default mirror})"
  mkdir -p "$(dirname "$template")"
  rm -rf --one-file-system "$template.part"
  debootstrap --variant=minbase bookworm "$template.part" ${mirror:+"$mirror"}
  mv "$template.part" "$template"
fi

if [ -z "$trial" ]; then
  trial=$(mktemp -d "$(dirname "$template")/trial.XXXXXX")
  rmdir "$trial"
fi
if [ -e "$trial" ]; then
  echo "check_fresh_debian: $trial is there already; give a new --trial" >&2
  exit 2
fi
trial=$(realpath -m "$trial")

mounted=()
mount_bind() {
  mkdir -p "$trial$1"
  mount --bind "$1" "$trial$1"
  mounted+=("$trial$1")
}

mounts_under_trial() {
  awk -v root="$trial" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/mounts
}

# The processes running inside the root.
processes_in_trial() {
  local proc
  for proc in /proc/[0-9]*; do
    if [ "$(readlink "$proc/root" 2>/dev/null)" = "$trial" ]; then echo "${proc#/proc/}"; fi
  done
}

finish() {
  local status=$? pid i
  trap - EXIT INT TERM
  # Whatever the command left running inside the root (a program, a scheduler) ends with it.
  for pid in $(processes_in_trial); do kill -TERM "$pid" 2>/dev/null || true; done
  sleep 1
  for pid in $(processes_in_trial); do kill -KILL "$pid" 2>/dev/null || true; done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
  done
  if [ -n "$(mounts_under_trial)" ]; then
    echo "check_fresh_debian: still mounted, trial kept:" >&2
    mounts_under_trial >&2
    status=1
  elif [ "$keep" = 1 ]; then
    echo "Kept $trial"
  else
    rm -rf --one-file-system "$trial"
  fi
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== copying $template to $trial"
cp -a "$template" "$trial"

# As in a container: installing a package starts no service inside the root.
printf '#!/bin/sh\nexit 101\n' >"$trial/usr/sbin/policy-rc.d"
chmod 755 "$trial/usr/sbin/policy-rc.d"
cp -L /etc/resolv.conf "$trial/etc/resolv.conf"

# This tree's own files (committed or not), without build directories (tree_files, lib.sh).
mkdir -p "$trial/root/rotulex"
tree_files | tar --null -T - -cf - | tar -xf - -C "$trial/root/rotulex"

mount_bind /proc
mount_bind /dev
mount_bind /dev/pts
if [ "$bind_sys" = 1 ]; then mount_bind /sys; fi
if [ -n "$display" ]; then mount_bind /tmp/.X11-unix; fi

environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  TERM="${TERM:-dumb}" LANG=C.UTF-8)
if [ -n "$display" ]; then environment+=(DISPLAY="$display"); fi

# The packages installed in the root, to say how many the command added.
installed_packages() {
  dpkg-query --admindir="$trial/var/lib/dpkg" -W -f '${db:Status-Abbrev}\n' | grep -c '^ii'
}
packages_before=$(installed_packages)

echo "== running in $trial: $command"
started=$SECONDS
status=0
# In the background, so that a signal to this script ends the command at once and still
# unmounts everything; the command reads nothing from the terminal.
chroot "$trial" /usr/bin/env -i "${environment[@]}" /bin/bash -lc "cd /root/rotulex && $command" &
wait $! || status=$?
echo "== '$command' ended with status $status after $((SECONDS - started)) s," \
  "having installed $(($(installed_packages) - packages_before)) packages"
exit "$status"
