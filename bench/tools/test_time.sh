#!/usr/bin/env bash
# What the test command costs: runs `FUZZ_SECONDS=0 bash scripts/test` on four cores (taskset
# -c 0-3) and prints the machine's load before and after, the whole run's wall time, each
# check's time as the command told it, the slowest desktop tests (ctest's own figures, from its
# last log) and each browser suite's time (node's TAP output), with every desktop or browser
# test over ten seconds named. The figures come from one run; other work on the machine moves
# them, hence the load.
#
#   bench/tools/test_time.sh [OUTPUT_LOG]
#
# OUTPUT_LOG keeps the command's whole output (default: a temporary file).
set -uo pipefail
cd "$(dirname "$0")/../.."
log=${1:-$(mktemp)}
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc --all) processors"
start=$(date +%s.%N)
taskset -c 0-3 env FUZZ_SECONDS=0 bash scripts/test >"$log" 2>&1
code=$?
wall=$(echo "$(date +%s.%N) - $start" | bc)
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
printf 'scripts/test: exit %d, %.0f s wall (output in %s)\n' "$code" "$wall" "$log"
grep -E '^test: ' "$log" | sed 's/^/  /'

echo "slowest desktop tests (s):"
awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 }
     /^Test time = / { printf "%8.2f %s\n", $4, name }' build/debug/Testing/Temporary/LastTest.log |
  sort -rn | head -n 12
awk '/^Test time = / { if ($4 > 10) n++ } END { print "desktop tests over 10 s: " n + 0 }' \
  build/debug/Testing/Temporary/LastTest.log

# Node's TAP output: a suite at two spaces of indent, a test at six; each file's suites are
# found by their names in tests/web.
echo "browser suites (s):"
awk '/^ok |^not ok / { sub(/^(not )?ok [0-9]+ - /, ""); suite = $0; next }
     /^  duration_ms: / && suite != "" { printf "%8.1f %s\n", $2 / 1000, suite; suite = "" }' "$log" |
  while read -r seconds name; do
    file=$(grep -l -F "describe('$name'" tests/web/*.test.js | head -n 1)
    printf '%8s %-28s %s\n' "$seconds" "$(basename "${file:-?}")" "$name"
  done
awk '/^    (not )?ok / { sub(/^    (not )?ok [0-9]+ - /, ""); test = $0; next }
     /^      duration_ms: / && test != "" { if ($2 > 10000) printf "  over 10 s: %.1f %s\n", $2 / 1000, test; test = "" }' "$log"
exit "$code"
