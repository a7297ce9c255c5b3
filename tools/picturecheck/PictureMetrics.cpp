/*
 * Measures rendered pictures for straight seams, clipped or flat white areas, hard steps,
 * highlights and repeating patterns. measurePicture takes 8-bit pixels and works on luminance from
 * 0 to 255, while the other measures take a LuminanceImage that unitLuminance has scaled to 0 to
 * 1, so thresholds of one scale do not fit the other. Pictures are stored row by row from the top,
 * with pixel (x, y) at y * width + x. Region measures share the flood fill in groups, and the box
 * means come from summed-area tables. No state is kept between calls.
 */
#include "picturecheck/PictureMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {
// The edge of row y is the one between y and y + 1, so y must be at most height - 2.
float step(const std::vector<float>& lum, int width, int x, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
    return std::fabs(lum[at + static_cast<std::size_t>(width)] - lum[at]);
}

// The row of a column's strongest edge near `row`, refined to a fraction of a pixel by a parabola through
// the peak and its neighbours, so a gently tilted or rippled line does not read as whole-pixel stairs.
float strongestRowNear(const std::vector<float>& lum, int width, int height, int x, int row) {
    // The search window is cut to rows that have a row beneath them, which is why it ends at
    // height - 2.
    const int first = std::max(0, row - wanderSearch);
    const int last = std::min(height - 2, row + wanderSearch);
    int best = row;
    float bestStep = -1.0f;
    for (int y = first; y <= last; ++y) {
        const float s = step(lum, width, x, y);
        // The strict comparison keeps the topmost of equal steps. In a column without any edge all
        // steps are 0, which still beats the starting -1, so the answer is `first` and not `row`.
        if (s > bestStep) {
            bestStep = s;
            best = y;
        }
    }
    // At either end of the window a neighbour lies outside it, perhaps outside the picture, so no
    // parabola can be fitted and the whole row is returned.
    if (best <= first || best >= last) return static_cast<float>(best);
    const float before = step(lum, width, x, best - 1);
    const float after = step(lum, width, x, best + 1);
    // Steps of 4, 10 and 8 give a curvature of 4 - 20 + 8 = -8 and an offset of 0.5 * (4 - 8) / -8
    // = 0.25, a quarter row towards the stronger neighbour. The check below keeps a zero curvature
    // out of the division.
    const float curvature = before - 2.0f * bestStep + after;
    if (curvature >= 0.0f) return static_cast<float>(best);
    return static_cast<float>(best) + 0.5f * (before - after) / curvature;
}

// Picks the nearest rank: of 101 values a share of 0.05 takes index 5 and 0.95 index 95. The list
// comes by value because nth_element reorders it, and it must not be empty, or size() - 1 wraps
// round.
float percentile(std::vector<float> values, float share) {
    const auto k = static_cast<std::size_t>(share * static_cast<float>(values.size() - 1) + 0.5f);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

// Averages the absolute steps across the row, so columns that brighten and columns that darken
// downwards do not cancel out.
float rowStrength(const std::vector<float>& lum, int width, int row) {
    double sum = 0.0;
    for (int x = 0; x < width; ++x)
        sum += step(lum, width, x, row);
    return static_cast<float>(sum / width);
}

// The measures of single pixels, in one pass over the picture.
void countPixels(const unsigned char* pixels, int width, int height, int channels, PictureMetrics& metrics) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::size_t clipped = 0;
    double sum[3] = {0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = pixels + i * static_cast<std::size_t>(channels);
        // All three channels have to reach the level, so a fully saturated single colour does not
        // count as clipped white.
        if (p[0] >= pixelLevels.clipped && p[1] >= pixelLevels.clipped && p[2] >= pixelLevels.clipped)
            ++clipped;
        if (p[0] > pixelLevels.red && p[1] < pixelLevels.redOther && p[2] < pixelLevels.redOther)
            ++metrics.red;
        if (p[0] <= pixelLevels.black && p[1] <= pixelLevels.black && p[2] <= pixelLevels.black)
            ++metrics.black;
        for (int c = 0; c < 3; ++c)
            sum[c] += p[c];
    }
    // Clipped white is stored as a share of the picture, while red and black stay plain pixel
    // counts. The division relies on measurePicture having turned away empty pictures.
    metrics.clippedWhite = static_cast<float>(static_cast<double>(clipped) / static_cast<double>(count));
    for (int c = 0; c < 3; ++c)
        metrics.meanColour[c] = static_cast<float>(sum[c] / static_cast<double>(count) / 255.0);
}

