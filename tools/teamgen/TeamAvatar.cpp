// The soldiers that stand for the other players of a team battle. A soldier's front is its +x
// axis: the networked soldier turns it to the sender's heading less 90 degrees. Its gun sits on a
// pivot turned a quarter back, the barrel along the pivot's -z, so that the pivot's pitch follows
// the sender's aim.
#include <string>
#include <utility>

#include "TeamScene.h"
#include "scenekit/Humanoid.h"

namespace teamgen {
namespace {

Node Part(const std::string& name, const char* mesh, const std::string& material, const Rgba& color, double x,
          double y, double z, double sx, double sy, double sz) {
    Node n(name);
    n.At(x, y, z).Scale(sx, sy, sz).Mesh(mesh, material, color);
    return n;
}

// The body clips move "Model"; the figure inside it is turned a quarter so that its face, built
// toward +z, looks along the soldier's +x front.
Node Model(const std::string& team, const Rgba& uniform, const Rgba& head, bool cop) {
    Node model("Model");
    model.Component("Animation", Fields({{"clips", Json::Strings({"walkway", "dead", "pushuphand"})},
                                         {"playAutomatically", Json(false)}}));
    BodyLook look;
    look.shirt = uniform;
    look.hat = head;
    look.peakedCap = cop;
    look.stripes = !cop;
    look.bodyMaterial = team + "Uniform";
    look.hatMaterial = team + "Hat";
    look.skinMaterial = team + "Skin";
    Node facing("Facing");
    facing.At(0, 0.4, 0).Euler(0, 90, 0);
    facing.Child(Humanoid("Figure", look, {}));
    model.Child(std::move(facing));
    return model;
}

Node WeaponDisplay(const std::string& team) {
    Node display("WeaponManager");
    display.Component("TeamWeaponDisplay").Sound("gun_fire");
    struct Model {
        int index;
        double length, height;
    };
    // Deagle, STW-25, M87T and MP5KA4: the guns a team soldier carries.
    const Model models[] = {{0, 0.24, 0.07}, {2, 0.5, 0.09}, {3, 0.75, 0.08}, {4, 0.42, 0.09}};
    for (const Model& m : models) {
        Node gun("Gun_" + std::to_string(m.index));
        gun.At(0, 0, -m.length / 2)
            .Scale(0.05, m.height, m.length)
            .Mesh("Box", team + "Gun" + std::to_string(m.index), {0.12, 0.12, 0.13});
        display.Child(std::move(gun));
    }
    Node flash("MuzzleFlash");
    flash.At(0, 0.01, -0.8)
        .Scale(0.14, 0.14, 0.14)
        .FlatMesh("Sphere", "AvatarMuzzleFlash", {1.0, 0.85, 0.3}, false);
    display.Child(std::move(flash));
    return display;
}

// Pivot (aim) > Arm (turned back to its rest at death) > Grip > Hand (hand animations) > guns.
Node GunArm(const std::string& team, const Rgba& uniform) {
    Node pivot("GunPivot");
    pivot.At(0.1, 0.42, 0.2).Euler(0, -90, 0);
    Node arm("Arm");
    Node grip("Grip");
    Node hand("Hand");
    hand.Component("Animation", Fields({{"clips", Json::Strings({"Fire_dao_1", "dead", "deadtoalive"})},
                                        {"playAutomatically", Json(false)}}));
    hand.Child(Part("Sleeve", "Box", team + "Uniform", uniform, 0, -0.05, 0.1, 0.14, 0.14, 0.4));
    hand.Child(WeaponDisplay(team));
    grip.Child(std::move(hand));
    arm.Child(std::move(grip));
    pivot.Child(std::move(arm));
    return pivot;
}

// Team, nickname and health over the head; the fill shrinks toward its left end.
Node Bar(const Rgba& teamColour) {
    Node bar("BloodBar");
    bar.At(0, 1.35, 0).Component("BloodBar");
    Node back("Back");
    back.At(0, 0, -0.01).Scale(1.04, 0.14, 0.01).FlatMesh("Box", "BarBack", {0.08, 0.08, 0.08});
    bar.Child(std::move(back));
    Node fill("Blood");
    fill.Scale(1, 0.1, 0.02).FlatMesh("Box", "BarFill", {0.2, 0.9, 0.3});
    bar.Child(std::move(fill));
    Node name("Name");
    name.At(0, 0.22, 0).Text("", teamColour, 0.22);
    bar.Child(std::move(name));
    return bar;
}

}  // namespace

Json AvatarTemplate(bool cop) {
    const std::string team = cop ? "Cop" : "Robber";
    const Rgba uniform = cop ? Rgba{0.16, 0.26, 0.55} : Rgba{0.85, 0.45, 0.12};
    const Rgba hat = cop ? Rgba{0.08, 0.12, 0.30} : Rgba{0.15, 0.15, 0.15};
    const Rgba teamColour = cop ? Rgba{0.45, 0.70, 1.0} : Rgba{1.0, 0.45, 0.35};
    const std::string root = team + "Soldier";
    Node avatar(root);
    avatar.Tag("OtherPlayer");
    avatar.Component("NetPlayerController",
                     Fields({{"bodyTransform", Json(root + "/Body")},
                             {"gunTransform", Json(root + "/GunPivot")},
                             {"AnimationObject", Json(root + "/Model")},
                             {"handAnimationObject", Json(root + "/GunPivot/Arm/Grip/Hand")},
                             {"synFirePoint", Json(root + "/FirePoint")}}));
    avatar.Component("CapsuleCollider", Fields({{"radius", Json(0.45)}, {"height", Json(1.8)}}));
    avatar.Sound("enemy_die");
    // The record's position is the sender's root; this body sits the networked soldier's lift
    // above this root, so the two cancel.
    Node body("Body");
    body.At(0, 0.233, 0);
    avatar.Child(std::move(body));
    avatar.Child(Model(team, uniform, hat, cop));
    avatar.Child(GunArm(team, uniform));
    Node firePoint("FirePoint");
    avatar.Child(std::move(firePoint));
    avatar.Child(Bar(teamColour));
    return avatar.Take();
}

}  // namespace teamgen
