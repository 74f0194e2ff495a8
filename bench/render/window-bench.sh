#!/usr/bin/env bash
# The window's figures side by side: start-up to the first frame, frame time (median and 99th
# percentile, from --stats) and peak memory, with --stats and in a player's run without it
# (the pass timers cost memory of their own), for this build's game, a reference game binary
# (for example the main branch's release build) and the clear-only window (render_demo
# --minimal), each started under Xvfb with Mesa's llvmpipe. Runs alternate between the
# programs so that the machine's load falls on all of them alike; the table gives medians.
# It prints figures and asserts nothing.
#
#   bench/render/window-bench.sh [--runs N] [--size WxH] [--quality high|low] [--threads N]
#                                BUILD_DIR [REFERENCE]
#
# --threads N gives llvmpipe N rasteriser threads (LP_NUM_THREADS). On a machine that other
# work keeps busy, --threads 1 shows the rasteriser's own work, which the load hardly moves,
# where the default (one thread per core) mostly shows how often its threads were preempted.
#
# Needs xvfb-run and GNU time (/usr/bin/time) for the peak memory.
set -euo pipefail

runs=5
size=540x960
quality=high
threads=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --size) size="$2"; shift 2 ;;
        --quality) quality="$2"; shift 2 ;;
        --threads) threads="$2"; shift 2 ;;
        -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
        *) break ;;
    esac
done
if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 [--runs N] [--size WxH] [--quality high|low] [--threads N] BUILD_DIR [REFERENCE]" >&2
    exit 2
fi
build="$1"
reference="${2:-}"
for tool in xvfb-run /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$0: needs $tool" >&2; exit 2; }
done
if [[ -n "$threads" ]]; then
    [[ "$threads" =~ ^[1-9][0-9]*$ ]] || { echo "$0: --threads needs a count, not '$threads'" >&2; exit 2; }
    export LP_NUM_THREADS="$threads"
fi
width="${size%x*}"
height="${size#*x}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The menu for a second, a throw, then four seconds of play.
cat >"$work/run.txt" <<'SCRIPT'
frames 60
hold 0.6
frames 240
SCRIPT

programs=(game)
declare -A binary=([game]="$build/tumbleseat" [clear]="$build/src/platform/render/demo/render_demo")
if [[ -n "$reference" ]]; then
    programs+=(reference)
    binary[reference]="$reference"
fi
programs+=(clear)
for p in "${programs[@]}"; do
    [[ -x "${binary[$p]}" ]] || { echo "$0: no program at ${binary[$p]}" >&2; exit 2; }
done

# One run: appends "first p50 p99 peakMiB playerPeakMiB" to $work/$1.
run_one() {
    local name="$1" out="$work/$1.out" data="$work/data-$1"
    local command=("${binary[$name]}")
    if [[ "$name" == clear ]]; then
        command+=(--minimal --frames 300 --width "$width" --height "$height")
    else
        command+=(--window "$size" --quality "$quality" --mute --data-dir "$data"
                  --script "$work/run.txt" --exit-when-done)
    fi
    # Peak memory in KiB of one run of the command with the given extra options.
    peak_of() {
        rm -rf "$data"
        SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 $((width + 64))x$((height + 64))x24" \
            /usr/bin/time -f "peak %M" -o "$work/time.txt" "${command[@]}" "$@" >"$out" 2>&1 || {
            echo "$0: $name failed:" >&2
            tail -5 "$out" >&2
            exit 1
        }
        awk '/^peak/ {print $2}' "$work/time.txt"
    }
    local player="-"
    if [[ "$name" != clear ]]; then
        player="$(peak_of)"
        player="$(awk -v k="$player" 'BEGIN { printf "%.1f", k / 1024 }')"
        peak_of --stats >"$work/peak.txt"
    else
        peak_of >"$work/peak.txt"
    fi
    awk -v peak="$(cat "$work/peak.txt")" -v player="$player" '
        /^first frame presented:/ { first = $4 }
        /^frame:/ { p50 = $3; p99 = $7 }
        END { printf "%s %s %s %.1f %s\n", first, (p50 == "" ? "-" : p50), (p99 == "" ? "-" : p99),
              peak / 1024, player }' "$out" >>"$work/$name"
}

median() {  # column $2 of file $1
    awk -v c="$2" '$c != "-" { print $c }' "$1" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
             else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "window $size, quality $quality, $runs alternated runs, rasteriser threads ${threads:-default};" \
    "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 0; i < runs; ++i)); do
    # Each round starts with a different program.
    for ((j = 0; j < ${#programs[@]}; ++j)); do
        run_one "${programs[$(((i + j) % ${#programs[@]}))]}"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-10s %14s %12s %12s %14s %18s\n" program "first frame ms" "frame p50" "frame p99" \
    "peak MiB" "peak MiB, player"
for p in "${programs[@]}"; do
    printf "%-10s %14s %12s %12s %14s %18s\n" "$p" "$(median "$work/$p" 1)" "$(median "$work/$p" 2)" \
        "$(median "$work/$p" 3)" "$(median "$work/$p" 4)" "$(median "$work/$p" 5)"
done
if [[ -n "${KEEP_RUNS:-}" ]]; then
    for p in "${programs[@]}"; do echo "$p runs:"; cat "$work/$p"; done
fi
