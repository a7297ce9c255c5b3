#include "data/ByteOrderMark.h"

namespace {
constexpr char mark[] = "\xEF\xBB\xBF";
constexpr int markSize = sizeof mark - 1;
} // namespace

void skipByteOrderMark(std::istream& in) {
    int matched = 0;
    while (matched < markSize && in.peek() == static_cast<unsigned char>(mark[matched])) {
        in.get();
        ++matched;
    }
    if (matched == markSize) return;
    // A mark cut short is no mark: its bytes go back for the reader to meet as what they are. Peeking at
    // the end of the data set the end flag, which putting back clears.
    while (matched-- > 0)
        in.unget();
}
