#include "app/SoundEngine.h"

#include "app/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

// The mixer is a process-wide singleton, so at most one engine may own it.
SoundEngine* liveEngine = nullptr;

constexpr int sampleRate = 44100;
constexpr int outputChannels = 2;
// About 23 ms per buffer: short enough that pausing and volume changes are heard at once.
constexpr int bufferFrames = 1024;

} // namespace

SoundEngine* SoundEngine::create() {
    if (liveEngine != nullptr) return nullptr;

    // The window belongs to another library; SDL is used for audio only and never provides main().
    SDL_SetMainReady();
    // Ctrl+C and kill are the program's close requests (CloseRequests.cpp); SDL would turn them into events
    // nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // Decoders that fail to load only make their files unplayable, which play2D reports as a null handle.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
    // No format changes allowed: SDL converts to the hardware, so the mix is always 44.1 kHz 16-bit stereo.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, outputChannels, bufferFrames, nullptr, 0) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }

    liveEngine = new SoundEngine();
    liveEngine->channels.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), nullptr);
    return liveEngine;
}

Sound* SoundEngine::play2D(const std::string& path, bool looped, bool startPaused) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (chunk == nullptr) return nullptr;

    Sound* sound = new Sound(this, chunk, -1);
    const int channel = claimChannel(sound);
    sound->channel = channel;

    // The mixer thread may run between starting and pausing the channel; with the chunk at volume 0 whatever
    // it mixes in that gap is silence.
    if (startPaused) Mix_VolumeChunk(chunk, 0);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel, chunk, looped ? -1 : 0) < 0) {
        // Decoded to nothing playable, e.g. a file with no samples.
        freeChannel(channel);
        Mix_FreeChunk(chunk);
        delete sound;
        return nullptr;
    }
    if (startPaused) {
        Sound::hold(channel);
        Mix_VolumeChunk(chunk, MIX_MAX_VOLUME);
    }
    return sound;
}

void SoundEngine::release() {
    Mix_HaltChannel(-1);
    for (Sound* sound : channels) {
        if (sound != nullptr) sound->detach();
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    liveEngine = nullptr;
    delete this;
}

int SoundEngine::claimChannel(Sound* sound) {
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i] == nullptr) {
            channels[i] = sound;
            return static_cast<int>(i);
        }
    }
    const int channel = static_cast<int>(channels.size());
    const int count = Mix_AllocateChannels(channel * 2 + 1);
    channels.resize(static_cast<size_t>(count), nullptr);
    channels[static_cast<size_t>(channel)] = sound;
    return channel;
}

void SoundEngine::freeChannel(int channel) {
    channels[static_cast<size_t>(channel)] = nullptr;
}
