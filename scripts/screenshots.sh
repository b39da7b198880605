#!/usr/bin/env bash
# Starts Rotulex DE/DSE and Rotulex DI/DSI under Xvfb: measures each program's start-up (time
# until its main window is mapped, resident memory then) from outside, and writes a PNG of every
# window (main window with numbers entered, start-line preview at start row 3, help, sheet
# preview and its page) into the folder given as the first argument (default: screenshots).
# ROTULEX_BUILD_DIR (default build) is the build to use; ROTULEX_STARTS (default 5) the number
# of starts measured per program.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

out=${1:-screenshots}
build=${ROTULEX_BUILD_DIR:-build}
starts=${ROTULEX_STARTS:-5}
mkdir -p "$out"

configure_once default "$build"
cmake --build "$build" -j "$jobs" --target rotulex-de rotulex-di screenshot_tour window-title

# A display of our own; Xvfb tells which number it took.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.05
done
export DISPLAY=":$(cat "$display_file")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

now_ns() { date +%s%N; }

# The id of the program's main window (346 x 431 client area, titled by the program) once the
# X server shows it mapped, else nothing.
mapped_main_window() {
  local title=$1 id
  id=$(xwininfo -root -children 2>/dev/null | grep -F "\"$title\"" | grep -F ' 346x431+' |
    awk '{print $1}' | head -n 1)
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

median() { sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

report=$out/startup.txt
: >"$report"
for variant in de di; do
  title=$("$build/tools/window-title" "$variant")
  times=()
  rss_shown=()
  rss_settled=()
  for _ in $(seq "$starts"); do
    start=$(now_ns)
    "$build/app/rotulex-$variant" 2>/dev/null &
    program_pid=$!
    until mapped_main_window "$title" >/dev/null; do
      if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "rotulex-$variant ended before its window was shown" >&2
        exit 1
      fi
      if [ $(( ($(now_ns) - start) / 1000000 )) -gt 20000 ]; then
        echo "rotulex-$variant showed no window within 20 s" >&2
        exit 1
      fi
    done
    times+=($(( ($(now_ns) - start) / 1000000 )))
    rss_shown+=("$(rss_kb "$program_pid")")
    sleep 1
    rss_settled+=("$(rss_kb "$program_pid")")
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
  done
  {
    echo "rotulex-$variant: start-up to the shown main window, median of $starts: $(printf '%s\n' "${times[@]}" | median) ms (each: ${times[*]})"
    echo "rotulex-$variant: resident memory when shown, median: $(printf '%s\n' "${rss_shown[@]}" | median) kB; one second later: $(printf '%s\n' "${rss_settled[@]}" | median) kB"
  } | tee -a "$report"
done

for variant in de di; do
  "$build/tools/screenshot_tour" "$variant" "$out"
done
echo "Pictures and start-up figures are in $out/"
