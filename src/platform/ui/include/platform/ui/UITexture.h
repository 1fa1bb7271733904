// UITexture: a picture widget: a whole picture by name, from the atlas or from assets/textures.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIWidget.h"

namespace cb {

class Texture;

class UITexture : public UIWidget {
  public:
    // Part of the picture shown, 0..1 with (0, 0) at its top-left.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // The picture's name ("map_1", "Guide_2", ...): an atlas sprite of that name, else
    // <assets>/textures/<name>.png. Setting it marks the widget changed.
    const std::string& mainTexture() const { return textureName_; }
    void SetMainTexture(std::string name);
    // A picture made in code (a screenshot, a generated image), under its own name.
    void SetMainTexture(std::shared_ptr<Texture> texture);

    void Draw(DrawList2D& list, const Rect& screenRect, float finalAlpha, float pixelsPerUnit) override;

    static void Register();

  private:
    std::string textureName_;
    std::shared_ptr<Texture> texture_;
    bool resolved_ = false;
};

}  // namespace cb
