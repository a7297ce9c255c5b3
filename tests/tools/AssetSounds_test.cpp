// The two ambient loops: playable by the mixer, of the right length, and without a click at the seam.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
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

} // namespace
