// The fighting parts of the prison scenes: first-person weapons, the use and throw parts of the
// local player, the avatars with their weapons, skins, clips and health bars, and the screen's
// fire, jump and use buttons.
#pragma once

#include "scenekit/Humanoid.h"
#include "scenekit/Json.h"
#include "scenekit/Node.h"

namespace mapgen {

using namespace scenekit;

// The weapon manager with the six first-person weapons (hand drawn first).
Node FirstPersonWeapons(const Rgba& skin);
// The aim direction under "Weapon Camera", looking where the camera looks.
Node AimDirection();
// Where thrown weapons appear: at the feet, far enough ahead that the thrower does not walk
// straight back into the prop and pick it up again; under "LookObject".
Node ThrowPoint();
// The pick-up, theme, hand-skin and crosshair components, and the hit sound, on the local player.
void AddFightParts(Node& player);
// A remote player's avatar: `role` is "ZTRobber" or "ZTCop", the root name "Robber" or "Cop".
Node AvatarNode(const std::string& rootName, const std::string& role);
// The bow's arrow, shot by the local bow and by the avatars.
Json ArrowTemplate();
// The fire, jump and use buttons and the arrow count, for the round screen's command panel.
Node FightButtons();
// The model a loose weapon prop shows, or an empty name when the prop is no weapon.
bool WeaponPropModel(const std::string& propType, Node& model);

}  // namespace mapgen
