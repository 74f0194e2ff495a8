#!/usr/bin/env bash
# What a game over costs the headless game when its data folder is on a real disk: every mode
# plays game over after game over (misses only, a retry after each), with the data folder on
# disk and, for reference, on tmpfs. Prints per mode and per build the speed (game seconds per
# wall second) on disk and on tmpfs, the same per second of processor time on tmpfs (what the
# game itself costs, steadier than the wall clock while other work shares the machine), and
# what the disk adds per game over (wall ms, the difference of the two runs over the number of
# game overs): the syncs the game thread waits for. Builds are timed side by side, their runs alternated, each figure the median. With
# strace installed, one more traced run on disk counts the syncs on the game thread and the
# time it spends in them, per game over.
#
#   bench/app/game_over_cost.sh [-n GAME_OVERS] [-r ROUNDS] [-d DISK_DIR] [-t TMPFS_DIR] EXE...
#
# EXE: one or more tumbleseat executables (say, the build before a change and after it).
# DISK_DIR defaults to a folder beside this script's build (on disk where the checkout is);
# TMPFS_DIR to /dev/shm.
set -euo pipefail

games=30
rounds=5
disk_dir=""
tmpfs_dir=/dev/shm
while getopts "n:r:d:t:" opt; do
  case $opt in
    n) games=$OPTARG ;;
    r) rounds=$OPTARG ;;
    d) disk_dir=$OPTARG ;;
    t) tmpfs_dir=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
  echo "usage: $0 [-n GAME_OVERS] [-r ROUNDS] [-d DISK_DIR] [-t TMPFS_DIR] EXE..." >&2
  exit 2
fi
exes=("$@")
here=$(cd "$(dirname "$0")" && pwd)
[ -n "$disk_dir" ] || disk_dir="$here/../../build"
mkdir -p "$disk_dir"
work_disk=$(mktemp -d "$disk_dir/game-over-cost.XXXXXX")
work_tmpfs=$(mktemp -d "$tmpfs_dir/game-over-cost.XXXXXX")
trap 'rm -rf "$work_disk" "$work_tmpfs"' EXIT
for dir in "$work_disk" "$work_tmpfs"; do
  echo "  $(df -T "$dir" | awk 'NR == 2 { print $2 }') at $dir"
done

# One mode's script: the mode's button, then `games` runs of misses, each ended by its game over
# and the retry control.
write_script() {
  local mode=$1 out=$2 g i
  {
    [ "$mode" = Stack ] || printf 'tap Canvas/MainMenu/Modes/%s\nwait 3\n' "$mode"
    for ((g = 0; g < games; g++)); do
      case $mode in
        Stack | Stairs | Bounce)
          for i in 1 2 3; do
            printf 'hold 0\n'
            [ $i = 3 ] || printf 'until InputControl.touchAllowed == true timeout 10\n'
          done ;;
        Bottle)
          for i in 1 2 3; do printf 'hold 0\nwait 2.2\n'; done ;;
        Kick)
          printf 'hold 0\n'
          for i in 1 2 3 4 5; do
            for tap in aim magnitude; do
              printf 'until KickModeManager.allowTouch == true timeout 10\nhold 0\n'
            done
            [ $i = 5 ] || printf 'until KickModeManager.actionID == 0 timeout 10\n'
          done ;;
      esac
      printf 'until main.state == 2 timeout 10\ntap Canvas/GameOverScreen/Retry\nwait 0.5\n'
    done
    printf 'print Time.time\n'
  } >"$out"
}