float lowerThirdSpread(const std::vector<float>& lum, int width, int height) {
    // The integer division rounds the first row down: a height of 1080 starts at row 720, a height
    // of 10 at row 6 and so covers four rows.
    const std::size_t first = static_cast<std::size_t>(2 * height / 3) * static_cast<std::size_t>(width);
    double sum = 0.0, square = 0.0;
    for (std::size_t i = first; i < lum.size(); ++i) {
        sum += lum[i];
        square += static_cast<double>(lum[i]) * lum[i];
    }
    const double n = static_cast<double>(lum.size() - first);
    const double mean = sum / n;
    // The standard deviation as the mean square less the squared mean. On an even area rounding
    // can push that difference just below zero, and without the clamp the root would be NaN.
    return static_cast<float>(std::sqrt(std::max(square / n - mean * mean, 0.0)));
}

RowEdge rowEdge(const std::vector<float>& lum, int width, int height, int row) {
    RowEdge edge;
    edge.row = row;
    edge.strength = rowStrength(lum, width, row);
    std::vector<float> rows(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        rows[static_cast<std::size_t>(x)] = strongestRowNear(lum, width, height, x, row);
    // Taking the 5th to 95th percentile keeps a few columns, whose strongest edge belongs to
    // something else, from hiding a straight line. At a width of 100 these are indices 5 and 94 of
    // the sorted rows, so three columns that stray downwards leave the wander of a level seam at
    // 0.
    edge.wander = percentile(rows, 0.95f) - percentile(rows, 0.05f);
    return edge;
}

// 4-connected groups of the pixels `inside` marks, each as its pixels' indices y * width + x.
std::vector<std::vector<int>> groups(const std::vector<bool>& inside, int width, int height) {
    std::vector<std::vector<int>> found;
    std::vector<bool> seen(inside.size(), false);
    std::vector<int> stack;
    for (int start = 0; start < width * height; ++start) {
        if (!inside[static_cast<std::size_t>(start)] || seen[static_cast<std::size_t>(start)]) continue;
        std::vector<int> group;
        stack.assign(1, start);
        // A pixel is marked when it is pushed, not when it is popped; otherwise several neighbours
        // could push it and it would be listed more than once. The explicit stack also lets a
        // group fill the whole picture without deep recursion.
        seen[static_cast<std::size_t>(start)] = true;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            group.push_back(at);
            const int x = at % width;
            const int y = at / width;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                // Column and row are checked apart, since the index alone would join the last
                // pixel of one row to the first pixel of the next.
                if (n[0] < 0 || n[0] >= width || n[1] < 0 || n[1] >= height) continue;
                const auto k = static_cast<std::size_t>(n[1] * width + n[0]);
                if (!inside[k] || seen[k]) continue;
                seen[k] = true;
                stack.push_back(n[1] * width + n[0]);
            }
        }
        found.push_back(std::move(group));
    }
    return found;
}

