// The round link: answers the controller's questions from `ZTGame`, `ZTPlayer` and `ZTInput`.
#include "controls/ZTControlsRoundLink.h"

#include "controls/ZTControlsRound.h"
#include "platform/engine/GameObject.h"
#include "round/ZTGame.h"
#include "round/ZTInput.h"
#include "round/ZTLadder.h"
#include "round/ZTPlayer.h"
#include "round/ZTProp.h"

namespace {

// Answers each question by reading the round's singletons at the moment of the call, keeping no
// state of its own. Where a singleton is missing, the answer lets the controller carry on: in
// game, alive, no sprint request, type 0. UseRoundForControls publishes one shared instance,
// through which ZTLadderPlayer also finds the round's ladders.
class RoundLink final : public ZTControlsRound {
  public:
    bool IsInGame() const override {
        return ZTGame::mInstance == nullptr || ZTGame::mInstance->m_Gamestate == ZTGameState::InGame;
    }
    bool IsLocalPlayerDied() const override {
        return ZTPlayer::mInstance != nullptr && ZTPlayer::mInstance->m_Lifestate == ZTLifeState::Died;
    }
    bool TakeRunRequest() override {
        ZTInput* input = ZTInput::mInstance;
        if (input == nullptr || !input->m_bRun) return false;
        // Clearing the flag consumes the request, so a second call returns false until it is set
        // again.
        input->m_bRun = false;
        return true;
    }
    int LocalPlayerType() const override {
        return ZTPlayer::mInstance ? static_cast<int>(ZTPlayer::mInstance->m_Playertype) : 0;
    }
    Ladder LadderOn(cb::GameObject* object) const override {
        Ladder view;
        ZTLadder* ladder = object ? object->GetComponent<ZTLadder>() : nullptr;
        if (ladder == nullptr) return view;
        // The ladder's own prop link comes first, then a prop on the same object; with neither,
        // inWall stays false.
        const ZTProp* prop = ladder->m_Prop ? ladder->m_Prop.get() : object->GetComponent<ZTProp>();
        view.ladder = ladder;
        view.climbDirection = ladder->ClimbDirection();
        view.inWall = prop != nullptr && prop->m_Propstate == ZTPropState::PropInWall;
        return view;
    }
};

}  // namespace

void UseRoundForControls() {
    static RoundLink link;
    ZTControlsRound::mInstance = &link;
}
