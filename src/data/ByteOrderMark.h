// The UTF-8 byte-order mark some editors (older Windows Notepad among them) write before a text file's
// first line.
#pragma once

#include <istream>

// Consumes a byte-order mark at the stream's read position and leaves anything else unread, so the mark
// never becomes part of the first token or the first line. Call before the first read.
void skipByteOrderMark(std::istream& in);