// The gradient magnitude by derivatives of a Gaussian, separable: the derivative along one axis, the
// Gaussian along the other, edges clamped. The derivative kernel is scaled so a ramp of slope 1 reads 1.
std::vector<float> gradientMagnitude(const LuminanceImage& image, float sigma) {
    // The kernel runs three sigmas to each side, where the Gaussian has fallen to about 0.011 of
    // its peak. A sigma of 1 gives 7 weights; sigma must be above 0.
    const int reach = static_cast<int>(std::ceil(3.0f * sigma));
    std::vector<float> smooth(static_cast<std::size_t>(2 * reach + 1));
    std::vector<float> slope(smooth.size());
    float smoothSum = 0.0f, momentSum = 0.0f;
    for (int i = -reach; i <= reach; ++i) {
        const float g = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
        smooth[static_cast<std::size_t>(i + reach)] = g;
        smoothSum += g;
        momentSum += static_cast<float>(i * i) * g;
    }
    for (int i = -reach; i <= reach; ++i) {
        // The slope weight has to be taken before the smoothing weight is normalised on the next
        // line, because momentSum was added up from the raw weights. The other order would shrink
        // each gradient by the factor smoothSum.
        slope[static_cast<std::size_t>(i + reach)] =
            smooth[static_cast<std::size_t>(i + reach)] * static_cast<float>(i) / momentSum;
        smooth[static_cast<std::size_t>(i + reach)] /= smoothSum;
    }
    const int w = image.width, h = image.height;
    const auto at = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x;
    };
    // One pass along x with each kernel, then one along y with the other.
    const auto alongX = [&](const std::vector<float>& kernel) {
        std::vector<float> out(image.values.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0.0f;
                for (int i = -reach; i <= reach; ++i)
                    sum += kernel[static_cast<std::size_t>(i + reach)] *
                           image.values[at(std::clamp(x + i, 0, w - 1), y)];
                out[at(x, y)] = sum;
            }
        return out;
    };
    const auto alongY = [&](const std::vector<float>& in, const std::vector<float>& kernel) {
        std::vector<float> out(in.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0.0f;
                for (int i = -reach; i <= reach; ++i)
                    sum +=
                        kernel[static_cast<std::size_t>(i + reach)] * in[at(x, std::clamp(y + i, 0, h - 1))];
                out[at(x, y)] = sum;
            }
        return out;
    };
    const std::vector<float> gx = alongY(alongX(slope), smooth);
    // Holds the derivative down the picture at first; the loop below then overwrites it in place
    // with the length of both derivatives.
    std::vector<float> magnitude = alongY(alongX(smooth), slope);
    for (std::size_t i = 0; i < magnitude.size(); ++i)
        magnitude[i] = std::hypot(gx[i], magnitude[i]);
    return magnitude;
}

// The rim does not belong to the disc, so a radius of 0 contains no pixel and an area without a
// disc leaves nothing out of flatWhiteRegions.
bool inDisc(const CountArea& area, int x, int y) {
    const float dx = static_cast<float>(x) - area.x;
    const float dy = static_cast<float>(y) - area.y;
    return dx * dx + dy * dy < area.radius * area.radius;
}

// Every highlight of the picture, big groups of bright pixels left out.
std::vector<std::vector<int>> allHighlights(const LuminanceImage& image) {
    std::vector<bool> bright(image.values.size());
    for (std::size_t i = 0; i < bright.size(); ++i)
        bright[i] = image.values[i] > detailLevels.highlight;
    std::vector<std::vector<int>> found = groups(bright, image.width, image.height);
    found.erase(
        std::remove_if(found.begin(), found.end(),
                       [](const std::vector<int>& g) { return g.size() > detailLevels.highlightPixels; }),
        found.end());
    return found;
}
} // namespace

// The weights add up to 1, so a grey pixel keeps its value on the 0 to 255 scale. A fourth channel
// is skipped over.
std::vector<float> luminance(const unsigned char* pixels, int width, int height, int channels) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<float> lum(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = pixels + i * static_cast<std::size_t>(channels);
        lum[i] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
    return lum;
}

namespace {
// Counts in each column the pixels whose red is weak against their green and takes them as the
// water at the bottom: 400 such pixels in a height of 1080 put the line at row 680. Counting,
// unlike a search for the first such pixel, lets a stray one move the line by a single row only. A
// column without any gives `height`, one full of them gives 0.
float waterlineRow(const unsigned char* pixels, int width, int height, int channels) {
    std::vector<float> rows(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        int under = 0;
        for (int y = 0; y < height; ++y) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * channels;
            if (static_cast<float>(p[0]) < underWaterRedShare * static_cast<float>(p[1])) ++under;
        }
        rows[static_cast<std::size_t>(x)] = static_cast<float>(height - under);
    }
    // The median across the columns, so a minority of odd columns hardly moves it. With an even
    // number of columns nth_element leaves the smaller half in front, and the largest of that half
    // is the lower middle value: 3, 5, 6, 10 gives (5 + 6) / 2 = 5.5.
    const std::size_t middle = rows.size() / 2;
    std::nth_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(middle), rows.end());
    const float upper = rows[middle];
    if (rows.size() % 2 == 1) return upper;
    const float lower = *std::max_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2.0f;
}
} // namespace

