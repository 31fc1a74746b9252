#!/usr/bin/env bash
# Runs the test suite of the sanitized build (make sanitize) with the sanitizers' options, and fails
# on any report, also on one from a program that a test started without checking how it ended.
# Usage: run.sh BUILD_DIR [JOBS]
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
jobs="${2:-$(nproc)}"

# Every process writes its report to a file of its own here; tests run as an ordinary user too.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
chmod 1777 "$reports"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
# Under ASan a dlopen() does not see the calling program's run path ($ORIGIN): the engine beside the
# programs is found through the library path. Tests that load another engine, or none, set their own.
export LD_LIBRARY_PATH="$build/bin"
# Sanitized programs start and run several times slower: every test's wait budget, the shell cases'
# and the C++ cases' alike, is doubled unless the caller set one.
export KERFLINE_X11_WAIT="${KERFLINE_X11_WAIT:-40}"

cd "$build" || exit 1
ctest --output-on-failure -j "$jobs" --timeout 600
status=$?

shopt -s nullglob
found=("$reports"/*)
for report in "${found[@]}"; do
  echo "==== $report"
  cat "$report"
done
if [ ${#found[@]} -gt 0 ]; then
  echo "sanitizer: ${#found[@]} report(s) in $reports" >&2
  status=1
fi
exit $status
