// picturecheck: prints, for each PNG given, the strongest row edge with its wander, the worst straight seam,
// the clipped-white share, the size, the mean colour, the red and black pixels and the spread of the lowest
// third; and up close, the hard steps per 1000 pixels, the total variation, the flat white regions (their
// number, all their pixels and the largest's) and the highlights (their number, their spread around the
// point given and how many of their pixels hold in a later capture), and the strongest regular repeat (its
// correlation and its step). One line of names and figures per
// picture. Exits with 1 when a picture cannot be read or differs in size from the later capture.
//
//   picturecheck [--lower] [--around X,Y] [--then LATER.png] [--shifted MOVED.png] PICTURE.png...
//     --lower    flat white regions counted in the lower 45 % of the frame (below the horizon in a view
//                above the water) instead of the whole frame
//     --around   the light's mirror point in pixels from the top left: no flat white counted within 250 px
//                of it, highlights counted only there (otherwise in the whole frame, spread -)
//     --then     a capture 1/60 s after each picture, for the highlights' hold (otherwise -)
//     --shifted  a capture of the same time with the camera moved by less than a pixel, for the shift
//                ratio of each picture against it (otherwise -)
//   <path> edge <strength> row <row> wander <px> seam <strength@row or -> clipped <percent>
//          size <width>x<height> mean <r>,<g>,<b> red <pixels> black <pixels> spread <luminance steps>
//          waterline <row: the height less the median column's under-water (teal) pixels>
//          repeat <correlation 0...1> repeatat <dx>,<dy>
//          steps <per 1000 px> tv <luminance 0...1> flat <regions> flatpx <pixels> flatmax <pixels>
//          highlights <count> glintspread <px or -> hold <share 0...1 or -> shift <ratio or ->
//          foam <percent of the lower half> bandfoam <percent or -> bandchange <share 0...1 or ->
//     --band X0,Y0,X1,Y1  a rectangle for the foam's cover and, with --then, the share of its foam pixels
//                         gone in the later capture (otherwise -)
#include "data/DecodedImage.h"
#include "picturecheck/FoamCover.h"
#include "picturecheck/PictureMetrics.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
struct Options {
    bool lower = false;
    bool around = false;
    float x = 0.0f, y = 0.0f;
    const char* then = nullptr;
    bool band = false;
    PixelRect rect;
    const char* shifted = nullptr;
    std::vector<const char*> pictures;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--lower") == 0) {
            options.lower = true;
        } else if (std::strcmp(argv[i], "--around") == 0 && hasValue) {
            char tail = 0;
            if (std::sscanf(argv[++i], "%f,%f%c", &options.x, &options.y, &tail) != 2) return false;
            options.around = true;
        } else if (std::strcmp(argv[i], "--band") == 0 && hasValue) {
            char tail = 0;
            PixelRect& r = options.rect;
            if (std::sscanf(argv[++i], "%d,%d,%d,%d%c", &r.x0, &r.y0, &r.x1, &r.y1, &tail) != 4) return false;
            options.band = true;
        } else if (std::strcmp(argv[i], "--then") == 0 && hasValue) {
            options.then = argv[++i];
        } else if (std::strcmp(argv[i], "--shifted") == 0 && hasValue) {
            options.shifted = argv[++i];
        } else if (std::strncmp(argv[i], "--", 2) == 0) {
            return false;
        } else {
            options.pictures.push_back(argv[i]);
        }
    }
    return !options.pictures.empty();
}

void printCloseUp(const DecodedImage& picture, const Options& options, const LuminanceImage* later,
                  const LuminanceImage* shifted) {
    const LuminanceImage image = unitLuminance(picture.pixels.data(), picture.width, picture.height, 3);
    CountArea area = options.lower ? lowerPart(image.height) : CountArea{};
    CountArea glint;
    if (options.around) {
        area.x = glint.x = options.x;
        area.y = glint.y = options.y;
        area.radius = glint.radius = glintRadius;
    }
    const FlatWhite flat = flatWhiteRegions(image, area);
    const Highlights highlights = highlightsAround(image, glint);
    char spread[32] = "-", hold[32] = "-";
    if (options.around) std::snprintf(spread, sizeof spread, "%.1f", static_cast<double>(highlights.spread));
    if (later != nullptr)
        std::snprintf(hold, sizeof hold, "%.3f", static_cast<double>(highlightHold(image, *later, glint)));
    char shift[32] = "-";
    if (shifted != nullptr)
        std::snprintf(shift, sizeof shift, "%.4f", static_cast<double>(shiftRatio(image, *shifted)));
    const Repeat repeat = strongestRepeat(image);
    std::printf(" repeat %.3f repeatat %d,%d", static_cast<double>(repeat.strength), repeat.dx, repeat.dy);
    std::printf(
        " steps %.3f tv %.5f flat %zu flatpx %zu flatmax %zu highlights %zu glintspread %s hold %s shift %s",
        static_cast<double>(hardSteps(image)), static_cast<double>(totalVariation(image)), flat.regions,
        flat.pixels, flat.largest, highlights.count, spread, hold, shift);
}