PictureMetrics measurePicture(const unsigned char* pixels, int width, int height, int channels) {
    PictureMetrics metrics;
    // An empty picture, or one with fewer than three channels, returns the default metrics, which
    // keeps the divisions by the pixel count and the reads of p[2] below valid.
    if (width < 1 || height < 1 || channels < 3) return metrics;
    countPixels(pixels, width, height, channels, metrics);
    metrics.waterlineRow = waterlineRow(pixels, width, height, channels);
    const std::vector<float> lum = luminance(pixels, width, height, channels);
    if (height >= 3) metrics.lowerSpread = lowerThirdSpread(lum, width, height);
    // The row measures compare a row with the one beneath it, so a picture of a single row ends
    // here with only its pixel measures filled in.
    if (height < 2) return metrics;
    std::vector<float> strengths(static_cast<std::size_t>(height - 1));
    for (int y = 0; y + 1 < height; ++y)
        strengths[static_cast<std::size_t>(y)] = rowStrength(lum, width, y);

    const auto strongest = std::max_element(strengths.begin(), strengths.end()) - strengths.begin();
    metrics.strongest = rowEdge(lum, width, height, static_cast<int>(strongest));
    for (int y = 0; y + 1 < height; ++y) {
        // The strength is already known and rejects most of the work early; rowEdge, which
        // searches every column again, runs only for rows above the limit. A seam has to be both
        // strong and almost without wander.
        if (strengths[static_cast<std::size_t>(y)] <= seamStrength) continue;
        const RowEdge edge = rowEdge(lum, width, height, y);
        if (edge.wander >= seamWander) continue;
        // The flag is still false at the first seam, so that one is taken whatever strength the
        // default edge holds; later seams replace it only when stronger. Setting the flag before
        // this test would lose that.
        if (!metrics.straightSeam || edge.strength > metrics.worstStraight.strength)
            metrics.worstStraight = edge;
        metrics.straightSeam = true;
    }
    return metrics;
}

// Bad input gives an image without values, which hardSteps and shiftRatio check for and answer
// with 0.
LuminanceImage unitLuminance(const unsigned char* pixels, int width, int height, int channels) {
    LuminanceImage image;
    if (width < 1 || height < 1 || channels < 3) return image;
    image.width = width;
    image.height = height;
    image.values = luminance(pixels, width, height, channels);
    for (float& v : image.values)
        v /= 255.0f;
    return image;
}

CountArea lowerPart(int height) {
    CountArea area;
    // The number of rows in the part is rounded to the nearest and then taken from the height, so
    // the part always ends at the last row. Only firstRow is set; the disc keeps its defaults.
    area.firstRow = height - static_cast<int>(std::lround(static_cast<float>(height) * lowerShare));
    return area;
}

