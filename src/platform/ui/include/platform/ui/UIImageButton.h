// UIImageButton: a button that shows one sprite per state (normal, pressed, disabled) and tells
// of clicks.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {

class UISprite;

class UIImageButton : public Behaviour, public UIEventReceiver {
  public:
    // The sprite whose name follows the state; the object's own sprite, else the first below it.
    Ref<UISprite> target;
    std::string normalSprite;
    std::string pressedSprite;
    std::string disabledSprite;  // empty: the normal sprite

    // Raised on a click while the component and the button are enabled.
    Event<> onClick;

    // A disabled button shows its disabled sprite and takes no touches (its collider is off).
    bool isEnabled() const;
    void SetIsEnabled(bool enabled);
    bool pressed() const { return pressed_; }
    // Shows the sprite of the current state on the target now.
    void UpdateImage();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPress(bool pressed) override;
    void OnClick() override;

    static void Register();

  private:
    void FindTarget();
    bool pressed_ = false;
};

}  // namespace cb
