// The round as the movement controller sees it: play state, the local player's life and the sprint flag.
#pragma once

#include "platform/engine/Math.h"

namespace cb {
class Behaviour;
class GameObject;
}  // namespace cb

// The controls sit below the round's rules, so the controller reaches the round only through this
// surface; the round link (target `controls_round`) implements it over `ZTGame`, `ZTPlayer` and
// `ZTInput`. Without a live instance the controller plays on its own: in play, alive, no sprint
// request, which is what a scene without a round (a test range, the bot battle) needs.
class ZTControlsRound {
  public:
    virtual ~ZTControlsRound();

    static ZTControlsRound* mInstance;

    // `ZTGame.mInstance.m_Gamestate` is InGame (true when no round controller exists).
    virtual bool IsInGame() const = 0;
    // `ZTPlayer.mInstance.m_Lifestate` is Died.
    virtual bool IsLocalPlayerDied() const = 0;
    // Reads and clears `ZTInput.mInstance.m_bRun`: true once per sprint potion used.
    virtual bool TakeRunRequest() = 0;
    // `ZTPlayer.mInstance.m_Playertype` as its integer value (PlayerRobber 0 when no player exists).
    virtual int LocalPlayerType() const = 0;

    // The round's ladder (`ZTLadder`) on `object`, its `climbDirection`, and whether its prop is
    // set in a wall; `ladder` null when the object carries none.
    struct Ladder {
        cb::Behaviour* ladder = nullptr;
        cb::Vector3 climbDirection;
        bool inWall = false;
    };
    virtual Ladder LadderOn(cb::GameObject* object) const = 0;
};
