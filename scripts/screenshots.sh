#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Rotulex DE/DSE, DI/DSI, DU-E and DUIMP under Xvfb: measures each program's start-up (time
# until its main window is mapped, resident memory then) and the generate command (time from the
# click on "Gerar códigos" with 27 numbers to the sheet preview's window being mapped) from
# outside, and writes a PNG of every window (main window with numbers entered, the confirmation
# of "Excluir tudo", start-line preview at start row 3, help, sheet preview and its page, the
# preview at start row 4, at "Página inteira" and after a print) into the folder given as the
# first argument (default: screenshots).
# ROTULEX_BUILD_DIR (default build) is the build to use; ROTULEX_STARTS (default 5) the number
# of starts measured per program. The screen's scale: ROTULEX_SCALE (default 1) is the scale the
# programs are asked for (1.25, 1.5, 2), ROTULEX_XFT_DPI the desktop's resolution as a desktop
# scale sets it (Xft.dpi, 192 for scale 2); the pictures then have that many more pixels.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

out=${1:-screenshots}
build=${ROTULEX_BUILD_DIR:-build}
starts=${ROTULEX_STARTS:-5}
scale=${ROTULEX_SCALE:-1}
xft_dpi=${ROTULEX_XFT_DPI:-}
mkdir -p "$out"

configure_once default "$build"
variants=(de di due duimp)
cmake --build "$build" -j "$jobs" --target "${variants[@]/#/rotulex-}" screenshot_tour window-title

# The main window's client area in the screen's pixels: 346 x 431 logical pixels times the
# scale, rounded either way; the screen is 1280 x 1024 logical pixels.
read -r main_widths main_heights screen_size factor < <(awk -v s="$scale" -v d="${xft_dpi:-96}" 'BEGIN {
  f = s * d / 96; w = 346 * f; h = 431 * f
  printf "%d|%d %d|%d %dx%d %s\n", int(w), int(w + 0.999), int(h), int(h + 0.999), 1280 * f, 1024 * f, f }')
# A point of the main window's design, in the screen's pixels from the window's corner.
scaled() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d\n", v * f }'; }

# A display of our own; it does not reset when its last client leaves, so it keeps Xft.dpi.
xvfb_pid=
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
start_xvfb "$screen_size" -noreset
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING
if [ "$scale" != 1 ]; then export QT_SCALE_FACTOR=$scale; fi
if [ -n "$xft_dpi" ]; then
  # What xrdb -merge does: the desktop's resources on the root window, where Qt reads Xft.dpi
  # (the server keeps them since it does not reset when its last client leaves).
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$xft_dpi"$'\n'
fi


# The id of the program's main window (its client area, titled by the program) once the X
# server shows it mapped, else nothing.
mapped_main_window() {
  local title=$1 id
  id=$(xwininfo -root -children 2>/dev/null | grep -F "\"$title\"" |
    grep -E " ($main_widths)x($main_heights)\+" |
    awk '{print $1}' | head -n 1)
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }


report=$out/startup.txt
: >"$report"
for variant in "${variants[@]}"; do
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

# The top-level window with this title once the X server shows it mapped, else nothing.
mapped_window() {
  local title=$1 id
  for id in $(xwininfo -root -children 2>/dev/null | grep -F "\"$title\"" | awk '{print $1}'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# The digits a clerk types for the n-th number of a program: DE/DSE 11 and DI/DSI 10 digits;
# DU-E and DUIMP the year 26, the sequence n (9 or 10 digits) and its modulo 11 check digit
# (the field holds the BR).
typed_number() {
  local variant=$1 n=$2 digits k sum=0 check
  case "$variant" in
    de) printf '%011d\n' "$n"; return ;;
    di) printf '%010d\n' "$n"; return ;;
    due) digits=$(printf '26%09d' "$n") ;;
    duimp) digits=$(printf '26%010d' "$n") ;;
  esac
  for ((k = 0; k < ${#digits}; k++)); do
    sum=$((sum + ${digits:${#digits}-1-k:1} * (k + 2)))
  done
  check=$((11 - sum % 11))
  if [ "$check" -ge 10 ]; then check=0; fi
  echo "$digits$check"
}

# One run: start the program, type 27 numbers into its number field with Enter after each, click
# "Gerar códigos" and time until the preview is mapped.
generate_ms() {
  local variant=$1 title=$2 id x y n start
  "$build/app/rotulex-$variant" 2>/dev/null &
  program_pid=$!
  until id=$(mapped_main_window "$title"); do sleep 0.02; done
  sleep 0.3
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool mousemove --sync $((x + $(scaled 120))) $((y + $(scaled 50)))
  for n in $(seq 27); do
    xdotool type --delay 2 "$(typed_number "$variant" "$n")"
    xdotool key Return
  done
  sleep 0.5
  # "Gerar códigos" is 137 x 33 at 100, 386 in the window.
  xdotool mousemove --sync $((x + $(scaled 168))) $((y + $(scaled 402)))
  start=$(now_ns)
  xdotool click 1
  until mapped_window "Visualizar impressão" >/dev/null; do
    if [ $(( ($(now_ns) - start) / 1000000 )) -gt 20000 ]; then
      echo "rotulex-$variant showed no sheet preview within 20 s" >&2
      exit 1
    fi
  done
  echo $(( ($(now_ns) - start) / 1000000 ))
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

for variant in "${variants[@]}"; do
  title=$("$build/tools/window-title" "$variant")
  times=()
  for _ in $(seq "$starts"); do times+=("$(generate_ms "$variant" "$title")"); done
  echo "rotulex-$variant: click on \"Gerar códigos\" (27 numbers) to the mapped sheet preview, median of $starts: $(printf '%s\n' "${times[@]}" | median) ms (each: ${times[*]})" |
    tee -a "$report"
done

for variant in "${variants[@]}"; do
  "$build/tools/screenshot_tour" "$variant" "$out"
done
echo "Pictures and start-up figures are in $out/"
