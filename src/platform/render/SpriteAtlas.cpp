// SpriteAtlas: reading the atlas JSON and its picture.
#include "platform/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/render/Texture.h"

namespace cb {

namespace {
// Loads a sprite atlas, one picture plus a JSON list of named rectangles in it. Load checks the
// document and the picture, then ReadSprite checks and converts each entry, and a single bad one
// makes the whole load fail. Failures pass through one helper that fills the optional error text.
// Main keeps one atlas for the whole program, and Find looks sprites up in it by name.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// May leave out partly filled on failure; Load then discards it.
bool ReadSprite(const std::string& name, const nlohmann::json& j, const std::shared_ptr<Texture>& texture,
                Sprite& out, std::string* error) {
    if (!j.is_object()) return Fail(error, "sprite " + name + " is not an object");
    for (const char* key : {"x", "y", "w", "h"})
        if (!j.contains(key) || !j[key].is_number_integer())
            return Fail(error, "sprite " + name + " lacks the integer \"" + key + "\"");
    int x = j["x"], y = j["y"], w = j["w"], h = j["h"];
    // A sprite may touch the edge but not cross it: in a 256 pixel wide picture, x = 200 allows a
    // width of 56, not 57.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture->width() || y + h > texture->height())
        return Fail(error, "sprite " + name + " lies outside the atlas picture");
    out.name = name;
    out.texture = texture;
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Pixels become fractions of the picture, x = 64 of 256 giving 0.25, while size stays in
    // pixels.
    out.uv = Rect(x / tw, y / th, w / tw, h / th);
    out.size = Vector2(static_cast<float>(w), static_cast<float>(h));
    if (j.contains("border")) {
        const auto& b = j["border"];
        if (!b.is_array() || b.size() != 4) return Fail(error, "sprite " + name + " has a malformed border");
        for (const auto& v : b)
            if (!v.is_number() || v.get<float>() < 0)
                return Fail(error, "sprite " + name + " has a malformed border");
        // The order in the array is left, top, right, bottom.
        out.borderLeft = b[0];
        out.borderTop = b[1];
        out.borderRight = b[2];
        out.borderBottom = b[3];
        // Borders may meet but not overlap: 5 + 5 passes on a sprite 10 wide, 6 + 5 does not.
        if (out.borderLeft + out.borderRight > w || out.borderTop + out.borderBottom > h)
            return Fail(error, "sprite " + name + " has borders wider than itself");
    }
    return true;
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& jsonPath, std::string* error) {
    std::ifstream in(jsonPath);
    // The comma runs Fail for its error text and then returns the null pointer.
    if (!in) return Fail(error, "cannot open atlas " + jsonPath), nullptr;
    // The last argument turns exceptions off, so malformed text shows up as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return Fail(error, "atlas " + jsonPath + " is not JSON"), nullptr;
    if (!doc.contains("image") || !doc["image"].is_string() || !doc.contains("sprites") ||
        !doc["sprites"].is_object())
        return Fail(error, "atlas " + jsonPath + " lacks \"image\" or \"sprites\""), nullptr;
    std::string image = doc["image"];
    if (image.empty() || image.find("..") != std::string::npos || image.front() == '/')
        return Fail(error, "atlas " + jsonPath + " names a picture outside its folder"), nullptr;
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the folder is empty.
    std::string folder = jsonPath.substr(0, jsonPath.find_last_of('/') + 1);
    auto texture = Texture::Load(folder + image, error);
    if (!texture) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->texture_ = texture;
    for (const auto& [name, entry] : doc["sprites"].items()) {
        Sprite sprite;
        if (!ReadSprite(name, entry, texture, sprite, error)) return nullptr;
        atlas->sprites_.emplace(name, std::move(sprite));
    }
    return atlas;
}

const std::shared_ptr<SpriteAtlas>& SpriteAtlas::Main() {
    // Runs once, on first use. A failed load leaves an empty atlas, so callers never get null, and
    // it is not retried.
    static const std::shared_ptr<SpriteAtlas> main = [] {
        std::string error;
        auto atlas = Load((Assets::root() / "sprites" / "atlas.json").string(), &error);
        if (!atlas) {
            std::fprintf(stderr, "cellbreak: no sprites: %s\n", error.c_str());
            atlas = std::make_shared<SpriteAtlas>();
        }
        return atlas;
    }();
    return main;
}

// The result points into the atlas and is valid no longer than the atlas itself.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& entry : sprites_) names.push_back(entry.first);
    return names;
}

}  // namespace cb
