// Registration of every type the generated round scenes carry, apart from the physics-using tests
// (the render and physics libraries both declare a `cb::Ray`).
#include "SceneTypes.h"

#include "controls/ControlsRegistration.h"
#include "controls/ZTControlsRoundLink.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "progress/ProgressTypes.h"
#include "round/RoundRegistration.h"
#include "round/ZTUIEventInteract.h"
#include "session/SessionRegistration.h"

namespace cb {
void RegisterPhysicsComponents();
}

void RegisterRoundSceneTypesForControls() {
    cb::RegisterPhysicsComponents();
    cb::RegisterRenderComponents();
    cb::RegisterAudioTypes();
    cb::RegisterUiTypes();
    RegisterProgressTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
    RegisterRoundScreenComponents();
    RegisterSessionComponents();
    RegisterFrontendComponents();
    RegisterHudComponents();
    UseRoundForControls();
}
