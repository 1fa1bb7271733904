// A chest box: revealed during the round, broken open by a weapon hit, and then empty for good.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "round/ZTVocabulary.h"

namespace cb {
class GameObject;
}
class ZTProp;

class ZTPropBox : public cb::Behaviour {
  public:
    // The possible contents, scene-set.
    cb::Prefab goPropClub, goPropSword, goPropBow, goPropLadder, goPropValve, goPropFood1, goPropFood2,
        goPropArmorLv1;
    // Above 15: a chest box proper, carrying the "BeginLooking" marker.
    ZTPropBoxID PropBoxID = ZTPropBoxID::PropBoxID1;
    ZTLifeState PropBoxLifeState = ZTLifeState::Live;

    void Start() override { PropBoxLifeState = ZTLifeState::Live; }
    // An opened box keeps its collider off and its marker hidden, whoever opened it.
    void Update() override;

    // Opens the box (on the host): a random content where the box stands, announced as a new prop.
    // Returns the content (null when its template is missing).
    ZTProp* GenProp();
    // The template drawn for one opening; two draws (kind, then item) from the engine's random.
    const cb::Prefab& DrawContent() const;
};
