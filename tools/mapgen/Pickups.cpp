// Pickups: an apple with its stem and leaf, a carrot with its greens, an armoured vest with its
// straps, built from primitives so that each reads as what it gives at a glance.
#include "Pickups.h"

#include <utility>

namespace mapgen {

namespace {

using scenekit::Node;
using scenekit::Rgba;

Node Part(const std::string& name, const char* mesh, const std::string& material, const Rgba& color, double x,
          double y, double z, double sx, double sy, double sz) {
    Node n(name);
    n.At(x, y, z).Scale(sx, sy, sz).Mesh(mesh, material, color);
    return n;
}

void Apple(Node& model) {
    model.Child(Part("Fruit", "Sphere", "Prop_PropFood1", {0.85, 0.1, 0.1}, 0, 0, 0, 0.4, 0.36, 0.4));
    model.Child(Part("Stem", "Cylinder", "Prop_Stem", {0.35, 0.22, 0.1}, 0, 0.2, 0, 0.03, 0.05, 0.03));
    Node leaf = Part("Leaf", "Sphere", "Prop_Leaf", {0.25, 0.65, 0.2}, 0.06, 0.22, 0, 0.14, 0.02, 0.07);
    leaf.Euler(0, 0, -20);
    model.Child(std::move(leaf));
}

void Carrot(Node& model) {
    // Lying on its side, the tip to one end and the greens to the other.
    Node root = Part("Root", "Capsule", "Prop_PropFood2", {0.95, 0.5, 0.1}, 0, 0, 0, 0.16, 0.26, 0.16);
    root.Euler(0, 0, 90);
    model.Child(std::move(root));
    for (int i = 0; i < 3; ++i) {
        Node green = Part("Green" + std::to_string(i), "Box", "Prop_Greens", {0.25, 0.7, 0.2}, -0.32,
                          0.04 * (i - 1), 0.03 * (i - 1), 0.2, 0.02, 0.04);
        green.Euler(0, 15.0 * (i - 1), 10.0 * (i - 1));
        model.Child(std::move(green));
    }
}

void Vest(Node& model) {
    model.Child(Part("Vest", "Box", "Prop_PropArmorLv1", {0.35, 0.4, 0.5}, 0, 0, 0, 0.55, 0.62, 0.22)
                    .Surface("Fabric", 4.0));
    model.Child(Part("Plate", "Box", "Prop_ArmorPlate", {0.7, 0.73, 0.78}, 0, 0.05, -0.12, 0.4, 0.32, 0.04)
                    .Surface("Metal", 3.0));
    for (double x : {-0.17, 0.17})
        model.Child(Part(x < 0 ? "StrapLeft" : "StrapRight", "Box", "Prop_ArmorStrap", {0.2, 0.2, 0.22}, x,
                         0.36, 0, 0.12, 0.1, 0.24));
}

}  // namespace

bool PickupModel(const std::string& type, Node& model) {
    if (type == "PropFood1")
        Apple(model);
    else if (type == "PropFood2")
        Carrot(model);
    else if (type == "PropArmorLv1")
        Vest(model);
    else
        return false;
    // Centred on the ball the prop rests on (Prison.cpp), as the weapons are.
    model.At(0, 0.35, 0);
    return true;
}

}  // namespace mapgen
