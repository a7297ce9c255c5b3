/*
 * Turns seeds and lattice coordinates into repeatable variety. Rng is a stream whose state moves
 * on with each draw, so the order of calls matters there. The noise functions keep no state: they
 * hash lattice cells with the seed, and they tile because the cell indices are wrapped to the
 * period before hashing. periodicFbm stacks periodicNoise at rising frequencies, while
 * periodicCells measures distances to scattered points.
 */
#include "assetgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The % operator keeps the sign of v, so negative cells need the shift: wrap(-1, 8) goes from -1
// to 7.
int wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}

// This quintic has zero slope and curvature at 0 and 1, so neighbouring cells join without visible
// creases.
double fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double gradientDot(int ix, int iy, double dx, double dy, std::uint32_t seed) {
    const double angle = hash2(ix, iy, seed) * (kTwoPi / 4294967296.0);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

} // namespace

std::uint64_t Rng::next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // The top 53 bits fill a double's precision exactly; dividing by 2^53 keeps the result below
    // 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::range(double lo, double hi) {
    return lo + (hi - lo) * uniform();
}

double Rng::gaussian() {
    // Box-Muller with the first uniform kept away from 0 so the logarithm stays finite.
    const double u1 = std::max(uniform(), 1e-12);
    const double u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
}

std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::uint32_t hash2(int x, int y, std::uint32_t seed) {
    // Hashing y with the seed before mixing in x keeps (x, y) and (y, x) from sharing a value.
    return hash32(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^ hash32(static_cast<std::uint32_t>(y) + seed));
}

double periodicNoise(double x, double y, int period, std::uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    const int ax = wrap(x0, period);
    const int bx = wrap(x0 + 1, period);
    const int ay = wrap(y0, period);
    const int by = wrap(y0 + 1, period);
    // Offsets come from the unwrapped position and only the corner indices wrap, so the far edge
    // meets the same gradients as the near one.
    const double n00 = gradientDot(ax, ay, dx, dy, seed);
    const double n10 = gradientDot(bx, ay, dx - 1.0, dy, seed);
    const double n01 = gradientDot(ax, by, dx, dy - 1.0, seed);
    const double n11 = gradientDot(bx, by, dx - 1.0, dy - 1.0, seed);
    const double u = fade(dx);
    const double v = fade(dy);
    const double a = n00 + (n10 - n00) * u;
    const double b = n01 + (n11 - n01) * u;
    // Gradient noise peaks at about +-0.7; scale it to roughly fill [-1, 1].
    return (a + (b - a) * v) * 1.4;
}

double periodicFbm(double x, double y, int period, int octaves, std::uint32_t seed, double gain) {
    double sum = 0.0;
    double amplitude = 1.0;
    double norm = 0.0;
    double scale = 1.0;
    for (int k = 0; k < octaves; ++k) {
        // The period grows with the scale, 8 then 16 then 32, so each octave still repeats over
        // the base tile.
        sum += amplitude * periodicNoise(x * scale, y * scale, period * static_cast<int>(scale),
                                         seed + 101U * static_cast<std::uint32_t>(k));
        norm += amplitude;
        amplitude *= gain;
        scale *= 2.0;
    }
    // Dividing by the summed amplitudes keeps the range independent of the octave count; a gain of
    // 0.45 over three octaves divides by 1.6525.
    return sum / norm;
}

CellDistances periodicCells(double x, double y, int period, std::uint32_t seed) {
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    double d1 = 1e9;
    double d2 = 1e9;
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            const int gx = cx + ox;
            const int gy = cy + oy;
            // Only the hash uses wrapped cells. The point itself stays at the unwrapped cell, so
            // distances across the tile's edge come out right.
            const std::uint32_t h = hash2(wrap(gx, period), wrap(gy, period), seed);
            const double px = gx + 0.1 + 0.8 * ((h & 0xFFFFU) / 65535.0);
            const double py = gy + 0.1 + 0.8 * ((h >> 16) / 65535.0);
            const double d = std::hypot(px - x, py - y);
            if (d < d1) {
                d2 = d1;
                d1 = d;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    return {d1, d2};
}

// The edges must differ, as their difference is the divisor.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace assetgen