FlatWhite flatWhiteRegions(const LuminanceImage& image, const CountArea& area) {
    FlatWhite flat;
    std::vector<bool> white(image.values.size(), false);
    for (int y = std::max(area.firstRow, 0); y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x;
            // A white area that reaches into the disc is judged by what remains outside it, and
            // the disc may split it into several regions.
            white[i] = image.values[i] > detailLevels.white && !inDisc(area, x, y);
        }
    std::vector<float> gradient;
    for (const std::vector<int>& region : groups(white, image.width, image.height)) {
        if (region.size() < detailLevels.regionPixels) continue;
        // The gradient covers the whole picture and is costly, so it is worked out once, at the
        // first region big enough to need it.
        if (gradient.empty()) gradient = gradientMagnitude(image, detailLevels.sigma);
        double brightness = 0.0, change = 0.0;
        for (const int i : region) {
            brightness += image.values[static_cast<std::size_t>(i)];
            change += gradient[static_cast<std::size_t>(i)];
        }
        // Both sums run over the same pixels, so this compares the mean gradient with a fraction
        // of the mean brightness, whatever the region's size. A region with a brightness sum of
        // 950 and a change of 10 has a ratio of about 0.011. Pixels at the rim carry the slope to
        // the darker surroundings, which weighs more in small regions.
        if (change >= detailLevels.flatness * brightness) continue;
        ++flat.regions;
        flat.pixels += region.size();
        flat.largest = std::max(flat.largest, region.size());
    }
    return flat;
}

// Finds jumps between two neighbouring pixels that are quiet on both sides, along rows and then
// along columns.
float hardSteps(const LuminanceImage& image) {
    if (image.values.empty()) return 0.0f;
    const auto& v = image.values;
    // Along a line of `n` pixels `stride` apart from `first`.
    const auto count = [&v](std::size_t first, int n, std::size_t stride) {
        std::size_t steps = 0;
        // The test reads one pixel before and two after position k, so a line of fewer than four
        // pixels has no steps.
        for (int k = 1; k + 2 < n; ++k) {
            const std::size_t i = first + static_cast<std::size_t>(k) * stride;
            // In 0.2, 0.2, 0.8, 0.8 the jump of 0.6 has differences of 0 on either side. A line
            // one pixel wide, 0.2, 0.2, 0.8, 0.2, falls back by 0.6 right after the jump and is
            // not a step unless the ramp limit is above that.
            if (std::fabs(v[i + stride] - v[i]) > detailLevels.jump &&
                std::fabs(v[i] - v[i - stride]) < detailLevels.ramp &&
                std::fabs(v[i + 2 * stride] - v[i + stride]) < detailLevels.ramp)
                ++steps;
        }
        return steps;
    };
    const auto w = static_cast<std::size_t>(image.width);
    std::size_t steps = 0;
    for (int y = 0; y < image.height; ++y)
        steps += count(static_cast<std::size_t>(y) * w, image.width, 1);
    for (int x = 0; x < image.width; ++x)
        steps += count(static_cast<std::size_t>(x), image.height, w);
    // Steps per thousand pixels, so pictures of different sizes compare: 4147 steps in 1920 x 1080
    // read about 2.0. A pixel can add one step along its row and another down its column.
    return static_cast<float>(1000.0 * static_cast<double>(steps) / static_cast<double>(v.size()));
}

float totalVariation(const LuminanceImage& image) {
    const int w = image.width, h = image.height;
    const auto& v = image.values;
    double across = 0.0, down = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x;
            if (x + 1 < w) across += std::fabs(v[i + 1] - v[i]);
            if (y + 1 < h) down += std::fabs(v[i + static_cast<std::size_t>(w)] - v[i]);
        }
    double total = 0.0;
    // Each direction is averaged over its own number of neighbouring pairs, w - 1 in a row and h -
    // 1 in a column, before the two are added. A checkerboard of 0 and 1 so reads 2 at any size
    // from 2 x 2 up. The checks leave out a direction that has no pairs.
    if (w > 1) total += across / (static_cast<double>(w - 1) * h);
    if (h > 1) total += down / (static_cast<double>(h - 1) * w);
    return static_cast<float>(total);
}

// Works on the disc alone; the area's firstRow plays no part here.
Highlights highlightsAround(const LuminanceImage& image, const CountArea& area) {
    Highlights found;
    double squares = 0.0;
    for (const std::vector<int>& highlight : allHighlights(image)) {
        double x = 0.0, y = 0.0;
        for (const int i : highlight) {
            x += i % image.width;
            y += i / image.width;
        }
        x /= static_cast<double>(highlight.size());
        y /= static_cast<double>(highlight.size());
        const double dx = x - area.x, dy = y - area.y;
        // A highlight is in or out as a whole, by its centre. A radius of 0 means the entire
        // picture here, while for inDisc it means no pixel at all.
        if (area.radius > 0.0f && dx * dx + dy * dy >= static_cast<double>(area.radius) * area.radius)
            continue;
        ++found.count;
        squares += dx * dx + dy * dy;
        found.pixels.insert(found.pixels.end(), highlight.begin(), highlight.end());
    }
    if (found.count > 0)
        found.spread = static_cast<float>(std::sqrt(squares / static_cast<double>(found.count)));
    return found;
}

