/*
 * Keeps two looping 2D tracks in the scene's handles and sets their volumes from the side of the
 * water the camera is on. Loading comes first; release nulls both handles, so starting, mixing or
 * releasing again passes over a track that is missing or already given back.
 */
#include "app/Ambience.h"

#include "app/Scene.h"
#include "app/Sound.h"
#include "app/SoundEngine.h"
#include "data/Seabed.h"

AmbientVolumes ambientVolumes(float cameraHeight) {
    // The pair switches in one step, and a height exactly at waterLevel takes 0.2 and 0.5.
    if (cameraHeight < waterLevel) return {0.4f, 0.2f};
    return {0.2f, 0.5f};
}

void loadAmbience(Scene& scene, SoundEngine& engine) {
    scene.backgroundSound = engine.play2D("res/sfx/bg.ogg", true, true);
    scene.wavesSound = engine.play2D("res/sfx/waves.flac", true, true);
}

void startAmbience(Scene& scene) {
    if (scene.backgroundSound != nullptr) scene.backgroundSound->setPaused(false);
    if (scene.wavesSound != nullptr) scene.wavesSound->setPaused(false);
}

void mixAmbience(Scene& scene, float cameraHeight) {
    const AmbientVolumes volumes = ambientVolumes(cameraHeight);
    if (scene.backgroundSound != nullptr) scene.backgroundSound->setVolume(volumes.background);
    if (scene.wavesSound != nullptr) scene.wavesSound->setVolume(volumes.waves);
}

void releaseAmbience(Scene& scene) {
    if (scene.backgroundSound != nullptr) scene.backgroundSound->release();
    if (scene.wavesSound != nullptr) scene.wavesSound->release();
    scene.backgroundSound = nullptr;
    scene.wavesSound = nullptr;
}
