// IphoneXUIAdapt: moves the corner-anchored nodes (found by tag) inwards on screens with rounded corners and
// notches.
#include "frontend/IphoneXUIAdapt.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace {

// The deltas are shares of the screen: a node under an interface root moves by that share of the
// root's virtual width and height (0.025 of a virtual unit would move nothing one could see).
cb::Vector3 InUnitsOf(const cb::GameObject* node, cb::Vector3 share) {
    const auto* root = node->GetComponentInParent<cb::UIRoot>();
    if (!root || cb::Screen::height() <= 0) return share;
    const float height = root->activeHeight();
    const float width =
        height * static_cast<float>(cb::Screen::width()) / static_cast<float>(cb::Screen::height());
    return {share.x * width, share.y * height, 0.0f};
}

}  // namespace

void IphoneXUIAdapt::Awake() {
    if (!isNeedAdapt) return;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].clear();
        for (cb::GameObject* node : cb::GameObject::FindGameObjectsWithTag(kTags[i]))
            nodes[i].emplace_back(node);
    }
}

void IphoneXUIAdapt::Start() {
    const cb::Vector3 shifts[5] = {
        {deltaX, 0, 0}, {-deltaX, 0, 0}, {deltaX, deltaY, 0}, {-deltaX, deltaY, 0}, {0, deltaY, 0}};
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const cb::Ref<cb::GameObject>& node : nodes[i]) {
            if (!node) continue;
            if (i == 2) cb::Log::Info(node->name);
            const cb::Vector3 shift = InUnitsOf(node.get(), shifts[i]);
            // A widget anchored to a screen side is placed from its anchor every frame: its offset moves.
            auto* widget = node->GetComponent<cb::UIWidget>();
            if (widget && widget->anchorSide != cb::UIAnchorSide::None) {
                widget->anchorOffset = widget->anchorOffset + cb::Vector2{shift.x, shift.y};
                continue;
            }
            node->transform->SetLocalPosition(node->transform->localPosition() + shift);
        }
}
