// picturecheck: prints, for each PNG given, the strongest row edge with its wander, the worst straight seam
// and the clipped-white share, one line per picture. Exits with 1 when a picture cannot be read.
//
//   picturecheck PICTURE.png...
//   <path> edge <strength> row <row> wander <px> seam <strength or -> clipped <percent>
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
        std::printf("%s edge %.1f row %d wander %.1f seam %s clipped %.3f\n", argv[i],
                    static_cast<double>(m.strongest.strength), m.strongest.row,
                    static_cast<double>(m.strongest.wander), seam,
                    static_cast<double>(m.clippedWhite) * 100.0);
    }
    return status;
}
