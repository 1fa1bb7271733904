// UIToggle: a check box that flips on click; toggles of one group behave as radio buttons.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {

class UIWidget;

class UIToggle : public Behaviour, public UIEventReceiver {
  public:
    UIToggle();
    ~UIToggle() override;

    // 0: independent. Toggles that share another number (in the same world) are exclusive:
    // checking one unchecks the others.
    int group = 0;
    bool startsChecked = false;
    // Within a group, whether a click may uncheck the checked one, leaving none.
    bool optionCanBeNone = false;
    // Shown (alpha 1) while checked, hidden (alpha 0) while not.
    Ref<UIWidget> checkSprite;
    // Receives `functionName` with the new state (bool), no receiver required.
    Ref<GameObject> eventReceiver;
    std::string functionName = "OnActivate";

    // Raised with the new state whenever it changes.
    Event<bool> onChange;
    // The toggle whose change is being notified, during onChange and the message.
    static UIToggle* current();

    bool isChecked() const { return checked_; }
    // Sets the state; checking a grouped toggle unchecks the rest of its group.
    void SetChecked(bool checked);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick() override;

    static void Register();

  private:
    void Apply(bool checked, bool notify);
    bool checked_ = false;
    bool initialised_ = false;
};

using UICheckbox = UIToggle;

}  // namespace cb
