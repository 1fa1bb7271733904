// RamdonInterstisials: a menu opening offers an interstitial, less often on the main menu.
#include "ads/RamdonInterstisials.h"

#include "ads/AdsController.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

void RamdonInterstisials::OnEnable() {
    AdsController* ads = AdsController::mInstance;
    if (!ads) return;
    ads->ShowInterstitial(cb::SceneManager::activeSceneName() == "MainMenu" ? kMainMenuRate
                                                                            : kOtherSceneRate);
}

void RamdonInterstisials::Register() {
    cb::RegisterComponent<RamdonInterstisials>("RamdonInterstisials");
}
