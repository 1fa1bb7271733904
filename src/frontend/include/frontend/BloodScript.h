// BloodScript: a health bar and a name drawn in screen space over an object, for the bot battle.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"

class BloodScript : public cb::Behaviour {
  public:
    // The bot-battle player's health, installed by the bot battle (the front end cannot see it).
    static inline std::function<int()> playerHealth;

    std::string name;
    std::string blood_red = "blood_red";
    std::string blood_black = "blood_black";
    int HP = 100;
    int TotalHP = 100;
    float rec_x = 50.0f;
    float rec_y = 70.0f;
    float xishu = 0.8f;
    float npcHeight = 2.0f;

    // Width in pixels of the red part for a picture `width` wide: xishu x (width x hp / total),
    // the inner product in whole pixels; 0 when the total is 0.
    static int RedWidth(float width, int hp, int total, float xishu);

    void Update() override;
    void OnGUI() override;

    // Registered by the menus and by the bot battle, whose scenes carry it.
    static void Register();
};
