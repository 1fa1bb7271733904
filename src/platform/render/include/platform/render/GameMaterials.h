// GameMaterials: the named materials the game's scenes and templates refer to.
#pragma once

namespace cb {

// Registers with Material::Register (once per call; again replaces them):
//   "Skin_1_1" .. "Skin_20_1"  the head of each character skin (its skin tone)
//   "Skin_1_2" .. "Skin_20_2"  the body and hands of each skin (its outfit colour)
//   "TeamLogo_0" .. "TeamLogo_3"  the badge pictures on avatars, textured with the atlas sprites
//   "Wall", "Floor", "Door", "Bars", "Wood", "Water", "Fire", "Portal", "Grass", "Snow", "Metal"
//   the surfaces of the maps (water, fire and the portal are transparent; fire and the portal unlit)
// The skin colours match the skin portraits of the sprite atlas.
void RegisterGameMaterials();

}  // namespace cb
