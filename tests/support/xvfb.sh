# Sourced by the scripts that run the real program: a private Xvfb on a display number that
# the server picks itself (two runs at once never meet on one display), DISPLAY exported and
# the server's process id in $xvfb. Needs $work, a scratch folder; $1 is the screen size.
start_xvfb() {
    local number="$work/xvfb-display"
    : >"$number"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$number" ] && break
        sleep 0.05
    done
    [ -s "$number" ] || return 1
    export DISPLAY=":$(tr -d '[:space:]' <"$number")"
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
