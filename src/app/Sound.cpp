#include "app/Sound.h"

#include "app/SoundEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

Sound::Sound(SoundEngine* owner, Mix_Chunk* samples, int mixerChannel)
    : engine(owner), chunk(samples), channel(mixerChannel) {}

void Sound::setPaused(bool paused) {
    if (engine == nullptr) return;
    if (paused) {
        hold(channel);
    } else {
        Mix_Resume(channel);
    }
}

void Sound::setVolume(float volume) {
    if (engine == nullptr) return;
    // Written so that NaN fails the first test and lands on silence.
    const float clamped = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
    Mix_Volume(channel, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

void Sound::release() {
    if (engine != nullptr) {
        Mix_HaltChannel(channel);
        Mix_FreeChunk(chunk);
        engine->freeChannel(channel);
    }
    delete this;
}

void Sound::detach() {
    Mix_FreeChunk(chunk);
    chunk = nullptr;
    engine = nullptr;
}

void Sound::hold(int mixerChannel) {
    // The mixer records a pause as the current tick count, so a pause in the first millisecond after SDL
    // started (or at the 49-day wrap of the count) reads as "not paused" and the sound plays on.
    Mix_Pause(mixerChannel);
    while (Mix_Playing(mixerChannel) != 0 && Mix_Paused(mixerChannel) == 0) {
        SDL_Delay(1);
        Mix_Pause(mixerChannel);
    }
}
