// NPC: a character's name and health bar, drawn over its head in the GUI pass, facing the player.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace cb {
class Collider;
class GameObject;
class Texture;
}  // namespace cb

// On a bot it sits on a child at the bot's feet, so that turning toward the player does not turn
// the bot's body; the collider it measures is then its character's. On a bot the bar shows the
// bot's health (enemyLogic's blood) out of `TotalHP`; elsewhere a press on the collider takes 5
// off `HP`.
class NPC : public cb::Behaviour {
  public:
    static constexpr cb::Color kNameColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    std::string name;
    int HP = 100;
    int TotalHP = 100;
    std::shared_ptr<cb::Texture> blood_red;
    std::shared_ptr<cb::Texture> blood_black;
    cb::Ref<cb::GameObject> player;
    float npcHeight = 0.0f;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    static void Register();

  private:
    void MeasureHeight();
    void TakePresses();
    cb::Ref<cb::Collider> collider_;
};
