// RenderDemo: the demo scene of the windowed client and of the screenshot test.
#include "platform/render/RenderDemo.h"

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/GUI.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

namespace cb {

// Builds a small scene in a World: a camera that can be flown, a light, coloured shapes, a
// floating text and a 2D overlay with a button. BuildRenderDemo creates the objects, and from then
// on the behaviours act through their per-frame callbacks. The button's rectangle is computed here
// from the window size, in pixels from the top left, and both the drawing and the hit test of the
// overlay call it, so the picture and the clickable area stay the same. For a 1280 x 720 window it
// gives x = 988 and y = 616.
void RenderDemoLayout::ButtonRect(int w, int h, float& x, float& y, float& bw, float& bh) {
    bw = 260.0f;
    bh = 72.0f;
    x = static_cast<float>(w) - bw - 32.0f;
    y = static_cast<float>(h) - bh - 32.0f;
}

namespace {
// The 2D layer of the demo: title, a clickable button, a health bar, and an OnGUI hint line.
class DemoOverlay : public Behaviour, public Overlay2D {
  public:
    int clicks = 0;

    // The registry receives a raw pointer to this object, so the registration has to end when the
    // behaviour is disabled.
    void OnEnable() override { RegisterOverlay(this); }
    void OnDisable() override { UnregisterOverlay(this); }

    void Update() override {
        // A click is a press and a release both on the button.
        if (Input::GetMouseButtonDown(0)) pressed_ = Hovered();
        // Runs in each frame with the button up. Clearing pressed_ here makes one press count once
        // at most, and a press released outside the button counts nothing.
        if (!Input::GetMouseButton(0)) {
            if (pressed_ && Hovered()) ++clicks;
            pressed_ = false;
        }
    }

    void DrawOverlay(DrawList2D& list) override {
        // Main() falls back to an empty atlas when loading fails, so the dereference holds. Find
        // then returns null, the pictures are skipped, and the texts are still drawn.
        const SpriteAtlas& atlas = *SpriteAtlas::Main();
        const float w = static_cast<float>(list.width());
        if (const Sprite* logo = atlas.Find("Logo")) list.DrawSprite(Rect(24, 16, 384, 96), *logo);
        if (const Sprite* panel = atlas.Find("Panel")) list.DrawSprite(Rect(w - 336, 24, 312, 92), *panel);
        TextStyle caption;
        caption.font = Font::Bold().get();
        caption.size = 22;
        caption.shadowColor = Color(0, 0, 0, 0.6f);
        list.DrawText(Rect(w - 316, 36, 280, 28), "Health", caption);
        if (const Sprite* back = atlas.Find("blood_black"))
            list.DrawSprite(Rect(w - 316, 72, 272, 24), *back);
        // Drawn after the black bar on the same rectangle, so the unfilled part shows the black
        // one. The fill of 0.72 is a fixed demo value: about 196 of the 272 pixels.
        if (const Sprite* red = atlas.Find("blood_red"))
            list.DrawSpriteFilled(Rect(w - 316, 72, 272, 24), *red, Color::white(), FillMethod::Horizontal,
                                  0.72f);

        float x, y, bw, bh;
        RenderDemoLayout::ButtonRect(list.width(), list.height(), x, y, bw, bh);
        // The held state goes before the hover test: a press dragged off the button keeps the
        // pressed look until the mouse button is released.
        const char* look = pressed_ ? "ButtonPressed" : Hovered() ? "ButtonGreen" : "Button";
        if (const Sprite* button = atlas.Find(look)) list.DrawSprite(Rect(x, y, bw, bh), *button);
        // Starts as a copy of the caption style, so the bold font and the shadow carry over.
        TextStyle label = caption;
        label.size = 28;
        label.alignment = TextAlignment::Center;
        label.verticalAlignment = TextVerticalAlignment::Middle;
        // Without clicks the text is plain "PLAY"; after three it reads "PLAY (3)".
        std::string text = clicks ? "PLAY (" + std::to_string(clicks) + ")" : "PLAY";
        list.DrawText(Rect(x, y - 2, bw, bh), text, label);
    }

