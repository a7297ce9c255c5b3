// Compile-time settings put into a shader's source, so one file builds several specialised programs.
#pragma once

#include <string>

// `source` with the `defines` lines placed after its `#version` line (at the top when it has none),
// followed by a `#line` directive, so the driver's messages still count the file's own lines. Empty
// defines leave the source as it is.
std::string withDefines(const std::string& source, const std::string& defines);
