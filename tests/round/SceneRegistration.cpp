// Kept apart from the tests that include physics headers: the render and physics libraries both
// declare a `cb::Ray`, so one translation unit cannot include both registration headers.
#include "SceneRegistration.h"

#include "controls/ControlsRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/RenderSystem.h"
#include "round/RoundRegistration.h"

namespace cb {
void RegisterPhysicsComponents();
}

void RegisterSceneComponentsForTests() {
    cb::RegisterPhysicsComponents();
    cb::RegisterRenderComponents();
    cb::RegisterAudioTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
}
