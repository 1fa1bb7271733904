// IphoneXUIAdapt: moves the corner-anchored nodes (found by tag) inwards on screens with rounded corners and
// notches.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

class IphoneXUIAdapt : public cb::Behaviour {
  public:
    static constexpr const char* kTags[5] = {"UITopLeftNode", "UITopRightNode", "UIBottomLeftNode",
                                             "UIBottomRightNode", "UIBottomNode"};
    bool isNeedAdapt = false;
    // Top-left, top-right, bottom-left, bottom-right, bottom.
    std::array<std::vector<cb::Ref<cb::GameObject>>, 5> nodes;
    float deltaX = 0.025f;
    float deltaY = 0.03f;

    void Awake() override;
    void Start() override;
};
