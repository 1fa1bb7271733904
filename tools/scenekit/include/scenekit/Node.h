// Building blocks of the generated scene documents: colours, vectors and one object definition.
#pragma once

#include <string>
#include <utility>

#include "scenekit/Json.h"

namespace scenekit {

struct Rgba {
    double r, g, b, a = 1.0;
};

inline Json Color(const Rgba& c) {
    Json a = Json::Array();
    a.Push(c.r);
    a.Push(c.g);
    a.Push(c.b);
    if (c.a < 1.0) a.Push(c.a);
    return a;
}

inline Json Vec(double x, double y, double z) {
    return Json::Numbers({x, y, z});
}

// One object definition in the engine's scene format.
class Node {
  public:
    explicit Node(std::string name) : def_(Json::Object()) { def_.Set("name", std::move(name)); }
    Node& Tag(const std::string& tag) {
        def_.Set("tag", tag);
        return *this;
    }
    Node& Layer(int layer) {
        def_.Set("layer", layer);
        return *this;
    }
    // This object and everything below it in one layer (the first-person weapons' own layer).
    Node& LayerAll(int layer) {
        SetLayerBelow(def_, layer);
        return *this;
    }
    Node& Active(bool active) {
        def_.Set("active", active);
        return *this;
    }
    Node& At(double x, double y, double z) {
        def_.Set("position", Vec(x, y, z));
        return *this;
    }
    Node& Euler(double x, double y, double z) {
        def_.Set("rotation", Vec(x, y, z));
        return *this;
    }
    Node& Scale(double x, double y, double z) {
        def_.Set("scale", Vec(x, y, z));
        return *this;
    }
    Node& Component(const std::string& type, Json fields = Json::Object(), bool enabled = true) {
        Json c = Json::Object();
        c.Set("type", type);
        if (!enabled) c.Set("enabled", false);
        if (!fields.empty()) c.Set("fields", std::move(fields));
        Components().Push(std::move(c));
        return *this;
    }
    // `enabled` false: hidden until a component shows it.
    Node& Mesh(const std::string& primitive, const std::string& material, const Rgba& color,
               bool enabled = true) {
        return MeshOf(primitive, material, color, true, enabled);
    }
    // Shown in its own colour whatever the light: for rooms that the sun never reaches.
    Node& FlatMesh(const std::string& primitive, const std::string& material, const Rgba& color,
                   bool enabled = true) {
        return MeshOf(primitive, material, color, false, enabled);
    }
    // Lays a tiling surface picture (assets/textures, tools/texgen) on the material of the last
    // mesh added, `tiling` repeats per metre; an empty name leaves the plain colour.
    Node& Surface(const std::string& surface, double tiling = 0.5) {
        if (surface.empty()) return *this;
        Json* mesh = Components().Last();
        Json* fields = mesh ? mesh->Find("fields") : nullptr;
        Json* material = fields ? fields->Find("material") : nullptr;
        if (!material) return *this;
        material->Set("surface", surface);
        material->Set("tiling", tiling);
        return *this;
    }
    Node& Box(bool trigger = false, bool enabled = true) {
        Json f = Json::Object();
        if (trigger) f.Set("isTrigger", true);
        return Component("BoxCollider", std::move(f), enabled);
    }
    Node& Sound(const std::string& clip = "", bool loop = false) {
        Json f = Json::Object();
        if (!clip.empty()) f.Set("clip", clip);
        if (loop) f.Set("loop", true);
        return Component("AudioSource", std::move(f));
    }
    // A flat, unlit, see-through colour: overlays drawn in front of the camera.
    Node& Overlay(const std::string& material, const Rgba& color) {
        Json m = Json::Object();
        m.Set("name", material);
        m.Set("color", Color(color));
        m.Set("transparent", true);
        m.Set("lit", false);
        Json f = Json::Object();
        f.Set("mesh", "Quad");
        f.Set("material", std::move(m));
        return Component("MeshRenderer", std::move(f));
    }
    Node& Text(const std::string& text, const Rgba& color, double size = 0.25) {
        Json f = Json::Object();
        f.Set("text", text);
        f.Set("color", Color(color));
        f.Set("characterSize", size);
        f.Set("alignment", "Center");
        f.Set("faceCamera", true);
        return Component("TextMesh", std::move(f));
    }
    Node& Child(Node child) {
        Children().Push(std::move(child.def_));
        return *this;
    }
    Json Take() { return std::move(def_); }

  private:
    Node& MeshOf(const std::string& primitive, const std::string& material, const Rgba& color, bool lit,
                 bool enabled) {
        Json m = Json::Object();
        m.Set("name", material);
        m.Set("color", Color(color));
        if (!lit) m.Set("lit", false);
        Json f = Json::Object();
        f.Set("mesh", primitive);
        f.Set("material", std::move(m));
        return Component("MeshRenderer", std::move(f), enabled);
    }
    static void SetLayerBelow(Json& def, int layer) {
        def.Set("layer", layer);
        if (Json* children = def.Find("children"))
            children->ForEachValue([layer](Json& c) { SetLayerBelow(c, layer); });
    }
    // Looked up on every use: a pointer kept into the definition would dangle once a later key is added.
    Json& Components() {
        Json* list = def_.Find("components");
        return list ? *list : def_.Set("components", Json::Array());
    }
    Json& Children() {
        Json* list = def_.Find("children");
        return list ? *list : def_.Set("children", Json::Array());
    }
    Json def_;
};

}  // namespace scenekit
