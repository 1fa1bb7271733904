// Pickups: the looks of the food and armour lying in the yard.
#pragma once

#include <string>

#include "scenekit/Node.h"

namespace mapgen {

// Fills `model` (the pick-up's "Model" child) with the look of a food or armour type ("PropFood1",
// "PropFood2", "PropArmorLv1"); false for any other type.
bool PickupModel(const std::string& type, scenekit::Node& model);

}  // namespace mapgen
