#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the label sheet through the real print system: starts a private CUPS scheduler (its
# own configuration, spool and socket in a scratch directory; no network port, the machine's
# own CUPS untouched), adds a cups-pdf queue on A4 as the default printer (and two queues that
# fail, and slow ones), runs cups_print_test against it, then cups_follow_test on the slow
# queues, last the tests that stop the scheduler themselves, and stops the scheduler again,
# whatever happens.
# Usage: scripts/check_cups_print.sh [BUILD_DIR] [--queue-option NAME=VALUE]...
#   BUILD_DIR: where cups_print_test is built (default build; configured and built if needed).
#   --queue-option: a default option set on the queue, e.g. number-up-default=2 to see the
#   check fail on a page the print system shrank.
# ROTULEX_CUPS_KEEP=1 keeps the scratch directory (logs, the jobs' PDF files) for a look.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

build_dir=build
queue_options=()
while [ $# -gt 0 ]; do
  case $1 in
    --queue-option)
      queue_options+=(-o "$2")
      shift 2
      ;;
    *)
      build_dir=$1
      shift
      ;;
  esac
done

# The print system and the PDF tools come with the project's packages.
./scripts/setup.sh

configure_once default "$build_dir"
cmake --build "$build_dir" -j "$jobs" --target cups_print_test
test_program=$build_dir/tests/label_sheet/cups_print_test

# cups-pdf reads its settings only from /etc/cups: one file per run, named after the queue's
# device, removed again on the way out. Ones left by a run that was killed are removed here.
for stale in /etc/cups/cups-pdf-rotulex-check.*.conf; do
  [ -e "$stale" ] || continue
  suffix=${stale#/etc/cups/cups-pdf-}
  [ -d "/tmp/${suffix%.conf}" ] || "${as_root[@]}" rm -f "$stale"
done

scratch=$("${as_root[@]}" mktemp -d /tmp/rotulex-check.XXXXXX)
device=$(basename "$scratch")
cups_pdf_conf=/etc/cups/cups-pdf-$device.conf
queue=RotulexTest
cupsd_pid=
test_pid=

show_logs() {
  echo "-- scheduler log (last lines):"
  "${as_root[@]}" tail -n 40 "$scratch/log/error_log" 2>/dev/null || true
  echo "-- cups-pdf log (last lines):"
  "${as_root[@]}" tail -n 20 "$scratch/log/cups-pdf-${queue}_log" 2>/dev/null || true
}

finish() {
  local status=$?
  trap - EXIT INT TERM
  if [ -n "$test_pid" ]; then kill -TERM "$test_pid" 2>/dev/null || true; fi
  if [ "$status" -ne 0 ]; then show_logs; fi
  if [ -n "$cupsd_pid" ]; then
    # The scheduler of the latest start, should a test have restarted it.
    cupsd_pid=$("${as_root[@]}" cat "$scratch/cupsd.pid" 2>/dev/null || echo "$cupsd_pid")
    "${as_root[@]}" kill -TERM "$cupsd_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      "${as_root[@]}" kill -0 "$cupsd_pid" 2>/dev/null || break
      sleep 0.2
    done
    if "${as_root[@]}" kill -0 "$cupsd_pid" 2>/dev/null; then
      "${as_root[@]}" kill -KILL "$cupsd_pid" 2>/dev/null || true
    fi
  fi
  "${as_root[@]}" rm -f "$cups_pdf_conf"
  if [ "${ROTULEX_CUPS_KEEP:-0}" = 1 ]; then
    echo "Kept $scratch"
  else
    "${as_root[@]}" rm -rf "$scratch"
  fi
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# The scheduler's filters run as another user and must reach the spool.
"${as_root[@]}" chmod 755 "$scratch"

write_root_file() {
  "${as_root[@]}" tee "$1" >/dev/null
}

write_private_cups_config "$scratch" debug
# The documents the jobs hand to CUPS stay in the spool, to be weighed below.
echo "PreserveJobFiles Yes" | "${as_root[@]}" tee -a "$scratch/cupsd.conf" >/dev/null

write_root_file "$cups_pdf_conf" <<EOF
Out $scratch/out
AnonDirName $scratch/out
Spool $scratch/cups-pdf-spool
Log $scratch/log
GSTmp $scratch/spool/tmp
EOF

export CUPS_SERVER=$scratch/cups.sock
"${as_root[@]}" /usr/sbin/cupsd -t -c "$scratch/cupsd.conf" -s "$scratch/cups-files.conf" >/dev/null
# The scheduler starts and stops through a script of its own, which keeps its process number in
# a file: the test that follows a job across a restart of the scheduler uses it too.
write_root_file "$scratch/scheduler.sh" <<EOF
#!/bin/sh
# start: the private scheduler in the background; stop: TERM to it, then wait until it is gone.
case \$1 in
  start)
    /usr/sbin/cupsd -f -c "$scratch/cupsd.conf" -s "$scratch/cups-files.conf" \\
      >>"$scratch/log/cupsd.out" 2>&1 &
    echo \$! >"$scratch/cupsd.pid"
    ;;
  stop)
    pid=\$(cat "$scratch/cupsd.pid")
    kill -TERM "\$pid" 2>/dev/null || exit 0
    for _ in \$(seq 100); do kill -0 "\$pid" 2>/dev/null || exit 0; sleep 0.1; done
    exit 1
    ;;