void printFoam(const DecodedImage& picture, const Options& options, const DecodedImage* later) {
    const unsigned char* pixels = picture.pixels.data();
    const FoamCover lower =
        foamCover(pixels, picture.width, picture.height, 3, lowerHalf(picture.width, picture.height));
    char band[32] = "-", change[32] = "-";
    if (options.band) {
        const FoamCover cover = foamCover(pixels, picture.width, picture.height, 3, options.rect);
        std::snprintf(band, sizeof band, "%.3f", static_cast<double>(cover.share) * 100.0);
        if (later != nullptr)
            std::snprintf(change, sizeof change, "%.3f",
                          static_cast<double>(foamChange(pixels, later->pixels.data(), picture.width,
                                                         picture.height, 3, options.rect)));
    }
    std::printf(" foam %.3f bandfoam %s bandchange %s", static_cast<double>(lower.share) * 100.0, band,
                change);
}
} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::printf("usage: picturecheck [--lower] [--around X,Y] [--band X0,Y0,X1,Y1] [--then LATER.png] "
                    "[--shifted MOVED.png] "
                    "PICTURE.png...\n");
        return 2;
    }
    LuminanceImage later;
    DecodedImage laterPicture;
    if (options.then != nullptr) {
        if (!decodeImage(options.then, 3, laterPicture)) {
            std::printf("%s unreadable\n", options.then);
            return 1;
        }
        later = unitLuminance(laterPicture.pixels.data(), laterPicture.width, laterPicture.height, 3);
    }
    LuminanceImage moved;
    if (options.shifted != nullptr) {
        DecodedImage picture;
        if (!decodeImage(options.shifted, 3, picture)) {
            std::printf("%s unreadable\n", options.shifted);
            return 1;
        }
        moved = unitLuminance(picture.pixels.data(), picture.width, picture.height, 3);
    }
    int status = 0;
    for (const char* path : options.pictures) {
        DecodedImage picture;
        if (!decodeImage(path, 3, picture)) {
            std::printf("%s unreadable\n", path);
            status = 1;
            continue;
        }
        if (options.then != nullptr && (picture.width != later.width || picture.height != later.height)) {
            std::printf("%s size differs from %s\n", path, options.then);
            status = 1;
            continue;
        }
        if (options.shifted != nullptr && (picture.width != moved.width || picture.height != moved.height)) {
            std::printf("%s size differs from %s\n", path, options.shifted);
            status = 1;
            continue;
        }
        const PictureMetrics m = measurePicture(picture.pixels.data(), picture.width, picture.height, 3);
        char seam[32] = "-";
        if (m.straightSeam)
            std::snprintf(seam, sizeof seam, "%.1f@%d", static_cast<double>(m.worstStraight.strength),
                          m.worstStraight.row);
        std::printf("%s edge %.1f row %d wander %.1f seam %s clipped %.3f", path,
                    static_cast<double>(m.strongest.strength), m.strongest.row,
                    static_cast<double>(m.strongest.wander), seam,
                    static_cast<double>(m.clippedWhite) * 100.0);
        std::printf(" size %dx%d mean %.4f,%.4f,%.4f red %zu black %zu spread %.2f", picture.width,
                    picture.height, static_cast<double>(m.meanColour[0]),
                    static_cast<double>(m.meanColour[1]), static_cast<double>(m.meanColour[2]), m.red,
                    m.black, static_cast<double>(m.lowerSpread));
        std::printf(" waterline %.1f", static_cast<double>(m.waterlineRow));
        printCloseUp(picture, options, options.then != nullptr ? &later : nullptr,
                     options.shifted != nullptr ? &moved : nullptr);
        printFoam(picture, options, options.then != nullptr ? &laterPicture : nullptr);
        std::printf("\n");
    }
    return status;
}
