#include "app/CloseRequests.h"

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

namespace {
// Set by a signal handler on Linux and by the console's own thread on Windows, read by the frame loop: a
// lock-free atomic is safe in both.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

#ifdef _WIN32
// Windows calls this on a thread it starts for the event. After Ctrl+C or Ctrl+Break the process goes on
// once it returns TRUE. After the console's close it is ended as soon as the handler returns, or after a
// few seconds' grace: so this handler never returns then, and the process ends through main's return once
// the frame loop has seen the request and the shutdown has run, which also ends this thread.
BOOL WINAPI onConsoleEvent(DWORD event) {
    requested = true;
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    Sleep(INFINITE);
    return TRUE;
}
#else
void onSignal(int) {
    requested = true;
}
#endif
} // namespace

#ifdef _WIN32
void closeOnRequests() {
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}
#else
// std::signal installs a lasting handler on glibc whose interrupted system calls are restarted, so a
// signal during a blocking call of the driver or the X connection is no failure there.
void closeOnRequests() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}
#endif

bool closeRequested() {
    return requested;
}
