// The two ambient loops: playable by the mixer, of the right length, without a click at the seam, and surf
// whose breakers swell and break without a step.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kSounds[] = {"res/sfx/bg.ogg", "res/sfx/waves.flac"};

class Mixer : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0); // never a real device in a test
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
};

TEST_F(Mixer, OpensEachLoopAsMusicAndAsAChunkOfTwentyToFortySeconds) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    for (const char* path : kSounds) {
        Mix_Music* music = Mix_LoadMUS(path);
        EXPECT_NE(music, nullptr) << path << ": " << Mix_GetError();
        if (music != nullptr) Mix_FreeMusic(music);
        Mix_Chunk* chunk = Mix_LoadWAV(path);
        ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        const double seconds =
            static_cast<double>(chunk->alen) / (static_cast<double>(rate) * channels * bytesPerSample);
        EXPECT_GE(seconds, 20.0) << path;
        EXPECT_LE(seconds, 40.0) << path;
        Mix_FreeChunk(chunk);
    }
}

std::vector<float> readAll(const char* path, SF_INFO& info) {
    info = SF_INFO{};
    SNDFILE* f = sf_open(path, SFM_READ, &info);
    if (f == nullptr) return {};
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    samples.resize(static_cast<std::size_t>(got * info.channels));
    return samples;
}

// Played in a loop, the step from the last sample to the first must look like any other step:
// no louder than the 99.9th percentile of the steps inside the file.
TEST(AmbientLoops, JoinTheirEndToTheirStartWithoutAClick) {
    for (const char* path : kSounds) {
        SF_INFO info;
        const std::vector<float> s = readAll(path, info);
        ASSERT_FALSE(s.empty()) << path;
        EXPECT_EQ(info.samplerate, 44100) << path;
        const std::size_t ch = static_cast<std::size_t>(info.channels);
        const std::size_t frames = s.size() / ch;
        for (std::size_t c = 0; c < ch; ++c) {
            std::vector<float> steps;
            for (std::size_t i = 1; i < frames; ++i)
                steps.push_back(std::abs(s[i * ch + c] - s[(i - 1) * ch + c]));
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                             steps.end());
            const float typical = steps[steps.size() * 999 / 1000];
            const float seam = std::abs(s[c] - s[(frames - 1) * ch + c]);
            EXPECT_LE(seam, typical) << path << " channel " << c;
        }
        // Not silence and not clipped.
        float peak = 0.0f;
        for (float v : s)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f) << path;
        EXPECT_LT(peak, 0.99f) << path;
    }
}

// What an ear follows in a stretch of surf, window by window: its level (the root mean square) and its
// brightness (the root mean square of the steps between samples over the level, which grows with the
// hiss's bandwidth). The windows run on round the loop's end into its start, so the seam is heard too.
struct Windows {
    std::vector<double> level, brightness;
};

Windows loopWindows(const std::vector<float>& s, std::size_t channels, std::size_t channel,
                    std::size_t length, std::size_t hop) {
    const std::size_t frames = s.size() / channels;
    Windows w;
    for (std::size_t start = 0; start < frames; start += hop) {
        double sum = 0.0, steps = 0.0;
        for (std::size_t k = 0; k < length; ++k) {
            const double v = s[((start + k) % frames) * channels + channel];
            const double before = s[((start + k + frames - 1) % frames) * channels + channel];
            sum += v * v;
            steps += (v - before) * (v - before);
        }
        w.level.push_back(std::sqrt(sum / length));
        w.brightness.push_back(std::sqrt(steps / std::max(sum, 1e-12)));
    }
    return w;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    double ma = 0.0, mb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i] / n;
        mb += b[i] / n;
    }
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

// A breaker swells and breaks as one sound: over 20 ms windows its level never more than doubles within
// 50 ms, seam included, while the loop still rises and falls with its breakers, and the hiss brightens
// and dulls with the level.
TEST(Surf, EachBreakerSwellsAndBreaksWithoutAStep) {
    SF_INFO info;
    const std::vector<float> s = readAll("res/sfx/waves.flac", info);
    ASSERT_FALSE(s.empty());
    const std::size_t rate = static_cast<std::size_t>(info.samplerate);
    const std::size_t hop = rate / 200; // 5 ms
    const std::size_t within = 10;      // hops in 50 ms
    for (std::size_t c = 0; c < static_cast<std::size_t>(info.channels); ++c) {
        const Windows w = loopWindows(s, static_cast<std::size_t>(info.channels), c, rate / 50, hop);
        const std::size_t n = w.level.size();
        // The steepest rise of a measure from one window to any within 50 ms after it, and where.
        auto steepestRise = [&](const std::vector<double>& m) {
            std::pair<double, double> steepest{0.0, 0.0};
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t j = 1; j <= within; ++j) {
                    const double rise = m[(i + j) % n] / std::max(m[i], 1e-9);
                    if (rise > steepest.first) steepest = {rise, static_cast<double>(i * hop) / rate};
                }
            }
            return steepest;
        };
        const auto level = steepestRise(w.level), brightness = steepestRise(w.brightness);
        EXPECT_LE(level.first, 2.0) << "channel " << c << ", the level at " << level.second << " s";
        EXPECT_LE(brightness.first, 2.0)
            << "channel " << c << ", the brightness at " << brightness.second << " s";
        const auto [quiet, loud] = std::minmax_element(w.level.begin(), w.level.end());
        EXPECT_GT(*loud / *quiet, 4.0) << "channel " << c;
        EXPECT_GT(correlation(w.level, w.brightness), 0.9) << "channel " << c;
    }
}

} // namespace
