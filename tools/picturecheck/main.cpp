// picturecheck: prints, for each PNG given, the strongest row edge with its wander, the worst straight seam,
// the clipped-white share, the size, the mean colour, the red and black pixels and the spread of the lowest
// third, one line of names and figures per picture. Exits with 1 when a picture cannot be read.
//
//   picturecheck PICTURE.png...
//   <path> edge <strength> row <row> wander <px> seam <strength@row or -> clipped <percent>
//          size <width>x<height> mean <r>,<g>,<b> red <pixels> black <pixels> spread <luminance steps>
#include "data/DecodedImage.h"
#include "picturecheck/PictureMetrics.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: picturecheck PICTURE.png...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        DecodedImage picture;
        if (!decodeImage(argv[i], 3, picture)) {
            std::printf("%s unreadable\n", argv[i]);
            status = 1;
            continue;
        }
        const PictureMetrics m = measurePicture(picture.pixels.data(), picture.width, picture.height, 3);
        char seam[32] = "-";
        if (m.straightSeam)
            std::snprintf(seam, sizeof seam, "%.1f@%d", static_cast<double>(m.worstStraight.strength),
                          m.worstStraight.row);
        std::printf("%s edge %.1f row %d wander %.1f seam %s clipped %.3f", argv[i],
                    static_cast<double>(m.strongest.strength), m.strongest.row,
                    static_cast<double>(m.strongest.wander), seam,
                    static_cast<double>(m.clippedWhite) * 100.0);
        std::printf(" size %dx%d mean %.4f,%.4f,%.4f red %zu black %zu spread %.2f\n", picture.width,
                    picture.height, static_cast<double>(m.meanColour[0]),
                    static_cast<double>(m.meanColour[1]), static_cast<double>(m.meanColour[2]), m.red,
                    m.black, static_cast<double>(m.lowerSpread));
    }
    return status;
}
