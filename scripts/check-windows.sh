#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows build of scripts/build-windows.sh under Wine, on a display and in a Wine
# prefix of its own: the pure libraries' tests as Windows programs, every program starting and
# showing their main windows (start-up timed, median of ROTULEX_STARTS, default 5), the page of
# render-sheet.exe against the page of the Linux build given as the first argument (default
# build; configured and built if needed), the text of a PDF page read back through poppler,
# printing from the sheet's preview through the Windows spooler to a private CUPS scheduler
# (queues that print, one of them to a printer with an unprintable border, refuse, are deleted,
# fail and are paused; the printed pages measured), and the installers: listed, and where 32-bit Wine is there
# to run their stub, installed for the user alone and for all users, started from their folders,
# uninstalled while running (refused) and after (every file gone). Then the licence line of
# every program's version resource, the notices (texts, not paths of a Linux machine), the source
# archive (Rotulex's tree as built and every part's Debian source package, whole; a part whose
# source cannot be had stops it, naming the part), and the MSI packages: listed, and one of them
# installed silently, started, upgraded by a newer version and removed, beside the NSIS
# installers' copies, which neither kind installs over.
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
# shellcheck source=/dev/null
source "$windows_build/rotulex/windows_facts.sh"
# The Linux programs too, whose bold texts the Windows ones are measured against.
cmake --build "$linux_build" -j "$jobs" --target windows_page_test window-title bold-texts \
  "${rotulex_variants[@]/#/rotulex-}"

export WINEPREFIX=$checks/prefix
export WINEDEBUG=-all
# No downloads of Wine's .NET and HTML engines: the programs need neither.
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
unset WAYLAND_DISPLAY

xvfb_pid=
program_pid=
cupsd_pid=
cups_scratch=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  stop_private_cups
  if [ -n "$cups_scratch" ]; then
    "${as_root[@]}" rm -f "/etc/cups/cups-pdf-$(basename "$cups_scratch").conf"
    "${as_root[@]}" rm -rf "$cups_scratch"
  fi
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

# Dark pixels (below half grey) in a box (x y width height) of a picture.
ink_pixels() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 50% -negate \
    -format '%[fx:round(mean * w * h)]' info:
}

# Every text the main window sets in bold carries, under Wine, the ink it has in the Linux
# program on the same display (within 10 %): drawn thin, as Windows' own font engine drew the
# stand-in fonts, 13-px bold loses a third of it and ">>>" three quarters.
compare_bold_texts() {
  local variant=$1 title=$2 linux_pid id name x y w h on_linux on_wine worst=0
  QT_QPA_PLATFORM=xcb "$linux_build/app/rotulex-$variant" >/dev/null 2>&1 &
  linux_pid=$!
  for _ in $(seq 200); do
    id=$(shown_window "$title")
    [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "$id" ] || { echo "the Linux rotulex-$variant showed no window" >&2; kill "$linux_pid"; exit 1; }
  sleep 1
  import -window "$id" "$checks/rotulex-$variant-linux.png"
  kill "$linux_pid"
  wait "$linux_pid" 2>/dev/null || true
  while read -r name x y w h; do
    on_linux=$(ink_pixels "$checks/rotulex-$variant-linux.png" "$x" "$y" "$w" "$h")
    on_wine=$(ink_pixels "$checks/rotulex-$variant-window.png" "$x" "$y" "$w" "$h")
    echo "$name: $on_wine dark pixels under Wine, $on_linux on Linux" >>"$checks/bold-texts-$variant.txt"
    if [ $((on_wine * 10)) -lt $((on_linux * 9)) ] || [ $((on_wine * 10)) -gt $((on_linux * 11)) ]; then
      echo "rotulex-$variant.exe draws $name's bold text with $on_wine dark pixels, the Linux program with $on_linux" >&2
      exit 1
    fi
    worst=$(awk -v a="$on_wine" -v b="$on_linux" -v m="$worst" 'BEGIN { d = (a - b) / b * 100; if (d < 0) d = -d; print (d > m ? d : m) }')
  done < <("$linux_build/tools/bold-texts" "$variant" 2>/dev/null)
  note "rotulex-$variant.exe: its $(wc -l <"$checks/bold-texts-$variant.txt") bold texts carry the Linux program's ink (largest difference ${worst} %)"
}

# 2. Each program from its dist folder: the main window shows with its title.
for variant in "${rotulex_variants[@]}"; do
  title=$("$linux_build/tools/window-title" "$variant")
  times=()
  for k in $(seq "$starts"); do
    time_start "$windows_build/dist/rotulex-$variant/rotulex-$variant.exe" "$title"
    times+=("$start_ms")
    if [ "$k" -eq 1 ]; then
      sleep 1
      import -window root "$checks/rotulex-$variant.png"
      import -window "$(shown_window "$title")" "$checks/rotulex-$variant-window.png"
    fi
    stop_program
  done
  note "rotulex-$variant.exe showed \"$title\": median of $starts starts $(printf '%s\n' "${times[@]}" | median) ms (each: ${times[*]})"
  compare_bold_texts "$variant" "$title"
done

