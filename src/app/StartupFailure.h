// A start-up failure a person can read when the console that shows it closes with the program.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Where the program's console closes with it (on Windows, a console made for it alone: a double-click, a
// shortcut, `start`), keeps every line printed from here on besides printing it. Anywhere else (Linux, a
// command prompt's console, output into a pipe or a file) it does nothing: the lines stay readable there.
// Call before anything can print.
void keepStartupLines();

// The start-up has finished: lines are printed only, as before, and the kept ones dropped.
void startupSucceeded();

// Ends a start-up that failed: shows the kept lines, if any, in a message box and returns, once a person has
// closed it, the status the program ends with. Close the window first, so that the box stands alone.
int startupFailed(int status);

// A message box grows with its text and a shader's compile log alone can fill a screen, so the box holds at
// most this many rows, each of at most this many characters.
constexpr std::size_t boxRows = 20;
constexpr std::size_t boxRowLength = 200;

// The kept lines as the box shows them: a line of several rows (a compile log) as its rows, a row too long
// to read cut with "…", and past the first boxRows rows "…and N more lines" (a single row more is shown
// rather than named).
std::string boxText(const std::vector<std::string>& lines);
