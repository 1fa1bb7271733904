// UIWWTeamChangeLabel: empties the tip label of its own object a while (256 frames) after a tip was written
// into it.
#include "frontend/UIWWTeamChangeLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"

void UIWWTeamChangeLabel::Start() {
    if (auto* label = GetComponent<cb::UILabel>()) label->SetText("");
    frame = 0;
}

void UIWWTeamChangeLabel::Update() {
    ++frame;
    auto* label = GetComponent<cb::UILabel>();
    if (label && !label->text().empty() && frame > kFramesShown) {
        label->SetText("");
        frame = 0;
    }
}
