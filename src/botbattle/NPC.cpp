// The name tag over a character: its height from the collider, turning toward the player, the
// health bar and the name drawn at the character's head on the screen.
#include "botbattle/NPC.h"

#include <algorithm>

#include "botbattle/enemyLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/GUI.h"
#include "platform/render/Texture.h"

namespace {

constexpr float kNameWidth = 160.0f;
constexpr float kNameHeight = 22.0f;

}  // namespace

void NPC::Start() {
    player = cb::GameObject::FindWithTag("Player");
    MeasureHeight();
}

// The collider may not be in the physics world yet at Start (zero bounds): measured again later.
void NPC::MeasureHeight() {
    cb::Collider* collider = GetComponent<cb::Collider>();
    if (!collider) collider = gameObject->GetComponentInParent<cb::Collider>();
    if (!collider) return;
    collider_ = collider;
    npcHeight = 2.0f * collider->bounds().extents.y * transform->localScale().y;
}

void NPC::TakePresses() {
    cb::Camera* camera = cb::Camera::main();
    const cb::Collider* own = collider_.get();
    if (!camera || !own) return;
    for (const cb::Touch& touch : cb::Input::touches()) {
        if (touch.phase != cb::TouchPhase::Began || HP <= 0) continue;
        cb::RaycastHit hit;
        if (cb::Physics::Raycast(camera->ScreenPointToRay({touch.position.x, touch.position.y, 0.0f}), hit) &&
            hit.collider == own)
            HP -= 5;
    }
}

void NPC::Update() {
    if (npcHeight <= 0.0f) MeasureHeight();
    if (const enemyLogic* bot = gameObject->GetComponentInParent<enemyLogic>())
        HP = std::max(0, bot->blood);
    else
        TakePresses();
    cb::GameObject* target = player.get();
    if (!target) return;
    cb::Vector3 to = target->transform->position() - transform->position();
    to.y = 0.0f;  // upright: a tag leaning toward a soldier on a crate would tilt the bar's anchor
    if (to.sqrMagnitude() > 1e-6f) transform->SetRotation(cb::Quaternion::LookRotation(to));
}

void NPC::OnGUI() {
    cb::Camera* camera = cb::Camera::main();
    if (!camera) return;
    const cb::Vector3 p =
        camera->WorldToScreenPoint(transform->position() + cb::Vector3{0.0f, npcHeight, 0.0f});
    // Behind the camera the projection mirrors the point onto the screen: nothing to draw.
    if (p.z <= 0.0f) return;
    const float screenHeight = static_cast<float>(cb::Screen::height());
    float y = screenHeight - p.y;
    // Without bar pictures the tag is the name alone (a bot's health shows on its BloodBarSingle).
    if (blood_red && blood_black) {
        const cb::Vector2 size = cb::GUI::labelStyle().CalcSize(*blood_red);
        const float x = p.x - size.x / 2.0f;
        y -= size.y;
        cb::GUI::DrawTexture({x, y, size.x, size.y}, *blood_black);
        const int total = TotalHP > 0 ? TotalHP : 1;
        const int redWidth = blood_red->width() * std::clamp(HP, 0, total) / total;
        cb::GUI::DrawTexture({x, y, static_cast<float>(redWidth), size.y}, *blood_red);
    }
    cb::GUIStyle style = cb::GUI::labelStyle();
    style.alignment = cb::TextAlignment::Center;
    style.textColor = kNameColor;
    cb::GUI::Label({p.x - kNameWidth / 2.0f, y - kNameHeight, kNameWidth, kNameHeight}, name, style);
}
