// WavWriter: writes a mono buffer as a 16-bit PCM RIFF/WAVE file.
#pragma once

#include <string>

#include "Synth.h"

namespace soundgen {

// Returns false (and leaves no partial file behind) when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& samples);

}  // namespace soundgen
