// The saved settings the session reads and writes, behind plain types so that the session's own
// sources need not see the saved-data headers.
#pragma once

#include <string>

namespace session_saved {

std::string NickName();
void SetNickName(const std::string& name);
// Whole minutes of a round (stored "RoundTimeSetting").
int RoundTimeMinutes();
std::string SkinName();
int ThemeValue();

}  // namespace session_saved
