// TextMesh: text placed in the world (name tags over avatars), turned to face the camera.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/DrawList2D.h"

namespace cb {

class TextMesh : public Behaviour {
  public:
    TextMesh();
    ~TextMesh() override;

    std::string text;
    Color color = Color::white();
    // World height of one em; the text's width follows from the font.
    float characterSize = 0.25f;
    // The pixel size the glyphs are baked at: higher is sharper up close.
    int fontSize = 48;
    bool bold = true;
    TextAlignment alignment = TextAlignment::Center;
    // Turns the text to face each camera that draws it; otherwise it faces along the object's -z
    // (readable from a camera looking along +z), like a sign.
    bool faceCamera = true;
    // Draws over the geometry instead of being hidden behind it.
    bool alwaysOnTop = false;
};

}  // namespace cb
