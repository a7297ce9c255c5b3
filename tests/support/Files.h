// Files of one test: scratch directories under the build tree, whole-file reads and writes.
#pragma once

#include <string>

// Reads a whole text file; empty when it can't be read.
std::string readFile(const std::string& path);
// A fresh empty directory under the build tree for one test's files, in a folder of the running test case.
std::string scratchDirectory(const std::string& name);
void writeFile(const std::string& path, const std::string& contents);
