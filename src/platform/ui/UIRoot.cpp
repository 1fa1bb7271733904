// UIRoot: the virtual resolution and the scale that maps it onto the screen.
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "UIRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/UISystem.h"

namespace cb {

// Derives a virtual height from the settings and the screen, then uses it both for the pixels per
// unit and for a transform scale that makes that height span 2 units of the parent space. Enabling
// also makes sure the world has a UISystem, which refreshes the scale.
float UIRoot::activeHeight() const {
    const float h = static_cast<float>(std::max(1, manualHeight));
    if (!fitWidth || Screen::width() <= 0 || Screen::height() <= 0) return h;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // Grows the height until manualWidth fits: 1280 by 720 on a 1024 by 768 screen gives 1280 /
    // 1.333 = 960.
    return std::max(h, static_cast<float>(manualWidth) / aspect);
}

float UIRoot::pixelsPerUnit() const {
    return static_cast<float>(std::max(1, Screen::height())) / activeHeight();
}

void UIRoot::UpdateScale() {
    const float s = 2.0f / activeHeight();
    transform->SetLocalScale({s, s, s});
}

void UIRoot::Awake() {
    UpdateScale();
}

void UIRoot::OnEnable() {
    gameObject->world().GetOrAddSystem<UISystem>();
    UpdateScale();
    UIList<UIRoot>::Add(this);
}

void UIRoot::OnDisable() {
    UIList<UIRoot>::Remove(this);
}
UIRoot::~UIRoot() {
    UIList<UIRoot>::Remove(this);
}

void UIRoot::Register() {
    RegisterComponent<UIRoot>("UIRoot")
        .Field("manualHeight", &UIRoot::manualHeight)
        .Field("manualWidth", &UIRoot::manualWidth)
        .Field("fitWidth", &UIRoot::fitWidth);
}

}  // namespace cb