esac
EOF
"${as_root[@]}" chmod 755 "$scratch/scheduler.sh"
"${as_root[@]}" "$scratch/scheduler.sh" start
cupsd_pid=$("${as_root[@]}" cat "$scratch/cupsd.pid")

for _ in $(seq 100); do
  if timeout 5 lpstat -r 2>/dev/null | grep -q 'scheduler is running'; then break; fi
  if ! "${as_root[@]}" kill -0 "$cupsd_pid" 2>/dev/null; then
    echo "The private CUPS scheduler did not start:" >&2
    cat "$scratch/log/cupsd.out" >&2
    exit 1
  fi
  sleep 0.2
done
timeout 5 lpstat -r | grep -q 'scheduler is running'

# -P takes the PPD straight from the package; lpadmin's note that drivers are deprecated is
# shown only when adding the queue fails. A job that fails is dropped rather than left waiting
# on a stopped queue, so the test sees at once that no page came out.
if ! output=$(timeout 30 lpadmin -p "$queue" -E -v "cups-pdf:/$device" \
  -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4 -o printer-error-policy=abort-job \
  ${queue_options[@]+"${queue_options[@]}"} 2>&1); then
  echo "$output" >&2
  exit 1
fi
timeout 5 lpstat -p "$queue"
# The system's default printer, as the program takes it when none is chosen.
timeout 5 lpadmin -d "$queue"

# A queue the test deletes before it prints there, and one whose filter fails every job at once
# (with the abort policy the job is dropped, as a broken driver's would be).
gone_queue=RotulexGone
broken_queue=RotulexBroken
timeout 30 lpadmin -p "$gone_queue" -E -v "cups-pdf:/$device" \
  -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4 >/dev/null 2>&1
sed 's|^\*PCFileName:.*|&\n*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 /bin/false"|' \
  /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd | write_root_file "$scratch/broken.ppd"
timeout 30 lpadmin -p "$broken_queue" -E -v "cups-pdf:/$device" -P "$scratch/broken.ppd" \
  -o PageSize=A4 -o printer-error-policy=abort-job >/dev/null 2>&1

