/*
 * Turns a sound file into a PNG: reads all its samples, takes one FFT of the first channel for
 * each picture column, and paints the levels by frequency above a loudness bar. It needs two
 * passes, since the colours are relative to the loudest cell of the whole picture. The transform
 * works in place and needs a power-of-two length, which the fixed window of 4096 meets.
 */
#include "assetgen/Preview.h"

#include "assetgen/Raster.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace assetgen {

namespace {

void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order; j counts with its carry running from the top bit down.
    // For n = 8 it goes 4, 2, 6, 1, 5, 3, 7, and i < j swaps a pair once, not back again.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins pairs of half-length transforms until one spans the array; w walks the roots of unity.
    // The result isn't scaled by n, which doesn't matter to levels compared with each other.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -6.283185307179586 / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

} // namespace

// Spectrogram (log frequency 30 Hz .. 16 kHz, bottom to top) over a loudness strip: enough to see
// a drone, bubbles and the swell of breakers without listening.
bool writeSoundPreview(const std::filesystem::path& file, const std::filesystem::path& out) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
    if (f == nullptr) return false;
    std::vector<float> s(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(f, s.data(), info.frames);
    sf_close(f);
    const int w = 900, h = 300, strip = 80, window = 4096;
    Canvas canvas(w, h + strip, glm::vec3(0), glm::vec3(0));
    const std::size_t frames = static_cast<std::size_t>(info.frames);
    const std::size_t ch = static_cast<std::size_t>(info.channels);
    // First the levels, then the picture, scaled to the loudest cell so quiet files show too.
    std::vector<double> level(static_cast<std::size_t>(w) * h);
    std::vector<double> loudness(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        const std::size_t start = frames * static_cast<std::size_t>(x) / w;
        std::vector<std::complex<double>> a(window);
        double energy = 0.0;
        for (int i = 0; i < window; ++i) {
            // Reads wrap past the end, so the last columns run on into the start, as a loop would.
            const double v = s[((start + static_cast<std::size_t>(i)) % frames) * ch];
            energy += v * v;
            // The Hann window fades both ends to keep a tone from smearing over distant bins;
            // energy is summed before it.
            a[static_cast<std::size_t>(i)] = v * (0.5 - 0.5 * std::cos(6.283185307179586 * i / window));
        }
        fft(a);
        for (int y = 0; y < h; ++y) {
            // Row 0 is 16 kHz, the last row 30 Hz. At 44100 Hz, 1000 Hz falls in bin 92; the cap
            // keeps low sample rates within the lower half of the spectrum.
            const double hz = 30.0 * std::pow(16000.0 / 30.0, static_cast<double>(h - 1 - y) / (h - 1));
            const std::size_t bin = std::min<std::size_t>(
                window / 2 - 1, static_cast<std::size_t>(hz * window / info.samplerate));
            // The small offset keeps silence at -180 dB instead of minus infinity.
            level[static_cast<std::size_t>(y) * w + x] = 20.0 * std::log10(std::abs(a[bin]) + 1e-9);
        }
        loudness[static_cast<std::size_t>(x)] = std::sqrt(energy / window);
    }
    const double top = *std::max_element(level.begin(), level.end());
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // Shows the top 60 dB: a cell 30 dB below the loudest gets t = 0.5.
            const float t = static_cast<float>(
                std::clamp((level[static_cast<std::size_t>(y) * w + x] - top + 60.0) / 60.0, 0.0, 1.0));
            canvas.dot(glm::vec2(x, y), 0.0f, glm::vec3(t, t * t, 0.3f * (1.0f - t) + t * t * t));
        }
        // An RMS of 0.1 gives 0.3 * 76, a bar of 22 pixels; from a third upwards the bar is full.
        const int bar =
            static_cast<int>(std::min(1.0, loudness[static_cast<std::size_t>(x)] * 3.0) * (strip - 4));
        canvas.line(glm::vec2(x, h + strip - 1), glm::vec2(x, h + strip - 1 - bar),
                    glm::vec3(0.4f, 0.8f, 1.0f));
    }
    return writeIfChanged(out / (file.filename().string() + ".png"), encodePng(canvas.image));
}

} // namespace assetgen
