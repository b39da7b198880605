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
