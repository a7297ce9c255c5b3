// Encoding of generated sound into OGG Vorbis and FLAC files in memory, through libsndfile.
#pragma once

#include "assetgen/FileOutput.h"

#include <vector>

namespace assetgen {

// Interleaved samples in [-1, 1].
struct Sound {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

Bytes encodeOggVorbis(const Sound& sound, double quality);
Bytes encodeFlac16(const Sound& sound);

// The Ogg encoder draws each stream's serial number from the clock; this puts a fixed one in every
// page and recomputes the page checksums, so that equal sound gives equal files.
void setOggSerial(Bytes& ogg, std::uint32_t serial);

} // namespace assetgen
