#include "assetgen/Sounds.h"

#include "assetgen/Generator.h"
#include "assetgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kRate = 44100;

// One-pole low-pass run around the loop twice, keeping the second lap: the filter state at the end
// then continues smoothly into the start, so the filtered noise has no seam.
std::vector<double> loopLowPass(const std::vector<double>& in, const std::vector<double>& coefficient) {
    const std::size_t n = in.size();
    std::vector<double> out(n);
    double y = 0.0;
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < n; ++i) {
            y += coefficient[i] * (in[i] - y);
            out[i] = y;
        }
    }
    return out;
}

std::vector<double> whiteNoise(std::size_t n, std::uint64_t seed) {
    Rng rng(seed);
    std::vector<double> v(n);
    for (auto& s : v)
        s = rng.uniform() * 2.0 - 1.0;
    return v;
}

double cutoffCoefficient(double hz) {
    return 1.0 - std::exp(-kTwoPi * hz / kRate);
}

void normalise(Sound& sound, float peak) {
    float m = 1e-9f;
    for (float s : sound.samples)
        m = std::max(m, std::abs(s));
    for (float& s : sound.samples)
        s *= peak / m;
}

// The loop may start anywhere in its period: start it where the waveform is flattest and nearest
// zero, so the small error a lossy coder leaves at both ends of the file lands where it is least heard.
void startAtQuietestJoin(Sound& sound) {
    const std::size_t n = sound.frames();
    const std::size_t ch = static_cast<std::size_t>(sound.channels);
    std::size_t best = 0;
    double bestScore = 1e9;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t prev = (i + n - 1) % n;
        double score = 0.0;
        for (std::size_t c = 0; c < ch; ++c) {
            score += std::abs(sound.samples[i * ch + c] - sound.samples[prev * ch + c]) * 4.0 +
                     std::abs(sound.samples[i * ch + c]);
        }
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    std::rotate(sound.samples.begin(), sound.samples.begin() + static_cast<long>(best * ch),
                sound.samples.end());
}

} // namespace

Sound makeUnderwaterAmbience(double seconds) {
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    const double length = static_cast<double>(n) / kRate;
    Sound sound;
    sound.samples.assign(n * 2, 0.0f);

    // Drone partials: every frequency and every modulation makes a whole number of cycles per loop.
    struct Partial {
        double cyclesPerLoop, amplitude, tremoloCycles, vibratoDepth, vibratoCycles, pan;
    };
    const double f0 = std::round(55.0 * length); // about 55 Hz
    const Partial partials[] = {
        {f0, 0.50, 1, 0.8, 2, 0.45},       {f0 * 1.5, 0.28, 2, 1.1, 3, 0.6},
        {f0 * 2.0, 0.22, 3, 1.4, 1, 0.35}, {f0 * 3.0 + 1.0, 0.08, 5, 2.0, 4, 0.7},
        {f0 * 0.5, 0.30, 1, 0.5, 1, 0.5},
    };
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n; // fraction of the loop
        double l = 0.0, r = 0.0;
        for (const Partial& p : partials) {
            const double tremolo = 0.6 + 0.4 * std::sin(kTwoPi * p.tremoloCycles * t + p.pan * 5.0);
            const double phase =
                kTwoPi * p.cyclesPerLoop * t + p.vibratoDepth * std::sin(kTwoPi * p.vibratoCycles * t);
            const double s = p.amplitude * tremolo * std::sin(phase);
            l += s * (1.0 - p.pan);
            r += s * p.pan;
        }
        sound.samples[2 * i] = static_cast<float>(l);
        sound.samples[2 * i + 1] = static_cast<float>(r);
    }

    // Deep water rumble: low-passed noise that swells slowly.
    for (int ch = 0; ch < 2; ++ch) {
        const auto rumble = loopLowPass(loopLowPass(whiteNoise(n, 300U + static_cast<unsigned>(ch)),
                                                    std::vector<double>(n, cutoffCoefficient(160.0))),
                                        std::vector<double>(n, cutoffCoefficient(160.0)));
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / n;
            const double swell = 0.7 + 0.3 * std::sin(kTwoPi * 2.0 * t + ch);
            sound.samples[2 * i + static_cast<std::size_t>(ch)] +=
                static_cast<float>(rumble[i] * 6.0 * swell);
        }
    }

    // Bubbles: short rising chirps that die away, alone or in little bursts. Each wraps around the
    // loop's end so that none is cut.
    Rng rng(777U);
    const int bursts = static_cast<int>(length * 0.9);
    for (int b = 0; b < bursts; ++b) {
        const double start = rng.uniform() * length;
        const int count = 1 + static_cast<int>(rng.uniform() * 5.0);
        const double pan = rng.range(0.15, 0.85);
        for (int k = 0; k < count; ++k) {
            const double at = start + k * rng.range(0.03, 0.16);
            const double f = rng.range(350.0, 1400.0);
            const double decay = rng.range(0.012, 0.04);
            const double amp = rng.range(0.05, 0.14);
            const std::size_t first = static_cast<std::size_t>(at * kRate);
            const std::size_t span = static_cast<std::size_t>(decay * 6.0 * kRate);
            double phase = 0.0;
            for (std::size_t j = 0; j < span; ++j) {
                const double tt = static_cast<double>(j) / kRate;
                const double freq = f * (1.0 + 2.5 * tt / (decay * 6.0));
                phase += kTwoPi * freq / kRate;
                const double attack = std::min(1.0, tt / 0.002);
                const double s = amp * attack * std::exp(-tt / decay) * std::sin(phase);
                const std::size_t idx = (first + j) % n;
                sound.samples[2 * idx] += static_cast<float>(s * (1.0 - pan));
                sound.samples[2 * idx + 1] += static_cast<float>(s * pan);
            }
        }
    }
    normalise(sound, 0.6f);
    startAtQuietestJoin(sound);
    return sound;
}

