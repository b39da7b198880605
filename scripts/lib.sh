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