float highlightHold(const LuminanceImage& first, const LuminanceImage& second, const CountArea& area) {
    // The pixel indices of one picture are looked up in the other, which only works at equal
    // sizes.
    if (first.width != second.width || first.height != second.height) return 0.0f;
    const Highlights before = highlightsAround(first, area);
    if (before.pixels.empty()) return 0.0f;
    std::vector<bool> after(second.values.size(), false);
    // The second picture's highlights are taken from everywhere, not just the disc, so one that
    // moves slightly past the rim still counts as held.
    for (const std::vector<int>& highlight : allHighlights(second))
        for (const int i : highlight)
            after[static_cast<std::size_t>(i)] = true;
    const int reach = detailLevels.holdDistance;
    std::size_t held = 0;
    for (const int i : before.pixels) {
        const int x = i % first.width, y = i / first.width;
        bool near = false;
        for (int dy = -reach; dy <= reach && !near; ++dy)
            for (int dx = -reach; dx <= reach && !near; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // The search covers a round neighbourhood: a reach of 1 tests the pixel and its
                // four direct neighbours. The bounds have to come before the lookup in `after`, as
                // the short circuit keeps it from reading outside the picture.
                near = dx * dx + dy * dy <= reach * reach && nx >= 0 && nx < first.width && ny >= 0 &&
                       ny < first.height && after[static_cast<std::size_t>(ny * first.width + nx)];
            }
        if (near) ++held;
    }
    // The share is one of pixels, not of highlights, so a larger highlight weighs more.
    return static_cast<float>(static_cast<double>(held) / static_cast<double>(before.pixels.size()));
}

namespace {
// Cell means of the luminance, high-passed by the mean over the surrounding square of cells (from a
// summed-area table), so gradients and the sky's fall-off do not read as correlation.
LuminanceImage highPassedCells(const LuminanceImage& image) {
    LuminanceImage cells;
    const int c = repeatLevels.cell;
    // Pixels at the right and bottom that do not fill a cell are dropped: with cells of 4, a width
    // of 10 gives two cells and leaves two columns out.
    cells.width = image.width / c;
    cells.height = image.height / c;
    if (cells.width < 1 || cells.height < 1) return cells;
    const auto w = static_cast<std::size_t>(cells.width);
    cells.values.assign(w * static_cast<std::size_t>(cells.height), 0.0f);
    for (int y = 0; y < cells.height * c; ++y)
        for (int x = 0; x < cells.width * c; ++x)
            cells.values[static_cast<std::size_t>(y / c) * w + static_cast<std::size_t>(x / c)] +=
                image.values[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)];
    for (float& v : cells.values)
        v /= static_cast<float>(c * c);
    // Entry (x + 1, y + 1) holds the sum of all cells up to and including (x, y). The extra row
    // and column of zeros let boxes that touch the top or left edge use the same formula as the
    // others.
    std::vector<double> sums((w + 1) * (static_cast<std::size_t>(cells.height) + 1), 0.0);
    for (int y = 0; y < cells.height; ++y)
        for (int x = 0; x < cells.width; ++x)
            sums[(static_cast<std::size_t>(y) + 1) * (w + 1) + static_cast<std::size_t>(x) + 1] =
                cells.values[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] +
                sums[static_cast<std::size_t>(y) * (w + 1) + static_cast<std::size_t>(x) + 1] +
                sums[(static_cast<std::size_t>(y) + 1) * (w + 1) + static_cast<std::size_t>(x)] -
                sums[static_cast<std::size_t>(y) * (w + 1) + static_cast<std::size_t>(x)];
    std::vector<float> passed(cells.values.size());
    const int r = repeatLevels.blurRadius;
    for (int y = 0; y < cells.height; ++y) {
        for (int x = 0; x < cells.width; ++x) {
            // The square is cut at the picture's edge and the sum is divided by the cells really
            // in it. With a radius of 1 a corner cell is compared with the mean of 4 cells, an
            // inner one with that of 9.
            const auto x0 = static_cast<std::size_t>(std::max(x - r, 0));
            const auto x1 = static_cast<std::size_t>(std::min(x + r + 1, cells.width));
            const auto y0 = static_cast<std::size_t>(std::max(y - r, 0));
            const auto y1 = static_cast<std::size_t>(std::min(y + r + 1, cells.height));
            const double sum = sums[y1 * (w + 1) + x1] - sums[y0 * (w + 1) + x1] - sums[y1 * (w + 1) + x0] +
                               sums[y0 * (w + 1) + x0];
            const auto at = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
            passed[at] =
                cells.values[at] - static_cast<float>(sum / static_cast<double>((x1 - x0) * (y1 - y0)));
        }
    }
    cells.values = std::move(passed);
    return cells;
}
} // namespace

