// console_event: sends a console control event to a running Windows program the way the console does it,
// by starting a thread in that program at CtrlRoutine with the event as its argument. Wine's console sends
// no close event when its window is closed, so this is how the tests reach that path.
//
//   console_event IMAGE.exe close GRACE_SECONDS
//
// After the close event Windows ends the program as soon as its handler returns, or once the grace has
// passed; this does the same (exit status 0xC000013A), so a handler that returns too early is caught here
// even though Wine itself would let the program run on. Prints what happened; exits 0 when the program
// ended by itself, 1 when it had to be ended, 2 on a usage or system error.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tlhelp32.h>

namespace {
DWORD processId(const char* image) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (_stricmp(entry.szExeFile, image) == 0) found = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return found;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[2], "close") != 0) {
        std::printf("usage: console_event IMAGE.exe close GRACE_SECONDS\n");
        return 2;
    }
    const DWORD graceMs = static_cast<DWORD>(std::atof(argv[3]) * 1000.0);
    const DWORD pid = processId(argv[1]);
    const HANDLE process = pid == 0 ? nullptr : OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
    // System DLLs sit at the same address in every process, so this process's CtrlRoutine is the target's.
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "CtrlRoutine")));
    if (process == nullptr || routine == nullptr) {
        std::printf("no process %s or no CtrlRoutine\n", argv[1]);
        return 2;
    }
    const HANDLE thread =
        CreateRemoteThread(process, nullptr, 0, routine,
                           reinterpret_cast<void*>(static_cast<ULONG_PTR>(CTRL_CLOSE_EVENT)), 0, nullptr);
    if (thread == nullptr) {
        std::printf("could not start the event's thread (error %lu)\n", GetLastError());
        return 2;
    }
    // CtrlRoutine returns 1 once the handlers have run and one returned; a thread ended by the program's
    // own exit carries the program's exit status instead.
    DWORD threadStatus = STILL_ACTIVE;
    const bool returned = WaitForSingleObject(thread, graceMs) == WAIT_OBJECT_0 &&
                          GetExitCodeThread(thread, &threadStatus) && threadStatus == 1;
    if (returned || WaitForSingleObject(process, graceMs) != WAIT_OBJECT_0) {
        TerminateProcess(process, STATUS_CONTROL_C_EXIT);
        std::printf(returned ? "the handler returned before the program ended: ended it\n"
                             : "the program did not end within the grace: ended it\n");
        return 1;
    }
    DWORD status = 0;
    GetExitCodeProcess(process, &status);
    std::printf("the program ended by itself with status %lu\n", status);
    return 0;
}