    void OnGUI() override {
        // A copy, so the changes below do not reach the shared label style.
        GUIStyle style = GUI::labelStyle();
        style.fontSize = 16;
        style.textColor = Color(1, 1, 1, 0.9f);
        GUI::Label(Rect(24, static_cast<float>(Screen::height()) - 40, 600, 24),
                   "WASD move  -  right-drag look  -  F3 colliders  -  F12 screenshot", style);
    }

  private:
    // Tests the mouse against the rectangle that DrawOverlay draws. The right and bottom edges are
    // exclusive. In a 720 pixel high window a mouse y of 50 becomes top = 670, which lies between
    // 616 and 688 and so hits the button's rows.
    bool Hovered() const {
        float x, y, w, h;
        RenderDemoLayout::ButtonRect(Screen::width(), Screen::height(), x, y, w, h);
        Vector3 m = Input::mousePosition();
        float top = static_cast<float>(Screen::height()) - m.y;  // the mouse has a bottom-left origin
        return m.x >= x && m.x < x + w && top >= y && top < y + h;
    }
    bool pressed_ = false;
};

// Turns its object slowly, so a running demo shows motion.
class DemoSpin : public Behaviour {
  public:
    float degreesPerSecond = 25.0f;
    // Scaling by the frame time makes the speed independent of the frame rate: 25 degrees per
    // second is a full turn in 14.4 seconds.
    void Update() override { transform->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

// Light stone tiles with darker joints, tiled over the floor.
std::shared_ptr<Texture> FloorTiles() {
    const int size = 64;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The joint covers just the left and top two pixels. When the texture repeats, the
            // next tile supplies the other side, so joints come out two pixels wide, not four.
            bool joint = x < 2 || y < 2;
            // A little deterministic grain so the tiles do not look flat.
            int grain = ((x * 73 + y * 151 + (x * y) % 7) % 17) - 8;
            // The grain lies in -8 to 8, so v is 224 to 240 on the tile and 150 in the joint. Even
            // with 6 taken off for blue it stays within a byte; a larger grain must keep that.
            int v = joint ? 150 : 232 + grain;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v);
            p[2] = static_cast<std::uint8_t>(v - 6);
            p[3] = 255;
        }
    auto texture = std::make_shared<Texture>("FloorTiles", size, size, std::move(px));
    // The floor sets a texture scale of 60, which needs coordinates beyond the picture's edge to
    // wrap.
    texture->repeat = true;
    return texture;
}

// Moves the camera with the movement axes and turns it with the look axes (right-drag on desktop).
class DemoFly : public Behaviour {
  public:
    float speed = 5.0f;
    // Degrees per look unit. The look axes carry this frame's mouse movement, so they are not
    // scaled by the frame time.
    float turn = 5.0f;
    void Update() override {
        float dt = Time::deltaTime();
        Vector3 move = transform->forward() * Input::GetAxis("Vertical") +
                       transform->right() * Input::GetAxis("Horizontal");
        // Dropping the vertical part keeps the camera at its height even when it looks up or down.
        move.y = 0.0f;
        transform->SetPosition(transform->position() + move * speed * dt);
        yaw_ += Input::GetAxis("Mouse X") * turn;
        // The limit keeps the view from tipping over: a pitch of 58 with a Mouse Y of -1 would
        // become 63 and is held at 60.
        pitch_ = Mathf::Clamp(pitch_ - Input::GetAxis("Mouse Y") * turn, -60.0f, 60.0f);
        // Without look input the rotation is left alone, so the one set by LookAt stands until the
        // first turn.
        if (Input::GetAxis("Mouse X") != 0.0f || Input::GetAxis("Mouse Y") != 0.0f)
            transform->SetRotation(Quaternion::Euler(pitch_, yaw_, 0.0f));
    }
    void Start() override {
        Vector3 e = transform->eulerAngles();
        // Takes over the starting rotation, so the first turn does not jump. Angles above 180
        // become negative, 345 turning into -15; otherwise the clamp in Update would pull 345 to
        // 60.
        pitch_ = e.x > 180.0f ? e.x - 360.0f : e.x;
        yaw_ = e.y;
    }

