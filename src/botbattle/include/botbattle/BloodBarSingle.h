// BloodBarSingle: the health bar floating over a bot of the bot battle, without text; BloodBarBase:
// the fill and the facing it shares with the team battle avatars' bar.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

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

class BloodBarSingle : public BloodBarBase {
  public:
    cb::Ref<enemyLogic> myEnemyLogic;

    void Awake() override;
    void Update() override;

    static void Register();
};
