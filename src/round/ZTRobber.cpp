// The robber avatar: a dead robber lies at the dead position.
#include "round/ZTRobber.h"

#include "platform/engine/GameObject.h"

void ZTRobber::Awake() {
    ZTAvatarRole::Awake();
    if (cb::GameObject* dead = cb::GameObject::Find("SpawnPosition/PositionDead"))
        m_DeadPositon = dead->transform->position();
}

void ZTRobber::WhileDead() {
    transform->SetPosition(m_DeadPositon);
}
