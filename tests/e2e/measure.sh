#!/usr/bin/env bash
# Measures, under Xvfb, the start-up time from process start to the first painted play field
# with a level folder of 100 packs of 100 levels, and the time from a key press to the painted
# move; prints the median of each. Usage: measure.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-9}
data=$(cd "$(dirname "$0")/../../data" && pwd)
. "$(dirname "$0")/../support/xvfb.sh"
now() { date +%s%N; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# 100 levels: the shipped tutorial's levels over and over; 100 copies of that pack.
home="$work/home"
mkdir "$home"
cp "$build"/boxnaut "$build"/*.lng "$home/"
cp "$build"/Tiles.INI "$build"/*.BMP "$home/" 2>/dev/null || true
for _ in $(seq 10); do cat "$data/levels/Tutorial.xsb"; echo; done >"$work/Hundred.xsb"
QT_QPA_PLATFORM=offscreen "$build/e2e_folder" "$home" "$work/Hundred.xsb"
for i in $(seq -w 1 99); do cp "$home/Hundred.lp0" "$home/Pack$i.lp0"; done
printf '[Window]\r\nState=0\r\nLeft=0\r\nTop=0\r\nWidth=800\r\nHeight=600\r\n[Language]\r\nCode=1\r\n' \
    >"$home/Boxnaut.INI"

# A display of our own.
start_xvfb 1024x768x24 || fail "Xvfb did not start"

# The preview sits at the right of the level tab; it is painted when it shows many colours.
startups=()
for _ in $(seq "$runs"); do
    start=$(now)
    QT_QPA_PLATFORM=xcb "$home/boxnaut" >/dev/null 2>&1 &
    app=$!
    while :; do
        kill -0 "$app" 2>/dev/null || { echo "the program ended early"; exit 1; }
        [ $((($(now) - start) / 1000000000)) -lt 30 ] || { echo "no painted field in 30 s"; exit 1; }
        win=$(xdotool search --onlyvisible --name "^Boxnaut$" 2>/dev/null | head -1 || true)
        if [ -n "$win" ]; then
            colours=$("$build/x11_probe" shot "$win" 500 250 200 200 2>/dev/null || echo 0)
            [ "$colours" -ge 8 ] && break
        fi
    done
    startups+=($((($(now) - start) / 1000000)))
    "$build/x11_probe" close "$win"
    wait "$app" || true
    app=""
done
echo "start-up to painted play field, ms: ${startups[*]}"
echo "median start-up: $(printf '%s\n' "${startups[@]}" | median) ms"

# Key press to painted move on the game tab: the keeper walks right and back in level 1. The
# key is sent to the window and the picture read back in one process, so only the program's
# own time and the reading of the picture are counted.
QT_QPA_PLATFORM=xcb "$home/boxnaut" >/dev/null 2>&1 &
app=$!
while :; do
    win=$(xdotool search --onlyvisible --name "^Boxnaut$" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.05
done
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" $((WIDTH - 80)) $((HEIGHT - 19)) click 1
sleep 0.5
xdotool mousemove --window "$win" $((WIDTH / 3)) $((HEIGHT / 2))
moves=()
for i in $(seq $((runs * 2))); do
    key=Right
    [ $((i % 2)) -eq 0 ] && key=Left
    moves+=($("$build/x11_probe" keytime "$win" "$key" 4 34 400 300))
    sleep 0.1
done
"$build/x11_probe" close "$win"
wait "$app" || true
app=""
echo "key press to painted move, microseconds: ${moves[*]}"
echo "median key to move: $(printf '%s\n' "${moves[@]}" | median | awk '{printf "%.2f", $1 / 1000}') ms"
