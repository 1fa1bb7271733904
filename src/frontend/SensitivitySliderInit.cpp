// SensitivitySliderInit: shows the stored look sensitivity (1 to 7) on the slider of its own object (0 to 1).
#include "frontend/SensitivitySliderInit.h"

#include "platform/engine/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UISlider.h"

void SensitivitySliderInit::Show() {
    if (auto* slider = GetComponent<cb::UISlider>())
        slider->SetValue(SliderValue(cb::Prefs::GetFloat("Sensitivity", 3.2f)));
}
