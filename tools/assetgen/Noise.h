// Seeded random numbers and tileable gradient noise: the only sources of variety in the assets.
#pragma once

#include <cstdint>

namespace assetgen {

// Small, fast and fully reproducible generator (splitmix64); the same seed gives the same stream
// on every platform, unlike the standard library's distributions.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    std::uint64_t next();
    double uniform();                   // [0, 1)
    double range(double lo, double hi); // [lo, hi)
    double gaussian();                  // mean 0, deviation 1

  private:
    std::uint64_t state;
};

std::uint32_t hash32(std::uint32_t x);
std::uint32_t hash2(int x, int y, std::uint32_t seed);

// Gradient noise in about [-1, 1] that repeats every `period` lattice cells in x and y.
double periodicNoise(double x, double y, int period, std::uint32_t seed);

// Sum of octaves of periodicNoise; octave k has 2^k times the lattice period and half the
// amplitude of the one before, so the whole sum still tiles over the base period.
double periodicFbm(double x, double y, int period, int octaves, std::uint32_t seed, double gain = 0.5);

// Distances to the nearest and second nearest feature point of a tileable cell pattern with
// `period` x `period` cells (one jittered point per cell).
struct CellDistances {
    double nearest;
    double second;
};
CellDistances periodicCells(double x, double y, int period, std::uint32_t seed);

double smoothstep(double edge0, double edge1, double x);

} // namespace assetgen
