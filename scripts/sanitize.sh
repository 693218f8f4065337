#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into its own folder (build-asan) and runs
# every test and scenario there. Every process writes its reports to one folder, the stand-in servers started in the
# background too; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${PELLORY_SANITIZE_BUILD:-build-asan}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DPELLORY_SANITIZE=address,undefined -DPELLORY_BUILD_BENCH=OFF \
  >/dev/null
cmake --build "$dir"
reports=$(realpath "$dir")/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="log_path=$reports/lsan:suppressions=$(realpath scripts/lsan.supp):print_suppressions=0"
status=0
(cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 900) || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizer reports:" >&2
  for f in "$reports"/*; do echo "== $f" >&2; head -60 "$f" >&2; done
  exit 1
fi
exit "$status"
