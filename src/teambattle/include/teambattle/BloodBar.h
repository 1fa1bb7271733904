// BloodBar: the team, nickname and health floating over a team battle avatar (the bots' bar without
// the name is botbattle's BloodBarSingle).
#pragma once

#include <string>

#include "botbattle/BloodBarSingle.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace cb {
class TextMesh;
}

class NetPlayerController;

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
