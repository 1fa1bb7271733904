// Bodies and hand-held models from boxes, spheres and cylinders.
#include "scenekit/Humanoid.h"

#include <utility>

namespace scenekit {

namespace {

// Heights below the body root (which sits at shoulder height, 0.4 above the body's middle).
constexpr double kHipY = -0.45;
// The head group pivots here, 0.15 above the root, so head parts are placed from the neck and turn
// with it. The face, at 0.18 in that group, ends up 0.33 above the root.
constexpr double kNeckY = 0.15;
constexpr double kShoulderX = 0.27;

// Makes a leaf shape. The scale sits on the part itself, while the groups holding such parts stay
// unscaled, so offsets inside a group remain in body units. A child hung under a Part would be
// stretched with it.
Node Part(const std::string& name, double x, double y, double z, double sx, double sy, double sz,
          const std::string& mesh, const std::string& material, const Rgba& color) {
    Node n(name);
    n.At(x, y, z).Scale(sx, sy, sz).Mesh(mesh, material, color);
    return n;
}

// Scales only the colour channels; alpha is passed through. Nothing is clamped, so f should lie
// between 0 and 1.
Rgba Darker(const Rgba& c, double f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

Node Head(const BodyLook& look) {
    Node head("head");
    head.At(0, kNeckY, 0);
    // The eyes below are pushed to z = 0.135, which makes +z the front of every body. The shoes
    // and the outstretched arm follow the same direction.
    head.Child(Part("head_new", 0, 0.18, 0, 0.3, 0.32, 0.3, "Sphere", look.skinMaterial, look.skin));
    // Eyes, so that a glance tells which way a body faces.
    head.Child(Part("eyeL", -0.06, 0.21, 0.135, 0.05, 0.05, 0.03, "Sphere", "Eye", {0.05, 0.05, 0.05}));
    head.Child(Part("eyeR", 0.06, 0.21, 0.135, 0.05, 0.05, 0.03, "Sphere", "Eye", {0.05, 0.05, 0.05}));
    // Both hat shapes use the same node name, so a lookup of "hat" under "head" works with either
    // look. Only the capped one has a "peak" child.
    Node hat("hat");
    if (look.peakedCap) {
        hat.At(0, 0.33, 0).Scale(0.34, 0.05, 0.34).Mesh("Cylinder", look.hatMaterial, look.hat);
        // The peak juts forward; a child of the hat so the skin swap leaves its colour alone.
        Node peak("peak");
        // These numbers are in the hat's own scaled units. Forward, 0.55 * 0.34 gives about 0.19;
        // down, 0.6 * 0.05 gives 0.03; the width is 0.75 * 0.34, about 0.26. Changing the hat's
        // scale therefore moves and resizes the peak too.
        peak.At(0, -0.6, 0.55)
            .Scale(0.75, 0.5, 0.45)
            .Mesh("Box", look.hatMaterial + "Peak", Darker(look.hat, 0.7));
        hat.Child(std::move(peak));
    } else {
        hat.At(0, 0.3, 0).Scale(0.31, 0.12, 0.31).Mesh("Sphere", look.hatMaterial, look.hat);
    }
    head.Child(std::move(hat));
    return head;
}

Node Trunk(const BodyLook& look) {
    Node trunk("trunk");
    trunk.At(0, kHipY, 0);
    trunk.Child(Part("trunk_new", 0, 0.3, 0, 0.44, 0.62, 0.24, "Box", look.bodyMaterial, look.shirt));
    // Stripes sit at 0.12, 0.30 and 0.48 above the hip. They are 0.01 wider and deeper than the
    // trunk box, so they show on its surface instead of being hidden inside it. Their own material
    // name keeps the dark colour apart from the shirt.
    if (look.stripes)
        for (int i = 0; i < 3; ++i)
            trunk.Child(Part("stripe" + std::to_string(i), 0, 0.12 + 0.18 * i, 0, 0.45, 0.05, 0.25, "Box",
                             look.bodyMaterial + "Stripe", Darker(look.shirt, 0.25)));
    return trunk;
}

Node Leg(const std::string& name, double x, const BodyLook& look) {
    Node leg(name);
    // The group's origin is the hip, so rotating the leg node swings the whole limb, shoe
    // included. The box is centred 0.4 below with a height of 0.8, which puts its top at the
    // pivot.
    leg.At(x, kHipY, 0);
    leg.Child(Part(name + "_new", 0, -0.4, 0, 0.17, 0.8, 0.19, "Box", look.bodyMaterial, look.trousers));
    leg.Child(Part("shoe", 0, -0.82, 0.04, 0.18, 0.08, 0.27, "Box", "Shoe", {0.12, 0.1, 0.08}));
    return leg;
}

Node LeftArm(const BodyLook& look) {
    Node arm("handleft");
    // Pivots at the shoulder on the negative x side, level with the root, and hangs straight down.
    // There is no matching right arm builder: HandSet supplies that arm along with whatever it
    // holds.
    arm.At(-kShoulderX, 0, 0);
    arm.Child(Part("handleft_new", 0, -0.27, 0, 0.12, 0.56, 0.13, "Box", look.bodyMaterial, look.shirt));
    arm.Child(Part("fist", 0, -0.58, 0, 0.13, 0.13, 0.13, "Sphere", look.skinMaterial, look.skin));
    return arm;
}

// A wooden ladder: two rails and five rungs, standing on the grip.
Node LadderModel(const std::string& name, const Rgba& wood) {
    Node n(name);
    n.Child(Part("railL", -0.16, 0.3, 0, 0.05, 1.0, 0.05, "Box", "LadderWood", wood));
    n.Child(Part("railR", 0.16, 0.3, 0, 0.05, 1.0, 0.05, "Box", "LadderWood", wood));
    // Rung heights run -0.1, 0.1, 0.3, 0.5, 0.7, inside the rails, which are centred at 0.3. The
    // rung width of 0.32 equals the distance between the rail centres, so changing one means
    // changing the other.
    for (int i = 0; i < 5; ++i)
        n.Child(Part("rung" + std::to_string(i), 0, -0.1 + 0.2 * i, 0, 0.32, 0.04, 0.04, "Box", "LadderWood",
                     Darker(wood, 0.85)));
    return n;
}

// A red wheel with spokes, held upright by its rim.
Node ValveModel(const std::string& name) {
    Node n(name);
    Node wheel("wheel");
    // The quarter turn about x tips the cylinder's axis from up to forward, so the flat disc faces
    // ahead. Hub and spokes share its centre height of 0.18 and must move with it.
    wheel.At(0, 0.18, 0.05)
        .Euler(90, 0, 0)
        .Scale(0.34, 0.03, 0.34)
        .Mesh("Cylinder", "ValveRed", {0.8, 0.1, 0.08});
    n.Child(std::move(wheel));
    n.Child(Part("hub", 0, 0.18, 0.05, 0.09, 0.09, 0.09, "Sphere", "ValveHub", {0.3, 0.3, 0.32}));
    n.Child(Part("spokeA", 0, 0.18, 0.02, 0.3, 0.03, 0.03, "Box", "ValveHub", {0.3, 0.3, 0.32}));
    n.Child(Part("spokeB", 0, 0.18, 0.02, 0.03, 0.3, 0.03, "Box", "ValveHub", {0.3, 0.3, 0.32}));
    return n;
}

}  // namespace

// Where the right fist ends up, measured from the body root. HandSet uses it both to size the arm
// and to place the held models, so changing it here keeps the two in step.
Point3 FistOffset() {
    return {kShoulderX, -0.02, 0.5};
}

// Assembles the body around a root at shoulder height. The hand sets are taken by value and moved
// in, so a caller that still needs its vector should pass a copy. With an empty vector the body
// has no right arm.
Node Humanoid(const std::string& name, const BodyLook& look, std::vector<Node> handSets) {
    Node root(name);
    root.Child(Head(look));
    root.Child(Trunk(look));
    root.Child(LeftArm(look));
    root.Child(Leg("legleft", -0.11, look));
    root.Child(Leg("legright", 0.11, look));
    for (Node& set : handSets) root.Child(std::move(set));
    return root;
}

Node HandSet(const std::string& name, const BodyLook& look, std::vector<Node> held) {
    Node set(name);
    const Point3 fist = FistOffset();
    // The arm points forward from the shoulder, a little down, as when holding something out.
    Node arm("handright_new");
    // The arm's length is fist.z and its centre lies halfway along it: centre 0.25 and length 0.5
    // reach from the shoulder to the fist.
    arm.At(kShoulderX, 0, fist.z * 0.5)
        .Euler(-4, 0, 0)
        .Scale(0.12, 0.13, fist.z)
        .Mesh("Box", look.bodyMaterial, look.shirt);
    set.Child(std::move(arm));
    for (Node& model : held) {
        // Placement happens here, so the builders in HeldModelNode leave the root position alone
        // and treat their origin as the grip. Several models in one set all land on the same
        // point, and nothing here switches any of them off.
        model.At(fist.x, fist.y, fist.z);
        set.Child(std::move(model));
    }
    return set;
}

// Returns string literals, so the pointer stays valid and must not be freed. Fist maps to "hand",
// not to the enumerator's own name. A value outside the listed cases gives an empty string rather
// than null.
const char* HeldName(HeldModel model) {
    switch (model) {
        case HeldModel::Fist:
            return "hand";
        case HeldModel::Club:
            return "club";
        case HeldModel::Sword:
            return "sword";
        case HeldModel::Bow:
            return "bow";
        case HeldModel::Ladder:
            return "ladder";
        case HeldModel::Valve:
            return "valve";
        case HeldModel::Arrow:
            return "arrow";
    }
    return "";
}

// Builds one model around its grip, with forward along +z. The festive flag recolours the club,
// sword and bow; the other models ignore it.
Node HeldModelNode(HeldModel model, const std::string& name, bool festive) {
    const Rgba wood{0.5, 0.32, 0.15};
    const Rgba steel{0.82, 0.84, 0.88};
    Node n(name);
    switch (model) {
        case HeldModel::Fist:
            // No BodyLook reaches this function, so the fist has a fixed colour instead of the
            // look's skin.
            n.Child(Part("fist", 0, 0, 0, 0.15, 0.15, 0.15, "Sphere", "Skin", {0.95, 0.78, 0.62}));
            break;
        case HeldModel::Club: {
            // A thick stick rising from the fist and leaning forward.
            const Rgba body = festive ? Rgba{0.9, 0.1, 0.1} : wood;
            Node stick("stick");
            // The tilt is on the group, so parts are stacked along a straight stick and lean
            // together. The knob, 0.6 along it, ends about 0.49 up and 0.34 forward.
            stick.Euler(35, 0, 0);
            stick.Child(Part("shaft", 0, 0.28, 0, 0.07, 0.3, 0.07, "Cylinder",
                             festive ? "ClubCandy" : "ClubWood", body));
            stick.Child(
                Part("knob", 0, 0.6, 0, 0.15, 0.2, 0.15, "Sphere", festive ? "ClubCandy" : "ClubWood", body));
            if (festive)
                for (int i = 0; i < 3; ++i)
                    stick.Child(Part("band" + std::to_string(i), 0, 0.12 + 0.18 * i, 0, 0.08, 0.02, 0.08,
                                     "Cylinder", "ClubCandyWhite", {0.97, 0.97, 0.97}));
            n.Child(std::move(stick));
            break;
        }
        case HeldModel::Sword: {
            Node blade("blade");
            blade.Euler(35, 0, 0);
            blade.Child(Part("grip", 0, 0.02, 0, 0.05, 0.16, 0.05, "Box", "SwordGrip",
                             festive ? Rgba{0.1, 0.55, 0.15} : Rgba{0.3, 0.18, 0.1}));
            blade.Child(Part("guard", 0, 0.12, 0, 0.22, 0.04, 0.06, "Box", "SwordGuard",
                             festive ? Rgba{0.9, 0.75, 0.2} : Rgba{0.55, 0.5, 0.4}));
            // The blade is centred at 0.52 and 0.76 long, so it starts at 0.14, exactly the top
            // edge of the guard.
            blade.Child(Part("steel", 0, 0.52, 0, 0.07, 0.76, 0.02, "Box", "SwordSteel", steel));
            n.Child(std::move(blade));
            break;
        }
        case HeldModel::Bow: {
            // Upright arc of three limbs with a string; the arrow leaves from "firePoint".
            const Rgba limb = festive ? Rgba{0.8, 0.1, 0.1} : wood;
            n.Child(Part("limbMid", 0, 0, 0.02, 0.05, 0.3, 0.05, "Box", "BowWood", limb));
            Node upper("limbTop");
            // Tilting by 25 degrees carries the outer tip back: half the length, 0.17, gives about
            // 0.07 on top of the 0.04 offset, so the tip is near z = -0.11 and y = 0.45. That is
            // where the string, 0.9 long, ends. The lower limb mirrors this, so limbs and string
            // must be adjusted together.
            upper.At(0, 0.3, -0.04).Euler(-25, 0, 0).Scale(0.045, 0.34, 0.045).Mesh("Box", "BowWood", limb);
            n.Child(std::move(upper));
            Node lower("limbBottom");
            lower.At(0, -0.3, -0.04).Euler(25, 0, 0).Scale(0.045, 0.34, 0.045).Mesh("Box", "BowWood", limb);
            n.Child(std::move(lower));
            n.Child(Part("string", 0, 0, -0.11, 0.01, 0.9, 0.01, "Box", "BowString",
                         festive ? Rgba{0.1, 0.6, 0.15} : Rgba{0.9, 0.9, 0.85}));
            Node fp("firePoint");
            fp.At(0, 0, 0.15);
            n.Child(std::move(fp));
            break;
        }
        case HeldModel::Ladder:
            // Ladder and valve come back as complete nodes with the requested name, so the node n
            // made above goes unused for them.
            return LadderModel(name, wood);
        case HeldModel::Valve:
            return ValveModel(name);
        case HeldModel::Arrow:
            // The arrow lies along z with its middle at the grip. The shaft spans -0.35 to 0.35,
            // and the tip begins at 0.34 so that no gap shows between them.
            n.Child(Part("shaft", 0, 0, 0, 0.025, 0.025, 0.7, "Box", "ArrowShaft", {0.75, 0.6, 0.35}));
            n.Child(Part("tip", 0, 0, 0.38, 0.06, 0.06, 0.08, "Box", "ArrowTip", steel));
            n.Child(Part("fletch", 0, 0, -0.33, 0.1, 0.01, 0.1, "Box", "ArrowFletch", {0.9, 0.2, 0.2}));
            break;
    }
    return n;
}

}  // namespace scenekit