# 3. The page of render-sheet.exe against the Linux page.
ROTULEX_WINDOWS_RENDER_SHEET=$windows_build/render-sheet/render-sheet.exe \
  "$linux_build/tests/label_sheet/windows_page_test" --gtest_filter='WindowsPage.*' | tee "$checks/page.txt"
grep -E '^  ' "$checks/page.txt" | sed 's/^  /-- wine: page: /' >>"$report"

# The text of a PDF page written by QPdfWriter, into a file whose name is not ASCII, read back
# through the poppler DLLs the programs carry.
QT_QPA_PLATFORM=offscreen wine "$windows_build/pdf-probe/pdf-text-probe.exe" 2>&1 | tr -d '\r' |
  tee "$checks/pdf-probe.txt"
note "PDF text: $(grep '^poppler' "$checks/pdf-probe.txt")"
# The same page kept, for the installed program to open.
extract_pdf=$checks/extrato.pdf
QT_QPA_PLATFORM=offscreen wine "$windows_build/pdf-probe/pdf-text-probe.exe" "Z:$extract_pdf" \
  >/dev/null 2>&1

# 4. Printing from the sheet's preview through the Windows spooler, which Wine hands to a
# private CUPS scheduler: a queue that prints (with an offset; its page measured on the Linux
# side), one that refuses jobs, one deleted after Wine listed it, one whose filter fails every job and
# one that is paused.
cups_scratch=$("${as_root[@]}" mktemp -d /tmp/rotulex-wine-print.XXXXXX)
start_private_cups "$cups_scratch"
device=$(basename "$cups_scratch")
printf 'Out %s/out\nAnonDirName %s/out\nSpool %s/cups-pdf-spool\nLog %s/log\nGSTmp %s/spool/tmp\n' \
  "$cups_scratch" "$cups_scratch" "$cups_scratch" "$cups_scratch" "$cups_scratch" |
  "${as_root[@]}" tee "/etc/cups/cups-pdf-$device.conf" >/dev/null
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
# Wine's print driver sends PostScript, so the failing filter takes that as well as PDF.
sed 's|^\*PCFileName:.*|&\n*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 /bin/false"\n*cupsFilter2: "application/postscript application/vnd.cups-pdf 0 /bin/false"|' "$ppd" |
  "${as_root[@]}" tee "$cups_scratch/broken.ppd" >/dev/null
add_queue() {
  timeout 30 lpadmin -p "$1" -E -v "cups-pdf:/$device" -P "$2" -o PageSize=A4 \
    -o printer-error-policy=abort-job >/dev/null 2>&1
}
# A printer that cannot print the paper's border, as office lasers: on A4, 6.35 mm left and
# right, 12.7 mm top and bottom.
sed 's|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: "18 36 577 806"|' "$ppd" |
  "${as_root[@]}" tee "$cups_scratch/margins.ppd" >/dev/null
add_queue RotulexPrints "$ppd"
add_queue RotulexMargins "$cups_scratch/margins.ppd"
# At an office laser printer's 600 dpi rather than the PDF queue's 300: Wine's print driver
# paints at the queue's resolution, whose pixel (0.085 mm at 300 dpi) would take most of the
# page's 0.1 mm.
timeout 30 lpadmin -p RotulexPrints -o Resolution=600dpi
timeout 30 lpadmin -p RotulexMargins -o Resolution=600dpi
add_queue RotulexRefuses "$ppd"
timeout 5 cupsreject RotulexRefuses
add_queue RotulexDeleted "$ppd"
add_queue RotulexFails "$cups_scratch/broken.ppd"
add_queue RotulexPaused "$ppd"
timeout 5 cupsdisable RotulexPaused
# The printer with a border is the default one, as an office's laser is: Qt's printer starts
# from it, and the page layout it starts with carries that printer's border as margins.
timeout 5 lpadmin -d RotulexMargins
# The queue the test has deleted once it is chosen: it writes its name into the request file,
# which goes once the queue is gone.
delete_request=$checks/delete-request
rm -f "$delete_request"
(
  for _ in $(seq 600); do
    if [ -s "$delete_request" ]; then
      timeout 5 lpadmin -x "$(cat "$delete_request")" && rm -f "$delete_request"
      exit 0
    fi
    sleep 0.05
  done
) &
deleter_pid=$!
ROTULEX_WINE_DELETE_REQUEST="Z:$delete_request" ROTULEX_WINE_QUEUES="RotulexPrints=prints,RotulexMargins=prints,RotulexRefuses=refuses,RotulexDeleted=deleted,RotulexFails=fails,RotulexPaused=paused" \
  QT_QPA_PLATFORM=offscreen timeout 300 wine "$windows_build/print-test/windows_print_test.exe" \
  2>/dev/null | tr -d '\r' | tee "$checks/print.txt"
kill "$deleter_pid" 2>/dev/null || true
grep -q '^\[  PASSED  \] 1 test' "$checks/print.txt" ||
  { echo "printing through the Windows spooler failed" >&2; exit 1; }