  private:
    float yaw_ = 0.0f, pitch_ = 0.0f;
};

// Creates an object with a MeshRenderer and a material of its own, so changing one shape's
// material leaves the others as they are. The returned pointer lets the caller add further
// components.
GameObject* Shape(World& world, const char* name, PrimitiveType type, Vector3 at, Vector3 scale,
                  Color color) {
    GameObject* o = GameObject::Create(world, name);
    o->transform->SetPosition(at);
    o->transform->SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = type;
    r->material = std::make_shared<Material>(name, color);
    return o;
}
}  // namespace

void BuildRenderDemo(World& world) {
    GameObject* cam = GameObject::Create(world, "Main Camera");
    cam->tag = "MainCamera";
    cam->transform->SetPosition({0.0f, 3.2f, -9.0f});
    // Has to follow SetPosition, since the direction to the target depends on where the camera
    // stands.
    cam->transform->LookAt(Vector3(0.0f, 0.8f, 0.0f));
    cam->AddComponent<Camera>()->fieldOfView = 55.0f;
    cam->AddComponent<DemoFly>();

    GameObject* sun = GameObject::Create(world, "Sun");
    // BuildScene takes the light's direction from its forward axis, so the rotation matters here
    // and no position is set.
    sun->transform->SetRotation(Quaternion::Euler(50.0f, -40.0f, 0.0f));
    sun->AddComponent<Light>()->intensity = 0.9f;

    GameObject* floor =
        Shape(world, "Floor", PrimitiveType::Plane, {0, 0, 0}, {12, 1, 12}, Color(0.55f, 0.75f, 0.45f));
    auto& floorMaterial = *floor->GetComponent<MeshRenderer>()->material;
    floorMaterial.mainTexture = FloorTiles();
    floorMaterial.mainTextureScale = Vector2(60.0f, 60.0f);
    Shape(world, "Red Box", PrimitiveType::Box, {-2.2f, 0.75f, 0.5f}, {1.5f, 1.5f, 1.5f},
          Color(0.86f, 0.24f, 0.2f));
    Shape(world, "Blue Box", PrimitiveType::Box, {2.4f, 0.5f, 1.5f}, {1, 1, 1}, Color(0.2f, 0.45f, 0.9f))
        ->AddComponent<DemoSpin>();
    Shape(world, "Gold Sphere", PrimitiveType::Sphere, {1.3f, 0.7f, 3.4f}, {1.4f, 1.4f, 1.4f},
          Color(0.95f, 0.75f, 0.2f));
    Shape(world, "Capsule", PrimitiveType::Capsule, {-0.4f, 0.7f, -1.6f}, {0.7f, 0.7f, 0.7f},
          Color(0.95f, 0.6f, 0.3f));
    Shape(world, "Pillar", PrimitiveType::Cylinder, {4.2f, 1.5f, 4.5f}, {0.6f, 1.5f, 0.6f},
          Color(0.8f, 0.8f, 0.84f));
    auto glass = Shape(world, "Glass", PrimitiveType::Box, {1.2f, 0.6f, -2.6f}, {0.8f, 1.2f, 0.1f},
                       Color(0.6f, 0.85f, 1.0f, 0.45f));
    (void)glass;

    GameObject* tag = GameObject::Create(world, "Name Tag");
    // Shares x and z with the capsule, which puts the text right above it.
    tag->transform->SetPosition({-0.4f, 1.8f, -1.6f});
    auto* text = tag->AddComponent<TextMesh>();
    text->text = "Robber 7";
    text->color = Color(1.0f, 0.92f, 0.3f);
    text->characterSize = 0.32f;

    GameObject::Create(world, "Demo Overlay")->AddComponent<DemoOverlay>();
}

}  // namespace cb
