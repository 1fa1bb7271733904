// BloodBar: the team, nickname and health floating over a team battle avatar; BloodBarSingle: the
// same health bar over a bot of the bot battle, without the name.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace cb {
class TextMesh;
}

class NetPlayerController;
class enemyLogic;

// The fill is a child whose local x scale is the health share and whose local x position keeps its
// left end in place: the bar shrinks toward the left.
class BloodBarBase : public cb::Behaviour {
  public:
    int m_totalNum = 100;
    int m_blood = 100;
    // The transform the bar faces: the object tagged "LookObject", found once.
    cb::Ref<cb::Transform> looktTarget;
    cb::Ref<cb::Transform> mBloodTransform;

    void SetTotalBloodNum(int totalbloodnum) { m_totalNum = totalbloodnum; }
    void SetBloodNum(int bloodnum) { m_blood = bloodnum; }

  protected:
    void ShowFill();
    void FaceTarget();

  private:
    bool searched_ = false;
};

class BloodBar : public BloodBarBase {
  public:
    // The most recently created bar.
    static BloodBar* mInstance;

    cb::Ref<NetPlayerController> mNetPlayer;
    cb::Ref<cb::Transform> mNameTransform;

    BloodBar();
    ~BloodBar() override;
    void Awake() override;
    void Update() override;

    static void Register();

  private:
    cb::Ref<cb::TextMesh> nameText_;
};

class BloodBarSingle : public BloodBarBase {
  public:
    cb::Ref<enemyLogic> myEnemyLogic;

    void Awake() override;
    void Update() override;

    static void Register();
};
