// Requests to end the program that reach it from outside its window: Ctrl+C, kill, its console closing.
#pragma once

// From here on such a request ends the program as Escape does: the frame in progress finishes, the loop
// ends, the whole shutdown runs and the program exits with status 0. On Linux these are SIGINT (Ctrl+C)
// and SIGTERM (kill); on Windows Ctrl+C and Ctrl+Break in the console and the console being closed.
// Call before anything slow, so a request during the start-up counts.
void closeOnRequests();

// Whether such a request has come; the frame loop asks after every frame.
bool closeRequested();
