// Diagnostic lines of the settings store, as plain lines of the engine's log.
#include "PrefsLog.h"

#include "platform/engine/Log.h"

namespace cb::prefs_detail {

void LogLine(std::string_view line) {
    Log::Info(line);
}

}  // namespace cb::prefs_detail
