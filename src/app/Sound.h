// One playing sound of the SoundEngine, held by the caller through a handle.
#pragma once

struct Mix_Chunk;
class SoundEngine;

// A decoded sound playing on its own mixer channel. Created by SoundEngine::play2D and given back with
// release(), never deleted. After the engine has been released the calls do nothing, but release() must still
// be called to free the handle.
class Sound {
  public:
    // Starts or resumes playing (false), or holds the sound where it is (true).
    void setPaused(bool paused);

    // Sets the loudness from 0 (silent) to 1 (as recorded); values outside are clamped, NaN counts as 0.
    void setVolume(float volume);

    // Stops the sound, frees its samples and destroys the handle.
    void release();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

  private:
    friend class SoundEngine;

    Sound(SoundEngine* engine, Mix_Chunk* chunk, int channel);
    ~Sound() = default;

    // Pauses the channel and makes sure the pause took.
    static void hold(int channel);

    // Called by the engine while it closes the device: the samples are gone and the channel is no longer
    // ours.
    void detach();

    SoundEngine* engine; // null once detached
    Mix_Chunk* chunk;
    int channel;
};
