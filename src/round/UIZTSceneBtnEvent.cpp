// Routes a round-screen button's click to the screen's director.
#include "round/UIZTSceneBtnEvent.h"

#include <charconv>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "round/UIZTSceneDirector.h"

// Turns a click into one call picked by buttonName, and ignores it while the component is
// disabled. The view change leaves first through a static call, so it works with no director in
// the scene. Potion and food clicks need UIZTSceneDirector::mInstance and are dropped without it.
void UIZTSceneBtnEvent::OnClick() {
    if (!enabled()) return;
    if (buttonName == ButtonName::ChangeView) {
        UIZTSceneDirector::GenChangeViewEvent();
        return;
    }
    UIZTSceneDirector* director = UIZTSceneDirector::mInstance;
    if (!director) return;
    switch (buttonName) {
        case ButtonName::OpenOnePotion:
            director->OpenOnePotionBtnPressed();
            break;
        case ButtonName::UsinPotion:
            director->UsingPotionBtnPressed();
            break;
        case ButtonName::Food: {
            const std::string& name = gameObject->name;
            int index = 0;
            const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
            // The whole name must be a number: "2" gives 2, while "2a" stops early and an empty
            // name fails.
            if (ec != std::errc() || end != name.data() + name.size()) {
                cb::Log::Warning("food button name is not a number: " + name);
                return;
            }
            director->FoodBtnPressed(index);
            break;
        }
        default:
            break;
    }
}
