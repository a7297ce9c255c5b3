// Audio output for the ambient tracks: one device, mixed on the audio library's own thread.
#pragma once

#include <string>
#include <vector>

class Sound;

// Owns the audio device and every sound played through it. Only one engine can exist at a time because the
// mixer underneath is process-wide. Obtained from create() and given back with release(), never deleted.
class SoundEngine {
  public:
    // Opens the default audio device at 44.1 kHz, 16-bit stereo. Null when no device can be opened (no audio
    // hardware, an unavailable driver) or when an engine is already alive.
    static SoundEngine* create();

    // Decodes the whole file into memory and starts it on a channel of its own. A paused sound is silent
    // until setPaused(false). The caller owns the handle and gives it back with Sound::release(). Null when
    // the file is missing, unreadable or in an unsupported format.
    Sound* play2D(const std::string& path, bool looped, bool startPaused);

    // Stops all sound, closes the device and destroys the engine. Handles still held stay valid but inert
    // until they are released.
    void release();

    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

  private:
    friend class Sound;

    SoundEngine() = default;
    ~SoundEngine() = default;

    int claimChannel(Sound* sound);
    void freeChannel(int channel);

    // Index is the mixer channel; null where the channel is free.
    std::vector<Sound*> channels;
};
