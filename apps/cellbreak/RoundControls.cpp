// The touch controls of the local player of a round scene, in a window.
#include "RoundControls.h"

#include "controls/ControlsRegistration.h"
#include "platform/engine/GameObject.h"

namespace cb::client {

void WindowRoundControls::OnSceneLoaded(const std::string& /*sceneName*/) {
    // Only a scene with the round's local player has one by this name; the helper adds nothing twice.
    if (GameObject* player = GameObject::Find("ExampleCharacter")) AddTouchControls(player);
}

}  // namespace cb::client
