// contactsheet: lays pictures out on a grid, each shrunk by a whole factor (box filter), row by row, and
// writes one PNG: for setting frames side by side, before and after a change.
//
//   contactsheet OUT.png COLUMNS FACTOR PICTURE.png...
// Pictures may differ in size; each cell is as large as the largest shrunk picture, with a dark gutter.
#include "data/DecodedImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stb_image_write.h>
#include <vector>

namespace {
// Rows run from the top without padding, three bytes to a pixel, so rgb holds width * height * 3
// bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// Whole blocks only: the division drops what is left over at the right and bottom edges, so 1925
// pixels at factor 20 give 96 and the last 5 columns are ignored. The factor must be at least 1.
Picture shrink(const unsigned char* pixels, int width, int height, int factor) {
    Picture out;
    out.width = width / factor;
    out.height = height / factor;
    out.rgb.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3, 0);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // At the largest factor main passes, 64, a block sums to at most 64 * 64 * 255 =
                // 1044480, well within an int.
                int sum = 0;
                for (int j = 0; j < factor; ++j)
                    for (int i = 0; i < factor; ++i)
                        sum +=
                            pixels[(static_cast<std::size_t>(y * factor + j) * width + (x * factor + i)) * 3 +
                                   c];
                out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3 + c] =
                    static_cast<unsigned char>(sum / (factor * factor));
            }
        }
    }
    return out;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::printf("usage: contactsheet OUT.png COLUMNS FACTOR PICTURE.png...\n");
        return 2;
    }
    // atoi gives 0 for text that is no number; the lower bound of 1 keeps the divisions by columns
    // and factor below defined.
    const int columns = std::max(1, std::atoi(argv[2]));
    const int factor = std::clamp(std::atoi(argv[3]), 1, 64);
    std::vector<Picture> pictures;
    int cellWidth = 1, cellHeight = 1;
    for (int i = 4; i < argc; ++i) {
        DecodedImage picture;
        // A picture smaller than one block on either side would shrink to nothing, so it ends the
        // run like an unreadable one, before any sheet is written.
        if (!decodeImage(argv[i], 3, picture) || picture.width < factor || picture.height < factor) {
            std::printf("%s unreadable\n", argv[i]);
            return 1;
        }
        pictures.push_back(shrink(picture.pixels.data(), picture.width, picture.height, factor));
        cellWidth = std::max(cellWidth, pictures.back().width);
        cellHeight = std::max(cellHeight, pictures.back().height);
    }
    constexpr int gutter = 4;
    // Rounded up, so a part-filled last row counts: 7 pictures in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const int sheetWidth = columns * (cellWidth + gutter) + gutter;
    const int sheetHeight = rows * (cellHeight + gutter) + gutter;
    // The fill stays visible in the gutters, beside pictures smaller than the cell and in unused
    // cells.
    std::vector<unsigned char> sheet(
        static_cast<std::size_t>(sheetWidth) * static_cast<std::size_t>(sheetHeight) * 3, 24);
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const Picture& p = pictures[k];
        const int left = gutter + static_cast<int>(k % columns) * (cellWidth + gutter);
        const int top = gutter + static_cast<int>(k / columns) * (cellHeight + gutter);
        // Copied row by row because the sheet's rows are longer than the picture's.
        for (int y = 0; y < p.height; ++y)
            std::copy_n(&p.rgb[static_cast<std::size_t>(y) * p.width * 3], p.width * 3,
                        &sheet[(static_cast<std::size_t>(top + y) * sheetWidth + left) * 3]);
    }
    if (stbi_write_png(argv[1], sheetWidth, sheetHeight, 3, sheet.data(), sheetWidth * 3) == 0) {
        std::printf("could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
