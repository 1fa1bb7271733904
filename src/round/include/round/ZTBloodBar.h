// The health bar, name and team badge floating over a remote player's avatar (its child "BloodBar").
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace cb {
class Material;
}
class ZTPlayerInfo;

class ZTBloodBar : public cb::Behaviour {
  public:
    static ZTBloodBar* mInstance;

    int m_totalNum = 100;
    int m_blood = 100;
    // The transform the bar turns to face; when none is known the bar faces the object tagged
    // "LookObject".
    cb::Ref<cb::Transform> looktTarget;
    // The parent's record component.
    cb::Ref<ZTPlayerInfo> mZTPlayerInfo;
    cb::Ref<cb::Transform> mBloodTransform;
    cb::Ref<cb::Transform> mNameTransform;
    cb::Ref<cb::Transform> mTeamLogo;
    // Indexed by `ZTTeamLogo`.
    std::vector<std::shared_ptr<cb::Material>> mTeamLogoMaterials;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SetTotalBloodNum(int n) { m_totalNum = n; }
    void SetBloodNum(int n) { m_blood = n; }
};
