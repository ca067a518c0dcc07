// Writes clips as 16-bit PCM WAV files, for listening to what the synthesiser makes.
#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace eng {

// Returns false (and fills `error`) when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const AudioClip& clip, std::string* error = nullptr);

}  // namespace eng
