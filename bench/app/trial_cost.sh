#!/usr/bin/env bash
# What the perfect-player tools' forked trials cost: `--autoplay MODE --landings N` for each
# executable, runs alternated, on the processors CPUS (a 4-core machine by default). Prints per
# executable the medians of wall seconds, user and system seconds and the kernel's share of the
# processor time, and checks that every executable finds the same windows (the report without
# its timing line). Compare build/release/tumbleseat with build/release/tumbleseat-headless, which
# has none of the window's libraries to copy at each fork.
#
#   bench/app/trial_cost.sh [-m MODE] [-n LANDINGS] [-r ROUNDS] [-c CPUS] EXE...
set -euo pipefail

mode=stack
landings=10
rounds=3
cpus=0-3
while getopts "m:n:r:c:" opt; do
  case $opt in
    m) mode=$OPTARG ;;
    n) landings=$OPTARG ;;
    r) rounds=$OPTARG ;;
    c) cpus=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
  echo "usage: $0 [-m MODE] [-n LANDINGS] [-r ROUNDS] [-c CPUS] EXE..." >&2
  exit 2
fi
exes=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: "wall user sys" in seconds; the report goes to $work/report-I.txt.
run_once() {
  local exe=$1 i=$2 t0 t1 cpu
  rm -rf "$work/data"
  t0=$(date +%s%N)
  cpu=$( {
    SDL_AUDIODRIVER=dummy taskset -c "$cpus" "$exe" --autoplay "$mode" --landings "$landings" \
      --data-dir "$work/data" | grep -v '^time:' >"$work/report-$i.txt"
    times
  } | awk 'END { for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); printf "%s ", p[1] * 60 + p[2] } }')
  t1=$(date +%s%N)
  echo "$(( (t1 - t0) / 1000 ))e-6 $cpu"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "--autoplay $mode --landings $landings on cpus $cpus, rounds: $rounds, load: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A walls=() users=() syss=() shares=()
for ((r = 0; r < rounds; r++)); do
  for i in "${!exes[@]}"; do
    read -r w u s < <(run_once "${exes[$i]}" "$i")
    walls[$i]+="$w "
    users[$i]+="$u "
    syss[$i]+="$s "
    shares[$i]+="$(awk -v u="$u" -v s="$s" 'BEGIN { print (u + s > 0 ? 100 * s / (u + s) : 0) }') "
  done
done
printf '%-32s %8s %8s %8s %9s %s\n' build "wall s" "user s" "sys s" "kernel %" "same windows"
for i in "${!exes[@]}"; do
  same=yes
  cmp -s "$work/report-$i.txt" "$work/report-0.txt" || same=no
  printf '%-32s %8.2f %8.2f %8.2f %9.0f %s\n' "$(tail -c 32 <<<"${exes[$i]}")" \
    "$(tr ' ' '\n' <<<"${walls[$i]}" | grep . | median)" \
    "$(tr ' ' '\n' <<<"${users[$i]}" | grep . | median)" \
    "$(tr ' ' '\n' <<<"${syss[$i]}" | grep . | median)" \
    "$(tr ' ' '\n' <<<"${shares[$i]}" | grep . | median)" "$same"
done