# Runs one executable on one script in a fresh data folder; prints "wall_seconds game_seconds
# cpu_seconds" (cpu: user and system time of the game's process).
run_once() {
  local exe=$1 script=$2 root=$3 data t0 t1 game cpu
  data="$root/data"
  rm -rf "$data"
  t0=$(date +%s%N)
  # `times` in the subshell: its second line is what its children (the game) used.
  cpu=$( {
    SDL_AUDIODRIVER=dummy "$exe" --headless --ads none --script "$script" --data-dir "$data" \
      >"$root/log.txt"
    times
  } | awk 'END { t = 0; for (i = 1; i <= NF; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] }
                 print t }')
  t1=$(date +%s%N)
  game=$(sed -n 's/.*"expression":"Time.time".*"value":\([0-9.e+-]*\).*/\1/p' "$root/log.txt")
  [ -n "$game" ] || { echo "$exe did not finish $script" >&2; exit 1; }
  echo "$(( (t1 - t0) / 1000 ))e-6 $game $cpu"
}

# The syncs of one run on disk (strace, when there is one): "syncs_per_game_over
# ms_in_syncs_per_game_over", counted on the game thread (the process's first thread).
sync_profile() {
  local exe=$1 script=$2 root=$3 trace="$3/syncs.txt" pid
  command -v strace >/dev/null || { echo "- -"; return; }
  rm -rf "$root/data"
  SDL_AUDIODRIVER=dummy strace -f -qq -T -e trace=fsync,fdatasync,sync_file_range,syncfs \
    -o "$trace" "$exe" --headless --ads none --script "$script" --data-dir "$root/data" >/dev/null
  pid=$(awk 'NR == 1 { print $1 }' "$trace")
  awk -v pid="$pid" -v n="$games" '$1 == pid && /= 0 </ {
      t = $NF; gsub(/[<>]/, "", t); count++; sum += t }
    END { printf "%.2f %.2f\n", count / n, sum * 1000 / n }' "$trace"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "game overs per run: $games, rounds: $rounds, load: $(cut -d' ' -f1-3 /proc/loadavg), cores: $(nproc)"
printf '%-7s %-32s %12s %13s %13s %17s %12s %12s\n' mode build "x real, disk" "x real, tmpfs" \
  "x CPU, tmpfs" "disk ms/game over" "syncs/g.o." "sync ms/g.o."
for mode in Stack Stairs Bounce Bottle Kick; do
  script="$work_disk/$mode.txt"
  write_script "$mode" "$script"
  declare -A disk_speed=() tmpfs_speed=() cpu_speed=() extra=()
  for ((r = 0; r < rounds; r++)); do
    for i in "${!exes[@]}"; do
      read -r wd gd _ < <(run_once "${exes[$i]}" "$script" "$work_disk")
      read -r wt gt ct < <(run_once "${exes[$i]}" "$script" "$work_tmpfs")
      disk_speed[$i]+="$(awk -v g="$gd" -v w="$wd" 'BEGIN { print g / w }') "
      tmpfs_speed[$i]+="$(awk -v g="$gt" -v w="$wt" 'BEGIN { print g / w }') "
      cpu_speed[$i]+="$(awk -v g="$gt" -v c="$ct" 'BEGIN { print (c > 0 ? g / c : 0) }') "
      extra[$i]+="$(awk -v a="$wd" -v b="$wt" -v n="$games" 'BEGIN { print (a - b) * 1000 / n }') "
    done
  done
  for i in "${!exes[@]}"; do
    read -r syncs sync_ms < <(sync_profile "${exes[$i]}" "$script" "$work_disk")
    printf '%-7s %-32s %12.0f %13.0f %13.0f %17.2f %12s %12s\n' "$mode" \
      "$(tail -c 32 <<<"${exes[$i]}")" \
      "$(tr ' ' '\n' <<<"${disk_speed[$i]}" | grep . | median)" \
      "$(tr ' ' '\n' <<<"${tmpfs_speed[$i]}" | grep . | median)" \
      "$(tr ' ' '\n' <<<"${cpu_speed[$i]}" | grep . | median)" \
      "$(tr ' ' '\n' <<<"${extra[$i]}" | grep . | median)" "$syncs" "$sync_ms"
  done
  unset disk_speed tmpfs_speed cpu_speed extra
done
