// Plays generated tones through SDL's disk audio driver and measures the mix it writes to a file.
#include "app/Sound.h"
#include "app/SoundEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int framesPerSecond = 44100;
constexpr double pi = 3.14159265358979323846;
// 441 Hz: exactly 100 frames per period, so tones of whole periods loop without a seam and RMS windows of
// whole periods are exact.
constexpr int period = 100;
constexpr double amplitude = 12000.0;
const double fullRms = amplitude / std::sqrt(2.0);
// Between a call returning and its effect reaching the file lie at most one device buffer (1024 frames) and
// the file's write buffer (4096 bytes, 1024 frames); windows start this far past the file size after the
// call.
constexpr std::size_t settleFrames = 4096;

void setEnv(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
#endif
}

// Sets an environment variable for the lifetime of the object and puts the previous value back.
class ScopedEnv {
  public:
    ScopedEnv(std::string variable, const std::string& value) : name(std::move(variable)) {
        if (const char* old = std::getenv(name.c_str())) previous = old;
        setEnv(name, value);
    }
    ~ScopedEnv() { setEnv(name, previous); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name;
    std::optional<std::string> previous;
};

// Interleaved stereo, both sides equal.
std::vector<int16_t> sine(int frames) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * pi * i / period)));
        samples.push_back(v);
        samples.push_back(v);
    }
    return samples;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    return out;
}

