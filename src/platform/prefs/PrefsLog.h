// Where the settings store writes its diagnostic lines.
#pragma once

#include <string_view>

namespace cb::prefs_detail {

void LogLine(std::string_view line);

}  // namespace cb::prefs_detail
