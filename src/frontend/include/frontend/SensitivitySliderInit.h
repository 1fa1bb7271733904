// SensitivitySliderInit: shows the stored look sensitivity (1 to 7) on the slider of its own object (0 to 1).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class UISlider;
}

class SensitivitySliderInit : public cb::Behaviour {
  public:
    static float SliderValue(float sensitivity) { return (sensitivity - 1.0f) / 6.0f; }

    cb::Ref<cb::UISlider> mSlider;

    void Awake() override { Show(); }
    void Start() override { Show(); }
    void Update() override { Show(); }

  private:
    void Show();
};
