// The screen-space health bar and name.
#include "frontend/BloodScript.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/GUI.h"
#include "platform/render/SpriteAtlas.h"

// Draws a health bar at a set screen position and a name label that follows the object. Update
// takes HP from the playerHealth callback when one is set, and OnGUI passes it to RedWidth for the
// length of the red part. RedWidth returns 0 for a zero total and truncates twice: width 101, hp
// 50, total 100 and xishu 2 give 50.5, cut to 50, then 100.
int BloodScript::RedWidth(float width, int hp, int total, float xishu) {
    if (total == 0) return 0;
    const int full = static_cast<int>(width * static_cast<float>(hp) / static_cast<float>(total));
    return static_cast<int>(xishu * static_cast<float>(full));
}

void BloodScript::Update() {
    if (playerHealth) HP = playerHealth();
}

void BloodScript::OnGUI() {
    const auto& atlas = cb::SpriteAtlas::Main();
    const cb::Sprite* black = atlas ? atlas->Find(blood_black) : nullptr;
    const cb::Sprite* red = atlas ? atlas->Find(blood_red) : nullptr;
    // Black goes first so that red is painted over it from the same left edge. xishu stretches the
    // widths only, not the heights.
    if (black) cb::GUI::DrawTexture({rec_x, rec_y, black->size.x * xishu, black->size.y}, *black);
    if (red)
        cb::GUI::DrawTexture(
            {rec_x, rec_y, static_cast<float>(RedWidth(red->size.x, HP, TotalHP, xishu)), red->size.y}, *red);
    cb::Camera* camera = cb::Camera::main();
    // The bar is already drawn here, so a missing camera or an empty name costs only the label.
    if (!camera || name.empty()) return;
    const cb::Vector3 head =
        camera->WorldToScreenPoint(transform->position() + cb::Vector3{0.0f, npcHeight, 0.0f});
    cb::GUIStyle style;
    style.textColor = cb::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    style.alignment = cb::TextAlignment::Center;
    style.verticalAlignment = cb::TextVerticalAlignment::Middle;
    if (head.z < 0.0f) return;  // behind the camera
    // The camera's screen points start at the bottom; the immediate-mode pass starts at the top.
    const float y = static_cast<float>(cb::Screen::height()) - head.y;
    // The offsets are half the box size, centring it on the point: x 400 and y 300 span 300 to 500
    // and 280 to 320.
    cb::GUI::Label({head.x - 100.0f, y - 20.0f, 200.0f, 40.0f}, name, style);
}

void BloodScript::Register() {
    using B = BloodScript;
    cb::RegisterComponent<B>("BloodScript")
        .Field("name", &B::name)
        .Field("blood_red", &B::blood_red)
        .Field("blood_black", &B::blood_black)
        .Field("HP", &B::HP)
        .Field("TotalHP", &B::TotalHP)
        .Field("rec_x", &B::rec_x)
        .Field("rec_y", &B::rec_y)
        .Field("xishu", &B::xishu)
        .Field("npcHeight", &B::npcHeight);
}
