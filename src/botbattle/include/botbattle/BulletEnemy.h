// BulletEnemy: a bot's bullet: flies straight at its target and hurts what the shooter may hit.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class Collider;
class GameObject;
}  // namespace cb

// The template carries a trigger collider and a kinematic body so that the physics reports the
// colliders it flies into.
class BulletEnemy : public cb::Behaviour {
  public:
    static constexpr float kSpeed = 20.0f;
    // What a bullet whose shooter is gone, or of a shooter of no known template, deals.
    static constexpr int kDefaultDamage = 25;

    float life = 20.0f;
    cb::Ref<cb::GameObject> theTarget;
    std::string theParent;
    cb::Ref<cb::GameObject> theParentObject;
    // Damage ranges, a..b with b exclusive; rows Enemy1..Enemy4, friend.
    std::array<std::array<int, 2>, 5> shootPowerRange{{{15, 26}, {10, 21}, {30, 41}, {51, 100}, {20, 51}}};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(cb::Collider* other) override;

    // The damage of one hit, drawn from the shooter's row.
    int DrawDamage() const;

    static void Register();
};
