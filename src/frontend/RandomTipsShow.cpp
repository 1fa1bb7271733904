// A random loading tip on the label of its own object.
#include "frontend/RandomTipsShow.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"
#include "progress/UserDataController.h"

void RandomTipsShow::Start() {
    if (auto* label = GetComponent<cb::UILabel>()) label->SetText(UserDataController::GetRandomTips());
}