# Queues with a slow driver, for following a job to its end: a filter that takes a few seconds
# and passes the page on, one that takes as long and then fails (the default error policy), and
# a queue that holds every job until someone releases it.
slow_queue=RotulexSlow
slow_fail_queue=RotulexSlowFail
held_queue=RotulexHeld
write_root_file "$scratch/slow-filter.sh" <<'EOF'
#!/bin/sh
# A driver that takes its time: argument 6 is the page's file, else the page comes on stdin.
sleep 3
if [ -n "$6" ]; then exec cat "$6"; fi
exec cat
EOF
write_root_file "$scratch/slow-failing-filter.sh" <<'EOF'
#!/bin/sh
# A driver that works for a while, then fails.
sleep 3
echo "ERROR: the driver gave up" >&2
exit 1
EOF
"${as_root[@]}" chmod 755 "$scratch/slow-filter.sh" "$scratch/slow-failing-filter.sh"
for filter in slow-filter slow-failing-filter; do
  sed "s|^\*PCFileName:.*|&\n*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 $scratch/$filter.sh\"|" \
    /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd | write_root_file "$scratch/$filter.ppd"
done
timeout 30 lpadmin -p "$slow_queue" -E -v "cups-pdf:/$device" -P "$scratch/slow-filter.ppd" \
  -o PageSize=A4 -o printer-error-policy=abort-job >/dev/null 2>&1
timeout 30 lpadmin -p "$slow_fail_queue" -E -v "cups-pdf:/$device" \
  -P "$scratch/slow-failing-filter.ppd" -o PageSize=A4 >/dev/null 2>&1
timeout 30 lpadmin -p "$held_queue" -E -v "cups-pdf:/$device" -P "$scratch/slow-filter.ppd" \
  -o PageSize=A4 -o job-hold-until-default=indefinite >/dev/null 2>&1
follow_program=$build_dir/tests/label_sheet/cups_follow_test
cmake --build "$build_dir" -j "$jobs" --target cups_follow_test

echo "Printing through CUPS queue $queue (scheduler $cupsd_pid, socket $CUPS_SERVER)"
export ROTULEX_CUPS_QUEUE=$queue ROTULEX_CUPS_OUTPUT_DIR=$scratch/out
export ROTULEX_CUPS_GONE_QUEUE=$gone_queue ROTULEX_CUPS_BROKEN_QUEUE=$broken_queue
export QT_QPA_PLATFORM=offscreen
# In the background, so that a signal to this script stops the test at once and still tears
# everything down. The tests that stop the scheduler run last, on their own.
timeout 300 "$test_program" --gtest_filter='-*SchedulerStopped*' &
test_pid=$!
wait "$test_pid"
# What CUPS received: every label sheet the tests printed, as the program sent it, no larger
# than the saved sheet (10 KB); the alignment test page, which is no sheet, is left out.
largest=0
for document in "$scratch"/spool/d*-001; do
  [ -e "$document" ] || continue
  text=$("${as_root[@]}" pdftotext "$document" - 2>/dev/null | tr '\n' ' ')
  [[ $text == *"Folha de teste de alinhamento"* ]] && continue
  bytes=$("${as_root[@]}" stat -c %s "$document")
  echo "  sheet received by CUPS: $bytes bytes ($(basename "$document"), ${text:0:40}…)"
  [ "$bytes" -gt "$largest" ] && largest=$bytes
done
if [ "$largest" -eq 0 ] || [ "$largest" -gt 10240 ]; then
  echo "error: CUPS must have received the label sheets, each at most 10240 bytes" >&2
  exit 1
fi
# Jobs followed to their end on the slow queues, one of them across a restart of the scheduler.
export ROTULEX_CUPS_SLOW_QUEUE=$slow_queue ROTULEX_CUPS_SLOW_FAIL_QUEUE=$slow_fail_queue
export ROTULEX_CUPS_HELD_QUEUE=$held_queue ROTULEX_CUPS_SLOW_PPD=$scratch/slow-filter.ppd
export ROTULEX_CUPS_DEVICE=cups-pdf:/$device
ROTULEX_CUPS_SCHEDULER="${as_root[*]} $scratch/scheduler.sh" timeout 300 "$follow_program" &
test_pid=$!
wait "$test_pid"
ROTULEX_CUPS_STOP_SCHEDULER="${as_root[*]} $scratch/scheduler.sh stop" \
  timeout 300 "$test_program" --gtest_filter='*SchedulerStopped*' &
test_pid=$!
wait "$test_pid"
