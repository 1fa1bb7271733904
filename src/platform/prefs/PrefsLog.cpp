// Diagnostic lines of the settings store, as plain lines on the standard error stream.
#include "PrefsLog.h"

#include <cstdio>

namespace cb::prefs_detail {

void LogLine(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace cb::prefs_detail
