#!/bin/sh
# Draws the scene benchmark's scene with our renderer and with Godot 3 in one run and prints both frame
# times and their ratio, one line a scene. Installs Debian's godot3 when it is missing.
#
#     Bench/compare-godot.sh [BUILD_DIR] [N,S,P ...]     (default build, and the rows of Bench/README.md)
#
# Runs from any folder; each side opens its own Xvfb display.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
[ $# -gt 0 ] && shift
scenes=${*:-"2000,0,0 2000,3,0 2000,3,32 10000,3,32"}
bench=$build/Bench/bench_SceneBench
screen="-screen 0 1920x1080x24"

if ! command -v godot3 >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then
        apt-get install -y godot3
    else
        sudo apt-get install -y godot3
    fi
fi
if [ ! -x "$bench" ]; then
    echo "no $bench: build with -DOSTREL_BENCH=ON first" >&2
    exit 1
fi

export OSTREL_MESSAGE_BOXES=0 ALSOFT_DRIVERS=null
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %10s %10s %7s\n' "N,S,P" "ours_ms" "godot_ms" "ratio"
for scene in $scenes; do
    ours=$(xvfb-run -a -s "$screen" "$bench" --scene="$scene" --benchmark_format=csv 2>/dev/null |
        awk -F, '/^"SceneFrame/ { print $3 }')
    godot=$(xvfb-run -a -s "$screen" godot3 --path "$here/godot" --audio-driver Dummy --resolution 1280x720 \
        --scene="$scene" 2>/dev/null | awk '/^GODOT_FRAME_MS/ { print $5 }')
    ratio=$(awk -v a="$ours" -v b="$godot" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", a / b; else print "-" }')
    printf '%-12s %10s %10s %7s\n' "$scene" "${ours:--}" "${godot:--}" "$ratio"
done
