// Saved settings of the session, read through the saved-data facade.
#include "SessionSavedData.h"

#include "progress/UserDataController.h"

namespace session_saved {

std::string NickName() {
    return UserDataController::GetMyNickName();
}
void SetNickName(const std::string& name) {
    UserDataController::SetMyNickName(name);
}
int RoundTimeMinutes() {
    return UserDataController::GetRoundTimeSetting();
}
std::string SkinName() {
    return UserDataController::GetCurSettedSkinName();
}
int ThemeValue() {
    return static_cast<int>(UserDataController::GetCurTheme());
}

}  // namespace session_saved
