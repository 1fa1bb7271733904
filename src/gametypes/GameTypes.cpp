/*
 * Puts the registration functions of the platform libraries and the game's subsystems behind a
 * single call, so a caller needs no knowledge of which module owns which component type. It holds
 * no state of its own, and the order of the calls is the only logic here. A new subsystem joins
 * with its own call, placed after those it builds on.
 */
#include "gametypes/GameTypes.h"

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

void RegisterGameSceneTypes() {
    cb::RegisterPhysicsComponents();
    cb::RegisterRenderComponents();
    cb::RegisterUiTypes();
    cb::RegisterAudioTypes();
    cb::RegisterAnimTypes();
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
}
