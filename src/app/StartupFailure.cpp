#include "app/StartupFailure.h"

#include "data/Report.h"

#include <algorithm>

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
    const std::string text = boxText(lines);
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

// A row of at most boxRowLength characters; a character of several UTF-8 bytes is never split.
std::string readableRow(const std::string& row) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const bool continues = (static_cast<unsigned char>(row[i]) & 0xC0) == 0x80;
        if (!continues && ++characters > boxRowLength) return row.substr(0, i) + "\u2026";
    }
    return row;
}

// The rows of one printed line; a log's closing end of line starts no row of its own.
void addRows(const std::string& line, std::vector<std::string>& rows) {
    std::size_t start = 0;
    do {
        const std::size_t end = std::min(line.find('\n', start), line.size());
        rows.push_back(readableRow(line.substr(start, end - start)));
        start = end + 1;
    } while (start < line.size());
}

void stopKeeping() {
    if (!keeping) return;
    keeping = false;
    setReportListener(nullptr);
    std::vector<std::string>().swap(kept);
}
} // namespace

std::string boxText(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        addRows(line, rows);
    const std::size_t shown = rows.size() > boxRows + 1 ? boxRows : rows.size();
    std::string text;
    for (std::size_t i = 0; i < shown; ++i)
        text += rows[i] + "\n";
    if (shown < rows.size()) text += message::moreLines(rows.size() - shown) + "\n";
    return text;
}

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
