// A shader's source composed from shared pieces: a line `#include "pieces/sky.glsl"` stands for that
// piece's text, so each helper the programs share is written once.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where an include line's piece name is resolved, as the program's other paths are, from the folder it
// runs in.
constexpr const char* shaderPieceRoot = "res/shaders/";

// A piece's text by the name its include line gives; nothing when it cannot be read.
using PieceReader = std::function<std::optional<std::string>(const std::string& name)>;

struct ComposedSource {
    std::string text;                // what the driver compiles; empty when a piece is missing
    std::vector<std::string> pieces; // the expanded pieces' names: pieces[i] is source string i + 1
    std::string missing;             // the first piece that could not be read, or empty
};

// The lines of the n-th piece expanded are numbered from n * pieceLineStride + 1: some drivers keep no
// source-string number of a `#line` directive in their messages, so the line number alone tells the
// piece. The main file's lines keep their own numbers.
constexpr std::size_t pieceLineStride = 100000;

// `source` with every include line replaced by its piece, each piece expanded once (a later include of
// it, a cycle among them too, leaves an empty line). Each piece is framed by `#line` directives, so the
// driver counts every piece's lines from its stride on and the main file's lines as the file does. A
// piece's byte-order mark is dropped.
ComposedSource composeShader(const std::string& source, const PieceReader& read);

// The piece an include line names, or empty for any other line.
std::string includedPiece(const std::string& line);

// A driver's log with each place in a piece, written at the start of a line as the drivers write it
// ("0:100012(5): ", "ERROR: 0:100012: ", "0(100012) : "), given as `names[n - 1]` and the piece's own
// line ("pieces/sky.glsl:12(5): "). A place in the main file is left as the driver wrote it.
std::string withPieceNames(const std::string& log, const std::vector<std::string>& names);
