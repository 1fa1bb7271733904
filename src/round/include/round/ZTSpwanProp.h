// The spawner of loose props (the death drop) and the reveal clock's steps for the chest boxes.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

// Only what the round controller's clock and the local player's death call lives here so far; the
// start food and the world-event announcement of a new prop come with the props and chest boxes.
class ZTSpwanProp : public cb::Behaviour {
  public:
    static ZTSpwanProp* mInstance;
    static constexpr int kChestBoxNum = 30;

    // Death-drop templates, scene-set.
    cb::Prefab goPropBow, goPropLadder, goPropValve, goPropSword, goPropClub, goPropFood1, goPropFood2;
    // How many reveal steps have run.
    int m_PropChestBoxReference = 0;

    void Awake() override { mInstance = this; }
    void OnDestroy() override {
        if (mInstance == this) mInstance = nullptr;
    }

    // The death drop: a random prop where the dying local player's body ("ExampleCharacter/Capsule")
    // stands. Null when there is no body or no template for the draw.
    cb::GameObject* SpwanOneProp();
    // One reveal step: the next chest box of the reveal order gets its collider and its marker.
    void GenChestBoxProp();
    // The box number ("PropBoxs/PropChestBox" + n) revealed by step s, or 0 from step 30 on.
    static int ChestBoxForStep(int s);
};
