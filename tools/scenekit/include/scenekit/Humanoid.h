// Bodies and hand-held models built from primitive meshes, shared by the scene generators.
#pragma once

#include <string>
#include <vector>

#include "scenekit/Node.h"

namespace scenekit {

// Colours and material names of one body. Materials are named so that a skin component can find
// and swap them: the trunk, arms and legs carry `bodyMaterial`, the hat `hatMaterial`.
struct BodyLook {
    Rgba skin{0.95, 0.78, 0.62};     // head and hands
    Rgba shirt{0.9, 0.45, 0.1};      // trunk and sleeves
    Rgba trousers{0.25, 0.25, 0.3};  // legs
    Rgba hat{0.1, 0.1, 0.12};
    std::string bodyMaterial = "Body";
    std::string hatMaterial = "Hat";
    std::string skinMaterial = "Skin";
    // A cap with a peak (a cop) instead of a round knit hat (a robber).
    bool peakedCap = false;
    // Dark bands across the shirt: a prisoner's stripes.
    bool stripes = false;
};

// The part hierarchy of a standing body, about 1.8 units tall, facing +z. Its root (named `name`)
// is the pivot the body clips move ("" path): it sits at local zero and shoulder height, so the
// limb joints below it keep their offsets while a clip bobs or leans the whole body.
//
//   name/head/head_new, name/head/hat
//   name/trunk/trunk_new
//   name/handleft/handleft_new          (left arm, hangs from the shoulder)
//   name/legleft/legleft_new, name/legright/legright_new
//   name/<each hand set>                (right arms: see HandSet)
//
// The joints ("head", "trunk", "handleft", "legleft", "legright") turn about their own origin, so
// a clip's rotation curve on path "legleft" swings that leg from the hip.
// The feet end 1.3 below the root; place the root 0.4 above the middle of a 1.8-unit body.
Node Humanoid(const std::string& name, const BodyLook& look, std::vector<Node> handSets);

// A right arm held forward with a fist socket: the set's root sits at the body root's origin (a
// hand clip on path "" swings the whole arm about the shoulder line), its children are the arm
// "handright_new" and each of `held`, placed at the fist.
Node HandSet(const std::string& name, const BodyLook& look, std::vector<Node> held);

// Where HandSet puts the fist, in the set's coordinates.
struct Point3 {
    double x, y, z;
};
Point3 FistOffset();

// Hand-held models, grip at the origin, pointing along +z (forward) or up (+y) as a hand holds
// them. `festive` gives the winter theme's colours (candy stripes, red and green).
enum class HeldModel { Fist, Club, Sword, Bow, Ladder, Valve, Arrow };
Node HeldModelNode(HeldModel model, const std::string& name, bool festive = false);

// The name of each hand-held item as the inventory and the record spell it.
const char* HeldName(HeldModel model);

}  // namespace scenekit
