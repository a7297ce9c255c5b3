/*
 * Builds one shader text by replacing #include lines with the pieces they name, and turns line
 * numbers in a compiler log back into piece names. The recursive expand numbers pieces from 1 in
 * the order they are first read, the main source being 0, and writes #line directives offset by
 * that number times pieceLineStride. withPieceNames divides by the same stride, so its names must
 * come in that same order.
 */
#include "data/ShaderComposition.h"

#include <cctype>
#include <set>
#include <sstream>

namespace {
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

struct Composer {
    const PieceReader& read;
    ComposedSource result;
    std::set<std::string> expanded;

    void expand(const std::string& source, std::size_t sourceNumber, std::string& out) {
        std::size_t lineNumber = 1;
        std::size_t start = 0;
        while (start < source.size()) {
            std::size_t end = source.find('\n', start);
            const bool lastLine = end == std::string::npos;
            if (lastLine) end = source.size();
            const std::string line = source.substr(start, end - start);
            const std::string piece = includedPiece(line);
            if (piece.empty()) {
                out += line;
                if (!lastLine) out += '\n';
            } else if (!expanded.insert(piece).second) {
                // A blank line replaces a repeated include, so the lines below keep their numbers.
                // A piece enters the set before it is read, so one that includes itself, directly
                // or through others, ends here too.
                out += '\n';
            } else {
                std::optional<std::string> text = read(piece);
                if (!text) {
                    if (result.missing.empty()) result.missing = piece;
                    return;
                }
                // A mark left in place would land in the middle of the composed text.
                if (text->compare(0, 3, byteOrderMark) == 0) text->erase(0, 3);
                result.pieces.push_back(piece);
                const std::size_t number = result.pieces.size();
                out += "#line " + std::to_string(number * pieceLineStride + 1) + "\n";
                expand(*text, number, out);
                // The directive below must start on its own line, even after a piece without a
                // final newline.
                if (!out.empty() && out.back() != '\n') out += '\n';
                out += "#line " + std::to_string(sourceNumber * pieceLineStride + lineNumber + 1) + "\n";
            }
            if (!result.missing.empty()) return;
            start = end + 1;
            ++lineNumber;
        }
    }
};

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
} // namespace

// An empty result makes expand copy the line unchanged, as for a name in angle brackets or one
// followed by a comment.
std::string includedPiece(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 8, "#include") != 0) return "";
    at = line.find_first_not_of(" \t", at + 8);
    if (at == std::string::npos || line[at] != '"') return "";
    const std::size_t close = line.find('"', at + 1);
    if (close == std::string::npos || close == at + 1) return "";
    // Nothing but blanks may follow, the carriage return of a Windows line end among them.
    if (line.find_first_not_of(" \t\r", close + 1) != std::string::npos) return "";
    return line.substr(at + 1, close - at - 1);
}

ComposedSource composeShader(const std::string& source, const PieceReader& read) {
    Composer composer{read, {}, {}};
    composer.expand(source, 0, composer.result.text);
    // Partial text is dropped, leaving the name of the first missing piece as the outcome.
    if (!composer.result.missing.empty()) composer.result.text.clear();
    return composer.result;
}

std::string withPieceNames(const std::string& log, const std::vector<std::string>& names) {
    std::istringstream lines(log);
    std::string line;
    std::string out;
    bool first = true;
    while (std::getline(lines, line)) {
        if (!first) out += '\n';
        first = false;
        std::size_t at = 0;
        for (const char* prefix : {"ERROR: ", "WARNING: "})
            if (line.compare(0, std::char_traits<char>::length(prefix), prefix) == 0)
                at = std::char_traits<char>::length(prefix);
        // The source-string number, then the line number after a colon or in parentheses.
        std::size_t digits = at;
        while (digits < line.size() && isDigit(line[digits]) && digits - at < 6)
            ++digits;
        const bool numbered =
            digits > at && digits + 1 < line.size() && (line[digits] == ':' || line[digits] == '(');
        std::size_t lineEnd = numbered ? digits + 1 : digits;
        // At most 9 digits are taken, so the number fits even a 32-bit unsigned long and stoul
        // does not throw.
        while (lineEnd < line.size() && isDigit(line[lineEnd]) && lineEnd - digits < 10)
            ++lineEnd;
        const std::size_t composedLine =
            lineEnd > digits + 1 ? std::stoul(line.substr(digits + 1, lineEnd - digits - 1)) : 0;
        const std::size_t piece = composedLine / pieceLineStride;
        if (numbered && piece >= 1 && piece <= names.size())
            line = line.substr(0, at) + names[piece - 1] + line[digits] +
                   std::to_string(composedLine % pieceLineStride) + line.substr(lineEnd);
        out += line;
    }
    if (!log.empty() && log.back() == '\n') out += '\n';
    return out;
}
