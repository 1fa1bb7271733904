// The rating pop-up's buttons.
#include "frontend/RatingPopButtonEvent.h"

#include "frontend/MainMenuDirector.h"
#include "frontend/MainMenuHooks.h"
#include "progress/UserDataController.h"

// Carries out one rating choice per click, each closing the pop-up through the main menu if there
// is one. RatingNow and NeverRemind both call VerifyAppstoreRating, the former only when no rating
// is recorded yet; RemindLater records nothing. The store page opens even without a menu.
void RatingPopButtonEvent::OnClick() {
    if (!enabled()) return;
    MainMenuDirector* menu = MainMenuDirector::mInstance;
    switch (buttonName) {
        case ButtonName::RatingNow:
            if (!UserDataController::HasRatedInAppstore()) UserDataController::VerifyAppstoreRating();
            if (menu) menu->BackToMainMenu();
            MainMenuHooks::OpenURL(kStorePageAddress);
            break;
        case ButtonName::RemindLater:
            if (menu) menu->BackToMainMenu();
            break;
        case ButtonName::NeverRemind:
            if (menu) menu->BackToMainMenu();
            UserDataController::VerifyAppstoreRating();
            break;
        case ButtonName::Nil:
            break;
    }
}
