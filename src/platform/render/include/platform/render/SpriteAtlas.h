// SpriteAtlas: the sprites of one atlas picture, by name, read from an atlas JSON file and its PNG.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace cb {

// Atlas JSON: {"image": "atlas.png", "sprites": {"name": {"x":0,"y":0,"w":64,"h":64,
//   "border":[l,t,r,b]}, ...}} with pixel rectangles, top-left origin; "border" is optional.
class SpriteAtlas {
  public:
    // Reads the JSON and the picture it names (relative to the JSON's folder). Null with `error`
    // filled when either is missing or malformed or a rectangle lies outside the picture.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& jsonPath, std::string* error = nullptr);
    // The game's atlas, assets/sprites/atlas.json, loaded on first use; an empty atlas (logged) when
    // the file cannot be read, so a missing sprite never stops the game.
    static const std::shared_ptr<SpriteAtlas>& Main();

    // Null for a name the atlas lacks.
    const Sprite* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }

  private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace cb
