/*
 * Writes a mono 16-bit PCM WAV in one forward pass: the header goes out field by field through the
 * little-endian helpers, then the samples as a single block. The clip is converted first because
 * both size fields depend on the number of samples.
 */
#include "engine/audio/wav_writer.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace eng {

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    out.write(b, 4);
}

}  // namespace

bool writeWav(const std::filesystem::path& path, const AudioClip& clip, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot create " + path.generic_string();
        return false;
    }
    const auto pcm = clip.toInt16();
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // The bytes that follow this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data
    // chunk's header, then the samples; 100 samples give 236.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    // Split by hand, low byte first, so the file comes out the same whatever the host's byte
    // order.
    std::vector<char> bytes(pcm.size() * 2);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        const auto u = static_cast<std::uint16_t>(pcm[i]);
        bytes[2 * i] = static_cast<char>(u & 0xff);
        bytes[2 * i + 1] = static_cast<char>(u >> 8);
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail only when they reach the disk; flushing here lets the check below
    // see it.
    out.flush();
    if (!out) {
        if (error) *error = "cannot write " + path.generic_string();
        return false;
    }
    return true;
}

}  // namespace eng
