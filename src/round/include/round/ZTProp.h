// A prop: a loose item lying in the prison to be picked up, or the prop state of a ladder slot or
// valve base, which says whether it is part of the wall.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "round/ZTVocabulary.h"

namespace cb {
class Collider;
}

class ZTProp : public cb::Behaviour {
  public:
    ZTPropType m_Proptype = ZTPropType::PropHand;
    ZTPropState m_Propstate = ZTPropState::PropInGround;
    // Network identity, handed out by the host; the same prop has the same identity everywhere.
    int m_DynamicIndex = 0;
    // Clip played once on the prop's sound source when it is picked up.
    std::string m_EatPropVoice;

    // The local player ("Player" tag) walking into a prop on the ground takes it: at once on the
    // host, through the host's answer on a client; the pick-up is announced as a world event.
    void OnTriggerEnter(cb::Collider* other) override;
};

// Turns a prop about the world's vertical axis.
class ZTPropRotate : public cb::Behaviour {
  public:
    float rotateSpeed = 0.0f;  // degrees per second
    void Start() override { rotateSpeed = 40.0f; }
    void Update() override;
};