// A 16-bit stereo 44.1 kHz PCM WAV file.
std::string wav(const std::vector<int16_t>& samples) {
    std::string data;
    for (int16_t s : samples)
        data += le(static_cast<uint16_t>(s), 2);
    const auto dataSize = static_cast<uint32_t>(data.size());
    return "RIFF" + le(36 + dataSize, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(2, 2) +
           le(framesPerSecond, 4) + le(framesPerSecond * 4, 4) + le(4, 2) + le(16, 2) + "data" +
           le(dataSize, 4) + data;
}

double rms(const std::vector<int16_t>& samples) {
    double sum = 0.0;
    for (int16_t s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

std::string uniqueName() {
    std::random_device random;
    return "brinelore-sound-" + std::to_string(random()) + "-" + std::to_string(random());
}

// Each test gets its own folder and capture file, SDL's disk driver pointed at it, and leaves no engine
// behind.
class SoundTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / uniqueName();
    fs::path output = dir / "mix.raw";
    bool madeDir = fs::create_directories(dir);
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", output.string()};
    // The disk driver sleeps this many ms per 1024-frame buffer; a few ms runs the capture faster than real
    // time, which only shortens the waits since every window is placed from the file size.
    ScopedEnv delay{"SDL_DISKAUDIODELAY", "4"};
    SoundEngine* engine = nullptr;

    ~SoundTest() override {
        if (engine != nullptr) engine->release();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path fixture(const std::string& name, const std::string& bytes) {
        writeBytes(dir / name, bytes);
        return dir / name;
    }

    std::size_t framesWritten() const {
        std::error_code error;
        const auto size = fs::file_size(output, error);
        return error ? 0 : static_cast<std::size_t>(size / 4);
    }

    // First frame certain to have been mixed after the last call on the engine or a sound.
    std::size_t afterCall() const { return framesWritten() + settleFrames; }

    // Waits (generously, without judging speed) until the frames exist, then reads them as interleaved
    // samples.
    std::vector<int16_t> capture(std::size_t from, std::size_t frames) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (framesWritten() < from + frames && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<int16_t> samples(frames * 2);
        std::ifstream in(output, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from * 4));
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        EXPECT_EQ(static_cast<std::size_t>(in.gcount()), samples.size() * 2) << "the mix stopped growing";
        return samples;
    }
};

TEST(SoundEngineCreateTest, NoUsableDeviceGivesNullEngineAndLeavesAudioClosed) {
    const fs::path missingFolder = fs::temp_directory_path() / uniqueName() / "mix.raw";
    const struct {
        const char* driver;
        std::string file;
    } cases[] = {
        {"nonexistent", ""},              // the driver can't be found
        {"disk", missingFolder.string()}, // the driver is found but its device can't be opened
    };
    for (const auto& c : cases) {
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        ScopedEnv file("SDL_DISKAUDIOFILE", c.file);
        EXPECT_EQ(SoundEngine::create(), nullptr) << c.driver;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << c.driver;
    }
}

TEST_F(SoundTest, PausedSoundIsSilentThenLevelFollowsClampedVolume) {
    engine = SoundEngine::create();
    ASSERT_NE(engine, nullptr) << SDL_GetError();
    Sound* sound = engine->play2D(fixture("tone.wav", wav(sine(period * 20))).string(), true, true);
    ASSERT_NE(sound, nullptr);
    sound->setVolume(1.0f);

    // Everything mixed while paused, including the moment the sound was started, is exact silence.
    const std::vector<int16_t> paused = capture(0, afterCall() + framesPerSecond / 4);
    EXPECT_EQ(rms(paused), 0.0);

    sound->setPaused(false);
    // Windows of whole periods; the mixer scales by round(volume * 128) / 128, so 1 % covers sample rounding.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float volume;
        double level;
    } cases[] = {{1.0f, 1.0},  {0.5f, 0.5}, {0.25f, 0.25},      {2.0f, 1.0},
                 {-1.0f, 0.0}, {nan, 0.0},  {0.8f, 102.0 / 128}};
    for (const auto& c : cases) {
        sound->setVolume(c.volume);
        const double level = rms(capture(afterCall(), period * 50)) / fullRms;
        EXPECT_NEAR(level, c.level, 0.01 * c.level + 1e-9) << "volume " << c.volume;
    }

    sound->setVolume(1.0f);
    sound->setPaused(true);
    EXPECT_EQ(rms(capture(afterCall(), period * 50)), 0.0);
    sound->release();
}

TEST_F(SoundTest, LoopedSoundRepeatsWithoutGapOrClickAndOneShotEnds) {
    engine = SoundEngine::create();
    ASSERT_NE(engine, nullptr) << SDL_GetError();
    // A tenth of a second, captured for a whole second: ten loop points.
    const fs::path tone = fixture("short.wav", wav(sine(period * 44)));
    for (bool looped : {true, false}) {
        Sound* sound = engine->play2D(tone.string(), looped, false);
        ASSERT_NE(sound, nullptr);
        // Begins a tenth of a second after the sound certainly started, so the one-shot has ended by then.
        const std::size_t from = afterCall() + framesPerSecond / 10;
        const std::vector<int16_t> mix = capture(from, framesPerSecond);
        if (looped) {
            // Every hundredth of a second is at full level (a gap would sink one), and no step between
            // neighbouring frames is steeper than the sine itself (a seam would click).
            for (std::size_t block = 0; block + period * 2 <= mix.size(); block += period * 2) {
                const std::vector<int16_t> part(mix.begin() + static_cast<long>(block),
                                                mix.begin() + static_cast<long>(block + period * 2));
                EXPECT_NEAR(rms(part) / fullRms, 1.0, 0.01) << "block at frame " << from + block / 2;
            }
            const double steepest = amplitude * 2.0 * pi / period + 2.0;
            for (std::size_t i = 2; i < mix.size(); ++i) {
                ASSERT_LE(std::abs(mix[i] - mix[i - 2]), steepest) << "frame " << from + i / 2;
            }
        } else {
            EXPECT_EQ(rms(mix), 0.0);
        }
        sound->release();
    }
}

TEST_F(SoundTest, UnplayableFilesGiveNullHandlesAndTheOtherSoundPlays) {
    engine = SoundEngine::create();
    ASSERT_NE(engine, nullptr) << SDL_GetError();
    const std::string header = wav(sine(period * 10));
    const fs::path unplayable[] = {
        dir / "missing.ogg",
        fixture("text.ogg", "not a sound file, just words\n"),
        fixture("empty.flac", ""),
        fixture("no-samples.wav", wav({})),
        fixture("cut.wav", header.substr(0, 30)),
        dir,
    };
    for (const fs::path& path : unplayable) {
        EXPECT_EQ(engine->play2D(path.string(), true, true), nullptr) << path;
    }

    Sound* sound = engine->play2D(fixture("tone.wav", wav(sine(period * 20))).string(), true, true);
    ASSERT_NE(sound, nullptr);
    sound->setPaused(false);
    EXPECT_NEAR(rms(capture(afterCall(), period * 50)) / fullRms, 1.0, 0.01);
    sound->release();
}

TEST_F(SoundTest, ReleasingTheEngineStopsOutputAndLeavesHandlesInert) {
    engine = SoundEngine::create();
    ASSERT_NE(engine, nullptr) << SDL_GetError();
    EXPECT_EQ(SoundEngine::create(), nullptr) << "the mixer is process-wide: one engine at a time";

    const fs::path tone = fixture("tone.wav", wav(sine(period * 20)));
    Sound* releasedFirst = engine->play2D(tone.string(), true, false);
    ASSERT_NE(releasedFirst, nullptr);
    releasedFirst->setVolume(0.25f);
    releasedFirst->release();
    // Takes the freed channel, which must not keep the old sound's volume; the second stays paused
    // throughout.
    Sound* playing = engine->play2D(tone.string(), true, false);
    Sound* paused = engine->play2D(tone.string(), true, true);
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(paused, nullptr);
    EXPECT_NEAR(rms(capture(afterCall(), period * 50)) / fullRms, 1.0, 0.01);
    playing->setVolume(0.5f);
    EXPECT_NEAR(rms(capture(afterCall(), period * 50)) / fullRms, 0.5, 0.01);

    engine->release();
    engine = nullptr;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    const std::size_t atRelease = framesWritten();
    // At the driver's pace this pause would add about ten buffers if anything were still being mixed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(framesWritten(), atRelease);

    // Handles outlive the engine: their calls do nothing and their release frees only the handle.
    for (Sound* sound : {playing, paused}) {
        sound->setPaused(false);
        sound->setVolume(1.0f);
        sound->release();
    }

    // A new engine can be made afterwards and plays from a clean state.
    {
        ScopedEnv secondFile("SDL_DISKAUDIOFILE", (dir / "second.raw").string());
        output = dir / "second.raw";
        engine = SoundEngine::create();
    }
    ASSERT_NE(engine, nullptr) << SDL_GetError();
    Sound* again = engine->play2D(tone.string(), true, false);
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(rms(capture(afterCall(), period * 50)) / fullRms, 1.0, 0.01);
    again->release();
}

TEST_F(SoundTest, SceneTracksDecodeAndPlay) {
    const fs::path tracks[] = {"res/sfx/bg.ogg", "res/sfx/waves.flac"};
    for (const fs::path& track : tracks) {
        if (!fs::exists(track)) GTEST_SKIP() << track << " not generated yet";
    }
    engine = SoundEngine::create();
    ASSERT_NE(engine, nullptr) << SDL_GetError();
    for (const fs::path& track : tracks) {
        Sound* sound = engine->play2D(track.string(), true, true);
        ASSERT_NE(sound, nullptr) << track;
        EXPECT_EQ(rms(capture(afterCall(), framesPerSecond / 4)), 0.0) << track << " while paused";
        sound->setPaused(false);
        EXPECT_GT(rms(capture(afterCall(), framesPerSecond / 2)), 10.0) << track << " once playing";
        sound->release();
    }
}

} // namespace
