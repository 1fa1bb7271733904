// The more-games buttons: the menu, the feedback mail and the other games' store pages.
#include "frontend/UIMoreGameBtnEvent.h"

#include "frontend/MainMenuHooks.h"
#include "platform/engine/World.h"

// Answers the buttons of the more-games screen: back loads the main menu scene, feedback opens a
// mail link, and a game button opens the store address at its own position in the table, while a
// disabled button does nothing.
const char* const UIMoreGameBtnEvent::kFeedbackAddress =
    "mailto:feedback@cellbreak.example?subject=Cellbreak%20feedback";
const char* const UIMoreGameBtnEvent::kGameAddresses[kGameCount] = {
    "https://cellbreak.example/store/cellbreak-runner", "https://cellbreak.example/store/cellbreak-tanks",
    "https://cellbreak.example/store/cellbreak-heist",  "https://cellbreak.example/store/cellbreak-racer",
    "https://cellbreak.example/store/cellbreak-tower",  "https://cellbreak.example/store/cellbreak-islands",
    "https://cellbreak.example/store/cellbreak-zombies"};
const char* const UIMoreGameBtnEvent::kGameTitles[kGameCount] = {
    "Cell Runner", "Yard Tanks",     "Vault Heist", "Block Racer",
    "Watch Tower", "Prison Islands", "Night Shift"};

void UIMoreGameBtnEvent::OnClick() {
    if (!enabled()) return;
    switch (buttonName) {
        case ButtonName::Nil:
            return;
        case ButtonName::Back:
            cb::SceneManager::LoadScene("MainMenu");
            return;
        case ButtonName::Feedback:
            MainMenuHooks::OpenURL(kFeedbackAddress);
            return;
        default:
            break;
    }
    // The game names must stay consecutive and in table order, as Game_1 gives index 0 and the
    // next value index 1. The range check below keeps a value outside the table from reading past
    // the array.
    const int game = static_cast<int>(buttonName) - static_cast<int>(ButtonName::Game_1);
    if (game >= 0 && game < kGameCount) MainMenuHooks::OpenURL(kGameAddresses[game]);
}