grep -E '^  Rotulex' "$checks/print.txt" | sed 's/^  /-- wine: print: /' >>"$report"
# The pages cups-pdf wrote for the printing queues, measured cell by cell: the sheet lands on
# the paper as the Linux program puts it there, whatever border the printer cannot print.
# A page is whole once the scheduler counts its job completed.
for queue in RotulexPrints RotulexMargins; do
  printed=
  for _ in $(seq 200); do
    job=$(timeout 5 lpstat -W completed -o "$queue" 2>/dev/null | awk 'NR == 1 {print $1}')
    if [ -n "$job" ]; then
      printed=$("${as_root[@]}" find "$cups_scratch/out" -name "*-job_${job##*-}.pdf" | head -n 1)
      break
    fi
    sleep 0.1
  done
  [ -n "$printed" ] || { echo "the queue $queue wrote no page" >&2; exit 1; }
  "${as_root[@]}" cp "$printed" "$checks/printed-$queue.pdf"
  ROTULEX_WINE_PRINTED_PDF=$checks/printed-$queue.pdf "$linux_build/tests/label_sheet/windows_page_test" \
    --gtest_filter='WindowsPrintedPage.*' | tee "$checks/printed-$queue.txt"
  grep -q '^\[  PASSED  \] 1 test' "$checks/printed-$queue.txt" ||
    { echo "the page printed to $queue is not where the Linux program prints it" >&2; exit 1; }
  grep -E '^  printed' "$checks/printed-$queue.txt" | sed "s/^  /-- wine: $queue: /" >>"$report"
done
pages=$("${as_root[@]}" find "$cups_scratch/out" -name '*.pdf' | wc -l)
note "print: $pages page(s) came out in all; jobs the scheduler still holds: $(timeout 5 lpstat -o 2>/dev/null | wc -l)"
stop_private_cups

