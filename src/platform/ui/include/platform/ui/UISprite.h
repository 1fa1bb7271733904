// UISprite: a widget showing a sprite of the game's atlas by name, whole, nine-sliced or filled.
#pragma once

#include <string>

#include "platform/ui/UIWidget.h"

namespace cb {

enum class UISpriteType { Simple, Sliced, Filled };
enum class UIFillDirection { Horizontal, Vertical, Radial360 };

class UISprite : public UIWidget {
  public:
    UISpriteType type = UISpriteType::Sliced;  // sliced only matters for sprites with borders
    UIFillDirection fillDirection = UIFillDirection::Horizontal;
    bool invert = false;

    const std::string& spriteName() const { return spriteName_; }
    // A name the atlas lacks draws nothing (logged once per name).
    void SetSpriteName(std::string name);
    // 0..1 of the sprite shown when the type is Filled; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Whether the game's atlas holds the current sprite.
    bool HasSprite() const;
    // Sets width and height to the sprite's natural size in pixels.
    void MakePixelPerfect();

    void Draw(DrawList2D& list, const Rect& screenRect, float finalAlpha, float pixelsPerUnit) override;

    static void Register();

  private:
    std::string spriteName_;
    float fillAmount_ = 1.0f;
};

}  // namespace cb
