// The component types of every library and subsystem, registered so that any scene can name them.
#include "Client.h"
#include "DemoComponents.h"
#include "PauseMenu.h"
#include "SettingsPanel.h"
#include "ads/AdsRegistration.h"
#include "botbattle/BotBattleRegistration.h"
#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "progress/ProgressTypes.h"
#include "round/RoundRegistration.h"
#include "round/ZTUIEventInteract.h"
#include "session/SessionRegistration.h"
#include "teambattle/TeamBattleRegistration.h"

namespace cb::client {

// Platform libraries first, then the game's subsystems in the order they build on each other
// (the session's and the front end's registrations come after the round's).
void RegisterGameTypes() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();
    RegisterProgressTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
    RegisterRoundScreenComponents();
    RegisterSessionComponents();
    RegisterFrontendComponents();
    RegisterHudComponents();
    RegisterAdsComponents();
    RegisterBotBattleComponents();
    RegisterTeamBattleComponents();
    demo::RegisterDemoComponents();
    PauseMenu::Register();
    SettingsPanel::Register();
}

}  // namespace cb::client
