// GameMaterials: skins, badges and map surfaces as named materials.
#include "platform/render/GameMaterials.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace cb {

namespace {
// The same colour rule as the portraits drawn by tools/spritegen: hue from the golden ratio.
Color FromHue(float h, float s, float v) {
    auto k = [&](float x) { return v * (1 - s + s * std::fmin(std::fmax(x, 0.0f), 1.0f)); };
    return Color(k(std::fabs(h * 6 - 3) - 1), k(2 - std::fabs(h * 6 - 2)), k(2 - std::fabs(h * 6 - 4)), 1.0f);
}

void Add(const std::string& name, Color color, RenderMode mode = RenderMode::Opaque, bool lit = true) {
    auto m = std::make_shared<Material>(name, color);
    m->renderMode = mode;
    m->lit = lit;
    Material::Register(std::move(m));
}
}  // namespace

void RegisterGameMaterials() {
    const Color tones[] = {Color(1.0f, 0.85f, 0.71f), Color(0.91f, 0.71f, 0.54f), Color(0.78f, 0.53f, 0.26f),
                           Color(0.55f, 0.33f, 0.14f), Color(0.95f, 0.76f, 0.49f)};
    for (int n = 1; n <= 20; ++n) {
        float hue = n * 0.61803f - std::floor(n * 0.61803f);
        Add("Skin_" + std::to_string(n) + "_1", tones[n % 5]);
        Add("Skin_" + std::to_string(n) + "_2", FromHue(hue, 0.65f, 0.9f));
    }
    for (int k = 0; k < 4; ++k) {
        std::string name = "TeamLogo_" + std::to_string(k);
        auto m = std::make_shared<Material>(name, Color::white());
        m->mainTexture = Texture::Find(name);
        m->renderMode = RenderMode::Transparent;  // the badge is a shield on a clear background
        Material::Register(std::move(m));
    }
    Add("Wall", Color(0.62f, 0.64f, 0.67f));
    Add("Floor", Color(0.50f, 0.50f, 0.48f));
    Add("Door", Color(0.45f, 0.30f, 0.18f));
    Add("Bars", Color(0.30f, 0.32f, 0.35f));
    Add("Wood", Color(0.60f, 0.42f, 0.25f));
    Add("Metal", Color(0.70f, 0.73f, 0.76f));
    Add("Grass", Color(0.40f, 0.62f, 0.32f));
    Add("Snow", Color(0.94f, 0.96f, 0.98f));
    Add("Water", Color(0.20f, 0.50f, 0.85f, 0.6f), RenderMode::Transparent);
    Add("Fire", Color(1.0f, 0.55f, 0.1f, 0.85f), RenderMode::Transparent, false);
    Add("Portal", Color(0.45f, 0.9f, 1.0f, 0.7f), RenderMode::Transparent, false);
}

}  // namespace cb
