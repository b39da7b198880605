#!/usr/bin/env bash
# Checks the Windows build of scripts/build-windows.sh under Wine, on a display and in a Wine
# prefix of its own: the pure libraries' tests as Windows programs, every program starting and
# showing their main windows (start-up timed, median of ROTULEX_STARTS, default 5), the page of
# render-sheet.exe against the page of the Linux build given as the first argument (default
# build; configured and built if needed), and the installers: listed, and where 32-bit Wine is
# there to run their stub, installed side by side, started from their folders and uninstalled.
# Figures and screenshots go to the Windows build's wine-checks/ folder.
# shellcheck disable=SC2154  # jobs and as_root come from lib.sh, rotulex_* from the build
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

linux_build=${1:-build}
windows_build=$(realpath -m "${ROTULEX_WINDOWS_BUILD_DIR:-build-windows}")
starts=${ROTULEX_STARTS:-5}
checks=$windows_build/wine-checks
report=$checks/report.txt
triplet=x86_64-w64-mingw32

note() {
  echo "-- wine: $*" | tee -a "$report"
}

rm -rf "$checks"
mkdir -p "$checks"
: >"$report"

configure_once werror "$linux_build"
cmake --build "$linux_build" -j "$jobs" --target windows_page_test window-title

export WINEPREFIX=$checks/prefix
export WINEDEBUG=-all
# No downloads of Wine's .NET and HTML engines: the programs need neither.
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
unset WAYLAND_DISPLAY

xvfb_pid=
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  # Ends what Wine still runs in this prefix, and only there.
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
start_xvfb 1280x1024

start=$(now_ns)
wineboot --init >/dev/null 2>&1
wineserver -w
note "Wine prefix made in $(( ($(now_ns) - start) / 1000000 )) ms ($(wine --version))"

# 1. The pure libraries' tests, run by CTest through Wine; the compiler's run-time DLLs are
# found through WINEPATH.
runtime_dirs=()
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  runtime_dirs+=("Z:$(dirname "$(realpath "$($triplet-g++-posix -print-file-name=$dll)")")")
done
WINEPATH=$(IFS=';'; echo "${runtime_dirs[*]}") \
  ctest --test-dir "$windows_build/rotulex" --output-on-failure --no-tests=error -j "$jobs" |
  tee "$checks/ctest.txt"
note "pure libraries' tests: $(grep -E 'tests passed' "$checks/ctest.txt")"

# The X window of a shown main window, found by its title, else nothing.
shown_window() {
  local title=$1 id
  for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return
    fi
  done
}

# Starts a program and waits until its main window shows; start_ms is the time that took.
time_start() {
  local program=$1 title=$2
  local begin
  begin=$(now_ns)
  wine "$program" >/dev/null 2>&1 &
  program_pid=$!
  until [ -n "$(shown_window "$title")" ]; do
    if ! kill -0 "$program_pid" 2>/dev/null; then
      echo "$program ended before its window was shown" >&2
      exit 1
    fi
    if [ $(( ($(now_ns) - begin) / 1000000 )) -gt 60000 ]; then
      echo "$program showed no window titled \"$title\" within 60 s" >&2
      exit 1
    fi
    sleep 0.05
  done
  start_ms=$(( ($(now_ns) - begin) / 1000000 ))
}

stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  wineserver -w
}

# 2. Every program from its dist folder: the main window shows with its title.
# shellcheck source=/dev/null
source "$windows_build/rotulex/windows_facts.sh"
for variant in "${rotulex_variants[@]}"; do
  title=$("$linux_build/tools/window-title" "$variant")
  times=()
  for k in $(seq "$starts"); do
    time_start "$windows_build/dist/rotulex-$variant/rotulex-$variant.exe" "$title"
    times+=("$start_ms")
    if [ "$k" -eq 1 ]; then
      sleep 1
      import -window root "$checks/rotulex-$variant.png"
    fi
    stop_program
  done
  note "rotulex-$variant.exe showed \"$title\": median of $starts starts $(printf '%s\n' "${times[@]}" | median) ms (each: ${times[*]})"
done

