# Sourced by the scripts that render: sets the driver's variables when they are unset and, when no display
# is given, starts a virtual 1920x1080x24 display that is stopped again when the calling script exits,
# however it ends.
# Mesa's software renderer offers OpenGL 4.6 core only when asked to; on a driver that offers it, or that is
# not Mesa, the two variables change nothing.
export MESA_GL_VERSION_OVERRIDE=${MESA_GL_VERSION_OVERRIDE:-4.6}
export MESA_GLSL_VERSION_OVERRIDE=${MESA_GLSL_VERSION_OVERRIDE:-460}
xvfb_pid=""
stop_display() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi; true; }
trap stop_display EXIT
trap 'exit 130' INT TERM
if [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display number itself and writes it once it accepts connections, so another
    # display on this machine is never joined and a server that failed to start is never waited on.
    # Without -noreset the server resets each time its last client leaves, and drops a client that
    # connects meanwhile: a program started as the one before it ended would find no display.
    display_file=$(mktemp)
    Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 300); do
        [ -s "$display_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    display_number=$(head -n 1 "$display_file")
    rm -f "$display_file"
    if [ -z "$display_number" ]; then
        echo "The virtual display (Xvfb) did not start" >&2
        exit 1
    fi
    export DISPLAY=:$display_number
fi
