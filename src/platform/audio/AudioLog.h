// AudioLog: the one place the audio library writes its diagnostics.
#pragma once

#include <string>

namespace cb::audio_detail {
void LogLine(const std::string& line);
}
