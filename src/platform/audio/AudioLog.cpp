// AudioLog: diagnostics of the audio library go to the engine's log as plain lines.
#include "AudioLog.h"

#include "platform/engine/Log.h"

namespace cb::audio_detail {
void LogLine(const std::string& line) {
    Log::Info(line);
}
}  // namespace cb::audio_detail
