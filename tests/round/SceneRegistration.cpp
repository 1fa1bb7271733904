// Registers every component type the generated prison scenes name.
#include "SceneRegistration.h"

#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "progress/ProgressTypes.h"
#include "round/RoundRegistration.h"
#include "round/ZTUIEventInteract.h"
#include "session/SessionRegistration.h"

void RegisterSceneComponentsForTests() {
    cb::RegisterPhysicsComponents();
    cb::RegisterRenderComponents();
    cb::RegisterAudioTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
    RegisterRoundScreenComponents();
    // The scenes also carry the session manager, the lobby and the panel director.
    cb::RegisterUiTypes();
    RegisterProgressTypes();
    RegisterSessionComponents();
    RegisterFrontendComponents();
    RegisterHudComponents();
}
