// The body and hand animations of a remote player's avatar, from the record's action, and the
// avatar's arrow when it shoots the bow.
#pragma once

#include "controls/playerActionState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Task.h"

namespace cb {
class Animation;
class Transform;
}  // namespace cb
class ZTMillorPlayerWeaponSelect;
class ZTPlayerInfo;

class ZTMillorPlayerAnimationControl : public cb::Behaviour {
  public:
    // Written every frame by `ZTRobber`/`ZTCop` from the record's action.
    playerActionState actionState = playerActionState::idle;
    cb::Ref<cb::Animation> bodyAnimation;
    cb::Ref<cb::Animation> handAnimation;
    cb::Ref<ZTMillorPlayerWeaponSelect> millorPlayerWeaponSelect;
    cb::Ref<ZTPlayerInfo> ztPlayerInfo;
    cb::Ref<ZTPlayerInfo> pInfo;
    cb::Prefab arrow;
    cb::Ref<cb::Transform> firePoint;
    float lastfirebowtime = 0.0f;
    // The last random draw.
    int i = 0;
    // Arrows created so far (visual only; read by tests and the practice display).
    int arrowsShot = 0;

    void Start() override;
    void Update() override;

  private:
    void PlayOnBoth(const char* clip);
    void Attack(const char* bodyClip);
    cb::Task ShootArrow();
};
