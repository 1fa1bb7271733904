// Scene names and settable fields of the controls' components.
#include "controls/ControlsRegistration.h"

#include "controls/Sliderotate.h"
#include "controls/ZTJoyStickController.h"
#include "controls/ZTLadderPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

// Binds text names to the controls' two enums and three components, so that scene data can set
// fields and messages can reach handlers by name. Each component lists the fields open to data
// and, where it has one, its message handler. The strings stand apart from the C++ identifiers:
// renaming a member in code leaves its text name as it was, while changing a string cuts off data
// that still uses the old one.
void RegisterControlsComponents() {
    using S = playerActionState;
    // The Complete states are entered when a timer in ZTJoyStickController runs out; dance and
    // happy have none because their timers lead back to idle.
    cb::RegisterEnum<playerActionState>({
        {"idle", S::idle},
        {"walk", S::walk},
        {"idleattack", S::idleattack},
        {"walkattack", S::walkattack},
        {"jump", S::jump},
        {"onladder", S::onladder},
        {"beattack", S::beattack},
        {"sitDown", S::sitDown},
        {"crouch", S::crouch},
        {"pushup", S::pushup},
        {"dance", S::dance},
        {"happy", S::happy},
        {"hug", S::hug},
        {"sitDownComplete", S::sitDownComplete},
        {"crouchComplete", S::crouchComplete},
        {"pushupComplete", S::pushupComplete},
        {"hugComplete", S::hugComplete},
        {"idleattackComplete", S::idleattackComplete},
        {"walkattackComplete", S::walkattackComplete},
    });
    cb::RegisterEnum<RotationAxes>({
        {"MouseXAndY", RotationAxes::MouseXAndY},
        {"MouseX", RotationAxes::MouseX},
        {"MouseY", RotationAxes::MouseY},
    });
    // The handler can be reached by this name and also through ZTCommandEvents, to which the
    // controller subscribes itself.
    cb::RegisterComponent<ZTJoyStickController>("ZTJoyStickController")
        .Field("actionState", &ZTJoyStickController::actionState)
        .Field("moveSpeed", &ZTJoyStickController::moveSpeed)
        .Field("climbSpeed", &ZTJoyStickController::climbSpeed)
        .Field("fireFlag", &ZTJoyStickController::fireFlag)
        .Field("isJumping", &ZTJoyStickController::isJumping)
        .Field("isInWater", &ZTJoyStickController::isInWater)
        .Field("ladderPlayer", &ZTJoyStickController::ladderPlayer)
        .Message("OnGetCommand", &ZTJoyStickController::OnGetCommand);
    cb::RegisterComponent<ZTLadderPlayer>("ZTLadderPlayer")
        .Field("latchedToLadder", &ZTLadderPlayer::latchedToLadder)
        .Field("climbDirection", &ZTLadderPlayer::climbDirection)
        .Field("trigger", &ZTLadderPlayer::trigger)
        .Field("ladderName", &ZTLadderPlayer::ladderName);
    // Start replaces both sensitivities with the stored one, so values set through these fields
    // last only until then.
    cb::RegisterComponent<Sliderotate>("Sliderotate")
        .Field("axes", &Sliderotate::axes)
        .Field("sensitivityX", &Sliderotate::sensitivityX)
        .Field("sensitivityY", &Sliderotate::sensitivityY)
        .Field("minimumY", &Sliderotate::minimumY)
        .Field("maximumY", &Sliderotate::maximumY)
        .Field("cameratransform", &Sliderotate::cameratransform)
        .Message("OnSliderChange", &Sliderotate::OnSliderChange);
}
