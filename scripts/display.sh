# Sourced by the scripts that render: sets the driver's variables and, when no display is given, starts a
# virtual 1920x1080x24 display that is stopped again when the calling script exits, however it ends.
export MESA_GL_VERSION_OVERRIDE=4.6
export MESA_GLSL_VERSION_OVERRIDE=460
xvfb_pid=""
stop_display() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi; true; }
trap stop_display EXIT
trap 'exit 130' INT TERM
if [ -z "${DISPLAY:-}" ]; then
    display=:$((90 + RANDOM % 800))
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