# 5. The installers: what they hold, then, with 32-bit Wine for their stub, the first program
# installed silently for the user alone, the others for all users; each started from where it
# was installed; the first uninstalled while it runs (refused) and once it is closed.
program_files=$WINEPREFIX/drive_c/Program\ Files
start_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
wine_user=$(wine cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')
user_programs=$WINEPREFIX/drive_c/users/$wine_user/AppData/Local/Programs
user_start_menu=$WINEPREFIX/drive_c/users/$wine_user/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'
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
  grep -q 'licencas/Qt-fontes.txt' <<<"$listing" ||
    { echo "$(basename "$installer") lacks Qt's licence notice" >&2; exit 1; }
  # Every part's notice that Outras-partes.txt names is there.
  for notice in Outras-partes.txt $(grep -o '[A-Za-z0-9-]*-copyright\.txt' \
    "$windows_build/dist/rotulex-$variant/licencas/Outras-partes.txt"); do
    grep -qx "licencas/$notice" <<<"$listing" ||
      { echo "$(basename "$installer") lacks licencas/$notice" >&2; exit 1; }
  done
  # The licence itself beside the program, the GPL's text as the tree has it.
  grep -qx COPYING.txt <<<"$listing" ||
    { echo "$(basename "$installer") lacks COPYING.txt" >&2; exit 1; }
  dist=$windows_build/dist/rotulex-$variant
  gpl=COPYING
  [ -f "$gpl" ] || gpl=/usr/share/common-licenses/GPL-3
  tr -d '\r' <"$dist/COPYING.txt" | cmp -s - "$gpl" ||
    { echo "rotulex-$variant's COPYING.txt is not the GPL's text ($gpl)" >&2; exit 1; }
  # The notices are the texts themselves: none names a file of a Linux machine, and every
  # licence text one names by its file is in the installer.
  linux_paths=$(grep -rlE '/usr/share/(common-licenses|doc)' "$dist/COPYING.txt" "$dist/licencas" "$dist/fonts" || true)
  [ -z "$linux_paths" ] ||
    { echo "notices of rotulex-$variant name files of a Linux machine: $linux_paths" >&2; exit 1; }
  texts_named=0
  for text in /usr/share/common-licenses/*; do
    [ -L "$text" ] && continue
    name=$(basename "$text")
    if grep -qE "(^|[^A-Za-z0-9.+-])${name//./\\.}\.txt" "$dist"/licencas/*.txt "$dist/fonts/LICENSE.txt"; then
      texts_named=$((texts_named + 1))
      grep -qx "licencas/$name.txt" <<<"$listing" ||
        { echo "a notice of rotulex-$variant names $name.txt, which $(basename "$installer") lacks" >&2; exit 1; }
      tr -d '\r' <"$dist/licencas/$name.txt" | cmp -s - "$text" ||
        { echo "rotulex-$variant's licencas/$name.txt is not the text of $name" >&2; exit 1; }
    fi
  done
  grep -qF "rotulex-$rotulex_version-fontes.tar.xz" "$dist/licencas/Outras-partes.txt" ||
    { echo "Outras-partes.txt of rotulex-$variant does not name the source archive" >&2; exit 1; }
  # The version resource's copyright line names the licence.
  wrestool -x --raw --type=16 "$dist/rotulex-$variant.exe" | iconv -c -f UTF-16LE -t UTF-8 |
    tr -d '\0' | grep -aqF "$rotulex_copyright" ||
    { echo "rotulex-$variant.exe's version resource lacks \"$rotulex_copyright\"" >&2; exit 1; }
  note "$(basename "$installer"): $(du -h "$installer" | cut -f1), $(wc -l <<<"$listing") files: the whole folder with the licences ($(grep '^licencas/' <<<"$listing" | sed 's|^licencas/||' | tr '\n' ' ')), and the uninstaller; COPYING.txt the GPL, the $texts_named licence texts the notices name beside them, none a path"
done
note "version resources: \"$rotulex_copyright\""

# 6. The source archive beside the installers: Rotulex's tree as built, file by file, and the
# Debian source package of every part the notices name (Qt-fontes.txt and Outras-partes.txt, the
# sources they build on included), each whole: its .dsc and every file the .dsc names, with the
# SHA-256 the .dsc gives; our patch to poppler, which applies to poppler's source there.
archive_start=$(now_ns)
archive=$windows_build/dist/rotulex-$rotulex_version-fontes.tar.xz
top=rotulex-$rotulex_version-fontes
[ -s "$archive" ] || { echo "no source archive $(basename "$archive")" >&2; exit 1; }
unpacked=$checks/fontes
rm -rf "$unpacked"
mkdir -p "$unpacked"
tar -C "$unpacked" -xJf "$archive"
tree_listing=$(tree_files | tr '\0' '\n' | sort)
archived_files=$(cd "$unpacked/$top/rotulex-$rotulex_version" && find . ! -type d | sed 's|^\./||' | sort)
if [ "$tree_listing" != "$archived_files" ]; then
  echo "the source archive does not hold the tree's files:" >&2
  diff <(echo "$tree_listing") <(echo "$archived_files") >&2 || true
  exit 1
fi
while read -r file; do
  cmp -s "$file" "$unpacked/$top/rotulex-$rotulex_version/$file" ||
    { echo "the source archive's $file is not the tree's" >&2; exit 1; }
done <<<"$tree_listing"
packages_whole=0
while read -r wanted; do
  package=${wanted%%=*} version=${wanted#*=}
  dsc=$unpacked/$top/debian/${package}_${version#*:}.dsc
  [ -f "$dsc" ] || { echo "the source archive lacks $package $version, which the notices name" >&2; exit 1; }
  # A part's build rules alone may come as their .dsc where the mirror did not serve their
  # tarball, the archive's LEIA-ME.txt saying so (windows_build_rules_only, lib.sh).
  if is_build_rules_only "$package" &&
    grep -qF "$package $version (its .dsc only" "$unpacked/$top/LEIA-ME.txt"; then
    note "source archive: $package $version as its .dsc only (the mirror did not serve its tarball of build rules)"
    packages_whole=$((packages_whole + 1))
    continue
  fi
  while read -r sum _ name; do
    [ "$(sha256sum <"$unpacked/$top/debian/$name" 2>/dev/null | cut -d' ' -f1)" = "$sum" ] ||
      { echo "the source archive's $package $version lacks $name whole" >&2; exit 1; }
  done < <(awk '/^Checksums-Sha256:/ {on = 1; next} /^[^ ]/ {on = 0} on && NF == 3' "$dsc")
  packages_whole=$((packages_whole + 1))
done < <(cat "$windows_build/dist/licencas/Qt-fontes.txt" "$windows_build/dist/licencas/Outras-partes.txt" |
  tr -d '\r' | sed -n 's/^ *apt-get source //p' | sort -u)
# Qt, libjpeg-turbo, poppler, FreeType, the GCC run-time and gcc-12, MinGW-w64, Qt's texts, the fonts.
[ "$packages_whole" -ge 9 ] ||
  { echo "the notices name only $packages_whole source packages" >&2; exit 1; }
cmp -s packaging/windows/poppler-qt6-without-tests.patch "$unpacked/$top/poppler-qt6-without-tests.patch" ||
  { echo "the source archive lacks our patch to poppler" >&2; exit 1; }
poppler_dsc=$(find "$unpacked/$top/debian" -name 'poppler_*.dsc')
dpkg-source -q -x "$poppler_dsc" "$unpacked/poppler" >/dev/null 2>&1
patch -s --dry-run -p1 -d "$unpacked/poppler" <"$unpacked/$top/poppler-qt6-without-tests.patch" ||
  { echo "the archive's patch does not apply to its poppler source" >&2; exit 1; }
rm -rf "$unpacked"
note "source archive $(basename "$archive"): $(du -h "$archive" | cut -f1); the tree's $(wc -l <<<"$tree_listing") files as built, $packages_whole source packages whole, the patch to poppler applying; checked in $(( ($(now_ns) - archive_start) / 1000000 )) ms"

# A part whose source package cannot be had stops the archive with the part's name, and leaves
# no archive, not even an older one: poppler asked for at a version Debian does not have.
missing_start=$(now_ns)
missing=$checks/missing-source
mkdir -p "$missing/dist"
echo "an older archive" >"$missing/dist/$(basename "$archive")"
status=0
ROTULEX_WINDOWS_BUILD_DIR=$missing ROTULEX_WINDOWS_SOURCE_VERSIONS="poppler=22.12.0-0~absent" \
  ./scripts/build-windows.sh --source-archive >"$checks/missing-source.txt" 2>&1 || status=$?
[ "$status" -ne 0 ] ||
  { echo "the source archive was made without poppler's source" >&2; exit 1; }
grep -qF "The source of poppler, Debian's source package poppler 22.12.0-0~absent, could not be fetched" \
  "$checks/missing-source.txt" ||
  { echo "a missing source package did not stop the build naming poppler:" >&2; cat "$checks/missing-source.txt" >&2; exit 1; }
[ -z "$(find "$missing/dist" -name '*.tar.xz*')" ] ||
  { echo "a source archive was left though poppler's source was missing" >&2; exit 1; }
rm -rf "$missing"
note "source archive with poppler's source missing: refused (exit status $status), naming poppler, no archive left, in $(( ($(now_ns) - missing_start) / 1000000 )) ms"

# The MSI packages hold their whole folders.
for variant in "${rotulex_variants[@]}"; do
  folder_var=rotulex_folder_name_$variant
  msi=$windows_build/dist/rotulex-$variant-$rotulex_version.msi
  listing=$(msiextract -l "$msi" | sed "s|^${!folder_var}/||" | sort)
  expected=$( (cd "$windows_build/dist/rotulex-$variant" && find . -type f | sed 's|^\./||') | sort)
  if [ "$listing" != "$expected" ]; then
    echo "$(basename "$msi") does not hold the folder dist/rotulex-$variant:" >&2
    diff <(echo "$expected") <(echo "$listing") >&2 || true
    exit 1
  fi
  note "$(basename "$msi"): $(du -h "$msi" | cut -f1), $(wc -l <<<"$listing") files: the whole folder"
done

if [ ! -x /usr/lib/wine/wine ]; then
  note "installers and MSI packages not run: the installers' stub is 32-bit and needs wine32:i386, which is not installed"
  exit 0
fi

# A value of a program's uninstall entry in the hive (HKLM or HKCU), or nothing.
entry_value() {
  wine reg query "$1\\$uninstall_key\\$rotulex_app_id_prefix.$2" /v "$3" /reg:64 2>/dev/null |
    tr -d '\r' | awk -v name="$3" '$1 == name {print $NF}'
}

# The installer opens on the licence (the GPL's text, "Licença"), which "Aceito" (Alt+A) accepts
# and turns to the next page; the page is kept as a picture.
licence_start=$(now_ns)
variant=${rotulex_variants[0]}
title_var=rotulex_title_$variant
wine "$windows_build/dist/rotulex-$variant-$rotulex_version-setup.exe" >/dev/null 2>&1 &
program_pid=$!
for _ in $(seq 600); do
  # NSIS's caption ends in a space.
  setup_window=$(xdotool search --onlyvisible --name "^Instalação do ${!title_var}" 2>/dev/null | head -n 1 || true)
  [ -n "$setup_window" ] && break
  sleep 0.05
done
[ -n "$setup_window" ] || { echo "the installer of rotulex-$variant showed no window" >&2; exit 1; }
sleep 1
import -window "$setup_window" "$checks/licence-page.png"
xdotool key --window "$setup_window" alt+a 2>/dev/null
sleep 1
import -window "$setup_window" "$checks/after-licence-page.png"
changed=$(compare -metric AE "$checks/licence-page.png" "$checks/after-licence-page.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 1000 ] ||
  { echo "\"Aceito\" (Alt+A) did not turn the installer's first page: no licence page" >&2; exit 1; }
# Nothing was installed yet: the installer is ended with the prefix's processes.
wineserver -k 2>/dev/null || true
wineserver -w
program_pid=
note "installer of rotulex-$variant: opens on the licence page (licence-page.png), \"Aceito\" turns to the next ($changed pixels changed) in $(( ($(now_ns) - licence_start) / 1000000 )) ms"

for k in "${!rotulex_variants[@]}"; do
  variant=${rotulex_variants[$k]}
  folder_var=rotulex_folder_name_$variant
  if [ "$k" -eq 0 ]; then
    mode=/CURRENTUSER hive=HKCU folder=$user_programs/${!folder_var} menu=$user_start_menu
  else
    mode=/ALLUSERS hive=HKLM folder=$program_files/${!folder_var} menu=$start_menu
  fi
  wine "$windows_build/dist/rotulex-$variant-$rotulex_version-setup.exe" /S "$mode"
  wineserver -w
  [ -f "$folder/rotulex-$variant.exe" ] || { echo "rotulex-$variant not installed in $folder" >&2; exit 1; }
  differences=$(diff -r "$windows_build/dist/rotulex-$variant" "$folder" |
    grep -vxF "Only in $folder: uninstall-rotulex-$variant.exe" || true)
  [ -z "$differences" ] ||
    { echo "the installed rotulex-$variant differs from its dist folder: $differences" >&2; exit 1; }
  [ -f "$menu/${!folder_var}.lnk" ] || { echo "no Start-menu entry for rotulex-$variant" >&2; exit 1; }
  if [ -e "$WINEPREFIX/drive_c/users/$wine_user/Desktop/${!folder_var}.lnk" ] ||
    [ -e "$WINEPREFIX/drive_c/users/Public/Desktop/${!folder_var}.lnk" ]; then
    echo "a desktop shortcut for rotulex-$variant, which is off unless chosen" >&2
    exit 1
  fi
  size=$(entry_value "$hive" "$variant" EstimatedSize)
  if [ -z "$(entry_value "$hive" "$variant" UninstallString)" ] || [ -z "$size" ]; then
    echo "rotulex-$variant is not in $hive's list of installed programs with its size" >&2
    exit 1
  fi
  title=$("$linux_build/tools/window-title" "$variant")
  time_start "$folder/rotulex-$variant.exe" "$title"
  stop_program
  note "rotulex-$variant installed silently ($mode) in ${folder#"$WINEPREFIX/"}, listed under $hive with $((size)) KB; started from there in $start_ms ms"
done

# The installed program driven as a clerk drives it: a full sheet of numbers typed (the number
# field has the focus at start-up, Enter adds a number), "Gerar códigos" clicked at its place,
# and the page saved from the preview with "Salvar PDF…" (Ctrl+S; Wine's own file dialog, the
# name typed into its name box) into the user's Documents, a folder of the prefix's own; the
# page is then read cell by cell on the Linux side.
# A window shown with this title, waited for up to 30 s.
wait_for_window() {
  local id _
  for _ in $(seq 600); do
    id=$(shown_window "$1")
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.05
  done
  echo "no window titled \"$1\" came" >&2
  exit 1
}
variant=${rotulex_variants[0]}
folder_var=rotulex_folder_name_$variant
title=$("$linux_build/tools/window-title" "$variant")
documents=$WINEPREFIX/drive_c/users/$wine_user/Documents
if [ -L "$documents" ]; then rm "$documents"; fi
mkdir -p "$documents"
drive_start=$(now_ns)
time_start "$user_programs/${!folder_var}/rotulex-$variant.exe" "$title"
main=$(shown_window "$title")
sleep 0.5
for k in $(seq 27); do
  xdotool type --delay 15 "$(printf '%011d' $((10000000000 + 1234567 * k)))"
  xdotool key Return
done
# "Gerar códigos": 137 x 33 at 100, 386 of the client area.
xdotool mousemove --window "$main" 168 402 click 1
preview=$(wait_for_window "Visualizar impressão")
xdotool windowfocus "$preview" 2>/dev/null || true
sleep 0.5
xdotool key ctrl+s
wait_for_window "Salvar PDF" >/dev/null
sleep 0.5
xdotool key ctrl+a BackSpace
xdotool type --delay 15 "pagina-salva.pdf"
xdotool key Return
for _ in $(seq 200); do
  [ -s "$documents/pagina-salva.pdf" ] && break
  sleep 0.05
done
sleep 0.5
import -window root "$checks/saved-from-preview.png"
stop_program
[ -s "$documents/pagina-salva.pdf" ] || { echo "the installed rotulex-$variant saved no page" >&2; exit 1; }
cp "$documents/pagina-salva.pdf" "$checks/saved.pdf"
ROTULEX_WINE_SAVED_PDF=$checks/saved.pdf "$linux_build/tests/label_sheet/windows_page_test" \
  --gtest_filter='WindowsSavedPage.*' | tee "$checks/saved.txt"
grep -q '^\[  PASSED  \] 1 test' "$checks/saved.txt" ||
  { echo "the page the installed rotulex-$variant saved is not the Linux page" >&2; exit 1; }
grep -E '^  saved' "$checks/saved.txt" | sed 's/^  /-- wine: installed program: /' >>"$report"
note "installed rotulex-$variant driven: 27 numbers typed, \"Gerar códigos\", \"Salvar PDF…\" in $(( ($(now_ns) - drive_start) / 1000000 )) ms"

folder=$user_programs/${!folder_var}
files_before=$(find "$folder" -type f | wc -l)
time_start "$folder/rotulex-$variant.exe" "$title"
# Run in place (_?=, which must come last and unquoted: the folder's short name), the
# uninstaller does its work itself rather than in a copy of itself, so its end and its exit
# status are seen here.
status=0
wine "$folder/uninstall-rotulex-$variant.exe" /S /CURRENTUSER \
  "_?=$(winepath -s "$(winepath -w "$folder")" | tr -d '\r')" || status=$?
[ "$status" -ne 0 ] || { echo "the uninstaller reported success while rotulex-$variant ran" >&2; exit 1; }
if [ ! -f "$folder/rotulex-$variant.exe" ] || [ "$(find "$folder" -type f | wc -l)" -ne "$files_before" ]; then
  echo "the uninstaller removed files while rotulex-$variant ran" >&2
  exit 1
fi
[ -n "$(entry_value HKCU "$variant" UninstallString)" ] ||
  { echo "the uninstaller dropped the list entry while rotulex-$variant ran" >&2; exit 1; }
stop_program
note "uninstalling rotulex-$variant while it ran: refused (exit status $status), all $files_before files left in place"
wine "$folder/uninstall-rotulex-$variant.exe" /S /CURRENTUSER
wineserver -w
# The uninstaller runs from a copy of itself and removes its own file last.
sleep 2
wineserver -w
[ ! -e "$folder" ] || { echo "the uninstaller left $folder: $(find "$folder" | head)" >&2; exit 1; }
[ ! -e "$user_start_menu/${!folder_var}.lnk" ] || { echo "the uninstaller left the Start-menu entry" >&2; exit 1; }
[ -z "$(entry_value HKCU "$variant" UninstallString)" ] || { echo "the uninstaller left the list entry" >&2; exit 1; }
for other in "${rotulex_variants[@]:1}"; do
  other_var=rotulex_folder_name_$other
  if [ ! -f "$program_files/${!other_var}/rotulex-$other.exe" ] || [ ! -f "$start_menu/${!other_var}.lnk" ]; then
    echo "uninstalling rotulex-$variant touched rotulex-$other" >&2
    exit 1
  fi
done
note "rotulex-$variant uninstalled silently once closed: every file, the folder, the menu and list entries gone; the others left as they were"

# The installed Rotulex DU-E opens that PDF with Ctrl+O ("Abrir…", Wine's file dialog, the path
# typed): its DU-E number goes to the list, the other kinds' numbers do not, and the sheet saved
# from the preview carries it.
variant=due
folder_var=rotulex_folder_name_$variant
title=$("$linux_build/tools/window-title" "$variant")
rm -f "$documents/lido-do-pdf.pdf"
time_start "$program_files/${!folder_var}/rotulex-$variant.exe" "$title"
main=$(shown_window "$title")
sleep 0.5
windows_before=$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)
xdotool key ctrl+o
wait_for_window "Abrir…" >/dev/null
sleep 0.5
xdotool type --delay 15 "$(winepath -w "$extract_pdf" | tr -d '\r')"
xdotool key Return
# The file is read off the window's thread (poppler's first load under Wine takes seconds): wait
# for the dialog to go and the message box to come.
for _ in $(seq 300); do
  if [ -z "$(shown_window "Abrir…")" ] &&
    [ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -gt "$windows_before" ]; then
    break
  fi
  sleep 0.1
done
sleep 0.5
import -window root "$checks/opened-pdf.png"
xdotool key Return
sleep 0.5
xdotool mousemove --window "$main" 168 402 click 1
preview=$(wait_for_window "Visualizar impressão")
xdotool windowfocus "$preview" 2>/dev/null || true
sleep 0.5
xdotool key ctrl+s
wait_for_window "Salvar PDF" >/dev/null
sleep 0.5
xdotool key ctrl+a BackSpace
xdotool type --delay 15 "lido-do-pdf.pdf"
xdotool key Return
for _ in $(seq 200); do
  [ -s "$documents/lido-do-pdf.pdf" ] && break
  sleep 0.05
done
sleep 0.5
stop_program
read_numbers=$(pdftotext "$documents/lido-do-pdf.pdf" - 2>/dev/null | grep -E '^[0-9]{2}BR' || true)
[ "$read_numbers" = 25BR0019360663 ] ||
  { echo "rotulex-$variant.exe did not take the DU-E number of the PDF it opened: $read_numbers" >&2; exit 1; }
note "installed rotulex-$variant opened a PDF with Ctrl+O: its one DU-E number on the sheet, the DUIMP and DI numbers left out"

# 7. The MSI packages as an office's IT runs them (msiexec /i FILE /qn, msiexec /x FILE /qn),
# for one program, whose NSIS copy is gone by now; the others' NSIS copies for all users are
# still installed, and one of their MSI packages refuses to install over its copy.
# The keys of the machine's list of installed programs shown with this name.
listed_as() {
  wine reg query "HKLM\\$uninstall_key" /s /reg:64 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '/^HKEY/ {key = $0} $1 == "DisplayName" {sub(/^ *DisplayName +REG_SZ +/, ""); if ($0 == name) print key}'
}
# A value of an entry of that list, by its key.
listed_value() {
  wine reg query "$1" /v "$2" /reg:64 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name {sub(/^ *[^ ]+ +[^ ]+ +/, ""); print}'
}
msi_start=$(now_ns)
other=${rotulex_variants[1]}
other_var=rotulex_folder_name_$other
other_files=$(find "$program_files/${!other_var}" -type f | wc -l)
status=0
wine msiexec /i "$windows_build/dist/rotulex-$other-$rotulex_version.msi" /qn || status=$?
wineserver -w
[ "$status" -ne 0 ] ||
  { echo "the MSI package of rotulex-$other installed over its NSIS copy" >&2; exit 1; }
other_name_var=rotulex_title_$other
if [ "$(find "$program_files/${!other_var}" -type f | wc -l)" -ne "$other_files" ] ||
  [ "$(listed_as "${!other_name_var}" | wc -l)" -ne 1 ]; then
  echo "the refused MSI package of rotulex-$other changed its NSIS copy or the list" >&2
  exit 1
fi
note "MSI of rotulex-$other with its NSIS copy installed for all users: refused (exit status $status), the copy and its one list entry left as they were"

variant=${rotulex_variants[0]}
folder_var=rotulex_folder_name_$variant
title=$("$linux_build/tools/window-title" "$variant")
# The name the list of installed programs shows.
name_var=rotulex_title_$variant
listed_name=${!name_var}
folder=$program_files/${!folder_var}
dist=$windows_build/dist/rotulex-$variant
# Wine's msi puts the Start-menu entry of an install for all users in the installing user's
# menu (its ProgramMenuFolder ignores ALLUSERS); Windows puts it in the common one.
menu_entry() {
  local menu
  for menu in "$start_menu" "$user_start_menu"; do
    if [ -f "$menu/${!folder_var}.lnk" ]; then echo "$menu/${!folder_var}.lnk"; return; fi
  done
}
# Installs a package silently and checks what it leaves: the folder as dist/ has it, the menu
# entry, one list entry with this version and the publisher.
msi_install() {
  local msi=$1 version=$2 status=0 entries
  wine msiexec /i "$msi" /qn || status=$?
  wineserver -w
  [ "$status" -eq 0 ] || { echo "msiexec /i $(basename "$msi") /qn failed ($status)" >&2; exit 1; }
  differences=$(diff -r "$dist" "$folder" 2>&1 || true)
  [ -z "$differences" ] ||
    { echo "rotulex-$variant installed from $(basename "$msi") differs from its dist folder: $differences" >&2; exit 1; }
  [ -n "$(menu_entry)" ] || { echo "no Start-menu entry for rotulex-$variant from $(basename "$msi")" >&2; exit 1; }
  entries=$(listed_as "$listed_name")
  if [ "$(wc -l <<<"$entries")" -ne 1 ] || [ -z "$entries" ]; then
    echo "after $(basename "$msi") the list of installed programs shows \"$listed_name\" $(grep -c . <<<"$entries") times" >&2
    exit 1
  fi
  if [ "$(listed_value "$entries" DisplayVersion)" != "$version" ] ||
    [ "$(listed_value "$entries" Publisher)" != Rotulex ]; then
    echo "$(basename "$msi") is listed with version \"$(listed_value "$entries" DisplayVersion)\", publisher \"$(listed_value "$entries" Publisher)\"" >&2
    exit 1
  fi
}
msi=$windows_build/dist/rotulex-$variant-$rotulex_version.msi
msi_install "$msi" "$rotulex_version"
time_start "$folder/rotulex-$variant.exe" "$title"
stop_program
note "rotulex-$variant installed from its MSI package silently (msiexec /i /qn) in ${folder#"$WINEPREFIX/"}, listed for the machine with version $rotulex_version and publisher; started from there in $start_ms ms"

# The NSIS installer refuses to install the same program beside the MSI package's copy.
status=0
wine "$windows_build/dist/rotulex-$variant-$rotulex_version-setup.exe" /S /ALLUSERS || status=$?
wineserver -w
[ "$status" -ne 0 ] ||
  { echo "the NSIS installer of rotulex-$variant installed over its MSI copy" >&2; exit 1; }
[ -z "$(entry_value HKLM "$variant" UninstallString)" ] && [ ! -e "$folder/uninstall-rotulex-$variant.exe" ] ||
  { echo "the refused NSIS installer of rotulex-$variant wrote its files or entry" >&2; exit 1; }
note "NSIS installer of rotulex-$variant with its MSI copy installed: refused (exit status $status), nothing written"

# The next version, made from the same folder only for this check, installs over this one.
next_version=${rotulex_version%.*}.$(( ${rotulex_version##*.} + 1 ))
next_msi=$checks/rotulex-$variant-$next_version.msi
upgrade_var=rotulex_upgrade_code_$variant
packaging/windows/make-msi.sh "$dist" "$variant" "$listed_name" "${!folder_var}" \
  "$rotulex_app_id_prefix.$variant" "${!upgrade_var}" "$next_version" "$next_msi"
msi_install "$next_msi" "$next_version"
note "rotulex-$variant $next_version from its MSI package installed over $rotulex_version: one list entry left, version $next_version"

status=0
wine msiexec /x "$next_msi" /qn || status=$?
wineserver -w
[ "$status" -eq 0 ] || { echo "msiexec /x $(basename "$next_msi") /qn failed ($status)" >&2; exit 1; }
[ ! -e "$folder" ] || { echo "removing the MSI package left $folder: $(find "$folder" | head)" >&2; exit 1; }
[ -z "$(menu_entry)" ] || { echo "removing the MSI package left the Start-menu entry" >&2; exit 1; }
[ -z "$(listed_as "$listed_name")" ] || { echo "removing the MSI package left its list entry" >&2; exit 1; }
! wine reg query "HKLM\\Software\\Rotulex\\$rotulex_app_id_prefix.$variant.msi" /reg:64 >/dev/null 2>&1 ||
  { echo "removing the MSI package left its settings key" >&2; exit 1; }
note "rotulex-$variant removed silently (msiexec /x /qn): every file, the folder, the menu and list entries gone; MSI checks in $(( ($(now_ns) - msi_start) / 1000000 )) ms"
