/*
 * Encodes float samples into OGG Vorbis or FLAC bytes in memory: libsndfile reads, writes and
 * seeks through five callbacks on a growable buffer that carries its own position. Both public
 * encoders share one routine, and the OGG path then patches the finished bytes page by page to set
 * the serial number and checksum.
 */
#include "assetgen/AudioEncode.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <iostream>

namespace assetgen {

namespace {

struct MemoryFile {
    Bytes data;
    sf_count_t position = 0;
};

sf_count_t memLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->data.size());
}

// A target before the start is clamped to 0. One past the end is kept, and the next write fills
// the gap with zeros when it resizes the buffer.
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = f->position;
    if (whence == SEEK_END) base = static_cast<sf_count_t>(f->data.size());
    f->position = std::max<sf_count_t>(0, base + offset);
    return f->position;
}

// Gives 0 at or past the end; with 10 bytes held and the position at 8, a request for 5 copies 2.
sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->data.size());
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - f->position));
    if (n > 0) std::memcpy(ptr, f->data.data() + f->position, static_cast<std::size_t>(n));
    f->position += n;
    return n;
}

// Overwrites in place and grows the buffer just when the write passes its end, so seeking back to
// patch a header keeps the bytes after it.
sf_count_t memWrite(const void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const std::size_t end = static_cast<std::size_t>(f->position + count);
    if (end > f->data.size()) f->data.resize(end);
    std::memcpy(f->data.data() + f->position, ptr, static_cast<std::size_t>(count));
    f->position += count;
    return count;
}

sf_count_t memTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

Bytes encode(const Sound& sound, int format, double quality) {
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    MemoryFile file;
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = format;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (sf == nullptr) {
        std::cout << "Cannot encode sound: " << sf_strerror(nullptr) << std::endl;
        return {};
    }
    // A negative quality means the format is given no such setting, as for FLAC.
    if (quality >= 0.0) sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    sf_writef_float(sf, sound.samples.data(), static_cast<sf_count_t>(sound.frames()));
    // Closing writes out what the encoder still holds, so the bytes may be taken only afterwards.
    sf_close(sf);
    return std::move(file.data);
}

// Ogg's CRC-32 runs from the top bit down, starts at 0 and has no final inversion, so the common
// zlib CRC gives other values.
std::uint32_t oggCrc(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::vector<std::uint32_t> t(256);
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000U) ? (r << 1) ^ 0x04C11DB7U : (r << 1);
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFFU];
    return crc;
}

void putLe32(std::uint8_t* p, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

} // namespace

Bytes encodeOggVorbis(const Sound& sound, double quality) {
    Bytes ogg = encode(sound, SF_FORMAT_OGG | SF_FORMAT_VORBIS, quality);
    setOggSerial(ogg, 0x42524E4CU);
    return ogg;
}

Bytes encodeFlac16(const Sound& sound) {
    return encode(sound, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, -1.0);
}

// Stops at the first incomplete page or missing "OggS" mark and leaves the bytes from there on as
// they are.
void setOggSerial(Bytes& ogg, std::uint32_t serial) {
    std::size_t pos = 0;
    while (pos + 27 <= ogg.size() && std::memcmp(&ogg[pos], "OggS", 4) == 0) {
        const std::size_t segments = ogg[pos + 26];
        if (pos + 27 + segments > ogg.size()) return;
        std::size_t body = 0;
        // The segment table's entries add up to the body size: 255, 255 and 10 give 520 bytes.
        for (std::size_t s = 0; s < segments; ++s)
            body += ogg[pos + 27 + s];
        const std::size_t size = 27 + segments + body;
        if (pos + size > ogg.size()) return;
        putLe32(&ogg[pos + 14], serial);
        // The checksum covers the whole page, new serial included, with its own field counted as
        // zero.
        putLe32(&ogg[pos + 22], 0);
        putLe32(&ogg[pos + 22], oggCrc(&ogg[pos], size));
        pos += size;
    }
}

} // namespace assetgen
