// UISlider: a value 0..1 set by pressing or dragging along the slider, with change notification.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {

class UIWidget;

enum class UISliderDirection { Horizontal, Vertical };

// The slider's own widget (on its object, with its collider) is the track. The foreground shows
// the value: a filled sprite's fill amount, or else its width (height) as a share of its full size.
class UISlider : public Behaviour, public UIEventReceiver {
  public:
    Ref<UIWidget> foreground;
    Ref<GameObject> thumb;
    UISliderDirection direction = UISliderDirection::Horizontal;
    // 0 or 1: continuous; n > 1: the value snaps to n evenly spaced steps.
    int numberOfSteps = 0;
    // Receives `functionName` with the new value (float), no receiver required.
    Ref<GameObject> eventReceiver;
    std::string functionName = "OnSliderChange";

    // Raised with the new value whenever it changes.
    Event<float> onChange;

    float value() const { return value_; }
    // Clamps to 0..1, snaps to steps, updates the foreground and thumb, notifies when it changed.
    void SetValue(float value);
    // The value a screen point stands for along the track.
    float ValueAt(Vector2 screenPosition) const;

    void Awake() override;
    void Update() override;
    void OnPress(bool pressed) override;

    static void Register();

  private:
    void UpdateVisuals();
    float value_ = 1.0f;
    Vector2 fullSize_;
    int finger_ = -1;
    bool tracking_ = false;
};

}  // namespace cb
