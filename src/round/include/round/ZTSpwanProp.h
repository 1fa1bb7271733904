// The spawner of loose props (the death drop) and the reveal clock's steps for the chest boxes.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

class ZTPlayer;

// The reveal steps run on every device; the start food and the death drop are announced as world
// events, so the host gives them their network identity (a client's copy is replaced by a request).
class ZTSpwanProp : public cb::Behaviour {
  public:
    static ZTSpwanProp* mInstance;
    static constexpr int kChestBoxNum = 30;
    static constexpr int kPropPositionNum = 26;
    // The start food is spawned only while more of the round than this remains.
    static constexpr float kStartFoodMinRest = 15.0f;

    // Death-drop and start-food templates, scene-set.
    cb::Prefab goPropBow, goPropLadder, goPropValve, goPropSword, goPropClub, goPropFood1, goPropFood2;
    // The local player ("ExampleCharacter"), looked up when the spawner starts.
    cb::Ref<ZTPlayer> m_ZTPlayer;
    // The start food has been spawned on this device.
    bool bGenProp = false;
    // How many reveal steps have run.
    int m_PropChestBoxReference = 0;

    void Awake() override { mInstance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override {
        if (mInstance == this) mInstance = nullptr;
    }

    // The death drop: a random prop where the dying local player's body ("ExampleCharacter/Capsule")
    // stands, announced as a new prop. Null when there is no body or no template for the draw.
    cb::GameObject* SpwanOneProp();
    // One reveal step: the next chest box of the reveal order gets its collider and its marker.
    void GenChestBoxProp();
    // The box number ("PropBoxs/PropChestBox" + n) revealed by step s, or 0 from step 30 on.
    static int ChestBoxForStep(int s);
    // The position of a random "SpawnPosition/PropPosition/Position" + k, k in 1..26; the origin
    // when that object is missing.
    cb::Vector3 getRandomPropPosition();

  private:
    // Creates `made` at `at` with no rotation and announces it; the object, or null.
    cb::GameObject* SpawnAnnounced(const cb::Prefab& made, cb::Vector3 at);
};