Sound makeSurf(double seconds) {
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    const double length = static_cast<double>(n) / kRate;
    Sound sound;
    sound.samples.assign(n * 2, 0.0f);

    // Envelope of the breakers: each swells slowly, breaks and hisses away up the beach. The crash comes
    // on over a third of a second as the crest curls over and spills, never with a step: an ear hears a
    // step in the level of a noise as a click, however soft.
    constexpr double crashOnset = 0.15, crashDecay = 0.6;
    constexpr double crashPeak = 0.456; // of (1 - exp(-t / onset))^2 exp(-t / decay), at t = 0.33 s
    std::vector<double> envelope(n, 0.0);
    Rng rng(4242U);
    const int waves = static_cast<int>(std::round(length / 6.0));
    for (int w = 0; w < waves; ++w) {
        const double peak = (w + 0.5) * length / waves + rng.range(-0.8, 0.8);
        const double size = rng.range(0.65, 1.0);
        const double rise = rng.range(2.0, 3.0);
        const double fall = rng.range(1.6, 2.6);
        for (std::size_t i = 0; i < n; ++i) {
            double dt = static_cast<double>(i) / kRate - peak;
            // Distance on the loop, so a wave near the end also reaches into the start.
            if (dt > 0.5 * length) dt -= length;
            if (dt < -0.5 * length) dt += length;
            const double onset = 1.0 - std::exp(-std::max(0.0, dt) / crashOnset);
            const double crash = 0.8 / crashPeak * onset * onset * std::exp(-dt / crashDecay);
            const double e = dt < 0.0 ? std::pow(std::max(0.0, 1.0 + dt / rise), 2.5)
                                      : std::exp(-dt / fall) * (1.0 + crash);
            envelope[i] = std::max(envelope[i], size * e);
        }
    }
    std::vector<double> brightness(n), rumbleCut(n, cutoffCoefficient(350.0));
    for (std::size_t i = 0; i < n; ++i)
        brightness[i] = cutoffCoefficient(500.0 + 5500.0 * envelope[i] * envelope[i]);

    // The level of a narrow noise over a few hundredths of a second wanders: a rumble of a few hundred
    // hertz alone may double from one window to the next. Between the breakers a wash of hiss carries
    // the level with it, and the rumble, from a noise of its own so that the two never cancel by chance,
    // grows with the breakers.
    for (int ch = 0; ch < 2; ++ch) {
        const auto noise = whiteNoise(n, 900U + static_cast<unsigned>(ch));
        const auto deep = whiteNoise(n, 950U + static_cast<unsigned>(ch));
        const auto hiss = loopLowPass(noise, brightness);
        const auto body = loopLowPass(loopLowPass(deep, rumbleCut), rumbleCut);
        for (std::size_t i = 0; i < n; ++i) {
            const double s = hiss[i] * (0.3 + 1.6 * envelope[i]) + body[i] * 4.0 * (0.1 + 0.9 * envelope[i]);
            sound.samples[2 * i + static_cast<std::size_t>(ch)] = static_cast<float>(s);
        }
    }
    normalise(sound, 0.7f);
    startAtQuietestJoin(sound);
    return sound;
}

bool generateSounds(const std::filesystem::path& res) {
    bool ok = true;
    const Bytes bg = encodeOggVorbis(makeUnderwaterAmbience(30.0), 0.6);
    const Bytes surf = encodeFlac16(makeSurf(24.0));
    ok &= !bg.empty() && writeIfChanged(res / "sfx" / "bg.ogg", bg);
    ok &= !surf.empty() && writeIfChanged(res / "sfx" / "waves.flac", surf);
    return ok;
}

} // namespace assetgen
