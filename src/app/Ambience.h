// The two ambient tracks of the scene: loaded paused, started with the tour, mixed by camera height.
#pragma once

class Scene;
class SoundEngine;

struct AmbientVolumes {
    float background;
    float waves;
};

// Under the water the background drone dominates; at or above the surface the waves do.
AmbientVolumes ambientVolumes(float cameraHeight);

// Loads both tracks looped and paused; a track that can't be played leaves its handle null.
void loadAmbience(Scene& scene, SoundEngine& engine);
void startAmbience(Scene& scene);
void mixAmbience(Scene& scene, float cameraHeight);
// Gives both handles back (the engine is released by its owner afterwards).
void releaseAmbience(Scene& scene);
