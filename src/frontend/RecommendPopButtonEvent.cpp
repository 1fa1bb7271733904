// The recommend pop-up's buttons.
#include "frontend/RecommendPopButtonEvent.h"

#include "frontend/MainMenuDirector.h"
#include "frontend/MainMenuHooks.h"
#include "progress/UserDataController.h"

// Closes the pop-up through the main menu on either button. Download then also records the
// recommendation and opens the game's page, both of which happen even when no menu exists; Close
// leaves the record untouched.
void RecommendPopButtonEvent::OnClick() {
    if (!enabled()) return;
    MainMenuDirector* menu = MainMenuDirector::mInstance;
    switch (buttonName) {
        case ButtonName::Download:
            if (menu) menu->BackToMainMenu();
            UserDataController::VerifyDownloadRecommend();
            MainMenuHooks::OpenURL(kRecommendedGameAddress);
            break;
        case ButtonName::Close:
            if (menu) menu->BackToMainMenu();
            break;
        case ButtonName::Nil:
            break;
    }
}