# 3. The page of render-sheet.exe against the Linux page.
ROTULEX_WINDOWS_RENDER_SHEET=$windows_build/render-sheet/render-sheet.exe \
  "$linux_build/tests/label_sheet/windows_page_test" | tee "$checks/page.txt"
grep -E '^  ' "$checks/page.txt" | sed 's/^  /-- wine: page: /' >>"$report"

# 4. The installers: what they hold, then, with 32-bit Wine for their stub, a silent install of
# all, each started from where it was installed, and a silent uninstall of one that leaves the
# other as it was.
program_files=$WINEPREFIX/drive_c/Program\ Files
start_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
source "$windows_build/rotulex/windows_facts.sh"
for variant in "${rotulex_variants[@]}"; do
  installer=$windows_build/dist/rotulex-$variant-$rotulex_version-setup.exe
  # Every file of the program's folder, and the uninstaller it writes, as 7-Zip lists them.
  listing=$(7z l -ba "$installer" | awk '{print $NF}' | grep -v '^[$]PLUGINSDIR/' | sort)
  expected=$( (cd "$windows_build/dist/rotulex-$variant" && find . -type f | sed 's|^\./||'
    echo "uninstall-rotulex-$variant.exe") | sort)
  if [ "$listing" != "$expected" ]; then
    echo "$(basename "$installer") does not hold the folder dist/rotulex-$variant:" >&2
    diff <(echo "$expected") <(echo "$listing") >&2 || true
    exit 1
  fi
  note "$(basename "$installer"): $(du -h "$installer" | cut -f1), $(wc -l <<<"$listing") files: the whole folder and the uninstaller"
done

if [ ! -x /usr/lib/wine/wine ]; then
  note "installers not run: their stub is 32-bit and needs wine32:i386, which is not installed"
  exit 0
fi
for variant in "${rotulex_variants[@]}"; do
  installer=$windows_build/dist/rotulex-$variant-$rotulex_version-setup.exe
  wine "$installer" /S
  wineserver -w
done
for variant in "${rotulex_variants[@]}"; do
  folder_var=rotulex_folder_name_$variant
  folder=$program_files/${!folder_var}
  [ -f "$folder/rotulex-$variant.exe" ] || { echo "rotulex-$variant not installed in $folder" >&2; exit 1; }
  differences=$(diff -r "$windows_build/dist/rotulex-$variant" "$folder" |
    grep -vxF "Only in $folder: uninstall-rotulex-$variant.exe" || true)
  [ -z "$differences" ] ||
    { echo "the installed rotulex-$variant differs from its dist folder: $differences" >&2; exit 1; }
  [ -f "$start_menu/${!folder_var}.lnk" ] || { echo "no Start-menu entry for rotulex-$variant" >&2; exit 1; }
  wine reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$rotulex_app_id_prefix.$variant" \
    /v UninstallString /reg:64 >/dev/null 2>&1 || { echo "rotulex-$variant is not in the list of installed programs" >&2; exit 1; }
  title=$("$linux_build/tools/window-title" "$variant")
  time_start "$folder/rotulex-$variant.exe" "$title"
  stop_program
  note "rotulex-$variant installed silently in C:\\Program Files\\${!folder_var} with its Start-menu entry and uninstaller; started from there in $start_ms ms"
done
wine "$program_files/$rotulex_folder_name_de/uninstall-rotulex-de.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself and removes its own file last.
sleep 2
wineserver -w
[ ! -e "$program_files/$rotulex_folder_name_de" ] || { echo "the uninstaller left $program_files/$rotulex_folder_name_de" >&2; exit 1; }
[ ! -e "$start_menu/$rotulex_folder_name_de.lnk" ] || { echo "the uninstaller left the Start-menu entry" >&2; exit 1; }
for variant in "${rotulex_variants[@]}"; do
  [ "$variant" != de ] || continue
  folder_var=rotulex_folder_name_$variant
  [ -f "$program_files/${!folder_var}/rotulex-$variant.exe" ] && [ -f "$start_menu/${!folder_var}.lnk" ] ||
    { echo "uninstalling rotulex-de touched rotulex-$variant" >&2; exit 1; }
done
note "rotulex-de uninstalled silently, folder and Start-menu entry gone; the other programs left as they were"