// Correlates the high-passed cells with shifted copies of themselves and returns the offset whose
// peak stands out most from its surroundings, in pixels. The default Repeat comes back when the
// picture is too small, has no detail or shows no such peak.
Repeat strongestRepeat(const LuminanceImage& image) {
    Repeat repeat;
    const LuminanceImage h = highPassedCells(image);
    const int reach = repeatLevels.maxLag;
    // Leaves an overlap of at least two cells in each direction even at the largest lag, so the
    // mean there never divides by zero.
    if (h.width <= reach + 1 || h.height <= reach + 1) return repeat;
    double power = 0.0;
    for (float v : h.values)
        power += static_cast<double>(v) * v;
    power /= static_cast<double>(h.values.size());
    // Below this the picture has no detail to repeat (a flat or empty frame).
    if (!(power > 1e-8)) return repeat;

    // The mean product over the overlap, relative to the picture's power; half the plane is enough, as the
    // correlation at a lag and at its opposite are the same.
    const int side = 2 * reach + 1;
    std::vector<float> correlation(static_cast<std::size_t>(side * side), 0.0f);
    const auto w = static_cast<std::size_t>(h.width);
    for (int dy = 0; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            double sum = 0.0;
            // Limits x so that both x and x + dx stay inside the row: dx = -3 starts at 3, dx = 3
            // stops 3 cells before the end.
            const int x0 = std::max(0, -dx);
            const int x1 = std::min(h.width, h.width - dx);
            for (int y = 0; y + dy < h.height; ++y) {
                const float* row = &h.values[static_cast<std::size_t>(y) * w];
                const float* shifted = &h.values[static_cast<std::size_t>(y + dy) * w];
                for (int x = x0; x < x1; ++x)
                    sum += static_cast<double>(row[x]) * shifted[x + dx];
            }
            // Dividing by the cells that really overlap keeps long lags from reading weaker merely
            // because fewer cells meet. Dividing by the power as well makes the value at lag 0
            // equal to 1.
            const double overlap = static_cast<double>(x1 - x0) * (h.height - dy);
            const auto value = static_cast<float>(sum / overlap / power);
            correlation[static_cast<std::size_t>((reach + dy) * side + reach + dx)] = value;
            correlation[static_cast<std::size_t>((reach - dy) * side + reach - dx)] = value;
        }
    }
    const auto at = [&correlation, side, reach](int dx, int dy) {
        return correlation[static_cast<std::size_t>((reach + dy) * side + reach + dx)];
    };
    // Stops one short of the largest lag on each side, so the eight neighbours read below are
    // within the table.
    for (int dy = -reach + 1; dy < reach; ++dy) {
        for (int dx = -reach + 1; dx < reach; ++dx) {
            // Close to lag 0 a picture resembles itself without repeating, so these lags cannot be
            // peaks.
            if (dx * dx + dy * dy < repeatLevels.minLag * repeatLevels.minLag) continue;
            const float value = at(dx, dy);
            bool peak = true;
            for (int oy = -1; oy <= 1 && peak; ++oy)
                for (int ox = -1; ox <= 1 && peak; ++ox)
                    if ((ox != 0 || oy != 0) && at(dx + ox, dy + oy) > value) peak = false;
            // A repeat returns after falling away: half way to the peak the picture is unlike itself. Along
            // stripes, or across smooth shading, it is as alike there as at the peak, and that is no repeat.
            // A peak of a grid also stands alone: a little way off it, across and down, the picture is
            // unlike itself again, where along bands it stays alike.
            float around = std::max(at(dx / 2, dy / 2), 0.0f);
            const int m = repeatLevels.minLag;
            const int offsets[4][2] = {{m, 0}, {-m, 0}, {0, m}, {0, -m}};
            for (const auto& o : offsets) {
                const int ax = dx + o[0];
                const int ay = dy + o[1];
                // Offsets that leave the table are skipped. As `around` starts no lower than 0, a
                // negative correlation nearby cannot lift the strength above the peak's own value.
                if (std::abs(ax) <= reach && std::abs(ay) <= reach) around = std::max(around, at(ax, ay));
            }
            // A peak of 0.6 with 0.1 half way and at most 0.2 beside it has a strength of 0.4.
            const float strength = value - around;
            // A lag and its opposite have the same strength, and the strict comparison keeps the
            // one met first, so the reported offset points up the picture, or left when dy is 0.
            if (peak && strength > repeat.strength)
                repeat = Repeat{strength, dx * repeatLevels.cell, dy * repeatLevels.cell};
        }
    }
    return repeat;
}

