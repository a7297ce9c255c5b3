// Where the program finds its assets: the working directory, or else the program's own folder.
#pragma once

#include <string>

// Run first, before anything is read. When the working directory holds "res/shaders/", it stays the
// working directory, as it always was. Otherwise the program's own folder (the folder of its executable
// file) becomes the working directory, so a program started from elsewhere (a shortcut, another command
// prompt, a file manager) reads the "res/" beside it and writes "imgui.ini" there. No other folder is
// searched: a "res/" in a folder above is never taken. When that folder can't be found or entered, a line
// says so and the working directory stays as it was.
void enterAssetFolder();

// A path given on the command line, which is relative to the folder the program was started in, as a path
// that names the same file from the working directory enterAssetFolder left: unchanged when it stayed.
std::string fromStartFolder(const std::string& path);
