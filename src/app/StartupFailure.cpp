#include "app/StartupFailure.h"

#include "data/Report.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
bool keeping = false;
std::vector<std::string> kept;

#ifdef _WIN32
// A console that Windows made for this process alone counts one process, this one, and closes as the
// program ends: a double-click in Explorer, a shortcut or `start` make such a console. A command prompt, a
// script's console or a terminal counts its own process too and stays open, showing the lines, so there the
// program does as it always did. With standard output in a pipe or a file (a test, a log) the lines are
// kept by whatever reads them, and a box would stop a caller that waits for the status: only output into
// the console itself counts. No console at all (0 processes) has nothing to lose either.
bool consoleClosesWithProgram() {
    DWORD processes[2];
    DWORD mode = 0;
    return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

void showLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // The lines are UTF-8; the box takes UTF-16, so paths in any script read as they were printed.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    MessageBoxW(nullptr, wide.c_str(), L"Brinelore could not start", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
#else
// A terminal outlives the programs started in it.
bool consoleClosesWithProgram() {
    return false;
}

void showLines(const std::vector<std::string>&) {}
#endif

void stopKeeping() {
    if (!keeping) return;
    keeping = false;
    setReportListener(nullptr);
    std::vector<std::string>().swap(kept);
}
} // namespace

void keepStartupLines() {
    if (!consoleClosesWithProgram()) return;
    keeping = true;
    setReportListener([](const std::string& line, ReportStream stream) {
        printLine(line, stream);
        kept.push_back(line);
    });
}

void startupSucceeded() {
    stopKeeping();
}

int startupFailed(int status) {
    if (keeping && !kept.empty()) showLines(kept);
    stopKeeping();
    return status;
}
