// IphoneXUIAdapt: moves the corner-anchored nodes (found by tag) inwards on screens with rounded corners and
// notches.
#include "frontend/IphoneXUIAdapt.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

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
            node->transform->SetLocalPosition(node->transform->localPosition() + shifts[i]);
        }
}