namespace {
// Mean |v - box5(v)| over the picture, the box from a summed-area table.
double pixelScaleDetail(const std::vector<float>& values, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) + 1;
    std::vector<double> sums(stride * (static_cast<std::size_t>(height) + 1), 0.0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sums[(y + 1) * stride + x + 1] = values[static_cast<std::size_t>(y) * width + x] +
                                             sums[y * stride + x + 1] + sums[(y + 1) * stride + x] -
                                             sums[y * stride + x];
    double total = 0.0;
    for (int y = 0; y < height; ++y) {
        // The box is 5 x 5 pixels and shrinks to 3 x 3 in a corner. Away from the edges an even
        // ramp has its box mean at its centre value and adds nothing, so what counts is detail of
        // a few pixels.
        const int y0 = std::max(y - 2, 0), y1 = std::min(y + 3, height);
        for (int x = 0; x < width; ++x) {
            const int x0 = std::max(x - 2, 0), x1 = std::min(x + 3, width);
            const double box = (sums[y1 * stride + x1] - sums[y0 * stride + x1] - sums[y1 * stride + x0] +
                                sums[y0 * stride + x0]) /
                               ((y1 - y0) * (x1 - x0));
            total += std::fabs(values[static_cast<std::size_t>(y) * width + x] - box);
        }
    }
    return total / (static_cast<double>(width) * height);
}
} // namespace

// Compares the fine detail of the pixelwise difference with that of the first picture; it does no
// shifting itself. Identical pictures give 0, and an evenly grey second picture gives about 1,
// since the difference then keeps all of the first one's detail.
float shiftRatio(const LuminanceImage& first, const LuminanceImage& shifted) {
    if (first.width != shifted.width || first.height != shifted.height || first.values.empty()) return 0.0f;
    std::vector<float> difference(first.values.size());
    for (std::size_t i = 0; i < difference.size(); ++i)
        difference[i] = first.values[i] - shifted.values[i];
    const double detail = pixelScaleDetail(first.values, first.width, first.height);
    // A first picture without fine detail would make the ratio a division by almost nothing, so it
    // also returns 0.
    if (detail <= 1e-9) return 0.0f;
    return static_cast<float>(pixelScaleDetail(difference, first.width, first.height) / detail);
}
