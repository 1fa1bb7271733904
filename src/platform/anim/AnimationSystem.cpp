// AnimationSystem: the frame hook of the animation players.
#include "AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace cb {

std::vector<Animation*>& AnimationSystem::live() {
    static std::vector<Animation*> players;
    return players;
}

void AnimationSystem::Add(Animation* animation) {
    auto& players = live();
    if (std::find(players.begin(), players.end(), animation) == players.end()) players.push_back(animation);
}

void AnimationSystem::Remove(Animation* animation) {
    std::erase(live(), animation);
}

void AnimationSystem::OnAfterUpdate() {
    World& world = World::Current();
    const float dt = Time::deltaTime();
    // A copy: a player may be disabled (and removed) by what it moves, e.g. a trigger it crosses.
    const std::vector<Animation*> players = live();
    for (Animation* a : players) {
        if (std::find(live().begin(), live().end(), a) == live().end()) continue;
        if (&a->gameObject->world() == &world && a->isActiveAndEnabled()) a->Advance(dt);
    }
}

}  // namespace cb
