// AudioLog: diagnostics of the audio library as plain lines.
#include "AudioLog.h"

#include <cstdio>

namespace cb::audio_detail {
void LogLine(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace cb::audio_detail
