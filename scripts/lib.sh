# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced first by every script: the tree's root as the working folder, how to run a command as
# root, the parallel jobs of builds and test runs, and configuring a build folder only once.
# shellcheck shell=bash disable=SC2034  # the variables are for the scripts that source this
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

# Commands that change the machine run as they are for root, through sudo for anyone else.
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

# ROTULEX_JOBS, all cores unless it is set.
jobs=${ROTULEX_JOBS:-$(nproc)}

# configure_once PRESET DIR: configures DIR from the CMake preset (CMakePresets.json) unless DIR
# already holds a configured build, which is then left as it is.
configure_once() {
  [ -f "$2/CMakeCache.txt" ] || cmake --preset "$1" -B "$2"
}

# build_facts DIR: the figures the build in DIR wrote for the scripts (build_facts.sh: version,
# application id prefix, icon sizes, the packages' declared Depends).
build_facts() {
  # shellcheck source=/dev/null
  source "$1/build_facts.sh"
}

# start_xvfb SIZE [XVFB_OPTION...]: an X server of the script's own on a free display (Xvfb
# tells which number it took), SIZE like 1280x1024; exports DISPLAY and sets xvfb_pid, which the
# caller's clean-up stops.
start_xvfb() {
  local size=$1 display_file
  shift
  display_file=$(mktemp)
  Xvfb -displayfd 3 "$@" -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.05
  done
  DISPLAY=":$(cat "$display_file")"
  export DISPLAY
  rm -f "$display_file"
}

# Nanoseconds now, and the median of the numbers on standard input, for timings.
now_ns() { date +%s%N; }
median() { sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# write_private_cups_config SCRATCH LOGLEVEL: the folders and the two configuration files of a
# CUPS scheduler of a script's own under SCRATCH: only a socket of its own, no port, no printer
# sharing or discovery; anyone who can reach the socket may do anything, since only this run does.
write_private_cups_config() {
  local scratch=$1 log_level=$2
  "${as_root[@]}" mkdir -p "$scratch/etc/ppd" "$scratch/spool/tmp" "$scratch/cache" \
    "$scratch/state" "$scratch/log" "$scratch/out" "$scratch/cups-pdf-spool"
  "${as_root[@]}" tee "$scratch/cups-files.conf" >/dev/null <<FILES
ServerRoot $scratch/etc
RequestRoot $scratch/spool
TempDir $scratch/spool/tmp
CacheDir $scratch/cache
StateDir $scratch/state
ErrorLog $scratch/log/error_log
AccessLog $scratch/log/access_log
PageLog $scratch/log/page_log
SystemGroup root
FileDevice No
FILES
  "${as_root[@]}" tee "$scratch/cupsd.conf" >/dev/null <<CONF
Listen $scratch/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel $log_level
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
}

# start_private_cups SCRATCH: a CUPS scheduler of the script's own, with its configuration,
# spool, logs and socket under SCRATCH (made by the caller, root-owned; no network port, the
# machine's own CUPS untouched). Exports CUPS_SERVER, sets cupsd_pid for the caller's clean-up
# (stop_private_cups). cups-pdf queues also need a settings file in /etc/cups (the caller's).
start_private_cups() {
  local scratch=$1
  "${as_root[@]}" chmod 755 "$scratch"
  write_private_cups_config "$scratch" info
  export CUPS_SERVER=$scratch/cups.sock
  "${as_root[@]}" /usr/sbin/cupsd -f -c "$scratch/cupsd.conf" -s "$scratch/cups-files.conf" \
    >"$scratch/log/cupsd.out" 2>&1 &
  cupsd_pid=$!
  local _
  for _ in $(seq 100); do
    if timeout 5 lpstat -r 2>/dev/null | grep -q 'scheduler is running'; then return 0; fi
    if ! "${as_root[@]}" kill -0 "$cupsd_pid" 2>/dev/null; then
      echo "The private CUPS scheduler did not start:" >&2
      cat "$scratch/log/cupsd.out" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "The private CUPS scheduler did not answer within 10 s" >&2
  return 1
}

# stop_private_cups: stops the scheduler start_private_cups started, if it runs.
stop_private_cups() {
  [ -n "${cupsd_pid:-}" ] || return 0
  "${as_root[@]}" kill -TERM "$cupsd_pid" 2>/dev/null || true
  local _
  for _ in $(seq 50); do
    "${as_root[@]}" kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.1
  done
  "${as_root[@]}" kill -KILL "$cupsd_pid" 2>/dev/null || true
  cupsd_pid=
}

# tree_files: the tree's own files, NUL-separated, relative to its root (the working folder):
# every file git tracks or would track, as the work tree has them (a tracked file deleted there
# left out); in a tree without git (a copy, an unpacked source archive) every file but what
# .gitignore leaves out, whose patterns name top folders and file names.
tree_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done
    return
  fi
  local pattern prune=()
  while IFS= read -r pattern; do
    if [ -z "$pattern" ] || [[ $pattern == \#* ]]; then continue; fi
    if [[ $pattern == /* ]]; then
      pattern=${pattern#/}
      prune+=(-path "./${pattern%/}" -prune -o)
    else
      prune+=(-name "${pattern%/}" -prune -o)
    fi
  done <.gitignore
  find . "${prune[@]}" ! -type d -print0 | sed -z 's|^\./||'
}

# Source packages of the Windows build (scripts/build-windows.sh, checked by check-windows.sh)
# that hold only Debian's build rules of a part whose code is another package's source:
# gcc-mingw-w64 (35 KB, debian/ alone) builds the GCC run-time for Windows from gcc-12's
# source, which the archive must carry whole. The run-time comes under the GCC Runtime Library
# Exception, which asks no source of whoever hands it on, so where a mirror does not serve these
# rules' tarball the archive carries their .dsc (which names the tarball and its checksums), says
# so, and the build warns; every other part's source stops the build when it cannot be had whole.
windows_build_rules_only=(gcc-mingw-w64)

is_build_rules_only() {
  local package=$1 listed
  for listed in "${windows_build_rules_only[@]}"; do [ "$listed" = "$package" ] && return 0; done
  return 1
}
