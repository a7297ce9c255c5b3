// The sixty sea-grass models standing on the seabed, each placed by its own preset.
#pragma once

#include "model/Model.h"

#include <functional>
#include <vector>

constexpr int seaGrassCount = 60;

// World height of the seabed under (x, z).
using HeightQuery = std::function<float(float, float)>;

// Even indices from "res/models/fishes/Grass1.dae", odd from "Grass2.dae", every one imported on its own;
// model i takes x, z, scale, rotation and sway from the preset "Grass<i>" and stands at the seabed height.
std::vector<Model> buildSeaGrassField(const HeightQuery& heightAt);
