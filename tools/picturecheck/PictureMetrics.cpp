#include "picturecheck/PictureMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
float step(const std::vector<float>& lum, int width, int x, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
    return std::fabs(lum[at + static_cast<std::size_t>(width)] - lum[at]);
}

// The row of a column's strongest edge near `row`, refined to a fraction of a pixel by a parabola through
// the peak and its neighbours, so a gently tilted or rippled line does not read as whole-pixel stairs.
float strongestRowNear(const std::vector<float>& lum, int width, int height, int x, int row) {
    const int first = std::max(0, row - wanderSearch);
    const int last = std::min(height - 2, row + wanderSearch);
    int best = row;
    float bestStep = -1.0f;
    for (int y = first; y <= last; ++y) {
        const float s = step(lum, width, x, y);
        if (s > bestStep) {
            bestStep = s;
            best = y;
        }
    }
    if (best <= first || best >= last) return static_cast<float>(best);
    const float before = step(lum, width, x, best - 1);
    const float after = step(lum, width, x, best + 1);
    const float curvature = before - 2.0f * bestStep + after;
    if (curvature >= 0.0f) return static_cast<float>(best);
    return static_cast<float>(best) + 0.5f * (before - after) / curvature;
}

float percentile(std::vector<float> values, float share) {
    const auto k = static_cast<std::size_t>(share * static_cast<float>(values.size() - 1) + 0.5f);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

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
        if (p[0] >= pixelLevels.clipped && p[1] >= pixelLevels.clipped && p[2] >= pixelLevels.clipped)
            ++clipped;
        if (p[0] > pixelLevels.red && p[1] < pixelLevels.redOther && p[2] < pixelLevels.redOther)
            ++metrics.red;
        if (p[0] <= pixelLevels.black && p[1] <= pixelLevels.black && p[2] <= pixelLevels.black)
            ++metrics.black;
        for (int c = 0; c < 3; ++c)
            sum[c] += p[c];
    }
    metrics.clippedWhite = static_cast<float>(static_cast<double>(clipped) / static_cast<double>(count));
    for (int c = 0; c < 3; ++c)
        metrics.meanColour[c] = static_cast<float>(sum[c] / static_cast<double>(count) / 255.0);
}

float lowerThirdSpread(const std::vector<float>& lum, int width, int height) {
    const std::size_t first = static_cast<std::size_t>(2 * height / 3) * static_cast<std::size_t>(width);
    double sum = 0.0, square = 0.0;
    for (std::size_t i = first; i < lum.size(); ++i) {
        sum += lum[i];
        square += static_cast<double>(lum[i]) * lum[i];
    }
    const double n = static_cast<double>(lum.size() - first);
    const double mean = sum / n;
    return static_cast<float>(std::sqrt(std::max(square / n - mean * mean, 0.0)));
}

RowEdge rowEdge(const std::vector<float>& lum, int width, int height, int row) {
    RowEdge edge;
    edge.row = row;
    edge.strength = rowStrength(lum, width, row);
    std::vector<float> rows(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        rows[static_cast<std::size_t>(x)] = strongestRowNear(lum, width, height, x, row);
    edge.wander = percentile(rows, 0.95f) - percentile(rows, 0.05f);
    return edge;
}
} // namespace

std::vector<float> luminance(const unsigned char* pixels, int width, int height, int channels) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<float> lum(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = pixels + i * static_cast<std::size_t>(channels);
        lum[i] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
    return lum;
}

PictureMetrics measurePicture(const unsigned char* pixels, int width, int height, int channels) {
    PictureMetrics metrics;
    if (width < 1 || height < 1 || channels < 3) return metrics;
    countPixels(pixels, width, height, channels, metrics);
    const std::vector<float> lum = luminance(pixels, width, height, channels);
    if (height >= 3) metrics.lowerSpread = lowerThirdSpread(lum, width, height);
    if (height < 2) return metrics;
    std::vector<float> strengths(static_cast<std::size_t>(height - 1));
    for (int y = 0; y + 1 < height; ++y)
        strengths[static_cast<std::size_t>(y)] = rowStrength(lum, width, y);

    const auto strongest = std::max_element(strengths.begin(), strengths.end()) - strengths.begin();
    metrics.strongest = rowEdge(lum, width, height, static_cast<int>(strongest));
    for (int y = 0; y + 1 < height; ++y) {
        if (strengths[static_cast<std::size_t>(y)] <= seamStrength) continue;
        const RowEdge edge = rowEdge(lum, width, height, y);
        if (edge.wander >= seamWander) continue;
        if (!metrics.straightSeam || edge.strength > metrics.worstStraight.strength)
            metrics.worstStraight = edge;
        metrics.straightSeam = true;
    }
    return metrics;
}
