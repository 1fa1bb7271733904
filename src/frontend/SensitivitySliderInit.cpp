// SensitivitySliderInit: shows the stored look sensitivity (1 to 7) on the slider of its own object (0 to 1).
#include "frontend/SensitivitySliderInit.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UISlider.h"

namespace {
// The slider's own writers store value x 6 + 1, which maps back to the value only within float
// rounding: moving the slider by that much would notify them again, every frame.
constexpr float kShownTolerance = 1e-4f;
}  // namespace

void SensitivitySliderInit::Show() {
    if (!mSlider) mSlider = GetComponent<cb::UISlider>();
    cb::UISlider* slider = mSlider.get();
    if (!slider) return;
    const float shown = cb::Mathf::Clamp01(SliderValue(cb::Prefs::GetFloat("Sensitivity", 3.2f)));
    if (std::fabs(slider->value() - shown) > kShownTolerance) slider->SetValue(shown);
}
